// The axes page of the Cartesian graph options dialog over the platform's controls.
#include "dialogs/graph/GGraphCartesianAxesPanel.h"

#include "core/GHelpTopics.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "dialogs/GDialogs.h"

#include <algorithm>
#include <cmath>

namespace {

using A = GGraphCartesianAxesPanel;

// Moves the X, left Y and right Y settings of a Cartesian graph between an options record and the
// controls of one page. Initialize stores the pointers, SetControls fills the page, the handlers
// react to input, TypedLimitsTaken checks the typed limits and GetControls writes the page back to
// the record. For each axis a linear and a logarithmic pair of limits is remembered, and the
// record's log flag decides which pair is shown or edited. Fields written through fShown can later
// be read as the exact number behind their text. TypedLimitsTaken belongs before GetControls,
// which passes over unreadable limits silently.
std::wstring General(double value) {
    return FormatNumber(value, 12, 0);
}

// Uses the axis's own display format, whereas General writes a plain number; the log handlers use
// General when they swap pairs.
std::wstring AsLimit(double value, const SColumnDisplayFormat& format) {
    std::wstring text;
    FormatColumnValueText(value, &text, format);
    return text;
}

// The limits of a block go to the pair of its scale; the other pair takes that scale's defaults.
void TakeLimits(bool log, double min, double max, double& linMin, double& linMax, double& logMin,
                double& logMax) {
    // A log block of 10 to 5000 gives the logarithmic pair 10 and 5000 and the linear pair 0 and
    // 100. A linear block of 10 to 60 gives the linear pair 10 and 60 and the logarithmic pair 1
    // and 1000000.
    linMin = log ? 0.0 : min;
    linMax = log ? 100.0 : max;
    logMin = log ? min : 1.0;
    logMax = log ? max : 1000000.0;
}

// A typed limit under the display format: whether it read, and the number.
bool ReadTypedLimit(SPlatformDialog* dialog, int32_t id, const SColumnDisplayFormat& format, double* value,
                    const GShownNumbers& shown) {
    // A field the user left alone gives back the number it was shown for, so digits lost in
    // formatting do not change the limit.
    if (shown.Recall(dialog, id, *value))
        return true;
    std::wstring text;
    OSGetControlText(dialog, id, text);
    // Starts at -1 so that a parse error can be told by a position of 0 or more; a NaN result is
    // refused as well.
    int32_t errorStart = -1;
    const double read = ParseColumnValueText(text, format, 0.0, &errorStart);
    if (errorStart >= 0 || std::isnan(read))
        return false;
    *value = read;
    return true;
}

// The typed limit, or the fallback when the text does not read.
double TypedLimitOr(SPlatformDialog* dialog, int32_t id, const SColumnDisplayFormat& format, double fallback,
                    const GShownNumbers& shown) {
    // Starts as the fallback, and the result of the read is ignored: a text that does not parse
    // leaves the fallback in place.
    double value = fallback;
    ReadTypedLimit(dialog, id, format, &value, shown);
    return value;
}

// A limit read on OK: a text that does not read keeps the value and its set flag; one that reads
// replaces the value, and a limit that was undecided becomes decided when the number is finite.
void ReadLimitOnOK(SPlatformDialog* dialog, int32_t id, const SColumnDisplayFormat& format, bool& set,
                   double& limit, const GShownNumbers& shown) {
    // Reads into a local first, so a failed read cannot disturb the caller's limit.
    double value = 0.0;
    if (!ReadTypedLimit(dialog, id, format, &value, shown))
        return;
    limit = value;
    // The flag is only ever raised here. An undecided limit typed as 5 becomes 5 and decided; a
    // limit already decided stays so.
    if (!set)
        set = std::isfinite(value);
}

// The string at the last key is an end mark and is not included; skip drops entries from the
// front. With the keys at indexes 200 and 204 and a skip of 1, the result is strings 201, 202 and
// 203.
std::vector<std::wstring> StringRange(const wchar_t* first, const wchar_t* last, uint32_t skip = 0) {
    std::vector<std::wstring> texts;
    const uint32_t end = GetStringIndexByKey(last);
    for (uint32_t i = GetStringIndexByKey(first) + skip; i < end; ++i)
        texts.push_back(GetStringByIndex(i));
    return texts;
}

// Null when the object is absent or of another type, so callers test the result.
GDataWorld* DataWorld() {
    return dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
}

void AddOnce(std::vector<uint32_t>& ids, uint32_t id) {
    if (std::find(ids.begin(), ids.end(), id) == ids.end())
        ids.push_back(id);
}

// The tree's selection into the block's list; the list becomes decided when it was or when the
// selection differs from it.
void ReadColumnTree(SPlatformDialog* dialog, int32_t tree, SYAxisDlgOptions& axis) {
    std::vector<uint32_t> selection;
    // A result of 0 means there is no selection to take, and the block keeps its list and flag.
    if (OSGetColumnTreeSelection(dialog, tree, selection) == 0)
        return;
    std::vector<int32_t> chosen;
    for (uint32_t id : selection)
        chosen.push_back(static_cast<int32_t>(id));
    // The comparison needs the old list, so the flag is set before the list is replaced. An
    // undecided empty list with no ticks stays undecided; ticking column 4 makes it decided. Order
    // counts too: {4, 7} differs from {7, 4}.
    axis.m_ColumnsDefined = axis.m_ColumnsDefined || chosen != axis.m_ColumnIDs;
    axis.m_ColumnIDs = chosen;
}

void ReadTriState(SPlatformDialog* dialog, int32_t id, bool& set, bool& value) {
    OSTriStateGetState(dialog, id, &set, &value);
}

} // namespace

