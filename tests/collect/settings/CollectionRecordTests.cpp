// The collection settings: the sample count, the checks before the dialog accepts them (codes and the
// messages in order), which fields decide whether settings changed, and their document elements:
// written, read and written again to the same text, older forms and bad numbers read with their
// fallbacks, the events-with-entry headers placed per document.
#include "collect/brain/GCollectHost.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXSource.h"
#include "collect/multichannel/GKDXTessaroSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/SSensorRecord.h"
#include "collect/settings/GCollectionRecord.h"

#include "core/GFileIO.h"
#include "core/GObjectTypes.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include "support/TestApplication.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The indent level is a global that the writers share. Resetting it makes two writings of equal
// records give identical text, which the comparisons below rely on.
std::wstring Written(const GCollectionRecord& record) {
    gTagIndentLevel = 0;
    std::wostringstream out;
    record.WriteToXKDXStream(out);
    return out.str();
}

// Reads the elements as a container's contents, as an older document's KDXCollection holds them.
void ReadInto(GCollectionRecord& record, const std::wstring& elements) {
    // The start tag counts as already consumed, so only the end tag is added; it marks where
    // reading the container stops.
    std::wistringstream in(elements + L"</KDXCollection>\n");
    GFileIO reader(in);
    record.ReadFromFile(reader);
}

// The brain's block of a document, read as the document hands it over (after its start tag).
void ReadBrainBlock(GKDXBrain& brain, const std::wstring& elements) {
    std::wistringstream in(elements + L"</KDXBrain>\n");
    GFileIO reader(in);
    brain.Message(kMsgKDXReadBlock, &reader);
}

// The result includes the block's own start and end tags, while ReadBrainBlock expects the
// contents without them. A caller has to strip both before feeding the text back.
std::wstring WrittenBlock(GKDXBrain& brain) {
    gTagIndentLevel = 0;
    std::wostringstream out;
    brain.Message(kMsgKDXWriteBlock, &out);
    return out.str();
}

SColumnHeader Header(const wchar_t* name, const wchar_t* shortName = L"", const wchar_t* units = L"") {
    return {name, shortName, units};
}

// Stands in for the host that knows the open document's version. The reader compares that version
// with the one at which enhanced timing changed, so a test picks the older or newer behaviour by
// setting fVersion.
class VersionHost : public GCollectHost {
public:
    bool GetDocumentVersionText(std::wstring& version) const override {
        version = fVersion;
        return true;
    }
    std::wstring fVersion;
};

// The application, the brain and a latest run for the checks against its columns.
class CollectionRecordTest : public ::testing::Test {
protected:
    // The brain takes the application's address, so fApp has to be declared before fBrain. The
    // data world creates the run, and fLatest only points to it; the m_bLatest mark makes it the
    // run whose columns the checks and the reader consult.
    CollectionRecordTest() : fBrain(&fApp) {
        fLatest = fApp.GetDataWorld()->CreateDataSet(L"Latest");
        fLatest->m_bLatest = true;
    }
    // The match tag decides how a column is treated: EWE1 and EWE2 mark events columns, RowIndex
    // the row column, and an empty tag a column of another kind. Short name and units are fixed at
    // "s" and "u", and a later test expects that "u" in a header.
    GColumn* AddColumn(const wchar_t* name, const wchar_t* matchTag) {
        GColumn* column = fLatest->AddNewColumn(name, L"s", L"u", false, true);
        column->m_matchTag = matchTag;
        return column;
    }

    TestApplication fApp;
    GKDXBrain fBrain;
    GDataSet* fLatest = nullptr;
};

} // namespace

