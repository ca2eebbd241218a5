// The FFT graph options dialog logic: filling the controls, their handlers, OK and its checks.
#include "dialogs/graph/GGraphFFTOptionsDlg.h"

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
#include "dialogs/GDialogs.h"
#include "page/graph/GUIGraphFFT.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

using D = GGraphFFTOptionsDlg;

// Gives null when there is no such object or it is of another type. The callers test for that and
// carry on with no names, no data sets or no region check.
GDataWorld* DataWorld() {
    return dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
}

// The popup's row number is the setting's value, since OnOK stores the chosen row directly. An
// undecided setting passes -1 and opens with no row chosen.
void FillStringRange(SPlatformDialog* dialog, int32_t popup, const wchar_t* first, const wchar_t* last,
                     bool chosen, int32_t index) {
    FillPopupFromStringRange(dialog, popup, GetStringIndexByKey(first), GetStringIndexByKey(last), L"",
                             chosen ? index : -1);
}

// The list is filled even for an undecided colour, so that the user can still pick one; only the
// swatch and the selection are left alone.
void FillColor(SPlatformDialog* dialog, int32_t popup, int32_t swatch, bool set, const GXColor& color,
               bool shortList) {
    FillColorPopup(dialog, popup, false, shortList);
    if (!set)
        return;
    OSSetColorButtonColor(dialog, swatch, color);
    SelectColorInPopup(dialog, popup, color, false, shortList);
}

void ShowNumber(SPlatformDialog* dialog, int32_t id, double x) {
    OSSetControlText(dialog, id, FormatNumber(x, 12, 0));
}

// Text that is not a number comes back as a non-finite value. ReadAxis and the region check rely
// on this and test the result with isfinite.
double ReadNumber(SPlatformDialog* dialog, int32_t id) {
    std::wstring text;
    OSGetControlText(dialog, id, text);
    return TypedTextToDouble(text);
}

// One axis' label, scaling and limits read back; a number that does not read leaves its flag false.
void ReadAxis(SPlatformDialog* dialog, int32_t labelID, int32_t popupID, int32_t minID, int32_t maxID,
              bool& labelSet, std::wstring& label, bool& modeSet, int32_t& mode, bool& minSet, double& min,
              bool& maxSet, double& max) {
    OSGetControlText(dialog, labelID, label);
    // The flag only ever rises here. A label that was decided and then cleared stays decided, so
    // the empty text is applied; an undecided one left empty stays undecided.
    labelSet = labelSet || !label.empty();
    const int32_t index = OSGetPopupIndex(dialog, popupID);
    // With no row chosen the mode is stored as -1, so it may be read only after its flag has been
    // tested.
    modeSet = index != -1;
    mode = index;
    min = ReadNumber(dialog, minID);
    minSet = std::isfinite(min);
    max = ReadNumber(dialog, maxID);
    maxSet = std::isfinite(max);
}

// Returns false so that a check can end with "return Refuse(...)". The focus is set after the
// message, on the control the user has to correct.
bool Refuse(SPlatformDialog* dialog, const wchar_t* key, int32_t focus) {
    MessageBox(GetStringByKey(key));
    OSSetFocus(dialog, focus);
    return false;
}

// Keeps the order of first appearance. Two ticked columns of one data set would otherwise list
// that set twice.
void AddOnce(std::vector<uint32_t>& ids, uint32_t id) {
    if (std::find(ids.begin(), ids.end(), id) == ids.end())
        ids.push_back(id);
}

} // namespace

