#include "core/GTextUtils_Escapes.h"

#include <gtest/gtest.h>

#include <random>

namespace {
const std::wstring kUnknown = L"Unknown char-escape code:";

std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}
} // namespace

TEST(EscapeTest, ReadingRestoresReadableEscapes) {
    const struct {
        const wchar_t *text, *expected;
        bool reported; // "Unknown char-escape code:" traced
    } cases[] = {
        {L"&#176;C", L"\u00B0C", false},
        {L"&#x41;", L"A", false},
        {L"&#65;", L"A", false},
        {L"&#065;", L"5", false}, // a leading 0 reads octal
        {L"&#0x41;", L"A", false},
        {L"&#65abc;", L"A", false},
        {L"&#65601;", L"A", false}, // cut to 16 bits
        {L"&#9;", L"&#9;", true},   // too short
        {L"&#X41;", L"&#X41;", true},
        {L"&#0;", L"&#0;", true},
        {L"&#;x", L"&#;x", true},
        {L"&#38;#38;", L"&#38;", false}, // a produced ampersand is not read again
        {L"&# x;&#65;", L"&# x;&#65;", false},
        {L"&#66;&# x;&#65;", L"B&# x;&#65;", false},
        {L"a&#65", L"a&#65", false},
        {L"a&#66;b&#9;c&#67;", L"aBb&#9;cC", true},
        {L"&#&#65;", L"&#A", true},
        {L"x;&#1234;", L"x;\u04D2", false},
        {L"", L"", false},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(c.expected, CopyWithCharacterEscapesReplaced(c.text)) << Narrow(c.text);
        const std::string traced = testing::internal::GetCapturedStderr();
        EXPECT_EQ(c.reported, traced.find(Narrow(kUnknown)) != std::string::npos) << Narrow(c.text);
    }
    testing::internal::CaptureStderr();
    CopyWithCharacterEscapesReplaced(L"&#X41;");
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStderr().find("&#X41"));

    std::wstring inPlace = L"5&#176;";
    ReplaceCharacterEscapesWithCharacters(inPlace);
    EXPECT_EQ(L"5\u00B0", inPlace);
}

TEST(EscapeTest, EscapeCodes) {
    const struct {
        const wchar_t* text;
        uint16_t code;
    } cases[] = {{L"&#65", 65},
                 {L"&#x4a", 0x4A},
                 {L"&#xFFFF", 0xFFFF},
                 {L"&#x", 0},
                 {L"&#", 0},
                 {L"&#1", 0},
                 {L"#&65", 0},
                 {L"&#-1", 0xFFFF},
                 {L"&#+66", 66},
                 {L"&#08", 0},
                 {L"&#99999999999999999999999", 0xFFFF}};
    for (const auto& c : cases)
        EXPECT_EQ(c.code, CharacterEscapeCode(c.text)) << Narrow(c.text);
    EXPECT_EQ(std::wstring(1, L'\0'), CharacterCodeToString(0));
    EXPECT_EQ(L"\u0160", CharacterCodeToString(352));
}

TEST(EscapeTest, WritingEscapesTheListedCharacters) {
    const struct {
        const wchar_t* text;
        bool angles;
        const wchar_t* expected;
    } cases[] = {
        {L"\u00B0C", true, L"&#176;C"},
        {L"<a&b>", true, L"&#60;a&#38;b&#62;"},
        {L"<a&b>", false, L"<a&#38;b>"},
        {L"&#38;", true, L"&#38;#38;"},
        {L"\u00B5s \u00B1 \u00BD\u00B2", true, L"&#181;s &#177; &#189;&#178;"},
        {L"\u00AB\u0160\u0161\u00DD\u00FD\u00BB", true, L"&#171;&#352;&#353;&#221;&#253;&#187;"},
        {L"\u00BC\u00BE plain", false, L"&#188;&#190; plain"},
        {L"\u00E9", true, L"\u00E9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, CopyWithCharactersEscaped(c.text, c.angles)) << Narrow(c.text);
        std::wstring inPlace = c.text;
        ReplaceCharactersWithCharacterEscapes(inPlace, c.angles);
        EXPECT_EQ(c.expected, inPlace);
    }
    // Every listed character is escaped, and only those.
    const std::vector<uint16_t>& list = GetEscapedCharacterList();
    ASSERT_EQ(16u, list.size());
    EXPECT_EQ(38, list.front());
    EXPECT_EQ(62, list[14]);
    EXPECT_EQ(60, list[15]);
    for (uint16_t code : list)
        EXPECT_EQ(MakeCharacterEscape(code, false),
                  CopyWithCharactersEscaped(CharacterCodeToString(code), true));

    EXPECT_EQ(L"&#176;", MakeCharacterEscape(176, false));
    EXPECT_EQ(L"&#xb0;", MakeCharacterEscape(176, true));
    EXPECT_EQ(L"&#x0;", MakeCharacterEscape(0, true));
    EXPECT_EQ(L"&#xabcd;", MakeCharacterEscape(0xABCD, true));
    EXPECT_EQ(L"&#65535;", MakeCharacterEscape(0xFFFF, false));
}

TEST(EscapeTest, RandomTextsSurviveWritingAndReading) {
    const std::wstring alphabet = L"&#;x0123456789 aZ<>\u00B0\u00B5\u00B1\u00BC\u00BD\u00BE\u00DD\u00FD"
                                  L"\u0160\u0161\u00B2\u00AB\u00BB\t\u00E9\u20AC";
    std::mt19937 random(424242);
    for (int round = 0; round < 500; ++round) {
        std::wstring text;
        const size_t length = random() % 40;
        for (size_t i = 0; i < length; ++i)
            text += random() % 8 == 0 ? static_cast<wchar_t>(1 + random() % 0xFFFF)
                                      : alphabet[random() % alphabet.size()];
        const bool angles = round % 2 == 0;
        const std::wstring written = CopyWithCharactersEscaped(text, angles);
        if (angles)
            ASSERT_EQ(std::wstring::npos, written.find_first_of(L"<>"));
        ASSERT_EQ(text, CopyWithCharacterEscapesReplaced(written)) << Narrow(written);
        // Appending the escaped text writes the same characters after what the text holds.
        std::wstring appended = L"<kept>";
        AppendWithCharactersEscaped(appended, text, angles);
        ASSERT_EQ(L"<kept>" + written, appended) << Narrow(written);
    }
}
