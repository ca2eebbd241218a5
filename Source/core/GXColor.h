#pragma once
// The colour value of the whole system, its text and HTML forms, and the 47 standard colours.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

class GXColor {
public:
    // Black, opaque, standard index 0.
    GXColor() = default;
    // A colour from a platform colour's components: opaque, standard index 0.
    GXColor(uint16_t redValue, uint16_t greenValue, uint16_t blueValue)
        : red(redValue), green(greenValue), blue(blueValue) {}

    uint16_t red = 0;
    uint16_t green = 0;
    uint16_t blue = 0;
    uint16_t alpha = 65535; // 65535 opaque, 0 fully transparent
    // 0 to 46 a standard colour, kCustomColor, or kTransparentColor.
    int32_t standardIndex = 0;
};

constexpr int32_t kCustomColor = -1;
constexpr int32_t kTransparentColor = -2;
constexpr int32_t kStandardColorCount = 47;

// Red, green and blue equal (alpha and standard index are not compared).
inline bool AreColorsEqual(const GXColor& a, const GXColor& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}
inline bool AreColorsDifferent(const GXColor& a, const GXColor& b) {
    return !AreColorsEqual(a, b);
}

// "#rrggbb" in lower-case hexadecimal, each component scaled down to a byte.
std::wstring ColorToHTMLString(const GXColor& color);

// The text form kept in documents and preferences: the hexadecimal red, green and blue, "|", then the
// alpha and the standard index. The stream is left in decimal.
std::wostream& ColorToStream(std::wostream& stream, const GXColor& color);
// The same text appended to a string.
void AppendColorText(std::wstring& text, const GXColor& color);
// Reads the text form. Numbers take their base from their prefix; unreadable numbers read as 0. Text
// without the "|" tail reads as opaque, and a colour without a standard index takes the number of the
// standard colour with its components, if any. The stream fails only when it ends before the first
// three numbers.
std::wistream& ColorFromStream(std::wistream& stream, GXColor& color);
// Reads text exactly in the written form ("0x" numbers of up to eight lower-case-prefixed hexadecimal
// digits, single spaces, the "|" tail, nothing around it) the same as ColorFromStream does; false,
// leaving the colour untouched, for any other text.
bool ColorFromWrittenText(std::wstring_view text, GXColor& color);

// Standard colour n (0 to 46), opaque, with standard index n. Another n is a programming error.
GXColor GetStandardColor(int32_t n);
// The number of the first standard colour with exactly these components (opacity not compared), or
// -1.
int32_t FindStandardColorIndex(uint16_t red, uint16_t green, uint16_t blue);

// The string-table index of a colour code's name: -2 transparent, -1 custom, 0 to 46 the standard
// colour's; -1 (reported) for any other code.
int32_t GetStandardColorStringID(int32_t code);
// The name text of a code (-2 to 46); another code is reported and gives an empty text.
std::wstring GetStandardColorName(int32_t code);
// The colour of a code: a standard code gives that colour, -1 and -2 black with that code; another
// code is replaced by the fallback under the same rules, and an invalid fallback gives black (46).
GXColor GetColorFromCode(int32_t code, int32_t fallback);
// -2, -1 and 0 to 46.
bool IsValidColorCode(int32_t code);
// The same for a colour index as platform records hold it: 0 to 46 are valid and name a table colour,
// the special indexes -1 and -2 are valid and name none; any other value is invalid. The flag, when
// given, tells whether the index names a table colour (true for an invalid index too).
bool IsValidColorIndex(uint32_t index, bool* isTableColor);

// Fills the name indexes of the standard colours and the selection colours (from the settings
// IDSX_LINUX_SEL_COLOR_RED, _GREEN and _BLUE); the application runs it once at start. Before it
// runs the selection colours hold their defaults.
void InitStandardColorTable();
// The selection colours from those settings (65278, 55753, 39819 where a setting is missing or out
// of range).
void OSInitSelectionColors();
// The colour that highlights selections (opaque), and the same with opacity 20480.
GXColor GetSelectionColor();
GXColor GetTranslucentSelectionColor();