// Fills the controls from the record in an order that matters: each enabling handler runs after
// the control it reads has been set, and the column tree comes last because its data sets depend
// on the base popup. Settings whose apply flag is false are left blank or mixed.
void GGraphFFTOptionsDlg::Initialize(SPlatformDialog* dialog, SGUIGraphFFTOptions* record) {
    m_dialog = dialog;
    fRecord = record;
    if (!Assert(dialog != nullptr && record != nullptr, "GGraphFFTOptionsDlg", "Initialize", __LINE__,
                L"No dialog or no options"))
        return;
    SGUIGraphFFTOptions& r = *record;
    if (r.m_applyTitle)
        OSSetControlText(dialog, kTitleEdit, r.m_title);
    // A box whose graphs differ shows its mixed state.
    OSTriStateSetState(dialog, kLegendCheck, r.m_applyShowLegend, r.m_showLegend);
    OSTriStateSetState(dialog, kPeakFrequencyCheck, r.m_applyShowPeakFrequency, r.m_showPeakFrequency);
    // Follows the legend box just set above, by the same rule OnLegendClick applies later.
    OSEnableControl(dialog, kPeakFrequencyCheck, OSGetCheckState(dialog, kLegendCheck));
    OSTriStateSetState(dialog, kHighPassCheck, r.m_applyHighPassFilter, r.m_highPassFilter);
    OSTriStateSetState(dialog, kWindowCheck, r.m_applyWindow, r.m_window);

    OSSetCheckState(dialog, kSelectedRegionCheck, r.m_selectedRegion);
    // The limits are shown only for a region in use; otherwise both edits stay as they are and the
    // call below disables them.
    if (r.m_selectedRegion) {
        ShowNumber(dialog, kRegionStartEdit, r.m_regionFrom);
        ShowNumber(dialog, kRegionEndEdit, r.m_regionTo);
    }
    // Called as if the user had clicked, so that the enabling rule lives in one place.
    OnSelectedRegionClick();

    // Amplitude axis.
    OSTriStateSetState(dialog, kAmplitudeLogCheck, r.m_applyYLog, r.m_yLog);
    if (r.m_applyYLabel)
        OSSetControlText(dialog, kAmplitudeLabelEdit, r.m_yLabel);
    FillStringRange(dialog, kAmplitudeScalingPopup, L"IDSX_AUTOSCALE_0", L"IDSX_AUTOSCALE_LAST",
                    r.m_applyYAutoscaleMode, r.m_yAutoscaleMode);
    if (r.m_applyYMin)
        ShowNumber(dialog, kAmplitudeMinEdit, r.m_yMin);
    if (r.m_applyYMax)
        ShowNumber(dialog, kAmplitudeMaxEdit, r.m_yMax);
    // Needs the popup filled above, since it enables the edits by the chosen row. The limits are
    // then remembered for the scale the record is on: with m_yLog false, limits of 0 and 50 go to
    // the linear pair and the log pair is untouched.
    OnAmplitudeScalingChanged();
    (r.m_yLog ? fAmplitudeLogMin : fAmplitudeLinearMin) = r.m_yMin;
    (r.m_yLog ? fAmplitudeLogMax : fAmplitudeLinearMax) = r.m_yMax;

    // Frequency axis.
    if (r.m_applyXLabel)
        OSSetControlText(dialog, kFrequencyLabelEdit, r.m_xLabel);
    FillStringRange(dialog, kFrequencyScalingPopup, L"IDSX_AUTOSCALE_0", L"IDSX_AUTOSCALE_LAST",
                    r.m_applyXAutoscaleMode, r.m_xAutoscaleMode);
    if (r.m_applyXMin)
        ShowNumber(dialog, kFrequencyMinEdit, r.m_xMin);
    if (r.m_applyXMax)
        ShowNumber(dialog, kFrequencyMaxEdit, r.m_xMax);
    // The same two steps as for the amplitude axis: enable the edits by the chosen row, then
    // remember the limits under the scale that m_xLog names.
    OnFrequencyScalingChanged();
    (r.m_xLog ? fFrequencyLogMin : fFrequencyLinearMin) = r.m_xMin;
    (r.m_xLog ? fFrequencyLogMax : fFrequencyLinearMax) = r.m_xMax;
    OSTriStateSetState(dialog, kFrequencyLogCheck, r.m_applyXLog, r.m_xLog);

    FillColor(dialog, kTitleColorPopup, kTitleColorSwatch, r.m_applyTitleColor, r.m_titleColor, false);
    FillStringRange(dialog, kMajorTickStylePopup, L"IDSX_GRAPH_TICK_NONE", L"IDSX_GRAPH_TICK_LAST",
                    r.m_applyMajorTickStyle, r.m_majorTickStyle);
    FillColor(dialog, kMajorTickColorPopup, kMajorTickColorSwatch, r.m_applyMajorTickColor,
              r.m_majorTickColor, true);
    FillStringRange(dialog, kMinorTickStylePopup, L"IDSX_GRAPH_TICK_NONE", L"IDSX_GRAPH_TICK_LAST",
                    r.m_applyMinorTickStyle, r.m_minorTickStyle);
    FillColor(dialog, kMinorTickColorPopup, kMinorTickColorSwatch, r.m_applyMinorTickColor,
              r.m_minorTickColor, true);

    GDataWorld* world = DataWorld();
    // Kept as a member because TreeDataSets turns the popup's row into a name through it. It must
    // hold the same names in the same order as the popup's rows.
    fBaseNames =
        world != nullptr ? world->GetColumnNamesOfVisibleDataSets(true) : std::vector<std::wstring>();
    // Graphs on different bases open with no base chosen, so that an untouched popup decides none.
    OSLoadPopupItems(dialog, kBaseColumnPopup, fBaseNames,
                     r.m_applyBaseColumnName ? r.m_baseColumnName : std::wstring(), -1);
    // A decided base that matches no row, for instance because no visible data set has it any
    // more, falls back to the first name. An undecided base stays without a row.
    if (r.m_applyBaseColumnName && !fBaseNames.empty() && OSGetPopupIndex(dialog, kBaseColumnPopup) < 0)
        OSSetPopupIndex(dialog, kBaseColumnPopup, 0);

    // Reads the base popup, so it has to run after the popup has been filled and its row set.
    const std::vector<uint32_t> shown = TreeDataSets(false);
    std::vector<uint32_t> expand;
    std::vector<uint32_t> ticked;
    // An undecided column list ticks nothing, which lets OnOK take a non-empty selection as the
    // user's own.
    if (r.m_applyColumns && world != nullptr)
        for (uint32_t id : r.m_columns) {
            // The record can name columns that no longer exist; these are dropped rather than
            // ticked.
            if (id == 0 || GetObjectByID(id) == nullptr)
                continue;
            ticked.push_back(id);
            if (GDataSet* set = world->GetParentDataSet(id))
                AddOnce(expand, set->GetID());
        }
    // With nothing ticked there is no data set to single out, so all of those shown are opened.
    if (expand.empty())
        expand = shown;
    OSSetColumnTree(dialog, kColumnTree, shown, expand, ticked, 1);
}

