// The X-axis options dialog logic over the platform's controls.
#include "dialogs/graph/GXOptionsDlg.h"

#include "core/GHelpTopics.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "data/GColumn.h"
#include "data/GDataWorld.h"
#include "dialogs/GDialogs.h"
#include "page/graph/GUIGraphCartesian.h"

#include <cmath>

namespace {

// Moves the X-axis settings between the caller's options record and the dialog's controls.
// Initialize fills the controls, the change handlers keep the remembered limits and the dependent
// controls in step, and OnOK reads everything back and validates the record. The minimum field
// does double duty: in strip-chart mode it holds a width, otherwise the left limit. The handlers
// share mControlsReady, which keeps a field filled by code from being taken for typing, and
// fShown, which remembers the numbers behind the displayed texts.
constexpr int32_t kStripChart = 4;

// The resource texts from the first key (or the one after it) up to, not including, the last.
std::vector<std::wstring> StringRange(const wchar_t* first, const wchar_t* last, uint32_t skip = 0) {
    // The string table is walked by index, so the keys of one list must lie next to each other in
    // it. With the first key at index 100, the last at 104 and a skip of 1, the result is the
    // texts 101, 102 and 103. If the start is not below the end, the list is empty.
    std::vector<std::wstring> texts;
    const uint32_t end = GetStringIndexByKey(last);
    for (uint32_t i = GetStringIndexByKey(first) + skip; i < end; ++i)
        texts.push_back(GetStringByIndex(i));
    return texts;
}

std::wstring General(double value) {
    return FormatNumber(value, 12, 0);
}

} // namespace

// The order matters: the pop-up, the remembered limits and the strip width must be set before
// OnAutoscalePopup runs, because it reads all of them to fill the limit fields.
void GXOptionsDlg::Initialize(SPlatformDialog* dialog, SXAxisDlgOptions* options) {
    m_dialog = dialog;
    mOptions = options;
    if (!Assert(dialog != nullptr && options != nullptr, "GXOptionsDlg", "Initialize", __LINE__,
                L"No dialog or no options"))
        return;
    OSSetPopupItems(dialog, kColumnPopup, options->m_ColumnNames,
                    options->m_XColumnDefined ? options->m_XColumn : std::wstring(), -1);
    // The record holds one pair of limits, which belongs to the scale now in use. The other scale
    // starts from defaults: 0 to 100 for linear, 1 to 1000000 for logarithmic, whose limits must
    // be above zero.
    if (options->m_Log) {
        mLogMin = options->m_Min;
        mLogMax = options->m_Max;
        mLinearMin = 0.0;
        mLinearMax = 100.0;
    } else {
        mLinearMin = options->m_Min;
        mLinearMax = options->m_Max;
        mLogMin = 1.0;
        mLogMax = 1000000.0;
    }
    // Outside strip-chart mode the width to offer is the span of the linear limits. Limits of 10
    // and 60 give 50, and fabs gives the same for a reversed axis from 60 to 10. A logarithmic
    // record gives 100, from the default linear limits.
    mStripChartWidth =
        options->m_Autoscale == kStripChart ? options->m_StripWidth : std::fabs(mLinearMax - mLinearMin);
    OSSetPopupItems(dialog, kAutoscalePopup, StringRange(L"IDSX_AUTOSCALE_SC_0", L"IDSX_AUTOSCALE_SC_LAST"),
                    L"", options->m_AutoscaleDefined ? options->m_Autoscale : -1);
    OnAutoscalePopup();
    // The skip of 1 leaves out the text at the start key itself, so the list begins with the entry
    // after it.
    const std::vector<std::wstring> angles =
        StringRange(L"IDSX_XTICK_START_ROTATION", L"IDSX_XTICK_LAST_ROTATION", 1);
    std::wstring shown;
    // The angle is matched as text, so an entry counts only if it is spelled exactly as General
    // writes the number. An angle that is not in the list leaves the combo text empty.
    if (options->m_LabelAngleDefined)
        for (const std::wstring& angle : angles)
            if (angle == General(options->m_LabelAngle))
                shown = angle;
    OSSetPopupItems(dialog, kAngleCombo, angles, shown, -1);
    OSSetControlText(dialog, kAngleCombo, shown);
    OSTriStateSetState(dialog, kShowAllCheck, options->m_AllValuesAsTicksDefined,
                       options->m_AllValuesAsTicks);
    OSTriStateSetState(dialog, kLogCheck, options->m_LogDefined, options->m_Log);
    OSEnableControl(dialog, kShowAllCheck, !options->m_Log);
}

// Leaves mControlsReady false on return, so the caller must set it again once it has finished with
// the controls; otherwise later typing would be ignored by OnMinEdit and OnMaxEdit.
void GXOptionsDlg::ShowLimits(double min, double max) {
    mControlsReady = false;
    fShown.Show(m_dialog, kMinEdit, min, General(min));
    fShown.Show(m_dialog, kMaxEdit, max, General(max));
}

