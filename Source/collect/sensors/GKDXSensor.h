#pragma once
// One sensor on one channel of a source (object type 98). It joins the sensor's own copy of its
// catalogue record (with its calibration list and unit conversions), the memory record a smart sensor
// reported, the calibration object in use, the channel settings the user made, the zero offset and
// the columns it feeds. The brain makes and owns the sensors; a sensor refers to its source and its
// columns by object ID only and looks them up each time.
//
// Every reading passes the value path (CalibrateValue): the calibration, the selected unit
// conversion, then the zero offset.
//
// Threads: the value path runs on the source's collection and live-readout workers as well as the
// GUI thread, without a lock. It reads the calibration object, the reverse flag, the channel offset,
// the unit conversions, the selection and the conversion parameters, which change only on the GUI
// thread while the source neither collects nor shows live readouts; it writes the zero offset and
// the zero-at-next-value flag, which are atomic. Everything else is GUI thread only.

#include "collect/calibration/SCalibrationRecord.h"
#include "collect/sensors/GKDXCommon.h"
#include "core/GStdObject.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class GFileIO;
class GKDXDataCalibration;
class GKDXSource;
class GProgressMonitor;
struct SSensorRecord;
struct SUnitConversion;

// A column the sensor feeds: its object ID and the column's match tag. Equal when both are equal.
struct SColumnMatch {
    uint32_t m_columnID = 0;
    std::wstring m_matchTag;
    bool operator==(const SColumnMatch& other) const {
        return m_columnID == other.m_columnID && m_matchTag == other.m_matchTag;
    }
};

// The calibration ID name of an unsaved calibration (zeroing, the calibration dialogs).
extern const wchar_t* const kSessionCalibrationIDName;
// The calibration ID name of the calibration a document keeps (its entry in the sensor's list).
extern const wchar_t* const kDocumentCalibrationIDName;

class GKDXSensor : public GStdObject {
public:
    // A sensor connected to a channel: takes a copy of the catalogue record, attaches to the source,
    // chooses the calibration that best matches the requested one and sets the conversion
    // parameters.
    GKDXSensor(const SSensorRecord& sensorRecord, uint32_t sourceID, int32_t channelIndex,
               const SCalibrationRecord& requestedCalibration);
    // An empty sensor, which the document reader fills.
    GKDXSensor();
    ~GKDXSensor() override;

    // Sets every field except the catalogue record and the two memory records to its default.
    void InitFields();
    // Stores the source ID and rebuilds the calibration object, which depends on the source family.
    void AttachToSource(uint32_t sourceID);
    // 557 (object IDs renumbered) goes to the base, then to RemapIDs; the base's answer is returned.
    int32_t Message(int32_t messageID, void* data) override;
    void RemapIDs(uint32_t oldID, uint32_t newID);
    // Asks the source for the channel's auto-ID again; true when it reported a nonzero one, which is
    // then kept. False for sensors that are neither smart nor unidentified, and while the source is
    // missing, offline, closed or collecting.
    bool RequeryAutoID();

    // ---- The catalogue record.
    const SSensorRecord& GetSensorRecord() const { return *fSensorRecord; }
    void SetSensorRecord(const SSensorRecord& record);
    const std::wstring& GetSensorIDName() const;
    int32_t GetSensorType() const;
    // The position of the shown unit conversion in the record's list; -1 the calibration's units.
    int32_t GetSelectedUnitConversion() const;
    void SetSelectedUnitConversion(int32_t index);
    // The sensor's name for lists and menus: so far the catalogue's display name.
    std::wstring GetDisplayName(bool prefixSource, bool prefixChannel) const;

