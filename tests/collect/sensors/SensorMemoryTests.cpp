// Reading, applying and writing a sensor's memory on a scripted source: memory pages replace the
// earlier memory entries, the page rule, both checksum modes, an unidentified sensor taking its names
// and figures from its record, the questions before a write (Cancel writes nothing) and the write.
#include "SensorDocumentTestSupport.h"

#include "TestApplication.h"

#include "collect/sensors/GKDXSensorMap.h"
#include "collect/sensors/SSensorRecord.h"
#include "data/GDataWorld.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class SensorMemory : public testing::Test {
protected:
    // A sensor as the connecting code makes it: the catalogue's default calibration asked for as a
    // memory calibration, the reported auto-ID and both one-shot flags set.
    std::unique_ptr<GKDXSensor> Connect(SSensorRecord record, int32_t autoID) {
        SCalibrationRecord requested = GetDefaultCalibrationRecord(record, autoID);
        requested.m_DDSIndex = -1;
        requested.m_StorageLocation = kCalibrationStorageSensorMemory;
        auto sensor = std::make_unique<GKDXSensor>(record, fSource.GetID(), 1, requested);
        sensor->SetReportedAutoID(autoID);
        sensor->SetApplyMemoryCalibration(true);
        sensor->SetTakeMemoryPageUnits(true);
        fSource.reportedAutoID = autoID;
        return sensor;
    }
    SSensorRecord Catalogue(const wchar_t* idName) {
        SSensorRecord record;
        EXPECT_TRUE(FindSensorRecordByIDName(idName, &record));
        return record;
    }
    static size_t MemoryEntries(const GKDXSensor& sensor) {
        size_t count = 0;
        for (const SCalibrationRecord& entry : sensor.GetCalibrationList())
            count += entry.m_StorageLocation == kCalibrationStorageSensorMemory;
        return count;
    }

    TestApplication fApp;
    StShippedCatalogue fCatalogue;
    BrainWithSource fBrain;
    MemorySource& fSource = fBrain.source;
};

} // namespace

TEST_F(SensorMemory, PagesReplaceTheMemoryEntriesAndTheActivePageIsChosenInItsUnits) {
    ASSERT_TRUE(fCatalogue.loaded);
    auto sensor = Connect(Catalogue(L"PH"), 23);
    fSource.memory = ReadDDSFixture("ph-two-pages.hex");
    ASSERT_EQ(sensor->ReadDDSMemory(true), 0);
    EXPECT_EQ(MemoryEntries(*sensor), 2u);
    EXPECT_EQ(sensor->GetCalibrationDDSIndex(), 1);
    EXPECT_EQ(sensor->GetCalibrationUnits(), L"mV");
    EXPECT_EQ(sensor->GetCalibrationEquationType(), 1);
    EXPECT_EQ(sensor->GetCalibrationCoefficients(), (std::vector<double>{0, 1000}));
    EXPECT_FALSE(sensor->GetApplyMemoryCalibration());
    EXPECT_FALSE(sensor->GetTakeMemoryPageUnits());
    // A sensor the catalogue knows keeps its names.
    EXPECT_EQ(sensor->GetSensorRecord().m_ColumnName, L"pH");

    // A second read replaces the pages and keeps the page in use.
    ASSERT_EQ(sensor->ReadDDSMemory(true), 0);
    EXPECT_EQ(MemoryEntries(*sensor), 2u);
    EXPECT_EQ(sensor->GetCalibrationDDSIndex(), 1);
}

TEST_F(SensorMemory, PageRule) {
    ASSERT_TRUE(fCatalogue.loaded);
    SSensorRecord probe = Catalogue(L"TMP");
    probe.m_DDS = true;
    auto sensor = Connect(probe, 10);
    sensor->SetApplyMemoryCalibration(false);
    const DDSRecord wire = ReadDDSFixture("temperature-probe.hex");
    fSource.memory = wire;
    ASSERT_EQ(sensor->ReadDDSMemory(true), 0);
    ASSERT_EQ(MemoryEntries(*sensor), 3u);
    EXPECT_EQ(sensor->GetCalibrationDDSIndex(), -1) << "no page is chosen without being asked";

    const struct {
        int32_t asked, highest, active, used;
    } cases[] = {
        {1, 2, 0, 1}, {3, 2, 1, 1}, {3, 2, 7, 0}, {-1, 2, 2, 2}, {2, 1, 0, 0}, {-1, 1, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "asked " << c.asked << " highest " << c.highest << " active " << c.active);
        DDSRecord held = sensor->GetHeldDDSRecord();
        held[68] = static_cast<uint8_t>(c.highest);
        held[69] = static_cast<uint8_t>(c.active);
        sensor->SetHeldDDSRecord(held);
        sensor->ChooseDDSCalibrationPage(L"", true, c.asked, false);
        EXPECT_EQ(sensor->GetCalibrationDDSIndex(), c.used);
    }
}

