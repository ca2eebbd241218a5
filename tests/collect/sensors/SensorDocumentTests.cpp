// The sensor's KDXChannel element: the brain blocks of the sensor documents (collection settings and
// sensors: a memory page calibration, a rotary sensor in X4 mode with an offset, a converted
// temperature, a zeroed trigger sensor) save back to the same bytes; the reading cases, older forms
// and damaged values; the document calibration entry kept at a save; the debug text.
#include "SensorDocumentTestSupport.h"

#include "TestApplication.h"

#include "collect/brain/GCollectHost.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "collect/sensors/SSensorRecord.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GFileIO.h"
#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"
#include "data/GDataWorld.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <sstream>
#include <thread>

namespace {

// The complete source element as the sensor documents store it. The round-trip test swaps it for
// the live source's ID before reading and puts it back before comparing, so it must match the
// documents' text exactly.
constexpr const wchar_t* kDocumentSourceID = L"<KDXSensorSourceID>120</KDXSensorSourceID>";

// Installs itself as the collect host for its lifetime and puts the former host back at the end.
// Keep it as a local object in a narrow block: whatever runs before its destruction sees a
// document of the given creator.
class StCreatorApplication : public GCollectHost {
public:
    // SetCollectHost returns the host it replaces, so one call both installs this object and
    // records what the destructor must restore. Nested hosts therefore have to be destroyed in
    // reverse order of construction.
    explicit StCreatorApplication(int creator) : fCreator(creator), fPrevious(SetCollectHost(this)) {}
    ~StCreatorApplication() override { SetCollectHost(fPrevious); }
    int GetDocumentCreatorApplication() const override { return fCreator; }

private:
    int fCreator;
    GCollectHost* fPrevious;
};

// Gives each test an application, the shipped catalogue and a brain with one memory source. The
// sensors the helpers make go through the same text form as a document, so most tests state their
// input as elements and check the elements written back.
class SensorDocument : public testing::Test {
protected:
    // The sensor of a KDXChannel element's children.
    std::unique_ptr<GKDXSensor> Read(const std::wstring& children) {
        return ReadElement(L"<KDXChannel>\n" + children + L"</KDXChannel>\n");
    }
    // The sensor of a whole KDXChannel element, as a document holds it.
    static std::unique_ptr<GKDXSensor> ReadElement(const std::wstring& text) {
        // The opening tag is consumed here because GKDXSensor::ReadFromFile starts with the first
        // child and reads up to the closing tag. The check is an EXPECT since googletest's ASSERT
        // macros need a function returning void.
        std::wistringstream in(text);
        GFileIO reader(in);
        EXPECT_EQ(reader.GetNextTag(), kTagKDXChannel);
        auto sensor = std::make_unique<GKDXSensor>();
        sensor->ReadFromFile(reader);
        return sensor;
    }
    static std::wstring Written(GKDXSensor& sensor, int32_t depth = 0) {
        std::wostringstream out;
        // The indentation level is global state that any writer may have left changed. Setting it
        // before each write makes two results comparable character by character, as the tests that
        // save twice rely on.
        gTagIndentLevel = depth;
        sensor.WriteToXKDXStream(out);
        return out.str();
    }
    std::wstring SourceID() const {
        // Stops after "</" so that the number is bounded on both sides: an ID of 12 gives
        // "<KDXSensorSourceID>12</", which does not match inside an element holding 120. Callers
        // add the rest of the closing tag themselves.
        return L"<KDXSensorSourceID>" + std::to_wstring(fSource.GetID()) + L"</";
    }

    TestApplication fApp;
    StShippedCatalogue fCatalogue;
    BrainWithSource fBrain;
    // Refers into fBrain, so it has to be declared after it. The reference stops being usable once
    // a test removes this source from the brain.
    MemorySource& fSource = fBrain.source;
};

// The text of the element in the written element.
std::wstring Element(const std::wstring& text, const std::wstring& name) {
    // Both searches begin at the start of the text, so the first element of that name is the one
    // returned. An absent element gives "(missing)", which keeps it apart from an element that is
    // present but empty.
    const size_t from = text.find(L"<" + name + L">");
    const size_t to = text.find(L"</" + name + L">");
    if (from == std::wstring::npos || to == std::wstring::npos)
        return L"(missing)";
    // The 2 stands for the angle brackets around the name. For "<A>xy</A>" the positions are 0 and
    // 5, so the text starts at 0 + 1 + 2 = 3 and is 5 - 0 - 1 - 2 = 2 characters long: "xy".
    return text.substr(from + name.size() + 2, to - from - name.size() - 2);
}

} // namespace

