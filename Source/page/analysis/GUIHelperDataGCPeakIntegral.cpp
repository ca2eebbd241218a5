// The gas-chromatograph peak box: its peak point, group baseline and area, its label and placement, and
// its element.
#include "page/analysis/GUIHelperDataGCPeakIntegral.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GMessageIDs.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Escapes.h"
#include "page/draw/GXDrawingContext.h"
#include "page/draw/GXStClip.h"
#include "page/draw/GXStTextPen.h"
#include "page/graph/GUIGraph2D.h"

#include <cmath>
#include <limits>

// Turns the integral box into a numbered label whose area is measured from a sloping line instead
// of y = 0. The group's two end boxes are stored as object IDs and looked up at each use, and the
// line through them feeds the area, the closing line that the base class shades along, and the
// saved slope and intercept. The line is not cached, so it follows the data and the end boxes'
// ranges. Placement is automatic until a mouse move, or a document, sets mUserPositioned.
GUIHelperDataGCPeakIntegral::GUIHelperDataGCPeakIntegral(GStdObject* parent)
    : GUIHelperDataIntegral(kTypePageHelperDataGCPeakIntegral, kTagPageHelperDataGCPeakIntegral, parent) {
    // ProcessTag discards the document's locked element, so reading a document does not undo this.
    SetLocked(true);
}

// ---- Group and baseline ----

GUIHelperDataGCPeakIntegral* GUIHelperDataGCPeakIntegral::GroupEnd(int32_t id) const {
    auto* self = const_cast<GUIHelperDataGCPeakIntegral*>(this);
    // The default of -1, zero and the box's own ID all mean that the group ends here, so a lone
    // peak needs no lookup.
    if (id <= 0 || static_cast<uint32_t>(id) == GetID())
        return self;
    // A group end that was deleted, or an ID naming another kind of object, leaves this box the end.
    auto* other = dynamic_cast<GUIHelperDataGCPeakIntegral*>(GetObjectByID(static_cast<uint32_t>(id)));
    return other != nullptr ? other : self;
}

GUIHelperDataGCPeakIntegral* GUIHelperDataGCPeakIntegral::GetGroupLeftmost() const {
    return GroupEnd(mGroupLeftmostID);
}

GUIHelperDataGCPeakIntegral* GUIHelperDataGCPeakIntegral::GetGroupRightmost() const {
    return GroupEnd(mGroupRightmostID);
}

// Joins the first point of the left end box to the last point of the right one. With (2, 1) and
// (6, 3) the slope is (1 - 3) / (2 - 6) = 0.5 and the intercept 1 - 2 * 0.5 = 0.
void GUIHelperDataGCPeakIntegral::Baseline(double* slope, double* intercept) const {
    *slope = 0.0;
    *intercept = 0.0;
    const std::vector<GRealPoint> left = GetGroupLeftmost()->GetRangePoints();
    const std::vector<GRealPoint> right = GetGroupRightmost()->GetRangePoints();
    if (left.empty() || right.empty())
        return;
    const GRealPoint a = left.front();
    const GRealPoint b = right.back();
    // Equal X would divide by zero. The NaN carries on into GetArea for a peak of some width,
    // rather than passing as a number.
    if (a.x == b.x) {
        *slope = *intercept = std::numeric_limits<double>::quiet_NaN();
        return;
    }
    *slope = (a.y - b.y) / (a.x - b.x);
    *intercept = a.y - a.x * *slope;
}

double GUIHelperDataGCPeakIntegral::GetBaselineSlope() const {
    double slope = 0.0;
    double intercept = 0.0;
    Baseline(&slope, &intercept);
    return slope;
}

double GUIHelperDataGCPeakIntegral::GetBaselineIntercept() const {
    double slope = 0.0;
    double intercept = 0.0;
    Baseline(&slope, &intercept);
    return intercept;
}

GRealPoint GUIHelperDataGCPeakIntegral::GetPeakPoint() const {
    GRealPoint peak;
    for (const GRealPoint& p : GetRangePoints())
        if (p.y > peak.y)
            peak = p;
    return peak;
}