TEST_F(SensorMemory, ChecksumModesAndFailedReadsLeaveTheSensorAsItWas) {
    ASSERT_TRUE(fCatalogue.loaded);
    DDSRecord wrongChecksum = ReadDDSFixture("ph-two-pages.hex");
    wrongChecksum[127] ^= 0x5A; // the batch code stays well formed
    const struct {
        const char* name;
        bool strict;
        DDSRecord memory;
        int32_t readError;
        bool withSource;
        int32_t result;
    } cases[] = {
        {"lenient: a wrong checksum with a batch code passes", false, wrongChecksum, 0, true, 0},
        {"strict: a wrong checksum fails", true, wrongChecksum, 0, true, -1},
        {"strict: the right checksum passes", true, ReadDDSFixture("ph-two-pages.hex"), 0, true, 0},
        {"the source's error comes back", false, ReadDDSFixture("ph-two-pages.hex"), 5, true, 5},
        {"no source", false, ReadDDSFixture("ph-two-pages.hex"), 0, false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SSensorRecord record = Catalogue(L"PH");
        record.m_StrictChecksumRequired = c.strict;
        auto sensor = Connect(record, 23);
        if (!c.withSource)
            sensor->AttachToSource(0);
        fSource.memory = c.memory;
        fSource.readError = c.readError;
        const auto before = sensor->GetCalibrationList();
        TraceCapture traces;
        EXPECT_EQ(sensor->ReadDDSMemory(true), c.result);
        EXPECT_EQ(sensor->GetMemoryValid(), c.result == 0);
        EXPECT_EQ(MemoryEntries(*sensor), c.result == 0 ? 2u : 0u);
        if (c.result != 0) {
            EXPECT_EQ(sensor->GetCalibrationList().size(), before.size());
            EXPECT_EQ(sensor->GetHeldDDSRecord(), DDSRecord{});
        }
    }
}

TEST_F(SensorMemory, AnUnidentifiedSensorIsWhatItsRecordSays) {
    ASSERT_TRUE(fCatalogue.loaded);
    auto sensor = Connect(Catalogue(L"UNKNOWN_ANALOG"), 77);
    fSource.memory = ReadDDSFixture("unknown-sensor.hex");
    ASSERT_EQ(sensor->ReadDDSMemory(true), 0);
    const SSensorRecord& record = sensor->GetSensorRecord();
    EXPECT_EQ(record.m_BaseAutoID, 77);
    EXPECT_EQ(record.m_NumAutoIDs, 1);
    EXPECT_EQ(record.m_ColumnName, L"Ozone Sensor");
    EXPECT_EQ(record.m_ShortColumnName, L"O3");
    EXPECT_EQ(record.m_Uncertainty, 3);
    EXPECT_EQ(record.m_AvgCurrent, 12);
    EXPECT_EQ(record.m_WarmUpTime, 30);
    EXPECT_EQ(record.m_NumSamples, 120);
    EXPECT_FLOAT_EQ(static_cast<float>(record.m_Delta), 0.5f);
    EXPECT_FLOAT_EQ(static_cast<float>(record.m_MaxDelta), 0.01f);
    ASSERT_EQ(record.m_Calibrations.size(), 1u);
    EXPECT_EQ(sensor->GetCalibrationUnits(), L"ppm");
    EXPECT_EQ(sensor->GetCalibrationIDValue(), 77);
    EXPECT_EQ(sensor->GetCalibrationCoefficients(), (std::vector<double>{0, 2.5}));

    // When the interface cannot tell the auto-ID again the record is kept but not applied.
    auto again = Connect(Catalogue(L"UNKNOWN_ANALOG"), 77);
    fSource.reportedAutoID = 0;
    ASSERT_EQ(again->ReadDDSMemory(true), 0);
    EXPECT_TRUE(again->GetMemoryValid());
    EXPECT_EQ(again->GetSensorRecord().m_BaseAutoID, 0);
}

TEST_F(SensorMemory, BurnQuestionsAndCancelWritesNothing) {
    ASSERT_TRUE(fCatalogue.loaded);
    const DDSRecord record = ReadDDSFixture("ph-two-pages.hex"); // sensor number 23
    const struct {
        const char* name;
        int32_t reported;
        bool factory;
        int answer;          // the button pressed
        const wchar_t* text; // the key of the box's text
        bool writes;
    } cases[] = {
        {"the same sensor: the plain warning", 23, false, 0, L"IDSX_BURN_SENSOR_MEMORY_WARNING", true},
        {"the same sensor, Cancel", 23, false, 1, L"IDSX_BURN_SENSOR_MEMORY_WARNING", false},
        {"a factory write onto auto-ID 0", 0, true, 0, L"IDSX_BURN_CORRUPTED_SENSOR_WARNING", true},
        {"a factory write onto another sensor", 24, true, 0, L"IDSX_BURN_DIFFERENT_SENSOR_WARNING", true},
        {"a factory write onto another sensor, Cancel", 24, true, 1, L"IDSX_BURN_DIFFERENT_SENSOR_WARNING",
         false},
        {"another sensor without the factory flag", 0, false, 0, L"IDSX_CANNOT_BURN", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto sensor = Connect(Catalogue(L"PH"), 23);
        fSource.reportedAutoID = c.reported;
        fSource.written.clear();
        StScriptMessageBoxes boxes({c.answer});
        // The caller's order: ask, write on yes, read back.
        if (sensor->ConfirmBurnDDSMemory(record, c.factory))
            EXPECT_EQ(sensor->BurnDDSMemory(record, c.factory, false), 0);
        ASSERT_EQ(boxes.Requests().size(), 1u);
        const SMessageBoxRequest& box = boxes.Requests()[0];
        EXPECT_EQ(box.message, GetStringByKey(c.text));
        if (box.kind == EMessageBoxKind::kCustom) {
            EXPECT_EQ(box.title, GetStringByKey(L"IDSX_BURN_SENSOR_MEMORY_TITLE"));
            EXPECT_EQ(box.buttonLabels, (std::vector<std::wstring>{GetStringByKey(L"IDSX_BURN_WRITE_BUTTON"),
                                                                   GetStringByKey(L"IDSX_CANCEL")}));
        }
        EXPECT_EQ(fSource.written.size(), c.writes ? 1u : 0u);
    }
}

TEST_F(SensorMemory, AWriteSendsTheWireFormAndWaitsForTheReadToChangeTheSensor) {
    ASSERT_TRUE(fCatalogue.loaded);
    auto sensor = Connect(Catalogue(L"PH"), 23);
    const DDSRecord wire = ReadDDSFixture("ph-two-pages.hex");
    fSource.memory = wire;
    ASSERT_EQ(sensor->ReadDDSMemory(false), 0);
    const DDSRecord held = sensor->GetHeldDDSRecord();

    EXPECT_EQ(sensor->BurnDDSMemory(held, false, false), 0);
    ASSERT_EQ(fSource.written.size(), 1u);
    EXPECT_EQ(fSource.written[0], wire) << "the held record goes back as the bytes it came from";
    EXPECT_EQ(sensor->GetHeldDDSRecord(), held);

    // A factory write stamps today's batch code and shows its progress while the source writes.
    EXPECT_EQ(sensor->BurnDDSMemory(held, true, true), 0);
    ASSERT_EQ(fSource.written.size(), 2u);
    uint8_t week = 0, year = 0;
    StampDDSBatchCode(week, year);
    EXPECT_EQ(fSource.written[1][5], year);
    EXPECT_EQ(fSource.written[1][6], week);
    EXPECT_EQ(fSource.written[1][127], CalculateDDSDataChecksum(&fSource.written[1]));
    ASSERT_EQ(fSource.progressShown.size(), 1u);
    EXPECT_EQ(fSource.progressShown[0].name, GetStringByKey(L"IDSX_BURNING_DDS_PROGRESS_TITLE"));
    EXPECT_EQ(fSource.progressShown[0].message, GetStringByKey(L"IDSX_BURNING_DDS_SENDINGDATA_STATUS"));
    EXPECT_EQ(fSource.progressShown[0].value, 20);

    fSource.writeError = 7;
    EXPECT_EQ(sensor->BurnDDSMemory(held, false, false), 7);
    sensor->AttachToSource(0);
    EXPECT_EQ(sensor->BurnDDSMemory(held, false, false), -1);
    EXPECT_EQ(fSource.written.size(), 3u);
}

TEST_F(SensorMemory, ATypeChangeNamesBothTypesWithTheirRanges) {
    ASSERT_TRUE(fCatalogue.loaded);
    const StReplaceKeyText warning(L"IDSX_BURNING_DDS_CHANGE_WARNING", L"{OLDTYPE} -> {NEWTYPE}");
    const struct {
        int32_t from, to;
        std::wstring message;
    } cases[] = {
        {36, 37, L"Conductivity Probe (0-2000 µS/cm) -> Conductivity Probe (0-20000 µS/cm)"},
        {23, 36, L"pH Sensor -> Conductivity Probe (0-2000 µS/cm)"},
        {10, 23, GetStringByKey(L"IDSX_BURNING_DDS_WARNING")}, // the probe is no smart sensor
    };
    for (const auto& c : cases) {
        StScriptMessageBoxes boxes({-9});
        EXPECT_FALSE(GKDXSensor::ConfirmSensorTypeChangeBeforeBurn(c.from, c.to));
        ASSERT_EQ(boxes.Requests().size(), 1u);
        EXPECT_EQ(boxes.Requests()[0].kind, EMessageBoxKind::kYesNo);
        EXPECT_EQ(boxes.Requests()[0].message, c.message) << c.from << " -> " << c.to;
    }
}
