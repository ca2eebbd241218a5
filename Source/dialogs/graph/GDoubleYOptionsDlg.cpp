// The double Y axis options dialog logic over the platform's controls.
#include "dialogs/graph/GDoubleYOptionsDlg.h"

#include "dialogs/GDialogs.h"

#include "core/GHelpTopics.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/graph/GUIGraphCartesian.h"

#include <algorithm>
#include <cmath>

namespace {

// Drives the settings of a second Y axis from two records handed to Initialize, which has to run
// first because the handlers work through the pointers it stores. Initialize copies the right-axis
// record to the controls; the click and change handlers then keep the enabled states and the
// remembered limits current. Switching the log box swaps which pair of limits is on display. OnOK
// reads the controls back, may refuse, and finally has the right record validated against the left
// one.
std::vector<std::wstring> StringRange(const wchar_t* first, const wchar_t* last) {
    std::vector<std::wstring> texts;
    const uint32_t end = GetStringIndexByKey(last);
    for (uint32_t i = GetStringIndexByKey(first); i < end; ++i)
        texts.push_back(GetStringByIndex(i));
    return texts;
}

// Keeps the order of first appearance, so several columns of one data set give a single entry.
void AddOnce(std::vector<uint32_t>& ids, uint32_t id) {
    if (std::find(ids.begin(), ids.end(), id) == ids.end())
        ids.push_back(id);
}

// The sign test comes before the cast because a negative id would turn into a huge unsigned one:
// -1 would be looked up as 4294967295. An object that is not a column also gives null.
GColumn* ColumnOfID(int32_t id) {
    return id > 0 ? dynamic_cast<GColumn*>(GetObjectByID(static_cast<uint32_t>(id))) : nullptr;
}

} // namespace

// The records are kept by pointer and written by later handlers, so they must outlive the dialog's
// use. The pointers are stored before the check, which is why the handlers test fRight again
// themselves.
void GDoubleYOptionsDlg::Initialize(SPlatformDialog* dialog, SYAxisDlgOptions* rightAxis,
                                    SYAxisDlgOptions* leftAxis) {
    m_dialog = dialog;
    fRight = rightAxis;
    fLeft = leftAxis;
    if (!Assert(dialog != nullptr && rightAxis != nullptr && leftAxis != nullptr, "GDoubleYOptionsDlg",
                "Initialize", __LINE__, L"No dialog or no axis options"))
        return;
    SYAxisDlgOptions& o = *rightAxis;
    auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
    std::vector<uint32_t> shown;
    std::vector<uint32_t> expand;
    std::vector<uint32_t> ticked;
    if (world != nullptr) {
        // Runs that share the X column's name offer only the runs holding it.
        if (world->IsNameInMultipleDataSets(o.m_XColumn)) {
            // Goes from each matching column to its parent set; a column without a parent adds
            // nothing.
            for (uint32_t id : world->GetColumnIDsWithNameWithUnits(o.m_XColumn))
                if (GDataSet* set = world->GetParentDataSet(id))
                    AddOnce(shown, set->GetID());
        } else {
            shown = world->GetVisibleDataSetIDs();
        }
        if (o.m_ColumnsDefined)
            for (int32_t id : o.m_ColumnIDs) {
                // Ids that no longer lead to an object are dropped, so the tree is not asked to
                // tick them.
                if (id <= 0 || GetObjectByID(static_cast<uint32_t>(id)) == nullptr)
                    continue;
                ticked.push_back(static_cast<uint32_t>(id));
                if (GDataSet* set = world->GetParentDataSet(static_cast<uint32_t>(id)))
                    AddOnce(expand, set->GetID());
            }
        // With nothing ticked, the sets on offer are passed as the ones to expand.
        if (expand.empty())
            expand = shown;
    }
    OSSetColumnTree(dialog, kColumnTree, shown, expand, ticked, 1);
    // An undecided mode is passed as -1, which OnOK later reads as no choice made.
    OSSetPopupItems(dialog, kAutoscalePopup, StringRange(L"IDSX_AUTOSCALE_0", L"IDSX_AUTOSCALE_LAST"), L"",
                    o.m_AutoscaleDefined ? o.m_Autoscale : -1);
    std::wstring text;
    if (o.m_MinDefined) {
        FormatColumnValueText(o.m_Min, &text, o.m_Format);
        fShown.Show(dialog, kMinEdit, o.m_Min, text);
    }
    if (o.m_MaxDefined) {
        FormatColumnValueText(o.m_Max, &text, o.m_Format);
        fShown.Show(dialog, kMaxEdit, o.m_Max, text);
    }
    // The record holds one pair of limits, so just the pair of its current scale is loaded. A
    // linear record of 5 to 20 sets mLinearMin and mLinearMax, while the logarithmic pair keeps
    // its starting 1 to 1000000.
    if (o.m_Log) {
        mLogMin = o.m_Min;
        mLogMax = o.m_Max;
    } else {
        mLinearMin = o.m_Min;
        mLinearMax = o.m_Max;
    }
    UpdateLimitControls();
    if (o.m_LabelDefined)
        OSSetControlText(dialog, kLabelEdit, o.m_Label);
    OSTriStateSetState(dialog, kDoubleYCheck, o.m_RightAxisDefined, o.m_RightAxis);
    OSTriStateSetState(dialog, kLogCheck, o.m_LogDefined, o.m_Log);
    // The right axis's own controls take input only while it is on: what is typed for an axis that
    // is off would not apply.
    UpdateRightAxisControls();
}

