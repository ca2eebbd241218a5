#pragma once
// The text appearance of a page object or analysis box as the appearance dialog edits it: font, size,
// styles and the two colours, each with its set flag (clear: the objects edited differ in it, and the
// dialog shows it undecided). The box options records keep their own font, style and colour fields;
// STextAppearanceFields names them, so that one pair of functions maps any of them to this record and
// back.

#include "core/GFontSpec.h"
#include "core/GXColor.h"

#include <cstdint>
#include <string>

struct STextAppearance {
    // 0 full (with the style boxes), 1 simple text, 2 one colour (no background).
    int32_t m_layoutKind = 0;
    bool m_bFontSet = true;
    std::wstring m_fontName;
    bool m_bSizeSet = true;
    int32_t m_fontSize = 10;
    bool m_bBoldSet = true;
    bool m_bBold = false;
    bool m_bItalicSet = true;
    bool m_bItalic = false;
    bool m_bUnderlineSet = true;
    bool m_bUnderline = false;
    bool m_bTextColorSet = false; // raised by the dialog when the user changes the colour
    GXColor m_textColor;
    bool m_bBackgroundSet = false;
    GXColor m_backgroundColor;
    bool m_bBackgroundTransparent = false;
};

// Where a box options record keeps each text setting; a null member is one the record lacks (it reads
// as set and unchanged, and is never written).
struct STextAppearanceFields {
    bool* fontSet = nullptr;
    std::wstring* fontName = nullptr;
    bool* sizeSet = nullptr;
    int32_t* fontSize = nullptr;
    bool* boldSet = nullptr;
    bool* bold = nullptr;
    bool* italicSet = nullptr;
    bool* italic = nullptr;
    bool* underlineSet = nullptr;
    bool* underline = nullptr;
    bool* textColorSet = nullptr;
    GXColor* textColor = nullptr;
    bool* backgroundSet = nullptr;
    GXColor* backgroundColor = nullptr;
    bool* backgroundTransparent = nullptr;
};

// The styles a box's text takes from the appearance window: bold, italic and underline (indexed as
// GFontSpec's flags), each with its given flag, as a box options record keeps them.
struct STextStyleChoice {
    static constexpr int32_t kCount = GFontSpec::kStyleUnderline + 1;
    bool given[kCount] = {true, true, true};
    bool on[kCount] = {false, false, false};

    // The font's styles, every one given.
    void Fill(const GFontSpec& font);
    // The given styles set on the font.
    void ApplyTo(GFontSpec& font) const;
    // The appearance fields of the three styles pointed here.
    void PointFields(STextAppearanceFields& fields);
};

// The appearance the record's fields hold, in the layout given.
STextAppearance TextAppearanceFromFields(const STextAppearanceFields& fields, int32_t layoutKind);
// Writes the appearance back into the record's fields.
void TextAppearanceToFields(const STextAppearance& appearance, const STextAppearanceFields& fields);

// The appearance dialog in the layout of the kind (1 simple text, 2 one colour, any other the full
// layout); the record's layout kind becomes the layout shown. True on OK. Until its window exists the
// dialog responder answers ("OSAppearanceDialog").
bool OSAppearanceDialog(int32_t kind, STextAppearance& record);
