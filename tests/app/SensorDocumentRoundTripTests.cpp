// Documents with sensors open as documents and save back to the same bytes: a memory page calibration
// (back once the sensor's memory is read, as when its interface connects), a rotary sensor in X4 mode
// with an offset, a converted temperature and a zeroed trigger sensor, with every collection and
// trigger setting changed from its default. Opened, each sensor feeds the column of the latest run
// that its match names, and readings through the sensor come out in that column's units, as the
// column's values show them.
#include "DocumentOpenSaveTests.h"

#include "collect/sensors/SensorDocumentTestSupport.h"

#include "app/GApplicationBrain.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "collect/sensors/SSensorRecord.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GTextUtils_Convert.h"

#include <cmath>

namespace {

// The build's own date and time, which every save writes, left out of the comparison.
std::string WithoutBuildTime(std::string text) {
    const std::string open = "<ApplicationBuildDateTime>", close = "</ApplicationBuildDateTime>";
    const size_t from = text.find(open), to = text.find(close);
    if (from != std::string::npos && to != std::string::npos && to > from)
        text.erase(from + open.size(), to - from - open.size());
    return text;
}

// A sensor of the document, the column its match names, and the raw readings that gave the
// column's rows: first, first + step, ...
struct SSensorColumn {
    const wchar_t* sensor;
    const wchar_t* column;
    const wchar_t* units;
    double firstRaw, rawStep;
};

// The sensor named feeds the one column named, in the latest run, in the units given; a raw reading
// through the sensor gives each row's value.
void ExpectReadingsInTheColumnsUnits(GKDXBrain& brain, const SSensorColumn& expected) {
    SCOPED_TRACE(WideToUTF8String(expected.sensor));
    const std::vector<GKDXSensor*> sensors = brain.GetSensorPtrVector(std::wstring(expected.sensor));
    ASSERT_EQ(sensors.size(), 1u);
    GKDXSensor* sensor = sensors[0];
    ASSERT_EQ(sensor->GetColumnMatches().size(), 1u);
    const uint32_t id = sensor->GetColumnMatches()[0].m_columnID;
    auto* column = dynamic_cast<GColumn*>(GetObjectByID(id));
    ASSERT_NE(column, nullptr) << "the match names no column";
    EXPECT_EQ(column->GetName(), expected.column);
    EXPECT_EQ(column->m_matchTag, expected.column);
    EXPECT_TRUE(column->m_bSensorColumn);
    ASSERT_NE(column->GetParent(), nullptr);
    EXPECT_TRUE(static_cast<GDataSet*>(column->GetParent())->m_bLatest);
    EXPECT_EQ(brain.GetSensorForColumnID(id), sensor);
    EXPECT_EQ(column->GetUnits(), expected.units);
    EXPECT_EQ(sensor->GetUnits(), expected.units);
    ASSERT_EQ(column->GetNumRows(), 12u);
    for (uint32_t row = 0; row < column->GetNumRows(); ++row) {
        double shown = NAN;
        ASSERT_TRUE(column->GetValue(row, shown, true)) << row;
        EXPECT_NEAR(sensor->CalibrateValue(expected.firstRaw + row * expected.rawStep), shown, 1e-6) << row;
    }
}

// A sensor of the catalogue on its default calibration, without a source.
double CatalogueReading(const wchar_t* idName, int32_t autoID, double raw) {
    SSensorRecord record;
    EXPECT_TRUE(FindSensorRecordByIDName(idName, &record));
    GKDXSensor sensor(record, 0, 1, GetDefaultCalibrationRecord(record, autoID));
    return sensor.CalibrateValue(raw);
}

} // namespace

TEST_F(DocumentFilesTest, SensorDocumentsReadInTheirUnitsAndSaveBackByteIdentical) {
    StShippedCatalogue catalogue;
    ASSERT_TRUE(catalogue.loaded);
    GKDXBrain& brain = *app.application.GetKDXBrainObject();
    const struct {
        const char* file;
        SSensorColumn columns[2];
    } documents[] = {
        {"memory_page_and_rotary.ckdx",
         {{L"PH", L"pH", L"mV", 1.5, 0.01}, {L"RMS", L"Position", L"m", 0.0, 144.0}}},
        {"temperature_and_trigger.ckdx",
         {{L"TMP", L"Temperature", L"\u00b0F", 2.4, -0.05}, {L"FRC", L"Force", L"N", 2.6, 0.05}}},
    };
    for (const auto& document : documents) {
        const char* file = document.file;
        SCOPED_TRACE(file);
        const std::string path = FixturePath(std::string("documents/sensors/") + file);
        const std::string text = ReadTestFile(path);
        ASSERT_TRUE(Open(Wide(path)));
        DeliverAllPendingMessages();
        const std::vector<GKDXSensor*> sensors = brain.GetSensorPtrVector(std::wstring());
        ASSERT_EQ(sensors.size(), 2u);
        for (GKDXSensor* sensor : sensors)
            if (sensor->GetCalibrationStorage() == kCalibrationStorageSensorMemory) {
                // The sensor's interface comes and reports its memory, then goes again.
                auto& source = static_cast<MemorySource&>(*brain.AddSource(std::make_unique<MemorySource>()));
                source.memory = ReadDDSFixture("ph-two-pages.hex");
                source.reportedAutoID = 23;
                const uint32_t documentSource = sensor->GetSourceID();
                sensor->AttachToSource(source.GetID());
                ASSERT_EQ(sensor->ReadDDSMemory(true), 0);
                sensor->AttachToSource(documentSource);
                brain.RemoveSource(source.GetID());
            }
        for (const SSensorColumn& expected : document.columns)
            ExpectReadingsInTheColumnsUnits(brain, expected);
        const std::vector<GKDXSensor*> rotaries = brain.GetSensorPtrVector(std::wstring(L"RMS"));
        if (!rotaries.empty()) {
            // A revolution is 1440 counts in X4 mode, and reversed it moves the position back.
            EXPECT_TRUE(rotaries[0]->GetX4Mode());
            EXPECT_TRUE(rotaries[0]->GetReverse());
            const double start = rotaries[0]->CalibrateValue(0.0);
            EXPECT_NEAR(rotaries[0]->CalibrateValue(1440.0) - start, -M_PI * 0.0296, 1e-12);
        }
        if (!brain.GetSensorPtrVector(std::wstring(L"TMP")).empty()) {
            // The probe's own calibration is in degrees C; the document shows F.
            GKDXSensor* probe = brain.GetSensorPtrVector(std::wstring(L"TMP"))[0];
            EXPECT_EQ(probe->GetCalibrationPrettyUnits(), L"\u00b0C");
            EXPECT_NEAR(probe->CalibrateValue(1.5), CatalogueReading(L"TMP", 10, 1.5) * 1.8 + 32.0, 1e-9);
            // The trigger sensor was zeroed at 2.6 V, where the catalogue's calibration reads 0.49 N.
            GKDXSensor* force = brain.GetSensorPtrVector(std::wstring(L"FRC"))[0];
            EXPECT_TRUE(force->GetTriggerFlag());
            EXPECT_EQ(force->GetCalibrationIDName(), L"___ExpFile___");
            EXPECT_NEAR(force->CalibrateValue(2.6), 0.0, 1e-9);
            EXPECT_NEAR(CatalogueReading(L"FRC", 20, 2.6), 0.49, 1e-9);
        }
        ASSERT_TRUE(SaveTo(PathOf(file)));
        EXPECT_EQ(WithoutBuildTime(ReadTestFile(folder + "/" + file)), WithoutBuildTime(text));
    }
}
