#pragma once
// The options of one or several Cartesian graphs as the graph options dialog, the axis dialogs and
// new graphs read and change them. Passed by value. Most settings are a defined flag and a value: a
// value is applied only when its flag is set, and editing several graphs at once clears the flag of
// every setting whose values differ between them.

#include "core/GXColor.h"
#include "data/GColumn.h"

#include <cstdint>
#include <string>
#include <vector>

struct SXAxisDlgOptions {
    bool m_XColumnDefined = true;
    std::vector<std::wstring> m_ColumnNames; // every distinct column name with units
    std::wstring m_XColumn;                  // name with units; empty when none
    bool m_AutoscaleDefined = true;
    int32_t m_Autoscale = 3; // 2 limits as entered, 4 strip chart
    bool m_MinDefined = true;
    double m_Min = 0.0;
    bool m_MaxDefined = true;
    double m_Max = 100.0;
    double m_StripWidth = 0.0; // decades on a logarithmic axis
    std::wstring m_Units;
    bool m_LabelAngleDefined = true;
    double m_LabelAngle = 0.0;
    bool m_AllValuesAsTicksDefined = true;
    bool m_AllValuesAsTicks = false;
    bool m_Log = false;
    bool m_LogDefined = true;
    bool m_LogAllowed = true;
    SColumnDisplayFormat m_Format;
};

struct SYAxisDlgOptions {
    std::wstring m_XColumn;
    bool m_ColumnsDefined = true;
    std::vector<int32_t> m_ColumnIDs;
    bool m_AutoscaleDefined = true;
    int32_t m_Autoscale = 3;
    bool m_MinDefined = true;
    double m_Min = 0.0;
    bool m_MaxDefined = true;
    double m_Max = 100.0;
    bool m_LabelDefined = true;
    std::wstring m_Label;
    std::wstring m_Units; // of the axis's column when it has exactly one
    bool m_RightAxisDefined = true;
    bool m_RightAxis = false;
    bool m_Log = false;
    bool m_LogDefined = true;
    bool m_LogAllowed = true;
    SColumnDisplayFormat m_Format;
};

struct SGUIGraphCartesianMultiDlgOptions {
    bool m_TraceErrorBarsDefined = true;
    bool m_TraceErrorBars = true;
    bool m_BaseErrorBarsDefined = true;
    bool m_BaseErrorBars = true;
    bool m_PointProtectorsDefined = true;
    bool m_PointProtectors = false;
    bool m_ConnectLinesDefined = true;
    bool m_ConnectLines = true;
    bool m_BarGraphDefined = true;
    bool m_BarGraph = false;
    bool m_ExamineDefined = true;
    bool m_Examine = false;
    bool m_TangentDefined = true;
    bool m_Tangent = false;
    bool m_InterpolateDefined = true;
    bool m_Interpolate = false;
    bool m_CursorReadoutsDefined = true;
    bool m_CursorReadouts = true;
    bool m_LegendDefined = true;
    bool m_Legend = false;
    bool m_TitleDefined = true;
    std::wstring m_Title;
    bool m_TitleColorDefined = true;
    GXColor m_TitleColor;
    bool m_MajorTickStyleDefined = true;
    int32_t m_MajorTickStyle = 1;
    bool m_MajorTickColorDefined = true;
    GXColor m_MajorTickColor;
    bool m_MinorTickStyleDefined = true;
    int32_t m_MinorTickStyle = 0;
    bool m_MinorTickColorDefined = true;
    GXColor m_MinorTickColor;
    bool m_AddNewDataDefined = true;
    bool m_AddNewData = false;
    bool m_RainbowDefined = false;
    bool m_Rainbow = false;
    SXAxisDlgOptions m_XAxis;
    SYAxisDlgOptions m_YAxis;
    SYAxisDlgOptions m_RightYAxis;
};