TEST(CollectionRecord, CountsSamplesFromLengthAndTimeBetweenSamples) {
    // The count is the whole intervals in the length, its sign ignored, plus one if there is a
    // sample at zero or a trigger. For 10 / 0.3 that is 33 + 1 = 34. A step that is zero, negative
    // or NaN, or a NaN length, gives 0. The count stops at 1000000000: a length of 999999998 still
    // gains its extra sample, 1e9 does not.
    const struct {
        double length;
        double deltaT;
        bool atZero;
        bool triggered;
        uint32_t samples;
    } cases[] = {
        {10, 1, true, false, 11}, // the defaults
        {10, 1, false, false, 10},
        {10, 1, false, true, 11},   // the triggering sample
        {10, 1, true, true, 11},    // one added, not two
        {1, 0.1, true, false, 11},  // 1 / 0.1 counts as 10
        {10, 0.3, true, false, 34}, // 33 whole intervals
        {-10, 0.3, true, false, 34},
        {10, 0, true, false, 0},
        {10, -1, true, false, 0},
        {10, kNaN, true, false, 0},
        {kNaN, 1, true, false, 0},
        {1e9, 1, true, false, 1000000000}, // capped, nothing added
        {1e12, 1e-3, true, false, 1000000000},
        {999999998, 1, true, false, 999999999},
    };
    for (const auto& c : cases) {
        GCollectionRecord record;
        record.m_bTriggerEnabled = c.triggered;
        record.m_bSampleAtZero = c.atZero;
        record.m_maxDuration = c.length;
        // SetDeltaT comes last because it does the recount; the fields above are assigned directly
        // and change no count by themselves.
        record.SetDeltaT(c.deltaT);
        EXPECT_EQ(record.m_numSamples, c.samples) << c.length << " / " << c.deltaT;
    }

    // Every setter recounts; a count set directly stays until the next one.
    GCollectionRecord record;
    EXPECT_EQ(record.m_numSamples, 11u);
    // Writing the count leaves length and step alone, so the three can disagree until a setter
    // runs. SetMaxDuration(20) then drops the 500 and counts 20 + 1 = 21.
    record.m_numSamples = 500;
    EXPECT_EQ(record.m_maxDuration, 10.0);
    record.SetMaxDuration(20);
    EXPECT_EQ(record.m_numSamples, 21u);
    record.SetSampleAtZero(false);
    EXPECT_EQ(record.m_numSamples, 20u);
}