// Cuts the settings and sensors out of each document, reads them the way the brain would, writes
// them again and compares the two texts. Two differences are evened out first: the enhanced timing
// flag and the source ID.
TEST_F(SensorDocument, BrainBlocksOfTheSensorDocumentsSaveBackByteIdentical) {
    ASSERT_TRUE(fCatalogue.loaded);
    for (const char* file : {"memory_page_and_rotary.ckdx", "temperature_and_trigger.ckdx"}) {
        SCOPED_TRACE(file);
        const std::wstring document =
            UTF8ToWideString(ReadTestFile(FixturePath("documents/sensors/") + file));
        // The collection settings and the sensors, as the brain writes them before its own elements.
        const size_t from = document.find(L"  <KDXBrain>\n") + 13;
        // The block begins after the brain's opening line, whose 13 characters are two spaces, the
        // ten of the tag and the newline. It ends just before the map marker options, the first of
        // the brain's own elements.
        const size_t to = document.find(L"    <KDXGoogleMapsMarkerOptions>", from);
        ASSERT_NE(to, std::wstring::npos);
        std::wstring block = document.substr(from, to - from);
        // The application gives the document's sensors an older-interface source, which times its
        // runs enhanced; read here without one, the settings write the flag off.
        const std::wstring enhanced = L"<KDXCollectionEnhancedTiming>1</KDXCollectionEnhancedTiming>";
        // The flag has to be present in the document, otherwise the replacement below would have
        // no position to work on. The new element has the same length and differs in its one
        // digit.
        const size_t flag = block.find(enhanced);
        ASSERT_NE(flag, std::wstring::npos);
        block.replace(flag, enhanced.size(), L"<KDXCollectionEnhancedTiming>0</KDXCollectionEnhancedTiming>");
        // A separate copy takes the live source ID, so that block stays the expected text for the
        // final comparison.
        std::wstring live = block;
        // The search restarts from the beginning after each replacement and ends when no document
        // ID is left. That needs a live source whose ID is not 120, since the replacement would
        // otherwise match again.
        for (size_t at = live.find(kDocumentSourceID); at != std::wstring::npos;
             at = live.find(kDocumentSourceID))
            live.replace(at, std::wcslen(kDocumentSourceID), SourceID() + L"KDXSensorSourceID>");

        GCollectionRecord record;
        record.BeginDocumentRead();
        std::vector<std::unique_ptr<GKDXSensor>> sensors;
        // The block was cut out of the middle of the brain's element, so its closing tag is added
        // here. It is what ends the loop below through kTagClose.
        std::wistringstream in(live + L"</KDXBrain>\n");
        GFileIO reader(in);
        StRecordAssertions assertions;
        // Sends tags where they belong: a channel becomes a new sensor, others go to the
        // collection record, and what the record does not take is flushed so the reader stands at
        // the next element. The end-of-file test keeps a truncated block from looping for ever.
        for (int tag = reader.GetNextTag(); tag != kTagClose && tag != kTagEndOfFile;
             tag = reader.GetNextTag()) {
            if (tag == kTagKDXChannel) {
                sensors.push_back(std::make_unique<GKDXSensor>());
                sensors.back()->ReadFromFile(reader);
            } else if (!record.ProcessTag(reader, tag)) {
                reader.FlushTag(tag);
            }
        }
        // Reading must raise no assertion. This is checked before writing, so a failure here
        // points at the reading half of the round trip.
        EXPECT_EQ(assertions.Count(), 0u);
        ASSERT_EQ(sensors.size(), 2u);

        // The brain's own tag is indented by two spaces and its children by four, so the children
        // are written at level 2. Another level would change the leading spaces and fail the byte
        // comparison.
        gTagIndentLevel = 2;
        std::wostringstream out;
        record.WriteToXKDXStream(out);
        for (auto& sensor : sensors) {
            // A memory calibration comes back once the sensor's memory is read, as when it connects.
            if (sensor->GetCalibrationStorage() == kCalibrationStorageSensorMemory) {
                fSource.memory = ReadDDSFixture("ph-two-pages.hex");
                fSource.reportedAutoID = 23;
                ASSERT_EQ(sensor->ReadDDSMemory(true), 0);
            }
            sensor->WriteToXKDXStream(out);
        }
        // Undoes the substitution made before reading. The length replaced is that of SourceID()
        // plus the tail of the closing tag, which SourceID() leaves out.
        std::wstring written = out.str();
        for (size_t at = written.find(SourceID()); at != std::wstring::npos; at = written.find(SourceID()))
            written.replace(at, SourceID().size() + std::wcslen(L"KDXSensorSourceID>"), kDocumentSourceID);
        EXPECT_EQ(WideToUTF8String(written), WideToUTF8String(block));
    }
}

