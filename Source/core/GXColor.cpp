/*
 * Turns colours into text and back, and ties them to the fixed table of standard colours and the
 * selection colour. ColorToStream and AppendColorText write the same form, three components, a
 * bar, then alpha and the standard index, which ColorFromStream reads leniently and
 * ColorFromWrittenText only in its exact layout. Both readers settle the index against the table
 * at the end. The selection colour and the cached name indexes are shared state without a lock,
 * filled from the string table by InitStandardColorTable; the names are also filled on first use.
 */
#include "core/GXColor.h"

#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Digits.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"

#include <algorithm>
#include <cwchar>
#include <istream>
#include <locale>
#include <ostream>

namespace {

// An entry's position in the table is its standard index, and nameKey finds its name in the string
// table.
struct SStandardColor {
    const wchar_t* nameKey;
    uint8_t red, green, blue; // stored as 16-bit components: the byte repeated (value x 257)
};

// The numbering is fixed: documents store these numbers.
constexpr SStandardColor kStandardColors[kStandardColorCount] = {
    {L"IDSX_PINK", 255, 204, 204},
    {L"IDSX_DARKPINK", 204, 102, 102},
    {L"IDSX_RED", 255, 0, 51},
    {L"IDSX_TOMATO", 204, 51, 51},
    {L"IDSX_BRICKRED", 209, 0, 22},
    {L"IDSX_DARKRED", 153, 0, 0},
    {L"IDSX_CREAM", 255, 255, 224},
    {L"IDSX_LEMON", 255, 255, 153},
    {L"IDSX_YELLOW", 255, 255, 0},
    {L"IDSX_GOLDENROD", 218, 165, 32},
    {L"IDSX_PEACH", 255, 211, 150},
    {L"IDSX_BUTTERSCOTCH", 255, 153, 0},
    {L"IDSX_ORANGE", 255, 127, 0},
    {L"IDSX_DARKORANGE", 255, 102, 0},
    {L"IDSX_PUMPKIN", 205, 102, 0},
    {L"IDSX_LIGHTGREEN", 204, 255, 204},
    {L"IDSX_PALEGREEN", 152, 222, 222},
    {L"IDSX_GREEN", 102, 204, 102},
    {L"IDSX_TEAL", 0, 153, 153},
    {L"IDSX_HUNTERGREEN", 0, 139, 69},
    {L"IDSX_DARKGREEN", 47, 79, 47},
    {L"IDSX_SKYBLUE", 176, 226, 255},
    {L"IDSX_STEELBLUE", 99, 184, 255},
    {L"IDSX_AZURE", 102, 153, 255},
    {L"IDSX_ROYALBLUE", 65, 105, 225},
    {L"IDSX_BLUE", 0, 0, 255},
    {L"IDSX_DARKBLUE", 0, 0, 153},
    {L"IDSX_COBALT", 39, 64, 139},
    {L"IDSX_BLUEZIRCON", 230, 228, 238},
    {L"IDSX_TANZANITE", 204, 204, 255},
    {L"IDSX_CORNFLOWER", 132, 112, 255},
    {L"IDSX_MIDNIGHTBLUE", 102, 51, 204},
    {L"IDSX_INDIGO", 72, 61, 139},
    {L"IDSX_THISTLE", 255, 225, 255},
    {L"IDSX_LAVENDER", 238, 174, 238},
    {L"IDSX_VIOLET", 204, 0, 255},
    {L"IDSX_PANSY", 153, 0, 153},
    {L"IDSX_PLUM", 139, 71, 137},
    {L"IDSX_DARKPURPLE", 102, 0, 102},
    {L"IDSX_TAUPE", 205, 200, 177},
    {L"IDSX_BISQUE", 255, 228, 196},
    {L"IDSX_WHITE", 255, 255, 255},
    {L"IDSX_LIGHTGRAY", 218, 218, 218},
    {L"IDSX_GRAY", 192, 192, 192},
    {L"IDSX_DARKGRAY", 128, 128, 128},
    {L"IDSX_GRAPHITE", 99, 99, 99},
    {L"IDSX_BLACK", 0, 0, 0},
};

// Repeating the byte spreads 0 to 255 over the full 16 bits: 204 (0xcc) becomes 52428 (0xcccc),
// and 255 becomes 65535.
constexpr uint16_t Widen(uint8_t byte) {
    return static_cast<uint16_t>(byte * 257);
}

// The digits come out lowest first and are then turned round: 0x1234 is gathered as "4321". The
// loop runs at least once, so 0 gives "0", and 32 bits never need more than the 8 places.
std::wstring LowerHex(uint32_t value) {
    static const wchar_t kDigits[] = L"0123456789abcdef";
    wchar_t buffer[8];
    int n = 0;
    do {
        buffer[n++] = kDigits[value & 0xF];
        value >>= 4;
    } while (value != 0);
    std::wstring text;
    while (n > 0)
        text += buffer[--n];
    return text;
}

// The number at the start of a word with automatic base: hexadecimal after 0x or 0X, octal after a
// leading 0, else decimal; an optional sign; reading stops at the first character that does not belong.
// The result is the number modulo 2^32, so a 32-bit two's-complement pattern reads back unchanged.
uint32_t WordToNumber(const std::wstring& word) {
    size_t i = 0;
    bool negative = false;
    if (i < word.size() && (word[i] == L'+' || word[i] == L'-'))
        negative = word[i++] == L'-';
    int base = 10;
    if (i < word.size() && word[i] == L'0') {
        base = 8;
        // Without a hexadecimal digit after it, "0x" is no prefix: the base stays 8, reading stops
        // at the "x" and the result is 0.
        if (i + 2 < word.size() && (word[i + 1] == L'x' || word[i + 1] == L'X') &&
            HexDigitValue(word[i + 2]) >= 0) {
            base = 16;
            i += 2;
        }
    }
    uint32_t value = 0;
    for (; i < word.size(); ++i) {
        // Letters count as digits here, so the base has to cut them off: "12ab" gives 12, and "09"
        // gives 0 because 9 is not octal.
        const int digit = HexDigitValue(word[i]);
        if (digit < 0 || digit >= base)
            break;
        value = value * static_cast<uint32_t>(base) + static_cast<uint32_t>(digit);
    }
    return negative ? 0u - value : value;
}

// Reads the colour text straight from the stream's buffer.
class ColorTextReader {
public:
    // The facet belongs to the stream's locale, so the reader must not outlive the stream or a
    // change of its locale. Reading the buffer directly sets no stream state; ColorFromStream does
    // that itself.
    explicit ColorTextReader(std::wistream& stream)
        : fBuffer(stream.rdbuf()), fCType(std::use_facet<std::ctype<wchar_t>>(stream.getloc())) {}