TEST_F(CollectionRecordTest, ValidateAnswersTheFirstProblemAfterShowingEachMessage) {
    // Every message text becomes its key, with the value after it where the message holds one.
    const std::pair<const wchar_t*, const wchar_t*> keys[] = {
        {L"IDSX_NON_POSITIVE_EXP_LENGTH", nullptr},
        {L"IDSX_NON_POSITIVE_SAMPLE_RATE", nullptr},
        {L"IDSX_DELTAT_EXCEEDS_LENGTH", L"IDSX_DELTAT_EXCEEDS_LENGTH_TIME_UNIT_SUB"},
        {L"IDSX_BAD_NUM_TRIGGER_VALUE", nullptr},
        {L"IDSX_MORE_PRETRIGGER_THAN_SAMPLES", L"IDSX_MORE_PRETRIGGER_THAN_SAMPLES_SUB"},
        {L"IDSX_BAD_TRIGGER_CONSTANT_COMBO", nullptr},
        {L"IDSX_EMPTY_NAME_ERROR", nullptr},
        {L"IDSX_ILLEGAL_CHARACTER_ERROR", nullptr},
        {L"IDSX_COLUMN_NAME_USED", L"IDSX_COLUMN_NAME_USED_SUB"},
        {L"IDSX_EWE_COLUMN_NAME_DUPLICATE", L"IDSX_EWE_COLUMN_NAME_DUPLICATE_SUB"},
        {L"IDSX_DIGITAL_EVENTS_NUMPOINTS_ERROR", nullptr},
    };
    // Each replacement lasts as long as its object, so the vector keeps them all alive until the
    // test ends.
    std::vector<std::unique_ptr<StReplaceKeyText>> texts;
    for (const auto& [key, sub] : keys) {
        // A message that carries a value has a second key naming the placeholder inside its text.
        // With the text "KEY #" and the placeholder "#", the shown message ends in the value
        // itself, as in "IDSX_COLUMN_NAME_USED Mass".
        texts.push_back(std::make_unique<StReplaceKeyText>(key, sub ? std::wstring(key) + L" #" : key));
        if (sub != nullptr)
            texts.push_back(std::make_unique<StReplaceKeyText>(sub, L"#"));
    }
    // One column of each kind: a header may reuse the name of an events column such as Volume but
    // not that of Mass, and the selected event's column may reuse Row but not Volume.
    AddColumn(L"Volume", L"EWE1");
    AddColumn(L"Mass", L"");
    AddColumn(L"Row", L"RowIndex");

    using Setup = std::function<void(GCollectionRecord&)>;
    // All three headers are set whatever the count, so a case can put a bad name beyond the count
    // and show that it goes unexamined.
    auto eweNames = [](uint32_t count, const wchar_t* a, const wchar_t* b, const wchar_t* c) {
        return [=](GCollectionRecord& r) {
            r.m_collectionMode = GCollectionRecord::kModeEventsWithEntry;
            r.m_numEWEColumns = count;
            r.SetEWEColumnHeader(0, Header(a));
            r.SetEWEColumnHeader(1, Header(b));
            r.SetEWEColumnHeader(2, Header(c));
        };
    };
    auto selected = [](const wchar_t* name) {
        return [=](GCollectionRecord& r) {
            r.m_collectionMode = GCollectionRecord::kModeSelectedEvents;
            r.m_selectedEventHeader.m_name = name;
        };
    };
    // The fields are assigned directly, so the sample count stays at the default 11, and that is
    // the limit the pretrigger cases run against.
    auto triggered = [](double value, uint32_t pretrigger, bool useConstant, bool keyboard) {
        return [=](GCollectionRecord& r) {
            r.m_bTriggerEnabled = true;
            r.m_bKDXFastStart = keyboard;
            r.m_triggerRecord.m_triggerValue = value;
            r.m_triggerRecord.m_preTriggerData = pretrigger;
            r.m_triggerRecord.m_bUseConstant = useConstant;
        };
    };
    // An empty or illegal header name answers 4 plus the header's index; clashes answer 8 for the
    // second header and 9 for the third. The code need not belong to the first message: with
    // length and step both NaN the length message comes first, yet the answer is 11, the code of
    // the step. A bad length or a step beyond the length answers 12.
    const struct {
        const char* what;
        Setup setup;
        int32_t code;
        std::vector<std::wstring> messages;
    } cases[] = {
        {"defaults", [](GCollectionRecord&) {}, 0, {}},
        {"negative length",
         [](GCollectionRecord& r) { r.m_maxDuration = -1; },
         12,
         {L"IDSX_NON_POSITIVE_EXP_LENGTH", L"IDSX_DELTAT_EXCEEDS_LENGTH seconds"}},
        {"both NaN",
         [](GCollectionRecord& r) { r.m_maxDuration = r.m_deltaT = kNaN; },
         11,
         {L"IDSX_NON_POSITIVE_EXP_LENGTH", L"IDSX_NON_POSITIVE_SAMPLE_RATE"}},
        {"infinite length",
         [](GCollectionRecord& r) { r.m_maxDuration = INFINITY; },
         12,
         {L"IDSX_NON_POSITIVE_EXP_LENGTH"}},
        {"no time between samples",
         [](GCollectionRecord& r) { r.m_deltaT = 0; },
         11,
         {L"IDSX_NON_POSITIVE_SAMPLE_RATE"}},
        {"step longer than the run, in minutes",
         [](GCollectionRecord& r) {
             // The step of 20 exceeds the default length of 10. The NaN trigger value would be a
             // second problem, but after a timing problem the trigger condition is not looked at,
             // so a single message is expected.
             r.m_deltaT = 20;
             r.m_timeUnit = 2;
             r.m_bTriggerEnabled = true;
             r.m_triggerRecord.m_triggerValue = kNaN;
         },
         12,
         {L"IDSX_DELTAT_EXCEEDS_LENGTH minutes"}},
        {"trigger value NaN", triggered(kNaN, 0, false, false), 2, {L"IDSX_BAD_NUM_TRIGGER_VALUE"}},
        {"pretrigger equal to the samples",
         triggered(1, 11, true, false),
         1,
         {L"IDSX_MORE_PRETRIGGER_THAN_SAMPLES 11"}},
        {"pretrigger one less", triggered(1, 10, false, false), 0, {}},
        {"constant without a name", triggered(1, 10, true, false), 3, {L"IDSX_BAD_TRIGGER_CONSTANT_COMBO"}},
        {"keyboard trigger checks no condition", triggered(kNaN, 99, true, true), 0, {}},
        {"trigger off checks no condition",
         [](GCollectionRecord& r) { r.m_triggerRecord.m_triggerValue = kNaN; },
         0,
         {}},
        {"header 1 empty", eweNames(2, L"A", L"", L"A"), 5, {L"IDSX_EMPTY_NAME_ERROR"}},
        {"header 0 with a separator", eweNames(1, L"A|B", L"", L""), 4, {L"IDSX_ILLEGAL_CHARACTER_ERROR"}},
        {"header 2 with a quote", eweNames(3, L"A", L"B", L"C\""), 6, {L"IDSX_ILLEGAL_CHARACTER_ERROR"}},
        {"header 1 names another kind of column",
         eweNames(2, L"A", L"Mass", L""),
         8,
         {L"IDSX_COLUMN_NAME_USED Mass"}},
        {"header names an events column", eweNames(1, L"Volume", L"", L""), 0, {}},
        {"third header repeats the first",
         eweNames(3, L"A", L"B", L"A"),
         9,
         {L"IDSX_EWE_COLUMN_NAME_DUPLICATE A"}},
        {"third header not examined with two columns", eweNames(2, L"A", L"B", L""), 0, {}},
        {"no headers examined without columns", eweNames(0, L"", L"", L""), 0, {}},
        {"a count above the headers examines three",
         eweNames(7, L"A", L"B", L""),
         6,
         {L"IDSX_EMPTY_NAME_ERROR"}},
        {"selected column empty", selected(L""), 10, {L"IDSX_EMPTY_NAME_ERROR"}},
        {"selected column with a separator", selected(L"a|b"), 10, {L"IDSX_ILLEGAL_CHARACTER_ERROR"}},
        {"selected column names another column", selected(L"Volume"), 10, {L"IDSX_COLUMN_NAME_USED Volume"}},
        {"selected column names the row column", selected(L"Row"), 0, {}},
        {"selected events by time",
         [selected](GCollectionRecord& r) {
             // The empty name alone would answer 10; choosing time for the selected events
             // switches the name check off.
             selected(L"")(r);
             r.m_bSelectedEventUseTime = true;
         },
         0,
         {}},
        {"digital events end after none",
         [](GCollectionRecord& r) {
             // A count of 0 is a problem only while collection is set to end after that number of
             // events; the next case keeps the 0 without that flag and passes.
             r.m_collectionMode = GCollectionRecord::kModeDigitalEvents;
             r.m_bEndDigitalAfterNum = true;
             r.m_numDigitalEvents = 0;
         },
         13,
         {L"IDSX_DIGITAL_EVENTS_NUMPOINTS_ERROR"}},
        {"digital events without an end",
         [](GCollectionRecord& r) {
             r.m_collectionMode = GCollectionRecord::kModeDigitalEvents;
             r.m_numDigitalEvents = 0;
         },
         0,
         {}},
        {"spectrum and gas chromatograph check nothing",
         [](GCollectionRecord& r) {
             // In the default mode a length of -1 answers 12, so a result of 0 shows that the mode
             // skips the timing checks altogether.
             r.m_collectionMode = GCollectionRecord::kModeGasChromatograph;
             r.m_maxDuration = -1;
         },
         0,
         {}},
    };
    for (const auto& c : cases) {
        GCollectionRecord record;
        c.setup(record);
        // The written text serves as a snapshot. Equals would not do here: it leaves some fields
        // out, and a record holding NaN does not even equal its own copy.
        const std::wstring before = Written(record);
        // Made anew for each case, so that it holds only the boxes raised by this one call to
        // Validate.
        StScriptMessageBoxes boxes;
        EXPECT_EQ(record.Validate(), c.code) << c.what;
        std::vector<std::wstring> shown;
        // Comparing the whole list checks the number and the order of the messages, not just that
        // each of them turned up.
        for (const SMessageBoxRequest& request : boxes.Requests())
            shown.push_back(request.message);
        EXPECT_EQ(shown, c.messages) << c.what;
        EXPECT_EQ(Written(record), before) << c.what << ": validation changes nothing";
    }
}

