// The texts that describe a sensor: its display name with and without its interface and channel,
// the information panel's filled template and the list of its memory record's fields.
#include "SensorDocumentTestSupport.h"

#include "TestApplication.h"

#include "collect/sensors/GKDXSensorMap.h"
#include "collect/sensors/SSensorRecord.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Sets up the application, the shipped catalogue and a brain with one memory source, whose answers
// the tests change directly to see how the texts follow. fSource refers into fBrain and has to be
// declared after it.
class SensorInfo : public testing::Test {
protected:
    // The default channel of 2 is what appears as "CH2" in the display names. The sensor starts
    // with the default calibration for its record's base auto-ID.
    std::unique_ptr<GKDXSensor> Sensor(const wchar_t* idName, int32_t channel = 2) {
        SSensorRecord record;
        EXPECT_TRUE(FindSensorRecordByIDName(idName, &record));
        return std::make_unique<GKDXSensor>(record, fSource.GetID(), channel,
                                            GetDefaultCalibrationRecord(record, record.m_BaseAutoID));
    }
    // The source's answers for the display name, with the channel count and built-in sensor given.
    void DescribeSource(int32_t channels, const std::wstring& builtIn) {
        // Also switches channel names on, so a test that wants them off has to do so after this
        // call.
        fSource.description = L"Interface";
        fSource.channelNames = true;
        fSource.lastChannel = channels;
        fSource.builtInSensor = builtIn;
    }

    TestApplication fApp;
    StShippedCatalogue fCatalogue;
    BrainWithSource fBrain;
    MemorySource& fSource = fBrain.source;
};

} // namespace

TEST_F(SensorInfo, DisplayNames) {
    ASSERT_TRUE(fCatalogue.loaded);
    const struct {
        const char* name;
        bool withSource;
        int32_t channels;
        const wchar_t* builtIn;
        const wchar_t* expected;
        // The default lets the rows leave this out; the last one alone sets it to false.
        bool channelNames = true;
    } cases[] = {
        {"without the source", false, 6, L"", L"pH Sensor"},
        {"six channels", true, 6, L"", L"Interface: CH2: pH Sensor"},
        {"one channel", true, 1, L"", L"Interface: pH Sensor"},
        {"one channel with a built-in sensor", true, 1, L"TMP", L"Interface"},
        // A receiver's channels are its quantities, without names of their own: no empty part.
        {"channels without names", true, 5, L"", L"Interface: pH Sensor", false},
    };
    // One sensor serves all rows. Its name has to be put together from the source's present
    // answers at each call, since only the source changes between rows. A single channel drops
    // "CH2", and a built-in sensor drops the sensor's name as well.
    auto sensor = Sensor(L"PH");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DescribeSource(c.channels, c.builtIn);
        fSource.channelNames = c.channelNames;
        EXPECT_EQ(sensor->GetDisplayName(c.withSource, false), c.expected);
    }
    // Without a source there is no interface part to show, so the name falls back to the plain
    // one, although the caller asked for it with the source.
    sensor->AttachToSource(0);
    EXPECT_EQ(sensor->GetDisplayName(true, false), L"pH Sensor") << "a sensor without a source";
    sensor->AttachToSource(fSource.GetID());
    fSource.description.clear();
    EXPECT_EQ(sensor->GetDisplayName(true, false), L"pH Sensor") << "a source that cannot describe itself";
}

