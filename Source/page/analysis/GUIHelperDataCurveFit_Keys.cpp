// The curve-fit box in the manual method: coefficient selection by mouse, the adjustment keys of the
// selected coefficient and the editor in place over its value.
#include "page/analysis/GUIHelperDataCurveFit.h"

#include "core/GTextUtils.h"
#include "core/GTextUtils_Format.h"
#include "core/GUtils.h"
#include "data/GFunctionModel.h"
#include "page/GPageHost.h"
#include "page/draw/GXDrawingContext.h"
#include "page/draw/GXMouseEvent.h"

#include <cmath>

namespace {

// HandleAdjustmentKey and HandleEditKey switch on these codes. They all lie below 32, the range of
// control characters, so the code of a printable character matches none of them and falls through
// to the default branches.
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

// Callers run this before they change the model's coefficients. Without a page host it does
// nothing.
void RecordCoefficientUndo() {
    if (GPageHost* host = GetPageHost())
        host->RecordUndoStep(L"IDSX_COEFFICIENT_CHANGED", true);
}

// Cursors over the coefficients in the manual method: their values, their lines, elsewhere.
constexpr int32_t kCursorCoefficientValue = 19;
constexpr int32_t kCursorCoefficientLine = 20;
constexpr int32_t kCursorBox = 16;

// Outside every element: the rectangle of an area with nothing under it.
const GRect kNoArea(-1.0, -1.0, -1.0, -1.0);

const wchar_t* const kAreaCoefficientLines = L"CurveFitCoefficientLines";
const wchar_t* const kAreaCoefficientValue = L"CurveFitCoefficientValue";

// The index of the first rectangle holding the point, -1 when none does.
int32_t FindRect(const std::vector<GRect>& rects, const GRealPoint& point) {
    for (size_t i = 0; i < rects.size(); ++i)
        if (rects[i].ContainsPoint(point))
            return static_cast<int32_t>(i);
    return -1;
}

} // namespace

void GUIHelperDataCurveFit::UpdateCoefficientAreas() {
    // The lines are drawn one under the other: one area covers them all.
    GRect lines = kNoArea;
    // The first rectangle replaces kNoArea instead of being joined to it, since a union with the
    // rectangle at -1 would stretch the area. With no lines, kNoArea stays.
    for (size_t k = 0; k < mCoefficientLineRects.size(); ++k)
        lines = k == 0 ? mCoefficientLineRects[k] : lines.UnionWith(mCoefficientLineRects[k]);
    GXElementArea area;
    area.priority = 1;
    area.cursorType = kCursorCoefficientLine;
    area.mouseMode = kMouseModeElement;
    area.rect = lines;
    SetArea(kAreaCoefficientLines, area);
    area.priority = 0;
    area.cursorType = kCursorCoefficientValue;
    for (size_t k = 0;; ++k) {
        const std::wstring name = kAreaCoefficientValue + std::to_wstring(k);
        // The loop runs on past the last rectangle while older areas exist. Going from five values
        // to three, areas 3 and 4 are moved to kNoArea so that they stop reacting at their old
        // places, and index 5 ends the loop.
        if (k >= mCoefficientValueRects.size() && !HasArea(name))
            break;
        area.rect = k < mCoefficientValueRects.size() ? mCoefficientValueRects[k] : kNoArea;
        SetArea(name, area);
    }
}

// Stores what was pressed for the move and release handlers: 0 for nothing, 1 for a coefficient's
// line, 2 for its value. Values are tested last, so a value wins over a line that also holds the
// point.
void GUIHelperDataCurveFit::XMouseDown(const GXMouseEvent& event) {
    GUIHelperData::XMouseDown(event);
    const GRealPoint point = PageToLocalPoint(event.point);
    mMouseDownHit = 0;
    mMouseDownIndex = -1;
    int32_t index = FindRect(mCoefficientLineRects, point);
    if (index >= 0) {
        mMouseDownHit = 1;
        mMouseDownIndex = index;
    }
    index = FindRect(mCoefficientValueRects, point);
    if (index >= 0) {
        mMouseDownHit = 2;
        mMouseDownIndex = index;
    }
}

int32_t GUIHelperDataCurveFit::XMouseMoveWhileDown(const GXMouseEvent& /*event*/, const GRealPoint& /*point*/,
                                                   const GRealPoint& /*start*/, bool /*firstMove*/) {
    return mMouseDownHit != 0 ? kMouseModeElement : kMouseModeMove;
}

