// The interpolation calculator: the two calculations on its fit, its lines, placement and element.
#include "page/analysis/GUIHelperDataInterpCalc.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GFontSpec.h"
#include "core/GMessageIDs.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/GUtils_Numeric.h"
#include "data/GColumn.h"
#include "data/GFunctionModel.h"
#include "page/GPage.h"
#include "page/analysis/GUIHelperDataCurveFit.h"
#include "page/graph/GUIGraph2D.h"

#include <cmath>
#include <limits>

namespace {

// Reads values off a fitted curve: Y for a known X directly from the model, or X for a known Y by
// scanning the curve across the range. The box holds only the fit box's ID, looks the fit and its
// model up at each calculation, and registers as the fit's listener so that it can delete itself
// when the fit goes. The dialog record and the document tags store the inputs, and
// UpdateCalculation turns them into lines, first working out the mode for a box read from a
// document. NaN marks a value that is missing or cannot be found.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Two lookups, the box and then its model, made afresh on each call. Either ID naming another kind
// of object gives null.
const GFunctionModel* FitModel(uint32_t fitBoxID) {
    auto* box = dynamic_cast<GUIHelperDataCurveFit*>(GetObjectByID(fitBoxID));
    if (box == nullptr)
        return nullptr;
    return dynamic_cast<GFunctionModel*>(GetObjectByID(box->mFunctionModelID));
}

// The line template with the column's name, the value in its display format and its units.
std::wstring FillLine(std::wstring line, GColumn& column, double value, bool unitsShown) {
    std::wstring text;
    FormatColumnValueText(value, &text, column.GetDisplayFormat());
    line = ReplaceAllInString(line, GetStringByKey(L"IDSX_INTERPCALC_COLUMN_NAME_SUB"),
                              column.GetFullNameForDisplay());
    line = ReplaceAllInString(line, GetStringByKey(L"IDSX_INTERPCALC_COLUMN_VALUE_SUB"), text);
    // Without units the marker is still replaced, by nothing, so that it does not show up in the
    // line.
    return ReplaceAllInString(line, GetStringByKey(L"IDSX_INTERPCALC_COLUMN_UNITS_SUB"),
                              unitsShown ? column.GetUnits() : std::wstring());
}

// A computed value: the bad-value text when not finite; no units for dates and times of day.
void FinishLine(std::wstring* text, GColumn* column, double value, const char* function) {
    if (text == nullptr)
        return;
    // Tested before the column, so the bad-value text appears even when the column is missing.
    if (!std::isfinite(value)) {
        *text = GetStringByKey(L"IDSX_INTERPCALC_BAD_VALUE");
        return;
    }
    if (column == nullptr) {
        Trace(L"No column for the calculated value", "GUIHelperDataInterpCalc", function, __LINE__);
        text->clear();
        return;
    }
    const int32_t kind = column->GetDataType();
    *text = FillLine(*text, *column, value, kind < kColumnTimeOfDay1 || kind > kColumnTimeOfDay3);
}

} // namespace

SGUIHelperDataInterpCalcDlgOptions::SGUIHelperDataInterpCalcDlgOptions()
    : m_yValue(kNaN), m_xValue(kNaN), m_rangeStart(kNaN), m_rangeEnd(kNaN) {
    GFontSpec style;
    InitDefaultTextStyle(style, false);
    // These are starting values only: the setter takes the name, size and colour from a record
    // only where the matching Given flag is set.
    m_fontName = style.m_name;
    m_fontSize = GetHelperTextSize(style.m_size);
    m_textColor = GetStandardColor(46);
    m_secondColor.standardIndex = kCustomColor;
}

// The returned fields point into the record, so writing through them changes it, and they are
// valid only as long as it lives.
STextAppearanceFields GetTextAppearanceFields(SGUIHelperDataInterpCalcDlgOptions& record) {
    STextAppearanceFields fields;
    fields.fontSet = &record.m_fontNameGiven;
    fields.fontName = &record.m_fontName;
    fields.sizeSet = &record.m_fontSizeGiven;
    fields.fontSize = &record.m_fontSize;
    record.m_styles.PointFields(fields);
    fields.textColorSet = &record.m_textColorGiven;
    fields.textColor = &record.m_textColor;
    return fields;
}

double CalculateYFromXFunctionModel(std::wstring* text, uint32_t columnID, uint32_t fitBoxID,
                                    const GUIGraph2D* graph, double x, double rangeStart, double rangeEnd) {
    const GFunctionModel* model = FitModel(fitBoxID);
    // A missing model or graph, or an X that is not finite, empties the line, whereas an X outside
    // the range gets the bad-value text from FinishLine.
    if (model == nullptr || graph == nullptr || !std::isfinite(x)) {
        if (text != nullptr)
            text->clear();
        return kNaN;
    }
    const double y = IsBetween(rangeStart, x, rangeEnd) ? model->CalculateValue(x) : kNaN;
    FinishLine(text, GetGraphColumn(columnID), y, "CalculateYFromXFunctionModel");
    return y;
}