TEST(CollectionRecord, EqualsComparesWhatDecidesACollection) {
    using Change = std::function<void(GCollectionRecord&)>;
    // Each case changes one field of a default record. The changes bypass the setters, so a new
    // step does not also alter the sample count, and the result rests on the named field alone.
    const struct {
        const char* what;
        Change change;
        bool equal;
    } cases[] = {
        {"continuous", [](GCollectionRecord& r) { r.m_bContinuous = true; }, true},
        {"events averaging", [](GCollectionRecord& r) { r.m_bEWEAverageData = true; }, true},
        {"selected averaging", [](GCollectionRecord& r) { r.m_bSEAverageData = true; }, true},
        {"counting interval", [](GCollectionRecord& r) { r.m_radiationInterval = 2; }, true},
        {"counting unit", [](GCollectionRecord& r) { r.m_radiationIntervalTimeUnit = 0; }, true},
        {"store latest", [](GCollectionRecord& r) { r.m_storeLatestMax = 4; }, true},
        {"trigger constant flag", [](GCollectionRecord& r) { r.m_triggerRecord.m_bUseConstant = true; },
         true},
        {"trigger constant name", [](GCollectionRecord& r) { r.m_triggerRecord.m_constantName = L"k"; },
         true},
        {"mode", [](GCollectionRecord& r) { r.m_collectionMode = 1; }, false},
        {"time between samples", [](GCollectionRecord& r) { r.m_deltaT = 0.5; }, false},
        {"samples", [](GCollectionRecord& r) { r.m_numSamples = 12; }, false},
        {"oversampling", [](GCollectionRecord& r) { r.m_bOversampling = true; }, false},
        {"keyboard trigger", [](GCollectionRecord& r) { r.m_bKDXFastStart = true; }, false},
        {"third header's units",
         [](GCollectionRecord& r) { r.SetEWEColumnHeader(2, Header(L"", L"", L"g")); }, false},
        {"selected short name", [](GCollectionRecord& r) { r.m_selectedEventHeader.m_shortName = L"x"; },
         false},
        {"digital count", [](GCollectionRecord& r) { r.m_numDigitalEvents = 3; }, false},
        {"pretrigger", [](GCollectionRecord& r) { r.m_triggerRecord.m_preTriggerData = 1; }, false},
        {"trigger source", [](GCollectionRecord& r) { r.m_triggerRecord.m_triggerSourceID = 9; }, false},
        {"trigger channel", [](GCollectionRecord& r) { r.m_triggerRecord.m_triggerChannel = 1; }, false},
        {"NaN equals nothing", [](GCollectionRecord& r) { r.m_triggerRecord.m_triggerValue = kNaN; }, false},
    };
    for (const auto& c : cases) {
        GCollectionRecord changed;
        c.change(changed);
        // Both directions are compared because the answer must not depend on which record is
        // asked.
        EXPECT_EQ(GCollectionRecord().Equals(changed), c.equal) << c.what;
        EXPECT_EQ(changed.Equals(GCollectionRecord()), c.equal) << c.what;
    }
    GCollectionRecord nan;
    // NaN breaks equality even between a record and its copy, so such a record always looks
    // changed.
    nan.m_deltaT = kNaN;
    EXPECT_FALSE(nan.Equals(GCollectionRecord(nan)));
}