// Integrates the trace and the baseline over the same steps and subtracts. Points (0, 1), (1, 3),
// (2, 1) over the line y = 1 give 4 - 2 = 2.
double GUIHelperDataGCPeakIntegral::GetArea() {
    const std::vector<GRealPoint> points = GetRangePoints();
    const double a = TrapezoidArea(points, nullptr);
    if (points.empty())
        return 0.0;
    double slope = 0.0;
    double intercept = 0.0;
    Baseline(&slope, &intercept);
    const auto line = [&](double x) { return slope * x + intercept; };
    double b = 0.0;
    for (size_t i = 1; i < points.size(); ++i) {
        const double x0 = points[i - 1].x;
        const double x1 = points[i].x;
        // Skips the same zero-width steps as TrapezoidArea. Without the test, a NaN baseline would
        // turn the area of a range with a single X into NaN instead of 0.
        if (x1 != x0)
            b += (line(x0) + line(x1)) * 0.5 * (x1 - x0);
    }
    // The area under the baseline is taken off with its sign, so a baseline below zero adds to the
    // peak rather than shrinking it.
    return a - b;
}

// Overriding this is enough to make the base class's shaded outline and its mean close along the
// baseline.
void GUIHelperDataGCPeakIntegral::GetClosingLine(double* slope, double* intercept) const {
    Baseline(slope, intercept);
}

// ---- Lines, size, drawing, placement ----

void GUIHelperDataGCPeakIntegral::UpdateCalculation() {
    // The base call comes first because it fills mContentLines with its own title and area. It can
    // return early, on a missing column or a cancelled run, and the number is set all the same.
    GUIHelperDataIntegral::UpdateCalculation();
    mContentLines = {std::to_wstring(mPeakNumber)};
}

GRealPoint GUIHelperDataGCPeakIntegral::XComputeNewExtents(GXDrawingContext& /*context*/) {
    return GRealPoint(0.5, 0.2);
}

void GUIHelperDataGCPeakIntegral::XDrawContent(GXDrawingContext& context) {
    // Size and justification are forced onto the box's own style at each drawing, so a different
    // setting lasts only until the next one.
    GFontSpec style = GetTextStyle();
    style.m_size = 16;
    style.m_justification = 1;
    SetTextStyle(style);
    const GRect background = GetBackgroundRect();
    GXStClip clip(context, background);
    GRect inside = background;
    const double inset = OSScaleLength(kHelperTextLeftMargin);
    inside.Inset(inset);
    GXStTextPen pen(context, style);
    pen.OSDrawStringInRect(std::to_wstring(mPeakNumber), inside);
}

void GUIHelperDataGCPeakIntegral::XBoundsChangedByMouse(const GRect& /*oldBounds*/,
                                                        const GRect& /*newBounds*/) {
    // From here on SetXBoundsForSubordinate leaves the box where it is, and the flag is saved with
    // the document.
    mUserPositioned = true;
}

void GUIHelperDataGCPeakIntegral::SetXBoundsForSubordinate(GXDrawingContext& context) {
    GUIHelperDataIntegral::SetXBoundsForSubordinate(context);
    if (!mUserPositioned)
        CenterAndConstrainBounds();
}

void GUIHelperDataGCPeakIntegral::CenterAndConstrainBounds() {
    GUIGraph2D* graph = GetOwnerGraph("CenterAndConstrainBounds");
    if (graph == nullptr)
        return;
    const double meanX = GetShadedOutlineMean().x;
    // Only the X of the result is used; the 0.0 given as Y just completes the point.
    const double x = graph->LocalToPagePoint(graph->DataPointToPagePoint(GRealPoint(meanX, 0.0), false)).x;
    const double top = graph->LocalToPagePoint(GRealPoint(0.0, graph->GetDataAreaRect().top)).y +
                       OSScaleLength(kHelperTitleStripHeight);
    GRect bounds = GetXBounds();
    const double w = bounds.GetWidth();
    const double h = bounds.GetHeight();
    bounds = GRect(x - w / 2, top, x - w / 2 + w, top + h);
    // A position that is not finite leaves the box where it was. Left and top are the edges to
    // test, as the other two are built from them.
    if (!std::isfinite(bounds.left) || !std::isfinite(bounds.top))
        return;
    SetXBounds(bounds);
    const GRect owner = graph->GetXBounds();
    SetSubordinateOffset(GRealPoint(bounds.left - owner.left, bounds.top - owner.top));
    PlaceCentredOnOwner(bounds, x, top + h / 2);
}