// Walks the curve from rangeStart and stops at the first segment found to hold y. When the curve
// reaches the same Y more than once, the X nearest the start is the one returned.
double CalculateXFromYFunctionModel(std::wstring* text, uint32_t yColumnID, uint32_t fitBoxID,
                                    const GUIGraph2D* graph, double y, double rangeStart, double rangeEnd) {
    const GFunctionModel* model = FitModel(fitBoxID);
    if (model == nullptr || graph == nullptr || !std::isfinite(y)) {
        if (text != nullptr)
            text->clear();
        return kNaN;
    }
    // A range of 0 to 10 is scanned in steps of 0.005. With a NaN end, the step and x are NaN too,
    // the loop test is false at once and the result stays NaN.
    const double step = (rangeEnd - rangeStart) / 2000.0;
    double result = kNaN;
    double prev = model->CalculateValue(rangeStart);
    // The loop's end test allows one step more than the range, so that rounding in the repeated
    // additions does not drop the last segment.
    double x = rangeStart + step;
    // A zero-width or vanishing step would never pass the end: the scan is bounded by its step count.
    for (int32_t i = 0; i < kInterpCalcMaxSteps && x <= rangeEnd + step; ++i) {
        const double v = model->CalculateValue(x);
        if (IsBetween(prev, y, v)) {
            // With prev 4, v 6, y 5, x 3 and a step of 0.5 the result is 2.5 + 0.5 * 1 / 2 = 2.75.
            // On a flat segment, where this would divide by zero, x itself is taken.
            result = prev == v ? x : (x - step) + step * (y - prev) / (v - prev);
            break;
        }
        prev = v;
        x += step;
    }
    // The result belongs to the X column paired with yColumnID, so the name, format and units come
    // from that one.
    FinishLine(text, GetGraphColumn(graph->GetXColumnForY(yColumnID)), result,
               "CalculateXFromYFunctionModel");
    return result;
}

GUIHelperDataInterpCalc::GUIHelperDataInterpCalc(GStdObject* parent)
    : GUIHelperData(kTypePageHelperDataInterpCalc, kTagPageHelperDataInterpCalc, parent), mYValue(kNaN),
      mXValue(kNaN) {
    SetSGUIHelperDataInterpCalcDlgOptions(SGUIHelperDataInterpCalcDlgOptions());
    mYValue = kNaN;
    mXValue = kNaN;
    // Set after the record is applied, so a new box finds X from Y whatever the record's own
    // default is.
    mComputeXFromY = true;
    mCurveFitHelperID = 0;
}

std::wstring GUIHelperDataInterpCalc::GetRMBMenuName() const {
    return GetStringByKey(L"IDSX_RMB_HELPER_INTERPCALC");
}

// The ID is kept even when it names no fit box, but listening starts only when it does. Message
// relies on it to hear of the fit's deletion.
void GUIHelperDataInterpCalc::SetCurveFitHelperID(int32_t id) {
    mCurveFitHelperID = id;
    if (id > 0)
        if (auto* fit = dynamic_cast<GUIHelperDataCurveFit*>(GetObjectByID(static_cast<uint32_t>(id))))
            fit->AddListener(GetID());
}

void GUIHelperDataInterpCalc::SetSGUIHelperDataInterpCalcDlgOptions(
    const SGUIHelperDataInterpCalcDlgOptions& record) {
    StSuspendBroadcasts suspend(this);
    GFontSpec style = GetTextStyle();
    if (record.m_fontNameGiven)
        style.SetFontName(record.m_fontName);
    if (record.m_fontSizeGiven)
        style.m_size = record.m_fontSize;
    record.m_styles.ApplyTo(style);
    SetTextStyle(style);
    if (record.m_textColorGiven)
        SetTextColor(record.m_textColor.red, record.m_textColor.green, record.m_textColor.blue);
    SetCurveFitHelperID(record.m_curveFitHelperID);
    mComputeXFromY = record.m_computeXFromY;
    // The record states the mode, so a pending inference from document values is dropped.
    fModeToInfer = false;
    mYValue = record.m_yValue;
    mXValue = record.m_xValue;
    // The trace follows the fit's column only if that column exists; otherwise the box keeps the
    // trace it had.
    if (record.m_curveFitHelperID > 0)
        if (auto* fit = dynamic_cast<GUIHelperDataCurveFit*>(
                GetObjectByID(static_cast<uint32_t>(record.m_curveFitHelperID))))
            if (GetGraphColumn(fit->GetColumnID()) != nullptr)
                mTraceColumnID = fit->GetColumnID();
}

