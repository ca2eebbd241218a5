// The document tag writer, the progress window of long reads, and colours in content.

#include "FileIOTestSupport.h"
#include "TestSupport.h"

#include "core/GFileIO.h"
#include "core/GTextUtils.h"
#include "core/GXColor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace fileiotest;

namespace {

// A progress window that records what the reader asks of it.
struct SProgressLog {
    // One entry for each call in the order made, a word for the call and then its argument, so a
    // test can compare a whole sequence at once.
    std::vector<std::wstring> calls;
    // Set by the window's destructor, which makes the end of a window visible after the window
    // itself is gone.
    bool closed = false;
};

// Keeps nothing of its own: the entries go into a log owned by the test, because the window is
// destroyed before the test looks at them.
class RecordingProgress : public GFileIOProgress {
public:
    explicit RecordingProgress(SProgressLog& log) : fLog(log) {}
    ~RecordingProgress() override { fLog.closed = true; }
    void SetName(const std::wstring& name) override { fLog.calls.push_back(L"name " + name); }
    void SetMessage(const std::wstring& message) override { fLog.calls.push_back(L"message " + message); }
    void SetMaxValue(uint32_t maximum) override { fLog.calls.push_back(L"max " + std::to_wstring(maximum)); }
    void SetValue(uint32_t value) override { fLog.calls.push_back(L"value " + std::to_wstring(value)); }
    void ShowMonitor() override { fLog.calls.push_back(L"show"); }
    void OSUpdateMaxValue() override { fLog.calls.push_back(L"apply max"); }
    void OSUpdateMonitor() override { fLog.calls.push_back(L"redraw"); }

private:
    // Held by reference, so the log has to outlive the window; the destructor still writes to it.
    SProgressLog& fLog;
};

// Installs the recording window maker while alive, and the texts the window shows.
class ProgressScope {
public:
    ProgressScope() {
        GetStringByKey(L"IDSX_BLANK"); // the table is loaded before the test texts are added
        std::string path = MakeTestFolder("progress-texts") + "/Texts.txt";
        // The placeholders are filled in by the reader: with the file a.cmbl the first text
        // becomes "Opening a.cmbl...", and with the tag ID the third becomes "Reading <ID>".
        WriteTestFile(path, "IDSX_FILE_OPEN                 \"Opening {FILE}...\"\n"
                            "IDSX_FILE_OPEN_SUB             \"{FILE}\"\n"
                            "IDSX_FILE_OPEN_SUBSTRING       \"Reading <{TAG}>\"\n"
                            "IDSX_FILE_OPEN_SUBSTRING_SUB   \"{TAG}\"\n");
        ReadStringsFromFile(UTF8ToWideString(path));
        // The maker captures this, so the scope must outlive each reader that opens a window while
        // it is installed. The maker it replaces is kept for the destructor to put back.
        fPrevious = SetFileIOProgressMaker(
            [this] { return std::unique_ptr<GFileIOProgress>(new RecordingProgress(fLog)); });
    }
    ~ProgressScope() { SetFileIOProgressMaker(fPrevious); }
    SProgressLog fLog;

private:
    FileIOProgressMaker fPrevious;
};

} // namespace

