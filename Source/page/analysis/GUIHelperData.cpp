// The data-bound analysis box: its trace and range, its elements, its reactions to data changes,
// its lines, leader line and placement.
#include "page/analysis/GUIHelperData.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "core/GUtils_Numeric.h"
#include "core/StLowerBroadcastLevel.h"
#include "data/GColumn.h"
#include "data/SUnitConversionRequest.h"
#include "page/GKDXBrainQueries.h"
#include "page/GPage.h"
#include "page/GPageHost.h"
#include "page/draw/GXDrawingContext.h"
#include "page/draw/GXStClip.h"
#include "page/draw/GXStPen.h"
#include "page/draw/GXStTextPen.h"
#include "page/graph/GUIGraph2D.h"
#include "page/graph/GUIGraphHistogram.h"

#include <cmath>
#include <vector>

namespace {

// Two corners count as the same only when their coordinates are equal: distinct coordinates of
// ordinary page size differ by far more than this.
constexpr double kSamePlace = 1.1e-99;
// How far PlaceCentredOnOwner shifts a box whose top left corner coincides with another's, right
// by this much and down by the next constant.
constexpr double kCascadeRight = 0.75;
constexpr double kCascadeDown = 0.25;
// An ID of 0 means no column and is turned away before the lookup; a nonzero ID may still name a
// column that is gone.
bool ColumnExists(uint32_t id) {
    return id != 0 && GetGraphColumn(id) != nullptr;
}

} // namespace

GUIHelperData::GUIHelperData(int32_t typeCode, int32_t elementTag, GStdObject* parent)
    : GUIHelper(typeCode, parent), m_ElementTag(elementTag) {}

// An edit still open is ended while the members of this class exist. Any derived part is already
// destroyed, so virtual calls made from here go no further down than this class.
GUIHelperData::~GUIHelperData() {
    if (IsLocalEditActive())
        EndLocalEdit(true);
}

// ---- Document ----

void GUIHelperData::WriteToXKDXStream(std::wostream& out) {
    if (!IsWriteOn())
        return;
    // The elements common to all page objects and the box's own share one enclosing element, named
    // by the tag the concrete kind passed to the constructor.
    WriteStartTag(out, m_ElementTag, true);
    GUIObject::WriteToXKDXStream(out);
    WriteHelperDataElements(out);
    WriteEndTag(out, m_ElementTag, true);
}

// Each element written here has its case in ProcessTag, so a new one needs both. The X column is
// written from the owner graph, hence 0 when the box has no graph.
void GUIHelperData::WriteHelperDataElements(std::wostream& out) {
    WriteValueElement(out, kTagGUIHelperRangeMin, RealToDocumentText(mRangeMin));
    WriteValueElement(out, kTagGUIHelperRangeMax, RealToDocumentText(mRangeMax));
    WriteValueElement(out, kTagGUIHelperTraceColumnID, std::to_wstring(mTraceColumnID));
    WriteValueElement(out, kTagGUIHelperBaseColumnID, std::to_wstring(GetXColumnID()));
    WriteValueElement(out, kTagGUIHelperPrecision, std::to_wstring(GetPrecision()));
    WriteValueElement(out, kTagGUIHelperPrecisionDecimal, FlagToDocumentText(IsPrecisionDecimal()));
    WriteValueElement(out, kTagGUIHelperMinimized, FlagToDocumentText(IsMinimized()));
    WriteValueElement(out, kTagGUIHelperUseEntireRange, FlagToDocumentText(mUseEntireRange));
    WriteValueElement(out, kTagGUIHelperUnderlyingHistogramFFTColumnID, std::to_wstring(mUnderlyingColumnID));
}

