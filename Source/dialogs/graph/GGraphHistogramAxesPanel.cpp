// The bins-and-counts page of the histogram graph options dialog: filling, reading and its handlers.
#include "dialogs/graph/GGraphHistogramAxesPanel.h"

#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "dialogs/GDialogs.h"
#include "page/graph/GUIGraphHistogram.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The mode is a position in the string range between the two keys, and GetControls stores the
// popup's index straight back as the mode. An undecided mode goes in as -1, which matches the
// negative index GetControls reads as undecided.
void FillScaling(SPlatformDialog* dialog, int32_t popup, bool set, int32_t mode) {
    FillPopupFromStringRange(dialog, popup, GetStringIndexByKey(L"IDSX_AUTOSCALE_0"),
                             GetStringIndexByKey(L"IDSX_AUTOSCALE_LAST"), L"", set ? mode : -1);
}

// The result can be a non-finite number, so callers test it with std::isfinite before they treat
// the setting as decided.
double ReadNumber(SPlatformDialog* dialog, int32_t id) {
    std::wstring text;
    OSGetControlText(dialog, id, text);
    return TypedTextToDouble(text);
}

// A typed count: finite numbers are truncated to a whole count and kept within 32 bits, so a huge
// text cannot overflow the conversion.
bool ReadCount(SPlatformDialog* dialog, int32_t id, int32_t& count) {
    const double value = ReadNumber(dialog, id);
    // This test has to precede the conversion: std::clamp lets a NaN through, and casting a NaN to
    // an integer is undefined. On false the caller's count keeps its old value.
    if (!std::isfinite(value))
        return false;
    // A double holds both 32-bit limits exactly, so clamping adds no rounding: 12.9 becomes 12,
    // -12.9 becomes -12 and 3000000000 becomes 2147483647.
    constexpr double low = std::numeric_limits<int32_t>::min();
    constexpr double high = std::numeric_limits<int32_t>::max();
    count = static_cast<int32_t>(std::clamp(std::trunc(value), low, high));
    return true;
}

// The mode comes from the popup as it stands now, not from the record, because the record's mode
// is only updated in GetControls. The set flag does come from the record, through the callers.
void EnableLimits(SPlatformDialog* dialog, bool set, int32_t popup, int32_t minID, int32_t maxID) {
    const int32_t mode = OSGetPopupIndex(dialog, popup);
    // Limits are open to typing in modes 2 and 3 only. An undecided mode disables both fields
    // whatever the popup's index is.
    const bool typed = set && (mode == 2 || mode == 3);
    OSEnableControl(dialog, minID, typed);
    OSEnableControl(dialog, maxID, typed);
}

// Keeps the order of first appearance. Three ticked columns of one data set thus give a single
// entry in the list of data sets to expand.
void AddOnce(std::vector<uint32_t>& ids, uint32_t id) {
    if (std::find(ids.begin(), ids.end(), id) == ids.end())
        ids.push_back(id);
}

} // namespace