// Each row gives the children of a channel element, then one element to look up after a read and a
// write, and its expected text. The rows thus fix what the reader normalises, not just what it
// accepts.
TEST_F(SensorDocument, ReadingCases) {
    ASSERT_TRUE(fCatalogue.loaded);
    const std::wstring tmp = L"<KDXChannelSensorIDName>TMP</KDXChannelSensorIDName>\n";
    // Shared by the rows about a document calibration. Its places of -1, page index of 2, missing
    // short name and missing auto-ID are deliberate: each is the subject of a row below.
    const std::wstring calibration =
        L"<KDXCalibration>\n<KDXCalibrationUnits>C</KDXCalibrationUnits>\n"
        L"<KDXCalibrationPrettyUnits>&#176;C</KDXCalibrationPrettyUnits>\n"
        L"<KDXCalibrationIDName>TMP_ZERO</KDXCalibrationIDName>\n"
        L"<KDXCalibrationEquationType>1</KDXCalibrationEquationType>\n"
        L"<KDXCalibrationCoefficients>2 1.23456789 2 </KDXCalibrationCoefficients>\n"
        L"<KDXCalibrationNumPlaces>-1</KDXCalibrationNumPlaces>\n"
        L"<KDXCalibrationDDSIndex>2</KDXCalibrationDDSIndex>\n"
        L"<KDXCalibrationColumnName>Water</KDXCalibrationColumnName>\n</KDXCalibration>\n";
    const struct {
        const char* name;
        std::wstring children;
        const wchar_t* element; // of the written element
        const wchar_t* written;
    } cases[] = {
        {"storage 0 reads and writes as 3",
         tmp + L"<KDXChannelCalibrationStorage>0</KDXChannelCalibrationStorage>\n",
         L"KDXChannelCalibrationStorage", L"3"},
        {"a document calibration keeps its places of -1", tmp + calibration, L"KDXCalibrationNumPlaces",
         L"-1"},
        {"and its coefficients at full precision", tmp + calibration, L"KDXCalibrationCoefficients",
         L"2 1.23456789 2 "},
        {"its page index is not kept", tmp + calibration, L"KDXCalibrationDDSIndex", L"-1"},
        {"the column name gives the short name too", tmp + calibration, L"KDXCalibrationShortColumnName",
         L"Water"},
        {"a stored auto-ID gives way to the catalogue's", tmp + calibration, L"KDXCalibrationIDValue", L"10"},
        {"OHAUS120 is the balance", L"<KDXChannelSensorIDName>OHAUS120</KDXChannelSensorIDName>\n",
         L"KDXChannelSensorIDName", L"OHAUS"},
        {"an unidentified sensor becomes the sensor of its auto-ID",
         L"<KDXChannelSensorIDName>UNKNOWN_ANALOG</KDXChannelSensorIDName>\n"
         L"<KDXChannelSensorAutoID>23</KDXChannelSensorAutoID>\n",
         L"KDXChannelSensorIDName", L"PH"},
        {"an offset without user offsets is passed over", tmp + L"<KDXChannelOffset>0.5</KDXChannelOffset>\n",
         L"KDXChannelOffset", L"0"},
        {"an older channel number",
         tmp + L"<KDXChannelSpecID>X</KDXChannelSpecID>\n<KDXChannelNumber>3</KDXChannelNumber>\n",
         L"KDXChannelIndex", L"3"},
        {"an older header container",
         tmp + L"<KDXColumnHeader>\n<KDXColumnHeaderName>Bath</KDXColumnHeaderName>\n"
               L"<KDXColumnHeaderUnits>C</KDXColumnHeaderUnits>\n</KDXColumnHeader>\n",
         L"KDXColumnHeaderName", L"Bath"},
        {"texts are escaped", tmp + L"<KDXColumnHeaderName>a &#60;b&#62; &#38; c</KDXColumnHeaderName>\n",
         L"KDXColumnHeaderName", L"a &#60;b&#62; &#38; c"},
        {"photogate units in feet",
         tmp + L"<KDXSensorPhotogateUnitsMeters>0</KDXSensorPhotogateUnitsMeters>\n",
         L"KDXSensorPhotogateUnits", L"ft"},
        {"a conversion found by name",
         tmp + L"<KDXSensorConversionIndex>-1 &#176;C@K</KDXSensorConversionIndex>\n",
         L"KDXSensorConversionIndex", L"1 &#176;C@K"},
        {"a conversion name that matches none",
         tmp + L"<KDXSensorConversionIndex>-1 C@R</KDXSensorConversionIndex>\n", L"KDXSensorConversionIndex",
         L"(missing)"},
    };
    // For "-1 °C@K" the index of -1 asks for a search by name, which finds conversion 1, so "1
    // °C@K" is written. The name "C@R" matches no conversion, and then the element is left out
    // altogether, which Element reports as "(missing)".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StRecordAssertions assertions;
        auto sensor = Read(c.children);
        EXPECT_EQ(Element(Written(*sensor), c.element), c.written);
        EXPECT_EQ(assertions.Count(), 0u);
    }
}