// Only stores what was read; nothing is calculated here, since the columns named may not be read
// yet. The calculation comes with kMsgObjectRead or kMsgHelperDocumentRead. Tags not listed go to
// GUIHelper, which also remembers the bounds as read.
bool GUIHelperData::ProcessTag(GFileIO& reader, int32_t tag) {
    // Held until the return, so it also covers the setters called below and the base's handling of
    // the remaining tags.
    StLowerBroadcastLevel lower(this);
    switch (tag) {
    case kTagGUIHelperRangeMin:
        mRangeMin = StringToDouble(reader.GetTagContent(tag));
        return true;
    case kTagGUIHelperRangeMax:
        mRangeMax = StringToDouble(reader.GetTagContent(tag));
        return true;
    case kTagGUIHelperTraceColumnID:
        mTraceColumnID = static_cast<uint32_t>(StringToInt(reader.GetTagContent(tag)));
        return true;
    case kTagGUIHelperBaseColumnID:
        // Written for other readers of the document: the X column is always the owner graph's.
        reader.GetTagContent(tag);
        return true;
    case kTagGUIHelperUnderlyingHistogramFFTColumnID:
        mUnderlyingColumnID = static_cast<uint32_t>(StringToInt(reader.GetTagContent(tag)));
        return true;
    case kTagGUIHelperPrecision:
        SetPrecision(StringToInt(reader.GetTagContent(tag)));
        return true;
    // For this and the other two flags just the value 1 reads as true; any other number reads as
    // false.
    case kTagGUIHelperPrecisionDecimal:
        SetPrecisionDecimal(StringToInt(reader.GetTagContent(tag)) == 1);
        return true;
    case kTagGUIHelperMinimized:
        SetMinimized(StringToInt(reader.GetTagContent(tag)) == 1);
        return true;
    case kTagGUIHelperUseEntireRange:
        mUseEntireRange = StringToInt(reader.GetTagContent(tag)) == 1;
        return true;
    default:
        return GUIHelper::ProcessTag(reader, tag);
    }
}

void GUIHelperData::DebugTrace() {
    GUIHelper::DebugTrace();
    const GXColor& color = GetTextStyle().m_color;
    Trace(L"    min: " + RealToDocumentText(mRangeMin) + L" max: " + RealToDocumentText(mRangeMax) +
          L" TraceColumnID: " + std::to_wstring(mTraceColumnID) + L"\r    Color" + ColorToString(color) +
          L" Precision " + std::to_wstring(GetPrecision()) + L" Prec Decimal? " +
          (IsPrecisionDecimal() ? L"1" : L"0") + L"\r");
}

// The lines as plain text, each ended by a newline, the last one too. While the data is not ready
// this is the single waiting line.
std::wstring GUIHelperData::GetSelectedTabText() {
    std::wstring text;
    for (const std::wstring& line : GetContentLines())
        text += line + L"\n";
    return text;
}

// ---- Messages ----

void GUIHelperData::Recalculate() {
    UpdateCalculation();
    Invalidate();
}