TEST_F(CollectionRecordTest, EveryFieldWrittenReadsBackToTheSameText) {
    // The brain owns the source once it is added. The pointer returned is of the general source
    // type, and the cast holds because the object was created as a GKDXTessaroSource on this very
    // line.
    GKDXTessaroSource* tessaro =
        static_cast<GKDXTessaroSource*>(fBrain.AddSource(std::make_unique<GKDXTessaroSource>(&fBrain)));
    tessaro->SetEnhancedTiming(true);
    SSensorRecord dropCounter;
    dropCounter.m_IDName = L"KDC";
    // On the older interface, whose timing the settings tell of as it has a sensor.
    fBrain.AddSensor(std::make_unique<GKDXSensor>(dropCounter, tessaro->GetID(), -1, SCalibrationRecord()));

    // A field added to the record belongs here with a value other than its default: a default
    // would survive the round trip even if it were never written or never read.
    GCollectionRecord written;
    written.m_collectionMode = GCollectionRecord::kModeSelectedEvents;
    written.m_timeUnit = 0;
    written.m_bContinuous = true;
    written.m_bRepeat = true;
    written.m_bKDXFastStart = true;
    written.m_bOversampling = true;
    // Neither this length nor a step of 1/3 survives being cut to six digits, so the exact
    // comparison of m_deltaT below fails if the writer loses precision.
    written.SetMaxDuration(2.123456789012345);
    written.SetDeltaT(1.0 / 3.0);
    written.SetSampleAtZero(false);
    written.m_numSamples = 77; // a count that is not the recount: reading recounts
    written.m_numEWEColumns = 3;
    // The ampersand and angle brackets would break the markup if written raw, and the degree and
    // micro signs lie outside ASCII. All of them have to come back unchanged.
    written.SetEWEColumnHeader(0, Header(L"Drops & \u00b0", L"<D>", L"\u00b5L"));
    written.SetEWEColumnHeader(1, Header(L"B", L"b", L"bu"));
    written.SetEWEColumnHeader(2, Header(L"C", L"c", L"cu"));
    written.m_bSelectedEventUseTime = true;
    written.m_selectedEventHeader = Header(L"Trial", L"T", L"#");
    written.m_bEndDigitalAfterNum = true;
    written.m_numDigitalEvents = 4;
    written.m_bTriggerEnabled = true;
    written.m_triggerRecord.m_triggerType = 1;
    // Equals can never confirm a record holding NaN, which is why the round trip is judged by its
    // text and this value by std::isnan.
    written.m_triggerRecord.m_triggerValue = kNaN;
    written.m_triggerRecord.m_bUseConstant = true;
    written.m_triggerRecord.m_constantName = L"k1";
    written.m_triggerRecord.m_preTriggerData = 3;
    written.m_radiationInterval = 2.5e-7;
    written.m_radiationIntervalTimeUnit = 3;
    written.m_storeLatestMax = 9;
    written.m_bEWEAverageData = true;
    written.m_bSEAverageData = true;
    const std::wstring text = Written(written);
    EXPECT_NE(text.find(L"<KDXCollectionDropCounterMode>1<"), std::wstring::npos);
    EXPECT_NE(text.find(L"<KDXCollectionEnhancedTiming>1<"), std::wstring::npos);
    // Oversampling that is on is stored as 2, not as 1 like the flags above it.
    EXPECT_NE(text.find(L"<KDXCollectionOversampling>2<"), std::wstring::npos);
    EXPECT_EQ(text.find(L"<D>"), std::wstring::npos) << "texts are escaped";

    GCollectionRecord read;
    ReadInto(read, text);
    // The length of 2.1234... divided by 1/3 is 6.37, so there are 6 whole intervals. There is no
    // sample at zero, and the trigger's extra sample is not in this count although the text turns
    // triggering on. The 77 has to be put back by hand before the texts can match.
    EXPECT_EQ(read.m_numSamples, 6u) << "the stored count gives way to the recount";
    read.m_numSamples = 77;
    EXPECT_EQ(Written(read), text);
    EXPECT_TRUE(std::isnan(read.m_triggerRecord.m_triggerValue));
    EXPECT_EQ(read.GetEWEColumnHeader(0).m_name, L"Drops & \u00b0");
    EXPECT_EQ(read.m_deltaT, 1.0 / 3.0);

    // Through the brain's block, twice: each document's headers land on headers 0, 1 and 2.
    fBrain.GetCollectionRecord() = read;
    const std::wstring block = WrittenBlock(fBrain);
    // Cuts off the first line, which holds the start tag, and everything from the last end tag on,
    // because ReadBrainBlock appends that end tag itself.
    const std::wstring inner =
        block.substr(block.find(L'\n') + 1, block.rfind(L"</KDXBrain>") - block.find(L'\n') - 1);
    // The second pass matters: the position of the next header must start over with each document,
    // or the headers would land elsewhere the second time.
    for (int document = 0; document < 2; ++document) {
        // Starting from a default record keeps values left from the previous pass from hiding an
        // element that was not read.
        fBrain.GetCollectionRecord() = GCollectionRecord();
        fBrain.DeleteAllSensors(); // the block brings its sensors back
        ReadBrainBlock(fBrain, inner);
        fBrain.GetCollectionRecord().m_numSamples = 77;
        EXPECT_EQ(WrittenBlock(fBrain), block) << document;
    }
}