// Undecided counts as on, so the axis controls stay usable while the graphs differ; a decided
// "off" gives false.
bool GDoubleYOptionsDlg::RightAxisOn() const {
    return fRight != nullptr && (!fRight->m_RightAxisDefined || fRight->m_RightAxis);
}

// Ends with the limits because they depend on the autoscale mode as well as on the axis being on.
void GDoubleYOptionsDlg::UpdateRightAxisControls() {
    const bool on = RightAxisOn();
    OSEnableControl(m_dialog, kLabelEdit, on);
    OSEnableControl(m_dialog, kColumnTree, on);
    OSEnableColumnTree(m_dialog, kColumnTree, on);
    OSEnableControl(m_dialog, kAutoscalePopup, on);
    OSEnableControl(m_dialog, kLogCheck, on);
    UpdateLimitControls();
}

void GDoubleYOptionsDlg::OnDoubleYClick() {
    if (fRight == nullptr)
        return;
    SYAxisDlgOptions& o = *fRight;
    OSTriStateGetState(m_dialog, kDoubleYCheck, &o.m_RightAxisDefined, &o.m_RightAxis);
    // Clears the ticks and the log box on screen; the column list in the record is not touched
    // until OnOK reads the tree.
    if (!o.m_RightAxis) {
        OSSelectColumnTreeIDs(m_dialog, kColumnTree, {});
        OSTriStateSetState(m_dialog, kLogCheck, o.m_LogDefined, false);
    }
    UpdateRightAxisControls();
}

// The limits take typing just for popup indexes 2 and 3, and then only with the axis on. It reads
// the popup itself, so the popup must be filled first.
void GDoubleYOptionsDlg::UpdateLimitControls() {
    const int32_t mode = OSGetPopupIndex(m_dialog, kAutoscalePopup);
    const bool typed = RightAxisOn() && (mode == 2 || mode == 3);
    OSEnableControl(m_dialog, kMinEdit, typed);
    OSEnableControl(m_dialog, kMaxEdit, typed);
}

// Asks fShown first, so an untouched field returns the stored number without rounding from its
// text. Callers must have checked fRight, whose format is used for the parsing.
double GDoubleYOptionsDlg::ReadLimit(int32_t id, double fallback) const {
    double shown = 0.0;
    if (fShown.Recall(m_dialog, id, shown))
        return shown;
    std::wstring text;
    OSGetControlText(m_dialog, id, text);
    // A text that does not read as a number keeps the value the record held. Plain numbers are read
    // whole ("12abc" is none); times of day and coordinates read through their display format.
    const double value = ReadTypedColumnValue(text, fRight->m_Format);
    return std::isnan(value) ? fallback : value;
}

// The record's m_Log picks the pair that receives the number, so it has to match the scale on
// display.
void GDoubleYOptionsDlg::OnMinChanged() {
    if (fRight == nullptr)
        return;
    (fRight->m_Log ? mLogMin : mLinearMin) = ReadLimit(kMinEdit, fRight->m_Min);
}

void GDoubleYOptionsDlg::OnMaxChanged() {
    if (fRight == nullptr)
        return;
    (fRight->m_Log ? mLogMax : mLinearMax) = ReadLimit(kMaxEdit, fRight->m_Max);
}

