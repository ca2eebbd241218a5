// Options edits of the examine, statistics, integral and interpolation boxes.
#include "page/GPage.h"
#include "page/analysis/GUIHelperDataIntegral.h"
#include "page/analysis/GUIHelperDataInterpCalc.h"
#include "page/analysis/GUIHelperDataStatistics.h"
#include "page/analysis/GUIHelperPointsTangent.h"
#include "page/options/GOptionEdit.h"

namespace {

// The entries the statistics and integral boxes merge; the font colour stays the first box's.
void MergeBoxOptions(SHelperDataBoxOptions& reference, const SHelperDataBoxOptions& other) {
    // Both record types bind to this shared part by reference, so the flags cleared here are those
    // of the caller's own record.
    MergeOptionEntry(reference.m_fontNameGiven, reference.m_fontName, other.m_fontName);
    MergeOptionEntry(reference.m_fontSizeGiven, reference.m_fontSize, other.m_fontSize);
    MergeStyleChoice(reference.m_styles, other.m_styles);
    // The number and its kind have separate flags. Two boxes with precision 3 but different
    // m_precisionDecimal keep the number common and lose only the kind.
    MergeOptionEntry(reference.m_precisionGiven, reference.m_precision, other.m_precision);
    MergeOptionEntry(reference.m_precisionKindGiven, reference.m_precisionDecimal, other.m_precisionDecimal);
    MergeOptionEntry(reference.m_visibleGiven, reference.m_visible, other.m_visible);
    MergeOptionEntry(reference.m_entireRangeGiven, reference.m_entireRange, other.m_entireRange);
}

} // namespace

// The examine boxes use a record of their own that does not go through MergeBoxOptions, and the
// edit has no recalculation step.
bool GPage::EditHelperExamineOptions(const std::vector<GUIObject*>& objects) {
    SOptionEditKind<SGUIHelperPointsTangentDlgOptions, GUIHelperPointsTangent> kind;
    kind.editName = L"EditHelperExamineOptions";
    kind.dialogName = "OSHelperExamineOptionsDialog";
    kind.undoKey = L"IDSX_ONHELPEREXAMINEOPTIONS";
    kind.get = [](GUIHelperPointsTangent& box, SGUIHelperPointsTangentDlgOptions& record) {
        record = box.GetSGUIHelperPointsTangentDlgOptions();
    };
    kind.merge = [](SGUIHelperPointsTangentDlgOptions& reference,
                    const SGUIHelperPointsTangentDlgOptions& other) {
        // The m_use flags play the part that the Given flags play in the other records: they tell
        // whether the boxes agree. Only the font name and the size are compared, so a difference
        // in another field leaves no trace in the record.
        MergeOptionEntry(reference.m_useFontName, reference.m_fontName, other.m_fontName);
        MergeOptionEntry(reference.m_useSize, reference.m_size, other.m_size);
    };
    kind.set = [](GUIHelperPointsTangent& box, const SGUIHelperPointsTangentDlgOptions& record) {
        box.SetSGUIHelperPointsTangentDlgOptions(record);
    };
    return RunOptionEdit(objects, kind);
}