// Triggering switched off while the keyboard trigger stays chosen (the collection set to events with
// entry, or the box cleared): the record written reads back with triggering off and writes the same
// text again (before, reading took the keyboard trigger written for triggering on).
TEST_F(CollectionRecordTest, TriggeringOffWithTheKeyboardTriggerChosenReadsBackOff) {
    // Both modes are tried because triggering can be off with the keyboard trigger still chosen in
    // either of them.
    for (const int32_t mode : {GCollectionRecord::kModeTime, GCollectionRecord::kModeEventsWithEntry}) {
        SCOPED_TRACE(mode);
        GCollectionRecord written;
        written.m_collectionMode = mode;
        written.m_bKDXFastStart = true;
        written.m_bTriggerEnabled = false;
        const std::wstring text = Written(written);
        GCollectionRecord read;
        ReadInto(read, text);
        EXPECT_FALSE(read.m_bTriggerEnabled);
        EXPECT_EQ(Written(read), text);
        // Triggered, the keyboard trigger is kept.
        written.m_bTriggerEnabled = true;
        // A fresh record is needed, since the one above already holds the keyboard trigger from
        // the first reading.
        GCollectionRecord triggered;
        ReadInto(triggered, Written(written));
        EXPECT_TRUE(triggered.m_bTriggerEnabled && triggered.m_bKDXFastStart);
    }
}