// Lists the data sets the column tree offers for the base chosen at this moment, or every
// candidate while no base is chosen. Without a data world the list is empty.
std::vector<uint32_t> GGraphFFTOptionsDlg::TreeDataSets(bool withHistograms) const {
    std::vector<uint32_t> ids;
    GDataWorld* world = DataWorld();
    if (world == nullptr)
        return ids;
    std::vector<GDataSet*> sets;
    const int32_t index = OSGetPopupIndex(m_dialog, kBaseColumnPopup);
    // The name of the row chosen, as the popup was filled (its shown text may not follow a row set
    // from here).
    std::wstring base;
    // The row is checked against the list's size before it is used as an index; a row beyond the
    // names falls back to the popup's own text.
    if (index >= 0 && static_cast<size_t>(index) < fBaseNames.size())
        base = fBaseNames[static_cast<size_t>(index)];
    else if (index >= 0)
        OSGetControlText(m_dialog, kBaseColumnPopup, base);
    // With a base chosen, only the data sets that hold it: a column elsewhere has nothing to be
    // transformed against.
    if (index >= 0) {
        // The lookup goes by column, so a data set holding two columns of this name turns up
        // twice. The search through the sets found so far keeps it to one entry.
        for (uint32_t id : world->GetColumnIDsWithNameWithUnits(base))
            if (GDataSet* set = world->GetParentDataSet(id))
                if (std::find(sets.begin(), sets.end(), set) == sets.end())
                    sets.push_back(set);
    } else {
        // The world's children may be objects of other kinds; the cast lets only data sets
        // through.
        for (GStdObject* child : world->GetChildList())
            if (auto* set = dynamic_cast<GDataSet*>(child))
                sets.push_back(set);
    }
    // Data sets that are themselves FFT results are left out in every case, histograms only when
    // the caller did not ask for them.
    for (GDataSet* set : sets)
        if (!set->m_bFFT && (withHistograms || !set->m_bHistogram))
            ids.push_back(set->GetID());
    return ids;
}

