#pragma once
// The options of thermometers as their dialog and the page's option editing exchange them: each value
// has a set flag before it (common to the selected thermometers / to be applied). Second-axis units:
// 0 none, 1 Celsius, 2 Fahrenheit (3 Kelvin only from documents).

#include <cstdint>
#include <string>
#include <vector>

struct SGUIThermometerDlgOptions {
    bool m_bColumnSet = true;
    std::vector<std::wstring> m_ColumnNames;
    std::wstring m_ColumnName;
    bool m_bHideNameSet = true;
    bool m_HideName = false;
    bool m_bLogSet = true;
    bool m_Log = false;
    bool m_bMinSet = true;
    double m_Min = 0.0;
    bool m_bMaxSet = true;
    double m_Max = 100.0;
    bool m_bUnitsSet = true;
    int32_t m_SecondAxisUnits = 0;
    bool m_bUnitsTextSet = true;
    std::wstring m_UnitsText;
};