    // ---- Column matches, the main column first.
    std::vector<uint32_t> GetColumnIDs() const;
    const std::vector<SColumnMatch>& GetColumnMatches() const { return fColumnMatches; }
    bool FeedsColumn(uint32_t columnID) const;
    // Appends the match unless an equal one is there.
    void AddColumnMatch(const SColumnMatch& match);
    void SetColumnMatches(const std::vector<SColumnMatch>& matches);
    void RemoveColumnMatch(uint32_t columnID);
    // Replaces the matches by the columns of the IDs, each with its current match tag; an ID of no
    // column keeps the tag the sensor holds for it.
    void SetSensorColumnIDs(const std::vector<uint32_t>& columnIDs);

    // ---- The calibration in use; the answers without one are false, empty, 0 or -1 (page index).
    GKDXDataCalibration* GetCalibrationObject() const { return fCalibration.get(); }
    bool GetCurrentCalibrationRecord(SCalibrationRecord* record) const;
    std::wstring GetCalibrationUnits() const;
    std::wstring GetCalibrationPrettyUnits() const;
    std::wstring GetCalibrationIDName() const;
    int32_t GetCalibrationEquationType() const;
    int32_t GetCalibrationIDValue() const;
    int32_t GetCalibrationInterfaceOp() const;
    int32_t GetCalibrationDDSIndex() const;
    std::vector<double> GetCalibrationCoefficients() const;
    void SetCalibrationCoefficients(const std::vector<double>& coefficients);
    int32_t GetNumCalibrationCoefficients() const;
    // 0 for a record without auto-IDs, the base auto-ID for one, else the calibration's auto-ID value.
    int32_t GetAutoID() const;
    // From the catalogue's times between samples; NaN when a time is negative.
    double GetTypicalSampleRate() const;
    double GetMaximumSampleRate() const;
    bool ShowsLiveReadout() const;
    bool IsAnalogOrCounterSensor() const;

    // ---- Choosing and changing the calibration.
    bool FindBestMatchingCalibration(const SCalibrationRecord& requested, SCalibrationRecord* found) const;
    bool ChooseCalibration(const SCalibrationRecord& requested, bool notify);
    // Switches to the record. Refused with a trace while the source collects or shows live readouts.
    void ChangeCalibration(const SCalibrationRecord& record, bool notify, bool keepRuns);
    void SelectCalibrationFromMenu(int32_t menuIndex, bool notify);
    bool SelectCalibrationByIDNameIndex(int32_t index);
    std::vector<SCalibrationRecord> GetCalibrationList() const;
    void ReplaceCalibrationList(const std::vector<SCalibrationRecord>& records);
    // Puts the records in the places of the calibrations that pass the auto-ID filter of
    // GetCalibrationNameList (the ones a calibration dialog is offered), in order; records beyond
    // their number are appended, places beyond the records' number are emptied. The calibrations of
    // other auto-IDs keep their places.
    void ReplaceCalibrationsForAutoID(int32_t autoID, const std::vector<SCalibrationRecord>& records);
    bool AddCalibrationToList(const SCalibrationRecord& record);
    bool FindCalibrationByIDName(const std::wstring& idName, SCalibrationRecord* record) const;
    bool GetCalibrationByAutoIDAndPage(int32_t autoID, int32_t pageIndex, SCalibrationRecord* record) const;
    bool GetCalibrationByMenuIndex(int32_t index, SCalibrationRecord* record) const;
    std::vector<std::wstring> GetCalibrationIDNames() const;
    // The names of the calibration menus and dialogs; *position (when given) receives the position of
    // the calibration in use among the records that pass the auto-ID filter.
    std::vector<std::wstring> GetCalibrationNameList(int32_t* position, int32_t autoID, bool withStorage,
                                                     const std::vector<SCalibrationRecord>* records,
                                                     std::vector<SCalibrationRecord>* recordsOut) const;
    void SetRotaryParameterFromCalibration(const SCalibrationRecord& record);
    bool GetX4Mode() const { return fX4Mode; }
    void SetX4Mode(bool on);
    // A motion detector whose interface sends only every n-th reading (n above 1).
    bool IsMDUndersampled() const { return fMDUndersampled; }
    void SetMDUndersampled(bool on) { fMDUndersampled = on; }