TEST(FileIOWriter, IndentationAndLineEnds) {
    std::wostringstream out;
    GFileIO reset(static_cast<std::wistream*>(nullptr)); // a new reader starts writers at depth 0
    // The last argument tells a block from a value. A block's start tag ends its line and raises
    // the depth by one; a value's start tag is indented too, but leaves line and depth alone so
    // that the text can follow directly.
    WriteStartTag(out, kTagDocument, true);
    EXPECT_EQ(gTagIndentLevel, 1);
    WriteStartTag(out, kTagFileCoherence, false);
    out << 1;
    WriteEndTag(out, kTagFileCoherence, false);
    WriteStartTag(out, kTagDataSet, true);
    WriteStartTag(out, kTagID, false);
    // The blank after the 5 has to come out again in front of the end tag: content is not trimmed.
    out << L"5 ";
    WriteEndTag(out, kTagID, false);
    // A block's end tag lowers the depth before it indents: ID stood at depth 2 with four blanks,
    // and this tag goes back to depth 1 with two, in line with its start tag.
    WriteEndTag(out, kTagDataSet, true);
    WriteEndTag(out, kTagDocument, true);
    EXPECT_EQ(gTagIndentLevel, 0);
    EXPECT_EQ(out.str(), L"<Document>\n"
                         L"  <FileCoherence>1</FileCoherence>\n"
                         L"  <DataSet>\n"
                         L"    <ID>5 </ID>\n"
                         L"  </DataSet>\n"
                         L"</Document>\n");

    // Unbalanced end tags take the depth below 0, where nothing is indented.
    std::wostringstream unbalanced;
    WriteEndTag(unbalanced, kTagPage, true);
    WriteStartTag(unbalanced, kTagID, false);
    WriteEndTag(unbalanced, kTagID, false);
    EXPECT_EQ(gTagIndentLevel, -1);
    EXPECT_EQ(unbalanced.str(), L"</Page>\n<ID></ID>\n");
    // Only the construction matters here: it takes the shared depth from -1 back to 0, so the next
    // test doesn't inherit it.
    GFileIO resetAgain(static_cast<std::wistream*>(nullptr));
    EXPECT_EQ(gTagIndentLevel, 0);
}

TEST(FileIOWriter, DeepBlocksAndTagTexts) {
    std::wostringstream out;
    gTagIndentLevel = 200; // more indentation than the writer composes in one piece
    WriteStartTag(out, kTagPage, true);
    WriteEndTag(out, kTagPage, true);
    gTagIndentLevel = 0;
    // Two blanks a level make 400 for depth 200. The end tag gets as many as the start tag, since
    // the depth has risen to 201 and fallen again by then.
    std::wstring blanks(400, L' ');
    EXPECT_EQ(out.str(), blanks + L"<Page>\n" + blanks + L"</Page>\n");

    EXPECT_EQ(GetStartTagString(kTagKDXTessaro_EnhancedTiming), L"<KDXTessaro_EnhancedTiming>");
    // The text comes from the tag's own name, here in lower case, and not from the spelling of the
    // constant.
    EXPECT_EQ(GetEndTagString(kTagCharset), L"</charset>");
}

TEST(FileIOWriter, MissingStreamOrUnknownTagWritesNothing) {
    // Catches the assertions the calls below raise on purpose, so that they can be counted.
    StRecordAssertions assertions;
    gTagIndentLevel = 0;
    WriteStartTag(static_cast<std::wostream*>(nullptr), kTagPage, true);
    WriteEndTag(static_cast<std::wostream*>(nullptr), kTagPage, true);
    // Both calls ask for a block, yet a call without a stream must not move the depth, or all
    // later output would be indented wrongly.
    EXPECT_EQ(gTagIndentLevel, 0);
    std::wostringstream out;
    WriteStartTag(out, kTagCount, true);
    WriteEndTag(out, -1, true);
    EXPECT_EQ(GetStartTagString(kTagCount), L"");
    EXPECT_EQ(out.str(), L"");
    EXPECT_EQ(gTagIndentLevel, 0);
    // One assertion for each refused call: two without a stream, two with a tag outside the table,
    // and one for the text of such a tag.
    EXPECT_EQ(assertions.Count(), 5u);
}

