// The checks of a Cartesian graph's options record before it is applied: each failed check shows its
// message and answers its code; 0 accepts.
#include "page/graph/GUIGraphCartesian.h"

#include "core/GTextUtils_Resources.h"
#include "core/OSServices.h"

#include <algorithm>
#include <cmath>

namespace {

// Shows the message and hands the code back, so a check can refuse in one return. A code does not
// name one message: 2 stands for equal limits as well as for log limits that are not positive.
int32_t Refuse(const wchar_t* key, int32_t code) {
    MessageBox(GetStringByKey(key));
    return code;
}

// The limit checks shared by the left and the right Y axis.
int32_t CheckYLimits(const SYAxisDlgOptions& o) {
    // Equal limits are refused only in mode 2; in other modes they pass here and are replaced when
    // the record is applied. This test comes before the finite ones, so two equal infinities give
    // 2, while a NaN equals nothing and goes on to 5 or 6.
    if (o.m_MinDefined && o.m_MaxDefined && o.m_AutoscaleDefined && o.m_Autoscale == 2 && o.m_Min == o.m_Max)
        return Refuse(L"IDSX_BAD_AXISMINMAX", 2);
    if (o.m_MinDefined && !std::isfinite(o.m_Min))
        return Refuse(L"IDSX_BAD_AXISMIN", 5);
    if (o.m_MaxDefined && !std::isfinite(o.m_Max))
        return Refuse(L"IDSX_BAD_AXISMAX", 6);
    return 0;
}

int32_t CheckLogAllowed(bool log, bool allowed, bool modeDefined, int32_t mode) {
    if (log && !allowed)
        return Refuse(L"IDSX_BAD_LOGAXISCOLUMN", 11);
    // Mode 1 cannot go with a log axis, but is looked at only when the record defines the mode.
    if (log && modeDefined && mode == 1)
        return Refuse(L"IDSX_BAD_LOG_AUTOSCALE", 11);
    return 0;
}

// Zero and negative numbers have no logarithm, so a log axis from 0 to 100 is bad and one from 1
// to 100 passes. The mode has to be defined, but its value does not matter.
bool LogLimitsBad(const SYAxisDlgOptions& o) {
    return o.m_Log && o.m_MinDefined && o.m_MaxDefined && o.m_AutoscaleDefined &&
           (o.m_Min <= 0 || o.m_Max <= 0);
}

} // namespace

int32_t ValidateXAxisOptions(const SXAxisDlgOptions& o) {
    if (o.m_MinDefined && o.m_MaxDefined && o.m_AutoscaleDefined && o.m_Autoscale == 2 && o.m_Min == o.m_Max)
        return Refuse(L"IDSX_BAD_AXISMINMAX", 1);
    // The X limits must be finite only in modes 2 and 3, while CheckYLimits asks it in every mode.
    if (o.m_AutoscaleDefined && (o.m_Autoscale == 2 || o.m_Autoscale == 3)) {
        if (o.m_MinDefined && !std::isfinite(o.m_Min))
            return Refuse(L"IDSX_BAD_AXISMIN", 3);
        if (o.m_MaxDefined && !std::isfinite(o.m_Max))
            return Refuse(L"IDSX_BAD_AXISMAX", 4);
    }
    // An empty X column is a question, not an error: Yes goes on with the checks, No gives 7.
    if (o.m_XColumnDefined && o.m_XColumn.empty() && !YesNo(GetStringByKey(L"IDSX_NO_XAXIS_TO_DISPLAY")))
        return 7;
    if (const int32_t code = CheckLogAllowed(o.m_Log, o.m_LogAllowed, o.m_AutoscaleDefined, o.m_Autoscale))
        return code;
    if (o.m_Log && o.m_MinDefined && o.m_MaxDefined && o.m_AutoscaleDefined && (o.m_Min <= 0 || o.m_Max <= 0))
        return Refuse(L"IDSX_BAD_LOGAXISMINMAX", 1);
    if (o.m_AutoscaleDefined && o.m_Autoscale == 4 && !std::isfinite(o.m_StripWidth))
        return Refuse(L"IDSX_BAD_STRIPCHART_WIDTH", 12);
    return 0;
}

int32_t ValidateYAxisOptions(const SYAxisDlgOptions& o) {
    if (const int32_t code = CheckYLimits(o))
        return code;
    if (o.m_ColumnsDefined && o.m_ColumnIDs.empty() && !YesNo(GetStringByKey(L"IDSX_NO_YAXIS_TO_DISPLAY")))
        return 8;
    if (const int32_t code = CheckLogAllowed(o.m_Log, o.m_LogAllowed, o.m_AutoscaleDefined, o.m_Autoscale))
        return code;
    if (LogLimitsBad(o))
        return Refuse(L"IDSX_BAD_LOGAXISMINMAX", 2);
    return 0;
}

int32_t ValidateRightYAxisOptions(const SYAxisDlgOptions& right, const SYAxisDlgOptions& left) {
    // A hidden right axis is accepted with none of its entries looked at.
    if (!right.m_RightAxis)
        return 0;
    if (const int32_t code = CheckYLimits(right))
        return code;
    // Neither answer accepts an empty right axis: Yes gives 9, No gives 8, and the caller can tell
    // them apart.
    if (right.m_ColumnsDefined && right.m_ColumnIDs.empty())
        return YesNo(GetStringByKey(L"IDSX_ATLEAST_ONE_TRACE_TO_DISPLAY")) ? 9 : 8;
    // Stands before the log permission check, unlike on the left axis, so a record that fails both
    // gives 2 here and not 11.
    if (LogLimitsBad(right))
        return Refuse(L"IDSX_BAD_LOGAXISMINMAX", 2);
    if (const int32_t code =
            CheckLogAllowed(right.m_Log, right.m_LogAllowed, right.m_AutoscaleDefined, right.m_Autoscale))
        return code;
    int32_t code = 0;
    // A trace belongs to one Y axis only. Right {3, 5} against left {3, 4} shares 3 and gives 10;
    // without both lists defined there is nothing to compare.
    if (right.m_ColumnsDefined && left.m_ColumnsDefined)
        for (int32_t id : right.m_ColumnIDs)
            if (std::find(left.m_ColumnIDs.begin(), left.m_ColumnIDs.end(), id) != left.m_ColumnIDs.end())
                code = Refuse(L"IDSX_SAME_TRACES", 10);
    return code;
}

// The first block that fails ends the checks, so later blocks show no messages. The left block
// goes along with the right one for the comparison of their traces.
int32_t ValidateSGUIGraphCartesianMultiDlgOptions(const SGUIGraphCartesianMultiDlgOptions& options) {
    if (const int32_t code = ValidateXAxisOptions(options.m_XAxis))
        return code;
    if (const int32_t code = ValidateYAxisOptions(options.m_YAxis))
        return code;
    return ValidateRightYAxisOptions(options.m_RightYAxis, options.m_YAxis);
}
