// The digital-out line source: the output state its column's values give and when it is sent, the
// stop of a collection, the pattern texts, the source it drives, the messages about constants and
// units, and its document element (written, read back, older and damaged documents).
#include "collect/brain/GKDXPyloxSource.h"
#include "collect/framework/SDeferredCommand.h"
#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "data/SLiveValueInfo.h"
#include "data/SUnitConversionRequest.h"

#include "OutputTestSupport.h"
#include "collect/sensors/SensorTestSupport.h"

#include <limits>
#include <sstream>
#include <utility>
#include <variant>

namespace {

// The fixture sets this channel on the rule, so an expected command naming any other channel would
// fail every comparison.
constexpr int32_t kChannel = 5;

// A step of a case: a value of the watched column, or a message to the line source.
struct SMessageStep {
    // Run delivers the message without data, so only messages that need none can be steps.
    int32_t id;
};
using Step = std::variant<double, SMessageStep>;

// The argument is the pattern number the command carries, not the index in the pattern list: index
// 2 in the fixture is expected here as On(3).
SSentCommand On(int32_t pattern) {
    return {kDeferredDigitalOut, kChannel, pattern, RecordingSource::kCommandTimeoutMS};
}
// Switching off by value is the same digital-out command with pattern 0 and the same timeout. It
// must not be mixed up with LineOff, which a stop sends.
SSentCommand Off() {
    return {kDeferredDigitalOut, kChannel, 0, RecordingSource::kCommandTimeoutMS};
}
// A stop is a command of its own kind, with neither pattern nor timeout, so the two ways of
// switching off can be told apart in the sent list.
SSentCommand LineOff() {
    return {kDeferredLineOff, kChannel, 0, 0};
}

// The source and the column are borrowed pointers. The rule is built without a parent, so the
// fixture owns it and can replace it at will.
class PyloxSourceTest : public OutputTest {
protected:
    void SetUp() override {
        OutputTest::SetUp();
        // The source and the column must exist before NewRule runs, because the rule stores their
        // IDs.
        fSource = AddRecordingSource();
        fColumn = Latest()->AddNewColumn(L"Temperature", L"T", L"°C", false, true);
        NewRule();
    }
    // A fresh rule on the column and the source, which has sent nothing yet.
    void NewRule() {
        // Tests compare the whole sent list, so commands of an earlier rule must not remain in it.
        fSource->sent.clear();
        // Threshold and direction are left at their defaults, 10.0 and on above, which the test of
        // damaged elements confirms. The values in the cases are chosen around 10.
        fLine = std::make_unique<GKDXPyloxSource>(nullptr);
        fLine->SetDigitalChannelIndex(kChannel);
        fLine->SetWatchedColumnID(fColumn->GetID());
        fLine->SetTargetSourceID(fSource->GetID());
        fLine->SetOutputPatternIndex(2); // "Lines 1 and 2", pattern 3
    }
    // The column takes the value and tells its listeners, as a collection's live reading does.
    void Value(double x) {
        // The cached value and the value in the message are the same, so the outcome does not
        // depend on which of the two the rule reads.
        fColumn->SetCachedValue(x);
        SLiveValueInfo info;
        info.m_value = x;
        info.m_columnID = fColumn->GetID();
        fLine->Message(kMsgPyloxColumnLiveValue, &info);
    }
    void Run(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            if (const double* x = std::get_if<double>(&step))
                Value(*x);
            else
                EXPECT_EQ(fLine->Message(std::get<SMessageStep>(step).id, nullptr), 0);
        }
    }
    // The element as the line source writes it, read back into a new one.
    std::unique_ptr<GKDXPyloxSource> ReadBack(const std::wstring& element) {
        auto line = std::make_unique<GKDXPyloxSource>(nullptr);
        // The extra element after the rule's own is a marker. If the rule stopped early or read
        // too far, the next tag would not be this one.
        std::wistringstream in(element + L"\n<Stop></Stop>\n");
        GFileIO reader(in);
        // The opening tag is taken here, so ReadFromFile begins with the content of the element.
        EXPECT_EQ(reader.GetNextTag(), kTagKDXPyloxSource);
        line->ReadFromFile(reader);
        EXPECT_EQ(reader.GetNextTag(), kTagStop) << "the element was read to its end";
        return line;
    }
    static std::wstring Written(GKDXPyloxSource& line) {
        std::wostringstream out;
        line.WriteToXKDXStream(out);
        return out.str();
    }

