// Text boxes: a new box, its styled text in documents (escapes, line breaks, long and many runs,
// damaged runs and sizes, bytes that are no UTF-8), shrinking the text to fit, and its drawing.
#include "PageTestSupport.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GKRXStream.h"
#include "core/GObjectRegistry.h"
#include "core/GTextUtils_Convert.h"
#include "page/text/GUITextAnnotation.h"
#include "page/text/GUITextEdit.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

std::wstring WritePage(GPage* page) {
    std::wostringstream out;
    page->WriteToXKDXStream(out);
    return out.str();
}

// The new page joins the parent of the world's own page before it reads. The object-ID remapping
// is cleared before the read and applied after it, so IDs from an earlier read play no part in
// this one. GetNextTag has to consume the opening page tag, since ReadFromFile starts with what
// follows it. The callers do not delete the returned page.
GPage* ReadPageFrom(PageWorld& world, std::wistream& in) {
    auto* page = new GPage(world.Page()->GetParent());
    world.Page()->GetParent()->InsertObject(page);
    GFileIO reader(in);
    ClearObjectIDRemapping();
    EXPECT_EQ(reader.GetNextTag(), kTagPage);
    page->ReadFromFile(reader);
    ApplyObjectIDRemapping();
    return page;
}

GPage* ReadPage(PageWorld& world, const std::wstring& text) {
    std::wistringstream in(text);
    return ReadPageFrom(world, in);
}

GFontSpec Font(int32_t size, bool bold = false) {
    GFontSpec font;
    font.m_size = size;
    font.m_styles[GFontSpec::kStyleBold] = bold;
    return font;
}

// Turns pairs of a start and a font into runs that meet without gaps: a run ends where the next
// begins, and the last one ends with the text. kSpecialText has 24 characters, so the starts 0, 5
// and 15 give the runs 0-5, 5-15 and 15-24. The starts are not sorted here, so the caller gives
// them in ascending order; an empty list gives a text without runs.
GStyledText Styled(const std::wstring& text, const std::vector<std::pair<uint32_t, GFontSpec>>& runs) {
    GStyledText styled;
    styled.m_text = text;
    for (size_t i = 0; i < runs.size(); ++i) {
        const uint32_t end = i + 1 < runs.size() ? runs[i + 1].first : static_cast<uint32_t>(text.size());
        styled.m_runs.emplace_back(runs[i].first, end, runs[i].second);
    }
    return styled;
}

// The text of the golden fixture: markup characters, a literal escape and every kind of line break.
const std::wstring kSpecialText = L"a<b>&c &#10; d\ne\rf\r\ng\r\rh";

size_t Count(const std::wstring& text, const std::wstring& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

} // namespace

TEST(TextBoxTest, ANewBoxShowsTheDefaultText) {
    PageWorld world;
    auto* box = world.Add<GUITextEdit>(GRect(1, 1, 2.5, 3));
    EXPECT_EQ(box->GetStyledText().m_text, L"Text");
    ASSERT_EQ(box->GetStyledText().m_runs.size(), 1u);
    EXPECT_TRUE(box->GetMakeAllTextVisible());
    EXPECT_FALSE(box->GetTransparent());
    EXPECT_TRUE(AreColorsEqual(box->GetBackgroundColor(), GetStandardColor(41)));
    EXPECT_EQ(box->GetTextStyle().m_justification, 0); // the setting says "left"
    EXPECT_TRUE(box->CopiesTextToClipboard(1));
}

TEST(TextBoxTest, StyledTextRoundTripsThroughTheGoldenDocument) {
    const std::string bytes = ReadTestFile(FixturePath("page/text_objects.ckdx"));
    const std::wstring golden = UTF8ToWideString(bytes);
    PageWorld world;
    GPage* read = ReadPage(world, golden);
    // The comparison covers the whole page, so it also catches a loss in fields that the checks
    // below leave out, such as a font's style flags.
    EXPECT_EQ(WritePage(read), golden);
    // A rectangle with its annotation, then a text box.
    auto* note = dynamic_cast<GUITextAnnotation*>(read->GetChildAtIndex(1));
    auto* box = dynamic_cast<GUITextEdit*>(read->GetChildAtIndex(2));
    ASSERT_NE(box, nullptr);
    ASSERT_NE(note, nullptr);
    // Every character comes back, each run on its own characters.
    const GStyledText expected = Styled(kSpecialText, {{0, Font(18, true)}, {5, Font(12)}, {15, Font(9)}});
    EXPECT_EQ(box->GetStyledText().m_text, expected.m_text);
    ASSERT_EQ(box->GetStyledText().m_runs.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(box->GetStyledText().m_runs[i].m_start, expected.m_runs[i].m_start) << i;
        EXPECT_EQ(box->GetStyledText().m_runs[i].m_end, expected.m_runs[i].m_end) << i;
        EXPECT_EQ(box->GetStyledText().m_runs[i].m_font.m_size, expected.m_runs[i].m_font.m_size) << i;
    }
    EXPECT_EQ(note->GetStyledText().m_text, kSpecialText);
    EXPECT_FALSE(note->GetMakeAllTextVisible());
}