    bool AtEnd() { return Peek() == kEnd; }
    bool AtSpace() {
        const auto c = Peek();
        return c != kEnd && fCType.is(std::ctype_base::space, static_cast<wchar_t>(c));
    }
    bool AtAlnum() {
        const auto c = Peek();
        return c != kEnd && fCType.is(std::ctype_base::alnum, static_cast<wchar_t>(c));
    }
    bool At(wchar_t c) { return Peek() == static_cast<std::wint_t>(c); }
    // Call only when not at the end, since the end mark would be turned into a character.
    wchar_t Take() { return static_cast<wchar_t>(fBuffer->sbumpc()); }
    void SkipSpace() {
        while (AtSpace())
            Take();
    }
    // A white-space separated word; with stopAtBar it also ends before a "|". Empty at the end.
    std::wstring Word(bool stopAtBar) {
        // The character that ends the word stays in the buffer for the caller to look at.
        SkipSpace();
        std::wstring word;
        while (!AtEnd() && !AtSpace() && !(stopAtBar && At(L'|')))
            word += Take();
        return word;
    }

private:
    static constexpr std::wint_t kEnd = WEOF;
    std::wint_t Peek() { return fBuffer->sgetc(); }

    std::wstreambuf* fBuffer;
    const std::ctype<wchar_t>& fCType;
};

// A code no colour has leaves the components standing as they are; a custom colour takes the number
// of the standard colour with its components, if any.
// An index outside the table reads as a custom colour: as the standard colour of its components
// when there is one, as a custom one writes and reads back.
void SettleStandardIndex(GXColor& color) {
    // A valid table index or the transparent code stays even when the components differ from the
    // table. Index 99 or the custom code with components 0, 0, 65535 becomes 25, the table's blue,
    // and with components the table lacks it becomes -1.
    if (color.standardIndex == kCustomColor || color.standardIndex < kTransparentColor ||
        color.standardIndex >= kStandardColorCount)
        color.standardIndex = FindStandardColorIndex(color.red, color.green, color.blue);
}

} // namespace