TEST_F(CollectionRecordTest, OlderFormsAndBadNumbersReadWithTheirFallbacks) {
    GKDXTessaroSource* tessaro =
        static_cast<GKDXTessaroSource*>(fBrain.AddSource(std::make_unique<GKDXTessaroSource>(&fBrain)));
    VersionHost host;
    // The host is a local object, so the previous one has to be put back before the test returns.
    // The checks up to that point are EXPECTs; a failing ASSERT among them would return early and
    // leave a dangling pointer behind.
    GCollectHost* previous = SetCollectHost(&host);
    // Sets the dividing version to 3.5. A document of 3.4.1 has its enhanced timing element
    // applied; one of exactly 3.5 already counts as newer and has it ignored.
    StReplaceKeyText change(L"IDSX_VERSION_ENHANCEDTIMING_CHANGE", L"3.5");

    // An older document's container, with six-digit numbers and the trigger in its own container.
    host.fVersion = L"3.4.1";
    // Held by pointer so that capturing can end in the middle of the test, before the next block
    // with its unreadable numbers is read.
    auto trace = std::make_unique<TraceCapture>();
    ReadBrainBlock(fBrain, L"<KDXCollection>\n"
                           L"<KDXCollectionEnhancedTiming>1</KDXCollectionEnhancedTiming>\n"
                           L"<KDXFastStart>1</KDXFastStart>\n"
                           L"<KDXCollectionDeltaT>0.333333</KDXCollectionDeltaT>\n"
                           L"<KDXCollectionNumSamples>5</KDXCollectionNumSamples>\n"
                           L"<KDXCollectionMaxDuration>2.00000</KDXCollectionMaxDuration>\n"
                           L"<KDXCollectionTriggerEnabled>0</KDXCollectionTriggerEnabled>\n"
                           L"<KDXCollectionNumEWEColumns>7</KDXCollectionNumEWEColumns>\n"
                           L"<KDXCollectionChromixPressure>3</KDXCollectionChromixPressure>\n"
                           L"<KDXTrigger>\n<KDXTriggerValue>1.23457</KDXTriggerValue>\n"
                           L"<KDXTriggerUnits>V</KDXTriggerUnits>\n</KDXTrigger>\n"
                           L"<KDXAnalogOutWaveForm>2</KDXAnalogOutWaveForm>\n"
                           L"<KDXAnalogOutAmplitude>1.5</KDXAnalogOutAmplitude>\n"
                           L"</KDXCollection>\n");
    // A reference to the brain's own record, so the checks after each later block see the new
    // values without fetching it again.
    const GCollectionRecord& record = fBrain.GetCollectionRecord();
    EXPECT_TRUE(tessaro->GetEnhancedTiming());
    // The quotient 2 / 0.333333 is just over 6, so 6 whole intervals and the sample at zero make
    // 7. The stored count of 5 is not used.
    EXPECT_EQ(record.m_numSamples, 7u) << "recounted at the length, not triggered yet: 6 + 1";
    // The same two settings written by the current writer read back as off, as the test above
    // requires, so the reader must not treat both forms alike.
    EXPECT_TRUE(record.m_bTriggerEnabled) << "the keyboard trigger turns triggering on";
    EXPECT_EQ(record.m_triggerRecord.m_triggerValue, 1.23457);
    // A count beyond the three headers is cut to 3 and traced, which keeps later loops over the
    // headers within range.
    EXPECT_EQ(record.m_numEWEColumns, 3u);
    EXPECT_NE(trace->Text().find(L"Events-with-entry column count out of range: 7"), std::wstring::npos);
    trace.reset();
    // The analog output elements sit inside the older collection container but belong to the
    // brain, so reading the record has to pass them on.
    EXPECT_EQ(fBrain.m_analogOutWaveForm, 2);
    EXPECT_EQ(fBrain.m_analogOutAmplitude, 1.5);

    // A newer document leaves the enhanced timing alone; unreadable numbers fall back.
    host.fVersion = L"3.5";
    ReadBrainBlock(fBrain, L"<KDXCollectionEnhancedTiming>0</KDXCollectionEnhancedTiming>\n"
                           L"<KDXCollectionUserCollectMode>x</KDXCollectionUserCollectMode>\n"
                           L"<KDXCollectionDeltaT>fast</KDXCollectionDeltaT>\n");
    EXPECT_TRUE(tessaro->GetEnhancedTiming());
    // The fallbacks differ by field: an unreadable mode becomes 0, while an unreadable step
    // becomes NaN. The NaN gives a count of 0 and makes Validate answer 11, so the bad step cannot
    // pass for a usable one.
    EXPECT_EQ(record.m_collectionMode, 0);
    EXPECT_TRUE(std::isnan(record.m_deltaT));
    EXPECT_EQ(record.m_numSamples, 0u);
    {
        StScriptMessageBoxes boxes;
        EXPECT_EQ(record.Validate(), 11);
    }
    SetCollectHost(previous);

    // The latest run's events columns name the headers; a header block without units fills the same
    // header again, and the next document starts at the first header.
    AddColumn(L"Volume", L"EWE2");
    AddColumn(L"Trial", L"RowIndex");
    // Units are what complete a header. A has none, so B overwrites it in header 0; B's units move
    // on to header 1, which receives C. The latest run's columns then win over the document: the
    // EWE2 column turns header 1 into Volume, and the RowIndex column replaces the selected event
    // name E with Trial.
    ReadBrainBlock(fBrain,
                   L"<KDXColumnHeader>\n<KDXColumnHeaderName>A</KDXColumnHeaderName>\n</KDXColumnHeader>\n"
                   L"<KDXColumnHeader>\n<KDXColumnHeaderName>B</KDXColumnHeaderName>\n"
                   L"<KDXColumnHeaderUnits>b</KDXColumnHeaderUnits>\n</KDXColumnHeader>\n"
                   L"<KDXColumnHeader>\n<KDXColumnHeaderName>C</KDXColumnHeaderName>\n"
                   L"<KDXColumnHeaderUnits>c</KDXColumnHeaderUnits>\n</KDXColumnHeader>\n"
                   L"<KDXCollectionSelectedEventName>E</KDXCollectionSelectedEventName>\n"
                   L"<KDXCollectionSelectedEventUnits>e</KDXCollectionSelectedEventUnits>\n");
    EXPECT_EQ(record.GetEWEColumnHeader(0).m_name, L"B");
    EXPECT_EQ(record.GetEWEColumnHeader(1).m_name, L"Volume");
    EXPECT_EQ(record.GetEWEColumnHeader(1).m_units, L"u");
    EXPECT_EQ(record.m_selectedEventHeader.m_name, L"Trial");
    // Had the position carried over from the block before, F would have missed header 0.
    ReadBrainBlock(fBrain, L"<KDXColumnHeader>\n<KDXColumnHeaderName>F</KDXColumnHeaderName>\n"
                           L"<KDXColumnHeaderUnits>f</KDXColumnHeaderUnits>\n</KDXColumnHeader>\n");
    EXPECT_EQ(record.GetEWEColumnHeader(0).m_name, L"F");
}