TEST(TextBoxTest, LargeTextsRoundTripByteIdentically) {
    const struct {
        const char* what;
        size_t length;
        size_t runs;
    } cases[] = {{"one run of a million characters", 1000000, 1}, {"a thousand short runs", 5000, 1000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::wstring text;
        text.reserve(c.length);
        for (size_t i = 0; i < c.length; ++i)
            text += static_cast<wchar_t>(i % 97 == 96 ? L'\n' : L'a' + i % 26);
        std::vector<std::pair<uint32_t, GFontSpec>> runs;
        // With 5000 characters and 1000 runs, run r starts at 5 * r, so each run is five
        // characters long. Sizes go from 8 to 12 in turn and bold alternates, so two neighbouring
        // runs never have the same font and cannot be taken for one.
        for (size_t r = 0; r < c.runs; ++r)
            runs.emplace_back(static_cast<uint32_t>(r * c.length / c.runs),
                              Font(8 + static_cast<int32_t>(r % 5), r % 2));
        const GStyledText styled = Styled(text, runs);
        std::wstring first;
        {
            PageWorld world;
            world.Add<GUITextEdit>(GRect(1, 1, 3, 3))->SetStyledText(styled);
            first = WritePage(world.Page());
        }
        PageWorld world;
        GPage* read = ReadPage(world, first);
        EXPECT_EQ(WritePage(read), first);
        auto* box = dynamic_cast<GUITextEdit*>(read->GetChildAtIndex(0));
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->GetStyledText() == styled);
    }
}

TEST(TextBoxTest, ASingleRunWritesTwoFontsAndReadsBackAsTheObjectStyle) {
    PageWorld world;
    auto* box = world.Add<GUITextEdit>(GRect(1, 1, 3, 3));
    // Size 20 and bold are given to the run alone. That GetTextStyle reports them after reading
    // shows that a text with one run hands its font to the object's style.
    box->SetStyledText(Styled(L"one", {{0, Font(20, true)}}));
    SGUITextDlgOptions options = box->GetSGUITextDlgOptions();
    options.m_justification = 2;
    box->SetSGUITextDlgOptions(options);
    const std::wstring text = WritePage(world.Page());
    EXPECT_EQ(Count(text, L"<Font>"), 3u); // the object style, the single run's, the run's own
    PageWorld other;
    auto* read = dynamic_cast<GUITextEdit*>(ReadPage(other, text)->GetChildAtIndex(0));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetTextStyle().m_size, 20);
    EXPECT_TRUE(read->GetTextStyle().m_styles[GFontSpec::kStyleBold]);
    EXPECT_EQ(read->GetTextStyle().m_justification, 2);
}

TEST(TextBoxTest, RawLineBreaksOfOlderDocumentsMoveTheRunsWithThem) {
    const struct {
        const wchar_t* content;
        const wchar_t* text;
        std::vector<uint32_t> mapping; // of every raw character, then the end
    } cases[] = {
        {L"ab\ncd", L"ab\r\ncd", {0, 1, 2, 4, 5, 6}},      {L"ab\rcd", L"ab\r\ncd", {0, 1, 2, 4, 5, 6}},
        {L"ab\r\ncd", L"ab\r\ncd", {0, 1, 2, 3, 4, 5, 6}}, {L"a\r\rb", L"a\r\nb", {0, 1, 2, 3, 4}},
        {L"&#38;&#10;x", L"&\nx", {0, 1, 2, 3}},
    };
    // The mapping has one entry for each raw character and one for the end. In "ab\ncd" the break
    // at raw 2 becomes two characters, so c moves from 3 to 4 and the end from 5 to 6. Two \r in a
    // row become one \r\n of the same length and shift nothing. An escape counts as a single raw
    // character, and an escaped break stays a lone \n instead of growing to \r\n.
    for (const auto& c : cases) {
        std::vector<uint32_t> mapping;
        EXPECT_EQ(DocumentTextToText(c.content, &mapping), c.text) << c.content;
        EXPECT_EQ(mapping, c.mapping) << c.content;
    }
    // A run read after a normalised break lands on the same characters.
    PageWorld world;
    // The document's positions count raw characters. The second run's 3 and 5 become 4 and 6 by
    // the mapping of the first case above; taken as they stand, 3 would be the \n inside the break
    // and the run would miss the last character.
    GPage* read =
        ReadPage(world, L"<Page>\n<PageText>\n<TextText>ab\ncd</TextText>\n"
                        L"<StyleRun>\n<Start>0</Start><End>3</End>\n</StyleRun>\n"
                        L"<StyleRun>\n<Start>3</Start><End>5</End>\n</StyleRun>\n</PageText>\n</Page>\n");
    auto* box = dynamic_cast<GUITextEdit*>(read->GetChildAtIndex(0));
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->GetStyledText().m_runs.size(), 2u);
    EXPECT_EQ(box->GetStyledText().m_runs[1].m_start, 4u);
    EXPECT_EQ(box->GetStyledText().m_runs[1].m_end, 6u);
}