// Several messages that GUIHelper answers with a mere redraw (54, 91, 92, 95, 245) also change the
// result here, so they calculate first. Message 254 is broadcast instead of redrawing. What is not
// listed falls through to GUIHelper and from there to GUIObject.
int32_t GUIHelperData::Message(int32_t messageID, void* data) {
    switch (messageID) {
    case 54:
    case kMsgHelperRecalculate:
    case 92:
    case 95:
    case 245:
    case 309:
    case kMsgObjectRead:
    case kMsgChanged:
    case 91: // a column or its data set renamed: the box names it anew
        Recalculate();
        return 0;
    // The data is the changed column. The box reacts just to its own trace or X column, and only
    // while both exist: a box without a graph has X column 0, fails the last test and keeps its
    // present lines.
    case 94: {
        const auto* column = static_cast<GStdObject*>(data);
        const uint32_t x = GetXColumnID();
        if (column != nullptr && (column->GetID() == mTraceColumnID || column->GetID() == x) &&
            ColumnExists(mTraceColumnID) && ColumnExists(x))
            Recalculate();
        return 0;
    }
    case 52:
        Invalidate();
        return 0;
    case kMsgHelperShow:
        SetVisible(true);
        if (GPage* page = GetHostCurrentPage())
            PostAsyncMessageNoData(page->GetID(), kMsgPageInvalidateAll, "GUIHelperData", "Message",
                                   __LINE__);
        return 0;
    // Both steps are posted, not run here: the recalculation comes back to this box by its ID as
    // kMsgHelperRecalculate, and the redraw of the pages is posted after it.
    case kMsgHelperRecalculateLater:
        PostAsyncMessageNoData(GetID(), kMsgHelperRecalculate, "GUIHelperData", "Message", __LINE__);
        PostAsyncMessageNoData(kTypeAppBrain, kMsgPageInvalidateAll, "GUIHelperData", "Message", __LINE__);
        return 0;
    // The box follows its trace: hidden with the column and shown with it. A column that can no
    // longer be found leaves the visibility as it is.
    case kMsgHelperColumnVisibility:
        if (data != nullptr && *static_cast<uint32_t*>(data) == mTraceColumnID) {
            if (GColumn* column = GetGraphColumn(mTraceColumnID))
                SetVisible(column->IsVisible());
        }
        return 0;
    // Uses UpdateCalculation rather than Recalculate, because the application message that follows
    // redraws the pages, this box included.
    case kMsgHelperDocumentRead:
        UpdateCalculation();
        SendAppMessage(kMsgPageInvalidateAll, nullptr);
        return 0;
    case 253:
    case 254:
        Broadcast(messageID, data);
        return 0;
    // Only a change to the units of the box's own trace matters. The recalculation is posted, so
    // it runs after this handler has returned to the sender.
    case kMsgHelperUnitsChanged:
    case kMsgGraphSubordinateUnitsChange:
        if (data != nullptr && static_cast<SUnitConversionRequest*>(data)->m_columnID == mTraceColumnID)
            PostAsyncMessageNoData(GetID(), kMsgHelperRecalculate, "GUIHelperData", "Message", __LINE__);
        return 0;
    case kMsgHelperIDsReplaced:
        if (data != nullptr)
            for (const ObjectIDPair& pair : *static_cast<std::vector<ObjectIDPair>*>(data))
                if (mTraceColumnID == pair.first)
                    mTraceColumnID = pair.second;
        UpdateCalculation();
        return 0;
    case kMsgPageWriteToStream:
        if (data != nullptr)
            WriteToXKDXStream(*static_cast<std::wostream*>(data));
        return 0;
    // The box is only marked here, not deleted; mTraceColumnID keeps the old ID, so ColumnExists
    // is what tells later code that the column is gone.
    case kMsgHelperColumnGone:
        if (data != nullptr && *static_cast<uint32_t*>(data) == mTraceColumnID)
            SetTagged(true);
        return 0;
    // The base handles the message first, then the box renames the column IDs it stores itself.
    // The X column needs no step, as it is asked of the graph each time.
    case kMsgReplaceListenerID: {
        GUIHelper::Message(messageID, data);
        if (data != nullptr) {
            const auto* pair = static_cast<const ObjectIDPair*>(data);
            if (pair->first != 0 && pair->first == mTraceColumnID)
                mTraceColumnID = pair->second;
            if (pair->first == mUnderlyingColumnID)
                mUnderlyingColumnID = pair->second;
        }
        return 0;
    }
    default:
        return GUIHelper::Message(messageID, data);
    }
}

// ---- Trace and range ----

bool GUIHelperData::IsDataReady() const {
    if (mTraceColumnID == 0)
        return false;
    GKDXBrainQueries& brain = GetKDXBrainQueries();
    if (brain.IsColumnBeingCollected(mTraceColumnID))
        return false;
    const uint32_t x = GetXColumnID();
    return x != 0 && !brain.IsColumnBeingCollected(x);
}

