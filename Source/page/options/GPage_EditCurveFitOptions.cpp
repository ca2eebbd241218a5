// Options edits of curve-fit boxes: the boxes of one fit kind (automatic or manual, linear or not)
// share one dialog; the coefficients of manual fits merge element by element.
#include "page/GPage.h"

#include "core/GUtils.h"
#include "data/GFunctionModel.h"
#include "page/analysis/GUIHelperDataCurveFit.h"
#include "page/options/GOptionEdit.h"

#include <cmath>

namespace {

using Record = SGUIHelperDataCurveFitDlgOptions;

// Folds one more box into reference: first the single entries through their flags, then the
// coefficient lists by position. Nothing in the list part raises an existing flag again, so the
// order of the boxes does not hide a difference there.
void MergeCurveFit(Record& reference, const Record& other) {
    MergeOptionEntry(reference.m_bFontNameGiven, reference.m_fontName, other.m_fontName);
    MergeOptionEntry(reference.m_bFontSizeGiven, reference.m_fontSize, other.m_fontSize);
    MergeStyleChoice(reference.m_styles, other.m_styles);
    MergeOptionEntry(reference.m_bTextColorGiven, reference.m_textColor, other.m_textColor);
    MergeOptionEntry(reference.m_bPrecisionGiven, reference.m_precision, other.m_precision);
    MergeOptionEntry(reference.m_bDecimalGiven, reference.m_bDecimal, other.m_bDecimal);
    MergeOptionEntry(reference.m_bUncertaintyGiven, reference.m_bUncertainty, other.m_bUncertainty);
    MergeOptionEntry(reference.m_bVisibleGiven, reference.m_bVisible, other.m_bVisible);
    MergeOptionEntry(reference.m_bRMSEGiven, reference.m_bRMSE, other.m_bRMSE);
    MergeOptionEntry(reference.m_bAllDataGiven, reference.m_bAllData, other.m_bAllData);
    // The number of coefficients can vary from box to box, so n is taken from the box being merged
    // and not from reference.
    const size_t n = other.m_coefficients.size();
    // The loops below index all six lists with the same i, so unequal lengths must stop here. The
    // single entries above are merged by then; the coefficient lists of reference stay as they
    // were.
    if (!GASSERT(other.m_increments.size() == n && other.m_coefficientNames.size() == n &&
                     other.m_coefficientGiven.size() == n && other.m_incrementGiven.size() == n &&
                     other.m_coefficientNameGiven.size() == n,
                 L"one length for a box's coefficient lists"))
        return;
    // Extends reference to the length of the longer box. With 2 coefficients in reference and 4 in
    // other, elements 2 and 3 are copied and marked common, since no earlier box had a value to
    // disagree with.
    while (reference.m_coefficients.size() < n) {
        // The index is fixed before the first push_back, which changes the size it is taken from;
        // all six lists must receive the same element.
        const size_t i = reference.m_coefficients.size();
        reference.m_coefficients.push_back(other.m_coefficients[i]);
        reference.m_increments.push_back(other.m_increments[i]);
        reference.m_coefficientNames.push_back(other.m_coefficientNames[i]);
        reference.m_coefficientGiven.push_back(true);
        reference.m_incrementGiven.push_back(true);
        reference.m_coefficientNameGiven.push_back(true);
    }
    // If other is shorter, the loop ends at n: with 3 elements against 2, the third is not
    // compared and keeps its flags. Value, increment and name are judged separately, so boxes may
    // share a name but not a value.
    for (size_t i = 0; i < n && i < reference.m_coefficientGiven.size(); ++i) {
        if (reference.m_coefficients[i] != other.m_coefficients[i])
            reference.m_coefficientGiven[i] = false;
        if (reference.m_increments[i] != other.m_increments[i])
            reference.m_incrementGiven[i] = false;
        if (reference.m_coefficientNames[i] != other.m_coefficientNames[i])
            reference.m_coefficientNameGiven[i] = false;
    }
}

} // namespace

bool GPage::EditHelperDataCurveFitOptions(const std::vector<GUIObject*>& objects, bool linearFit,
                                          bool automaticFit) {
    // The whole selection is checked before any box is used, because the static_cast further down
    // relies on it. A null entry gives a null cast and so fails the check as well.
    for (GUIObject* object : objects)
        if (!OptionEdit::CheckClass(dynamic_cast<GUIHelperDataCurveFit*>(object) != nullptr,
                                    L"EditHelperDataCurveFitOptions"))
            return false;
    std::vector<GUIObject*> kept;
    for (GUIObject* object : objects) {
        auto* fit = static_cast<GUIHelperDataCurveFit*>(object);
        // Mode 1 is automatic and any other mode counts as manual. Linearity must match for manual
        // fits too, so automaticFit false with linearFit true keeps only the manual linear boxes.
        if ((fit->GetFitMode() == 1) == automaticFit && fit->IsLinearFit() == linearFit)
            kept.push_back(object);
    }
    // An empty selection and one without a box of the requested kind both end here, before any
    // dialog.
    if (kept.empty())
        return false;
    SOptionEditKind<Record, GUIHelperDataCurveFit> kind;
    kind.editName = L"EditHelperDataCurveFitOptions";
    kind.dialogName = !automaticFit ? "OSManualCurveFitOptionsDialog" : "OSHelperFitOptionsDialog";
    // Manual fits are curve-fit options whatever their model.
    kind.undoKey =
        automaticFit && linearFit ? L"IDSX_ONHELPERLINEARFITOPTIONS" : L"IDSX_ONHELPERCURVEFITOPTIONS";
    kind.undoIncludesData = true;
    kind.get = [](GUIHelperDataCurveFit& box, Record& record) {
        record = box.GetSGUIHelperDataCurveFitDlgOptions();
        // Set after the getter, whose result replaces the whole record and would overwrite it. The
        // test is the same as in the filter above, so all kept boxes agree on this value.
        record.m_bManualFit = box.GetFitMode() != 1;
    };
    kind.merge = MergeCurveFit;
    kind.set = [](GUIHelperDataCurveFit& box, const Record& record) {
        box.SetSGUIHelperDataCurveFitDlgOptions(record);
    };
    kind.messages = {kMsgOptionValidateLinks, kMsgOptionCurveFitsRecompute, kMsgOptionRedrawPages};
    // The choice must agree with dialogName above. Only the automatic dialog is told whether the
    // fit is linear.
    kind.launch = [automaticFit, linearFit](Record& record) {
        return automaticFit ? OSHelperFitOptionsDialog(record, linearFit)
                            : OSManualCurveFitOptionsDialog(record);
    };
    // Passes the filtered list, so boxes of another fit kind in the selection are neither read nor
    // changed.
    return RunOptionEdit(kept, kind);
}
