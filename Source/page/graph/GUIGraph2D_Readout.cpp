// What the 2-D graph draws over its cached picture on every repaint: the mouse-position and
// selection-delta readout (its number formats follow the screen resolution of the axes), the examine
// line and the tangent lines at the examine position.
#include "page/graph/GUIGraph2D.h"

#include "core/GAppContext.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "data/GColumn.h"
#include "data/GDataWorld.h"
#include "data/GFunctionModel.h"
#include "page/draw/GXDrawing.h"
#include "page/draw/GXDrawingContext.h"
#include "page/draw/GXStClip.h"
#include "page/draw/GXStPen.h"
#include "page/draw/GXStTextPen.h"
#include "page/graph/SGraphDrawingPrefs.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kLargeTextFactor = 1.25;
// This cap applies to the pointer position only; the selection delta is limited by the columns'
// own precision instead.
constexpr int32_t kMaxPositionPlaces = 9;
constexpr int32_t kKindPlaces = 1;
constexpr int32_t kKindSignificant = 2;
constexpr int32_t kKindScientific = 4;

std::wstring Marker(const wchar_t* key) {
    return GetStringByKey(key);
}

// The marker is itself a string looked up by key, so a template and its markers have to agree in
// the string table. An empty marker leaves the text as it is, since there is nothing to search
// for.
std::wstring Replace(const std::wstring& text, const wchar_t* markerKey, const std::wstring& value) {
    const std::wstring marker = Marker(markerKey);
    return marker.empty() ? text : ReplaceAllInString(text, marker, value);
}

// Stands in for an axis that has no column to take a format from; the fields not set here keep the
// defaults of the struct.
SColumnDisplayFormat DefaultFormat() {
    SColumnDisplayFormat format;
    format.m_dataType = kColumnNumber;
    format.m_timeOfDayFormat = GetStringByKey(L"IDSX_TIME_OF_DAY_FORMAT_TIME");
    return format;
}

// Sets the style together with the count: 4 places give kKindPlaces, 5 give kKindSignificant. It
// overwrites any earlier style, so a forced scientific style has to be set after this call.
void SetPlaces(SColumnDisplayFormat& format, int32_t places) {
    format.m_places = places;
    format.m_numberStyle = places > 4 ? kKindSignificant : kKindPlaces;
}

// Works on the absolute value, so the text carries no sign. With a column, the column formats the
// difference as the step from 0 to that value; without one, it is formatted as a plain value.
std::wstring DifferenceText(double difference, const GColumn* column, const SColumnDisplayFormat& format) {
    std::wstring text;
    if (column != nullptr)
        column->GetDifferenceText(0.0, std::fabs(difference), text, format);
    else
        FormatColumnValueText(std::fabs(difference), &text, format);
    return text;
}

bool IsOneCharacter(const std::wstring& text) {
    return text.size() == 1;
}

} // namespace

// Returns the decimal places needed to tell neighbouring device pixels apart. A span of 10 over an
// extent of 500 with a device unit of 1 gives 0.02 per pixel; log10 is about -1.7, which rounds up
// to 2 places. One data unit or more per pixel needs none. The negated comparisons also send NaN
// to the 0 result.
int32_t GUIGraph2D::GetResolutionPlaces(double span, double extent, double deviceUnit) {
    if (!(deviceUnit > 0.0))
        return 0;
    const double devices = extent / deviceUnit;
    if (!(devices > 0.0))
        return 0;
    const double r = std::fabs(span) / devices;
    if (!(r > 0.0 && r < 1.0))
        return 0;
    return static_cast<int32_t>(std::ceil(std::fabs(std::log10(r))));
}

