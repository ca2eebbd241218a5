#pragma once
// The options of digital meters as their dialog and the page's option editing exchange them: each
// value has a set flag before it (common to the selected meters / to be applied).

#include "core/GXColor.h"

#include <string>
#include <vector>

struct SGUIDigitalMeterDlgOptions {
    bool m_bColumnSet = true;
    std::vector<std::wstring> m_ColumnNames;
    std::wstring m_ColumnName;
    bool m_bBlackTextSet = true;
    bool m_BlackText = false;
    bool m_bColorSet = true;
    GXColor m_Color;
    bool m_Transparent = false;
    bool m_bFontNameSet = true;
    std::wstring m_FontName;
    bool m_bBoldSet = true;
    bool m_Bold = false;
    bool m_bItalicSet = true;
    bool m_Italic = false;
    bool m_bAlarmEnabledSet = true;
    bool m_AlarmEnabled = false;
    bool m_bAlarmAboveSet = true;
    bool m_AlarmAbove = true;
    bool m_bAlarmLimitSet = true;
    double m_AlarmLimit = 0.0;
    bool m_bAlertSoundSet = true;
    bool m_AlertSound = false;
    bool m_bShortNameSet = true;
    bool m_UseShortName = false;
};