void GGraphFFTOptionsDlg::OnBaseColumnChanged() {
    // The popup already shows the new row when this runs, and TreeDataSets reads it from there.
    OSSetColumnTreeDataSets(m_dialog, kColumnTree, TreeDataSets(true));
}

void GGraphFFTOptionsDlg::OnTitleChanged() {
    // Only the flag is set here; OnOK fetches the text. Without the flag, a title that differs
    // between graphs is left undecided whatever the edit holds.
    if (fRecord != nullptr)
        fRecord->m_applyTitle = true;
}

void GGraphFFTOptionsDlg::OnInsertSymbolClick(int32_t x, int32_t y) {
    SetupInsertSymbolPopup(kInsertSymbolButton, x, y, kTitleEdit);
}

// A colour's setting is decided only when the swatch took a colour (a cancelled chooser leaves it).
void GGraphFFTOptionsDlg::OnTitleColorPopup() {
    // The list choice (left at its default for the title) has to agree with the one Initialize
    // filled the popup with.
    if (fRecord != nullptr && OnColorPopupChanged(m_dialog, kTitleColorPopup, kTitleColorSwatch, false))
        fRecord->m_applyTitleColor = true;
}

void GGraphFFTOptionsDlg::OnTitleColorSwatch() {
    if (fRecord != nullptr && ChooseCustomColor(m_dialog, kTitleColorPopup, kTitleColorSwatch, false))
        fRecord->m_applyTitleColor = true;
}

void GGraphFFTOptionsDlg::OnMajorTickColorPopup() {
    // The final true selects the short colour list, matching the FillColor call in Initialize. The
    // same holds for the other tick colour handlers.
    if (fRecord != nullptr &&
        OnColorPopupChanged(m_dialog, kMajorTickColorPopup, kMajorTickColorSwatch, false, true))
        fRecord->m_applyMajorTickColor = true;
}

void GGraphFFTOptionsDlg::OnMajorTickColorSwatch() {
    if (fRecord != nullptr &&
        ChooseCustomColor(m_dialog, kMajorTickColorPopup, kMajorTickColorSwatch, false, true))
        fRecord->m_applyMajorTickColor = true;
}

void GGraphFFTOptionsDlg::OnMinorTickColorPopup() {
    if (fRecord != nullptr &&
        OnColorPopupChanged(m_dialog, kMinorTickColorPopup, kMinorTickColorSwatch, false, true))
        fRecord->m_applyMinorTickColor = true;
}

void GGraphFFTOptionsDlg::OnMinorTickColorSwatch() {
    if (fRecord != nullptr &&
        ChooseCustomColor(m_dialog, kMinorTickColorPopup, kMinorTickColorSwatch, false, true))
        fRecord->m_applyMinorTickColor = true;
}

void GGraphFFTOptionsDlg::OnLegendClick() {
    if (fRecord == nullptr)
        return;
    // Only the flag is taken now; OnOK reads the value from the box. The peak frequency box is
    // merely enabled or disabled with the legend: its own state is not cleared, and OnOK still
    // reads it.
    fRecord->m_applyShowLegend = OSTriStateOnClick(m_dialog, kLegendCheck);
    OSEnableControl(m_dialog, kPeakFrequencyCheck, OSGetCheckState(m_dialog, kLegendCheck));
}

void GGraphFFTOptionsDlg::OnPeakFrequencyClick() {
    if (fRecord != nullptr)
        fRecord->m_applyShowPeakFrequency = OSTriStateOnClick(m_dialog, kPeakFrequencyCheck);
}

void GGraphFFTOptionsDlg::OnHighPassClick() {
    if (fRecord != nullptr)
        fRecord->m_applyHighPassFilter = OSTriStateOnClick(m_dialog, kHighPassCheck);
}

void GGraphFFTOptionsDlg::OnWindowClick() {
    if (fRecord != nullptr)
        fRecord->m_applyWindow = OSTriStateOnClick(m_dialog, kWindowCheck);
}

// Only enables or disables the edits. Their text stays, so switching the region off and on again
// brings back the same limits.
void GGraphFFTOptionsDlg::OnSelectedRegionClick() {
    const bool on = OSGetCheckState(m_dialog, kSelectedRegionCheck);
    OSEnableControl(m_dialog, kRegionStartEdit, on);
    OSEnableControl(m_dialog, kRegionEndEdit, on);
}