// Scales 16 bits down to 8, rounding down: 52428 gives 204, so standard colours come back exactly.
// Alpha and the standard index are not part of the result.
std::wstring ColorToHTMLString(const GXColor& color) {
    auto byte = [](uint16_t v) { return static_cast<unsigned>(v) * 255u / 65535u; };
    return L"#" + FormatHexDigits(byte(color.red), true) + FormatHexDigits(byte(color.green), true) +
           FormatHexDigits(byte(color.blue), true);
}

// With "0x" and a blank from the string table, entry 2 at alpha 65535 reads "0xffff 0x0 0x3333|
// 0xffff 0x2". A negative index is written as its 32-bit pattern, so -1 becomes ffffffff. The
// stream is left in decimal mode.
std::wostream& ColorToStream(std::wostream& stream, const GXColor& color) {
    const std::wstring p = GetStringByKey(L"IDSX_0X");
    const std::wstring s = GetStringByKey(L"IDSX_SPACE");
    // The digits are made here so that the stream's flags and locale cannot change them.
    stream << p << LowerHex(color.red) << s << p << LowerHex(color.green) << s << p << LowerHex(color.blue)
           << L"|" << s << p << LowerHex(color.alpha) << s << p
           << LowerHex(static_cast<uint32_t>(color.standardIndex)) << std::dec;
    return stream;
}

// Adds the text ColorToStream would write, without needing a stream. The cached strings are kept
// per thread, so threads do not share them.
void AppendColorText(std::wstring& text, const GXColor& color) {
    // Looked up again only when the string table changes: every page object writes colours.
    thread_local std::wstring prefix, space;
    thread_local uint64_t prefixGeneration = 0, spaceGeneration = 0;
    const std::wstring& p = GetStringByKeyCached(L"IDSX_0X", prefix, prefixGeneration);
    const std::wstring& s = GetStringByKeyCached(L"IDSX_SPACE", space, spaceGeneration);
    // The pieces are gathered in a buffer and appended at once; texts too long for it go piece by piece.
    wchar_t buffer[192]; // five prefixes, four blanks, five numbers and the bar
    // The limit of 16 keeps the buffer from overflowing: nine pieces take at most 144 places, five
    // numbers of up to 8 digits take 40 and the bar 1, which makes 185 of 192.
    const bool gathered = p.size() <= 16 && s.size() <= 16;
    size_t n = 0;
    auto flush = [&] {
        text.append(buffer, n);
        n = 0;
    };
    auto put = [&](const std::wstring& piece) {
        if (gathered) {
            n = static_cast<size_t>(std::copy(piece.begin(), piece.end(), buffer + n) - buffer);
        } else {
            // Digits and the bar still go through the buffer, so they must be appended before this
            // piece to keep the order.
            flush();
            text += piece;
        }
    };
    auto hex = [&](uint32_t value) {
        static const wchar_t kDigits[] = L"0123456789abcdef";
        wchar_t digits[8];
        int count = 0;
        do {
            digits[count++] = kDigits[value & 0xF];
            value >>= 4;
        } while (value != 0);
        while (count > 0)
            buffer[n++] = digits[--count];
    };
    put(p);
    hex(color.red);
    put(s);
    put(p);
    hex(color.green);
    put(s);
    put(p);
    hex(color.blue);
    buffer[n++] = L'|';
    put(s);
    put(p);
    hex(color.alpha);
    put(s);
    put(p);
    hex(static_cast<uint32_t>(color.standardIndex));
    flush();
}

