/*
 * Checks how a styled text keeps its runs, half-open spans of character positions with a font
 * each, in step with its characters. The helpers write runs as markup, feed that markup through
 * the tag reader into a text, and reduce the resulting runs to pairs of positions that compare and
 * print easily. Other tests place runs directly in the text, to reach states that setting or
 * reading a text would not leave behind. Where reading repairs a run, the captured trace output is
 * checked as well.
 */
#include "core/GFileIO.h"
#include "core/GFontSpec.h"
#include "core/GStyledText.h"
#include "core/GUtils.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <utility>
#include <vector>

namespace {

// Collects trace output for as long as it lives. The destructor detaches the buffer before the
// member is destroyed, so no later trace can write to a dead stream. It sets null and does not
// restore an earlier capture, so these objects should not be nested.
class StCaptureTrace {
public:
    StCaptureTrace() { SetTraceCapture(&fText); }
    ~StCaptureTrace() { SetTraceCapture(nullptr); }
    std::wstring Text() const { return fText.str(); }

private:
    std::wostringstream fText;
};

using Spans = std::vector<std::pair<uint32_t, uint32_t>>;

// Leaves the fonts out, so tests that care about them must look at the runs themselves.
Spans SpansOf(const GStyledText& text) {
    Spans spans;
    for (const GStyleRun& run : text.m_runs)
        spans.emplace_back(run.m_start, run.m_end);
    return spans;
}

std::wstring RunElement(uint32_t start, uint32_t end) {
    std::wostringstream out;
    GStyleRun(start, end, GFontSpec()).WriteToXKDXStream(out);
    return out.str();
}

// Hands every element of the markup to the styled text, as a text object reads its runs.
void ReadRuns(GStyledText& text, const std::wstring& markup) {
    std::wistringstream in(markup);
    GFileIO reader(in);
    for (int tag = reader.GetNextTag(); tag != kTagEndOfFile; tag = reader.GetNextTag()) {
        // An element the text declines still has its content waiting in the reader, so it is
        // flushed before the next tag is read.
        if (!text.ProcessTag(reader, tag))
            reader.FlushTag(tag);
    }
}

GStyledText FiveCharacters(const Spans& spans) {
    GStyledText text;
    text.SetText(L"abcde", GFontSpec());
    // SetText has already made a run over all five characters; it must go before the wanted ones
    // are added. Adding them directly also bypasses the checks made on reading.
    text.m_runs.clear();
    for (const auto& span : spans)
        text.m_runs.emplace_back(span.first, span.second, GFontSpec());
    return text;
}

} // namespace

TEST(StyledTextTest, SetTextMakesOneRunWithAFontName) {
    GFontSpec unnamed;
    // Only the missing name is filled in from the default font; the size of 20 has to survive.
    unnamed.m_name.clear();
    unnamed.m_size = 20;

    GStyledText text;
    text.SetText(L"hello", unnamed);
    ASSERT_EQ(SpansOf(text), (Spans{{0, 5}}));
    EXPECT_EQ(text.m_runs[0].m_font.m_name, GFontSpec().m_name);
    EXPECT_EQ(text.m_runs[0].m_font.m_size, 20);

    // Even an empty text keeps one run, of no length, which still carries a font.
    text.SetText(L"", unnamed);
    EXPECT_EQ(SpansOf(text), (Spans{{0, 0}}));
}

TEST(StyledTextTest, RunsReadFromADocumentStayInsideTheText) {
    // Each case starts from the run 0 to 5 that SetText made. An end past the text is cut, so 2 to
    // 10 becomes 2 to 5. A run starting past the text is dropped and the old run stays. A run that
    // starts before one already read displaces it, which is why 3 to 5 followed by 0 to 3 leaves
    // only 0 to 3. The reversed run 4 to 2 leaves no run at all.
    const struct {
        Spans read;
        Spans runs;
        const wchar_t* trace;
    } cases[] = {
        {{{0, 3}, {3, 5}}, {{0, 3}, {3, 5}}, L""},
        {{{3, 5}, {0, 3}}, {{0, 3}}, L""},
        {{{3, 4}}, {{3, 4}}, L""},
        {{{2, 10}}, {{2, 5}}, L"Fixing a style run overrun -- style run end (10) beyond length of text (5)."},
        {{{7, 9}}, {{0, 5}}, L"Fixing a style run overrun -- style run end (9) beyond length of text (5)."},
        {{{4, 2}}, {}, L""},
    };
    for (const auto& c : cases) {
        GStyledText text;
        text.SetText(L"abcde", GFontSpec());
        std::wstring markup;
        for (const auto& span : c.read)
            markup += RunElement(span.first, span.second);
        // Created anew for each case and only after the markup is ready, so the text found belongs
        // to this reading alone.
        StCaptureTrace trace;
        ReadRuns(text, markup);
        EXPECT_EQ(SpansOf(text), c.runs) << markup;
        std::wstring traced = trace.Text();
        if (*c.trace)
            EXPECT_NE(traced.find(c.trace), std::wstring::npos) << traced;
        else
            EXPECT_EQ(traced.find(L"overrun"), std::wstring::npos) << traced;
    }

    // A negative start reads as a position far past the text: the run is dropped, the others stay.
    GStyledText text = FiveCharacters({{0, 1}});
    ReadRuns(text, L"<StyleRun><Start>-1</Start><End>3</End></StyleRun>");
    EXPECT_EQ(SpansOf(text), (Spans{{0, 1}}));
}