// Stores the pointers and fills nothing; SetControls does that. The record is written through this
// pointer later, so it must outlive the panel's use of it.
void GGraphCartesianAxesPanel::Initialize(SPlatformDialog* dialog,
                                          SGUIGraphCartesianMultiDlgOptions* options) {
    m_dialog = dialog;
    mOptions = options;
    Assert(dialog != nullptr && options != nullptr, "GGraphCartesianAxesPanel", "Initialize", __LINE__,
           L"No dialog or no options");
}

// The order matters throughout: popups and log boxes are set before the update methods that read
// them back, and the remembered limits are loaded before those methods show them.
void GGraphCartesianAxesPanel::SetControls() {
    if (mOptions == nullptr)
        return;
    SXAxisDlgOptions& x = mOptions->m_XAxis;
    SYAxisDlgOptions& left = mOptions->m_YAxis;
    SYAxisDlgOptions& right = mOptions->m_RightYAxis;
    OSLoadPopupItems(m_dialog, kXColumnPopup, x.m_ColumnNames, x.m_XColumnDefined ? x.m_XColumn : L"", -1);
    // Leaves the popup without a choice while the graphs use different X columns; GetControls then
    // reads a negative index and keeps the column undecided.
    if (!x.m_XColumnDefined)
        OSSetPopupIndex(m_dialog, kXColumnPopup, -1);
    TakeLimits(x.m_Log, x.m_Min, x.m_Max, fXLinearMin, fXLinearMax, fXLogMin, fXLogMax);
    // Without a stored strip width, the span of the linear limits is the starting width: 10 to 60
    // gives 50. For a logarithmic axis TakeLimits has just put 0 and 100 in the linear pair, so
    // the width starts at 100.
    mStripChartWidth = x.m_Autoscale == kStripChart ? x.m_StripWidth : std::fabs(fXLinearMax - fXLinearMin);
    OSSetPopupItems(m_dialog, kXMode, StringRange(L"IDSX_AUTOSCALE_SC_0", L"IDSX_AUTOSCALE_SC_LAST"), L"",
                    x.m_AutoscaleDefined ? x.m_Autoscale : -1);
    // Must come before UpdateXAutoscaleControls, which reads the X log box back into the record.
    OSTriStateSetState(m_dialog, kXLogBox, x.m_LogDefined, x.m_Log);
    OSTriStateSetState(m_dialog, kLeftLogBox, left.m_LogDefined, left.m_Log);
    OSTriStateSetState(m_dialog, kRightLogBox, right.m_LogDefined, right.m_Log);
    UpdateXAutoscaleControls();
    FillRotationPopup();
    OSTriStateSetState(m_dialog, kShowAllBox, x.m_AllValuesAsTicksDefined, x.m_AllValuesAsTicks);
    if (x.m_Log) {
        OSEnableControl(m_dialog, kShowAllBox, false);
        OSEnableControl(m_dialog, kRotationPopup, false);
    }

    const std::vector<std::wstring> yModes = StringRange(L"IDSX_AUTOSCALE_0", L"IDSX_AUTOSCALE_LAST");
    TakeLimits(left.m_Log, left.m_Min, left.m_Max, fLeftLinearMin, fLeftLinearMax, fLeftLogMin, fLeftLogMax);
    if (left.m_LabelDefined)
        OSSetControlText(m_dialog, kLeftLabelEdit, left.m_Label);
    OSSetPopupItems(m_dialog, kLeftMode, yModes, L"", left.m_AutoscaleDefined ? left.m_Autoscale : -1);
    // A limit the graphs differ in is not written to its field.
    if (left.m_MinDefined)
        fShown.Show(m_dialog, kLeftMinEdit, left.m_Min, AsLimit(left.m_Min, left.m_Format));
    if (left.m_MaxDefined)
        fShown.Show(m_dialog, kLeftMaxEdit, left.m_Max, AsLimit(left.m_Max, left.m_Format));
    // Reads the mode popup filled just above to decide whether the limit fields take input.
    OnYAutoscaleChanged();

    OSTriStateSetState(m_dialog, kDoubleYBox, right.m_RightAxisDefined, right.m_RightAxis);
    UpdateDoubleYControls();
    FillColumnTrees();

    TakeLimits(right.m_Log, right.m_Min, right.m_Max, fRightLinearMin, fRightLinearMax, fRightLogMin,
               fRightLogMax);
    if (right.m_LabelDefined)
        OSSetControlText(m_dialog, kRightLabelEdit, right.m_Label);
    OSSetPopupItems(m_dialog, kRightMode, yModes, L"", right.m_AutoscaleDefined ? right.m_Autoscale : -1);
    if (right.m_MinDefined)
        fShown.Show(m_dialog, kRightMinEdit, right.m_Min, AsLimit(right.m_Min, right.m_Format));
    if (right.m_MaxDefined)
        fShown.Show(m_dialog, kRightMaxEdit, right.m_Max, AsLimit(right.m_Max, right.m_Format));
    // UpdateDoubleYControls has already made this call, but before the right mode popup was
    // filled; the repeat uses the mode now chosen.
    UpdateRightYLimitControls();
}

