/*
 * Checks how a font description gets its defaults, is copied and compared, and travels to and from
 * its Font element. The fixture pins the default font, the default justification and the list of
 * installed families, which are settings shared by the whole process and therefore put back
 * afterwards. Helpers write a font to a string, or feed markup through a reader into a font that
 * may already hold values. Later tests repeat reads and writes while those shared settings change,
 * so that a result kept from an earlier call would show up as wrong.
 */
#include "core/GFileIO.h"
#include "core/GFontSpec.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>

namespace {

// Resource entries that win over the support files until the end of the scope.
class StResourceOverride {
public:
    // The entries take effect through a file, written to a test folder and read like any other
    // string file. The path is widened one char at a time, so it has to be plain ASCII.
    explicit StResourceOverride(const std::string& entries) {
        GetStringByKey(L"IDSX_SPACE"); // load the support files first, so that these entries come last
        std::string path = WriteTestFile(MakeTestFolder("resources") + "/Override.txt", entries);
        ReadStringsFromFile(std::wstring(path.begin(), path.end()));
    }
    // No key is passed, so the clearing is not limited to these entries. When an override nested
    // in a test ends, the fixture's entries go with it, which is why later overrides name the
    // default font again.
    ~StResourceOverride() { ClearStringTable(); }
};

// Sets up three families and a default among them. The resources are a member, so they are loaded
// before the constructor body runs and cleared after the destructor body has emptied the family
// list.
class FontSpecTest : public testing::Test {
protected:
    FontSpecTest()
        : fResources("IDSX_DEFAULT_FONT_LINUX \"Sans\"\n"
                     "IDSX_TEXT_JUSTIFICATION_DEFAULT \"left\"\n") {
        // Sans is deliberately not first, so a test can tell the configured default from the
        // fallback to the first family listed.
        SetSystemFontFamilies({L"Serif", L"Sans", L"Mono"});
    }
    // An empty list is the state in which the system has named no families and font names go
    // unchecked.
    ~FontSpecTest() override { SetSystemFontFamilies({}); }

    StResourceOverride fResources;
};

std::wstring Write(const GFontSpec& font) {
    std::wostringstream out;
    font.WriteToXKDXStream(out);
    return out.str();
}

// Reads the markup as the children of a "Font" element whose start tag has been read; returns the
// tag that follows.
int ReadFontChildren(GFontSpec& font, const std::wstring& markup) {
    std::wistringstream in(markup);
    GFileIO reader(in);
    font.ReadFromFile(reader);
    return reader.GetNextTag();
}

// The font is taken by value and serves as the starting state: whatever the markup leaves out
// keeps the value passed in. Being a copy, it starts with full alpha and standard index 0.
GFontSpec ReadWhole(const std::wstring& markup, GFontSpec font = GFontSpec()) {
    std::wistringstream in(markup);
    GFileIO reader(in);
    // The start tag has to be consumed here, because ReadFromFile expects to begin with the
    // children.
    EXPECT_EQ(reader.GetNextTag(), kTagFont);
    font.ReadFromFile(reader);
    return font;
}

// Size, justification, family and name all differ from the defaults the fixture gives, so a field
// lost in copying, writing or reading shows up in a comparison.
GFontSpec FullySet() {
    GFontSpec font;
    font.m_size = 18;
    font.m_justification = 2;
    font.m_verticalJustification = 1;
    font.m_styles[GFontSpec::kStyleBold] = true;
    font.m_styles[GFontSpec::kStyleUnderline] = true;
    // Index 5 is the last style written, so a loop that stops short is noticed.
    font.m_styles[5] = true;
    font.m_family = 4;
    font.m_color = GXColor(0x1234, 0xabcd, 0xffff);
    font.m_name = L"Mono";
    font.m_rotation = 0.1 + 0.2; // needs all 17 digits
    return font;
}

} // namespace

