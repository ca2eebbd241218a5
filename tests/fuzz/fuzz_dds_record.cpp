// Arbitrary bytes as a smart sensor's memory record: verified in both modes, converted from the wire
// form and prepared for writing back, its pages' units texts read and written, then read and applied
// by an unidentified and a smart sensor, whose pages are chosen and whose texts are made. Nothing may
// crash or fail an internal check; the round trip keeps every byte but the capped page index and the
// checksum, and a prepared record passes its checksum. The same bytes are then the memory copy of the
// calibration dialog's storage page, on which the rest of the input plays the user (writing pages,
// restoring the factory record, choosing pages, calibrations and storage): a write never touches page
// 0 and never leaves a page index above 2.
#include "FuzzSupport.h"

#include "StSourceServer.h"
#include "StatefulKDXSource.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/calibration/SCalibrateDlgRecord.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXCommon.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "collect/sensors/SSensorRecord.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/OSDialogControls.h"
#include "core/OSDialogs.h"
#include "core/OSServices.h"
#include "data/SSelectNamesDlgOptions.h"
#include "dialogs/sensors/GBurnSmartSensorDlg.h"
#include "dialogs/sensors/GCalibrateDlg.h"
#include "dialogs/sensors/GCalibrateStoragePanel.h"
#include "dialogs/sensors/SBurnSmartSensorRecord.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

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

// A dual-range smart sensor with a factory record for each range, the catalogue's only entry.
constexpr char kStorageCatalogue[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SensorMap Version="1.0">
    <Sensor ID_Name="STORE" BaseID="20" NumAutoIDs="2" Type="Analog5V" CHType="analog-in" DDS="1">
        <LocalName>Stored Sensor</LocalName>
        <SwitchLabel20>Low</SwitchLabel20>
        <SwitchLabel21>High</SwitchLabel21>
        <CalibrationList DefaultIndex="0" DefaultCalIDName="LOW">
            <Calibration IDName="LOW" UserName="Low N" Units="N" PrettyUnits="N" IDValue="20">
                <Equation Type="1" K0="-12.25" K1="4.9"/>
            </Calibration>
            <Calibration IDName="HIGH" UserName="High N" Units="N" PrettyUnits="N" IDValue="21">
                <Equation Type="2" K0="1" K1="2" K2="3"/>
            </Calibration>
        </CalibrationList>
        <BurnParams>
            <SensorBurnRec SensorNumber="20">
                <ActiveCalPage>0</ActiveCalPage>
                <CalibrationList>
                    <Calibration DDSIndex="0">
                        <CalibrationCoefficientA>-12.25</CalibrationCoefficientA>
                        <CalibrationCoefficientB>4.9</CalibrationCoefficientB>
                        <CalibrationCoefficientC>0</CalibrationCoefficientC>
                        <Units>N</Units>
                    </Calibration>
                </CalibrationList>
            </SensorBurnRec>
            <SensorBurnRec SensorNumber="21">
                <ActiveCalPage>1</ActiveCalPage>
                <CalibrationList>
                    <Calibration DDSIndex="0"><Units>N</Units></Calibration>
                    <Calibration DDSIndex="1"><Units>lb</Units></Calibration>
                </CalibrationList>
            </SensorBurnRec>
        </BurnParams>
    </Sensor>
</SensorMap>
)";

void LoadStorageCatalogue() {
    FuzzUseOwnFoldersRemovedAtExit("/tmp/dpfuzz-dds-XXXXXX");
    const std::filesystem::path folder = WideToUTF8String(GetRuntimeSupportFolder());
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::ofstream(folder / "sensormap.xml") << kStorageCatalogue;
    InitMap();
}

// The input's answers to the dialogs and message boxes while the storage page runs.
FuzzInput* gAnswers = nullptr;