    RecordingSource* fSource = nullptr;
    GColumn* fColumn = nullptr;
    std::unique_ptr<GKDXPyloxSource> fLine;
};

} // namespace

TEST_F(PyloxSourceTest, TheOutputFollowsTheThresholdAndIsSentOnlyWhenItChanges) {
    // After a collection start the next value is sent even if the state is unchanged. In the case
    // below 10.5 sends On(3), 11.0 sends it again because of the start, and 12.0 sends nothing.
    const SMessageStep starts{kMsgPyloxCollectionStarts};
    const struct {
        const char* name;
        bool above;
        std::vector<Step> steps;
        std::vector<SSentCommand> sent;
    } cases[] = {
        {"equal to the threshold is off", true, {10.0}, {Off()}},
        {"above turns on", true, {10.5}, {On(3)}},
        {"off, then on", true, {10.0, 10.5}, {Off(), On(3)}},
        {"two values above send once", true, {10.5, 11.0}, {On(3)}},
        {"on, off, on again", true, {10.5, 9.0, 12.0}, {On(3), Off(), On(3)}},
        {"a collection start sends the same state again", true, {10.5, starts, 11.0, 12.0}, {On(3), On(3)}},
        {"below: under the threshold is on", false, {9.5, 10.0, 10.5}, {On(3), Off()}},
    };
    // Each case needs its own rule, since a rule remembers the state it last sent. Equality is off
    // in both directions: with on below, 9.5 sends On(3), 10.0 sends Off and 10.5 changes nothing.
    for (const auto& c : cases) {
        NewRule();
        fLine->SetOnAbove(c.above);
        Run(c.steps);
        EXPECT_EQ(fSource->sent, c.sent) << c.name;
    }
}

TEST_F(PyloxSourceTest, TheColumnsBroadcastsReachTheRuleAndOtherColumnsDoNot) {
    fColumn->AddListener(fLine->GetID());
    GColumn* other = Latest()->AddNewColumn(L"Pressure", L"P", L"kPa", false, true);
    // The rule listens to the second column as well, so its message does arrive and the rule
    // itself has to tell the columns apart.
    other->AddListener(fLine->GetID());

    // 50 is above the threshold of 10, so a rule that ignored the column's ID would send On(3)
    // here.
    other->SetCachedValue(50.0);
    SColumnRange range{other->GetID(), 0, 0, true};
    other->Broadcast(kMsgColumnRangeChanged, &range);
    EXPECT_TRUE(fSource->sent.empty()) << "another column's value decides nothing";

    fColumn->SetCachedValue(20.0);
    range.m_columnID = fColumn->GetID();
    // Unlike the fixture's Value, this goes through the column's list of listeners, and the
    // message carries a row range without the value.
    fColumn->Broadcast(kMsgColumnRangeChanged, &range);
    EXPECT_EQ(fSource->sent, std::vector<SSentCommand>{On(3)});
    EXPECT_TRUE(fLine->IsOutputOn());

    // An ID that names no column, and no data, change nothing.
    range.m_columnID = fLine->GetID();
    EXPECT_EQ(fLine->Message(kMsgPyloxColumnRows, &range), 0);
    EXPECT_EQ(fLine->Message(kMsgPyloxColumnRows, nullptr), 0);
    // The count is still the one command from the broadcast above.
    EXPECT_EQ(fSource->sent.size(), 1u);
}

TEST_F(PyloxSourceTest, TheStopSwitchesTheLineOffEvenWhenItWasOff) {
    // The rule has sent nothing yet and its output is off, but a stop still sends the command, so
    // the line ends up off whatever state it was really in.
    EXPECT_EQ(fLine->Message(kMsgPyloxCollectionStopped, nullptr), 0);
    EXPECT_EQ(fSource->sent, std::vector<SSentCommand>{LineOff()});

    // With the forced send cleared, 15.0 is sent only because it changes the state from off to on.
    // It also lets the later check show that the stop does not raise the flag.
    fLine->SetForceSend(false);
    Value(15.0);
    ASSERT_TRUE(fLine->IsOutputOn());
    fLine->Message(kMsgPyloxCollectionStopped, nullptr);
    EXPECT_FALSE(fLine->IsOutputOn());
    EXPECT_FALSE(fLine->IsForceSend()) << "the stop leaves the forced send alone";
    EXPECT_EQ(fSource->sent, (std::vector<SSentCommand>{LineOff(), On(3), LineOff()}));
    // After the stop the next value above turns the line on again.
    Value(16.0);
    // The stop set the remembered state to off, so 16.0 counts as a change and is sent without a
    // forced send.
    EXPECT_EQ(fSource->sent.back(), On(3));
}