TEST_F(FontSpecTest, DefaultsFollowTheSettings) {
    GFontSpec font;
    EXPECT_EQ(font.m_size, 12);
    EXPECT_EQ(font.m_justification, 0);
    EXPECT_EQ(font.m_family, 3);
    EXPECT_EQ(font.m_name, L"Sans");
    EXPECT_EQ(font.m_color.alpha, 65535);

    GFontSpec alternate;
    InitDefaultTextStyle(alternate, true);
    EXPECT_EQ(alternate.m_family, 1);

    const struct {
        const char* setting;
        // Matching is by exact case: "Center" is not recognised and, like an empty setting, falls
        // back to 0, the value for left.
        int32_t justification;
    } cases[] = {{"center", 1}, {"right", 2}, {"left", 0}, {"Center", 0}, {"", 0}};
    for (const auto& c : cases) {
        StResourceOverride setting(std::string("IDSX_DEFAULT_FONT_LINUX \"Sans\"\n") +
                                   "IDSX_TEXT_JUSTIFICATION_DEFAULT \"" + c.setting + "\"\n");
        EXPECT_EQ(GFontSpec().m_justification, c.justification) << c.setting;
        GFontSpec filled;
        // 9 is none of the expected results, so even the rows that expect 0 prove that the call
        // overwrites the field.
        filled.m_justification = 9;
        InitDefaultTextStyle(filled, false);
        EXPECT_EQ(filled.m_justification, c.justification) << c.setting;
    }
}

TEST_F(FontSpecTest, FontNamesTheSystemLacksGiveTheDefault) {
    // An empty name is stored as it is and not replaced. The lookup respects case, so "mono"
    // counts as missing although "Mono" is installed.
    const struct {
        const wchar_t* name;
        const wchar_t* stored;
    } cases[] = {{L"", L""}, {L"Mono", L"Mono"}, {L"Nonexistent Font", L"Sans"}, {L"mono", L"Sans"}};
    for (const auto& c : cases) {
        GFontSpec font;
        font.SetFontName(c.name);
        EXPECT_EQ(font.m_name, c.stored) << c.name;
    }

    // Without the configured family the first one listed is the default.
    SetSystemFontFamilies({L"Serif", L"Mono"});
    GFontSpec font;
    EXPECT_EQ(font.m_name, L"Serif");
    font.SetFontName(L"Nonexistent Font");
    EXPECT_EQ(font.m_name, L"Serif");

    // While the system has listed no families every name is kept.
    SetSystemFontFamilies({});
    font.SetFontName(L"Anything");
    EXPECT_EQ(font.m_name, L"Anything");
    // With no list to check against, the configured family is used, although the step before fell
    // back to Serif for want of it.
    EXPECT_EQ(GFontSpec().m_name, L"Sans");
}

TEST_F(FontSpecTest, CopiesAndComparisonsLeaveOutAlphaAndStandardIndex) {
    GFontSpec source = FullySet();
    source.m_extra = 7;
    source.m_color.alpha = 100;
    source.m_color.standardIndex = 9;

    // Copy construction resets alpha to 65535 and the standard index to 0 and does not take 100
    // and 9 from the source. The two fonts still compare equal because equality ignores both
    // fields.
    GFontSpec copy(source);
    EXPECT_EQ(copy, source);
    EXPECT_EQ(copy.m_color.alpha, 65535);
    EXPECT_EQ(copy.m_color.standardIndex, 0);

    GFontSpec assigned;
    assigned.m_color.alpha = 5;
    assigned.m_color.standardIndex = 3;
    // Assignment differs from copy construction: the target keeps its own alpha 5 and index 3,
    // while the other fields, m_extra included, come from the source.
    assigned = source;
    EXPECT_EQ(assigned, source);
    EXPECT_EQ(assigned.m_extra, 7);
    EXPECT_EQ(assigned.m_color.alpha, 5);
    EXPECT_EQ(assigned.m_color.standardIndex, 3);

    // Each entry alters one field that equality must notice; a new compared field needs an entry
    // here. Blue starts at 0xffff, so it is lowered and not raised. The rotation step of 1e-12
    // shows that angles are compared without a tolerance.
    const std::function<void(GFontSpec&)> changes[] = {
        [](GFontSpec& f) { f.m_size++; },
        [](GFontSpec& f) { f.m_justification++; },
        [](GFontSpec& f) { f.m_verticalJustification++; },
        [](GFontSpec& f) { f.m_styles[1] = !f.m_styles[1]; },
        [](GFontSpec& f) { f.m_styles[4] = !f.m_styles[4]; },
        [](GFontSpec& f) { f.m_family++; },
        [](GFontSpec& f) { f.m_color.blue--; },
        [](GFontSpec& f) { f.m_name += L"x"; },
        [](GFontSpec& f) { f.m_extra++; },
        [](GFontSpec& f) { f.m_rotation += 1e-12; },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        GFontSpec changed(source);
        changes[i](changed);
        EXPECT_NE(changed, source) << "change " << i;
    }
}