bool AnswerStorageDialogs(const std::string& name, std::any record) {
    FuzzInput& in = *gAnswers;
    if (name == "OSSelectNamesDialog") {
        auto* options = std::any_cast<SSelectNamesDlgOptions*>(record);
        options->m_chosen = {int8_t(in.Byte())};
        return in.Byte() % 4 != 0;
    }
    if (name != "OSBurnSmartSensorDialog")
        return false;
    using B = GBurnSmartSensorDlg;
    auto* burn = std::any_cast<SBurnSmartSensorRecord*>(record);
    SPlatformDialog* dialog = OSNewDialogStore();
    for (int32_t id : {B::kNewPage, B::kReplacePage})
        OSAddControl(dialog, id, EControlKind::kButton);
    for (int32_t id : {B::kReplacePopup, B::kDefaultPopup})
        OSAddControl(dialog, id, EControlKind::kPopup);
    for (int32_t id : {B::kWarning, B::kDefaultHeading, B::kPreviousDefault})
        OSAddControl(dialog, id, EControlKind::kText);
    B logic;
    logic.Initialize(dialog, burn);
    const uint8_t play = in.Byte();
    if (play & 1) {
        const bool add = (play & 2) != 0;
        OSControlState(dialog, B::kNewPage)->checked = add;
        OSControlState(dialog, B::kReplacePage)->checked = !add;
        add ? logic.OnNewPage() : logic.OnReplacePage();
    }
    if (play & 4) {
        OSControlState(dialog, B::kReplacePopup)->popupIndex = int8_t(in.Byte());
        logic.OnChangeReplacedPage();
    }
    if (play & 8) {
        OSControlState(dialog, B::kDefaultPopup)->popupIndex = int8_t(in.Byte());
        logic.RefreshDefaultPages(-1);
    }
    const bool ok = (play & 16) == 0 && logic.OnOK();
    OSDeleteDialogStore(dialog);
    return ok;
}

// A coefficient from the input: small numbers, or now and then one beyond 32-bit reals.
double Coefficient(FuzzInput& in) {
    const int32_t raw = in.Int();
    switch (raw & 7) {
    case 0:
        return std::numeric_limits<double>::infinity();
    case 1:
        return std::numeric_limits<double>::quiet_NaN();
    case 2:
        return double(raw) * 1e35;
    default:
        return double(raw) / 1024.0;
    }
}