// With the entire range in use every x passes and the stored ends are not consulted.
bool GUIHelperData::IsInRange(double x) const {
    return mUseEntireRange || IsBetween(mRangeMin, x, mRangeMax);
}

// The order matters: the guess reads mTraceColumnID, and the calculation comes after it so that it
// can use the underlying column. The flag is set last, once range, trace and result belong
// together.
void GUIHelperData::SetRangeAndTrace(double from, double to, uint32_t columnID) {
    mRangeMin = from;
    mRangeMax = to;
    mTraceColumnID = columnID;
    GuessUnderlyingColumnID();
    UpdateCalculation();
    mRangeAndTraceSet = true;
}

// Works only for a box on a histogram, and only while no underlying column is known: an ID read
// from the document or found earlier is never replaced by a guess.
void GUIHelperData::GuessUnderlyingColumnID() {
    GStdObject* owner = GetOwner();
    if (owner == nullptr || owner->GetType() != kTypePageGraphHistogram || mUnderlyingColumnID != 0)
        return;
    auto* histogram = dynamic_cast<GUIGraphHistogram*>(owner);
    if (!Assert(histogram != nullptr, "GUIHelperData", "GuessUnderlyingColumnID", __LINE__,
                L"Histogram box without its histogram"))
        return;
    // The histogram's columns are named after the raw column they count.
    const GColumn* trace = GetGraphColumn(mTraceColumnID);
    // Without a trace column the name is empty, no named input is found in it, and the choice
    // below stays with the first input.
    const std::wstring traceName = trace != nullptr ? trace->GetFullNameForDisplay() : std::wstring();
    const std::vector<uint32_t> inputs = histogram->GetSourceInputIDs();
    // A histogram pasted without its source's inputs counts nothing: the box has no column to find.
    if (inputs.empty()) {
        Trace(L"Histogram without input columns", "GUIHelperData", "GuessUnderlyingColumnID", __LINE__);
        return;
    }
    // The first input, in the source's order, whose name occurs in the trace's name wins. With
    // inputs "Force" and "Angle" and a trace named "Histogram of Angle", the second is chosen; if
    // neither name occurred, "Force" would be.
    uint32_t chosen = inputs.front();
    for (uint32_t id : inputs) {
        const GColumn* input = GetGraphColumn(id);
        if (input != nullptr && traceName.find(input->GetName()) != std::wstring::npos) {
            chosen = id;
            break;
        }
    }
    Assert(chosen != 0, "GUIHelperData", "GuessUnderlyingColumnID", __LINE__, L"No underlying column");
    mUnderlyingColumnID = chosen;
}

// Traces a missing graph under the caller's function name and returns null, which callers must
// test.
GUIGraph2D* GUIHelperData::GetOwnerGraph(const char* function) const {
    // The owner comes from the document, which may name nothing or another kind of object.
    auto* graph = dynamic_cast<GUIGraph2D*>(GetOwner());
    if (graph == nullptr)
        Trace(L"Analysis box without its graph", "GUIHelperData", function, __LINE__);
    return graph;
}

// Casts the owner itself rather than through GetOwnerGraph, so that this frequently asked question
// leaves no trace line when there is no graph. The answer is then 0, which IsDataReady takes as
// not ready.
uint32_t GUIHelperData::GetXColumnID() const {
    auto* graph = dynamic_cast<GUIGraph2D*>(GetOwner());
    return graph != nullptr ? graph->GetXColumnForY(mTraceColumnID) : 0;
}

// The rectangle is a pair of data points, not an area: left and top hold the point at mRangeMin,
// right and bottom the one at mRangeMax. Points (2, 10) and (5, 4) give left 2, top 10, right 5,
// bottom 4, so its height may be negative. An end that is not found becomes a default point.
GRect GUIHelperData::GetRangeEndPoints(bool interpolate) const {
    auto* graph = dynamic_cast<GUIGraph2D*>(GetOwner());
    if (graph == nullptr)
        return GRect();
    GRealPoint first;
    GRealPoint last;
    const auto find = [&](double x, GRealPoint* point) {
        const bool found = interpolate ? graph->GetInterpolatedPoint(mTraceColumnID, x, point)
                                       : graph->GetValidTracePoint(mTraceColumnID, x, point);
        if (!found)
            *point = GRealPoint();
    };
    find(mRangeMin, &first);
    find(mRangeMax, &last);
    return GRect(first.x, first.y, last.x, last.y);
}