// The flag is down while the fields are written, so OnXMinChanged and OnXMaxChanged do not take
// the program's own text for typing. It is always up again on return, which callers that write
// further text have to allow for.
void GGraphCartesianAxesPanel::ShowXLimits(double min, double max) {
    fXEditsLive = false;
    fShown.Show(m_dialog, kXMinEdit, min, General(min));
    fShown.Show(m_dialog, kXMaxEdit, max, General(max));
    fXEditsLive = true;
}

// Fits the X controls to the chosen mode. The minimum field does double duty: it holds the left
// limit in the ordinary modes and the width in strip chart mode, with its caption changed to
// match. Needs mOptions to be set; it does not check.
void GGraphCartesianAxesPanel::UpdateXAutoscaleControls() {
    SXAxisDlgOptions& x = mOptions->m_XAxis;
    const int32_t mode = OSGetPopupIndex(m_dialog, kXMode);
    // Stored at once because OnXLogClick, called below, looks at the record's mode to decide
    // whether the linear limits may be shown.
    x.m_Autoscale = mode;
    const bool typed = mode == 2 || mode == 3 || mode == kStripChart;
    OSEnableControl(m_dialog, kXMinEdit, typed);
    OSEnableControl(m_dialog, kXMaxEdit, typed);
    if (mode == kStripChart) {
        OSSetControlText(m_dialog, kXMinCaption, GetStringByKey(L"IDSX_WIDTH_LABEL"));
        OSShowControl(m_dialog, kXMaxEdit, false);
        OSShowControl(m_dialog, kXMaxCaption, false);
        fXEditsLive = false;
        // Shows the remembered width in the minimum field with the handlers muted, since this is
        // not user input.
        fShown.Show(m_dialog, kXMinEdit, mStripChartWidth, General(mStripChartWidth));
        fXEditsLive = true;
        // A strip chart scrolls a linear axis.
        OSTriStateSetState(m_dialog, kXLogBox, x.m_LogDefined, false);
        OSEnableControl(m_dialog, kXLogBox, false);
        // Brings the record and the tick and rotation controls in line with the log box. In strip
        // chart mode its linear branch does not show limits, so the width just written stays in
        // the field.
        OnXLogClick();
        return;
    }
    OSSetControlText(m_dialog, kXMinCaption, GetStringByKey(L"IDSX_LEFT_LABEL"));
    OSSetControlText(m_dialog, kXMaxCaption, GetStringByKey(L"IDSX_RIGHT_LABEL"));
    OSShowControl(m_dialog, kXMaxEdit, true);
    OSShowControl(m_dialog, kXMaxCaption, true);
    OSEnableControl(m_dialog, kXLogBox, true);
    // Has to run before the limits are written below: it settles m_Log, and it shows both limits
    // in the general format, even undecided ones.
    OnXLogClick();
    // Limits the graphs differ in stay empty, so OK leaves each graph's own.
    fXEditsLive = false;
    // The fields are muted again because ShowXLimits ends by making them live. The pair is then
    // written a second time, in the axis's display format or as empty text if undecided.
    const double xMin = x.m_Log ? fXLogMin : fXLinearMin;
    const double xMax = x.m_Log ? fXLogMax : fXLinearMax;
    fShown.Show(m_dialog, kXMinEdit, xMin, x.m_MinDefined ? AsLimit(xMin, x.m_Format) : L"");
    fShown.Show(m_dialog, kXMaxEdit, xMax, x.m_MaxDefined ? AsLimit(xMax, x.m_Format) : L"");
    fXEditsLive = true;
}