// The storage page on the bytes as the sensor's memory copy, the rest of the input playing the user.
void PlayStoragePage(const DDSRecord& copy, FuzzInput& in) {
    RecordSource& source = Source();
    source.record = copy;
    SSensorRecord record;
    if (!FindSensorRecordByIDName(L"STORE", &record))
        std::abort(); // the catalogue of this run did not load
    GKDXSensor sensor(record, source.GetID(), 1, GetDefaultCalibrationRecord(record, record.m_BaseAutoID));
    sensor.SetHeldDDSRecord(copy);
    sensor.SetMemoryValid(in.Byte() % 2 == 0);
    sensor.SetReportedAutoID(copy[1] % 24);
    sensor.SetCalibrationStorage(copy[2] % 5);

    SCalibrateDlgRecord data;
    data.m_sensor = &sensor;
    data.m_sensorNumber = sensor.GetReportedAutoID();
    sensor.GetCalibrationNameList(&data.m_currentCalibration, data.m_sensorNumber, true, nullptr,
                                  &data.m_calibrationList);
    data.m_memoryCopy = copy;
    data.m_storage = sensor.GetCalibrationStorage();
    // The memory entries the sensor's list holds once its memory is applied.
    const std::vector<SCalibrationRecord> pages =
        MakeCalibrationsFromDDSPages(L"STORE", copy, GetDDSNumValidPages(copy));
    data.m_calibrationList.insert(data.m_calibrationList.end(), pages.begin(), pages.end());

    using P = GCalibrateStoragePanel;
    SPlatformDialog* dialog = OSNewDialogStore();
    for (int32_t id : {P::kSensorName, P::kDoneWarning, P::kStorageHeading, P::kDefaultPageHeading})
        OSAddControl(dialog, id, EControlKind::kText);
    for (int32_t id : {P::kCalibrations, P::kDefaultPage})
        OSAddControl(dialog, id, EControlKind::kPopup);
    for (int32_t id :
         {P::kStoreOnSensor, P::kStoreLocal, P::kStoreFile, P::kWriteCalibration, P::kRestoreFactory})
        OSAddControl(dialog, id, EControlKind::kButton);
    gAnswers = &in;
    const DialogResponder previousDialogs = SetDialogResponder(&AnswerStorageDialogs);
    const MessageBoxResponder previousBoxes =
        SetMessageBoxResponder([](const SMessageBoxRequest&) { return gAnswers->Byte() % 2 ? -8 : -9; });
    {
        P panel(data);
        panel.SetPlatformDialog(dialog);
        panel.SetControls();
        for (int32_t step = 0; step < 12 && !in.Empty(); ++step) {
            const DDSRecord before = data.m_memoryCopy;
            const auto inside = [&data] {
                const int32_t current = data.m_currentCalibration;
                return current >= 0 && size_t(current) < data.m_calibrationList.size();
            };
            // A record may start with no current calibration; no action may lose one it had.
            const bool wasInside = inside();
            const uint8_t action = in.Byte();
            switch (action % 7) {
            case 0: {
                if (in.Byte() % 2 == 0) {
                    // A calibration made in the dialog, with coefficients from the input.
                    SCalibrationRecord made;
                    made.m_Units = (in.Byte() % 2) ? L"N" : L"lbs-force";
                    const int32_t count = in.Byte() % 5;
                    for (int32_t k = 0; k < count; ++k)
                        made.m_Coefficients.push_back(Coefficient(in));
                    GCalibrateDlg::StoreSessionCalibration(data, made);
                }
                panel.OnWriteCalibration();
                const DDSRecord& after = data.m_memoryCopy;
                if (after != before) {
                    if (after[68] > 2)
                        std::abort();
                    if (!std::equal(after.begin() + 70, after.begin() + 89, before.begin() + 70))
                        std::abort(); // page 0 written
                    for (int32_t page = 0; page <= after[68]; ++page)
                        for (int32_t k = 0; k < 3; ++k) {
                            float value = 0.0f;
                            std::memcpy(&value, after.data() + 70 + 19 * page + 4 * k, sizeof(value));
                            const float was = [&] {
                                float old = 0.0f;
                                std::memcpy(&old, before.data() + 70 + 19 * page + 4 * k, sizeof(old));
                                return old;
                            }();
                            // Only finite reals are written; what was there may stay as it was.
                            if (!std::isfinite(value) && std::memcmp(&value, &was, sizeof(value)) != 0)
                                std::abort();
                        }
                }
                break;
            }
            case 1:
                panel.OnWriteFactoryDefaults();
                if (data.m_memoryCopy != before && data.m_memoryCopy[68] > 2)
                    std::abort();
                break;
            case 2:
                OSControlState(dialog, P::kDefaultPage)->popupIndex = int8_t(in.Byte());
                panel.OnChangeDefaultPage();
                break;
            case 3:
                OSControlState(dialog, P::kCalibrations)->popupIndex = int8_t(in.Byte());
                panel.OnChangeCalibration();
                break;
            case 4:
                panel.ChangeStorage(int8_t(in.Byte()));
                break;
            case 5:
                panel.RebuildCalibrations(int8_t(in.Byte()) % 4, in.Byte() % 2, in.Byte() % 2);
                break;
            default:
                panel.SetControls();
                break;
            }
            if (wasInside && !data.m_calibrationList.empty() && !inside())
                std::abort(); // the current calibration left the list
        }
    }
    SetMessageBoxResponder(previousBoxes);
    SetDialogResponder(previousDialogs);
    gAnswers = nullptr;
    OSDeleteDialogStore(dialog);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUpOnce();
    static bool once = [] {
        FuzzLoadSourceStrings({"LocalizableStrings.txt", "UserSettings.txt", "EnglishStrings.txt"});
        LoadStorageCatalogue();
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

    FuzzInput rest(data + std::min(size, wire.size()), size - std::min(size, wire.size()));
    PlayStoragePage(wire, rest);
    return 0;
}