TEST_F(PyloxSourceTest, PatternTextsGiveTheirNumbers) {
    // The keys count from 1 and the indexes from 0, so key 4 is tested by index 3 and key 5 by
    // index 4. The replaced texts last as long as these objects.
    StReplaceKeyText plain(L"IDSX_Pylox_4", L"12");
    StReplaceKeyText twoMarkers(L"IDSX_Pylox_5", L"Lamp|6|9");
    TraceCapture traces;
    const struct {
        int32_t index;
        int32_t pattern;
    } cases[] = {
        {0, 1},   // "Line 1|1"
        {14, 15}, // the last pattern
        {3, 12},  // no marker: read whole
        {4, 6},   // what follows the first marker
        {15, 0},  // the end key is no pattern
        {-1, 0},  {std::numeric_limits<int32_t>::max(), 0},
    };
    // An index outside the list gives pattern 0, which is the off command. The largest int32_t is
    // included because adding 1 to it, as the step from index to key number suggests, would
    // overflow.
    for (const auto& c : cases)
        EXPECT_EQ(GKDXPyloxSource::PatternForIndex(c.index), c.pattern) << c.index;
    EXPECT_NE(traces.Text().find(L"not in the pattern list"), std::wstring::npos);
}

TEST_F(PyloxSourceTest, AMissingTargetFallsBackToTheFirstSourceAndNoSourceSendsNothing) {
    RecordingSource* second = AddRecordingSource();
    fLine->SetTargetSourceID(second->GetID());
    Value(11.0);
    EXPECT_EQ(second->sent.size(), 1u);

    fLine->SetTargetSourceID(fLine->GetID()); // an ID that names no device source
    // The output is already on from the value sent to the second source, so without the forced
    // send another 11.0 would not be sent and the fallback could not be seen.
    fLine->SetForceSend(true);
    Value(11.0);
    EXPECT_EQ(fSource->sent, std::vector<SSentCommand>{On(3)});

    // Without any source nothing is sent and nothing is taken as sent.
    fBrain.RemoveSource(second->GetID());
    fBrain.RemoveSource(fSource->GetID());
    fLine->SetForceSend(false);
    TraceCapture traces;
    // 1.0 asks for off, but with no source to take the command the remembered state must stay on.
    // Otherwise the change would be lost once a source appears.
    Value(1.0);
    EXPECT_TRUE(fLine->IsOutputOn()) << "the state last sent stays";
    fLine->Message(kMsgPyloxCollectionStopped, nullptr);
    EXPECT_TRUE(fLine->IsOutputOn()) << "a stop that reached no source changes nothing";
    EXPECT_NE(traces.Text().find(L"no source to drive"), std::wstring::npos);

    RecordingSource* later = AddRecordingSource();
    Value(1.0);
    // The state was still on, so 1.0 is a change and Off goes out. The stored target still names
    // no source, so the new one is reached by the fallback.
    EXPECT_EQ(later->sent, std::vector<SSentCommand>{Off()});
}

