#pragma once
// The live page of the calibration dialog: the sensor's source shows live readings, the user puts the
// sensor in known conditions, types each known value and keeps the point; after the last point the page
// fits a new calibration for the dialog's sensor and for every ticked sensor of the same kind and units,
// and stores the results in the shared record. The sensors keep their calibrations until the opener
// applies the record after OK.
//
// The page polls every 500 ms while calibrating. A device may go while the dialog runs, so the page
// holds object IDs and looks the sensors and sources up whenever it uses them: one that went stops the
// calibration with a message, and its row leaves the page.
//
// GUI thread only.

#include "collect/calibration/SCalibrationRecord.h"
#include "core/GXPlatformDlg.h"
#include "core/OSThreads.h"
#include "dialogs/GKRXTimerMessageObj.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class GKDXSensor;
class GKDXSource;
struct SCalibrateDlgRecord;

class GCalibrateLivePanel : public GXPlatformDlg {
public:
    enum : int32_t {
        kSensorName = 1480,
        kCalibrations = 1467,
        kUnits = 2568,
        kInsertSymbol = 2197,
        kSinglePoint = 2554,
        kFirstSensorCheck = 1476, // rows 0 to 3
        kFirstReadout = 1471,     // rows 0 to 3
        kScroll = 1475,
        kCalibrateNow = 2551,
        kFirstGroup = 2558,      // point k: + k
        kFirstPrompt = 2555,     // point k: + k
        kFirstValue = 1484,      // point k: + k
        kFirstValueUnits = 1481, // point k: + k
        kFirstKeep = 1468,       // point k: + k
    };
    static constexpr int32_t kRows = 4;
    static constexpr int32_t kMaxPoints = 3;
    static constexpr int32_t kPeriodMS = 500;

    explicit GCalibrateLivePanel(SCalibrateDlgRecord& record);
    ~GCalibrateLivePanel() override;

    void InitIDs();
    // Ends a running calibration and rebuilds the page and its sensor list.
    void SetControls() override;
    // Ends a running calibration.
    void GetControls() override;
    void OnHelp() override {}
    void OnChangeCalibration();
    void OnUnitsChanged();
    void OnSinglePointClicked();
    void OnSensorCheck(int32_t row);
    void OnScroll();
    // Starts a live calibration, or cancels the one that runs.
    void OnCalibrateNow();
    void OnUserValueChanged(int32_t k);
    void OnKeep(int32_t k);
    // The timer's tick: the sources' live readings become the listed sensors' readings.
    void OnTimer() override;

    bool IsCalibrating() const { return fCalibrating; }
    void StopLiveCalibration();
    int32_t GetNumCalibrationPoints();
    size_t GetSensorCount() const { return fSensors.size(); }
    double GetReading(size_t index) const;
    const GKRXTimer& GetTimer() const { return fTimer; }

private:
    // A listed sensor, by the IDs that find it again.
    struct SLiveSensor {
        uint32_t sensorID = 0;
        uint32_t sourceID = 0;
        bool selected = false;
        double reading = 0.0;
        std::vector<SCalibrationPoint> points;
        std::wstring name; // the display name, taken when the list is built
        // The sensor as it was found; valid only while the registry still gives it for sensorID.
        GKDXSensor* found = nullptr;
    };
    // What a row's readout shows, so that a tick formats only readings that changed.
    struct SRowReadout {
        size_t index = SIZE_MAX;
        double reading = 0.0;
    };

    void EnableShowControls(int32_t k, bool enable, bool show);
    void UpdateSensorRows();
    void StartLiveCalibration();
    void CancelLiveCalibration();
    void CompleteLiveCalibration();
    void RebuildSourceList();
    // The listed sensor and source, or null once gone.
    GKDXSensor* SensorAt(size_t index) const;
    GKDXSource* SourceOf(uint32_t sourceID) const;
    // Drops the rows whose sensor or source went (all of them when the dialog's own sensor went),
    // ending a running calibration with one message; true when any went.
    bool DropGoneSensors();
    // Looks every listed sensor and source up into the scratch lists; false when any went.
    bool ResolveListed();
    void AddListed(GKDXSensor& sensor, bool selected);
    void ResetRows();
    void FillPointControls();

    SCalibrateDlgRecord& fRecord;
    std::vector<SLiveSensor> fSensors;      // row 0: the dialog's own sensor
    std::vector<uint32_t> fSources;         // distinct, in order of first appearance
    std::vector<GKDXSource*> fFoundSources; // as found, parallel; checked against the registry
    bool fCalibrating = false;
    uint32_t fFirstRow = 0;
    GKRXTimerMessageObj fTimerObject;
    GKRXTimer fTimer;
    std::wstring fSavedUnits;
    std::vector<int32_t> fCheckIDs;
    std::vector<int32_t> fReadoutIDs;
    bool fSleepPrevented = false;
    SRowReadout fRowReadouts[kRows];
    std::wstring fVoltsText;
    std::wstring fCalibrateNowText;
    std::wstring fCancelText;
    std::vector<GKDXSensor*> fResolvedSensors; // by ResolveListed, parallel to fSensors
    std::vector<GKDXSource*> fResolvedSources; // parallel to fSources
    std::vector<size_t> fSourceIndex;          // each listed sensor's position in fSources
};