// The null test is needed here, as the method it calls uses the record without checking.
void GGraphCartesianAxesPanel::OnXAutoscaleChanged() {
    if (mOptions != nullptr)
        UpdateXAutoscaleControls();
}

// Called for clicks on the box and also by UpdateXAutoscaleControls. The record's log flag is read
// first, and the limits, ticks and rotation all follow from it.
void GGraphCartesianAxesPanel::OnXLogClick() {
    if (mOptions == nullptr)
        return;
    SXAxisDlgOptions& x = mOptions->m_XAxis;
    OSTriStateOnClick(m_dialog, kXLogBox);
    ReadTriState(m_dialog, kXLogBox, x.m_LogDefined, x.m_Log);
    if (x.m_Log) {
        // Log axes take neither every value as a tick nor rotated labels.
        OSTriStateSetState(m_dialog, kShowAllBox, x.m_AllValuesAsTicksDefined, false);
        ShowXLimits(fXLogMin, fXLogMax);
        // The angle is set to 0 before the popup is refilled, because FillRotationPopup picks its
        // text from the record.
        x.m_LabelAngle = 0.0;
        FillRotationPopup();
    } else if (x.m_Autoscale != kStripChart) {
        ShowXLimits(fXLinearMin, fXLinearMax);
    }
    // Both controls come back when the axis is linear again.
    OSEnableControl(m_dialog, kShowAllBox, !x.m_Log);
    OSEnableControl(m_dialog, kRotationPopup, !x.m_Log);
}

void GGraphCartesianAxesPanel::FillRotationPopup() {
    const SXAxisDlgOptions& x = mOptions->m_XAxis;
    const std::vector<std::wstring> angles =
        StringRange(L"IDSX_XTICK_START_ROTATION", L"IDSX_XTICK_LAST_ROTATION", 1);
    // The angle matches an entry only if General writes it in exactly the same characters. An
    // angle with no matching entry, or an undecided one, leaves the shown text empty.
    std::wstring shown;
    if (x.m_LabelAngleDefined)
        for (const std::wstring& angle : angles)
            if (angle == General(x.m_LabelAngle))
                shown = angle;
    OSSetPopupItems(m_dialog, kRotationPopup, angles, shown, -1);
    OSSetControlText(m_dialog, kRotationPopup, shown);
}

// Ignores changes made by the program itself. The number goes to the remembered values and not to
// the record, which GetControls updates.
void GGraphCartesianAxesPanel::OnXMinChanged() {
    if (!fXEditsLive || mOptions == nullptr)
        return;
    const SXAxisDlgOptions& x = mOptions->m_XAxis;
    const int32_t mode = OSGetPopupIndex(m_dialog, kXMode);
    // Typed text counts as a limit for popup indexes 2 and 3 and as a width for a strip chart; in
    // another mode it is not taken.
    if (mode == 2 || mode == 3) {
        (x.m_Log ? fXLogMin : fXLinearMin) = TypedLimitOr(m_dialog, kXMinEdit, x.m_Format, x.m_Min, fShown);
    } else if (mode == kStripChart) {
        std::wstring text;
        OSGetControlText(m_dialog, kXMinEdit, text);
        mStripChartWidth = TypedTextToDouble(text);
    }
}

// Needs no test of the mode, unlike the minimum: this field never holds the width and is hidden
// for a strip chart.
void GGraphCartesianAxesPanel::OnXMaxChanged() {
    if (!fXEditsLive || mOptions == nullptr)
        return;
    const SXAxisDlgOptions& x = mOptions->m_XAxis;
    (x.m_Log ? fXLogMax : fXLinearMax) = TypedLimitOr(m_dialog, kXMaxEdit, x.m_Format, x.m_Max, fShown);
}

void GGraphCartesianAxesPanel::OnShowAllClick() {
    if (mOptions == nullptr)
        return;
    OSTriStateOnClick(m_dialog, kShowAllBox);
    // Marks the choice as decided; the value itself is taken from the box in GetControls.
    mOptions->m_XAxis.m_AllValuesAsTicksDefined = true;
}

