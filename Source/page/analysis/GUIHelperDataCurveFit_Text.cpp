// The curve-fit box's text: its content lines, the fit column, the drawing of its lines with the
// selected coefficient marked, and the leader line from the fitted curve.
#include "page/analysis/GUIHelperDataCurveFit.h"

#include "core/GMessageIDs.h"
#include "core/GTextUtils.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GFunctionModel.h"
#include "page/draw/GXDrawingContext.h"
#include "page/draw/GXStClip.h"
#include "page/draw/GXStTextPen.h"
#include "page/graph/GUIGraph2D.h"

#include <algorithm>
#include <cmath>

namespace {

// Null for id 0 and for an object that is not a column, so callers test the result before using
// it.
GColumn* ColumnOf(uint32_t id) {
    return id != 0 ? dynamic_cast<GColumn*>(GetObjectByID(id)) : nullptr;
}

std::wstring ReplaceAll(std::wstring text, const std::wstring& what, const std::wstring& with) {
    // An empty search text is found at every position, so the loop below would never end.
    if (what.empty())
        return text;
    // The search goes on after the inserted text, so a replacement that contains the searched text
    // is not replaced again: "x" to "xx" in "x" stops at "xx".
    for (size_t at = text.find(what); at != std::wstring::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// The error text of the code: the entry that many places into the run of error texts; empty past it.
std::wstring FitErrorText(int32_t code) {
    const uint32_t first = GetStringIndexByKey(L"IDSX_CURVEFIT_ERROR0");
    const uint32_t end = GetStringIndexByKey(L"IDSX_CURVEFIT_ERROR_END");
    // The end entry is exclusive: with first 100 and end 105, codes 0 to 4 are accepted and code 2
    // gives entry 102. Testing first >= end beforehand keeps the unsigned difference from
    // wrapping.
    if (code < 0 || first >= end || static_cast<uint32_t>(code) >= end - first)
        return std::wstring();
    return GetStringByIndex(first + static_cast<uint32_t>(code));
}

} // namespace

int32_t GUIHelperDataCurveFit::GetFirstCoefficientIndex() const {
    const GFunctionModel* model = GetModel();
    if (!GASSERT(model != nullptr, L"the box has a model"))
        return 2;
    return model->UsesTimeOffset() ? 3 : 2;
}

int32_t GUIHelperDataCurveFit::GetLastCoefficientLineIndex() const {
    return static_cast<int32_t>(mContentLines.size()) - (mShowRMSE ? 2 : 1);
}

bool GUIHelperDataCurveFit::IsCoefficientLine(int32_t line) const {
    if (GetModel() == nullptr)
        return false;
    const int32_t first = GetFirstCoefficientIndex();
    const int32_t last = GetLastCoefficientLineIndex();
    // The first <= last test rejects contents without coefficients, such as a title followed by an
    // error text.
    return first <= last && first <= line && line <= last;
}

std::vector<std::wstring> GUIHelperDataCurveFit::BuildContentLines() const {
    std::vector<std::wstring> lines;
    const GFunctionModel* model = GetModel();
    GColumn* trace = ColumnOf(mTraceColumnID);
    if (trace != nullptr) {
        const wchar_t* key = mFitMethod == 0                                    ? L"IDSX_MANUAL_CURVE_FIT_FOR"
                             : (model != nullptr && model->GetModelType() == 1) ? L"IDSX_LINEAR_FIT_FOR"
                                                                                : L"IDSX_AUTO_CURVE_FIT_FOR";
        lines.push_back(ReplaceAll(GetStringByKey(key), GetStringByKey(L"IDSX_HELPER_COLUMN_NAME_SUB"),
                                   trace->GetFullNameForDisplay()));
    }
    if (mFitValid && model != nullptr) {
        for (std::wstring& line : GetEquationAndCoefficientLines())
            lines.push_back(std::move(line));
        // A correlation line falls inside the range IsCoefficientLine accepts. It appears only
        // with fit method 1, for which XDrawContent treats no line as editable.
        if (model->GetModelType() == 1 && mFitMethod == 1)
            lines.push_back(GetStringByKey(L"IDSX_CURVE_FIT_CORRELATION") +
                            FormatWithBoxPrecision(mCorrelation));
        // Has to stay the last line added, because GetLastCoefficientLineIndex leaves out exactly
        // one line for it.
        if (mShowRMSE && trace != nullptr)
            lines.push_back(GetStringByKey(L"IDSX_CURVE_FIT_RMSE") + FormatWithBoxPrecision(mRMSE) +
                            GetStringByKey(L"IDSX_SPACE") + trace->GetUnits());
    } else if (model != nullptr && model->GetFitError() != 0) {
        lines.push_back(FitErrorText(model->GetFitError()));
    }
    return lines;
}

std::vector<std::wstring> GUIHelperDataCurveFit::GetEquationAndCoefficientLines() const {
    std::vector<std::wstring> lines;
    const GFunctionModel* model = GetModel();
    GColumn* trace = ColumnOf(mTraceColumnID);
    GColumn* x = ColumnOf(GetXColumnID());
    // Either column missing gives no lines at all, so the box then shows no equation or
    // coefficients even for a valid fit.
    if (model == nullptr || trace == nullptr || x == nullptr)
        return lines;
    lines.push_back(trace->m_shortName + GetStringByKey(L"IDSX_SPACE_EQUALS_SPACE") +
                    model->GetEquationString(true, true));
    if (model->UsesTimeOffset()) {
        std::wstring line = ReplaceAll(GetStringByKey(L"IDSX_CUREVFIT_TIME_OFFSET"),
                                       GetStringByKey(L"IDSX_CURVE_FIT_TIME_OFFSET_VARIABLE"),
                                       model->GetIndependentVariableName());
        line = ReplaceAll(
            line, GetStringByKey(L"IDSX_CUREVFIT_TIME_OFFSET_SUB"),
            FormatNumberWithPrecision(model->GetTimeOffset(), x->m_precision + 1, x->m_bPrecisionDecimal));
        lines.push_back(line);
    }
    const std::vector<std::wstring> names = model->GetCoefficientNames();
    // Uncertainties are asked for only when the coefficients were not set by hand (method 0).
    std::vector<std::wstring> values =
        model->GetCoefficientTexts(GetPrecision(), IsPrecisionDecimal(), mShowUncertainty && mFitMethod != 0);
    // For a line, values[0] is the slope and values[1] the intercept: with y in m and x in s the
    // slope gets m/s and the intercept m.
    if (model->GetModelType() == 1 && values.size() >= 2) {
        const std::wstring yUnits = trace->GetUnits();
        const std::wstring xUnits = x->GetUnits();
        if (!yUnits.empty()) {
            values[1] += GetStringByKey(L"IDSX_SPACE") + yUnits;
            if (!xUnits.empty())
                values[0] +=
                    GetStringByKey(L"IDSX_SPACE") + yUnits + GetStringByKey(L"IDSX_FORWARDSLASH") + xUnits;
        }
    }
    // XDrawContent rebuilds the name, colon and space to find where the value starts, so a change
    // to this layout has to be made there too.
    for (size_t i = 0; i < names.size() && i < values.size(); ++i)
        lines.push_back(names[i] + GetStringByKey(L"IDSX_COLON") + GetStringByKey(L"IDSX_SPACE") + values[i]);
    return lines;
}

void GUIHelperDataCurveFit::RefreshContent() {
    mContentLines = BuildContentLines();
    if (mFitColumnID != 0)
        RefreshFitColumn();
    Invalidate();
}

// The equation and the time offset line name the variable, so the lines are rebuilt after the
// model gets the new name. The fit column's values do not depend on it and are left alone.
void GUIHelperDataCurveFit::RefreshVariableName() {
    if (GFunctionModel* model = GetModel())
        model->SetIndependentVariableName(GetShortVariableName());
    mContentLines = BuildContentLines();
}

void GUIHelperDataCurveFit::RefreshFitColumn() {
    const GUIGraph2D* graph = GetOwnerGraph("RefreshFitColumn");
    GColumn* fit = ColumnOf(mFitColumnID);
    GColumn* x = ColumnOf(GetXColumnID());
    const GFunctionModel* model = GetModel();
    // If the fit column were also the X column, clearing it below would destroy the x values
    // before they are read.
    if (graph == nullptr || fit == nullptr || x == nullptr || model == nullptr || fit == x)
        return;
    fit->ClearCells(true);
    for (uint32_t row = 0; row < x->GetNumRows(); ++row) {
        double value = 0;
        if (x->GetValue(row, value, true))
            fit->AppendValue(model->CalculateValue(value));
    }
    // Sent once after the last row, so listeners find the column completely refilled.
    fit->Broadcast(kMsgObjectRead, fit);
}

void GUIHelperDataCurveFit::ResizeElementAreas(GXDrawingContext& context) {
    GUIHelperData::ResizeElementAreas(context);
}

void GUIHelperDataCurveFit::XDrawContent(GXDrawingContext& context) {
    const GRect background = GetBackgroundRect();
    GXStClip clip(context, background);
    const std::vector<std::wstring> lines = GetContentLines();
    const GFunctionModel* model = GetModel();
    // Both lists are rebuilt at each drawing. Clearing them before the early return keeps areas of
    // earlier text from staying active when there is nothing to draw.
    mCoefficientLineRects.clear();
    mCoefficientValueRects.clear();
    if (lines.empty() || model == nullptr) {
        UpdateCoefficientAreas();
        return;
    }
    // Minimized, the box draws only its first line.
    const size_t count = IsMinimized() ? 1 : lines.size();
    const std::vector<std::wstring> names = model->GetCoefficientNames();
    double y = background.top + OSScaleLength(kHelperTitleStripHeight) + OSScaleLength(kHelperTextTopMargin);
    const double x0 = background.left + OSScaleLength(kHelperTextLeftMargin);
    const double right = background.right - OSScaleLength(kHelperTextLeftMargin);
    GXStTextPen pen(context, GetTextStyle());
    const int32_t first = IsDataReady() ? GetFirstCoefficientIndex() : 0;
    for (size_t i = 0; i < count; ++i) {
        const int32_t line = static_cast<int32_t>(i);
        const bool editable = IsDataReady() && IsCoefficientLine(line) && mFitMethod != 1;
        std::wstring text = lines[i];
        if (editable && IsSelected() && mSelectedCoefficient == line - first)
            text = GetStringByKey(L"IDSX_GUICONSTANT_SELECTED") + text;
        const GRealPoint extent = pen.OSGetStringExtent(text);
        pen.OSDrawRotatedString(text, GRealPoint(x0, y), background);
        // Wraps to a huge number for lines above the first coefficient; it is used only after
        // editable has ruled those out.
        const size_t k = static_cast<size_t>(line - first);
        if (editable && IsSelected() && k < names.size()) {
            // The max keeps the width from going negative when the box is narrower than its
            // margins.
            const GRect rect(x0, y, std::max(right, x0), y + extent.y);
            mCoefficientLineRects.push_back(rect);
            GRect value = rect;
            // The length difference is that of the selection marker, or 0 without one. With a
            // two-character marker before "A: 5", text has 6 characters, 6 - 4 = 2 keeps the
            // marker, and the value's area starts after marker, name, colon and space.
            const std::wstring prefix = text.substr(0, text.size() - lines[i].size()) + names[k] +
                                        GetStringByKey(L"IDSX_COLON") + L" ";
            value.left += pen.OSGetStringExtent(prefix).x;
            mCoefficientValueRects.push_back(value);
        }
        y += extent.y;
    }
    mArrowCoefficient = mSelectedCoefficient;
    UpdateCoefficientAreas();
}

bool GUIHelperDataCurveFit::GetEndPointForHelperLine(GRealPoint* point) const {
    const GUIGraph2D* graph = GetOwnerGraph("GetEndPointForHelperLine");
    const GFunctionModel* model = GetModel();
    if (graph == nullptr || point == nullptr || model == nullptr || model->GetFitError() != 0)
        return false;
    // The leader line ends on the curve at the middle of the range: a range of 2 to 6 gives x = 4
    // and the model's value there.
    const double xm = (mRangeMin + mRangeMax) / 2;
    const GRealPoint p(xm, model->CalculateValue(xm));
    const GRect limits = IsRightYAxis() ? graph->GetRightDataLimits() : graph->GetDataLimits();
    // A point off the visible part of the trace's own axis gives no leader line, and *point is
    // left untouched.
    if (!std::isfinite(p.y) || !limits.ContainsPoint(p))
        return false;
    *point = p;
    return true;
}