// Markup gathered in a text is what the stream writers write, at every depth, and reaches the stream
// in order when handed over in pieces.
TEST(FileIOWriter, GatheredMarkupIsWhatTheStreamWritersWrite) {
    // Writes the same elements either through the gathering calls or straight to the stream, and
    // returns what the stream received. Both ways start from the given depth, so the results can
    // be compared character by character.
    const auto write = [](bool gathered, int32_t depth) {
        std::wostringstream out;
        gTagIndentLevel = depth;
        {
            // Built in both modes, but when streaming its text stays empty and adds nothing. The
            // block ends its life before the stream is read, since the rest of the gathered text
            // is handed over only then.
            StMarkupWriter writer(out);
            // Taken once and used for all rounds, so handing over a piece has to leave the same
            // string object in use.
            std::wstring& text = writer.Text();
            for (int i = 0; i < 1500; ++i) {
                const std::wstring value = L" " + std::to_wstring(i) + L" ";
                if (gathered) {
                    AppendStartTag(text, kTagStyleRun, true);
                    AppendValueElement(text, kTagStart, value);
                    AppendValueElementWith(text, kTagEnd, [&](std::wstring& t) { t += value; });
                    AppendStartTag(text, kTagComment, false);
                    text += L"x";
                    AppendEndTag(text, kTagComment, false);
                    AppendEndTag(text, kTagStyleRun, true);
                    // Asked between whole elements, once a round; the pieces handed over must join
                    // without loss or change of order.
                    writer.HandIfFull();
                } else {
                    WriteStartTag(out, kTagStyleRun, true);
                    WriteValueElement(out, kTagStart, value);
                    WriteValueElementText(out, kTagEnd, value);
                    WriteStartTag(out, kTagComment, false);
                    out << L"x";
                    WriteEndTag(out, kTagComment, false);
                    WriteEndTag(out, kTagStyleRun, true);
                }
            }
            // Unbalanced: the depth goes below where it started.
            if (gathered)
                AppendEndTag(text, kTagPage, true);
            else
                WriteEndTag(out, kTagPage, true);
        }
        EXPECT_EQ(gTagIndentLevel, depth - 1);
        // The depth is global and the extra end tag left it one too low, so it is reset for
        // whatever runs next.
        gTagIndentLevel = 0;
        return out.str();
    };
    // No indentation, a usual one, one longer than the writer composes in one piece, and a depth
    // below 0, where nothing is indented.
    for (int32_t depth : {0, 2, 200, -1}) {
        const std::wstring streamed = write(false, depth);
        // Makes sure the text is long enough for the comparison to cover handing over in pieces,
        // and that two empty texts can't pass as equal.
        EXPECT_GT(streamed.size(), 50000u);
        EXPECT_EQ(write(true, depth), streamed) << depth;
    }
}

TEST(FileIOWriter, PaddedIntegerElementIsTheGeneralValueElement) {
    // Built in one piece, the element equals the one the general writers build piece by piece, at any
    // depth, with any pad, for any number and for a tag outside the table (reported, written bare).
    StRecordAssertions assertions;
    // The limits of the 32-bit and 64-bit types are where a conversion goes wrong: INT64_MIN, for
    // one, has no positive counterpart in 64 bits, so its digits can't be had by plain negation.
    const int64_t values[] = {0, 7, -1, 1234567890, INT32_MIN, INT32_MAX, UINT32_MAX, INT64_MIN, INT64_MAX};
    for (int32_t depth : {0, 3, 40, -2})
        for (const wchar_t* pad : {L"", L" ", L"  ", L"\u00a0\u00a0\u00a0"})
            for (int tag : {int{kTagSize}, int{kTagVerticalJustification}, 99999})
                for (int64_t value : values) {
                    gTagIndentLevel = depth;
                    // The text starts with a character of its own to show that the element is
                    // appended and doesn't replace what is there.
                    std::wstring fast = L"x";
                    AppendPaddedIntegerElement(fast, tag, value, pad);
                    std::wstring general = L"x";
                    AppendValueElementWith(general, tag, [&](std::wstring& text) {
                        text += pad;
                        AppendIntegerText(text, value);
                        text += pad;
                    });
                    EXPECT_EQ(fast, general) << depth << " " << tag << " " << value;
                    // A value element opens and closes itself, so the depth must be unchanged,
                    // also for the tag outside the table.
                    EXPECT_EQ(gTagIndentLevel, depth);
                }
    gTagIndentLevel = 0;
}

