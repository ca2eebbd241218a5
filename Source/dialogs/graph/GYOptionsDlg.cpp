// The left Y-axis options dialog logic over the platform's controls.
#include "dialogs/graph/GYOptionsDlg.h"

#include "core/GHelpTopics.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "dialogs/GDialogs.h"
#include "page/graph/GUIGraphCartesian.h"

#include <algorithm>
#include <cmath>

namespace {

// Fills the left Y-axis dialog from its options record, reacts to mode, scale and limit changes,
// and writes the result back. Initialize builds the column tree from the data world and sets up
// the limits for both scales. The edit handlers store what is typed under the scale named by the
// record's m_Log, and OnLogCheck switches that flag and shows the other pair. OnOK then collects
// the columns, mode, limits, label and scale, and succeeds if the record validates.
std::vector<std::wstring> StringRange(const wchar_t* first, const wchar_t* last) {
    std::vector<std::wstring> texts;
    const uint32_t end = GetStringIndexByKey(last);
    for (uint32_t i = GetStringIndexByKey(first); i < end; ++i)
        texts.push_back(GetStringByIndex(i));
    return texts;
}

// Keeps the order of first appearance: adding 4, 7 and 4 leaves 4, 7. The search is linear, which
// suits the short lists of data sets used here.
void AddOnce(std::vector<uint32_t>& ids, uint32_t id) {
    if (std::find(ids.begin(), ids.end(), id) == ids.end())
        ids.push_back(id);
}

} // namespace

void GYOptionsDlg::Initialize(SPlatformDialog* dialog, SYAxisDlgOptions* options) {
    m_dialog = dialog;
    mOptions = options;
    if (!Assert(dialog != nullptr && options != nullptr, "GYOptionsDlg", "Initialize", __LINE__,
                L"No dialog or no options"))
        return;
    auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
    // The three lists steer the tree: the data sets to list, those to open, and the columns to
    // tick. Without a data world all three stay empty.
    std::vector<uint32_t> shown;
    std::vector<uint32_t> expand;
    std::vector<uint32_t> ticked;
    if (world != nullptr) {
        // When several data sets have a column with the X column's name, the tree offers just
        // those sets, as they can be drawn against the same X. Otherwise all visible data sets are
        // listed.
        if (world->IsNameInMultipleDataSets(options->m_XColumn)) {
            for (uint32_t id : world->GetColumnIDsWithNameWithUnits(options->m_XColumn))
                if (GDataSet* set = world->GetParentDataSet(id))
                    AddOnce(shown, set->GetID());
        } else {
            shown = world->GetVisibleDataSetIDs();
        }
        if (options->m_ColumnsDefined)
            for (int32_t id : options->m_ColumnIDs) {
                // Identifiers are signed in the record but unsigned in the object table. Without
                // the test for positive values, -1 would be looked up as 4294967295. Columns that
                // no longer exist are skipped too.
                if (id <= 0 || GetObjectByID(static_cast<uint32_t>(id)) == nullptr)
                    continue;
                ticked.push_back(static_cast<uint32_t>(id));
                // The set of a ticked column is opened so that the tick can be seen; AddOnce keeps
                // a set with several ticked columns from being entered twice.
                if (GDataSet* set = world->GetParentDataSet(static_cast<uint32_t>(id)))
                    AddOnce(expand, set->GetID());
            }
        // With nothing ticked there is no set to single out, so all the listed ones are opened.
        if (expand.empty())
            expand = shown;
    }
    OSSetColumnTree(dialog, kColumnTree, shown, expand, ticked, 1);
    OSSetPopupItems(dialog, kAutoscalePopup, StringRange(L"IDSX_AUTOSCALE_0", L"IDSX_AUTOSCALE_LAST"), L"",
                    options->m_AutoscaleDefined ? options->m_Autoscale : -1);
    std::wstring text;
    // Limits without a defined value leave their fields unfilled. Show also records the exact
    // number, which ReadLimit can later return instead of parsing the formatted text.
    if (options->m_MinDefined) {
        FormatColumnValueText(options->m_Min, &text, options->m_Format);
        fShown.Show(dialog, kMinEdit, options->m_Min, text);
    }
    if (options->m_MaxDefined) {
        FormatColumnValueText(options->m_Max, &text, options->m_Format);
        fShown.Show(dialog, kMaxEdit, options->m_Max, text);
    }
    // The record's limits go to the scale in use and the other scale gets its defaults. A linear
    // record of 5 to 20 thus leaves 1 to 1000000 waiting for a switch to logarithmic.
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
    OnAutoscalePopup();
    if (options->m_LabelDefined)
        OSSetControlText(dialog, kLabelEdit, options->m_Label);
    OSTriStateSetState(dialog, kLogCheck, options->m_LogDefined, options->m_Log);
}

void GYOptionsDlg::OnAutoscalePopup() {
    const int32_t mode = OSGetPopupIndex(m_dialog, kAutoscalePopup);
    // Modes 2 and 3 open both fields for typing. Any other index, including -1 for no choice,
    // locks them, but their texts stay visible.
    OSEnableControl(m_dialog, kMinEdit, mode == 2 || mode == 3);
    OSEnableControl(m_dialog, kMaxEdit, mode == 2 || mode == 3);
}