// Builds two independent parts, the pointer position and the selection delta, and sets them into a
// common template. Either part may be empty; the result is empty only when both are.
std::wstring GUIGraph2D::GetMousePositionText(GXDrawingContext& context) {
    GColumn* xColumn = GetGraphColumn(mXColumnID);
    std::vector<GColumn*> yColumns;
    // Columns that can't be found are dropped here, so the loops below use the pointers without a
    // check.
    for (uint32_t id : GetYDataColumnIDs(false))
        if (GColumn* column = GetGraphColumn(id))
            yColumns.push_back(column);
    SColumnDisplayFormat xFormat = xColumn != nullptr ? xColumn->GetDisplayFormat() : DefaultFormat();
    // The first Y column found sets the base format for the whole Y axis. Both parts below work on
    // copies, so the places one part chooses don't reach the other.
    SColumnDisplayFormat yFormat = !yColumns.empty() ? yColumns.front()->GetDisplayFormat() : DefaultFormat();
    const GRect plot = GetDataAreaRect();
    const double unit = OSDeviceLengthToWorld(context, 1.0);
    const int32_t xPlaces = GetResolutionPlaces(mXAxis.m_Max - mXAxis.m_Min, plot.GetWidth(), unit);
    const int32_t yPlaces = GetResolutionPlaces(mYAxis.m_Max - mYAxis.m_Min, plot.GetHeight(), unit);

    // The pointer is kept in page units; the plot area and the axes are in the graph's own.
    const GRealPoint pointer = PageToLocalPoint(mLastMousePoint);
    std::wstring position;
    // With the pointer outside the plot the position stays empty, while a selection delta can
    // still be shown.
    if (IsPointInRect(pointer, plot)) {
        const GRealPoint data = PagePointToDataPoint(pointer, false);
        SColumnDisplayFormat x = xFormat;
        SetPlaces(x, std::min(xPlaces, kMaxPositionPlaces));
        // Has to follow SetPlaces, which would reset the style. Resolution and precision both
        // limit the count: 5 places from the axis and a precision of 3 give 3.
        if (xColumn != nullptr && xColumn->m_bForceScientific) {
            x.m_numberStyle = kKindScientific;
            x.m_places = std::min(x.m_places, xColumn->m_precision);
        }
        SColumnDisplayFormat y = yFormat;
        SetPlaces(y, std::min(yPlaces, kMaxPositionPlaces));
        // One scientific Y column is enough to make the shared Y value scientific, and the lowest
        // precision among such columns limits its places.
        for (GColumn* column : yColumns)
            if (column->m_bForceScientific) {
                y.m_numberStyle = kKindScientific;
                y.m_places = std::min(y.m_places, column->m_precision);
            }
        if (GetXColumnStartTime() == 0)
            x.m_dataType = kColumnNumber;
        std::wstring xText;
        std::wstring yText;
        FormatColumnValueText(data.x, &xText, x);
        FormatColumnValueText(data.y, &yText, y);
        position = Replace(GetStringByKey(L"IDSX_MOUSE_POSITION"), L"IDSX_Y_SUB", yText);
        position = Replace(position, L"IDSX_X_SUB", xText);
    }

    std::wstring delta;
    if (mHasSelection && mShowCursorDelta) {
        SColumnDisplayFormat x = xFormat;
        SetPlaces(x, xPlaces);
        std::wstring xName = GetStringByKey(L"IDSX_DEFAULT_X_NAME");
        if (xColumn != nullptr) {
            if (xColumn->m_bForceScientific)
                x.m_numberStyle = kKindScientific;
            // Here the precision limits the places whether or not the column is scientific, unlike
            // in the position above.
            x.m_places = std::min(x.m_places, xColumn->m_precision);
            if (IsOneCharacter(xColumn->m_name))
                xName = xColumn->m_name;
            // Tested after the full name, so a one-character short name wins over a one-character
            // name. Longer names are not used, and the default from the string table stays.
            if (IsOneCharacter(xColumn->m_shortName))
                xName = xColumn->m_shortName;
        }
        SColumnDisplayFormat y = yFormat;
        SetPlaces(y, yPlaces);
        std::wstring candidate;
        std::wstring firstCandidate;
        bool same = true;
        for (size_t k = 0; k < yColumns.size(); ++k) {
            const GColumn* column = yColumns[k];
            if (column->m_bForceScientific)
                y.m_numberStyle = kKindScientific;
            y.m_places = std::min(y.m_places, column->m_precision);
            if (IsOneCharacter(column->m_name))
                candidate = column->m_name;
            if (IsOneCharacter(column->m_shortName))
                candidate = column->m_shortName;
            if (k == 0)
                firstCandidate = candidate;
            else if (candidate != firstCandidate)
                same = false;
        }
        // One delta stands for all Y columns, so a column's name is used only if they agree on it:
        // columns named A and B fall back to the default name.
        const std::wstring yName = !yColumns.empty() && same && IsOneCharacter(firstCandidate)
                                       ? firstCandidate
                                       : GetStringByKey(L"IDSX_DEFAULT_Y_NAME");
        delta = Replace(GetStringByKey(L"IDSX_DELTA"), L"IDSX_DELTA_SUB", std::wstring(1, L'\u0394'));
        delta = Replace(delta, L"IDSX_X_SUB",
                        DifferenceText(mSelectionRect.right - mSelectionRect.left, xColumn, x));
        delta = Replace(delta, L"IDSX_X_NAME_SUB", xName);
        delta = Replace(delta, L"IDSX_Y_SUB",
                        DifferenceText(mSelectionRect.bottom - mSelectionRect.top,
                                       yColumns.empty() ? nullptr : yColumns.front(), y));
        delta = Replace(delta, L"IDSX_Y_NAME_SUB", yName);
    }
    // Returning here keeps the fixed text of the combined template from appearing alone;
    // XDrawMousePosition draws nothing for an empty text.
    if (position.empty() && delta.empty())
        return std::wstring();
    std::wstring text = Replace(GetStringByKey(L"IDSX_MOUSE_POSITION_AND_DELTA"),
                                L"IDSX_MOUSE_POSITION_AND_DELTA_POS_SUB", position);
    return Replace(text, L"IDSX_MOUSE_POSITION_AND_DELTA_DELTA_SUB", delta);
}