void GGraphFFTOptionsDlg::OnFrequencyScalingChanged() {
    // Rows 2 and 3 are the modes that take typed limits. Any other row, and -1 for graphs whose
    // modes differ, disables both edits.
    const int32_t mode = OSGetPopupIndex(m_dialog, kFrequencyScalingPopup);
    OSEnableControl(m_dialog, kFrequencyMinEdit, mode == 2 || mode == 3);
    OSEnableControl(m_dialog, kFrequencyMaxEdit, mode == 2 || mode == 3);
}

void GGraphFFTOptionsDlg::OnAmplitudeScalingChanged() {
    // The same rule as for the frequency axis, on the amplitude popup.
    const int32_t mode = OSGetPopupIndex(m_dialog, kAmplitudeScalingPopup);
    OSEnableControl(m_dialog, kAmplitudeMinEdit, mode == 2 || mode == 3);
    OSEnableControl(m_dialog, kAmplitudeMaxEdit, mode == 2 || mode == 3);
}

// Files the typed limit under the scale in use, as told by m_xLog. With the log box off, typing 20
// goes to the linear minimum; a switch to log shows the log minimum instead, and switching back
// shows 20 again.
void GGraphFFTOptionsDlg::OnFrequencyMinChanged() {
    if (fRecord != nullptr)
        (fRecord->m_xLog ? fFrequencyLogMin : fFrequencyLinearMin) = ReadNumber(m_dialog, kFrequencyMinEdit);
}

void GGraphFFTOptionsDlg::OnFrequencyMaxChanged() {
    if (fRecord != nullptr)
        (fRecord->m_xLog ? fFrequencyLogMax : fFrequencyLinearMax) = ReadNumber(m_dialog, kFrequencyMaxEdit);
}

// Works like the frequency handlers, with m_yLog choosing between the linear and the log memory.
void GGraphFFTOptionsDlg::OnAmplitudeMinChanged() {
    if (fRecord != nullptr)
        (fRecord->m_yLog ? fAmplitudeLogMin : fAmplitudeLinearMin) = ReadNumber(m_dialog, kAmplitudeMinEdit);
}

void GGraphFFTOptionsDlg::OnAmplitudeMaxChanged() {
    if (fRecord != nullptr)
        (fRecord->m_yLog ? fAmplitudeLogMax : fAmplitudeLinearMax) = ReadNumber(m_dialog, kAmplitudeMaxEdit);
}

void GGraphFFTOptionsDlg::OnFrequencyLogClick() {
    if (fRecord == nullptr)
        return;
    OSTriStateOnClick(m_dialog, kFrequencyLogCheck);
    // Unlike the other boxes, this one needs its value in the record at once: m_xLog picks the
    // pair shown next and decides where later typing is remembered. Showing the limits before this
    // line would bring up those of the old scale.
    OSTriStateGetState(m_dialog, kFrequencyLogCheck, &fRecord->m_applyXLog, &fRecord->m_xLog);
    ShowNumber(m_dialog, kFrequencyMinEdit, fRecord->m_xLog ? fFrequencyLogMin : fFrequencyLinearMin);
    ShowNumber(m_dialog, kFrequencyMaxEdit, fRecord->m_xLog ? fFrequencyLogMax : fFrequencyLinearMax);
}

void GGraphFFTOptionsDlg::OnAmplitudeLogClick() {
    if (fRecord == nullptr)
        return;
    OSTriStateOnClick(m_dialog, kAmplitudeLogCheck);
    // The record must be current before the limits are shown, for the same reason as on the
    // frequency axis.
    OSTriStateGetState(m_dialog, kAmplitudeLogCheck, &fRecord->m_applyYLog, &fRecord->m_yLog);
    ShowNumber(m_dialog, kAmplitudeMinEdit, fRecord->m_yLog ? fAmplitudeLogMin : fAmplitudeLinearMin);
    ShowNumber(m_dialog, kAmplitudeMaxEdit, fRecord->m_yLog ? fAmplitudeLogMax : fAmplitudeLinearMax);
}