TEST_F(PyloxSourceTest, ConstantRenamesAndChangesAndUnitConversionsReachTheThreshold) {
    fLine->SetUseConstant(true);
    fLine->SetConstantName(L"limit");

    // The old name is one letter short of the constant's, which would catch a comparison by
    // prefix.
    std::pair<std::wstring, std::wstring> names{L"limi", L"other"};
    fLine->Message(kMsgPyloxConstantRenamed, &names);
    EXPECT_EQ(fLine->GetConstantName(), L"limit") << "only the same name is renamed";
    names = {L"limit", L"level"};
    fLine->Message(kMsgPyloxConstantRenamed, &names);
    EXPECT_EQ(fLine->GetConstantName(), L"level");
    {
        StRecordAssertions assertions;
        // Missing data is answered with 0 and reported as one assertion. The recorder keeps that
        // expected failure to this block.
        EXPECT_EQ(fLine->Message(kMsgPyloxConstantRenamed, nullptr), 0);
        EXPECT_EQ(assertions.Failures().size(), 1u);
    }

    fData.AddMathConstant(L"level", 3.5);
    // The message carries no data, so the rule has to look up the constant by its stored name.
    fLine->Message(kMsgPyloxConstantsChanged, nullptr);
    EXPECT_EQ(fLine->GetValue(), 3.5);
    EXPECT_TRUE(fLine->GetUseConstant());
    fData.mathConstants.pop_back(); // the constant was deleted
    fLine->Message(kMsgPyloxConstantsChanged, nullptr);
    // When the constant is gone, the threshold keeps its last value, 3.5, as a plain number and
    // the link to the name is dropped.
    EXPECT_EQ(fLine->GetValue(), 3.5);
    EXPECT_FALSE(fLine->GetUseConstant());
    EXPECT_TRUE(fLine->GetConstantName().empty());

    // Celsius to Fahrenheit: only after the notice that units change, only for the watched column.
    SUnitConversionRequest request;
    request.m_columnID = fColumn->GetID();
    request.m_conversion = UnitConversion(L"°C", L"°F", L"x*1.8+32");
    fLine->SetValue(10.0);
    fLine->Message(kMsgPyloxUnitsChanged, &request);
    EXPECT_EQ(fLine->GetValue(), 10.0) << "not armed";
    fLine->Message(kMsgPyloxUnitsChangeComing, nullptr);
    // The request for another column must not use up the notice: the next request, for the watched
    // column, still converts without a second one.
    request.m_columnID = fColumn->GetID() + 1;
    fLine->Message(kMsgPyloxUnitsChanged, &request);
    EXPECT_EQ(fLine->GetValue(), 10.0) << "another column";
    request.m_columnID = fColumn->GetID();
    fLine->Message(kMsgPyloxUnitsChanged, &request);
    // 10 * 1.8 + 32 = 50.
    EXPECT_DOUBLE_EQ(fLine->GetValue(), 50.0);
}

TEST_F(PyloxSourceTest, TheElementReadsBackAsItWasWritten) {
    fLine->SetEnabled(true);
    fLine->SetOnAbove(false);
    // This sum is not the double nearest to 0.3, so it reads back equal only if the threshold is
    // written with enough digits, up to 17.
    fLine->SetValue(0.1 + 0.2);
    fLine->SetUseConstant(true);
    // Brackets, ampersand and quotes are markup characters, so the name survives only if writing
    // and reading agree on how to escape them.
    fLine->SetConstantName(L"a <b> & \"c\"");
    fLine->SetOutputPatternIndex(7);
    const std::wstring text = Written(*fLine);
    fLine.reset(); // its ID is free for the one read back
    std::unique_ptr<GKDXPyloxSource> back = ReadBack(text);
    EXPECT_TRUE(back->GetEnabled());
    EXPECT_EQ(back->GetDigitalChannelIndex(), kChannel);
    EXPECT_EQ(back->GetWatchedColumnID(), fColumn->GetID());
    EXPECT_FALSE(back->GetOnAbove());
    EXPECT_EQ(back->GetValue(), 0.1 + 0.2);
    EXPECT_TRUE(back->GetUseConstant());
    EXPECT_EQ(back->GetConstantName(), L"a <b> & \"c\"");
    EXPECT_EQ(back->GetOutputPatternIndex(), 7);
    EXPECT_EQ(back->GetTargetSourceID(), fSource->GetID());
    EXPECT_TRUE(back->IsForceSend()) << "not stored: a read rule sends first";
    // Writing the rule that was read gives the same text, which also covers stored values that
    // have no check of their own above.
    EXPECT_EQ(Written(*back), text);
    const std::vector<std::wstring> order = {
        L"<KDXPyloxSourceEnabled>",      L"<KDXPyloxSourceChannelIndex>", L"<KDXPyloxSourceID>",
        L"<KDXPyloxSourceAbove>",        L"<KDXPyloxSourceValue>",        L"<KDXPyloxSourceUseConstant>",
        L"<KDXPyloxSourceConstantName>", L"<KDXPyloxSourceLineIndex>",    L"<KDXPyloxKDXSourceID>"};
    size_t at = 0;
    for (const std::wstring& tag : order) {
        // Each search starts where the previous tag was found, so a tag that occurs only earlier
        // in the text fails the test.
        const size_t found = text.find(tag, at);
        ASSERT_NE(found, std::wstring::npos) << "in order: " << std::string(tag.begin(), tag.end());
        at = found;
    }
}

