// Mapping a box options record's text fields to the appearance record and back.
#include "page/STextAppearance.h"

namespace {

// A null source leaves the destination at the value it already had, which for a new
// STextAppearance is the member's default.
template <class T> void Read(const T* from, T& to) {
    if (from != nullptr)
        to = *from;
}

template <class T> void Write(const T& from, T* to) {
    if (to != nullptr)
        *to = from;
}

} // namespace

// Starts from a default record and overwrites only what the fields point to. With fontSize null
// and sizeSet null, for example, the result keeps size 10 with its set flag true.
STextAppearance TextAppearanceFromFields(const STextAppearanceFields& fields, int32_t layoutKind) {
    STextAppearance appearance;
    // Kinds outside 1 and 2 fall back to the full layout: 2 stays 2, while 7 or -1 becomes 0.
    appearance.m_layoutKind = layoutKind == 1 || layoutKind == 2 ? layoutKind : 0;
    Read(fields.fontSet, appearance.m_bFontSet);
    Read(fields.fontName, appearance.m_fontName);
    Read(fields.sizeSet, appearance.m_bSizeSet);
    Read(fields.fontSize, appearance.m_fontSize);
    Read(fields.boldSet, appearance.m_bBoldSet);
    Read(fields.bold, appearance.m_bBold);
    Read(fields.italicSet, appearance.m_bItalicSet);
    Read(fields.italic, appearance.m_bItalic);
    Read(fields.underlineSet, appearance.m_bUnderlineSet);
    Read(fields.underline, appearance.m_bUnderline);
    Read(fields.textColorSet, appearance.m_bTextColorSet);
    Read(fields.textColor, appearance.m_textColor);
    Read(fields.backgroundSet, appearance.m_bBackgroundSet);
    Read(fields.backgroundColor, appearance.m_backgroundColor);
    Read(fields.backgroundTransparent, appearance.m_bBackgroundTransparent);
    return appearance;
}

// The set flags are written beside the values and do not gate them: a value goes back even when
// its flag is clear. The layout kind has no field and is dropped.
void TextAppearanceToFields(const STextAppearance& appearance, const STextAppearanceFields& fields) {
    Write(appearance.m_bFontSet, fields.fontSet);
    Write(appearance.m_fontName, fields.fontName);
    Write(appearance.m_bSizeSet, fields.sizeSet);
    Write(appearance.m_fontSize, fields.fontSize);
    Write(appearance.m_bBoldSet, fields.boldSet);
    Write(appearance.m_bBold, fields.bold);
    Write(appearance.m_bItalicSet, fields.italicSet);
    Write(appearance.m_bItalic, fields.italic);
    Write(appearance.m_bUnderlineSet, fields.underlineSet);
    Write(appearance.m_bUnderline, fields.underline);
    Write(appearance.m_bTextColorSet, fields.textColorSet);
    Write(appearance.m_textColor, fields.textColor);
    Write(appearance.m_bBackgroundSet, fields.backgroundSet);
    Write(appearance.m_backgroundColor, fields.backgroundColor);
    Write(appearance.m_bBackgroundTransparent, fields.backgroundTransparent);
}

void STextStyleChoice::Fill(const GFontSpec& font) {
    for (int32_t i = 0; i < kCount; ++i) {
        given[i] = true;
        on[i] = font.m_styles[i];
    }
}

// Styles not given keep the font's own state. With bold given and on, italic not given, and
// underline given but off, bold is turned on, italic stays as it was and underline is cleared.
void STextStyleChoice::ApplyTo(GFontSpec& font) const {
    for (int32_t i = 0; i < kCount; ++i)
        if (given[i])
            font.m_styles[i] = on[i];
}

// The fields then point into this object's arrays, so it must outlive their use and must not be
// moved meanwhile. The other fields are left alone.
void STextStyleChoice::PointFields(STextAppearanceFields& fields) {
    fields.boldSet = &given[GFontSpec::kStyleBold];
    fields.bold = &on[GFontSpec::kStyleBold];
    fields.italicSet = &given[GFontSpec::kStyleItalic];
    fields.italic = &on[GFontSpec::kStyleItalic];
    fields.underlineSet = &given[GFontSpec::kStyleUnderline];
    fields.underline = &on[GFontSpec::kStyleUnderline];
}