std::wistream& ColorFromStream(std::wistream& stream, GXColor& color) {
    // The true argument keeps the sentry from skipping white space; the reader does that itself.
    // Every failure return leaves color untouched.
    std::wistream::sentry sentry(stream, true);
    if (!sentry || stream.rdbuf() == nullptr) {
        stream.setstate(std::ios_base::failbit);
        return stream;
    }
    ColorTextReader reader(stream);
    const std::wstring red = reader.Word(false);
    const std::wstring green = reader.Word(false);
    // The bar may follow blue without a blank, so this word has to stop there.
    const std::wstring blue = reader.Word(true);
    if (blue.empty() && reader.AtEnd()) {
        // The input ended before the three components.
        stream.setstate(std::ios_base::failbit | std::ios_base::eofbit);
        return stream;
    }

    bool bar = false;
    if (reader.At(L'|')) {
        reader.Take();
        bar = true;
    } else {
        // A blank before the bar is accepted as well.
        reader.SkipSpace();
        if (reader.At(L'|')) {
            reader.Take();
            bar = true;
        } else if (!reader.AtEnd()) {
            // Not a tail: pass over the word that stands there.
            reader.Take();
            while (reader.AtAlnum())
                reader.Take();
        }
    }

    std::wstring alpha;
    std::wstring index;
    if (bar) {
        alpha = reader.Word(false);
        reader.SkipSpace();
        if (!reader.AtEnd()) {
            // The first character is taken whatever it is, so a sign is kept and "-1" reads as a
            // whole. After it only letters and digits belong, so in "0x2;" the ";" stays in the
            // stream.
            index += reader.Take();
            while (reader.AtAlnum())
                index += reader.Take();
        }
    }
    // Reaching the end after a complete colour sets only eofbit, so the read still counts as a
    // success.
    if (reader.AtEnd())
        stream.setstate(std::ios_base::eofbit);

    // Components keep their low 16 bits: 0x1ffff becomes 0xffff.
    color.red = static_cast<uint16_t>(WordToNumber(red));
    color.green = static_cast<uint16_t>(WordToNumber(green));
    color.blue = static_cast<uint16_t>(WordToNumber(blue));
    if (bar) {
        color.alpha = static_cast<uint16_t>(WordToNumber(alpha));
        color.standardIndex = static_cast<int32_t>(WordToNumber(index));
    } else {
        // Without a tail the colour gets full alpha and is looked up by its components: "0xffff
        // 0x0 0x3333" alone ends up with standard index 2.
        color.alpha = 65535;
        color.standardIndex = kCustomColor;
    }
    SettleStandardIndex(color);
    return stream;
}

// Needs no stream or locale and answers false, with color untouched, for any departure from the
// layout. The prefix and separators are fixed here, whereas the writers take theirs from the
// string table, so text written with other entries is refused.
bool ColorFromWrittenText(std::wstring_view text, GXColor& color) {
    const wchar_t* at = text.data();
    const wchar_t* const end = at + text.size();
    // "0x" and one to eight hexadecimal digits; then the expected separator, or the end for the last.
    auto number = [&at, end](uint32_t& value, const wchar_t* separator) {
        // Three characters are the least a number can have, "0x" and one digit; a capital "X" is
        // refused.
        if (end - at < 3 || at[0] != L'0' || at[1] != L'x')
            return false;
        at += 2;
        value = 0;
        int digits = 0;
        for (int digit; at != end && (digit = HexDigitValue(*at)) >= 0; ++at, ++digits)
            value = value * 16u + static_cast<uint32_t>(digit);
        // More than 8 digits may have wrapped value, so the count decides, not the value.
        if (digits == 0 || digits > 8)
            return false;
        for (; *separator != L'\0'; ++separator, ++at)
            if (at == end || *at != *separator)
                return false;
        return true;
    };
    uint32_t red, green, blue, alpha, index;
    // The tests stop at the first number that fails, so the five values are used only once all of
    // them are set. The last number has no separator, and the end test after it refuses trailing
    // text.
    if (!number(red, L" ") || !number(green, L" ") || !number(blue, L"| ") || !number(alpha, L" ") ||
        !number(index, L"") || at != end)
        return false;
    color.red = static_cast<uint16_t>(red);
    color.green = static_cast<uint16_t>(green);
    color.blue = static_cast<uint16_t>(blue);
    color.alpha = static_cast<uint16_t>(alpha);
    color.standardIndex = static_cast<int32_t>(index);
    // The same settling as in ColorFromStream, so both readers give the same index for the same
    // text.
    SettleStandardIndex(color);
    return true;
}

GXColor GetStandardColor(int32_t n) {
    // A number outside the table falls back to the last entry, 46, which is black.
    if (!GASSERT(n >= 0 && n < kStandardColorCount, L""))
        n = kStandardColorCount - 1;
    const SStandardColor& entry = kStandardColors[n];
    GXColor color(Widen(entry.red), Widen(entry.green), Widen(entry.blue));
    color.standardIndex = n;
    return color;
}

// Only exact 16-bit matches count: 52428 matches a table byte of 204, 52429 does not. The lowest
// matching index wins, and -1 is also the code of a custom colour.
int32_t FindStandardColorIndex(uint16_t red, uint16_t green, uint16_t blue) {
    for (int32_t n = 0; n < kStandardColorCount; ++n) {
        const SStandardColor& entry = kStandardColors[n];
        if (Widen(entry.red) == red && Widen(entry.green) == green && Widen(entry.blue) == blue)
            return n;
    }
    return -1;
}

