#pragma once
// The data-collection brain (object type and ID 4): the sources of the connected devices, their
// sensors, the collection settings, collections and live readouts. The application controller owns
// it and names it its parent; it is not in the controller's child list.
//
// So far the brain holds its collecting flag, its open-auto-ID-file timer, its KDXBrain block of the
// document with the collection settings, its sensors and the temperature setting; devices and collections
// come with the collection layer.
//
// GUI thread only.

#include "collect/GCollectionRecord.h"

#include "core/GStdObject.h"
#include "core/OSThreads.h"

#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

class GDataSet;
class GKDXSensor;
class GKDXSource;

// Messages the brain handles.
enum : int32_t {
    kMsgKDXStopCollection = 270, // no data
    kMsgKDXIsCollecting = 273,   // data: bool* that receives whether a collection runs
    // Questions the menus ask; data: bool* that receives the answer.
    kMsgKDXAnySourceOnPort = 322,         // some source is connected to a port
    kMsgKDXCanKeep = 347,                 // an event-mode collection runs and every source is ready
    kMsgKDXHasHeatPulser = 349,           // a heat-pulser sensor is on a connected source
    kMsgKDXHasSpectrometer = 351,         // a spectrometer is present and nothing is collected
    kMsgKDXCanZero = 353,                 // some connected source has a sensor that can be zeroed
    kMsgKDXOpenAutoIDFile = 305,          // from the open-auto-ID-file timer
    kMsgKDXStopOpenAutoIDFileTimer = 306, // no data
    kMsgKDXUSBUnplugged = 317,            // kUSBUnplugMessage
    kMsgKDXReadBlock = 320,               // data: GFileIO* positioned after the KDXBrain start tag
    kMsgKDXChangeUnits = 327,             // data: SChangeUnitsRequest*
    kMsgKDXWriteBlock = 551,              // data: std::wostream*
    kMsgKDXKeepSensorColumns = 571,       // no data: before an undo snapshot replaces the data sets
    kMsgKDXRestoreSensorColumns = 572,    // no data: after it has put them back
};
enum : int32_t {
    kMsgKDXPrunePhotogateConstants = 232, // no data: passed on to the document (ID 5)
};

// What CheckGraphSuitability needs of a Cartesian graph; the caller, who sees the pages, fills it.
struct SSuitabilityGraph {
    uint32_t graphID = 0;
    uint32_t xColumnID = 0;
    bool rightYAxisShown = false;
    std::vector<uint32_t> leftYColumnIDs;  // the left axis' columns
    std::vector<uint32_t> yDataColumnIDs;  // every plotted data column
    std::vector<uint32_t> rightYColumnIDs; // the right axis' columns
};

constexpr int32_t kUSBUnplugMessage = kMsgKDXUSBUnplugged;
constexpr int32_t kOpenAutoIDFilePeriodMS = 5000;

class GKDXBrain : public GStdObject {
public:
    explicit GKDXBrain(GStdObject* parent);
    ~GKDXBrain() override;

    // Loads the sensor catalogue, then queues the autosave recovery offer (370) to the application.
    void Initialize();

    // The KDXBrain block: the object's base elements.
    void WriteToXKDXStream(std::wostream& out) override;
    bool ProcessTag(GFileIO& reader, int32_t tag) override;
    int32_t Message(int32_t messageID, void* data) override;

    bool IsCollecting() const { return m_bCollecting; }
    // A collection starts or ends (message 270 ends one).
    void SetCollecting(bool collecting) { m_bCollecting = collecting; }

    // ---- Live activity: the readouts' updates. StStopKDXActivity stops them for a scope; nested
    // stops restart only when the outermost ends.
    void StopLiveActivity() { ++fLiveActivityStops; }
    void RestartLiveActivity() {
        if (fLiveActivityStops > 0)
            --fLiveActivityStops;
    }
    bool IsLiveActivityStopped() const { return fLiveActivityStops > 0; }

    GTriggerRecord* GetTriggerPtr() { return &fCollectionRecord.m_triggerRecord; }
    // The current collection's length in seconds and its time unit (0 ms, 1 s, 2 min, 3 h); false
    // until the collection settings are made.
    bool GetCollectionLength(double& seconds, int32_t& timeUnit) const {
        seconds = fCollectionRecord.m_maxDuration;
        timeUnit = fCollectionRecord.m_timeUnit;
        return fHasCollectionSettings;
    }
    void SetCollectionLength(double seconds, int32_t timeUnit) {
        fCollectionRecord.m_maxDuration = seconds;
        fCollectionRecord.m_timeUnit = timeUnit;
        fHasCollectionSettings = true;
    }
    GCollectionRecord& GetCollectionRecord() { return fCollectionRecord; }
    const GCollectionRecord& GetCollectionRecord() const { return fCollectionRecord; }
    // Whether a live source samples the current time between samples at a fast rate; so far no
    // source reports one.
    bool IsFastSamplingNeeded() const { return false; }
    // The length, in the settings' time unit, to which extending a time-based run would go: one and
    // a half times the current length (sources with a smaller capacity lower it once they report
    // one).
    double GetExtendedCollectionLength() const;
    // Sets the enhanced-timing flag of every older-interface source.
    void SetEnhancedTimingForAllTessaros(bool on);

    // The analog-output settings an older document's collection settings hold.
    int32_t m_analogOutWaveForm = 0;
    double m_analogOutFrequency = 0.0;
    double m_analogOutAmplitude = 0.0;