SGUIHelperDataInterpCalcDlgOptions GUIHelperDataInterpCalc::GetSGUIHelperDataInterpCalcDlgOptions() const {
    SGUIHelperDataInterpCalcDlgOptions record;
    const GFontSpec& style = GetTextStyle();
    record.m_fontName = style.m_name;
    record.m_fontSize = style.m_size;
    record.m_styles.Fill(style);
    record.m_textColor = style.m_color;
    record.m_graphID = static_cast<int32_t>(GetOwnerID());
    record.m_curveFitHelperID = mCurveFitHelperID;
    record.m_yValue = mYValue;
    record.m_xValue = mXValue;
    record.m_computeXFromY = mComputeXFromY;
    // Filled in for whoever reads the record; the setter applies neither the range nor the graph
    // ID.
    record.m_rangeStart = mRangeMin;
    record.m_rangeEnd = mRangeMax;
    return record;
}

void GUIHelperDataInterpCalc::CopyFromMostRecentlyCreated(GUIObject* source) {
    auto* other = dynamic_cast<GUIHelperDataInterpCalc*>(source);
    if (!Assert(other != nullptr, "GUIHelperDataInterpCalc", "CopyFromMostRecentlyCreated", __LINE__))
        return;
    SetSGUIHelperDataInterpCalcDlgOptions(other->GetSGUIHelperDataInterpCalcDlgOptions());
}

double GUIHelperDataInterpCalc::CalculateYFromX(std::wstring* text) const {
    // A negative ID is raised to 0 before the cast, as -1 would otherwise become 4294967295.
    return CalculateYFromXFunctionModel(text, mTraceColumnID,
                                        static_cast<uint32_t>(std::max(mCurveFitHelperID, 0)),
                                        dynamic_cast<GUIGraph2D*>(GetOwner()), mXValue, mRangeMin, mRangeMax);
}

double GUIHelperDataInterpCalc::CalculateXFromY(std::wstring* text) const {
    return CalculateXFromYFunctionModel(text, mTraceColumnID,
                                        static_cast<uint32_t>(std::max(mCurveFitHelperID, 0)),
                                        dynamic_cast<GUIGraph2D*>(GetOwner()), mYValue, mRangeMin, mRangeMax);
}

void GUIHelperDataInterpCalc::UpdateCalculation() {
    std::vector<std::wstring> lines;
    auto* graph = dynamic_cast<GUIGraph2D*>(GetOwner());
    if (graph != nullptr) {
        GColumn* y = GetGraphColumn(mTraceColumnID);
        GColumn* x = GetGraphColumn(graph->GetXColumnForY(mTraceColumnID));
        auto* fit = mCurveFitHelperID > 0 ? dynamic_cast<GUIHelperDataCurveFit*>(
                                                GetObjectByID(static_cast<uint32_t>(mCurveFitHelperID)))
                                          : nullptr;
        const GFunctionModel* model = fit != nullptr ? fit->GetModel() : nullptr;
        // The fit's name line names the fit's own column: a fit whose column is gone (a damaged
        // document's) counts as missing.
        const GColumn* fitColumn = fit != nullptr ? GetGraphColumn(fit->GetColumnID()) : nullptr;
        if (x == nullptr || y == nullptr || model == nullptr || fitColumn == nullptr) {
            lines.push_back(GetStringByKey(L"IDSX_INVALID_INTERP_CALC"));
        } else {
            const std::wstring line = GetStringByKey(L"IDSX_INTERPCALC_COLUMN");
            lines.push_back(GetStringByKey(L"IDSX_INETRPCALC_TITLE"));
            lines.push_back(fit->GetCurveFitAndColumnDisplayName());
            // A document keeps the values but not the mode: the box was given its Y when it holds no X
            // or the very X its Y finds, else its X (whose computed Y it never stores).
            if (fModeToInfer) {
                // Cleared on first use, and reached only once the fit and the columns are present,
                // so a box read before its fit keeps waiting. With a stored Y of 5 and X of 2.75,
                // a scan that finds 2.75 means that X is the computed value; with a stored X of 3,
                // Y is.
                fModeToInfer = false;
                mComputeXFromY = !std::isfinite(mXValue) ||
                                 (std::isfinite(mYValue) && CalculateXFromY(nullptr) == mXValue);
            }
            if (mComputeXFromY) {
                std::wstring xLine = line;
                // The result is stored because the helper line's end point and the document both
                // use mXValue.
                mXValue = CalculateXFromY(&xLine);
                lines.push_back(FillLine(line, *y, mYValue, true));
                lines.push_back(xLine);
            } else {
                std::wstring yLine = line;
                // The returned Y is not put into mYValue. If it were saved, the next reading could
                // take the given X for a computed one.
                CalculateYFromX(&yLine);
                lines.push_back(yLine);
                lines.push_back(FillLine(line, *x, mXValue, true));
            }
        }
    }
    mContentLines = lines;
    Invalidate();
    Broadcast(kMsgObjectRead, this);
}