TEST_F(SensorDocument, ACoefficientKeepsEveryDigitAndOldSixDigitListsStillRead) {
    ASSERT_TRUE(fCatalogue.loaded);
    // A list starts with its count, followed by that many values and a trailing space: "2
    // 1.23456789 2 " holds the two coefficients 1.23456789 and 2. An undefined coefficient is
    // spelled NAN and still takes its place in the count.
    const struct {
        std::wstring list;
        std::vector<double> read;
    } cases[] = {
        {L"2 1.23456789 2 ", {1.23456789, 2}},
        {L"2 1.23457 2 ", {1.23457, 2}},
        {L"3 0.1 NAN 3e-07 ", {0.1, NAN, 3e-07}},
    };
    for (const auto& c : cases) {
        auto sensor = Read(L"<KDXChannelSensorIDName>TMP</KDXChannelSensorIDName>\n<KDXCalibration>\n"
                           L"<KDXCalibrationUnits>C</KDXCalibrationUnits>\n"
                           L"<KDXCalibrationEquationType>12</KDXCalibrationEquationType>\n"
                           L"<KDXCalibrationCoefficients>" +
                           c.list + L"</KDXCalibrationCoefficients>\n</KDXCalibration>\n");
        SCalibrationRecord entry;
        // "___ExpFile___" is the ID name under which a sensor lists the calibration that came with
        // its document. The ASSERT is needed because the lines below read the entry that this call
        // fills.
        ASSERT_TRUE(sensor->FindCalibrationByIDName(L"___ExpFile___", &entry));
        ASSERT_EQ(entry.m_Coefficients.size(), c.read.size());
        // NaN compares unequal to itself, so it needs a test of its own. The other values are
        // compared exactly, without a tolerance, because a lost digit is just what this test looks
        // for.
        for (size_t i = 0; i < c.read.size(); ++i)
            if (std::isnan(c.read[i]))
                EXPECT_TRUE(std::isnan(entry.m_Coefficients[i]));
            else
                EXPECT_EQ(entry.m_Coefficients[i], c.read[i]) << WideToUTF8String(c.list);
        // Lists of plain numbers must be written as they were read. This catches both directions:
        // 1.23456789 must not shrink to six digits, and 1.23457 must not grow digits that come
        // from its binary form. The list with NAN is checked by value alone.
        if (c.list.find(L"NAN") == std::wstring::npos)
            EXPECT_EQ(Element(Written(*sensor), L"KDXCalibrationCoefficients"), c.list);
    }
}

TEST_F(SensorDocument, RotaryCorrectionConversionByCreatorAndMatches) {
    ASSERT_TRUE(fCatalogue.loaded);
    // Older rotary documents kept the distance factor in the fourth place.
    const struct {
        std::wstring list;
        std::vector<double> read;
    } rotary[] = {
        {L"4 0 0.25 0 0.5 ", {0, 0.5, 0, 0.5}},
        {L"4 0 0.25 0 0 ", {0, 0.25, 0, 0}},
        {L"3 0 0.25 0 ", {0, 0.25, 0}},
    };
    for (const auto& c : rotary) {
        auto sensor = Read(L"<KDXChannelSensorIDName>RMS</KDXChannelSensorIDName>\n<KDXCalibration>\n"
                           L"<KDXCalibrationIDName>RMS</KDXCalibrationIDName>\n<KDXCalibrationCoefficients>" +
                           c.list + L"</KDXCalibrationCoefficients>\n</KDXCalibration>\n");
        SCalibrationRecord entry;
        ASSERT_TRUE(sensor->FindCalibrationByIDName(L"___ExpFile___", &entry));
        // Comparing whole vectors also checks the length: a list of three must not be padded to
        // four.
        EXPECT_EQ(entry.m_Coefficients, c.read) << WideToUTF8String(c.list);
    }

    // Documents of creator 3 find their conversion by name whatever the index says.
    {
        // The inner block ends the creator's influence before the next read. Without it, the read
        // by index below would also be done for creator 3.
        const StCreatorApplication creator(3);
        auto sensor = Read(L"<KDXChannelSensorIDName>TMP</KDXChannelSensorIDName>\n"
                           L"<KDXSensorConversionIndex>0 K@&#176;F</KDXSensorConversionIndex>\n");
        // The element says index 0, but the name "K@°F" belongs to conversion 5, and for this
        // creator the name decides.
        EXPECT_EQ(sensor->GetSelectedUnitConversion(), 5);
    }
    // The same text read without the creator host: a stored index that is not negative is taken as
    // it stands, and the name is not consulted.
    auto byIndex = Read(L"<KDXChannelSensorIDName>TMP</KDXChannelSensorIDName>\n"
                        L"<KDXSensorConversionIndex>0 K@&#176;F</KDXSensorConversionIndex>\n");
    EXPECT_EQ(byIndex->GetSelectedUnitConversion(), 0);

    // A later match without a first one adds to the matches the sensor has.
    auto matched = Read(L"<KDXChannelMatch0>103\rEWE1</KDXChannelMatch0>\n<KDXChannelMatch1>104\r\nEWE2</"
                        L"KDXChannelMatch1>\n");
    // A match holds a column ID and a tag, divided by a carriage return alone or by a carriage
    // return and a newline. Both forms must give a clean tag, here "EWE1" and "EWE2", without a
    // leading line break.
    EXPECT_EQ(matched->GetColumnMatches(), (std::vector<SColumnMatch>{{103, L"EWE1"}, {104, L"EWE2"}}));
    // Reads more children into the same sensor. The text has no opening tag because ReadFromFile
    // expects it to be consumed already.
    std::wistringstream in(L"<KDXChannelMatch1>105\rEWE3</KDXChannelMatch1>\n</KDXChannel>\n");
    GFileIO reader(in);
    matched->ReadFromFile(reader);
    EXPECT_EQ(matched->GetColumnMatches().size(), 3u);
    // Match 0 starts the list afresh: the three matches gathered so far are dropped and 106 is the
    // sole one left. Reading a sensor again therefore does not pile up old matches.
    std::wistringstream again(L"<KDXChannelMatch0>106\rEWE1</KDXChannelMatch0>\n</KDXChannel>\n");
    GFileIO restart(again);
    matched->ReadFromFile(restart);
    EXPECT_EQ(matched->GetColumnMatches(), (std::vector<SColumnMatch>{{106, L"EWE1"}}));
}