TEST_F(FontSpecTest, MovesFollowTheCopyRules) {
    GFontSpec source = FullySet();
    source.m_color.alpha = 100;
    source.m_color.standardIndex = 9;
    // Taken before the move, since the contents of source cannot be relied on afterwards.
    const GFontSpec expected(source);

    GFontSpec moved(std::move(source));
    EXPECT_EQ(moved, expected);
    EXPECT_EQ(moved.m_color.alpha, 65535);
    EXPECT_EQ(moved.m_color.standardIndex, 0);

    GFontSpec assigned;
    assigned.m_color.alpha = 5;
    assigned.m_color.standardIndex = 3;
    GFontSpec other = expected;
    // As with copy assignment, the target's alpha and standard index must survive the move.
    assigned = std::move(other);
    EXPECT_EQ(assigned, expected);
    EXPECT_EQ(assigned.m_color.alpha, 5);
    EXPECT_EQ(assigned.m_color.standardIndex, 3);
}

TEST_F(FontSpecTest, WritesTheFontElement) {
    GFontSpec font = FullySet();
    // The six style flags appear in index order, 0, 2 and 5 being set. The colour text comes from
    // ColorToString, so this test fixes its place but not its format. The rotation needs all its
    // digits: 0.1 + 0.2 is not the double nearest 0.3, and a shorter text would read back as
    // another value.
    EXPECT_EQ(Write(font), L"<Font>\n"
                           L"  <Size> 18 </Size>\n"
                           L"  <Justification> 2 </Justification>\n"
                           L"  <VerticalJustification> 1 </VerticalJustification>\n"
                           L"  <Styles> 1 0 1 0 0 1 </Styles>\n"
                           L"  <Family> 4 </Family>\n"
                           L"  <Color>" +
                               ColorToString(font.m_color) +
                               L"</Color>\n"
                               L"  <Name>Mono</Name>\n"
                               L"  <Rotation>0.30000000000000004</Rotation>\n"
                               L"</Font>\n");
}

TEST_F(FontSpecTest, WrittenFontsReadBackEqual) {
    // The names have to be listed, or reading would replace them with Sans. The empty name needs
    // no entry.
    SetSystemFontFamilies({L"Sans", L"Mono", L"Big <&> \"Font\"", L"Ünïcödé"});
    for (const wchar_t* name : {L"Mono", L"Big <&> \"Font\"", L"Ünïcödé", L""}) {
        GFontSpec font = FullySet();
        font.m_name = name;
        font.m_rotation = -123.456e-7;
        std::wstring text = Write(font);
        GFontSpec read = ReadWhole(text);
        EXPECT_EQ(read, font) << text;
        // Comparing the text again also covers opacity, which the writer puts out but font
        // equality ignores.
        EXPECT_EQ(Write(read), text);
    }
}

TEST_F(FontSpecTest, ReadingChangesOnlyWhatTheElementHolds) {
    GFontSpec start = FullySet();
    start.m_color.alpha = 77;
    start.m_color.standardIndex = 5;

    GFontSpec sizeOnly = start;
    sizeOnly.m_color = start.m_color;
    // The second Size lies behind the end tag. Getting its tag back, with the size still 30, shows
    // that the reader stopped at its own end tag.
    EXPECT_EQ(ReadFontChildren(sizeOnly, L"<Size> 30 </Size></Font><Size>9</Size>"), kTagSize);
    GFontSpec expected = start;
    expected.m_size = 30;
    EXPECT_EQ(sizeOnly, expected);

    GFontSpec coloured = start;
    // The copy above reset alpha and standard index, so the colour is assigned separately to bring
    // 77 and 5 back. Without this line the checks below would be looking at 65535 and 0.
    coloured.m_color = start.m_color;
    ReadFontChildren(coloured, L"<Color>0x10 0x20 0x30|9 4</Color></Font>");
    EXPECT_EQ(coloured.m_color.red, 0x10);
    EXPECT_EQ(coloured.m_color.blue, 0x30);
    EXPECT_EQ(coloured.m_color.alpha, 77);
    EXPECT_EQ(coloured.m_color.standardIndex, 5);

    // Unknown children are dropped and the reading goes on; the end of the input ends it too.
    GFontSpec tolerant = start;
    EXPECT_EQ(ReadFontChildren(tolerant, L"<Bogus>1</Bogus><Stop>x</Stop><Family> 7 </Family><Size>4"),
              kTagEndOfFile);
    EXPECT_EQ(tolerant.m_family, 7);
    // The last Size has no end tag, yet its number is still taken when the input ends.
    EXPECT_EQ(tolerant.m_size, 4);
}