// Notes that the label now applies to the graphs; the text is fetched later by ReadYAxis.
void GGraphCartesianAxesPanel::OnLeftLabelChanged() {
    if (mOptions != nullptr)
        mOptions->m_YAxis.m_LabelDefined = true;
}

// The left limits can be typed at popup indexes 2 and 3 only; an undecided mode, read as a
// negative index, disables them.
void GGraphCartesianAxesPanel::OnYAutoscaleChanged() {
    const int32_t mode = OSGetPopupIndex(m_dialog, kLeftMode);
    OSEnableControl(m_dialog, kLeftMinEdit, mode == 2 || mode == 3);
    OSEnableControl(m_dialog, kLeftMaxEdit, mode == 2 || mode == 3);
}

// Updates the remembered limit of the scale in use. Text that does not read puts the record's
// m_Min there instead.
void GGraphCartesianAxesPanel::OnYMinChanged() {
    if (mOptions == nullptr)
        return;
    const SYAxisDlgOptions& y = mOptions->m_YAxis;
    (y.m_Log ? fLeftLogMin : fLeftLinearMin) =
        TypedLimitOr(m_dialog, kLeftMinEdit, y.m_Format, y.m_Min, fShown);
}

void GGraphCartesianAxesPanel::OnYMaxChanged() {
    if (mOptions == nullptr)
        return;
    const SYAxisDlgOptions& y = mOptions->m_YAxis;
    (y.m_Log ? fLeftLogMax : fLeftLinearMax) =
        TypedLimitOr(m_dialog, kLeftMaxEdit, y.m_Format, y.m_Max, fShown);
}

// The flag is read from the box before a pair is chosen. A linear axis of 0 to 50 shows 1 to
// 1000000 when the box is first ticked, and 0 to 50 again when it is cleared. Numbers typed
// meanwhile stay with the scale they were typed for.
void GGraphCartesianAxesPanel::OnYLogClick() {
    if (mOptions == nullptr)
        return;
    SYAxisDlgOptions& y = mOptions->m_YAxis;
    OSTriStateOnClick(m_dialog, kLeftLogBox);
    ReadTriState(m_dialog, kLeftLogBox, y.m_LogDefined, y.m_Log);
    fShown.Show(m_dialog, kLeftMinEdit, y.m_Log ? fLeftLogMin : fLeftLinearMin,
                General(y.m_Log ? fLeftLogMin : fLeftLinearMin));
    fShown.Show(m_dialog, kLeftMaxEdit, y.m_Log ? fLeftLogMax : fLeftLinearMax,
                General(y.m_Log ? fLeftLogMax : fLeftLinearMax));
}

// Same path as the left minimum, but with the right block's format, log flag and remembered pair.
void GGraphCartesianAxesPanel::OnRightYMinChanged() {
    if (mOptions == nullptr)
        return;
    const SYAxisDlgOptions& y = mOptions->m_RightYAxis;
    (y.m_Log ? fRightLogMin : fRightLinearMin) =
        TypedLimitOr(m_dialog, kRightMinEdit, y.m_Format, y.m_Min, fShown);
}

void GGraphCartesianAxesPanel::OnRightYMaxChanged() {
    if (mOptions == nullptr)
        return;
    const SYAxisDlgOptions& y = mOptions->m_RightYAxis;
    (y.m_Log ? fRightLogMax : fRightLinearMax) =
        TypedLimitOr(m_dialog, kRightMaxEdit, y.m_Format, y.m_Max, fShown);
}

// Shows the right axis's pair for the new scale through fShown, so that a later read gets the
// exact remembered number.
void GGraphCartesianAxesPanel::OnRightYLogClick() {
    if (mOptions == nullptr)
        return;
    SYAxisDlgOptions& y = mOptions->m_RightYAxis;
    OSTriStateOnClick(m_dialog, kRightLogBox);
    ReadTriState(m_dialog, kRightLogBox, y.m_LogDefined, y.m_Log);
    fShown.Show(m_dialog, kRightMinEdit, y.m_Log ? fRightLogMin : fRightLinearMin,
                General(y.m_Log ? fRightLogMin : fRightLinearMin));
    fShown.Show(m_dialog, kRightMaxEdit, y.m_Log ? fRightLogMax : fRightLinearMax,
                General(y.m_Log ? fRightLogMax : fRightLinearMax));
}

// Two conditions must hold: a popup index of 2 or 3, and the right axis on in the record. It is
// therefore called after changes to either.
void GGraphCartesianAxesPanel::UpdateRightYLimitControls() {
    if (mOptions == nullptr)
        return;
    const int32_t mode = OSGetPopupIndex(m_dialog, kRightMode);
    const bool enable = (mode == 2 || mode == 3) && mOptions->m_RightYAxis.m_RightAxis;
    for (int32_t id : {kRightMinEdit, kRightMaxEdit, kRightLabelCaption, kRightTreeCaption, kRightModeCaption,
                       kRightMinCaption, kRightMaxCaption})
        OSEnableControl(m_dialog, id, enable);
}