TEST(FileIOWriter, GatheringWritersNestAndLeaveAFailedStreamAlone) {
    std::wostringstream out;
    gTagIndentLevel = 0;
    {
        StMarkupWriter outer(out);
        // This raises the shared depth to 1, which is why the inner writer's ID is indented by two
        // blanks although its text starts out empty.
        AppendStartTag(outer.Text(), kTagPage, true);
        {
            // An inner writer has its own text; what the outer one gathered goes first.
            StMarkupWriter inner(out);
            EXPECT_NE(&inner.Text(), &outer.Text());
            EXPECT_TRUE(inner.Text().empty());
            AppendValueElement(inner.Text(), kTagID, L"5");
        }
        AppendEndTag(outer.Text(), kTagPage, true);
    }
    // If the outer text were handed over only at the end of its writer, ID would stand in front of
    // <Page>.
    EXPECT_EQ(out.str(), L"<Page>\n  <ID>5</ID>\n</Page>\n");
    std::wostringstream failed;
    // With badbit set the stream takes no output, so the gathered text has to be dropped when the
    // writer ends.
    failed.setstate(std::ios_base::badbit);
    {
        StMarkupWriter writer(failed);
        AppendValueElement(writer.Text(), kTagID, L"5");
    }
    EXPECT_EQ(failed.str(), L"");
    EXPECT_EQ(gTagIndentLevel, 0);
}

TEST(FileIOWriter, WrittenMarkupReadsBack) {
    std::wostringstream out;
    gTagIndentLevel = 0;
    WriteStartTag(out, kTagDocument, true);
    WriteStartTag(out, kTagComment, false);
    out << L"x &lt; y";
    WriteEndTag(out, kTagComment, false);
    WriteStartTag(out, kTagDataSet, true);
    WriteStartTag(out, kTagVisible, false);
    out << 1;
    WriteEndTag(out, kTagVisible, false);
    WriteEndTag(out, kTagDataSet, true);
    WriteEndTag(out, kTagDocument, true);

    std::wistringstream in(out.str());
    // Reading a content also consumes its end tag, so /Comment and /Visible don't appear, while
    // the end tags of blocks answer -1. The end of the input answers -3 and leaves the last tag's
    // name standing. The escaped &lt; comes back as it was written.
    std::vector<std::wstring> expected = {L"5 Document",  L"3 Comment",    L"x &lt; y",
                                          L"173 DataSet", L"271 Visible",  L"1",
                                          L"-1 /DataSet", L"-1 /Document", L"-3 /Document"};
    // Seven tags are asked for and two of them have their content read, which gives the nine
    // entries expected.
    EXPECT_EQ(ReadScript(in, {false, true, false, true, false, false, false}), expected);
}

TEST(FileIOProgress, WindowOnlyForLongReads) {
    ProgressScope scope;
    {
        std::wistringstream stream(L"<ID>1</ID>");
        // The length that decides is the one passed in, not the ten characters in the stream:
        // 50000 still opens no window, 50001 does.
        GFileIO reader(stream, 50000, L"a.cmbl");
        reader.GetTagContent(reader.GetNextTag());
    }
    EXPECT_TRUE(scope.fLog.calls.empty());

    {
        std::wistringstream stream(L"<ID>1</ID>");
        GFileIO reader(stream, 50001, L"a.cmbl");
        // All of this is logged by the constructor, before anything is read. The maximum is set
        // and applied before the first redraw.
        EXPECT_EQ(scope.fLog.calls, (std::vector<std::wstring>{L"name Opening a.cmbl...", L"show",
                                                               L"max 50001", L"apply max", L"redraw"}));
    }
    // The reader went out of scope with the block above and took its window along.
    EXPECT_TRUE(scope.fLog.closed);
}