// Copies every control into the record first and then checks the record, so the checks see one
// consistent set of values. A refused OK returns false with the record already rewritten; the next
// OK reads everything again.
bool GGraphFFTOptionsDlg::OnOK() {
    if (fRecord == nullptr)
        return false;
    SGUIGraphFFTOptions& r = *fRecord;
    OSTriStateGetState(m_dialog, kLegendCheck, &r.m_applyShowLegend, &r.m_showLegend);
    OSTriStateGetState(m_dialog, kPeakFrequencyCheck, &r.m_applyShowPeakFrequency, &r.m_showPeakFrequency);
    OSTriStateGetState(m_dialog, kHighPassCheck, &r.m_applyHighPassFilter, &r.m_highPassFilter);
    OSTriStateGetState(m_dialog, kWindowCheck, &r.m_applyWindow, &r.m_window);
    r.m_selectedRegion = OSGetCheckState(m_dialog, kSelectedRegionCheck);
    // Read even when the region is off, so both values may be non-finite then. They are tested
    // only for a selected region.
    r.m_regionFrom = ReadNumber(m_dialog, kRegionStartEdit);
    r.m_regionTo = ReadNumber(m_dialog, kRegionEndEdit);

    OSTriStateGetState(m_dialog, kAmplitudeLogCheck, &r.m_applyYLog, &r.m_yLog);
    OSGetControlText(m_dialog, kTitleEdit, r.m_title);
    // Fetches the colour alone. Whether it counts was settled by the popup and swatch handlers,
    // which raise the apply flag.
    GetColor(m_dialog, kTitleColorPopup, kTitleColorSwatch, &r.m_titleColor, nullptr);
    ReadAxis(m_dialog, kAmplitudeLabelEdit, kAmplitudeScalingPopup, kAmplitudeMinEdit, kAmplitudeMaxEdit,
             r.m_applyYLabel, r.m_yLabel, r.m_applyYAutoscaleMode, r.m_yAutoscaleMode, r.m_applyYMin,
             r.m_yMin, r.m_applyYMax, r.m_yMax);
    OSTriStateGetState(m_dialog, kFrequencyLogCheck, &r.m_applyXLog, &r.m_xLog);
    ReadAxis(m_dialog, kFrequencyLabelEdit, kFrequencyScalingPopup, kFrequencyMinEdit, kFrequencyMaxEdit,
             r.m_applyXLabel, r.m_xLabel, r.m_applyXAutoscaleMode, r.m_xAutoscaleMode, r.m_applyXMin,
             r.m_xMin, r.m_applyXMax, r.m_xMax);

    int32_t style = OSGetPopupIndex(m_dialog, kMajorTickStylePopup);
    // With no row chosen the stored style is -1 and only the flag tells that it must not be
    // applied.
    r.m_applyMajorTickStyle = style != -1;
    r.m_majorTickStyle = style;
    GetColor(m_dialog, kMajorTickColorPopup, kMajorTickColorSwatch, &r.m_majorTickColor, nullptr);
    style = OSGetPopupIndex(m_dialog, kMinorTickStylePopup);
    r.m_applyMinorTickStyle = style != -1;
    r.m_minorTickStyle = style;
    GetColor(m_dialog, kMinorTickColorPopup, kMinorTickColorSwatch, &r.m_minorTickColor, nullptr);

    r.m_applyBaseColumnName = OSGetPopupIndex(m_dialog, kBaseColumnPopup) >= 0;
    // With no base chosen the record keeps its earlier name and the flag alone marks it as
    // undecided.
    if (r.m_applyBaseColumnName)
        OSGetControlText(m_dialog, kBaseColumnPopup, r.m_baseColumnName);
    std::vector<uint32_t> selection;
    // A zero return leaves the record's columns as they were.
    if (OSGetColumnTreeSelection(m_dialog, kColumnTree, selection) != 0) {
        // A list that was already decided takes the selection as it is, even an empty one, which
        // the checks then ask about. An undecided list becomes decided only through a non-empty
        // selection that differs from the recorded columns; leaving the tree without ticks keeps
        // each graph's own columns.
        if (r.m_applyColumns) {
            r.m_columns = selection;
        } else if (!selection.empty() && selection != r.m_columns) {
            r.m_applyColumns = true;
            r.m_columns = selection;
        }
    }
    return ValidateGraphFFTOptions();
}