TEST_F(SensorDocument, DamagedValuesGetATraceAndTheirFallback) {
    ASSERT_TRUE(fCatalogue.loaded);
    // As in the reading cases, with a part of the trace that must appear. A bad integer falls back
    // to 0, a bad real to NaN, a conversion that cannot be split into name and units is not
    // written, and an unresolved source becomes 0.
    const struct {
        const char* name;
        std::wstring children;
        const wchar_t* element;
        const wchar_t* written;
        const wchar_t* trace;
    } cases[] = {
        {"an unreadable integer", L"<KDXChannelIndex>two</KDXChannelIndex>\n", L"KDXChannelIndex", L"0",
         L"no integer"},
        {"an unreadable real", L"<KDXSensorOceanOpticsWavelength>blue</KDXSensorOceanOpticsWavelength>\n",
         L"KDXSensorOceanOpticsWavelength", L"nan", L"no number"},
        {"a conversion without name and units",
         L"<KDXChannelSensorIDName>TMP</KDXChannelSensorIDName>\n<KDXSensorConversionIndex>-1</"
         L"KDXSensorConversionIndex>\n",
         L"KDXSensorConversionIndex", L"(missing)", L"without name and units"},
        {"a conversion without @",
         L"<KDXChannelSensorIDName>TMP</KDXChannelSensorIDName>\n<KDXSensorConversionIndex>-1 C "
         L"F</KDXSensorConversionIndex>\n",
         L"KDXSensorConversionIndex", L"(missing)", L"without name and units"},
        {"source -1 without a handheld", L"<KDXSensorSourceID>-1</KDXSensorSourceID>\n", L"KDXSensorSourceID",
         L"0", L"without a handheld"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Assertions and traces are captured side by side because damaged input has to show up in
        // the trace without raising an assertion. Both objects must exist before the sensor is
        // read.
        StRecordAssertions assertions;
        TraceCapture traces;
        auto sensor = Read(c.children);
        EXPECT_EQ(Element(Written(*sensor), c.element), c.written);
        EXPECT_NE(traces.Text().find(c.trace), std::wstring::npos) << WideToUTF8String(traces.Text());
        EXPECT_EQ(assertions.Count(), 0u);
    }

    // With a handheld interface, source -1 is that interface.
    auto* handheld = fBrain.Brain().AddSource(std::make_unique<MemorySource>(kTypeSourceKDXOmbrix));
    // The -1 is resolved while reading, so the handheld source has to be in the brain by now. The
    // sensor then carries the real ID of that source instead of the -1.
    auto sensor = Read(L"<KDXSensorSourceID>-1</KDXSensorSourceID>\n");
    EXPECT_EQ(sensor->GetSourceID(), handheld->GetID());
}

TEST_F(SensorDocument, ASaveKeepsTheCalibrationAsTheDocumentEntryOnce) {
    ASSERT_TRUE(fCatalogue.loaded);
    SSensorRecord record;
    ASSERT_TRUE(FindSensorRecordByIDName(L"PH", &record));
    // Auto-ID 23 is the one the memory source reports further down, so the requested calibration
    // and the memory contents describe the same pH sensor.
    SCalibrationRecord requested = GetDefaultCalibrationRecord(record, 23);
    GKDXSensor sensor(record, fSource.GetID(), 1, requested);
    fSource.memory = ReadDDSFixture("ph-two-pages.hex");
    fSource.reportedAutoID = 23;
    sensor.SetReportedAutoID(23);
    ASSERT_EQ(sensor.ReadDDSMemory(true), 0);
    // Both flags are switched on so that the checks after the save show that storing the entry
    // clears them. Left off, those checks would prove nothing.
    sensor.SetApplyMemoryCalibration(true);
    sensor.SetTakeMemoryPageUnits(true);

    // Lists the ID names in the order of the sensor's calibration list. The comparisons cover
    // order and number, so an entry added twice or put in another place fails the test.
    auto idNames = [&sensor] {
        std::vector<std::wstring> names;
        for (const SCalibrationRecord& entry : sensor.GetCalibrationList())
            names.push_back(entry.m_IDName);
        return names;
    };
    sensor.StoreCurrentCalibrationEntry();
    // The document entry stands after the catalogue's own calibration and before the two remaining
    // entries, and it appears once.
    EXPECT_EQ(idNames(), (std::vector<std::wstring>{L"PH", L"___ExpFile___", L"_unique_calb_id_0",
                                                    L"_unique_calb_id_1"}));
    EXPECT_FALSE(sensor.GetApplyMemoryCalibration());
    EXPECT_FALSE(sensor.GetTakeMemoryPageUnits());

    // A zeroed sensor's unsaved calibration becomes the document's; a second save overwrites it.
    sensor.ZeroCalibration(0.5);
    ASSERT_EQ(sensor.GetCalibrationIDName(), L"___Session___");
    sensor.StoreCurrentCalibrationEntry();
    EXPECT_EQ(idNames(), (std::vector<std::wstring>{L"PH", L"___ExpFile___", L"_unique_calb_id_0",
                                                    L"_unique_calb_id_1"}));
    EXPECT_EQ(sensor.GetCalibrationIDName(), L"___ExpFile___");
    SCalibrationRecord current;
    ASSERT_TRUE(sensor.GetCurrentCalibrationRecord(&current));
    EXPECT_EQ(current.m_StorageLocation, kCalibrationStorageDocument);
    SCalibrationRecord entry;
    // The listed entry and the sensor's current calibration must agree after the store. If they
    // differed, choosing the entry from the list would change the readings.
    ASSERT_TRUE(sensor.FindCalibrationByIDName(L"___ExpFile___", &entry));
    EXPECT_EQ(entry.m_Coefficients, current.m_Coefficients);

    // Digital sensors and sensors without user calibration keep no document entry.
    ASSERT_TRUE(FindSensorRecordByIDName(L"RMS", &record));
    // The record variable is reused, so from here on it describes the rotary sensor. The lookup at
    // the end is expected to fail, which is why it is not an ASSERT.
    GKDXSensor rotary(record, fSource.GetID(), 5, GetDefaultCalibrationRecord(record, 5));
    rotary.StoreCurrentCalibrationEntry();
    EXPECT_FALSE(rotary.FindCalibrationByIDName(L"___ExpFile___", &entry));
}

// A save while the sensor's source collects or reads live (an automatic save) keeps the calibration
// object the workers calibrate through, and the document still gets the zeroed calibration as its
// entry: written, it reopens zeroed. (A thread test: the sanitizer pass runs it.)
using SensorDocumentThreadTest = SensorDocument;
TEST_F(SensorDocumentThreadTest, ASaveWhileTheSourceIsBusyKeepsTheCalibrationObject) {
    ASSERT_TRUE(fCatalogue.loaded);
    SSensorRecord record;
    ASSERT_TRUE(FindSensorRecordByIDName(L"PH", &record));
    const struct {
        const char* name;
        bool collecting, live;
    } cases[] = {{"collecting", true, false}, {"live readouts", false, true}};
    // Each case builds a new sensor, because the store at the end of the case renames its
    // calibration and the next one has to start from "___Session___" again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GKDXSensor sensor(record, fSource.GetID(), 1, GetDefaultCalibrationRecord(record, 23));
        const double raw = 1.75;
        // ZeroCalibration takes a calibrated value, not a raw one: whatever now reads as that
        // value will read as 0. Passing the calibrated reading of 1.75 makes CalibrateValue(1.75)
        // return 0 from here on.
        sensor.ZeroCalibration(sensor.CalibrateValue(raw));
        ASSERT_EQ(sensor.GetCalibrationIDName(), L"___Session___");
        // The address is kept to compare identities later. Equal contents would not be enough,
        // since a worker may be inside this very object while the save runs.
        const GKDXDataCalibration* object = sensor.GetCalibrationObject();
        fSource.SetActivityState(true, c.collecting, c.live);

        // A worker calibrates readings all the while.
        std::atomic<bool> stop{false};
        std::atomic<int64_t> readings{0};
        // A plain double is enough here: the worker alone writes it once the thread runs, and the
        // test reads it after join, which orders the two accesses. The flag and the counter are
        // shared while both threads run, so they are atomic.
        double lastValue = 1.0;
        // The worker holds references to the sensor and to locals of this loop, so it must be
        // joined before they go out of scope. Put no ASSERT between here and the join: it would
        // return early, and destroying a joinable std::thread ends the program.
        std::thread worker([&] {
            while (!stop.load()) {
                lastValue = sensor.CalibrateValue(raw);
                readings.fetch_add(1);
            }
        });
        // Waits for the first reading, so that the save really overlaps with the worker instead of
        // finishing before the thread has started.
        while (readings.load() == 0)
            std::this_thread::yield();
        sensor.StoreCurrentCalibrationEntry();
        const std::wstring text = Written(sensor);
        const int64_t before = readings.load();
        // Two more readings are needed, not one. If the count was 10, the reading that makes it 11
        // may have begun during the save, but the one that makes it 12 began after it. lastValue
        // then reflects the calibration after the save.
        while (readings.load() < before + 2)
            std::this_thread::yield();
        stop = true;
        worker.join();
        // The source is shared by both cases and the fixture, so it goes back to idle before the
        // checks and the next round.
        fSource.SetActivityState(true, false, false);

        // The object stays the same while its identity changes: the checks below find the
        // document's ID name and storage on a sensor whose calibration object was not exchanged.
        EXPECT_EQ(sensor.GetCalibrationObject(), object);
        EXPECT_NEAR(lastValue, 0.0, 1e-12);
        EXPECT_EQ(sensor.GetCalibrationIDName(), L"___ExpFile___");
        EXPECT_EQ(sensor.GetCalibrationStorage(), kCalibrationStorageDocument);
        SCalibrationRecord entry;
        ASSERT_TRUE(sensor.FindCalibrationByIDName(L"___ExpFile___", &entry));
        EXPECT_EQ(entry.m_Coefficients, sensor.GetCalibrationCoefficients());
        EXPECT_EQ(Element(text, L"KDXCalibrationIDName"), L"___ExpFile___");

        // Reopening the text written during the activity shows that the save was complete, and
        // that the zeroed calibration did not merely survive in the running sensor.
        const auto reopened = ReadElement(text);
        EXPECT_EQ(reopened->GetCalibrationIDName(), L"___ExpFile___");
        EXPECT_NEAR(reopened->CalibrateValue(raw), 0.0, 1e-12);
    }
}