void GUIHelperDataCurveFit::XMouseUp(const GXMouseEvent& /*event*/, const GRealPoint& point,
                                     const GRealPoint& /*start*/) {
    if (mMouseDownHit == 0)
        return;
    // The selection comes from the press, wherever the button is released. It is set before the
    // editor is asked for because ActivateLocalEdit takes its coefficient from
    // mSelectedCoefficient.
    mSelectedCoefficient = mMouseDownIndex;
    const size_t k = static_cast<size_t>(mMouseDownIndex);
    if (mMouseDownIndex >= 0 && k < mCoefficientValueRects.size() &&
        mCoefficientValueRects[k].ContainsPoint(PageToLocalPoint(point)))
        BeginLocalEdit(std::wstring());
    Invalidate();
}

int32_t GUIHelperDataCurveFit::XGetCursorType(const GXMouseEvent& event) {
    if (mFitMethod == 1)
        return kCursorBox;
    const GRealPoint point = PageToLocalPoint(event.point);
    if (FindRect(mCoefficientValueRects, point) >= 0)
        return kCursorCoefficientValue;
    if (FindRect(mCoefficientLineRects, point) >= 0)
        return kCursorCoefficientLine;
    return kCursorBox;
}

void GUIHelperDataCurveFit::XHandleKeyCommand(int32_t command) {
    // The pointer is to this call's own parameter, so a receiver may use it only until Message
    // returns.
    Message(kMsgCurveFitKey, &command);
}

// Returns true when the key was used up, false when no valid coefficient is selected. Left and
// Right change only the step; the up, down and page keys share the code after the switch, which
// moves the coefficient.
bool GUIHelperDataCurveFit::HandleAdjustmentKey(int32_t code) {
    GFunctionModel* model = GetModel();
    if (model == nullptr || mSelectedCoefficient < 0)
        return false;
    const size_t k = static_cast<size_t>(mSelectedCoefficient);
    const size_t count = model->GetCoefficientCount();
    if (k >= count || k >= mManualIncrements.size() || k >= model->GetCoefficients().size())
        return false;
    // A reference, so halving or doubling lasts for later keys. A coefficient of 50 gets a first
    // increment of 5 from InitializeParameterIncrements; Right makes it 10, and Page Up then adds
    // 100.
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
        BeginLocalEdit(std::wstring());
        return true;
    case kKeyTab:
        // Wraps round: with three coefficients, Tab on index 2 selects index 0.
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
    // Repeats of one stepping key share an undo step: Up, Up, Down records two. Left and Right
    // return earlier and leave mLastKeyCommand alone, so Up, Right, Up records one.
    if (code != mLastKeyCommand)
        RecordCoefficientUndo();
    mLastKeyCommand = code;
    std::vector<double> coefficients = model->GetCoefficients();
    // With a step of 0.1, taking 0.3 down three times leaves about -2.8e-17, far below the limit
    // of 1e-7, and so gives 0.
    double value = coefficients[k] + step;
    // A sum that is only rounding left over from the step is zero.
    if (std::fabs(d) / 1000000 > std::fabs(value))
        value = 0;
    coefficients[k] = value;
    SetCoefficientsAndRefresh(coefficients);
    return true;
}

// Keys that would move a caret end the edit too and accept its text; Escape drops it.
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

// Empty text opens the editor on the current value, all selected so that typing replaces it. Other
// text is what the user has begun to type, so the caret goes after it.
bool GUIHelperDataCurveFit::ActivateLocalEdit(const std::wstring& text) {
    const GFunctionModel* model = GetModel();
    const size_t k = static_cast<size_t>(mSelectedCoefficient);
    if (model == nullptr || mSelectedCoefficient < 0 || k >= model->GetCoefficients().size() ||
        mCoefficientValueRects.size() != model->GetCoefficientCount() || k >= mCoefficientValueRects.size())
        return false;
    const bool selectAll = text.empty();
    const std::wstring start = selectAll ? FormatNumber(model->GetCoefficients()[k], 12, 0) : text;
    if (GetHostCurrentPage() == nullptr)
        return false;
    const GRect rect = LocalRectToPage(mCoefficientValueRects[k]);
    // The index is captured by value, so the editor stays with its coefficient if the selection
    // changes. The rectangle is looked up at each call and follows later layouts, with an empty
    // one if the index has gone.
    mEdit.SetOwner(this, [this, k] {
        return k < mCoefficientValueRects.size() ? LocalRectToPage(mCoefficientValueRects[k]) : GRect();
    });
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
    // The text must be read before the edit control is disposed of.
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
    // An unchanged value leaves no undo step and causes no refresh.
    if (v == old)
        return;
    RecordCoefficientUndo();
    coefficients[k] = v;
    SetCoefficientsAndRefresh(coefficients);
}