    // ---- Units and unit conversions.
    std::wstring GetUnits() const;
    std::wstring GetParenthesizedUnits() const;
    std::vector<std::wstring> GetConversionNames() const;
    // The conversion names as the menus show them: each one's displayed name in the sensor's unit
    // family, in the same order.
    std::vector<std::wstring> GetDisplayedConversionNames() const;
    bool GetConversion(const std::wstring& fromUnits, const std::wstring& toUnits,
                       SUnitConversion* conversion) const;
    bool GetCurrentConversion(SUnitConversion* conversion) const;
    // Shows the values in the units, converting the sensor's columns of every run.
    void SwitchDisplayedUnits(const std::wstring& units);
    // Tells the application (328) how values in the old units map onto the units shown now.
    void MakeConversionEquation(const std::wstring& oldUnits, double oldMin, double oldMax);
    static bool FindCalibrationLimits(const SSensorRecord& record, int32_t autoID, const std::wstring& units,
                                      double* yMin, double* yMax);
    static bool FindCalibrationPlaces(const SSensorRecord& record, int32_t autoID, const std::wstring& units,
                                      int32_t* places);
    double GetYMin() const;
    double GetYMax() const;
    double GetYMid() const;
    void InitConversionParameters();
    std::wstring GetCalibrationRangeDesc() const;
    // The display name, with the calibration's range when it has one.
    std::wstring GetNameWithRange() const;
    // The calibration's displayed units with its range; empty without a calibration or a user name.
    std::wstring GetPrettyUnitsWithRange() const;
    // The wavelength with one decimal place, or the wavelength range when there is an end.
    std::wstring GetWavelengthText() const;
    // The column name of the calibration entry in the units shown, with the wavelength put in.
    std::wstring GetSpectrometerColumnName(bool shortName) const;

    // ---- The value path and zeroing.
    double CalibrateValue(double raw);
    double ApplyCurrentConversion(double value) const;
    double UnCalibrateValue(double value) const;
    bool IsCalibrationIncreasing();
    void ZeroCalibration(double value);
    double ApplyReverseConversion(double value, const std::wstring& fromUnits,
                                  const std::wstring& toUnits) const;
    int32_t CalibrateToPoints(const std::vector<SCalibrationPoint>& points, const std::wstring& units);
    std::wstring GetCalibrationPointsMessage(const std::vector<SCalibrationPoint>& points) const;