void GUIGraph2D::XDrawMousePosition(GXDrawingContext& context) {
    if (!mShowCursorStatus)
        return;
    const GRect target = GetArea(L"GXE_Graph2DMousePosition").rect;
    GRect clip = target;
    const GRect& update = context.GetUpdateRect();
    // An empty update rectangle sets no limit, so the whole readout area is drawn. Otherwise
    // drawing is skipped, or clipped to the part being updated.
    if (!update.IsEmpty()) {
        if (!RectsIntersect(update, target))
            return;
        clip = target.IntersectWith(update);
    }
    // Only a screen context refreshes the text. Any other context draws what the screen showed
    // last, as the pointer position belongs to the screen.
    if (context.IsOnScreen())
        fShownCursorReadout = GetMousePositionText(context);
    const std::wstring& text = fShownCursorReadout;
    if (text.empty())
        return;
    GFontSpec font = GetTextStyleForContext(&context);
    // The cast drops the fraction: size 11 becomes 13.75 and then 13.
    if (GetAppLargeText())
        font.m_size = static_cast<int32_t>(font.m_size * kLargeTextFactor);
    GXStClip scope(context, clip);
    GXStTextPen pen(context, font);
    const double width = pen.OSGetStringExtent(text).x;
    // The new width is stored before the repaint is requested, so the next draw of the same text
    // finds it equal and requests no further one. Without that, each repaint would cause another.
    if (width != mMouseReadoutWidth) {
        mMouseReadoutWidth = width;
        SetCachedBitmapStale();
        OSInvalidate();
    }
    // The text is laid out in the full area, not in the clip, so a partial update doesn't shift
    // it.
    pen.OSDrawStringInRect(text, target);
}

// The readout has an area of its own and is drawn before the clip to the plot is set. The inner
// block ends that clip before the base class draws.
void GUIGraph2D::XDrawAfterCachedBitmap(GXDrawingContext& context) {
    XDrawMousePosition(context);
    {
        GXStClip clip(context, GetDataAreaRect());
        if (mShowPoints)
            XDrawExamineLine(context);
        if (mShowTangent)
            XDrawTangentLines(context);
        // The first entry holds the shared x value, so at least two are needed for a point to
        // exist.
        if (mShowLiveEntryValues && mLiveEntryValues.size() > 1)
            XDrawLiveEWEValues(context);
    }
    GUIGraph::XDrawAfterCachedBitmap(context);
}