void GGraphCartesianAxesPanel::OnDoubleYClick() {
    if (mOptions == nullptr)
        return;
    SYAxisDlgOptions& right = mOptions->m_RightYAxis;
    OSTriStateOnClick(m_dialog, kDoubleYBox);
    // The record has to be current before UpdateDoubleYControls, which looks at the record and not
    // at the box.
    ReadTriState(m_dialog, kDoubleYBox, right.m_RightAxisDefined, right.m_RightAxis);
    UpdateDoubleYControls();
}

// Switching the axis off clears the tree and the log box on screen, and the column list in the
// record is left alone. Needs mOptions to be set.
void GGraphCartesianAxesPanel::UpdateDoubleYControls() {
    const SYAxisDlgOptions& right = mOptions->m_RightYAxis;
    if (!right.m_RightAxis) {
        OSSelectColumnTreeIDs(m_dialog, kRightTree, {});
        OSTriStateSetState(m_dialog, kRightLogBox, right.m_LogDefined, false);
    }
    // The limit fields are left out of this list because they also depend on the mode; the call at
    // the end handles them.
    for (int32_t id : {kRightLabelEdit, kRightTree, kRightMode, kRightLogBox})
        OSEnableControl(m_dialog, id, right.m_RightAxis);
    OSEnableColumnTree(m_dialog, kRightTree, right.m_RightAxis);
    UpdateRightYLimitControls();
}

void GGraphCartesianAxesPanel::OnXColumnChanged() {
    if (mOptions == nullptr)
        return;
    // The ticks are saved to the record first, since FillColumnTrees rebuilds both trees from it
    // and would otherwise lose choices not yet stored.
    ReadYColumnTree();
    ReadRightYColumnTree();
    FillColumnTrees();
}

void GGraphCartesianAxesPanel::ReadYColumnTree() {
    ReadColumnTree(m_dialog, kLeftTree, mOptions->m_YAxis);
}

void GGraphCartesianAxesPanel::ReadRightYColumnTree() {
    ReadColumnTree(m_dialog, kRightTree, mOptions->m_RightYAxis);
}

// Rebuilds both trees from the record for the X column now chosen in the popup. Without a data
// world the trees stay as they are.
void GGraphCartesianAxesPanel::FillColumnTrees() {
    GDataWorld* world = DataWorld();
    if (world == nullptr)
        return;
    const SXAxisDlgOptions& x = mOptions->m_XAxis;
    std::vector<uint32_t> sets;
    const int32_t chosen = OSGetPopupIndex(m_dialog, kXColumnPopup);
    // The index is checked for range before it is used, so no choice (-1) falls through to the
    // full list. A column name found in several data sets narrows the trees to the sets that have
    // it.
    if (chosen >= 0 && static_cast<size_t>(chosen) < x.m_ColumnNames.size() &&
        world->IsNameInMultipleDataSets(x.m_ColumnNames[static_cast<size_t>(chosen)]))
        sets = world->GetDataSetsWithNamedChild(x.m_ColumnNames[static_cast<size_t>(chosen)]);
    else
        sets = world->GetChildIDVector();
    const std::pair<int32_t, const SYAxisDlgOptions*> trees[] = {{kLeftTree, &mOptions->m_YAxis},
                                                                 {kRightTree, &mOptions->m_RightYAxis}};
    for (const auto& [tree, axis] : trees) {
        std::vector<uint32_t> select;
        std::vector<uint32_t> owners;
        // An undecided list gives no ticks, so the tree does not present one graph's columns as
        // common to them all.
        if (axis->m_ColumnsDefined)
            for (int32_t id : axis->m_ColumnIDs) {
                // Columns deleted since the graph plotted them are passed over.
                if (id <= 0 || GetColumnFromID(static_cast<uint32_t>(id)) == nullptr)
                    continue;
                select.push_back(static_cast<uint32_t>(id));
                // Collects the sets that own ticked columns, once each: columns 12 and 13 of set 5
                // give owners {5}. If there are none, all the offered sets are passed as the ones
                // to expand.
                if (GDataSet* set = world->GetParentDataSet(static_cast<uint32_t>(id)))
                    AddOnce(owners, set->GetID());
            }
        OSSetColumnTree(m_dialog, tree, sets, owners.empty() ? sets : owners, select, 1);
    }
}