TEST(TextBoxTest, EveryInvalidUTF8ByteReadsAsOneReplacementCharacter) {
    // The bytes go through a real file and GKRXStream because the wide strings the other tests
    // read from are already decoded. The literal is split after \xff since a hex escape takes in
    // all hex digits that follow it, and the b would become part of it.
    const std::string path = WriteTestFile(MakeTestFolder("textutf8") + "/page.ckdx",
                                           "<Page>\n<PageText>\n<TextText>a\xff"
                                           "b\xc3(\xe2\x82\xac\x80\x80z</TextText>\n</PageText>\n</Page>\n");
    GKRXStream stream;
    ASSERT_TRUE(stream.Open(UTF8ToWideString(path), std::ios_base::in));
    PageWorld world;
    GPage* read = ReadPageFrom(world, stream);
    auto* box = dynamic_cast<GUITextEdit*>(read->GetChildAtIndex(0));
    ASSERT_NE(box, nullptr);
    // \xff and the \xc3 that no continuation byte follows give one U+FFFD each, and the bracket
    // after \xc3 is kept as text. The bytes e2 82 ac are a whole euro sign; the two 80 bytes
    // behind it start no character, so each is replaced on its own.
    EXPECT_EQ(box->GetStyledText().m_text, L"a\ufffdb\ufffd(\u20ac\ufffd\ufffdz");
}