// A zeroed sensor saved with its document reopens on the zeroed calibration, not the catalogue's.
// Both motion detectors of the shipped catalogue take a distance offset from the user (their channel
// menu offers it), and a document keeps it.
TEST_F(SensorDocument, TheShippedMotionDetectorsKeepTheirOffset) {
    ASSERT_TRUE(fCatalogue.loaded);
    for (const wchar_t* idName : {L"MD", L"USB_MD"}) {
        SCOPED_TRACE(WideToUTF8String(idName));
        SSensorRecord record;
        ASSERT_TRUE(FindSensorRecordByIDName(idName, &record));
        // This support is what lets the offset survive. In the reading cases a temperature
        // sensor's offset of 0.5 comes back as 0 for lack of it, so a catalogue change here would
        // explain a failure below.
        EXPECT_TRUE(record.m_UserOffsetSupported);
        GKDXSensor sensor(record, fSource.GetID(), 1, GetDefaultCalibrationRecord(record, 0));
        sensor.SetChannelOffset(0.25);
        const auto reopened = ReadElement(Written(sensor));
        EXPECT_DOUBLE_EQ(reopened->GetChannelOffset(), 0.25);
    }
}

TEST_F(SensorDocument, AZeroedSensorReopensZeroed) {
    ASSERT_TRUE(fCatalogue.loaded);
    SSensorRecord record;
    ASSERT_TRUE(FindSensorRecordByIDName(L"PH", &record));
    GKDXSensor sensor(record, fSource.GetID(), 1, GetDefaultCalibrationRecord(record, 23));
    const double raw = 1.75;
    // The reading taken before zeroing is the value to be made 0, so the same raw 1.75 must give 0
    // both now and after the document is opened again.
    sensor.ZeroCalibration(sensor.CalibrateValue(raw));
    ASSERT_NEAR(sensor.CalibrateValue(raw), 0.0, 1e-12);
    // Has to come before the write: it turns the session calibration into the document's entry,
    // the one the reopened sensor is expected to have. Here the source is idle, unlike in the
    // thread test.
    sensor.StoreCurrentCalibrationEntry();

    const std::wstring text = Written(sensor);
    const auto reopened = ReadElement(text);
    EXPECT_EQ(reopened->GetCalibrationIDName(), L"___ExpFile___");
    EXPECT_NEAR(reopened->CalibrateValue(raw), 0.0, 1e-12);
}