bool GUIHelperData::IsRightYAxis() const {
    const GUIGraph2D* graph = GetOwnerGraph("IsRightYAxis");
    return graph != nullptr && graph->IsRightYAxisShown() && graph->IsRightYAxisColumn(mTraceColumnID);
}

// ---- Size, drawing, placement ----

GRealPoint GUIHelperData::XComputeNewExtents(GXDrawingContext& context) {
    // Without an existing trace column no line is measured and the width is the left margin alone.
    // Otherwise the widest line sets the width and the line heights add up, as XDrawContent stacks
    // them.
    GRealPoint size;
    if (ColumnExists(mTraceColumnID)) {
        GXStTextPen pen(context, GetTextStyle());
        const std::vector<std::wstring> lines = GetContentLines();
        // Minimized, the box is sized for its first line alone, the same one XDrawContent then
        // draws; the minimum covers an empty list.
        const size_t count = IsMinimized() ? std::min<size_t>(1, lines.size()) : lines.size();
        for (size_t i = 0; i < count; ++i) {
            const GRealPoint extent = pen.OSGetStringExtent(lines[i]);
            size.y += extent.y;
            size.x = std::max(size.x, extent.x);
        }
    }
    size.x += OSScaleLength(kHelperTextLeftMargin);
    // A fit's first line names its columns: however long the names, the box stays within the page and
    // its lines are cut at its edge, so that the lines below keep their place on the page.
    return KeepContentWithinPage(size);
}

void GUIHelperData::XDrawContent(GXDrawingContext& context) {
    const GRect background = GetBackgroundRect();
    // Needed because the size may have been cut to the page: lines wider or lower than the box
    // would otherwise run over its edge.
    GXStClip clip(context, background);
    const std::vector<std::wstring> lines = GetContentLines();
    if (lines.empty())
        return;
    const size_t count = IsMinimized() ? 1 : lines.size();
    // The text starts below the title strip and top margin, 0.16 + 0.04 = 0.2 under the box's top
    // before scaling. GetExtentsPadding reserves the same lengths, so the two must change
    // together.
    double y = background.top + OSScaleLength(kHelperTitleStripHeight) + OSScaleLength(kHelperTextTopMargin);
    const double x = background.left + OSScaleLength(kHelperTextLeftMargin);
    GXStTextPen pen(context, GetTextStyle());
    for (size_t i = 0; i < count; ++i) {
        const GRealPoint extent = pen.OSGetStringExtent(lines[i]);
        // The maximum keeps the rectangle from turning inside out when the box is narrower than
        // its left margin.
        pen.OSDrawStringInRect(lines[i], GRect(x, y, std::max(background.right, x), y + extent.y));
        y += extent.y;
    }
}