// Differs from the integral edit below only in its types, names and undo key; a change to the
// shared entries belongs in MergeBoxOptions, where it reaches both.
bool GPage::EditHelperDataStatisticsOptions(const std::vector<GUIObject*>& objects) {
    SOptionEditKind<SGUIHelperDataStatisticsDlgOptions, GUIHelperDataStatistics> kind;
    kind.editName = L"EditHelperDataStatisticsOptions";
    kind.dialogName = "OSHelperStatisticsOptionsDialog";
    kind.undoKey = L"IDSX_ONHELPERSTATISTICSOPTIONS";
    kind.get = [](GUIHelperDataStatistics& box, SGUIHelperDataStatisticsDlgOptions& record) {
        record = box.GetSGUIHelperDataStatisticsDlgOptions();
    };
    // The lambda narrows both records to their shared part. A field that exists only in the
    // statistics record would have to be merged here, after that call.
    kind.merge = [](SGUIHelperDataStatisticsDlgOptions& reference,
                    const SGUIHelperDataStatisticsDlgOptions& other) { MergeBoxOptions(reference, other); };
    kind.set = [](GUIHelperDataStatistics& box, const SGUIHelperDataStatisticsDlgOptions& record) {
        box.SetSGUIHelperDataStatisticsDlgOptions(record);
    };
    // Recalculates the box in addition to setting its record. The integral and interpolation edits
    // do the same.
    kind.extra = [](GUIHelperDataStatistics& box) { box.UpdateCalculation(); };
    return RunOptionEdit(objects, kind);
}

// Shares its merge with the statistics edit, but keeps its own record type so that the getter and
// setter match the integral box.
bool GPage::EditHelperDataIntegralOptions(const std::vector<GUIObject*>& objects) {
    SOptionEditKind<SGUIHelperDataIntegralDlgOptions, GUIHelperDataIntegral> kind;
    kind.editName = L"EditHelperDataIntegralOptions";
    kind.dialogName = "OSHelperIntegralOptionsDialog";
    kind.undoKey = L"IDSX_ONHELPERINTEGRALOPTIONS";
    kind.get = [](GUIHelperDataIntegral& box, SGUIHelperDataIntegralDlgOptions& record) {
        record = box.GetSGUIHelperDataIntegralDlgOptions();
    };
    // As with the statistics boxes, only the shared entries are compared, and the font colour is
    // not among them.
    kind.merge = [](SGUIHelperDataIntegralDlgOptions& reference,
                    const SGUIHelperDataIntegralDlgOptions& other) { MergeBoxOptions(reference, other); };
    kind.set = [](GUIHelperDataIntegral& box, const SGUIHelperDataIntegralDlgOptions& record) {
        box.SetSGUIHelperDataIntegralDlgOptions(record);
    };
    kind.extra = [](GUIHelperDataIntegral& box) { box.UpdateCalculation(); };
    return RunOptionEdit(objects, kind);
}

// recordUndo affects nothing but the undo key; reading, setting and recalculating are described
// the same way in both cases.
bool GPage::EditHelperDataInterpCalcOptions(const std::vector<GUIObject*>& objects, bool recordUndo) {
    SOptionEditKind<SGUIHelperDataInterpCalcDlgOptions, GUIHelperDataInterpCalc> kind;
    kind.editName = L"EditHelperDataInterpCalcOptions";
    kind.dialogName = "OSHelperInterpCalcOptionsDialog";
    // With recordUndo false the key keeps the value it has in a newly built kind.
    if (recordUndo)
        kind.undoKey = L"IDSX_ONHELPERINTERPCALCOPTIONS";
    kind.get = [](GUIHelperDataInterpCalc& box, SGUIHelperDataInterpCalcDlgOptions& record) {
        record = box.GetSGUIHelperDataInterpCalcDlgOptions();
    };
    // The calculators are not merged: each gets the first one's record.
    kind.merge = [](SGUIHelperDataInterpCalcDlgOptions&, const SGUIHelperDataInterpCalcDlgOptions&) {};
    // Since the merge clears no flag, the flags in the record stand as the first calculator's
    // getter left them. With three calculators in three different fonts, the font is not reported
    // as differing, and the first one's record goes to all three.
    kind.set = [](GUIHelperDataInterpCalc& box, const SGUIHelperDataInterpCalcDlgOptions& record) {
        box.SetSGUIHelperDataInterpCalcDlgOptions(record);
    };
    // Each calculator recomputes from its own state, even though all were given the same record.
    kind.extra = [](GUIHelperDataInterpCalc& box) { box.UpdateCalculation(); };
    return RunOptionEdit(objects, kind);
}
