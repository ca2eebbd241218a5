// The UTF-8 conversion facet: encoding every length class, the byte-order mark on output, and the
// stopping points of input conversion.

#include "core/GCodecvtUTF8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Result = std::codecvt_base::result;

// The flag tells the output conversion whether the byte-order mark is done: with 0 the next
// character is preceded by the mark, with 1 it is not. The layout of the state is opaque, so the
// flag is set through the facet.
std::mbstate_t StateWithFlag(uint32_t flag) {
    std::mbstate_t state{};
    GCodecvtUTF8::SetStateFlag(state, flag);
    return state;
}

struct SInResult {
    std::wstring text;
    Result result;
    // Counted from the start of the input. On an error it includes the bytes of the rejected
    // piece, so it is the place where reading could resume.
    std::ptrdiff_t consumed;
};

// Converts in one call with a fresh state. The room is counted in characters, and the text ends
// where the facet left its output pointer, so a stopped conversion still shows what it produced.
SInResult ConvertIn(const GCodecvtUTF8& facet, const std::string& bytes, size_t room = 64) {
    std::mbstate_t state{};
    std::vector<wchar_t> out(room);
    const char* fromNext = nullptr;
    wchar_t* toNext = nullptr;
    const Result result = facet.in(state, bytes.data(), bytes.data() + bytes.size(), fromNext, out.data(),
                                   out.data() + out.size(), toNext);
    return {std::wstring(out.data(), toNext), result, fromNext - bytes.data()};
}

TEST(CodecvtUTF8Test, EncodesEachLengthAndDecodesBack) {
    // The values sit on both sides of each change of length (0x7F and 0x80, 0x7FF and 0x800,
    // 0xFFFF and 0x10000), on both sides of the surrogates, and at the last code point. For 0xE9
    // the upper bits are 0xE9 >> 6 = 3, giving 0xC3, and the lower six are 0x29, giving 0xA9.
    const struct {
        uint32_t value;
        std::string bytes;
    } cases[] = {
        {0x41, "A"},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0xE9, "\xC3\xA9"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0x20AC, "\xE2\x82\xAC"},
        {0xD7FF, "\xED\x9F\xBF"},
        {0xE000, "\xEE\x80\x80"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x1F600, "\xF0\x9F\x98\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
    };
    GCodecvtUTF8 facet;
    for (const auto& c : cases) {
        // One wchar_t carries the whole code point, so the values above 0xFFFF need a wchar_t
        // wider than 16 bits.
        const std::wstring text(1, static_cast<wchar_t>(c.value));
        std::string bytes;
        facet.ConvertToUTF8(bytes, text);
        EXPECT_EQ(bytes, c.bytes) << std::hex << c.value;
        const SInResult back = ConvertIn(facet, c.bytes);
        EXPECT_EQ(back.result, std::codecvt_base::ok) << std::hex << c.value;
        EXPECT_EQ(back.text, text) << std::hex << c.value;
    }
}

TEST(CodecvtUTF8Test, CharactersWithoutAnEncodingAreWrittenAsReplacement) {
    // Surrogates and values past U+10FFFF have no well-formed UTF-8: every way out writes U+FFFD.
    for (const uint32_t value :
         {0xD800u, 0xDBFFu, 0xDC00u, 0xDFFFu, 0x110000u, 0x200000u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}) {
        // The letters on both sides show that a bad character costs only itself. Where wchar_t is
        // a signed 32-bit type the last two values are negative, so a signed comparison with the
        // upper limit alone would let them through.
        const std::wstring text = L"a" + std::wstring(1, static_cast<wchar_t>(value)) + L"b";
        std::string bytes;
        GCodecvtUTF8().ConvertToUTF8(bytes, text);
        // The literal is split because a hex escape takes in every hex digit that follows, and b
        // is one.
        EXPECT_EQ(bytes, "a\xEF\xBF\xBD"
                         "b")
            << std::hex << value;
        char out[16];
        const wchar_t* from = text.data();
        // The static encoder has to agree with the whole-string conversion byte for byte. Sixteen
        // bytes are ample for the five expected here.
        const size_t written = GCodecvtUTF8::EncodeText(from, text.data() + text.size(), out, sizeof out);
        EXPECT_EQ(std::string(out, written), bytes) << std::hex << value;
    }
}