TEST_F(CollectionRecordTest, ModeNamesHeadersAndTheExtendLabel) {
    // Valid modes run from 0 to 4, and a number on either side of that range gives an empty name
    // instead of failing.
    const std::vector<std::wstring> names = GetCollectionModeNames();
    ASSERT_EQ(names.size(), 5u);
    EXPECT_EQ(names[1], GetCollectionModeName(1));
    EXPECT_FALSE(names[4].empty());
    EXPECT_TRUE(GetCollectionModeName(5).empty());
    EXPECT_TRUE(GetCollectionModeName(-1).empty());

    GCollectionRecord record;
    {
        // Records failed assertions so that the test can go on past them. Index 3 is one beyond
        // the last header: the setter stores nothing, the getter answers an empty header, and each
        // reports once.
        StRecordAssertions assertions;
        record.SetEWEColumnHeader(3, Header(L"X"));
        EXPECT_TRUE(record.GetEWEColumnHeader(3).m_name.empty());
        // An ASSERT, because the next lines index both entries and must not run on a shorter list.
        ASSERT_EQ(assertions.Count(), 2u);
        EXPECT_EQ(assertions.Failures()[0].function, "SetEWEColumnHeader");
        EXPECT_EQ(assertions.Failures()[1].sourceFile, "GCollectionRecord");
    }

    // The label contains the text of the second key, which is either replaced by the new length or
    // removed.
    StReplaceKeyText label(L"IDSX_EXTEND_COLLECTION", L"Extend{L}");
    StReplaceKeyText sub(L"IDSX_EXTEND_COLLECTION_SUB", L"{L}");
    fBrain.GetCollectionRecord().SetMaxDuration(120);
    fBrain.GetCollectionRecord().m_timeUnit = 2;
    // The length is held in seconds whatever unit is displayed: 120 is 2 minutes, and the label
    // offers 3.
    EXPECT_EQ(GetExtendCollectionMenuText(fBrain.GetCollectionRecord()), L"Extend(3 min)");
    // This mode has no length to extend, so the placeholder disappears and no brackets are left
    // behind.
    fBrain.GetCollectionRecord().m_collectionMode = 1;
    EXPECT_EQ(GetExtendCollectionMenuText(fBrain.GetCollectionRecord()), L"Extend");

    // An older-interface source of another class is a broken invariant.
    fBrain.AddSource(std::make_unique<GKDXSource>(kTypeSourceKDXTessaro, &fBrain));
    // Set up only after the source is added, so the single assertion counted comes from
    // OldEnhancedTimingFlag. The source carries the older interface's type but is a plain
    // GKDXSource; the flag has to notice that and answer false, since treating it as a
    // GKDXTessaroSource would read members it does not have.
    StRecordAssertions assertions;
    EXPECT_FALSE(OldEnhancedTimingFlag());
    EXPECT_EQ(assertions.Count(), 1u);
}