TEST_F(PyloxSourceTest, OlderAndDamagedElementsReadAsFarAsTheyGo) {
    const struct {
        const char* name;
        std::wstring content;
        int32_t channel;
        double threshold;
        bool useConstant;
        bool above;
        int32_t pattern;
    } cases[] = {
        {"nothing stored: the defaults", L"", -1, 10.0, false, true, 0},
        {"older channel 11", L"<KDXPyloxSourceChannel>11</KDXPyloxSourceChannel>", 5, 10.0, false, true, 0},
        {"older channel 12", L"<KDXPyloxSourceChannel>12</KDXPyloxSourceChannel>", 6, 10.0, false, true, 0},
        {"older channel that is no number", L"<KDXPyloxSourceChannel>x</KDXPyloxSourceChannel>", 6, 10.0,
         false, true, 0},
        {"no numbers",
         L"<KDXPyloxSourceValue>abc</KDXPyloxSourceValue><KDXPyloxSourceChannelIndex>z</"
         L"KDXPyloxSourceChannelIndex>"
         L"<KDXPyloxSourceAbove>yes</KDXPyloxSourceAbove><KDXPyloxSourceLineIndex>-</"
         L"KDXPyloxSourceLineIndex>",
         0, 10.0, false, false, 0},
        {"use constant read as a number", L"<KDXPyloxSourceUseConstant>1.0</KDXPyloxSourceUseConstant>", -1,
         10.0, true, true, 0},
        {"use constant 2", L"<KDXPyloxSourceUseConstant>2</KDXPyloxSourceUseConstant>", -1, 10.0, false, true,
         0},
        {"huge pattern index", L"<KDXPyloxSourceLineIndex>2147483647</KDXPyloxSourceLineIndex>", -1, 10.0,
         false, true, 2147483647},
    };
    TraceCapture traces;
    // A missing value and an unreadable one differ: the channel index is -1 when absent but 0 when
    // it is no number, while an unreadable threshold keeps its default of 10. Older channels 11
    // and 12 become indexes 5 and 6.
    for (const auto& c : cases) {
        std::unique_ptr<GKDXPyloxSource> line =
            ReadBack(L"<KDXPyloxSource>" + c.content + L"</KDXPyloxSource>");
        EXPECT_EQ(line->GetDigitalChannelIndex(), c.channel) << c.name;
        EXPECT_EQ(line->GetValue(), c.threshold) << c.name;
        EXPECT_EQ(line->GetUseConstant(), c.useConstant) << c.name;
        EXPECT_EQ(line->GetOnAbove(), c.above) << c.name;
        EXPECT_EQ(line->GetOutputPatternIndex(), c.pattern) << c.name;
    }

    // A rule read with a pattern outside the list switches its line off, not to a stray pattern.
    std::unique_ptr<GKDXPyloxSource> line =
        ReadBack(L"<KDXPyloxSource><KDXPyloxSourceLineIndex>2147483647</KDXPyloxSourceLineIndex>"
                 L"<KDXPyloxSourceChannelIndex>5</KDXPyloxSourceChannelIndex></KDXPyloxSource>");
    // The element stored neither the column nor the source, so both are set before a value is
    // handed over.
    line->SetWatchedColumnID(fColumn->GetID());
    line->SetTargetSourceID(fSource->GetID());
    fColumn->SetCachedValue(50.0);
    line->HandleDataValueChange(fColumn);
    EXPECT_EQ(fSource->sent, std::vector<SSentCommand>{Off()});
    // 50 is above 10, so the rule's state is on. Only the pattern for its index is 0, which is why
    // the command equals Off.
    EXPECT_TRUE(line->IsOutputOn());
}