// Decoding text never stops at bad input, unlike the facet's own input conversion. In E0 80 AF the
// lead byte E0 allows only A0 to BF next, so E0 is one piece, and 80 and AF, which lead nothing,
// are two more. In E2 82 A the first two bytes are a correct beginning and count as one piece,
// after which the A is read normally.
TEST(CodecvtUTF8Test, IllFormedInputGivesOneReplacementForEachIllFormedPiece) {
    // The pieces are those of the Unicode standard's practice: a byte that leads no sequence, or the
    // start of a sequence up to the byte that breaks it.
    const wchar_t R = 0xFFFD;
    const struct {
        std::string bytes;
        std::wstring text;
    } cases[] = {
        {"\xC0\xAF", {R, R}},                      // overlong "/"
        {"\xC1\xBF", {R, R}},                      // overlong DEL
        {"\xE0\x80\xAF", {R, R, R}},               // overlong three-byte form
        {"\xE0\x9F\xBF", {R, R, R}},               // overlong U+07FF
        {"\xF0\x80\x80\xAF", {R, R, R, R}},        // overlong four-byte form
        {"\xF0\x8F\xBF\xBF", {R, R, R, R}},        // overlong U+FFFF
        {"\xED\xA0\x80", {R, R, R}},               // high surrogate
        {"\xED\xBF\xBF", {R, R, R}},               // low surrogate
        {"\xF4\x90\x80\x80", {R, R, R, R}},        // past U+10FFFF
        {"\xF5\x80\x80\x80", {R, R, R, R}},        // no lead byte
        {"\xF8\x88\x80\x80\x80", {R, R, R, R, R}}, // the old five-byte form
        {"\xFF", {R}},
        {"\xE2\x82"
         "A",
         {R, L'A'}},                         // cut short by an ASCII byte
        {"\xF0\x9F\x98\xC3\xA9", {R, 0xE9}}, // cut short by another sequence
        {"A\xE2\x82\xAC\xC3\xA9\xF0\x9F\x98\x80", {L'A', 0x20AC, 0xE9, 0x1F600}},
    };
    for (const auto& c : cases) {
        // Each character produced uses up at least one byte, so there is always room for the whole
        // result.
        std::vector<wchar_t> out(c.bytes.size() + 1);
        const char* from = c.bytes.data();
        bool invalid = false;
        const size_t count = GCodecvtUTF8::DecodeText(GCodecvtUTF8::kModeUTF8, from, from + c.bytes.size(),
                                                      out.data(), out.size(), invalid);
        const std::wstring text(out.data(), count);
        EXPECT_EQ(text, c.text) << testing::PrintToString(c.bytes);
        // The input pointer is advanced by the call and must reach the end, however much of the
        // input was ill-formed.
        EXPECT_EQ(from, c.bytes.data() + c.bytes.size()) << testing::PrintToString(c.bytes);
        // No case contains a correctly encoded U+FFFD, so here a replacement in the text and the
        // flag mean the same thing.
        EXPECT_EQ(invalid, text.find(R) != std::wstring::npos) << testing::PrintToString(c.bytes);

        // What is read writes back as well-formed UTF-8 that reads as the same text.
        std::string written;
        GCodecvtUTF8().ConvertToUTF8(written, text);
        std::vector<wchar_t> again(written.size() + 1);
        const char* next = written.data();
        bool invalidAgain = false;
        const size_t againCount = GCodecvtUTF8::DecodeText(
            GCodecvtUTF8::kModeUTF8, next, next + written.size(), again.data(), again.size(), invalidAgain);
        // The replacements are now encoded properly as EF BF BD, so the flag stays false: it
        // reports bad bytes and not the presence of U+FFFD.
        EXPECT_FALSE(invalidAgain) << testing::PrintToString(c.bytes);
        EXPECT_EQ(std::wstring(again.data(), againCount), text) << testing::PrintToString(c.bytes);
    }
}