// Reads the new state first, then shows the pair of that scale. With 5 to 20 linear, ticking the
// box shows 1 to 1000000; clearing it brings 5 to 20 back.
void GDoubleYOptionsDlg::OnLogClick() {
    if (fRight == nullptr)
        return;
    OSTriStateGetState(m_dialog, kLogCheck, &fRight->m_LogDefined, &fRight->m_Log);
    const double min = fRight->m_Log ? mLogMin : mLinearMin;
    const double max = fRight->m_Log ? mLogMax : mLinearMax;
    fShown.Show(m_dialog, kMinEdit, min, FormatNumber(min, 12, 0));
    fShown.Show(m_dialog, kMaxEdit, max, FormatNumber(max, 12, 0));
}

bool GDoubleYOptionsDlg::OnOK() {
    if (fRight == nullptr || fLeft == nullptr)
        return false;
    SYAxisDlgOptions& o = *fRight;
    OSTriStateGetState(m_dialog, kDoubleYCheck, &o.m_RightAxisDefined, &o.m_RightAxis);
    std::vector<uint32_t> selection;
    // A result of 0 leaves the column list as it was.
    if (OSGetColumnTreeSelection(m_dialog, kColumnTree, selection) != 0) {
        const std::vector<int32_t> chosen(selection.begin(), selection.end());
        // An undecided list stays undecided if the selection equals it: an empty list with no
        // ticks is kept, while ticking column 7 makes {7} the decided list.
        if (!o.m_ColumnsDefined && chosen == o.m_ColumnIDs) {
            // Graphs whose lists differ keep each its own.
        } else if (o.m_RightAxis && chosen.empty()) {
            // No keeps the dialog open at once: the checks below would ask the same question again.
            if (!YesNo(GetStringByKey(L"IDSX_ATLEAST_ONE_TRACE_TO_DISPLAY")))
                return false;
            o.m_RightAxis = false;
        } else {
            o.m_ColumnsDefined = true;
            o.m_ColumnIDs = chosen;
        }
    }
    const int32_t mode = OSGetPopupIndex(m_dialog, kAutoscalePopup);
    o.m_AutoscaleDefined = mode >= 0;
    if (o.m_AutoscaleDefined)
        o.m_Autoscale = mode;
    // Each limit is checked alone before the two are compared. This has to precede ReadLimit,
    // which replaces unreadable text by the old value without a word.
    if (!TakeTypedAxisLimit(m_dialog, kMinEdit, GetStringByKey(L"IDSX_FIELD_MINIMUM"), o.m_Format,
                            o.m_MinDefined) ||
        !TakeTypedAxisLimit(m_dialog, kMaxEdit, GetStringByKey(L"IDSX_FIELD_MAXIMUM"), o.m_Format,
                            o.m_MaxDefined) ||
        !TakeTypedAxisLimitsApart(m_dialog, {kMinEdit, GetStringByKey(L"IDSX_FIELD_MINIMUM")},
                                  {kMaxEdit, GetStringByKey(L"IDSX_FIELD_MAXIMUM")}, o.m_Format, &fShown))
        return false;
    o.m_Min = ReadLimit(kMinEdit, o.m_Min);
    o.m_MinDefined = std::isfinite(o.m_Min);
    o.m_Max = ReadLimit(kMaxEdit, o.m_Max);
    o.m_MaxDefined = std::isfinite(o.m_Max);
    OSGetControlText(m_dialog, kLabelEdit, o.m_Label);
    OSTriStateGetState(m_dialog, kLogCheck, &o.m_LogDefined, &o.m_Log);
    // Stops at the first column that is missing or not numeric; without the break a later numeric
    // column would set the flag to true again. An empty list leaves the flag unchanged.
    if (o.m_Log)
        for (int32_t id : o.m_ColumnIDs) {
            const GColumn* column = ColumnOfID(id);
            o.m_LogAllowed = column != nullptr && column->GetDataType() == kColumnNumber;
            if (!o.m_LogAllowed)
                break;
        }
    // Runs last, since it needs the finished record; a code other than 0 keeps the dialog open.
    const int32_t code = ValidateRightYAxisOptions(o, *fLeft);
    return code == 0;
}

void GDoubleYOptionsDlg::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpPage);
}