// An opened document offers its own calibration in the sensor's list beside the catalogue's. Chosen
// there (as Calibrate Sensor chooses it, the storage left as it was), it is the calibration the next
// save writes and the one the sensor has after the next open, and a save after that writes the same
// element: for a sensor the user may calibrate, for one the catalogue keeps to its own calibrations
// and for a smart sensor whose storage names its memory.
TEST_F(SensorDocument, TheDocumentsCalibrationChosenFromTheListStaysThroughSaveAndOpen) {
    ASSERT_TRUE(fCatalogue.loaded);
    // The storage is set apart from the sensor because it must not decide the outcome: the chosen
    // entry has to win even when the storage names the sensor map or the sensor's memory.
    const struct {
        const wchar_t* idName;
        int32_t storage;
    } cases[] = {
        {L"PH", kCalibrationStorageSensorMap},
        {L"GPS_ALT", kCalibrationStorageSensorMap},
        {L"FRC", kCalibrationStorageSensorMemory},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(WideToUTF8String(c.idName));
        SSensorRecord record;
        ASSERT_TRUE(FindSensorRecordByIDName(c.idName, &record));
        GKDXSensor sensor(record, fSource.GetID(), 1, GetDefaultCalibrationRecord(record, 0));
        sensor.SetCalibrationStorage(c.storage);
        sensor.StoreCurrentCalibrationEntry();
        const auto opened = ReadElement(Written(sensor));
        // The first open must come back on the calibration the sensor was saved with. Had it
        // switched to the document's entry by itself, choosing that entry below would test
        // nothing.
        ASSERT_EQ(opened->GetCalibrationIDName(), sensor.GetCalibrationIDName());
        SCalibrationRecord entry;
        ASSERT_TRUE(opened->FindCalibrationByIDName(L"___ExpFile___", &entry));
        opened->ChangeCalibration(entry, false, true);
        ASSERT_EQ(opened->GetCalibrationStorage(), c.storage);

        // From here the order is that of a user's work: store, write, open, then store and write
        // again. The entry has to be stored before each write.
        opened->StoreCurrentCalibrationEntry();
        const std::wstring saved = Written(*opened);
        EXPECT_EQ(Element(saved, L"KDXCalibrationIDName"), L"___ExpFile___");
        const auto reopened = ReadElement(saved);
        EXPECT_EQ(reopened->GetCalibrationIDName(), L"___ExpFile___");
        reopened->StoreCurrentCalibrationEntry();
        // The whole element is compared, not just the calibration. A second save that changed
        // anything would make the document drift with each open and save.
        EXPECT_EQ(Written(*reopened), saved);
    }
}

