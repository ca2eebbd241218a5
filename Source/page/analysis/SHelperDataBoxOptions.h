#pragma once
// The options record the statistics and integral boxes share: each entry after the first has a "given"
// flag in front of it, and applying the record sets only the entries whose flag is set. The five pairs of
// style switches, the second colour and the last reserved flag are carried for the dialog, never applied.

#include "core/GXColor.h"
#include "page/STextAppearance.h"

#include <cstdint>
#include <string>

struct SHelperDataBoxOptions {
    // The default text style's font name, the box text size, standard colour 46, precision 4 in
    // significant figures, visible, over the selected range.
    SHelperDataBoxOptions();

    int32_t m_version = 1;
    bool m_fontNameGiven = true;
    std::wstring m_fontName;
    bool m_fontSizeGiven = true;
    int32_t m_fontSize = 9;
    bool m_styleSwitches[10] = {true, false, true, false, true, false, true, false, true, false};
    STextStyleChoice m_styles;
    bool m_textColorGiven = true;
    GXColor m_textColor;
    bool m_secondColorFlag = true;
    GXColor m_secondColor{0, 0, 0};
    bool m_reserved = false;
    bool m_precisionGiven = true;
    int32_t m_precision = 4;
    bool m_precisionKindGiven = true;
    bool m_precisionDecimal = false;
    bool m_visibleGiven = true;
    bool m_visible = true;
    bool m_entireRangeGiven = true;
    bool m_entireRange = false;
};

// Where the record keeps the font name, size, styles and text colour for the appearance dialog; the
// style switches are not the boxes' and stay out of it.
STextAppearanceFields GetTextAppearanceFields(SHelperDataBoxOptions& record);

class GUIHelperData;

// The record of the box: the text style's name, size and colour, the precision and its kind, the
// visibility and the entire-range setting; every flag set.
void FillHelperDataBoxOptions(const GUIHelperData& box, SHelperDataBoxOptions& record);
// Applies the given entries; true when the entire-range setting changed (the box must recalculate).
bool ApplyHelperDataBoxOptions(GUIHelperData& box, const SHelperDataBoxOptions& record);