// Writes a value into a control only where the record has it decided; an undecided text field is
// left untouched.
void GGraphHistogramAxesPanel::SetControls() {
    if (fRecord == nullptr)
        return;
    const SGUIGraphHistogramOptions& r = *fRecord;
    if (r.m_applyBinSize)
        OSSetControlText(m_dialog, kBinSizeEdit, FormatNumber(r.m_binSize, 12, 0));
    if (r.m_applyBinDivide)
        OSSetControlText(m_dialog, kBinStartEdit, FormatNumber(r.m_binDivide, 12, 0));
    if (r.m_xLabelSet)
        OSSetControlText(m_dialog, kBinLabelEdit, r.m_xLabel);
    FillScaling(m_dialog, kBinScalingPopup, r.m_applyXAutoscaleMode, r.m_xAutoscaleMode);
    // The limits are shown only under a decided mode, each on its own flag, so the graphs can
    // agree on the mode and still differ in one limit.
    if (r.m_applyXAutoscaleMode) {
        if (r.m_applyXMin)
            OSSetControlText(m_dialog, kBinMinEdit, FormatNumber(r.m_xMin, 12, 0));
        if (r.m_applyXMax)
            OSSetControlText(m_dialog, kBinMaxEdit, FormatNumber(r.m_xMax, 12, 0));
    }
    // Has to follow FillScaling, since the enabling reads the index that call selected in the
    // popup.
    UpdateBinLimitControls();

    auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
    std::vector<uint32_t> shown;
    std::vector<uint32_t> expand;
    std::vector<uint32_t> ticked;
    if (world != nullptr) {
        // The tree offers plain data sets only; those holding histogram or FFT results are
        // skipped. Without a data world all three lists stay empty.
        for (GStdObject* child : world->GetChildList())
            if (auto* set = dynamic_cast<GDataSet*>(child);
                set != nullptr && !set->m_bHistogram && !set->m_bFFT)
                shown.push_back(set->GetID());
        if (r.m_applyColumns)
            for (uint32_t id : r.m_columns) {
                // A column recorded earlier may no longer exist, so ids that are zero or resolve
                // to no object are dropped before the tree sees them.
                if (id == 0 || GetObjectByID(id) == nullptr)
                    continue;
                ticked.push_back(id);
                if (GDataSet* set = world->GetParentDataSet(id))
                    AddOnce(expand, set->GetID());
            }
    }
    // With no ticked column to point at a data set, every offered data set is expanded instead.
    if (expand.empty())
        expand = shown;
    OSSetColumnTree(m_dialog, kColumnTree, shown, expand, ticked, 1);

    FillScaling(m_dialog, kCountsScalingPopup, r.m_applyYAutoscaleMode, r.m_yAutoscaleMode);
    if (r.m_applyYAutoscaleMode) {
        // Count limits are whole numbers in the record, so they are formatted as integers, unlike
        // the bin limits above.
        if (r.m_applyYMin)
            OSSetControlText(m_dialog, kCountsMinEdit, LongToString(r.m_yMin));
        if (r.m_applyYMax)
            OSSetControlText(m_dialog, kCountsMaxEdit, LongToString(r.m_yMax));
    }
    UpdateCountsLimitControls();
    if (r.m_yLabelSet)
        OSSetControlText(m_dialog, kCountsLabelEdit, r.m_yLabel);
    OSTriStateSetState(m_dialog, kStackCheck, r.m_applyStackColumns, r.m_stackColumns);
}

// Stops at the first refused field, checking size, start, minimum and maximum in that order. It
// reads the controls directly and leaves the record's values alone, as GetControls has not run
// yet.
bool GGraphHistogramAxesPanel::TypedBinsTaken() const {
    if (fRecord == nullptr)
        return true;
    // A field is checked when it is enabled and either decided in the record or holding text. An
    // undecided bin size left empty is skipped, while a decided one that was emptied still goes
    // through the check.
    auto typed = [this](int32_t id, bool decided) {
        bool enabled = true;
        OSIsControlEnabled(m_dialog, id, &enabled);
        std::wstring text;
        OSGetControlText(m_dialog, id, text);
        return enabled && (decided || !text.empty());
    };
    if (typed(kBinSizeEdit, fRecord->m_applyBinSize) &&
        !TakeTypedPositiveNumber(m_dialog, kBinSizeEdit, GetStringByKey(L"IDSX_FIELD_BIN_SIZE"),
                                 ReadTypedFieldNumber(m_dialog, kBinSizeEdit), kHugeValue))
        return false;
    if (typed(kBinStartEdit, fRecord->m_applyBinDivide) &&
        !TakeTypedNumber(m_dialog, kBinStartEdit, GetStringByKey(L"IDSX_FIELD_BIN_START"),
                         ReadTypedFieldNumber(m_dialog, kBinStartEdit), -kHugeValue, kHugeValue))
        return false;
    // The bin axis limits, typed while its scaling is manual.
    const SColumnDisplayFormat plain;
    // The short-circuit keeps the maximum from being checked once the minimum is refused.
    return TakeTypedAxisLimit(m_dialog, kBinMinEdit, GetStringByKey(L"IDSX_FIELD_MINIMUM"), plain,
                              fRecord->m_applyXMin) &&
           TakeTypedAxisLimit(m_dialog, kBinMaxEdit, GetStringByKey(L"IDSX_FIELD_MAXIMUM"), plain,
                              fRecord->m_applyXMax);
}