// The same element read again gives what reading it the first time would: from another font, with
// other families on the system, with another default font.
TEST_F(FontSpecTest, AFontReadAgainFollowsWhatItStartsFromAndTheSystemsFonts) {
    const std::wstring markup = L"<Font>\n  <Size> 30 </Size>\n  <Name>Serif</Name>\n</Font>\n<Stop>x</Stop>";
    const GFontSpec first = ReadWhole(markup);
    EXPECT_EQ(first.m_name, L"Serif");
    // The markup holds no family, so it comes from the starting font: the default here, 4 in the
    // second reading.
    EXPECT_EQ(first.m_family, GFontSpec().m_family);
    const GFontSpec start = FullySet();
    const GFontSpec again = ReadWhole(markup, start);
    EXPECT_EQ(again.m_name, L"Serif");
    EXPECT_EQ(again.m_size, 30);
    EXPECT_EQ(again.m_family, 4);
    EXPECT_EQ(again.m_rotation, start.m_rotation);
    // The markup stays the same while Serif disappears from the system. A result remembered by
    // markup alone would still say Serif; the name has to be resolved against the current families
    // and then, below, the current default.
    SetSystemFontFamilies({L"Sans", L"Mono"});
    EXPECT_EQ(ReadWhole(markup).m_name, L"Sans");
    StResourceOverride otherDefault("IDSX_DEFAULT_FONT_LINUX \"Mono\"\n");
    EXPECT_EQ(ReadWhole(markup).m_name, L"Mono");
}

// A font written again is the element writing it the first time gives, whatever was written before:
// fonts differing only in opacity, standard index or the sign of a zero rotation, other depths, other
// blanks.
TEST_F(FontSpecTest, AFontWrittenAgainIsWrittenAsTheFirstTime) {
    const auto write = [](const GFontSpec& font, int32_t depth) {
        std::wostringstream out;
        // The indent level is a global that the writer reads, so it is set for this one call and
        // returned to 0 for whatever writes next.
        gTagIndentLevel = depth;
        font.WriteToXKDXStream(out);
        gTagIndentLevel = 0;
        return out.str();
    };
    // Written after enough other fonts, a font is written afresh.
    const auto afresh = [&write](const GFontSpec& font, int32_t depth) {
        // Sixteen fonts with sizes and a depth that the test uses nowhere else push out anything
        // remembered. If the writer ever kept more than sixteen results, this count would have to
        // grow, or the comparison would no longer be with a fresh write.
        for (int32_t size = 1000; size < 1016; ++size) {
            GFontSpec other;
            other.m_size = size;
            write(other, -7);
        }
        return write(font, depth);
    };
    GFontSpec plain = FullySet();
    plain.m_rotation = 0.0;
    GFontSpec opacity = plain;
    opacity.m_color.alpha = 3;
    GFontSpec index = plain;
    index.m_color.standardIndex = 9;
    GFontSpec negativeZero = plain;
    negativeZero.m_rotation = -0.0;
    const GFontSpec fonts[] = {plain, opacity, index, negativeZero};
    for (const wchar_t* space : {L" ", L"  "}) {
        StResourceOverride blank("IDSX_SPACE \"" + WideToUTF8String(space) + "\"\n");
        // Returning to depth 0 after 3 checks that text made for one depth is not handed out for
        // another. The outer loop does the same for the blank string.
        for (int32_t depth : {0, 3, 0})
            for (const GFontSpec& font : fonts) {
                const std::wstring again = write(font, depth);
                EXPECT_EQ(again, write(font, depth));
                EXPECT_EQ(again, afresh(font, depth));
            }
    }
    // As doubles 0.0 and -0.0 are equal, and font equality ignores alpha, yet the texts must
    // differ. So two fonts comparing equal is not reason enough to reuse a written text.
    EXPECT_NE(write(plain, 0), write(negativeZero, 0));
    EXPECT_NE(write(plain, 0), write(opacity, 0));
}

