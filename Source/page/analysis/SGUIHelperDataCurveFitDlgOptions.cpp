// The curve-fit box options record: its defaults and where it keeps its text appearance.
#include "page/analysis/SGUIHelperDataCurveFitDlgOptions.h"

#include "page/analysis/GUIHelper.h"

// Seeds a record's font from the default text style and exposes its text settings as pointers, so
// edits through them change the record itself.
SGUIHelperDataCurveFitDlgOptions::SGUIHelperDataCurveFitDlgOptions() {
    GFontSpec style;
    InitDefaultTextStyle(style, false);
    m_fontName = style.m_name;
    // Replaces the member initializer's 10, which is set before this body runs.
    m_fontSize = GetHelperTextSize(style.m_size);
    m_textColor = GetStandardColor(46);
    m_secondColor = GXColor(0, 0, 0);
}

// The record must outlive the result, which holds addresses of its members.
STextAppearanceFields CurveFitAppearanceFields(SGUIHelperDataCurveFitDlgOptions& options) {
    STextAppearanceFields fields;
    fields.fontSet = &options.m_bFontNameGiven;
    fields.fontName = &options.m_fontName;
    fields.sizeSet = &options.m_bFontSizeGiven;
    fields.fontSize = &options.m_fontSize;
    options.m_styles.PointFields(fields);
    fields.textColorSet = &options.m_bTextColorGiven;
    fields.textColor = &options.m_textColor;
    return fields;
}
