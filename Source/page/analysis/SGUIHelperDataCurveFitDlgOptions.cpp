// The curve-fit box options record: its defaults.
#include "page/analysis/SGUIHelperDataCurveFitDlgOptions.h"

#include "page/analysis/GUIHelper.h"

SGUIHelperDataCurveFitDlgOptions::SGUIHelperDataCurveFitDlgOptions() {
    GFontSpec style;
    InitDefaultTextStyle(style, false);
    m_fontName = style.m_name;
    m_fontSize = GetHelperTextSize(style.m_size);
    m_textColor = GetStandardColor(46);
    m_secondColor = GXColor(0, 0, 0);
}