void GXOptionsDlg::OnAutoscalePopup() {
    if (mOptions == nullptr)
        return;
    const int32_t mode = OSGetPopupIndex(m_dialog, kAutoscalePopup);
    // The mode is stored before the rest because OnLogCheck, called below for a strip chart,
    // decides from the record's m_Autoscale and not from the pop-up.
    mOptions->m_Autoscale = mode;
    const bool typed = mode == 2 || mode == 3 || mode == kStripChart;
    OSEnableControl(m_dialog, kMinEdit, typed);
    OSEnableControl(m_dialog, kMaxEdit, typed);
    // Filling a field may raise its change handler. While this flag is false those handlers return
    // at once, so a width put into the minimum field is not stored as a limit.
    mControlsReady = false;
    if (mode == kStripChart) {
        OSSetControlText(m_dialog, kMinLabel, GetStringByKey(L"IDSX_WIDTH_LABEL"));
        OSShowControl(m_dialog, kMaxEdit, false);
        OSShowControl(m_dialog, kMaxLabel, false);
        fShown.Show(m_dialog, kMinEdit, mStripChartWidth, General(mStripChartWidth));
        // A strip chart has a linear axis here: the logarithmic box is unticked and locked,
        // keeping its definite or mixed state. OnLogCheck then carries the change into the record,
        // since setting the box by code does not do that in this method.
        bool definite = true;
        bool checked = false;
        OSTriStateGetState(m_dialog, kLogCheck, &definite, &checked);
        OSTriStateSetState(m_dialog, kLogCheck, definite, false);
        OSEnableControl(m_dialog, kLogCheck, false);
        OnLogCheck();
    } else {
        OSSetControlText(m_dialog, kMinLabel, GetStringByKey(L"IDSX_LEFT_LABEL"));
        OSSetControlText(m_dialog, kMaxLabel, GetStringByKey(L"IDSX_RIGHT_LABEL"));
        OSShowControl(m_dialog, kMaxEdit, true);
        OSShowControl(m_dialog, kMaxLabel, true);
        OSEnableControl(m_dialog, kLogCheck, true);
        std::wstring text;
        // An undefined limit is left unfilled, so the field does not show a number that the record
        // does not vouch for. The column's format is used here, where ShowLimits writes plain
        // numbers.
        if (mOptions->m_MinDefined) {
            const double min = mOptions->m_Log ? mLogMin : mLinearMin;
            FormatColumnValueText(min, &text, mOptions->m_Format);
            fShown.Show(m_dialog, kMinEdit, min, text);
        }
        if (mOptions->m_MaxDefined) {
            const double max = mOptions->m_Log ? mLogMax : mLinearMax;
            FormatColumnValueText(max, &text, mOptions->m_Format);
            fShown.Show(m_dialog, kMaxEdit, max, text);
        }
    }
    mControlsReady = true;
}

void GXOptionsDlg::OnLogCheck() {
    if (mOptions == nullptr)
        return;
    OSTriStateGetState(m_dialog, kLogCheck, &mOptions->m_LogDefined, &mOptions->m_Log);
    // All values as ticks does not go with a logarithmic scale, so its box is unticked here and
    // disabled at the end of the method.
    if (mOptions->m_Log) {
        bool definite = true;
        bool checked = false;
        OSTriStateGetState(m_dialog, kShowAllCheck, &definite, &checked);
        OSTriStateSetState(m_dialog, kShowAllCheck, definite, false);
        // Brings back the limits last remembered for the logarithmic scale, for instance 1 and
        // 1000000 if none were typed.
        ShowLimits(mLogMin, mLogMax);
    } else if (mOptions->m_Autoscale == kStripChart) {
        // Returns without calling ShowLimits, because the minimum field holds the strip width and
        // would be overwritten by the linear minimum.
        OSEnableControl(m_dialog, kShowAllCheck, true);
        mControlsReady = true;
        return;
    } else {
        ShowLimits(mLinearMin, mLinearMax);
    }
    mControlsReady = true;
    OSEnableControl(m_dialog, kShowAllCheck, !mOptions->m_Log);
}

// Prefers the number recorded when the field was filled and parses the text only when Recall has
// none to give. Infinity passes through, as only NaN is replaced by the fallback; OnOK tests for
// finite values itself.
double GXOptionsDlg::ReadLimit(int32_t id, double fallback) const {
    double shown = 0.0;
    if (fShown.Recall(m_dialog, id, shown))
        return shown;
    std::wstring text;
    OSGetControlText(m_dialog, id, text);
    // A text that does not read as a number keeps the value the record held.
    const double value = ParseColumnValueText(text, mOptions->m_Format, fallback);
    return std::isnan(value) ? fallback : value;
}