TEST_F(FontSpecTest, ElementContentsRead) {
    const struct {
        const wchar_t* children;
        std::function<bool(const GFontSpec&)> holds;
    } cases[] = {
        {L"<Styles> 1 1 </Styles>",
         [](const GFontSpec& f) {
             // FullySet has flags 0, 2 and 5 on, so finding 2 and 5 off shows that flags missing
             // from the text are cleared and not kept. In the next row the 2 is no valid flag and
             // ends the list, so the 1 behind it is not applied.
             return f.m_styles[0] && f.m_styles[1] && !f.m_styles[2] && !f.m_styles[5];
         }},
        {L"<Styles> 1 2 1 </Styles>",
         [](const GFontSpec& f) { return f.m_styles[0] && !f.m_styles[1] && !f.m_styles[2]; }},
        {L"<Styles></Styles>", [](const GFontSpec& f) { return !f.m_styles[0] && !f.m_styles[5]; }},
        {L"<Size>x</Size>", [](const GFontSpec& f) { return f.m_size == 0; }},
        {L"<Justification> 1 extra </Justification>",
         [](const GFontSpec& f) { return f.m_justification == 1; }},
        {L"<Name>Nonexistent</Name>", [](const GFontSpec& f) { return f.m_name == L"Sans"; }},
        {L"<Name></Name>", [](const GFontSpec& f) { return f.m_name.empty(); }},
        {L"<Name>M&#111;no</Name>", [](const GFontSpec& f) { return f.m_name == L"Mono"; }},
        {L"<Rotation> 90.5 </Rotation>", [](const GFontSpec& f) { return f.m_rotation == 90.5; }},
        {L"<Rotation>none</Rotation>", [](const GFontSpec& f) { return std::isnan(f.m_rotation); }},
    };
    for (const auto& c : cases) {
        // Starting from a full font makes the fallbacks visible: an unreadable size turns 18 into
        // 0, and an unreadable rotation becomes NaN instead of keeping its old value.
        GFontSpec font = FullySet();
        ReadFontChildren(font, std::wstring(c.children) + L"</Font>");
        EXPECT_TRUE(c.holds(font)) << c.children;
    }
}

// Rotations read as the number reading of the program reads them, the whole numbers that documents
// mostly hold included.
TEST_F(FontSpecTest, RotationsReadAsNumbersRead) {
    // The texts sit where a shortcut for whole numbers could go astray: leading zeros, blanks,
    // signs, nine digits against ten, and a number too large for 64 bits.
    for (const wchar_t* text : {L"0", L"90", L"007", L"123456789", L"1234567890", L" 5", L"5 ", L"-0", L"+3",
                                L"1e3", L"0.5", L"", L"x", L"3x", L"99999999999999999999"}) {
        GFontSpec font = FullySet();
        ReadFontChildren(font, L"<Rotation>" + std::wstring(text) + L"</Rotation></Font>");
        const double expected = StringToDouble(text);
        const std::string shown = WideToUTF8String(text);
        // NaN is unequal even to itself, so it needs its own branch.
        if (std::isnan(expected)) {
            EXPECT_TRUE(std::isnan(font.m_rotation)) << shown;
        } else {
            EXPECT_EQ(font.m_rotation, expected) << shown;
            // EXPECT_EQ takes -0.0 and 0.0 as equal; only the sign bit shows that "-0" kept its
            // sign.
            EXPECT_EQ(std::signbit(font.m_rotation), std::signbit(expected)) << shown;
        }
    }
}

TEST_F(FontSpecTest, HTMLTagsFollowBoldItalicUnderline) {
    StResourceOverride html("IDSX_HTML_BOLD_BEGIN \"<b>\"\nIDSX_HTML_BOLD_END \"</b>\"\n"
                            "IDSX_HTML_ITALIC_BEGIN \"<i>\"\nIDSX_HTML_ITALIC_END \"</i>\"\n"
                            "IDSX_HTML_UNDERLINE_BEGIN \"<u>\"\nIDSX_HTML_UNDERLINE_END \"</u>\"\n");
    GFontSpec font;
    font.m_styles[3] = true; // not an HTML style
    EXPECT_TRUE(font.GetHTMLStyleTags().empty());

    // Underline is switched on before bold, but the tags must come in style order, bold first.
    // Italic is off and leaves no empty pair between them.
    font.m_styles[GFontSpec::kStyleUnderline] = true;
    font.m_styles[GFontSpec::kStyleBold] = true;
    using Tags = std::vector<std::pair<std::wstring, std::wstring>>;
    EXPECT_EQ(font.GetHTMLStyleTags(), (Tags{{L"<b>", L"</b>"}, {L"<u>", L"</u>"}}));
}