TEST(CodecvtUTF8Test, ByteOrderMarkWrittenOnceAndOnlyWithRoomForTheCharacter) {
    const GCodecvtUTF8 facet;
    const wchar_t a = L'A';
    const wchar_t* fromNext = nullptr;
    char out[4];
    char* toNext = nullptr;

    std::mbstate_t state = StateWithFlag(0);
    // The mark takes three bytes and the A one. Three bytes of room would hold the mark alone, but
    // nothing is written and the flag stays 0, so a later call with more room still starts with
    // the mark.
    EXPECT_EQ(facet.out(state, &a, &a + 1, fromNext, out, out + 3, toNext), std::codecvt_base::partial);
    EXPECT_EQ(toNext, out);
    EXPECT_EQ(GCodecvtUTF8::GetStateFlag(state), 0u);

    EXPECT_EQ(facet.out(state, &a, &a + 1, fromNext, out, out + 4, toNext), std::codecvt_base::ok);
    EXPECT_EQ(std::string(out, toNext), "\xEF\xBB\xBF"
                                        "A");
    EXPECT_EQ(GCodecvtUTF8::GetStateFlag(state), 1u);

    // The same state is passed again, and its flag, now 1, suppresses a second mark.
    EXPECT_EQ(facet.out(state, &a, &a + 1, fromNext, out, out + 4, toNext), std::codecvt_base::ok);
    EXPECT_EQ(std::string(out, toNext), "A");
}

TEST(CodecvtUTF8Test, OutputStopsBeforeACharacterThatDoesNotFit) {
    const GCodecvtUTF8 facet;
    const std::wstring text = L"A\u20AC";
    char out[3];
    const wchar_t* fromNext = nullptr;
    char* toNext = nullptr;
    // The mark counts as written already, so the room is available to the characters alone.
    std::mbstate_t state = StateWithFlag(1);

    // The euro sign alone in two bytes of room: nothing.
    EXPECT_EQ(facet.out(state, text.data() + 1, text.data() + 2, fromNext, out, out + 2, toNext),
              std::codecvt_base::partial);
    EXPECT_EQ(toNext, out);
    // After the A it is left unconsumed, and the call still answers ok.
    EXPECT_EQ(facet.out(state, text.data(), text.data() + 2, fromNext, out, out + 3, toNext),
              std::codecvt_base::ok);
    // A caller cannot tell from ok that everything was converted; it has to compare this pointer
    // with the end of its input and continue from there. Partial is the answer only when nothing
    // was converted.
    EXPECT_EQ(fromNext, text.data() + 1);
    EXPECT_EQ(std::string(out, toNext), "A");
    // Empty input.
    EXPECT_EQ(facet.out(state, text.data(), text.data(), fromNext, out, out + 3, toNext),
              std::codecvt_base::partial);
}

// Three outcomes are told apart. An incomplete sequence at the end is left unread, with ok if
// something came before it and partial if nothing did. An invalid one gives error, even after good
// characters, and those are still delivered. A byte-order mark is not removed on input but arrives
// as U+FEFF.
TEST(CodecvtUTF8Test, InputStopsAtIncompleteAndInvalidSequences) {
    const struct {
        std::string bytes;
        std::wstring text;
        Result result;
        // An error consumes the good characters plus the bad piece. F0 9F 98 followed by A gives 3
        // and leaves the A; in A ED A0 80 the byte ED cannot be followed by A0, so the count is 1
        // + 1 = 2.
        std::ptrdiff_t consumed;
    } cases[] = {
        {"A\xC3", L"A", std::codecvt_base::ok, 1},
        {"\xC3", L"", std::codecvt_base::partial, 0},
        {"", L"", std::codecvt_base::partial, 0},
        {"A\x80"
         "B",
         L"A", std::codecvt_base::error, 2},
        {"\xE2"
         "AB",
         L"", std::codecvt_base::error, 1},
        {"\xF0\x9F\x98"
         "A",
         L"", std::codecvt_base::error, 3},
        {"\xEF\xBB\xBF"
         "A",
         L"\uFEFFA", std::codecvt_base::ok, 4},
        {std::string("\xC0\x80", 2), L"", std::codecvt_base::error, 1}, // overlong: no lead byte
        {"A\xED\xA0\x80", L"A", std::codecvt_base::error, 2},           // a surrogate
        {"\xF4\x8F", L"", std::codecvt_base::partial, 0},               // the start of U+10FFFF
        {"\xF4\x90", L"", std::codecvt_base::error, 1},                 // the start of nothing
    };
    const GCodecvtUTF8 facet;
    for (const auto& c : cases) {
        const SInResult r = ConvertIn(facet, c.bytes);
        EXPECT_EQ(r.text, c.text) << testing::PrintToString(c.bytes);
        EXPECT_EQ(r.result, c.result) << testing::PrintToString(c.bytes);
        EXPECT_EQ(r.consumed, c.consumed) << testing::PrintToString(c.bytes);
    }

    // A full output stops the conversion; no room at all converts nothing.
    const SInResult full = ConvertIn(facet, "AB", 1);
    EXPECT_EQ(full.text, L"A");
    EXPECT_EQ(full.result, std::codecvt_base::ok);
    EXPECT_EQ(full.consumed, 1);
    // With no room even valid input gives partial, as nothing can be converted.
    EXPECT_EQ(ConvertIn(facet, "AB", 0).result, std::codecvt_base::partial);
}

