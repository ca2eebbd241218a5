// Arbitrary bytes as a smart sensor's memory record: verified in both modes, converted from the wire
// form and prepared for writing back, its pages' units texts read and written, then read and applied
// by an unidentified and a smart sensor, whose pages are chosen and whose texts are made. Nothing may
// crash or fail an internal check; the round trip keeps every byte but the capped page index and the
// checksum, and a prepared record passes its checksum.
#include "FuzzSupport.h"

#include "StSourceServer.h"
#include "StatefulKDXSource.h"
#include "collect/GKDXBrain.h"
#include "collect/GKDXCommon.h"
#include "collect/GKDXSensor.h"
#include "collect/GKDXSource.h"
#include "collect/SSensorRecord.h"
#include "core/GObjectTypes.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

// The source the sensors read their memory from: it reports the record's sensor number as the
// channel's auto-ID and hands over the record.
class RecordSource : public StatefulKDXSource {
public:
    RecordSource() : StatefulKDXSource(kTypeSourceKDXTessaro) {
        SetPortType(0);
        SetActivityState(true, false, false);
    }
    bool QueryChannelForID(int32_t, int32_t* autoID) override {
        *autoID = record[1];
        return record[1] != 0;
    }
    int32_t KDXReadSensorDDSMemoryBlock(int32_t, DDSRecord& bytes, int32_t) override {
        bytes = record;
        return 0;
    }
    DDSRecord record{};
};

RecordSource& Source() {
    static RecordSource* source = [] {
        static StSourceServer server; // the source's owner
        static GKDXBrain brain(nullptr);
        auto* made = static_cast<RecordSource*>(brain.AddSource(std::make_unique<RecordSource>()));
        return made;
    }();
    return *source;
}

// An unidentified sensor, or a smart sensor of auto-IDs 20 to 39 with a catalogue calibration.
SSensorRecord SensorRecord(bool unidentified) {
    SSensorRecord record;
    record.m_IDName = unidentified ? L"UNKNOWN_ANALOG" : L"SMART";
    record.m_DDS = true;
    record.m_Unknown = unidentified;
    record.m_BaseAutoID = unidentified ? 0 : 20;
    record.m_NumAutoIDs = unidentified ? 0 : 20;
    SCalibrationRecord calibration;
    calibration.m_IDName = L"V";
    calibration.m_Units = L"V";
    calibration.m_EquationType = 1;
    calibration.m_Coefficients = {0, 1};
    record.m_Calibrations.push_back(calibration);
    return record;
}

void ApplyToSensor(const DDSRecord& wire, bool unidentified) {
    RecordSource& source = Source();
    source.record = wire;
    const SSensorRecord record = SensorRecord(unidentified);
    SCalibrationRecord requested = record.m_Calibrations[0];
    requested.m_StorageLocation = kCalibrationStorageSensorMemory;
    GKDXSensor sensor(record, source.GetID(), 1, requested);
    sensor.SetReportedAutoID(wire[1]);
    sensor.SetApplyMemoryCalibration(true);
    sensor.SetTakeMemoryPageUnits(true);
    if (sensor.ReadDDSMemory(true) != 0)
        return;
    for (int32_t page = -1; page <= kDDSNumPages; ++page)
        sensor.ChooseDDSCalibrationPage(sensor.GetCalibrationUnits(), page % 2 == 0, page, false);
    sensor.GetSensorInfoText();
    sensor.GetSmartSensorParameterText();
    sensor.CalibrateValue(2.5);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUpOnce();
    static bool once = [] {
        FuzzLoadSourceStrings({"LocalizableStrings.txt", "UserSettings.txt", "EnglishStrings.txt"});
        FuzzAbortOnFailedAssertions();
        return true;
    }();
    (void)once;

    DDSRecord wire{};
    std::memcpy(wire.data(), data, std::min(size, wire.size()));
    const bool strict = VerifyDDSChecksum(wire, true);
    const bool lenient = VerifyDDSChecksum(wire, false);
    if (strict && !lenient)
        std::abort();

    DDSRecord held{};
    ConvertDDSRecordFromSensor(held, wire);
    if (held[68] > 2 || GetDDSNumValidPages(held) != held[68] + 1)
        std::abort();
    DDSRecord back{};
    const uint8_t checksum = PrepareDDSRecordForBurn(back, held, false);
    DDSRecord expected = wire;
    expected[68] = std::min<uint8_t>(wire[68], 2);
    expected[127] = checksum;
    if (back != expected || checksum != CalculateDDSDataChecksum(&back))
        std::abort();
    const bool uniform = std::all_of(back.begin(), back.end(), [&back](uint8_t b) { return b == back[0]; });
    if (!uniform && !VerifyDDSChecksum(back, true))
        std::abort();

    // A record handed over in held form goes back capped too.
    DDSRecord direct{};
    PrepareDDSRecordForBurn(direct, wire, false);
    if (direct[68] > 2)
        std::abort();

    for (int32_t page = 0; page < kDDSNumPages; ++page) {
        const uint8_t* field = held.data() + kDDSFirstPageOffset + page * kDDSPageSize + 12;
        const std::wstring units = DDSTextFieldToString(field);
        uint8_t written[kDDSUnitsFieldSize];
        StringToDDSTextField(units, written);
        DDSTextFieldToString(written);
    }

    ApplyToSensor(wire, true);
    ApplyToSensor(wire, false);
    return 0;
}