TEST_F(SensorInfo, InformationTextFiguresAndMemoryIdentity) {
    ASSERT_TRUE(fCatalogue.loaded);
    // Replaces the shipped template for the length of the test. The bars keep the fields apart, so
    // an empty one shows: without a memory record the lot year is empty where the lot week reads
    // "n/a".
    const StReplaceKeyText layout(
        L"IDSX_SENSOR_INFO_TEXT",
        L"{COLUMN}|{AUTOID}|{TYPICAL_RATE}|{MAXRATE}|{UNCERTAINTY}|{AVE_CUR}|{SERIAL}|"
        L"{LOT_WW}|{LOT_YY}|{MF_ID}");
    // Rates are the inverse of the sample times: 0.02 s gives 50 and 0.001 s gives 1000. A
    // shortest time of 0.05 s would give 20, below the typical 50, and is shown as "n/a". The lot
    // bytes are read as two decimal digits, so 0x17 is 17, while the half A in 0x1A becomes "?".
    const struct {
        const char* name;
        double delta, maxDelta;
        bool memory;
        uint8_t year, week;
        const wchar_t* expected;
    } cases[] = {
        {"rates of 0.02 and 0.001 s", 0.02, 0.001, false, 0, 0, L"n/a|23|50|1000|0.1 mV|10 mA|n/a|n/a||n/a"},
        {"a maximum below the typical rate", 0.02, 0.05, false, 0, 0,
         L"n/a|23|50|n/a|0.1 mV|10 mA|n/a|n/a||n/a"},
        {"no times", 0, 0, false, 0, 0, L"n/a|23|n/a|0|0.1 mV|10 mA|n/a|n/a||n/a"},
        {"a memory record", 1, 0, true, 0x24, 0x17, L"n/a|23|1|n/a|0.1 mV|10 mA|4660|17|24|1"},
        {"a batch code with a half above 9", 1, 0, true, 0x09, 0x1A,
         L"n/a|23|1|n/a|0.1 mV|10 mA|4660|1?|09|1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto sensor = Sensor(L"PH");
        SSensorRecord record = sensor->GetSensorRecord();
        record.m_Unknown = true; // the figures then come from the sensor's own copy
        record.m_Delta = c.delta;
        record.m_MaxDelta = c.maxDelta;
        sensor->SetSensorRecord(record);
        if (c.memory) {
            // The case's year and week go into bytes 5 and 6 of the held record. The record must
            // also be marked valid, as the rows without memory show "n/a" for the serial number
            // and the lot week.
            DDSRecord held = ReadDDSFixture("ph-two-pages.hex");
            held[5] = c.year;
            held[6] = c.week;
            sensor->SetHeldDDSRecord(held);
            sensor->SetMemoryValid(true);
        }
        EXPECT_EQ(sensor->GetSensorInfoText(), c.expected);
    }
}

// The shipped text writes each rate before its unit: a rate of 1 reads "1 sample/s".
TEST_F(SensorInfo, ARateOfOneReadsInTheSingular) {
    ASSERT_TRUE(fCatalogue.loaded);
    auto sensor = Sensor(L"PH");
    SSensorRecord record = sensor->GetSensorRecord();
    record.m_Unknown = true;
    // A time of 1 s gives a rate of 1 and the singular unit; 0.5 s gives 2 and the plural. Having
    // both in one text shows that the unit is chosen for each rate by itself.
    record.m_Delta = 1.0;
    record.m_MaxDelta = 0.5;
    sensor->SetSensorRecord(record);
    const std::wstring text = sensor->GetSensorInfoText();
    EXPECT_NE(text.find(L"Typical rate: 1 sample/s"), std::wstring::npos) << WideToUTF8String(text);
    EXPECT_NE(text.find(L"Maximum rate: 2 samples/s"), std::wstring::npos) << WideToUTF8String(text);
}

TEST_F(SensorInfo, TheInformationTextNamesTheMainColumnAndTakesTheCataloguesFigures) {
    ASSERT_TRUE(fCatalogue.loaded);
    const StReplaceKeyText layout(L"IDSX_SENSOR_INFO_TEXT", L"{COLUMN}|{TYPICAL_RATE}");
    GDataWorld* world = fApp.GetDataWorld();
    GColumn* column = world->AddNewColumn(world->CreateDataSet(L"Run 1")->GetName(), L"Acidity");
    ASSERT_NE(column, nullptr);
    auto sensor = Sensor(L"PH");
    sensor->SetSensorColumnIDs({column->GetID()});
    SSensorRecord record = sensor->GetSensorRecord();
    // m_Unknown is not set here, so the figure has to come from the catalogue: the text shows 1,
    // where the sensor's copy would give 1 / 0.25 = 4.
    record.m_Delta = 0.25; // the sensor's copy; the catalogue's record says 1 s
    sensor->SetSensorRecord(record);
    EXPECT_EQ(sensor->GetSensorInfoText(), L"Acidity|1");
}

TEST_F(SensorInfo, ParameterTextListsEveryFieldAndAtMostThreePages) {
    ASSERT_TRUE(fCatalogue.loaded);
    auto sensor = Sensor(L"PH");
    // Before the memory has been read there is nothing to list, and the text is empty instead of a
    // list of blank fields.
    EXPECT_EQ(sensor->GetSmartSensorParameterText(), L"");
    fSource.memory = ReadDDSFixture("ph-two-pages.hex");
    fSource.reportedAutoID = 23;
    ASSERT_EQ(sensor->ReadDDSMemory(false), 0);
    const std::wstring text = sensor->GetSmartSensorParameterText();
    // The lines are searched for one by one, so the test does not fix their order. The newline at
    // the end of each keeps a longer value from passing, such as 140 for a Y maximum of 14.
    for (const wchar_t* line :
         {L"Memory map version: 1\n", L"Sensor number: 23\n", L"Serial number: 4660\n",
          L"Lot code (week year): 17 24\n", L"Long name: pH Sensor\n", L"Short name: pH\n",
          L"Significant figures: 3\n", L"Precision: 2\n", L"Average current: 10\n",
          L"Minimum sample period: 0.0001\n", L"Typical sample period: 1\n",
          L"Typical number of samples: 180\n", L"Interface operation: 14\n", L"Equation type: 1\n",
          L"Y maximum: 14\n", L"Calibration pages: 2\n", L"Active calibration page: 1\n\n",
          L"Page 0: K0 = 13.72, K1 = -3.838, K2 = 0, units: (pH)\n",
          L"Page 1: K0 = 0, K1 = 1000, K2 = 0, units: (mV)\n"})
        EXPECT_NE(text.find(line), std::wstring::npos) << WideToUTF8String(line);
    EXPECT_EQ(text.find(L"Page 2:"), std::wstring::npos);

    // Raising byte 68 to 6 asks for more pages than the text may list. It then stops after pages
    // 0, 1 and 2, where the unchanged record gave two.
    DDSRecord held = sensor->GetHeldDDSRecord();
    held[68] = 6;
    sensor->SetHeldDDSRecord(held);
    const std::wstring many = sensor->GetSmartSensorParameterText();
    EXPECT_NE(many.find(L"Page 2:"), std::wstring::npos);
    EXPECT_EQ(many.find(L"Page 3:"), std::wstring::npos);
}