TEST(CodecvtUTF8Test, LongRunsConvertWholeAndStopAtTheRightPlace) {
    // ASCII runs longer than a machine word, broken by other characters at every offset.
    const struct {
        std::wstring text;
        std::string bytes;
    } pieces[] = {
        {L"abcdefghijklm", "abcdefghijklm"}, {L"\u00E9", "\xC3\xA9"},       {L"xyz", "xyz"},
        {L"\U0001F600", "\xF0\x9F\x98\x80"}, {L"0123456789", "0123456789"}, {L"\u20AC", "\xE2\x82\xAC"}};
    std::wstring text;
    std::string bytes;
    // Both strings are built with the same index, so they remain translations of each other. The
    // index starts 0, 1, 2, 4, 5, 0, 2, so the order of the pieces shifts and runs of different
    // lengths meet the multi-byte characters.
    for (size_t i = 0; i < 200; ++i) {
        text += pieces[(i * 7 + i / 3) % 6].text;
        bytes += pieces[(i * 7 + i / 3) % 6].bytes;
    }
    GCodecvtUTF8 facet;
    std::string written;
    facet.ConvertToUTF8(written, text);
    EXPECT_EQ(written, bytes);
    // The room is exactly the number of characters, so the conversion must not need any spare
    // space.
    EXPECT_EQ(ConvertIn(facet, bytes, text.size()).text, text);

    // Output room of every small size: converting piece by piece gives the whole text back.
    for (size_t room = 1; room <= 17; ++room) {
        std::wstring decoded;
        const char* from = bytes.data();
        const char* const end = bytes.data() + bytes.size();
        std::vector<wchar_t> out(room);
        while (from != end) {
            std::mbstate_t state{};
            const char* fromNext = nullptr;
            wchar_t* toNext = nullptr;
            facet.in(state, from, end, fromNext, out.data(), out.data() + room, toNext);
            // A call that consumes nothing would repeat forever, so the test has to stop here.
            ASSERT_NE(fromNext, from) << room;
            ASSERT_LE(static_cast<size_t>(toNext - out.data()), room);
            decoded.append(out.data(), toNext);
            from = fromNext;
        }
        EXPECT_EQ(decoded, text) << room;

        std::string encoded;
        const wchar_t* next = text.data();
        // At least six bytes of room means that even a four-byte character fits, so each call can
        // make progress.
        std::vector<char> buffer(room + 5);
        while (next != text.data() + text.size()) {
            // The state is new for each piece; with the flag at 0 each piece would begin with a
            // mark.
            std::mbstate_t state = StateWithFlag(1);
            const wchar_t* fromNext = nullptr;
            char* toNext = nullptr;
            facet.out(state, next, text.data() + text.size(), fromNext, buffer.data(),
                      buffer.data() + room + 5, toNext);
            ASSERT_NE(fromNext, next) << room;
            encoded.append(buffer.data(), toNext);
            next = fromNext;
        }
        EXPECT_EQ(encoded, bytes) << room;
    }

    // A bad byte after a long run: the run arrives, the error points past the bad byte.
    const SInResult r = ConvertIn(facet,
                                  "abcdefghijk\x80"
                                  "z",
                                  64);
    EXPECT_EQ(r.result, std::codecvt_base::error);
    EXPECT_EQ(r.text, L"abcdefghijk");
    // Eleven letters and the bad byte make 12; the z is not reached.
    EXPECT_EQ(r.consumed, 12);
}