    // Stops the collection and every source's activity.
    void StopAllActivity();

    // The first of the graphs, in order, that suits newColumnID for the base column xColumnID: its
    // left-axis columns (every plotted column while the right Y axis is off) share newColumnID's
    // units, and, when there are any, its X column has xColumnID's name with units. A graph whose
    // columns differ in units suits when its right Y axis is shown with columns of those units only
    // (or none); *onRightAxis is then set. With no suiting graph: the last one without left-axis
    // columns, else 0. The sensor (null when the column is not a sensor's) decides nothing yet:
    // sensors carry no family.
    uint32_t CheckGraphSuitability(const std::vector<SSuitabilityGraph>& graphs, uint32_t xColumnID,
                                   const GKDXSensor* sensor, uint32_t newColumnID, bool* onRightAxis) const;

    // Whether a newly connected source asks for the automatic sensor set-up; off with an empty
    // sensor catalogue.
    bool IsAutoSetupAfterConnect() const { return m_bAutoSetupAfterConnect; }
    void SetAutoSetupAfterConnect(bool on) { m_bAutoSetupAfterConnect = on; }

    bool IsAnyFirmwareUpdateRunning() const { return fFirmwareUpdateRunning; }
    // Until the device sources are here, the collecting flag, a firmware update under way and the
    // answers to the menu questions (322, 347, 349, 351, 353; false unless set) are set from
    // outside.
    void SetCollectionState(bool collecting, bool firmwareUpdateRunning) {
        m_bCollecting = collecting;
        fFirmwareUpdateRunning = firmwareUpdateRunning;
    }
    void SetMenuQuestionAnswer(int32_t messageID, bool answer) { fMenuAnswers[messageID] = answer; }

    // ---- Sources, in the order they came; the brain owns them.
    GKDXSource* AddSource(std::unique_ptr<GKDXSource> source);
    // Deletes the source of the ID; false when the brain has none of it.
    bool RemoveSource(uint32_t sourceID);
    GKDXSource* GetSourceByID(uint32_t sourceID) const;
    // The IDs of the sources of an interface kind; every source for kind 0.
    std::vector<uint32_t> GetKDXSourceIDs(int32_t kind) const;

    // ---- Sensors, in the brain's order; the brain owns them.
    enum : int32_t { kSensorsWithConversions = 12 };
    GKDXSensor* AddSensor(std::unique_ptr<GKDXSensor> sensor);
    // The sensors whose sensor ID name is the text; every sensor for an empty text.
    std::vector<GKDXSensor*> GetSensorPtrVector(const std::wstring& sensorIDName) const;
    // Selection kSensorsWithConversions: the sensors with at least one unit conversion; nothing for
    // any other selection.
    std::vector<GKDXSensor*> GetSensorPtrVector(int32_t kind) const;
    // The brain's sensors in order. Kind 0 and source 0 (no filter) give all of them; so far every
    // kind and source does.
    std::vector<GKDXSensor*> GetSensorPtrVector(int32_t kind, uint32_t sourceID) const;
    // The first sensor on that channel of that source, or null.
    GKDXSensor* GetSensorForChannelIndex(uint32_t sourceID, int32_t channelIndex) const;
    // The sensor whose column list holds the column (the last such), or null.
    GKDXSensor* GetSensorForColumnID(uint32_t columnID) const;
    // The display names (as the menus show them) of the sensors of a selection.
    std::vector<std::wstring> GetSensorNames(int32_t kind) const;

    // The current temperature setting (0 when no column has temperature units) and the units the
    // switch command goes to: 2 (Celsius) from settings 1, 3 and 4, 3 (Fahrenheit) from 2.
    int32_t GetCurrentTemperatureSetting() const { return m_temperatureSetting; }
    void SetCurrentTemperatureSetting(int32_t setting) { m_temperatureSetting = setting; }
    int32_t GetTemperatureSwitchUnits() const;

    // A 5000 ms timer that sends 305 to the brain; StopOpenAutoIDFileTimer stops and deletes it.
    void StartOpenAutoIDFileTimer();
    void StopOpenAutoIDFileTimer();
    const GKRXTimer* GetOpenAutoIDFileTimer() const { return m_openAutoIDFileTimer.get(); }

    // Sleep and wake: all activity stops before sleep and the sources come back after it.
    void HandleSleepDemand();
    void HandleWakeup();

    // Platform: delivers every queued message now, for a dialog whose periodic work runs inside its
    // own modal loop and needs the answers the queue holds.
    void OSDeliverPendingMessages();

private:
    bool m_bCollecting = false;
    bool m_bAutoSetupAfterConnect = true;
    std::unique_ptr<GKRXTimer> m_openAutoIDFileTimer;
    std::vector<std::unique_ptr<GKDXSensor>> fSensors;
    std::vector<std::unique_ptr<GKDXSource>> fSources;
    int32_t m_temperatureSetting = 0;
    int32_t fLiveActivityStops = 0;
    bool fHasCollectionSettings = false;
    GCollectionRecord fCollectionRecord;
    // Each sensor's column IDs, kept while an undo restore replaces the data sets (571, 572).
    std::vector<std::vector<uint32_t>> fKeptSensorColumns;

    bool fFirmwareUpdateRunning = false;
    std::map<int32_t, bool> fMenuAnswers;
};

// The data set marked as the latest run (the one a collection fills), or null.
GDataSet* GetLatestDataSetPtr();