// Function models and plotted traces are alternatives here: with interpolation on, models take
// precedence, and the traces are reached only if there are no models but visible traces. With
// interpolation off, models are ignored.
void GUIGraph2D::XDrawTangentLines(GXDrawingContext& context) {
    const double unit = OSDeviceLengthToWorld(context, 1.0);
    const double width = 3.0 * unit * (GetGraphDrawingPrefs().m_thickGraphLines ? 2.0 : 1.0);
    GXStPen pen(context, GetStandardColor(46), width, 1, GetStandardColor(46), true);
    // Cleared on each draw, so a model that no longer yields a finite slope leaves no old value
    // behind.
    mTangentSlopes.clear();
    const double x = mExaminePoint.x;
    const std::vector<uint32_t> models = GetFunctionModelTraceIDs();
    const std::vector<STraceIDPair> visible = GetPlottedColumns(true);
    const auto segment = [&](double slope, const GRealPoint& point, bool right) {
        GRealPoint start;
        GRealPoint end;
        GetTangentLine(slope, point, &start, &end, false, right);
        pen.OSMoveTo(start.x, start.y);
        pen.OSLineTo(end.x, end.y);
    };
    if (mInterpolate && (!models.empty() || visible.empty())) {
        for (uint32_t id : models) {
            auto* model = dynamic_cast<GFunctionModel*>(GetObjectByID(id));
            // The unit is a divisor in the slope below, so zero, negative and NaN values are
            // turned away first.
            if (model == nullptr || !(unit > 0.0))
                continue;
            const double slope =
                (model->CalculateValue(x + unit) - model->CalculateValue(x - unit)) / (2.0 * unit);
            const double y = model->CalculateValue(x);
            // Where a model has no finite value or slope at x, it gets neither a line nor a slope
            // entry.
            if (!std::isfinite(slope) || !std::isfinite(y))
                continue;
            segment(slope, GRealPoint(x, y), false);
            mTangentSlopes[id] = slope;
        }
        return;
    }
    GDataWorld* world = GetGraphDataWorld();
    if (world == nullptr)
        return;
    for (const STraceIDPair& pair : visible) {
        if (GetGraphColumn(pair.m_BaseColumnID) == nullptr || GetGraphColumn(pair.m_TraceID) == nullptr)
            continue;
        GRealPoint nearest;
        int32_t row = -1;
        // The row found here is the index for the tangent when interpolation is off; with
        // interpolation on it only confirms that the trace has a point to offer for x.
        if (!world->GetTracePointAtX(pair, x, &nearest, &row, GetXColumnStartTime()) || row < 0)
            continue;
        // Starts as NaN so that the finite test below also rejects a slope that was never filled
        // in.
        double slope = std::numeric_limits<double>::quiet_NaN();
        GRealPoint point;
        const bool found = mInterpolate
                               ? GetInterpolatedSlope(pair.m_TraceID, x, &slope, &point)
                               : GetValidTangentValueFromIndex(pair.m_TraceID, row, &slope, &point, 0);
        // The right axis scale applies only while that axis is shown; otherwise the line is placed
        // by the left one.
        if (found && std::isfinite(slope))
            segment(slope, point, mShowRightYAxis && IsRightYAxisColumn(pair.m_TraceID));
    }
}

void GUIGraph2D::XDrawLiveEWEValues(GXDrawingContext& context) {
    // This check protects front() below, independently of the size test in the caller.
    if (mLiveEntryValues.empty())
        return;
    const double x = mLiveEntryValues.front().m_Value;
    for (size_t k = 1; k < mLiveEntryValues.size(); ++k) {
        const SLiveEntryValue& entry = mLiveEntryValues[k];
        const GColumn* column = GetGraphColumn(entry.m_ColumnID);
        if (column == nullptr)
            continue;
        // Uses the same rule as the tangent lines, so a symbol and its trace's tangent share one Y
        // scale.
        const bool right = mShowRightYAxis && IsRightYAxisColumn(entry.m_ColumnID);
        const GRealPoint point = DataPointToPagePoint(GRealPoint(x, entry.m_Value), right);
        XDrawPointSymbol(context, point, column->m_pointStyle, column->m_color,
                         GetMarkerSize(context, column));
    }
}

void GUIGraph2D::DisableAxisTitleAreas() {
    for (const wchar_t* name :
         {L"GXE_Graph2DYAxisTitle", L"GXE_Graph2DDoubleYAxisTitle", L"GXE_Graph2DXAxisTitle"}) {
        // Bound by reference, so the changes reach the area itself and not a copy.
        GXElementArea& area = GetArea(name);
        area.cursorType = 0;
        area.mouseMode = -2;
        area.toolTip.clear();
    }
}