TEST(CodecvtUTF8Test, SingleByteModes) {
    GCodecvtUTF8 facet;
    const std::string bytes = "A\x80\x81\x8D\x9F\xA0\xFF";

    facet.SetMode(GCodecvtUTF8::kModeWindows1252);
    SInResult r = ConvertIn(facet, bytes);
    EXPECT_EQ(r.result, std::codecvt_base::ok);
    // Bytes 81 and 8D have no character in this code page and arrive as null characters without an
    // error. The nulls are added one by one because a string built from a literal would end at the
    // first.
    EXPECT_EQ(r.text, std::wstring(L"A\u20AC") + L'\0' + L'\0' + L"\u0178\u00A0\u00FF");
    // An encoding of 1 means one byte for each character; the 0 expected for UTF-8 below means a
    // varying number.
    EXPECT_EQ(facet.encoding(), 1);
    EXPECT_EQ(facet.max_length(), 1);

    facet.SetMode(GCodecvtUTF8::kModeLatin1);
    r = ConvertIn(facet, bytes, 3);
    EXPECT_EQ(r.result, std::codecvt_base::ok);
    // In this mode the byte value is the code point, so 80 becomes U+0080 and not the euro sign.
    EXPECT_EQ(r.text, L"A\u0080\u0081");
    EXPECT_EQ(r.consumed, 3);
    // Empty input is ok in a single-byte mode, whereas the UTF-8 mode answers partial.
    EXPECT_EQ(ConvertIn(facet, "").result, std::codecvt_base::ok);

    facet.SetMode(GCodecvtUTF8::kModeUTF8);
    EXPECT_EQ(facet.encoding(), 0);
    EXPECT_EQ(facet.max_length(), 4); // the longest well-formed sequence
}

// The limit counts characters and the result counts bytes. With a limit of 5, A and the two-byte
// character give 1 + 2 = 3, and the unfinished E2 82 is left out. An invalid byte ends the count
// in front of it. In the single-byte modes the result is the smaller of the limit and the input
// length.
TEST(CodecvtUTF8Test, LengthCountsBytesOfCompleteCharacters) {
    const std::string bytes = "A\xC3\xA9\xE2\x82";
    const struct {
        int32_t mode;
        std::string bytes;
        size_t max;
        int expected;
    } cases[] = {
        {GCodecvtUTF8::kModeUTF8, bytes, 5, 3},
        {GCodecvtUTF8::kModeUTF8, bytes, 2, 3},
        {GCodecvtUTF8::kModeUTF8, bytes, 1, 1},
        {GCodecvtUTF8::kModeUTF8, bytes, 0, 0},
        {GCodecvtUTF8::kModeUTF8,
         "A\x80"
         "B",
         5, 1},
        {GCodecvtUTF8::kModeUTF8, "", 5, 0},
        {GCodecvtUTF8::kModeLatin1, bytes, 4, 4},
        {GCodecvtUTF8::kModeWindows1252, bytes, 9, 5},
    };
    GCodecvtUTF8 facet;
    for (const auto& c : cases) {
        facet.SetMode(c.mode);
        std::mbstate_t state{};
        EXPECT_EQ(facet.length(state, c.bytes.data(), c.bytes.data() + c.bytes.size(), c.max), c.expected)
            << c.mode << " " << testing::PrintToString(c.bytes) << " max " << c.max;
    }
}

TEST(CodecvtUTF8Test, WholeStringConversions) {
    GCodecvtUTF8 facet;
    std::string bytes = "x";
    // The target is replaced and not appended to, so the old x disappears even for empty text.
    facet.ConvertToUTF8(bytes, L"");
    EXPECT_EQ(bytes, "");

    facet.SetMode(GCodecvtUTF8::kModeWindows1252);
    facet.ConvertToUTF8(bytes, L"\u00E9\U0001F600");
    EXPECT_EQ(bytes, "\xC3\xA9\xF0\x9F\x98\x80"); // no mark
    // The conversion ignores the single-byte mode and also leaves the facet in UTF-8 mode, so a
    // caller that still needs the old mode must set it again.
    EXPECT_EQ(facet.GetMode(), GCodecvtUTF8::kModeUTF8);

    std::wstring text;
    facet.ConvertFromUTF8(text, "ab\xC3\xA9\x80"
                                "cd");
    // Conversion stops at the invalid byte and keeps the text before it; no replacement is written
    // and the rest is dropped.
    EXPECT_EQ(text, L"ab\u00E9");
}

} // namespace