namespace {

// In force until OSInitSelectionColors runs; the same three numbers are its fallbacks.
GXColor gSelectionColor(65278, 55753, 39819);
// Indexed by code + 2, so transparent (-2) lands at 0, custom (-1) at 1 and black (46) at 48.
int32_t gColorNameIndexes[kStandardColorCount + 2] = {}; // transparent, custom, then 0 to 46
bool gColorNamesFilled = false;

// Keeps string-table indexes rather than the names themselves. A further call overwrites them all,
// which is how InitStandardColorTable renews them.
void FillColorNameIndexes() {
    gColorNameIndexes[0] = static_cast<int32_t>(GetStringIndexByKey(L"IDSX_TRANSPARENT"));
    gColorNameIndexes[1] = static_cast<int32_t>(GetStringIndexByKey(L"IDSX_CUSTOM"));
    for (int32_t n = 0; n < kStandardColorCount; ++n)
        gColorNameIndexes[n + 2] = static_cast<int32_t>(GetStringIndexByKey(kStandardColors[n].nameKey));
    gColorNamesFilled = true;
}

uint16_t SelectionComponent(const wchar_t* key, uint16_t fallback) {
    const std::wstring text = GetStringByKey(key);
    wchar_t* end = nullptr;
    const long value = std::wcstol(text.c_str(), &end, 10);
    // An empty text, one that does not start with a number, or a value outside 0 to 65535 gives
    // the fallback. A number too large for long is clamped by wcstol and so refused as well. Text
    // after the number is ignored.
    if (text.empty() || end == text.c_str() || value < 0 || value > 65535)
        return fallback;
    return static_cast<uint16_t>(value);
}

} // namespace

void OSInitSelectionColors() {
    // Each component falls back on its own, so one unusable entry does not discard the other two.
    gSelectionColor = GXColor(SelectionComponent(L"IDSX_LINUX_SEL_COLOR_RED", 65278),
                              SelectionComponent(L"IDSX_LINUX_SEL_COLOR_GREEN", 55753),
                              SelectionComponent(L"IDSX_LINUX_SEL_COLOR_BLUE", 39819));
    gSelectionColor.standardIndex = kCustomColor;
}

// Both steps read the string table, so its entries have to be in place before this call; the
// results are kept until the next one.
void InitStandardColorTable() {
    OSInitSelectionColors();
    FillColorNameIndexes();
}

GXColor GetSelectionColor() {
    return gSelectionColor;
}

GXColor GetTranslucentSelectionColor() {
    GXColor color = gSelectionColor;
    // About 31 percent of the full 65535. The change is made to a copy, so the shared selection
    // colour keeps its alpha.
    color.alpha = 20480;
    return color;
}

bool IsValidColorCode(int32_t code) {
    return code >= kTransparentColor && code < kStandardColorCount;
}

// The special codes arrive as large unsigned numbers, 0xffffffff for custom and 0xfffffffe for
// transparent, hence the signed comparison. *isTableColor says only that the index is not special:
// 100 sets it to true while the result is false, so look at the result first.
bool IsValidColorIndex(uint32_t index, bool* isTableColor) {
    const auto code = static_cast<int32_t>(index);
    const bool special = code == kCustomColor || code == kTransparentColor;
    if (isTableColor)
        *isTableColor = !special;
    return special || index < static_cast<uint32_t>(kStandardColorCount);
}

int32_t GetStandardColorStringID(int32_t code) {
    if (!GASSERT(IsValidColorCode(code), L""))
        return -1;
    // Covers a call that comes before InitStandardColorTable.
    if (!gColorNamesFilled)
        FillColorNameIndexes();
    return gColorNameIndexes[code + 2];
}

std::wstring GetStandardColorName(int32_t code) {
    if (!GASSERT(code >= kCustomColor && code < kStandardColorCount, L"") && code != kTransparentColor)
        return std::wstring();
    const int32_t index = GetStandardColorStringID(code);
    // A negative index means there is no name to look up, and the result is empty.
    return index < 0 ? std::wstring() : GetStringByIndex(static_cast<uint32_t>(index));
}

// An invalid code gives way to fallback, and an invalid fallback to black: code 60 with fallback
// 25 gives blue, with fallback -7 black.
GXColor GetColorFromCode(int32_t code, int32_t fallback) {
    if (!IsValidColorCode(code))
        code = IsValidColorCode(fallback) ? fallback : kStandardColorCount - 1;
    if (code >= 0)
        return GetStandardColor(code);
    // Custom and transparent have no table entry, so the colour keeps its default components and
    // only carries the code.
    GXColor color;
    color.standardIndex = code;
    return color;
}