void GUIHelperDataInterpCalc::CenterAndConstrainBounds() {
    GUIGraph2D* graph = GetOwnerGraph("CenterAndConstrainBounds");
    if (graph == nullptr)
        return;
    // A selection takes precedence over the axis limits, so the box lands in the middle of the
    // selected region.
    const GRect area = graph->HasSelection() ? graph->GetSelectionRect() : graph->GetDataLimits();
    const GRealPoint centre((area.left + area.right) / 2, (area.top + area.bottom) / 2);
    const GRealPoint page = graph->LocalToPagePoint(graph->DataPointToPagePoint(centre, false));
    PlaceCentredOnOwner(GetXBounds(), page.x, page.y);
}

bool GUIHelperDataInterpCalc::GetEndPointForHelperLine(GRealPoint* point) const {
    const GUIGraph2D* graph = GetOwnerGraph("GetEndPointForHelperLine");
    if (graph == nullptr || point == nullptr)
        return false;
    // The end point comes from the trace column at mXValue, not from the fit's model.
    if (!graph->GetInterpolatedPoint(mTraceColumnID, mXValue, point))
        return false;
    const GRect limits = IsRightYAxis() ? graph->GetRightDataLimits() : graph->GetDataLimits();
    return limits.ContainsPoint(*point);
}

int32_t GUIHelperDataInterpCalc::Message(int32_t messageID, void* data) {
    switch (messageID) {
    case kMsgDebugTrace:
        DebugTrace();
        return 0;
    case 254:
    case kMsgObjectRead:
        UpdateCalculation();
        return 0;
    case kMsgPageWriteToStream:
        if (data != nullptr)
            WriteToXKDXStream(*static_cast<std::wostream*>(data));
        return 0;
    case kMsgReplaceListenerID:
        // The fit box read with the document takes a new ID.
        if (data != nullptr && mCurveFitHelperID > 0 &&
            static_cast<const ObjectIDPair*>(data)->first == static_cast<uint32_t>(mCurveFitHelperID))
            mCurveFitHelperID = static_cast<int32_t>(static_cast<const ObjectIDPair*>(data)->second);
        return GUIHelperData::Message(messageID, data);
    case kMsgObjectDeleted:
        // Without its fit the box has nothing to calculate from, so it goes too. DeleteSelf has to
        // stay the last use of the object in this case.
        if (data != nullptr && mCurveFitHelperID > 0 &&
            *static_cast<uint32_t*>(data) == static_cast<uint32_t>(mCurveFitHelperID))
            DeleteSelf();
        return 0;
    default:
        return GUIHelperData::Message(messageID, data);
    }
}

void GUIHelperDataInterpCalc::WriteToXKDXStream(std::wostream& out) {
    if (!IsWriteOn())
        return;
    WriteStartTag(out, kTagPageHelperDataInterpCalc, true);
    GUIObject::WriteToXKDXStream(out);
    WriteHelperDataElements(out);
    WriteValueElement(out, kTagPageHelperInterpCalcValue, RealToDocumentText(mYValue));
    // X is written even when it was computed, which is what lets the mode be worked out on
    // reading.
    WriteValueElement(out, kTagPageHelperInterpCalcXValue, RealToDocumentText(mXValue));
    WriteValueElement(out, kTagPageHelperInterpCalcCurveFitHelperID, std::to_wstring(mCurveFitHelperID));
    WriteEndTag(out, kTagPageHelperDataInterpCalc, true);
}

bool GUIHelperDataInterpCalc::ProcessTag(GFileIO& reader, int32_t tag) {
    switch (tag) {
    case kTagPageHelperInterpCalcCurveFitHelperID: {
        StSuspendBroadcasts suspend(this);
        // Goes through the setter so that listening starts if the fit box already exists. A fit
        // that takes a new ID is followed in Message.
        SetCurveFitHelperID(StringToInt(reader.GetTagContent(tag)));
        return true;
    }
    case kTagPageHelperInterpCalcXValue: {
        StSuspendBroadcasts suspend(this);
        mXValue = StringToDouble(reader.GetTagContent(tag));
        // Either value element is enough to ask for the inference. It waits for UpdateCalculation,
        // because it needs the fit and the range as well.
        fModeToInfer = true;
        return true;
    }
    case kTagPageHelperInterpCalcValue: {
        StSuspendBroadcasts suspend(this);
        mYValue = StringToDouble(reader.GetTagContent(tag));
        fModeToInfer = true;
        return true;
    }
    default:
        return GUIHelperData::ProcessTag(reader, tag);
    }
}