// Shared by the left and right blocks; the caller passes the controls that belong to the axis. The
// label text is copied whether or not it is marked as decided.
void GGraphCartesianAxesPanel::ReadYAxis(SYAxisDlgOptions& axis, int32_t mode, int32_t minEdit,
                                         int32_t maxEdit, int32_t label) {
    // Here the index is stored even when it is negative, and the flag beside it tells whether it
    // counts.
    axis.m_Autoscale = OSGetPopupIndex(m_dialog, mode);
    axis.m_AutoscaleDefined = axis.m_Autoscale >= 0;
    ReadLimitOnOK(m_dialog, minEdit, axis.m_Format, axis.m_MinDefined, axis.m_Min, fShown);
    ReadLimitOnOK(m_dialog, maxEdit, axis.m_Format, axis.m_MaxDefined, axis.m_Max, fShown);
    OSGetControlText(m_dialog, label, axis.m_Label);
}

// Tests the typed limits without writing to the record and returns false at the first one refused,
// so later fields are not checked in that pass. With no record there is nothing to refuse.
bool GGraphCartesianAxesPanel::TypedLimitsTaken() const {
    if (mOptions == nullptr)
        return true;
    const SXAxisDlgOptions& x = mOptions->m_XAxis;
    const SYAxisDlgOptions& left = mOptions->m_YAxis;
    const SYAxisDlgOptions& right = mOptions->m_RightYAxis;
    // Names a field by the caption now on screen, because the X captions change with the mode: the
    // same field may be the left limit or the width.
    auto caption = [this](int32_t id) {
        std::wstring text;
        OSGetControlText(m_dialog, id, text);
        return text;
    };
    if (OSGetPopupIndex(m_dialog, kXMode) == kStripChart) {
        // A strip chart is typed its width alone; its right edge follows the data and is not shown.
        bool enabled = true;
        // The width is checked only if its field is enabled. The variable starts as true, so the
        // check is made unless the control is reported as disabled.
        OSIsControlEnabled(m_dialog, kXMinEdit, &enabled);
        if (enabled && !TakeTypedPositiveNumber(m_dialog, kXMinEdit, caption(kXMinCaption),
                                                ReadTypedFieldNumber(m_dialog, kXMinEdit), kHugeValue))
            return false;
    } else if (!TakeTypedAxisLimit(m_dialog, kXMinEdit, caption(kXMinCaption), x.m_Format, x.m_MinDefined) ||
               !TakeTypedAxisLimit(m_dialog, kXMaxEdit, caption(kXMaxCaption), x.m_Format, x.m_MaxDefined) ||
               !TakeTypedAxisLimitsApart(m_dialog, {kXMinEdit, caption(kXMinCaption)},
                                         {kXMaxEdit, caption(kXMaxCaption)}, x.m_Format, &fShown)) {
        return false;
    }
    const std::wstring minimum = GetStringByKey(L"IDSX_FIELD_MINIMUM");
    const std::wstring maximum = GetStringByKey(L"IDSX_FIELD_MAXIMUM");
    // Both fields of an axis are checked singly before they are compared, as the comparison needs
    // two readable numbers. The chain stops at the first refusal.
    return TakeTypedAxisLimit(m_dialog, kLeftMaxEdit, maximum, left.m_Format, left.m_MaxDefined) &&
           TakeTypedAxisLimit(m_dialog, kLeftMinEdit, minimum, left.m_Format, left.m_MinDefined) &&
           TakeTypedAxisLimit(m_dialog, kRightMaxEdit, caption(kRightMaxCaption), right.m_Format,
                              right.m_MaxDefined) &&
           TakeTypedAxisLimit(m_dialog, kRightMinEdit, caption(kRightMinCaption), right.m_Format,
                              right.m_MinDefined) &&
           TakeTypedAxisLimitsApart(m_dialog, {kLeftMinEdit, minimum}, {kLeftMaxEdit, maximum}, left.m_Format,
                                    &fShown) &&
           TakeTypedAxisLimitsApart(m_dialog, {kRightMinEdit, caption(kRightMinCaption)},
                                    {kRightMaxEdit, caption(kRightMaxCaption)}, right.m_Format, &fShown);
}