// Asks about ticked columns that cannot be transformed against the base, and returns false if the
// user declines. It uses fRecord without testing it, so the caller must have done so. An undecided
// or empty choice has nothing to compare and passes.
bool GGraphFFTOptionsDlg::CheckSameBaseColumn() {
    const SGUIGraphFFTOptions& r = *fRecord;
    if (!r.m_applyBaseColumnName || !r.m_applyColumns || r.m_columns.empty())
        return true;
    // A ticked column is transformed against the base of its data set; one that is the base itself,
    // or whose data set has no base, is asked about by its cause, never left out without a word.
    GDataWorld* world = DataWorld();
    bool isBase = false;
    bool withoutBase = false;
    // Only notes which causes occur, so that ten columns with the same problem lead to one
    // question, not ten.
    for (uint32_t id : r.m_columns) {
        GDataSet* set = world != nullptr ? world->GetParentDataSet(id) : nullptr;
        // The base is looked up in the column's own data set, because columns of the same name in
        // different data sets are different objects. Comparing ids then tells whether the ticked
        // column is that base.
        GColumn* base = set != nullptr ? set->GetColumnByNameWithUnits(r.m_baseColumnName) : nullptr;
        if (base == nullptr)
            withoutBase = true;
        else if (base->GetID() == id)
            isBase = true;
    }
    // The pairs copy the two flags, so they have to be built after the loop. If one ticked column
    // lacks a base and another is the base itself, both questions come up in this order, and a No
    // to either stops the OK.
    for (const auto& [asked, key] : {std::pair{withoutBase, L"IDSX_FFT_COLUMN_WITHOUT_BASE"},
                                     std::pair{isBase, L"IDSX_SAME_BASETRACENAMES"}}) {
        if (!asked)
            continue;
        // The question's text holds a placeholder, which is replaced by the name of the base.
        const std::wstring text = ReplaceAllInString(
            GetStringByKey(key), GetStringByKey(L"IDSX_FFT_NO_BASE_WARNING_SUB"), r.m_baseColumnName);
        if (!YesNo(text)) {
            OSSetFocus(m_dialog, kColumnTree);
            return false;
        }
    }
    return true;
}