    // ---- Fields.
    const DDSRecord& GetRawDDSRecord() const { return fRawDDSRecord; }
    void SetRawDDSRecord(const DDSRecord& record) { fRawDDSRecord = record; }
    const DDSRecord& GetHeldDDSRecord() const { return fHeldDDSRecord; }
    void SetHeldDDSRecord(const DDSRecord& record) { fHeldDDSRecord = record; }
    // Where the calibration in use is kept (kCalibrationStorage...).
    int32_t GetCalibrationStorage() const { return fCalibrationStorage; }
    void SetCalibrationStorage(int32_t storage) { fCalibrationStorage = storage; }
    bool GetMemoryValid() const { return fMemoryValid; }
    void SetMemoryValid(bool valid) { fMemoryValid = valid; }
    int32_t GetReportedAutoID() const { return fReportedAutoID; }
    void SetReportedAutoID(int32_t autoID) { fReportedAutoID = autoID; }
    bool GetManualSetup() const { return fManualSetup; }
    void SetManualSetup(bool manual) { fManualSetup = manual; }
    int32_t GetChannelIndex() const { return fChannelIndex; }
    void SetChannelIndex(int32_t index) { fChannelIndex = index; }
    double GetChannelOffset() const { return fChannelOffset; }
    void SetChannelOffset(double offset) { fChannelOffset = offset; }
    bool GetResetOnCollect() const { return fResetOnCollect; }
    void SetResetOnCollect(bool on) { fResetOnCollect = on; }
    bool GetReverse() const { return fReverse; }
    void SetReverse(bool on) { fReverse = on; }
    bool GetTakeMemoryPageUnits() const { return fTakeMemoryPageUnits; }
    void SetTakeMemoryPageUnits(bool on) { fTakeMemoryPageUnits = on; }
    bool GetApplyMemoryCalibration() const { return fApplyMemoryCalibration; }
    void SetApplyMemoryCalibration(bool on) { fApplyMemoryCalibration = on; }
    bool GetTriggerFlag() const { return fTrigger; }
    void SetTriggerFlag(bool on) { fTrigger = on; }
    uint32_t GetSourceID() const { return fSourceID; }
    // The channel spec ID an older document gave the sensor (empty otherwise); the brain links the
    // document's columns whose match tags hold it to the sensor.
    const std::wstring& GetChannelSpecID() const { return fChannelSpecID; }
    const std::wstring& GetPhotogateUnits() const { return fPhotogateUnits; }
    void SetPhotogateUnits(const std::wstring& units) { fPhotogateUnits = units; }
    double GetWavelength() const { return fWavelength; }
    void SetWavelength(double wavelength) { fWavelength = wavelength; }
    double GetWavelengthEnd() const { return fWavelengthEnd; }
    void SetWavelengthEnd(double wavelength) { fWavelengthEnd = wavelength; }
    bool GetZeroAtNextValue() const { return fZeroAtNextValue.load(std::memory_order_acquire); }
    void SetZeroAtNextValue(bool on) { fZeroAtNextValue.store(on, std::memory_order_release); }
    double GetZeroOffset() const { return fZeroOffset.load(std::memory_order_acquire); }
    void SetZeroOffset(double offset) { fZeroOffset.store(offset, std::memory_order_release); }
    bool GetZeroDefault() const { return fZeroDefault; }
    void SetZeroDefault(bool on) { fZeroDefault = on; }
    const std::vector<double>& GetConversionParameters() const { return fConversionParameters; }
    void SetConversionParameters(const std::vector<double>& parameters) {
        fConversionParameters = parameters;
    }

    // ---- Document element, information texts and sensor memory.
    // The "KDXChannel" element: the channel settings, the current calibration, the column names and
    // the column matches. Free texts are escaped; reals keep full precision.
    void WriteToXKDXStream(std::wostream& out) override;
    // Reads the element's children up to its closing tag (older forms too), then settles the
    // calibration from the record read. Unreadable values take their fallbacks with a trace.
    void ReadFromFile(GFileIO& reader) override;
    // Keeps the current calibration as the document's calibration entry ("___ExpFile___"), before
    // the memory entries; clears the two one-shot memory flags in every case.
    void StoreCurrentCalibrationEntry();
    void DebugTrace() override;
    // The information panel's texts: the filled template, and every field of the held memory record
    // one per line (empty without a valid record).
    std::wstring GetSensorInfoText() const;
    std::wstring GetSmartSensorParameterText() const;
    // Reads the sensor's memory through its source: 0 read and verified (then applied when asked),
    // -1 without a source or on a failed checksum, else the source's error. Nothing changes on failure.
    int32_t ReadDDSMemory(bool apply);
    // Applies the held record: an unidentified sensor takes its names and figures from it; one
    // calibration entry per page replaces the memory entries; a page is chosen when asked for.
    void ApplyDDSMemory(bool choose);
    // Switches to the memory calibration of the page (a page outside the record: the active one).
    void ChooseDDSCalibrationPage(std::wstring units, bool takePageUnits, int32_t pageIndex, bool choose);
    // Writes the record to the sensor's memory: the source's answer, -1 without a source.
    int32_t BurnDDSMemory(const DDSRecord& held, bool stamp, bool showProgress);
    // Asks before a write; true when the user chose to write. A record for another sensor is offered
    // only when allowOtherSensor is set.
    bool ConfirmBurnDDSMemory(const DDSRecord& held, bool allowOtherSensor);
    // Asks before a write that changes the sensor's type; true on Yes.
    static bool ConfirmSensorTypeChangeBeforeBurn(int32_t currentAutoID, int32_t newAutoID);

private:
    // The sensor's source when it is one, else null.
    GKDXSource* GetSource() const;