// Copies the page into the record. Unreadable limits keep their old values, so refusing them is
// left to TypedLimitsTaken. The log boxes and column lists are read before the checks at the end,
// which depend on them.
void GGraphCartesianAxesPanel::GetControls() {
    if (mOptions == nullptr)
        return;
    SXAxisDlgOptions& x = mOptions->m_XAxis;
    SYAxisDlgOptions& left = mOptions->m_YAxis;
    SYAxisDlgOptions& right = mOptions->m_RightYAxis;
    const int32_t column = OSGetPopupIndex(m_dialog, kXColumnPopup);
    // An index outside the list of names marks the column as undecided and leaves the stored name
    // unchanged.
    x.m_XColumnDefined = column >= 0 && static_cast<size_t>(column) < x.m_ColumnNames.size();
    if (x.m_XColumnDefined)
        x.m_XColumn = x.m_ColumnNames[static_cast<size_t>(column)];
    const int32_t mode = OSGetPopupIndex(m_dialog, kXMode);
    // With no mode chosen the stored mode is not replaced, and the flag says that it does not
    // count.
    x.m_AutoscaleDefined = mode >= 0;
    if (x.m_AutoscaleDefined)
        x.m_Autoscale = mode;
    if (mode == kStripChart) {
        // The first X edit holds the width here: it is stored as the width and the minimum stays.
        std::wstring text;
        OSGetControlText(m_dialog, kXMinEdit, text);
        x.m_StripWidth = TypedTextToDouble(text);
        if (std::isfinite(x.m_StripWidth))
            x.m_MinDefined = true;
    } else {
        // In the ordinary modes the field is a limit again and is read in the axis's format.
        ReadLimitOnOK(m_dialog, kXMinEdit, x.m_Format, x.m_MinDefined, x.m_Min, fShown);
    }
    ReadLimitOnOK(m_dialog, kXMaxEdit, x.m_Format, x.m_MaxDefined, x.m_Max, fShown);
    std::wstring rotation;
    OSGetControlText(m_dialog, kRotationPopup, rotation);
    const double angle = TypedTextToDouble(rotation);
    // Empty or non-numeric text leaves the stored angle and its flag alone; "45" stores 45 and
    // marks it as decided.
    if (!rotation.empty() && std::isfinite(angle)) {
        x.m_LabelAngleDefined = true;
        x.m_LabelAngle = angle;
    }
    ReadTriState(m_dialog, kShowAllBox, x.m_AllValuesAsTicksDefined, x.m_AllValuesAsTicks);
    ReadYColumnTree();
    ReadYAxis(left, kLeftMode, kLeftMinEdit, kLeftMaxEdit, kLeftLabelEdit);
    ReadTriState(m_dialog, kXLogBox, x.m_LogDefined, x.m_Log);
    ReadTriState(m_dialog, kLeftLogBox, left.m_LogDefined, left.m_Log);
    ReadTriState(m_dialog, kRightLogBox, right.m_LogDefined, right.m_Log);
    // Read before the test below, so that the test sees the box as it is now.
    ReadTriState(m_dialog, kDoubleYBox, right.m_RightAxisDefined, right.m_RightAxis);
    // With the axis off the right block is not read. Its tree may have been emptied by
    // UpdateDoubleYControls, and reading it would replace the stored column list with an empty
    // one.
    if (right.m_RightAxis) {
        ReadRightYColumnTree();
        ReadYAxis(right, kRightMode, kRightMinEdit, kRightMaxEdit, kRightLabelEdit);
    }
    GDataWorld* world = DataWorld();
    // Judges the X column just stored above; a column that cannot be found counts as not numeric.
    // While the log box is off the flag is not touched.
    if (x.m_Log) {
        const GColumn* base = world != nullptr ? world->GetColumnWithUnits(x.m_XColumn) : nullptr;
        x.m_LogAllowed = base != nullptr && base->GetDataType() == kColumnNumber;
    }
    // Columns that no longer exist are passed over, so the remaining ones decide. If none is
    // found, the flag keeps its earlier value.
    if (left.m_Log)
        for (int32_t id : left.m_ColumnIDs) {
            const GColumn* found = id > 0 ? GetColumnFromID(static_cast<uint32_t>(id)) : nullptr;
            if (found == nullptr)
                continue;
            left.m_LogAllowed = found->GetDataType() == kColumnNumber;
            // One column that is not numeric settles it: for number, text, number the loop ends at
            // the second with false, where going on would end with true.
            if (!left.m_LogAllowed)
                break;
        }
    // Stricter than the left axis: here a missing column also rules the log scale out. An empty
    // list leaves the flag as it was.
    if (right.m_Log)
        for (int32_t id : right.m_ColumnIDs) {
            const GColumn* found = id > 0 ? GetColumnFromID(static_cast<uint32_t>(id)) : nullptr;
            right.m_LogAllowed = found != nullptr && found->GetDataType() == kColumnNumber;
            if (!right.m_LogAllowed)
                break;
        }
}

void GGraphCartesianAxesPanel::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpPage);
}