bool GUIHelperDataGCPeakIntegral::GetEndPointForHelperLine(GRealPoint* point) const {
    const GUIGraph2D* graph = GetOwnerGraph("GetEndPointForHelperLine");
    if (graph == nullptr || point == nullptr)
        return false;
    *point = GetPeakPoint();
    // The point is already written when this test fails, so callers must go by the return value.
    const GRect limits = IsRightYAxis() ? graph->GetRightDataLimits() : graph->GetDataLimits();
    return limits.ContainsPoint(*point);
}

// ---- Messages and document ----

int32_t GUIHelperDataGCPeakIntegral::Message(int32_t messageID, void* data) {
    const int32_t result = GUIHelperDataIntegral::Message(messageID, data);
    if (messageID == kMsgReplaceListenerID && data != nullptr) {
        const auto* pair = static_cast<const ObjectIDPair*>(data);
        // As unsigned, -1 would be 4294967295, so the sign test keeps an unset end from being
        // compared as an ID. The two ends are tested separately because one box can be both.
        if (mGroupLeftmostID >= 0 && static_cast<uint32_t>(mGroupLeftmostID) == pair->first)
            mGroupLeftmostID = static_cast<int32_t>(pair->second);
        if (mGroupRightmostID >= 0 && static_cast<uint32_t>(mGroupRightmostID) == pair->first)
            mGroupRightmostID = static_cast<int32_t>(pair->second);
    }
    return result;
}

void GUIHelperDataGCPeakIntegral::WriteToXKDXStream(std::wostream& out) {
    if (!IsWriteOn())
        return;
    WriteStartTag(out, kTagPageHelperDataGCPeakIntegral, true);
    GUIObject::WriteToXKDXStream(out);
    WriteHelperDataElements(out);
    double slope = 0.0;
    double intercept = 0.0;
    Baseline(&slope, &intercept);
    WriteValueElement(out, kTagGCPeakIntegralCompoundName, CopyWithCharactersEscaped(mCompoundName, true));
    WriteValueElement(out, kTagGCPeakIntegralPeakNumber, std::to_wstring(mPeakNumber));
    // Writes the end found now, not the stored ID. An end that no longer exists is saved as this
    // box's own ID, which GroupEnd resolves to this box again.
    WriteValueElement(out, kTagGCPeakIntegralGroupLeftmostID, std::to_wstring(GetGroupLeftmost()->GetID()));
    WriteValueElement(out, kTagGCPeakIntegralGroupRightmostID, std::to_wstring(GetGroupRightmost()->GetID()));
    WriteValueElement(out, kTagGCPeakIntegralBaselineSlope, RealToDocumentText(slope));
    WriteValueElement(out, kTagGCPeakIntegralBaselineIntercept, RealToDocumentText(intercept));
    WriteValueElement(out, kTagGCPeakIntegralUserPositioned, mUserPositioned ? L"1" : L"0");
    WriteEndTag(out, kTagPageHelperDataGCPeakIntegral, true);
}

bool GUIHelperDataGCPeakIntegral::ProcessTag(GFileIO& reader, int32_t tag) {
    switch (tag) {
    case kTagGCPeakIntegralCompoundName: {
        StSuspendBroadcasts suspend(this);
        mCompoundName = CopyWithCharacterEscapesReplaced(reader.GetTagContent(tag));
        return true;
    }
    case kTagGCPeakIntegralPeakNumber: {
        StSuspendBroadcasts suspend(this);
        mPeakNumber = static_cast<uint16_t>(StringToInt(reader.GetTagContent(tag)));
        return true;
    }
    case kTagGCPeakIntegralGroupLeftmostID: {
        StSuspendBroadcasts suspend(this);
        mGroupLeftmostID = StringToInt(reader.GetTagContent(tag));
        return true;
    }
    case kTagGCPeakIntegralGroupRightmostID: {
        StSuspendBroadcasts suspend(this);
        mGroupRightmostID = StringToInt(reader.GetTagContent(tag));
        return true;
    }
    case kTagGCPeakIntegralUserPositioned: {
        StSuspendBroadcasts suspend(this);
        mUserPositioned = StringToInt(reader.GetTagContent(tag)) == 1;
        return true;
    }
    case kTagGCPeakIntegralBaselineSlope:
    case kTagGCPeakIntegralBaselineIntercept:
        // Computed again from the data whenever they are needed.
        reader.GetTagContent(tag);
        return true;
    case kTagLocked:
        // A peak label stays locked, whatever the document says.
        reader.GetTagContent(tag);
        return true;
    default:
        return GUIHelperDataIntegral::ProcessTag(reader, tag);
    }
}