// Only the size of the bounds passed in counts; their position is replaced. A box 2 wide and 1
// high centred on (5, 4) gets its corner at (4, 3.5); if another box has that very corner, it
// moves on to (4.75, 3.75). Without an owner the centred place is final.
void GUIHelperData::PlaceCentredOnOwner(GRect bounds, double x, double y) {
    const double w = bounds.GetWidth();
    const double h = bounds.GetHeight();
    bounds = GRect(x - w / 2, y - h / 2, x - w / 2 + w, y - h / 2 + h);
    GUIObject* owner = GetOwner();
    if (owner != nullptr) {
        std::vector<GUIObject*> others;
        for (GUIObject* other : owner->GetSubordinateObjects())
            if (other != this)
                others.push_back(other);
        // Each pass moves the corner off every box it meets; a pass that moved it is repeated. The
        // corner only moves right and down, so the passes end.
        for (size_t pass = 0; pass <= others.size(); ++pass) {
            bool moved = false;
            for (GUIObject* other : others) {
                const GRect b = other->GetXBounds();
                if (std::fabs(b.left - bounds.left) < kSamePlace &&
                    std::fabs(b.top - bounds.top) < kSamePlace) {
                    bounds.Offset(kCascadeRight, kCascadeDown);
                    moved = true;
                }
            }
            if (!moved)
                break;
        }
        const GRect o = owner->GetXBounds();
        // The shifts above may have pushed the box past the graph's edge, so it is brought back
        // before the search, which starts from here.
        bounds = MoveRectInside(bounds, o);
        // When it fits, the box moves to the nearest place inside the plot area, clear of the axes and
        // their tick labels, where it covers no other box.
        GRect area = o;
        if (const auto* graph = dynamic_cast<const GUIGraph2D*>(owner)) {
            const GRect local = graph->GetDataAreaRect();
            const GRealPoint topLeft = graph->LocalToPagePoint(GRealPoint(local.left, local.top));
            const GRealPoint bottomRight = graph->LocalToPagePoint(GRealPoint(local.right, local.bottom));
            const GRect plot(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
            if (std::isfinite(plot.left) && std::isfinite(plot.top) && std::isfinite(plot.right) &&
                std::isfinite(plot.bottom) && plot.GetWidth() > 0.0 && plot.GetHeight() > 0.0)
                area = plot;
        }
        // Hidden boxes do not block a place, though their corners counted in the passes above.
        std::vector<GRect> taken;
        for (GUIObject* other : others)
            if (other->IsVisible())
                taken.push_back(other->GetXBounds());
        // When the area has no free place, or the box is larger than it, the bounds come back
        // unchanged and the staggered place stands.
        bounds = NearestFreePlace(bounds, area, taken);
    }
    // The qualified call goes straight to the page element's version, past any override in the
    // classes between or below.
    GXPageElement::SetXBounds(bounds);
}

// Gives a point in data coordinates, the trace's point at the upper end of the range or else at
// the lower one, whichever first lies within the limits of the trace's own Y axis. On false the
// point may hold a rejected try and must not be used.
bool GUIHelperData::GetEndPointForHelperLine(GRealPoint* point) const {
    const GUIGraph2D* graph = GetOwnerGraph("GetEndPointForHelperLine");
    if (graph == nullptr || point == nullptr)
        return false;
    const bool right = IsRightYAxis();
    const GRect limits = right ? graph->GetRightDataLimits() : graph->GetDataLimits();
    for (double x : {mRangeMax, mRangeMin})
        if (graph->GetInterpolatedPoint(mTraceColumnID, x, point) && limits.ContainsPoint(*point))
            return true;
    return false;
}

// Draws the leader line between the trace and the centre of the box, in the colour of the box's
// text. When both ends of the range are off the visible axes there is no line.
void GUIHelperData::XDrawSubordinateData(GXDrawingContext& context) {
    const GUIGraph2D* graph = GetOwnerGraph("XDrawSubordinateData");
    GRealPoint end;
    // A dialog's preview graph shows no boxes (the curve-fit window's trial box has no place there),
    // so no line leads to one.
    if (graph == nullptr || !IsVisible() || graph->IsPreviewGraph() || !GetEndPointForHelperLine(&end))
        return;
    const GRealPoint from = graph->DataPointToPagePoint(end, IsRightYAxis());
    const GRealPoint centre = graph->PageToLocalPoint(GetXBounds().GetCenter());
    const GXColor color = GetTextStyle().m_color;
    GXStPen pen(context, color, 0.0, 1, color, true);
    pen.OSMoveTo(from.x, from.y);
    pen.OSLineTo(centre.x, centre.y);
}