// Runs on the record as OnOK has just filled it; the dialog is used only to move the focus. The
// first failed check ends the run, so the user sees one message at a time.
bool GGraphFFTOptionsDlg::ValidateGraphFFTOptions() {
    if (fRecord == nullptr)
        return false;
    const SGUIGraphFFTOptions& r = *fRecord;
    GDataWorld* world = DataWorld();
    // The result is not used: without a data world the limit checks still run and only the region
    // check is passed over.
    Assert(world != nullptr, "GGraphFFTOptionsDlg", "ValidateGraphFFTOptions", __LINE__, L"No data world");
    // Answering Yes to a missing base or column list skips the limit and region checks.
    if (r.m_applyBaseColumnName && r.m_baseColumnName.empty()) {
        if (!YesNo(GetStringByKey(L"IDSX_FFT_NO_BASE_CHOSEN"))) {
            OSSetFocus(m_dialog, kBaseColumnPopup);
            return false;
        }
        return CheckSameBaseColumn();
    }
    // After a Yes here the call below returns true at once, since there are no columns to compare.
    if (r.m_applyColumns && r.m_columns.empty()) {
        if (!YesNo(GetStringByKey(L"IDSX_FFT_NO_FFT_CHOSEN"))) {
            OSSetFocus(m_dialog, kColumnTree);
            return false;
        }
        return CheckSameBaseColumn();
    }
    if (r.m_applyXMin && !std::isfinite(r.m_xMin))
        return Refuse(m_dialog, L"IDSX_BAD_AXISMIN", kFrequencyMinEdit);
    if (r.m_applyXMax && !std::isfinite(r.m_xMax))
        return Refuse(m_dialog, L"IDSX_BAD_AXISMAX", kFrequencyMaxEdit);
    if (r.m_applyYMin && !std::isfinite(r.m_yMin))
        return Refuse(m_dialog, L"IDSX_BAD_AXISMIN", kAmplitudeMinEdit);
    if (r.m_applyYMax && !std::isfinite(r.m_yMax))
        return Refuse(m_dialog, L"IDSX_BAD_AXISMAX", kAmplitudeMaxEdit);
    // Checks that combine limits and mode need all three to be decided. If the graphs differ in
    // scaling mode, the popup gives no row, xAll is false and the limits are not compared.
    const bool xAll = r.m_applyXMin && r.m_applyXMax && r.m_applyXAutoscaleMode;
    const bool yAll = r.m_applyYMin && r.m_applyYMax && r.m_applyYAutoscaleMode;
    // Only equality is refused: 10 and 10 leave the axis without any extent, while 10 and 5 pass
    // this check.
    if (xAll && r.m_xAutoscaleMode == 2 && r.m_xMin == r.m_xMax)
        return Refuse(m_dialog, L"IDSX_BAD_AXISMINMAX", kFrequencyMinEdit);
    if (yAll && r.m_yAutoscaleMode == 2 && r.m_yMin == r.m_yMax)
        return Refuse(m_dialog, L"IDSX_BAD_AXISMINMAX", kAmplitudeMinEdit);
    // Row 1 cannot be combined with a log scale, so the focus goes to the popup and not to a
    // limit.
    if (xAll && r.m_xAutoscaleMode == 1 && r.m_xLog)
        return Refuse(m_dialog, L"IDSX_BAD_LOG_AUTOSCALE", kFrequencyScalingPopup);
    if (yAll && r.m_yAutoscaleMode == 1 && r.m_yLog)
        return Refuse(m_dialog, L"IDSX_BAD_LOG_AUTOSCALE", kAmplitudeScalingPopup);
    // A logarithm needs positive numbers, so zero is refused as well. The focus goes to the first
    // offender: 0 and 100 point to the minimum, 1 and -5 to the maximum.
    if (r.m_xLog && xAll && r.m_xAutoscaleMode == 2 && (r.m_xMin <= 0 || r.m_xMax <= 0))
        return Refuse(m_dialog, L"IDSX_BAD_LOGAXISMINMAX",
                      r.m_xMin <= 0 ? kFrequencyMinEdit : kFrequencyMaxEdit);
    if (r.m_yLog && yAll && r.m_yAutoscaleMode == 2 && (r.m_yMin <= 0 || r.m_yMax <= 0))
        return Refuse(m_dialog, L"IDSX_BAD_LOGAXISMINMAX",
                      r.m_yMin <= 0 ? kAmplitudeMinEdit : kAmplitudeMaxEdit);
    // The typed region is in values of the base column, and each data set has its own, so the same
    // region has to be tested once for every ticked column.
    if (r.m_selectedRegion && world != nullptr)
        for (uint32_t id : r.m_columns) {
            GDataSet* set = world->GetParentDataSet(id);
            GColumn* base = set != nullptr ? set->GetColumnByNameWithUnits(r.m_baseColumnName) : nullptr;
            if (base == nullptr) {
                // The user may tick a column whose data set has no column of the base's name: there is
                // no base to find the region in, so this column's region is not checked.
                GTRACE(L"FFT options: no base column \"" + r.m_baseColumnName + L"\" beside column " +
                       std::to_wstring(id) + L"; its region is not checked");
                continue;
            }
            if (!std::isfinite(r.m_regionFrom))
                return Refuse(m_dialog, L"IDSX_BAD_SELECTED_REGION_FROM", kRegionStartEdit);
            if (!std::isfinite(r.m_regionTo))
                return Refuse(m_dialog, L"IDSX_BAD_SELECTED_REGION_TO", kRegionEndEdit);
            // The limits are turned into rows of this base column, and the region must span at
            // least one step: rows 40 and 41 pass, rows 40 and 40 are refused.
            const uint32_t from = base->FindIndexOfValue(r.m_regionFrom, false);
            const uint32_t to = base->FindIndexOfValue(r.m_regionTo, true);
            if (from != kNoRow && !(from < to))
                return Refuse(m_dialog, L"IDSX_BAD_SELECTED_REGION_FROM_TO", kRegionStartEdit);
        }
    // The questions about single columns come last, once the limits and the region have passed.
    return CheckSameBaseColumn();
}

void GGraphFFTOptionsDlg::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpPage);
}
