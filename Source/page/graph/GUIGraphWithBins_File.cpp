// The binned graph's document elements (with the older histogram elements it reads), its copy, its
// drops and its examine line.
#include "page/graph/GUIGraphWithBins.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Escapes.h"
#include "core/GUtils.h"
#include "core/GUtils_Numeric.h"
#include "core/StLowerBroadcastLevel.h"
#include "data/GDataSource.h"
#include "page/GPageHost.h"
#include "page/draw/GXStPen.h"

#include <cmath>

namespace {

// The value is not checked here; the callers test it for being finite before it reaches a bin
// setting or an axis limit.
double ReadReal(GFileIO& reader, int32_t tag) {
    return StringToDouble(reader.GetTagContent(tag));
}

} // namespace

void GUIGraphWithBins::WriteToXKDXStream(std::wostream& out) {
    if (!IsWriteOn())
        return;
    WriteBinGraphElements(out);
}

// Does not test IsWriteOn itself; that is left to the caller. The source is written as its ID
// only, 0 when there is none, and ProcessTag reads the three elements back.
void GUIGraphWithBins::WriteBinGraphElements(std::wostream& out) {
    GUIGraph2D::WriteToXKDXStream(out);
    WriteValueElement(out, kTagBinGraphDataSource, std::to_wstring(mSourceID));
    WriteValueElement(out, kTagBinGraphBinSize, RealToDocumentText(GetBinSize()));
    WriteValueElement(out, kTagBinGraphBinDivide, RealToDocumentText(GetBinDivide()));
}

bool GUIGraphWithBins::ProcessTag(GFileIO& reader, int32_t tag) {
    // Lives until the function returns, so it also covers the setters called below and the tags
    // passed on to the 2-D graph.
    StLowerBroadcastLevel lower(this);
    switch (tag) {
    case kTagGraphShowPointProtectors:
    case kTagGraphBarGraph:
        // A binned graph keeps its markers off and its bars on.
        reader.GetTagContent(tag);
        return true;
    case kTagBinGraphDataSource:
    case kTagGraphPlotHistogramGraphDataSource: {
        const int32_t id = StringToInt(reader.GetTagContent(tag));
        // Zero and negative IDs become 0, meaning no source. Whether the ID names a source of the
        // right kind is not tested here but at each use, in GetBulkSource, since the object need
        // not exist yet while the document is being read.
        mSourceID = id > 0 ? id : 0;
        return true;
    }
    case kTagBinGraphBinSize:
    case kTagGraphPlotHistogramBinSize:
        // A size of 0 or less, or one that is not finite, becomes 1.0, the constructor's default,
        // because GetBinLowerEdge divides by it.
        mBinSize = CheckedBinSize(ReadReal(reader, tag), 1.0);
        return true;
    case kTagBinGraphBinDivide:
    case kTagGraphPlotHistogramBinDivide:
        mBinDivide = CheckedBinDivide(ReadReal(reader, tag), 0.5);
        return true;
    case kTagGraphPlotHistogramBinLabel:
        mXLabel = CopyWithCharacterEscapesReplaced(reader.GetTagContent(tag));
        return true;
    case kTagGraphPlotHistogramCountsLabel:
        mYLabel = CopyWithCharacterEscapesReplaced(reader.GetTagContent(tag));
        return true;
    case kTagGraphPlotHistogramBinAxisAutoscale:
        SetAutoscaleMode(StringToInt(reader.GetTagContent(tag)));
        return true;
    case kTagGraphPlotHistogramBinAxisMin:
    case kTagGraphPlotHistogramBinAxisMax: {
        const double value = ReadReal(reader, tag);
        // A limit that is not finite leaves the present one in place. The tag still counts as
        // handled and is not passed on to the 2-D graph.
        if (std::isfinite(value)) {
            if (tag == kTagGraphPlotHistogramBinAxisMin)
                SetXAxisMin(value, false);
            else
                SetXAxisMax(value, false);
        }
        return true;
    }
    case kTagGraphPlotHistogramCountsAxisAutoscale:
        mYAutoscaleMode = StringToInt(reader.GetTagContent(tag));
        return true;
    case kTagGraphPlotHistogramCountsAxisMin:
    case kTagGraphPlotHistogramCountsAxisMax: {
        const double value = ReadReal(reader, tag);
        if (std::isfinite(value)) {
            if (tag == kTagGraphPlotHistogramCountsAxisMin)
                SetYAxisMin(value, true, false);
            else
                SetYAxisMax(value, true, false);
        }
        return true;
    }
    default:
        return GUIGraph2D::ProcessTag(reader, tag);
    }
}

// Only the source's ID is taken over, not the source: when this returns, both graphs name the same
// one. If the other graph is not binned, the 2-D part has been copied, but bins and source ID stay
// as they were.
void GUIGraphWithBins::Copy(GUIObject* source) {
    GUIGraph2D::Copy(source);
    auto* other = dynamic_cast<GUIGraphWithBins*>(source);
    if (!GASSERT(other != nullptr, L"copy from a graph that is not binned"))
        return;
    mBinSize = other->GetBinSize();
    mBinDivide = other->GetBinDivide();
    mSourceID = other->mSourceID;
}

bool GUIGraphWithBins::XDragOperationAllowedInArea(const SGraphDragInfo& drag,
                                                   const std::wstring& /*areaName*/) {
    return CanAcceptDroppedColumns(2, drag.m_ObjectIDs);
}

bool GUIGraphWithBins::XDragPerformDropInArea(const SGraphDragInfo& drag, const std::wstring& /*areaName*/) {
    // Tested again before the undo step is recorded, so a refused drop leaves no step behind. An
    // accepted one records it before the inputs change.
    if (!CanAcceptDroppedColumns(2, drag.m_ObjectIDs))
        return false;
    if (GPageHost* host = GetPageHost())
        host->RecordUndoStep(L"IDSX_DRAGANDDROP", false);
    // The expanded columns pass through the virtual PreProcessDropppedColumns, where a concrete
    // graph can adjust them before they become inputs.
    AddDataObjects(PreProcessDropppedColumns(ExpandDataSetIDs(&drag.m_ObjectIDs)));
    PostAsyncMessageNoData(GetID(), kMsgGraphAutoscale, __FILE__, __func__, __LINE__);
    PostAsyncMessageNoData(GetID(), kMsgRedraw, __FILE__, __func__, __LINE__);
    return true;
}

void GUIGraphWithBins::XDrawExamineLine(GXDrawingContext& context) {
    // The line snaps to the middle of the bar under the examined point: with size 1 and divide
    // 0.5, 3.2 gives 3.0.
    const double x = GetBinCenter(mExaminePoint.x);
    // The centre can lie off the axis although the examined point does not: with a maximum of
    // 99.9, the point 99.8 has its centre at 100, and no line is drawn.
    if (!std::isfinite(x) || !IsBetween(mXAxis.m_Min, x, mXAxis.m_Max))
        return;
    GXStPen pen(context, GetStandardColor(46), 0.0, 1, GetStandardColor(46), true);
    const GRealPoint bottom = DataPointToPagePoint(GRealPoint(x, mYAxis.m_Min), false);
    const GRealPoint top = DataPointToPagePoint(GRealPoint(x, mYAxis.m_Max), false);
    pen.OSMoveTo(bottom.x, bottom.y);
    pen.OSLineTo(top.x, top.y);
}