    DDSRecord fRawDDSRecord{};
    std::unique_ptr<GKDXDataCalibration> fCalibration;
    int32_t fCalibrationStorage = kCalibrationStorageUnsaved;
    // Held apart so that this header does not bring the equation trees of its unit conversions.
    std::unique_ptr<SSensorRecord> fSensorRecord;
    bool fMemoryValid = false;
    DDSRecord fHeldDDSRecord{};
    int32_t fReportedAutoID = 0;
    bool fManualSetup = false;
    int32_t fChannelIndex = -1;
    double fChannelOffset = 0.0;
    bool fResetOnCollect = true;
    bool fReverse = false;
    bool fX4Mode = false;
    bool fMDUndersampled = false;
    bool fTakeMemoryPageUnits = false;
    bool fApplyMemoryCalibration = false;
    std::vector<SColumnMatch> fColumnMatches;
    bool fTrigger = false;
    uint32_t fSourceID = 0;
    std::wstring fPhotogateUnits;
    std::wstring fChannelSpecID;
    double fWavelength = -1.0;
    double fWavelengthEnd = -1.0;
    std::atomic<bool> fZeroAtNextValue{false};
    std::atomic<double> fZeroOffset{0.0};
    bool fZeroDefault = false;
    std::vector<double> fConversionParameters;

    // Document element, information texts and sensor memory.
    void ReadCalibrationElement(GFileIO& reader, SCalibrationRecord& record) const;
    void SettleAfterReading(SCalibrationRecord record, int32_t storage);
};

// What a calibration change asks of the brain about the latest run and the sensor's columns: the
// brain (object 4) answers unless a test installs these calls in its place.
struct SSensorBrainCalls {
    bool (*latestRunHasData)() = nullptr;
    void (*storeLatestRun)() = nullptr;
    void (*clearLatestRunColumns)() = nullptr;
    void (*addColumnsForSensor)(GKDXSensor* sensor) = nullptr;
};
void SetSensorBrainCalls(const SSensorBrainCalls& calls);

// A spectrometer column name with the wavelength text put in and its English measure names in the
// user's language.
std::wstring LocalizeSpectrometerColumnName(const std::wstring& name, const std::wstring& wavelengthText);

// The catalogue calibrations (storage 2) of the sensor with that ID name for the auto-ID value, or all
// of them for a value of 0 or less; in list order.
std::vector<SCalibrationRecord> GetSensorMapCalibrationsForAutoID(const std::wstring& sensorIDName,
                                                                  int32_t autoID);
// The calibration a memory page of the held record holds, named uniquely among the catalogue record's
// calibrations and completed from its catalogue calibration of the same units when there is one.
SCalibrationRecord MakeCalibrationFromDDSPage(const SSensorRecord& sensorRecord, const DDSRecord& held,
                                              int32_t pageIndex);
// One calibration for each of the first count pages (at most three), with the catalogue record of the
// ID name (the default record when the catalogue has none).
std::vector<SCalibrationRecord> MakeCalibrationsFromDDSPages(const std::wstring& sensorIDName,
                                                             const DDSRecord& held, int32_t count);

// Completes a calibration record's display texts after its units or coefficients were set, from the
// catalogue record and, when given, the record of the source calibration.
void FillCalibrationDisplayInfo(const SSensorRecord& sensorRecord, SCalibrationRecord& calibration,
                                const SCalibrationRecord* sourceRecord);
