// The curve-fit box in the manual method: the adjustment keys of the selected coefficient and the
// editor in place over its value.
#include "page/GUIHelperDataCurveFit.h"

#include "core/GTextUtils.h"
#include "core/GTextUtils_Format.h"
#include "core/GUtils.h"
#include "data/GFunctionModel.h"
#include "page/GPageHost.h"
#include "page/GXDrawingContext.h"

#include <cmath>

namespace {

// The codes that HandleAdjustmentKey and HandleEditKey switch on. A code that the first has no
// case for is taken as a typed character and starts the editor, so a new command key needs a case
// there.
enum : int32_t {
    kKeyLeft = 1,
    kKeyRight = 2,
    kKeyUp = 3,
    kKeyDown = 4,
    kKeyDelete = 5,
    kKeyEscape = 6,
    kKeyReturn = 7,
    kKeyTab = 8,
    kKeyPageUp = 9,
    kKeyPageDown = 10,
    kKeyHome = 11,
    kKeyEnd = 12,
    kKeySpace = 13,
    kKeyShiftTab = 14,
};

void RecordCoefficientUndo() {
    // Without a host no undo step is recorded, but the callers still make their change.
    if (GPageHost* host = GetPageHost())
        host->RecordUndoStep(L"IDSX_COEFFICIENT_CHANGED", true);
}

} // namespace

void GUIHelperDataCurveFit::XHandleKeyCommand(int32_t command) {
    // The pointer is to this call's own parameter, so it is good only until Message returns.
    Message(kMsgCurveFitKey, &command);
}

bool GUIHelperDataCurveFit::HandleAdjustmentKey(int32_t code) {
    GFunctionModel* model = GetModel();
    if (model == nullptr || mSelectedCoefficient < 0)
        return false;
    const size_t k = static_cast<size_t>(mSelectedCoefficient);
    const size_t count = model->GetCoefficientCount();
    // The index must fit the model's count, the increments and the coefficients, since each is
    // used with k below. Passing this also means count is at least 1 for the modulo.
    if (k >= count || k >= mManualIncrements.size() || k >= model->GetCoefficients().size())
        return false;
    // A reference, so Left and Right change the stored increment itself: 0.5 becomes 0.25 or 1.
    // They leave the coefficient alone and record no undo step.
    double& d = mManualIncrements[k];
    double step = 0;
    switch (code) {
    case kKeyLeft:
        d *= 0.5;
        return true;
    case kKeyRight:
        d *= 2;
        return true;
    case kKeyUp:
        step = d;
        break;
    case kKeyDown:
        step = -d;
        break;
    case kKeyPageUp:
        step = 10 * d;
        break;
    case kKeyPageDown:
        step = -10 * d;
        break;
    case kKeyReturn:
        // ActivateLocalEdit takes an empty text as the request to show the current value, all
        // selected.
        BeginLocalEdit(std::wstring());
        return true;
    case kKeyTab:
        // Wraps round: with three coefficients, index 2 goes to 0, and Shift-Tab takes 0 back to
        // 2.
        mSelectedCoefficient = static_cast<int32_t>((k + 1) % count);
        Invalidate();
        return true;
    case kKeyShiftTab:
        mSelectedCoefficient = k == 0 ? static_cast<int32_t>(count - 1) : mSelectedCoefficient - 1;
        Invalidate();
        return true;
    case kKeyDelete:
    case kKeyHome:
    case kKeyEnd:
    case kKeySpace:
        // These would open the editor holding a control character.
        return true;
    default:
        BeginLocalEdit(std::wstring(1, static_cast<wchar_t>(code & 0xFF)));
        Invalidate();
        return true;
    }
    // Repeats of one key share an undo step: Up, Up, Down after some other key records two, at the
    // first Up and at Down.
    if (code != mLastKeyCommand)
        RecordCoefficientUndo();
    mLastKeyCommand = code;
    std::vector<double> coefficients = model->GetCoefficients();
    // With an increment of 0.1, three steps down from 0.3 leave about -2.8e-17. That is below a
    // millionth of the increment, so it is stored as 0.
    double value = coefficients[k] + step;
    // A sum that is only rounding left over from the step is zero.
    if (std::fabs(d) / 1000000 > std::fabs(value))
        value = 0;
    coefficients[k] = value;
    SetCoefficientsAndRefresh(coefficients);
    return true;
}

void GUIHelperDataCurveFit::HandleEditKey(int32_t code) {
    if (mCoefficientValueRects.empty())
        return;
    switch (code) {
    case kKeyLeft:
    case kKeyRight:
    case kKeyUp:
    case kKeyDown:
    case kKeyReturn:
    case kKeyTab:
    case kKeyHome:
    case kKeyEnd:
        // These keys close the editor and keep its text; Escape below discards it.
        EndLocalEdit(true);
        break;
    case kKeyEscape:
        if (mEdit.IsOpen())
            EndLocalEdit(false);
        break;
    default:
        break;
    }
    Invalidate();
}

bool GUIHelperDataCurveFit::ActivateLocalEdit(const std::wstring& text) {
    const GFunctionModel* model = GetModel();
    const size_t k = static_cast<size_t>(mSelectedCoefficient);
    // The value rectangles must match the model's coefficient count, or the editor could open over
    // the wrong value.
    if (model == nullptr || mSelectedCoefficient < 0 || k >= model->GetCoefficients().size() ||
        mCoefficientValueRects.size() != model->GetCoefficientCount() || k >= mCoefficientValueRects.size())
        return false;
    const bool selectAll = text.empty();
    // A typed character replaces the old value, so the caret goes behind it; the formatted value
    // is selected whole, so that typing overwrites it.
    const std::wstring start = selectAll ? FormatNumber(model->GetCoefficients()[k], 12, 0) : text;
    if (GetHostCurrentPage() == nullptr)
        return false;
    const GRect rect = LocalRectToPage(mCoefficientValueRects[k]);
    mEdit.OSCreateEdit(rect, start);
    const int32_t length = static_cast<int32_t>(start.size());
    if (selectAll)
        mEdit.OSSetSelection(0, length);
    else
        mEdit.OSSetSelection(length, length);
    return true;
}

void GUIHelperDataCurveFit::DeactivateLocalEdit(bool accept) {
    if (!mEdit.IsOpen())
        return;
    // The text has to be read before the editor is disposed of.
    const std::wstring text = mEdit.OSGetText();
    mEdit.OSDisposeEdit();
    if (!accept)
        return;
    GFunctionModel* model = GetModel();
    const size_t k = static_cast<size_t>(mSelectedCoefficient);
    if (model == nullptr || mSelectedCoefficient < 0 || k >= model->GetCoefficients().size())
        return;
    const double v = StringToDouble(text);
    std::vector<double> coefficients = model->GetCoefficients();
    const double old = coefficients[k];
    // An unchanged value returns here, so no undo step is recorded for it.
    if (v == old)
        return;
    RecordCoefficientUndo();
    coefficients[k] = v;
    SetCoefficientsAndRefresh(coefficients);
}
