#pragma once
// The options of gauges as their dialog and the page's option editing exchange them: each value has a
// set flag before it (common to the selected gauges / to be applied).

#include <string>
#include <vector>

struct SGUIGaugeDlgOptions {
    bool m_bColumnSet = true;
    std::vector<std::wstring> m_ColumnNames;
    std::wstring m_ColumnName;
    bool m_bHideNameSet = true;
    bool m_HideName = false;
    bool m_bAutoscaleSet = true;
    bool m_Autoscale = false;
    bool m_bLogSet = true;
    bool m_Log = false;
    bool m_bMinSet = true;
    double m_Min = 0.0;
    bool m_bMaxSet = true;
    double m_Max = 100.0;
};