// Copies the controls back and works out anew which settings are decided. For the numbers, a
// finite value means decided; for the popups, an index of 0 or more.
void GGraphHistogramAxesPanel::GetControls() {
    if (fRecord == nullptr)
        return;
    SGUIGraphHistogramOptions& r = *fRecord;
    r.m_binSize = ReadNumber(m_dialog, kBinSizeEdit);
    r.m_applyBinSize = std::isfinite(r.m_binSize);
    r.m_binDivide = ReadNumber(m_dialog, kBinStartEdit);
    r.m_applyBinDivide = std::isfinite(r.m_binDivide);
    OSGetControlText(m_dialog, kBinLabelEdit, r.m_xLabel);
    // Once decided, a label stays decided even when emptied, so a label can be cleared on purpose.
    // An undecided label becomes decided only when text was typed.
    r.m_xLabelSet = r.m_xLabelSet || !r.m_xLabel.empty();
    const int32_t binMode = OSGetPopupIndex(m_dialog, kBinScalingPopup);
    r.m_applyXAutoscaleMode = binMode >= 0;
    // With no mode chosen, the recorded mode, limits and limit flags all stay as they were.
    if (r.m_applyXAutoscaleMode) {
        r.m_xAutoscaleMode = binMode;
        r.m_xMin = ReadNumber(m_dialog, kBinMinEdit);
        r.m_applyXMin = std::isfinite(r.m_xMin);
        r.m_xMax = ReadNumber(m_dialog, kBinMaxEdit);
        r.m_applyXMax = std::isfinite(r.m_xMax);
    }
    std::vector<uint32_t> selection;
    // A result of 0 leaves the recorded columns and their flag unchanged.
    if (OSGetColumnTreeSelection(m_dialog, kColumnTree, selection) != 0) {
        // Histograms that count different columns open with nothing ticked: an untouched tree
        // leaves each its own columns instead of taking none for all.
        if (r.m_applyColumns) {
            r.m_columns = selection;
        } else if (!selection.empty() && selection != r.m_columns) {
            r.m_applyColumns = true;
            r.m_columns = selection;
        }
    }
    const int32_t countsMode = OSGetPopupIndex(m_dialog, kCountsScalingPopup);
    r.m_applyYAutoscaleMode = countsMode >= 0;
    if (r.m_applyYAutoscaleMode) {
        r.m_yAutoscaleMode = countsMode;
        // ReadCount's answer becomes the flag: text that gives no finite number makes the limit
        // undecided and keeps the earlier m_yMin.
        r.m_applyYMin = ReadCount(m_dialog, kCountsMinEdit, r.m_yMin);
        r.m_applyYMax = ReadCount(m_dialog, kCountsMaxEdit, r.m_yMax);
    }
    OSGetControlText(m_dialog, kCountsLabelEdit, r.m_yLabel);
    r.m_yLabelSet = r.m_yLabelSet || !r.m_yLabel.empty();
    OSTriStateGetState(m_dialog, kStackCheck, &r.m_applyStackColumns, &r.m_stackColumns);
}

// Only the decided flag is stored on the click; the checked value itself is picked up by
// GetControls.
void GGraphHistogramAxesPanel::OnStackClick() {
    if (fRecord != nullptr)
        fRecord->m_applyStackColumns = OSTriStateOnClick(m_dialog, kStackCheck);
}

void GGraphHistogramAxesPanel::OnBinScalingChanged() {
    // The flag is set before the limits are updated because EnableLimits depends on it. If the
    // mode was undecided and the user picks index 2, the reverse order would leave both limit
    // fields disabled.
    if (fRecord != nullptr)
        fRecord->m_applyXAutoscaleMode = true;
    UpdateBinLimitControls();
}

void GGraphHistogramAxesPanel::OnCountsScalingChanged() {
    if (fRecord != nullptr)
        fRecord->m_applyYAutoscaleMode = true;
    UpdateCountsLimitControls();
}

// Called both when the page is filled and when the scaling changes. Without a record the limits
// are disabled.
void GGraphHistogramAxesPanel::UpdateBinLimitControls() {
    EnableLimits(m_dialog, fRecord != nullptr && fRecord->m_applyXAutoscaleMode, kBinScalingPopup,
                 kBinMinEdit, kBinMaxEdit);
}

void GGraphHistogramAxesPanel::UpdateCountsLimitControls() {
    EnableLimits(m_dialog, fRecord != nullptr && fRecord->m_applyYAutoscaleMode, kCountsScalingPopup,
                 kCountsMinEdit, kCountsMaxEdit);
}