// Depends on mOptions for the format, so callers must have tested it for null. NaN gives the
// fallback, while infinity is returned and left to OnOK to judge.
double GYOptionsDlg::ReadLimit(int32_t id, double fallback) const {
    double shown = 0.0;
    if (fShown.Recall(m_dialog, id, shown))
        return shown;
    std::wstring text;
    OSGetControlText(m_dialog, id, text);
    // A text that does not read as a number keeps the value the record held.
    const double value = ParseColumnValueText(text, mOptions->m_Format, fallback);
    return std::isnan(value) ? fallback : value;
}

// The fallback is the record's own minimum, not the remembered one, so unreadable text puts m_Min
// into the slot of the current scale.
void GYOptionsDlg::OnMinEdit() {
    if (mOptions == nullptr)
        return;
    (mOptions->m_Log ? mLogMin : mLinearMin) = ReadLimit(kMinEdit, mOptions->m_Min);
}

void GYOptionsDlg::OnMaxEdit() {
    if (mOptions == nullptr)
        return;
    (mOptions->m_Log ? mLogMax : mLinearMax) = ReadLimit(kMaxEdit, mOptions->m_Max);
}

void GYOptionsDlg::OnLogCheck() {
    if (mOptions == nullptr)
        return;
    // The record's flag changes before the fields are filled. If filling a field runs its edit
    // handler, the value then lands in the slots of the scale now shown. Both limits are also
    // copied out first, so neither can change in between.
    OSTriStateGetState(m_dialog, kLogCheck, &mOptions->m_LogDefined, &mOptions->m_Log);
    const double min = mOptions->m_Log ? mLogMin : mLinearMin;
    const double max = mOptions->m_Log ? mLogMax : mLinearMax;
    fShown.Show(m_dialog, kMinEdit, min, FormatNumber(min, 12, 0));
    fShown.Show(m_dialog, kMaxEdit, max, FormatNumber(max, 12, 0));
}

bool GYOptionsDlg::OnOK() {
    if (mOptions == nullptr)
        return false;
    SYAxisDlgOptions& o = *mOptions;
    std::vector<uint32_t> selection;
    // A result of 0 means that no selection was read, and the record's columns stay as they are.
    if (OSGetColumnTreeSelection(m_dialog, kColumnTree, selection) != 0) {
        const std::vector<int32_t> chosen(selection.begin(), selection.end());
        // Undefined columns become defined only if the selection differs from the stored list, so
        // an untouched tree keeps the undecided state. The comparison includes order: 3, 5 and 5,
        // 3 count as different.
        if (o.m_ColumnsDefined) {
            o.m_ColumnIDs = chosen;
        } else if (chosen != o.m_ColumnIDs) {
            o.m_ColumnsDefined = true;
            o.m_ColumnIDs = chosen;
        }
    }
    const int32_t mode = OSGetPopupIndex(m_dialog, kAutoscalePopup);
    // An index of -1 marks the mode undefined and keeps the earlier number in m_Autoscale.
    o.m_AutoscaleDefined = mode >= 0;
    if (o.m_AutoscaleDefined)
        o.m_Autoscale = mode;
    // The checks run in this order and stop at the first refusal. They must come before the
    // ReadLimit calls, which would quietly swap unreadable text for the old limit.
    if (!TakeTypedAxisLimit(m_dialog, kMinEdit, GetStringByKey(L"IDSX_FIELD_MINIMUM"), o.m_Format,
                            o.m_MinDefined) ||
        !TakeTypedAxisLimit(m_dialog, kMaxEdit, GetStringByKey(L"IDSX_FIELD_MAXIMUM"), o.m_Format,
                            o.m_MaxDefined) ||
        !TakeTypedAxisLimitsApart(m_dialog, {kMinEdit, GetStringByKey(L"IDSX_FIELD_MINIMUM")},
                                  {kMaxEdit, GetStringByKey(L"IDSX_FIELD_MAXIMUM")}, o.m_Format, &fShown))
        return false;
    o.m_Min = ReadLimit(kMinEdit, o.m_Min);
    // An infinite or NaN limit is marked undefined, so code that honours the flag does not use it.
    o.m_MinDefined = std::isfinite(o.m_Min);
    o.m_Max = ReadLimit(kMaxEdit, o.m_Max);
    o.m_MaxDefined = std::isfinite(o.m_Max);
    OSGetControlText(m_dialog, kLabelEdit, o.m_Label);
    OSTriStateGetState(m_dialog, kLogCheck, &o.m_LogDefined, &o.m_Log);
    // A logarithmic scale needs numbers in all the chosen columns, so one unsuitable column
    // settles it. For the identifiers 3, 0 and 7, the 0 gives no column and the loop ends there
    // with false. With no columns the earlier m_LogAllowed stays.
    if (o.m_Log && !o.m_ColumnIDs.empty()) {
        o.m_LogAllowed = true;
        for (int32_t id : o.m_ColumnIDs) {
            auto* column =
                id > 0 ? dynamic_cast<GColumn*>(GetObjectByID(static_cast<uint32_t>(id))) : nullptr;
            if (column == nullptr || column->GetDataType() != kColumnNumber) {
                o.m_LogAllowed = false;
                break;
            }
        }
    }
    // Validation comes last because it judges the finished record, including m_LogAllowed set just
    // above.
    return ValidateYAxisOptions(o) == 0;
}

void GYOptionsDlg::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpPage);
}