void GXOptionsDlg::OnMinEdit() {
    if (!mControlsReady || mOptions == nullptr)
        return;
    // The same field feeds three stores. With 50 typed, strip-chart mode changes the width, and
    // otherwise the minimum of the current scale changes, leaving the other scale's limit alone.
    const double value = ReadLimit(kMinEdit, mOptions->m_Min);
    if (OSGetPopupIndex(m_dialog, kAutoscalePopup) == kStripChart)
        mStripChartWidth = value;
    else if (mOptions->m_Log)
        mLogMin = value;
    else
        mLinearMin = value;
}

void GXOptionsDlg::OnMaxEdit() {
    if (!mControlsReady || mOptions == nullptr)
        return;
    const double value = ReadLimit(kMaxEdit, mOptions->m_Max);
    (mOptions->m_Log ? mLogMax : mLinearMax) = value;
}

bool GXOptionsDlg::TypedLimitsTaken(int32_t mode) const {
    const SXAxisDlgOptions& o = *mOptions;
    std::wstring minName, maxName;
    OSGetControlText(m_dialog, kMinLabel, minName);
    OSGetControlText(m_dialog, kMaxLabel, maxName);
    if (mode == kStripChart) {
        // The width of the strip: a positive span.
        const double width = ReadTypedFieldNumber(m_dialog, kMinEdit);
        // A disabled width field cannot be corrected by the user, so its content is accepted
        // without a check.
        bool enabled = true;
        OSIsControlEnabled(m_dialog, kMinEdit, &enabled);
        return !enabled || TakeTypedPositiveNumber(m_dialog, kMinEdit, minName, width, kHugeValue);
    }
    // The checks stop at the first refusal, so the comparison of the two limits runs only when
    // each has been accepted by itself.
    return TakeTypedAxisLimit(m_dialog, kMinEdit, minName, o.m_Format, o.m_MinDefined) &&
           TakeTypedAxisLimit(m_dialog, kMaxEdit, maxName, o.m_Format, o.m_MaxDefined) &&
           TakeTypedAxisLimitsApart(m_dialog, {kMinEdit, minName}, {kMaxEdit, maxName}, o.m_Format, &fShown);
}

bool GXOptionsDlg::OnOK() {
    if (mOptions == nullptr)
        return false;
    SXAxisDlgOptions& o = *mOptions;
    const int32_t column = OSGetPopupIndex(m_dialog, kColumnPopup);
    // The index is checked at both ends: with three names, 0 to 2 are valid, while -1, meaning no
    // choice, marks the column undefined and leaves m_XColumn as it was.
    o.m_XColumnDefined = column >= 0 && static_cast<size_t>(column) < o.m_ColumnNames.size();
    if (o.m_XColumnDefined)
        o.m_XColumn = o.m_ColumnNames[static_cast<size_t>(column)];
    const int32_t mode = OSGetPopupIndex(m_dialog, kAutoscalePopup);
    // The typed texts are checked before any limit is read back, because ReadLimit replaces
    // unreadable text with the old value without telling the user.
    if (!TypedLimitsTaken(mode))
        return false;
    o.m_AutoscaleDefined = mode >= 0;
    if (o.m_AutoscaleDefined)
        o.m_Autoscale = mode;
    // The width goes to its own member and m_Min is not read from the field, which would otherwise
    // turn a width of 50 into a left limit of 50.
    if (mode == kStripChart) {
        std::wstring text;
        OSGetControlText(m_dialog, kMinEdit, text);
        o.m_StripWidth = StringToDouble(text);
    } else {
        o.m_Min = ReadLimit(kMinEdit, o.m_Min);
    }
    o.m_MinDefined = std::isfinite(o.m_Min);
    o.m_Max = ReadLimit(kMaxEdit, o.m_Max);
    o.m_MaxDefined = std::isfinite(o.m_Max);
    std::wstring angle;
    OSGetControlText(m_dialog, kAngleCombo, angle);
    // The angle texts come from the string table: one that reads as no finite number would turn the
    // tick labels' drawing into an error state, so it keeps the angle the record held.
    const double degrees = angle.empty() ? NAN : StringToDouble(angle);
    if (std::isfinite(degrees)) {
        o.m_LabelAngleDefined = true;
        o.m_LabelAngle = degrees;
    }
    OSTriStateGetState(m_dialog, kShowAllCheck, &o.m_AllValuesAsTicksDefined, &o.m_AllValuesAsTicks);
    OSTriStateGetState(m_dialog, kLogCheck, &o.m_LogDefined, &o.m_Log);
    // Decided before validation and only for a logarithmic axis: the base column must be found in
    // the data world and hold numbers. A missing world or column gives false.
    if (o.m_Log) {
        auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
        GColumn* base = world != nullptr ? world->GetColumnWithUnits(o.m_XColumn) : nullptr;
        o.m_LogAllowed = base != nullptr && base->GetDataType() == kColumnNumber;
    }
    // ValidateXAxisOptions returns 0 for an acceptable record; any other result keeps OnOK from
    // succeeding.
    return ValidateXAxisOptions(o) == 0;
}

void GXOptionsDlg::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpPage);
}