// The brain's element written at a save carries a zeroed sensor's calibration as the document's, so
// the first save already reopens zeroed.
TEST_F(SensorDocument, TheBrainsElementCarriesAZeroedCalibration) {
    ASSERT_TRUE(fCatalogue.loaded);
    SSensorRecord record;
    ASSERT_TRUE(FindSensorRecordByIDName(L"PH", &record));
    BrainWithSource usb(kTypeSourceKDXTervola);   // the older interface's timing question stays out
    fBrain.Brain().RemoveSource(fSource.GetID()); // (the fixture's source is of the older interface)
    GKDXBrain& brain = usb.Brain();
    // The brain takes ownership and hands back a plain pointer. It is valid until DeleteAllSensors
    // below and must not be used after that.
    GKDXSensor* sensor = brain.AddSensor(
        std::make_unique<GKDXSensor>(record, usb.source.GetID(), 1, GetDefaultCalibrationRecord(record, 23)));
    const double raw = 1.75;
    // No StoreCurrentCalibrationEntry follows, unlike in the tests above: writing the brain's
    // block has to do that step itself, and this is what the test checks.
    sensor->ZeroCalibration(sensor->CalibrateValue(raw));

    std::wostringstream out;
    gTagIndentLevel = 0;
    brain.Message(kMsgKDXWriteBlock, &out);
    // Empties the brain, so that the single pH sensor found at the end can have come from the
    // block alone.
    brain.DeleteAllSensors();
    const std::wstring block = out.str();
    // Drops the first line, which holds the brain's opening tag: the read message expects a reader
    // that already stands behind it.
    std::wistringstream in(block.substr(block.find(L'\n') + 1));
    GFileIO reader(in);
    // Supplies a document version text while the block is read. It is installed at its
    // declaration, after the writing, and its destructor restores the former host at the end of
    // the test.
    class DocumentHost : public GCollectHost {
    public:
        DocumentHost() : fPrevious(SetCollectHost(this)) {}
        ~DocumentHost() override { SetCollectHost(fPrevious); }
        bool GetDocumentVersionText(std::wstring& version) const override {
            version = L"1.0.0";
            return true;
        }

    private:
        GCollectHost* fPrevious;
    } document;
    brain.Message(kMsgKDXReadBlock, &reader);
    const std::vector<GKDXSensor*> sensors = brain.GetSensorPtrVector(std::wstring(L"PH"));
    ASSERT_EQ(sensors.size(), 1u);
    EXPECT_NEAR(sensors[0]->CalibrateValue(raw), 0.0, 1e-12);
}

TEST_F(SensorDocument, DebugText) {
    auto sensor = Read(
        L"<KDXChannelIndex>2</KDXChannelIndex>\n<KDXChannelTrigger>1</KDXChannelTrigger>\n"
        L"<KDXChannelMatch0>103\rEWE1</KDXChannelMatch0>\n<KDXChannelMatch1>104\rEWE2</KDXChannelMatch1>\n");
    // Capturing starts after the sensor has been read, so the exact comparison below sees the
    // debug text and no trace from reading.
    TraceCapture traces;
    sensor->DebugTrace();
    // The sensor was given no ID name or source, hence the empty name, which leaves two spaces,
    // and the source ID of 0. The matches follow one another without a separator.
    EXPECT_EQ(traces.Text(),
              L"        Sensor ChannelIndex: 2 Name:  SourceID 0 (Trigger)\r        ColumnMatches: "
              L"Column ID: 103 MatchTag: EWE1Column ID: 104 MatchTag: EWE2\r\n");
}