TEST(StyledTextTest, OtherElementsAreNotTaken) {
    GStyledText text;
    text.SetText(L"abc", GFontSpec());
    std::wistringstream in(L"<TextText>abc</TextText>");
    GFileIO reader(in);
    int tag = reader.GetNextTag();
    // Refusing the element must also leave the existing run as it was.
    EXPECT_FALSE(text.ProcessTag(reader, tag));
    EXPECT_EQ(SpansOf(text), (Spans{{0, 3}}));
}

// The lookup can change the text's runs. Position 3 belongs to the run that starts there, and 5,
// the end of the text, to the last run without changing it. Position 7 stretches that run to 7,
// although the text has five characters.
TEST(StyledTextTest, FindRunIndexStretchesTheLastRunToPositionsBeyondIt) {
    const struct {
        uint32_t position;
        int32_t index;
        Spans after;
    } cases[] = {
        {0, 0, {{0, 3}, {3, 5}}}, {2, 0, {{0, 3}, {3, 5}}}, {3, 1, {{0, 3}, {3, 5}}},
        {5, 1, {{0, 3}, {3, 5}}}, {7, 1, {{0, 3}, {3, 7}}},
    };
    for (const auto& c : cases) {
        GStyledText text = FiveCharacters({{0, 3}, {3, 5}});
        EXPECT_EQ(text.FindRunIndex(c.position), c.index) << c.position;
        EXPECT_EQ(SpansOf(text), c.after) << c.position;
    }

    GStyledText empty;
    // Without runs there is nothing to stretch: the answer is -1 and no run is made.
    EXPECT_EQ(empty.FindRunIndex(0), -1);
    EXPECT_TRUE(empty.m_runs.empty());
}

TEST(StyledTextTest, ExtendLastRunReachesTheEndOfTheText) {
    GStyledText longer = FiveCharacters({{0, 3}, {3, 5}});
    longer.m_text = L"abcdefgh";
    longer.ExtendLastRun();
    EXPECT_EQ(SpansOf(longer), (Spans{{0, 3}, {3, 8}}));

    GStyledText shorter = FiveCharacters({{0, 3}, {3, 5}});
    // The run only ever grows here: with four characters left, the last run still ends at 5.
    shorter.m_text = L"abcd";
    shorter.ExtendLastRun();
    EXPECT_EQ(SpansOf(shorter), (Spans{{0, 3}, {3, 5}}));

    GStyledText none;
    none.m_text = L"abc";
    none.ExtendLastRun();
    EXPECT_TRUE(none.m_runs.empty());
}

TEST(StyledTextTest, EqualityComparesTextAndEveryRun) {
    GStyledText a = FiveCharacters({{0, 3}, {3, 5}});
    GStyledText b = a;
    EXPECT_EQ(a, b);
    // Texts and spans still match, so only the comparison of the second run's font can tell the
    // two apart.
    b.m_runs[1].m_font.m_styles[GFontSpec::kStyleItalic] = true;
    EXPECT_NE(a, b);
    GStyledText c = FiveCharacters({{0, 3}});
    EXPECT_NE(a, c);
    GStyledText d = a;
    d.m_text = L"abcdf";
    EXPECT_NE(a, d);
}

TEST(StyledTextTest, WrittenRunsReadBackUnchanged) {
    GFontSpec bold;
    bold.m_styles[GFontSpec::kStyleBold] = true;
    bold.m_size = 24;
    bold.m_color = GXColor(0xffff, 0, 0);
    GFontSpec rotated;
    rotated.m_rotation = 45.25;
    rotated.m_justification = 2;

    GStyledText written;
    written.m_text = L"Hello, world";
    written.m_runs = {GStyleRun(0, 5, bold), GStyleRun(5, 7, GFontSpec()), GStyleRun(7, 12, rotated)};
    std::wostringstream out;
    written.WriteStyleRuns(out);

    GStyledText read;
    // The characters must be in place first, because runs are checked against the text length as
    // they are read.
    read.SetText(written.m_text, GFontSpec());
    ReadRuns(read, out.str());
    EXPECT_EQ(read, written);

    std::wostringstream again;
    // A second writing must give the same markup, so saving repeatedly does not make a document
    // drift.
    read.WriteStyleRuns(again);
    EXPECT_EQ(again.str(), out.str());
    // The 58 characters are the first four lines with their line ends, 11 + 21 + 17 + 9, and pin
    // the layout, including the blanks around each value.
    EXPECT_EQ(out.str().substr(0, 58), L"<StyleRun>\n  <Start> 0 </Start>\n  <End> 5 </End>\n  <Font>\n");
}