TEST(FileIOProgress, RefreshedAtTheFirstContentThenEveryTenth) {
    ProgressScope scope;
    // 10 value elements of 6000 characters each; a tenth of the expected length is 6000.
    std::wstring text;
    // Four characters of start tag, 5990 of content, five of end tag and the line end make 6000.
    for (int i = 0; i < 10; ++i)
        text += L"<ID>" + std::wstring(5990, L'7') + L"</ID>\n";
    ASSERT_EQ(text.size(), 60000u);
    std::wistringstream stream(text);
    GFileIO reader(stream, 60000, L"big");
    // Drops the calls made on opening, so that only those made while reading are examined.
    scope.fLog.calls.clear();
    int tag;
    while ((tag = reader.GetNextTag()) != kTagEndOfFile)
        reader.GetTagContent(tag);

    std::vector<std::wstring> values;
    for (const std::wstring& call : scope.fLog.calls) {
        if (call.compare(0, 6, L"value ") == 0)
            values.push_back(call.substr(6));
        else if (call.compare(0, 8, L"message ") == 0)
            EXPECT_EQ(call, L"message Reading <ID>");
    }
    // The first character of content refreshes at once; each later refresh comes at the character
    // that makes more than 6000 since the last.
    EXPECT_EQ(values, (std::vector<std::wstring>{L"5", L"6006", L"12007", L"18008", L"24009", L"30010",
                                                 L"36011", L"42012", L"48013", L"54014"}));
}

TEST(FileIOColor, TextFormRoundTrips) {
    GXColor custom(0x1234, 0xabcd, 0xffff);
    custom.alpha = 30000;
    custom.standardIndex = kCustomColor;
    // A default colour, one from the standard table and one with its own components, so that both
    // kinds of index make the trip.
    for (const GXColor& color : {GXColor(), GetStandardColor(46), custom}) {
        GXColor back = StringToColor(ColorToString(color));
        EXPECT_TRUE(AreColorsEqual(back, color)) << ColorToString(color);
        // Alpha and index are checked on their own, so the test doesn't depend on the colour
        // comparison covering them.
        EXPECT_EQ(back.alpha, color.alpha);
        EXPECT_EQ(back.standardIndex, color.standardIndex);
    }
    // The texts the form is built of follow the string table when it changes, and agree with the
    // stream form.
    std::wostringstream streamed;
    ColorToStream(streamed, custom);
    EXPECT_EQ(ColorToString(custom), streamed.str());
    // Three components, a bar, then alpha and index: 30000 is 0x7530, and the index of a custom
    // colour is written as 0xffffffff.
    EXPECT_EQ(ColorToString(custom), L"0x1234 0xabcd 0xffff| 0x7530 0xffffffff");
    {
        StReplaceKeyText space(L"IDSX_SPACE", L"  ");
        StReplaceKeyText prefix(L"IDSX_0X", L"0X");
        // The blank after the bar follows the table as well, while the bar and the lower-case
        // digits stay as they are.
        EXPECT_EQ(ColorToString(custom), L"0X1234  0Xabcd  0Xffff|  0X7530  0Xffffffff");
    }
    {
        // Texts longer than usual take another way to the same form.
        StReplaceKeyText space(L"IDSX_SPACE", L" -- a blank of many characters -- ");
        StReplaceKeyText prefix(L"IDSX_0X", L"<a prefix of many characters>");
        std::wostringstream longStreamed;
        ColorToStream(longStreamed, custom);
        EXPECT_EQ(ColorToString(custom), longStreamed.str());
        std::wstring appended = L"before ";
        AppendColorText(appended, custom);
        EXPECT_EQ(appended, L"before " + longStreamed.str());
    }
    // With the replacements out of scope the usual texts are back, and the form must follow them
    // again.
    EXPECT_EQ(ColorToString(custom), streamed.str());
    // An empty text yields the default colour, with full 16-bit alpha and index 0.
    GXColor unreadable = StringToColor(L"");
    EXPECT_TRUE(AreColorsEqual(unreadable, GXColor()));
    EXPECT_EQ(unreadable.alpha, 65535);
    EXPECT_EQ(unreadable.standardIndex, 0);
}