TEST(TextBoxTest, DamagedRunsAndSizesAreKeptInsideTheText) {
    const struct {
        const char* what;
        const wchar_t* runs;
    } cases[] = {
        {"reversed", L"<Start>4</Start><End>1</End><Size>12</Size>"},
        {"negative", L"<Start>-3</Start><End>-1</End><Size>-5</Size>"},
        {"past the text", L"<Start>2</Start><End>900</End><Size>0</Size>"},
        {"overlapping", L"<Start>0</Start><End>4</End><Size>2000000000</Size>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::wstring runs;
        for (int i = 0; i < 2; ++i) {
            std::wstring run = c.runs;
            const size_t size = run.find(L"<Size>");
            runs += L"<StyleRun>\n" + run.substr(0, size) + L"<Font>" + run.substr(size) +
                    L"</Font>\n</StyleRun>\n";
        }
        PageWorld world;
        GPage* read = ReadPage(world, L"<Page>\n<PageText>\n<TextText>hello</TextText>\n" + runs +
                                          L"</PageText>\n</Page>\n");
        auto* box = dynamic_cast<GUITextEdit*>(read->GetChildAtIndex(0));
        ASSERT_NE(box, nullptr);
        // covered is the end of the run before. Each run must begin at or after it and hold at
        // least one character, so reversed, empty and overlapping ranges fail. It starts at 0, so
        // a text that came back without runs fails the last check as well.
        uint32_t covered = 0;
        for (const GStyleRun& run : box->GetStyledText().m_runs) {
            EXPECT_GE(run.m_start, covered);
            EXPECT_LT(run.m_start, run.m_end);
            EXPECT_LE(run.m_end, 5u);
            EXPECT_GE(run.m_font.m_size, 1);
            EXPECT_LE(run.m_font.m_size, 4096);
            covered = run.m_end;
        }
        EXPECT_EQ(covered, 5u); // the last run reaches the end of the text
    }
}

// ---- Shrinking to fit, with the recording target's measure: 0.5 * size / 72 per character,
// 1.2 * size / 72 per line.

TEST(TextBoxTest, MakeAllTextVisibleFindsTheLargestCommonScaleThenSinglePoints) {
    std::shared_ptr<RecordingDrawingTarget> target;
    GXDrawingContext context = MakeRecordingContext(target, 8, 6);
    PageWorld world;
    auto* box = world.Add<GUITextEdit>(GRect(0, 0, 3, 3));
    // With sizes 1 and 30 the lines take 31 * 1.2 / 72 = 0.52 inches and may take 0.39: 22 gives
    // 0.383 and 23 gives 0.4, so the second run ends at 22 while the first stays at 1. In the last
    // case four lines of size 1 still need 0.067 inches where 0.01 is allowed; the shrinking stops
    // at 1 although the text does not fit.
    const struct {
        const char* what;
        GStyledText text;
        GRect rect;
        std::vector<int32_t> sizes;
    } cases[] = {
        {"fits: unchanged", Styled(L"abcd", {{0, Font(24)}, {2, Font(12)}}), GRect(0, 0, 2, 2), {24, 12}},
        // Lines of 24 and 12 points take 0.6 inches; at scale 10 of 12 they take 0.5, at 11 0.55.
        {"common scale", Styled(L"ab\ncd", {{0, Font(24)}, {3, Font(12)}}), GRect(0, 0, 2, 0.52), {20, 10}},
        {"size 1 never changes",
         Styled(L"ab\ncd", {{0, Font(1)}, {3, Font(30)}}),
         GRect(0, 0, 2, 0.39),
         {1, 22}},
        {"down to 1", Styled(L"a\nb\nc\nd", {{0, Font(40)}, {4, Font(20)}}), GRect(0, 0, 2, 0.01), {1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // MakeAllTextVisible changes the text it is given, so each case works on a copy and the
        // original is left for comparing the characters. The limit is the rectangle passed in; the
        // box itself, 3 by 3 inches, would hold these texts unshrunk.
        GStyledText text = c.text;
        GUIText::MakeAllTextVisible(*box, text, context, c.rect);
        ASSERT_EQ(text.m_runs.size(), c.sizes.size());
        for (size_t i = 0; i < c.sizes.size(); ++i)
            EXPECT_EQ(text.m_runs[i].m_font.m_size, c.sizes[i]) << i;
        EXPECT_EQ(text.m_text, c.text.m_text);
    }
}

TEST(TextBoxTest, DrawingShrinksACopyAndPaintsTheBackgroundUnlessTransparent) {
    PageWorld world;
    auto* box = world.Add<GUITextEdit>(GRect(1, 1, 2, 2));
    const GStyledText stored =
        Styled(L"a long text in a small box\nand more", {{0, Font(48)}, {10, Font(24)}});
    box->SetStyledText(stored);
    for (bool transparent : {false, true}) {
        SCOPED_TRACE(transparent);
        SGUITextDlgOptions options = box->GetSGUITextDlgOptions();
        options.m_bTransparent = transparent;
        box->SetSGUITextDlgOptions(options);
        std::shared_ptr<RecordingDrawingTarget> target;
        GXDrawingContext context = MakeRecordingContext(target, 8, 6);
        box->ResizeElementAreas(context);
        box->XDrawSelf(context);
        EXPECT_EQ(target->Pens().size(), transparent ? 0u : 1u);
        if (!transparent)
            EXPECT_EQ(target->Pens().front().pen.fillColor.standardIndex, 41);
        // Drawing has to leave the stored sizes alone: a shrink written back would stay after the
        // box had grown again, and would end up in the saved document.
        EXPECT_TRUE(box->GetStyledText() == stored);
    }
}

TEST(TextBoxTest, PrintingScalesACopyOfTheTextSizes) {
    PageWorld world;
    // Seven by five inches hold the text even at 100 and 50 points, where the lines take 1.67 +
    // 0.83 = 2.5 inches. A smaller box would shrink the text and hide the scaling under test.
    auto* box = world.Add<GUITextEdit>(GRect(0, 0, 7, 5));
    const GStyledText stored = Styled(L"big\nsmall", {{0, Font(24)}, {4, Font(12)}});
    box->SetStyledText(stored);
    // 300 / 72 turns 24 into 100 and 12 into 50. A scale of 0 to 0 means there is none, and the
    // sizes stay as they are. At 1 / 72 both sizes fall below one point and are raised to 1. On
    // screen the scale is set as well but has no effect.
    const struct {
        const char* what;
        bool onScreen;
        double numerator, denominator;
        std::vector<int32_t> sizes;
    } cases[] = {
        {"screen", true, 300, 72, {24, 12}},
        {"printer of 300 dpi", false, 300, 72, {100, 50}},
        {"print job without a scale", false, 0, 0, {24, 12}},
        {"scale below one keeps at least 1", false, 1, 72, {1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::shared_ptr<RecordingDrawingTarget> target;
        GXDrawingContext context = MakeRecordingContext(target, 8, 6);
        context.SetOnScreen(c.onScreen);
        context.SetPrintTextScale(c.numerator, c.denominator);
        box->ResizeElementAreas(context);
        box->XDrawSelf(context);
        std::vector<int32_t> drawn;
        for (const SRecordedDrawing& op : target->Operations())
            if (op.kind == SRecordedDrawing::kText)
                drawn = op.runSizes;
        EXPECT_EQ(drawn, c.sizes);
        EXPECT_TRUE(box->GetStyledText() == stored);
    }
}

// Runs that differ in every font field, over a text with markup characters, escaped characters and
// line breaks: the runs are written exactly as the recorded document holds them, and the page reads
// back and writes again unchanged.
TEST(TextBoxTest, VariedRunsWriteTheRecordedTextElements) {
    std::wstring text = L"<a> & &#38; \u00b0C \u00b5s \u00bd\r\nline\nnext\r\rend \u20ac";
    // The right side is built before it is appended, so the number in each word is the length
    // reached so far, and a line break follows where 7 divides it. The text depends on nothing
    // else, which lets a recorded file hold the expected result.
    while (text.size() < 400)
        text += L"word " + std::to_wstring(text.size()) + (text.size() % 7 == 0 ? L"\r\n" : L" ");
    const wchar_t* const names[] = {L"Sans", L"Serif & <Mono>", L"DejaVu Sans", L"\u00b0Font"};
    const double rotations[] = {0.0, 90.0, -12.5, 0.1, 1e-7};
    GStyledText styled;
    styled.m_text = text;
    const uint32_t runs = 23;
    // The fields take their values from r with different steps and moduli, so they do not all
    // change together. Nothing is cut: sizes lie between 1 and 97, and the largest red value is 22
    // * 2851 = 62722, which fits into 16 bits.
    for (uint32_t r = 0; r < runs; ++r) {
        GFontSpec font;
        font.m_size = 1 + static_cast<int32_t>(r * 37 % 97);
        font.m_justification = static_cast<int32_t>(r % 3);
        font.m_verticalJustification = static_cast<int32_t>(r % 2);
        for (int s = 0; s < GFontSpec::kStyleCount; ++s)
            font.m_styles[s] = (r >> s) & 1;
        font.m_family = static_cast<int32_t>(r % 5);
        font.m_color.red = static_cast<uint16_t>(r * 2851);
        font.m_color.green = static_cast<uint16_t>(0xffff - r * 97);
        font.m_color.blue = static_cast<uint16_t>(r * r * 13);
        // Opacity and standard index are the text's own business: a run writes the defaults.
        font.m_color.alpha = static_cast<uint16_t>(r * 1000);
        font.m_color.standardIndex = static_cast<int32_t>(r % 47);
        font.m_name = names[r % 4];
        font.m_rotation = rotations[r % 5];
        // The end of run r is computed with the same expression as the start of run r + 1, so
        // rounding leaves neither gap nor overlap, and the last run ends exactly at the end of the
        // text.
        styled.m_runs.emplace_back(static_cast<uint32_t>(r * text.size() / runs),
                                   static_cast<uint32_t>((r + 1) * text.size() / runs), font);
    }
    PageWorld world;
    auto* box = world.Add<GUITextEdit>(GRect(1, 1, 3, 3));
    box->SetStyledText(styled);
    box->SetMakeAllTextVisible(false);
    const std::wstring written = WritePage(world.Page());
    // The recorded part goes from the first run up to the setting that follows the runs. A missing
    // run makes from npos, which fails the first check; a missing setting makes to npos, which
    // passes it, so the second check is needed.
    const size_t from = written.find(L"    <StyleRun>");
    const size_t to = written.find(L"    <TextMakeAllTextVisible>");
    ASSERT_LT(from, to);
    ASSERT_NE(to, std::wstring::npos);
    const std::wstring golden = UTF8ToWideString(ReadTestFile(FixturePath("page/text_runs.ckdx")));
    EXPECT_EQ(written.substr(from, to - from), golden);
    // Read back into another world (with other object IDs), everything from the object's font on
    // is written again unchanged.
    PageWorld other;
    GPage* read = ReadPage(other, written);
    const std::wstring again = WritePage(read);
    EXPECT_EQ(again.substr(again.find(L"    <Font>")), written.substr(written.find(L"    <Font>")));
    auto* box2 = dynamic_cast<GUITextEdit*>(read->GetChildAtIndex(0));
    ASSERT_NE(box2, nullptr);
    EXPECT_TRUE(box2->GetStyledText() == styled);
}
