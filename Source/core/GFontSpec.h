#pragma once
// How a piece of text is drawn: size, alignment, style flags, family code, colour, face name and
// rotation. Page objects, graph labels, style runs and table cells hold one by value and keep it in
// documents as a "Font" element.

#include "core/GXColor.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

class GFileIO;

class GFontSpec {
public:
    // Positions in m_styles. The last three flags are kept, compared and written, not interpreted here.
    enum EStyle { kStyleBold = 0, kStyleItalic = 1, kStyleUnderline = 2, kStyleCount = 6 };

    // The default text style (InitDefaultTextStyle without its flag).
    GFontSpec();
    // Copies every field but the colour's alpha and standard index, which keep their defaults
    // (assignment: their current values).
    GFontSpec(const GFontSpec& other);
    GFontSpec& operator=(const GFontSpec& other);
    // The same, taking the other's name and leaving it empty.
    GFontSpec(GFontSpec&& other) noexcept;
    GFontSpec& operator=(GFontSpec&& other) noexcept;

    // Every field but the colour's alpha and standard index.
    bool operator==(const GFontSpec& other) const;
    bool operator!=(const GFontSpec& other) const { return !(*this == other); }

    // An empty name, or one the system has, is stored as it is; any other gives the default font's name.
    void SetFontName(const std::wstring& name);

    // Writes the "Font" element. Free texts are escaped; numbers are written in the "C" form.
    void WriteToXKDXStream(std::wostream& stream) const;
    // The same element appended to a text of gathered markup.
    void AppendElements(std::wstring& out) const;
    // Reads the children of a "Font" element whose start tag was just read, up to its closing tag or
    // the end of the input; children it does not know are dropped.
    void ReadFromFile(GFileIO& reader);
    // One child of the "Font" element; true when handled (the closing tag included).
    bool ProcessTag(GFileIO& reader, int32_t tag);

    // The (begin, end) HTML texts of the set styles, in the order bold, italic, underline.
    std::vector<std::pair<std::wstring, std::wstring>> GetHTMLStyleTags() const;

    int32_t m_size = 12;
    int32_t m_justification = 0; // 0 left, 1 centre, 2 right
    int32_t m_verticalJustification = 0;
    bool m_styles[kStyleCount] = {false, false, false, false, false, false};
    int32_t m_family = 3;
    GXColor m_color; // only red, green and blue are copied, compared and read
    std::wstring m_name;
    int32_t m_extra = 0; // copied and compared, never written
    double m_rotation = 0.0;

private:
    void CopyFields(const GFontSpec& other);
    void MoveFields(GFontSpec& other);
};

// Fills the font with the default text style: size 12, the justification of the
// "IDSX_TEXT_JUSTIFICATION_DEFAULT" setting ("center" 1, "right" 2, else 0), vertical justification 0,
// no styles, family 1 with familyOne set and 3 without, and the platform's default font name.
void InitDefaultTextStyle(GFontSpec& font, bool familyOne);

// The font families of the system, as the platform layer lists them once it can. While none are
// listed (before the shell starts, and in headless runs) every name counts as available and the
// default font is the "IDSX_DEFAULT_FONT_LINUX" text.
void SetSystemFontFamilies(const std::vector<std::wstring>& families);
// The "IDSX_DEFAULT_FONT_LINUX" text when the system has that family, else the first family listed.
std::wstring OSDefaultFontName();
bool OSIsFontAvailable(const std::wstring& name);
