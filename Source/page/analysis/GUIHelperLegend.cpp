// The legend box: what it lists, its lines and their drawing records, the FFT peak line, its size,
// its first place at the graph's top right and its options.
#include "page/analysis/GUIHelperLegend.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GFunctionModel.h"
#include "data/GGraphMatch.h"
#include "page/draw/GXDrawing.h"
#include "page/draw/GXDrawingContext.h"
#include "page/draw/GXStClip.h"
#include "page/draw/GXStPen.h"
#include "page/draw/GXStTextPen.h"
#include "page/graph/GUIGraph2D.h"
#include "page/graph/GUIGraphFFT.h"

#include <algorithm>
#include <cmath>

namespace {

// The plot area of a laid-out two-dimensional graph on the page; empty for any other owner and before
// the graph's first layout.
GRect PlotAreaOf(const GUIObject& owner) {
    const auto* graph = dynamic_cast<const GUIGraph2D*>(&owner);
    if (graph == nullptr)
        return GRect();
    const GRect plot = graph->LocalRectToPage(graph->GetDataAreaRect());
    return plot.right > plot.left && plot.bottom > plot.top ? plot : GRect();
}

} // namespace

GUIHelperLegend::GUIHelperLegend(GStdObject* parent) : GUIHelper(kTypePageHelperLegend, parent) {}

void GUIHelperLegend::WriteToXKDXStream(std::wostream& out) {
    if (!IsWriteOn())
        return;
    WriteStartTag(out, kTagPageHelperLegend, true);
    GUIObject::WriteToXKDXStream(out);
    WriteEndTag(out, kTagPageHelperLegend, true);
}

bool GUIHelperLegend::ProcessTag(GFileIO& reader, int32_t tag) {
    StSuspendBroadcasts quiet(this);
    fPlaceUnchecked = true;
    return GUIHelper::ProcessTag(reader, tag);
}

int32_t GUIHelperLegend::Message(int32_t messageID, void* data) {
    switch (messageID) {
    case kMsgAboutToDelete:
        if (auto* graph = dynamic_cast<GUIGraph*>(GetOwner()); graph != nullptr && graph->mShowLegend) {
            graph->mShowLegend = false;
            graph->Invalidate();
        }
        return 0;
    default:
        return GUIHelper::Message(messageID, data);
    }
}

std::wstring GUIHelperLegend::GetRMBMenuName() const {
    return GetStringByKey(L"IDSX_RMB_HELPER_LEGEND");
}

void GUIHelperLegend::CopyFromMostRecentlyCreated(GUIObject* source) {
    auto* other = dynamic_cast<GUIHelperLegend*>(source);
    if (!GASSERT(other != nullptr, L"CopyFromMostRecentlyCreated"))
        return;
    SetSGUIHelperLegendDlgOptions(*this, GetSGUIHelperLegendDlgOptions(*other));
}

void GUIHelperLegend::SetInitialBounds() {
    mPlaceTopRight = true;
    mUserPositioned = false;
    fPlaceUnchecked = false;
}

bool GUIHelperLegend::IsOwnerFFTGraph() const {
    GUIObject* owner = GetOwner();
    return owner != nullptr && owner->GetType() == kTypePageGraphFFT;
}

bool GUIHelperLegend::IsShowingFFTPeakFrequency() const {
    auto* graph = dynamic_cast<GUIGraphFFT*>(GetOwner());
    return graph != nullptr && graph->mShowPeakFrequency;
}

std::vector<uint32_t> GUIHelperLegend::GetLegendDataObjects() const {
    std::vector<uint32_t> ids;
    auto* graph = dynamic_cast<GUIGraph2D*>(GetOwner());
    if (graph == nullptr)
        return ids;
    for (uint32_t id : graph->GetYDataColumnIDs(false)) {
        GColumn* column = GetGraphColumn(id);
        if (GASSERT(column != nullptr, L"GetLegendDataObjects") && column->IsVisible())
            ids.push_back(id);
    }
    for (uint32_t modelID : graph->GetYFunctionModelIDs()) {
        const uint32_t fitted = graph->GetCurveFitTraceColumnID(modelID);
        if (fitted == 0)
            continue;
        GColumn* column = GetGraphColumn(fitted);
        if (GASSERT(column != nullptr, L"GetLegendDataObjects") && column->IsVisible() &&
            GASSERT(GetObjectByID(modelID) != nullptr, L"GetLegendDataObjects"))
            ids.push_back(modelID);
    }
    return ids;
}

std::pair<double, double> GUIHelperLegend::GetFFTPeakFrequency(GColumn& column) const {
    if (!GASSERT(IsOwnerFFTGraph(), L"GetFFTPeakFrequency"))
        return {0.0, 0.0};
    double maximum = 0.0;
    uint32_t peakRow = kNoRow;
    column.GetMaxValue(maximum, &peakRow, false);
    if (!std::isfinite(maximum) || peakRow == kNoRow || column.GetNumValidCells() == 0)
        return {0.0, 0.0};
    auto* set = dynamic_cast<GDataSet*>(column.GetParent());
    if (!GASSERT(set != nullptr, L"GetFFTPeakFrequency") || peakRow == kNoRow)
        return {0.0, 0.0};
    GColumn* frequencies = nullptr;
    for (uint32_t id : set->GetColumnIDs(true)) {
        GColumn* candidate = GetGraphColumn(id);
        if (candidate != nullptr && candidate->m_name != column.m_name) {
            frequencies = candidate;
            break;
        }
    }
    // The peak row and the row after it bound the peak bin.
    double lower = 0.0;
    double upper = 0.0;
    if (frequencies == nullptr || !frequencies->GetValue(peakRow, lower, true) ||
        !frequencies->GetValue(peakRow + 1, upper, true))
        return {0.0, 0.0};
    return {lower, upper};
}

std::wstring GUIHelperLegend::GetPeakFrequencyText(GColumn& column) const {
    auto* graph = dynamic_cast<GUIGraph2D*>(GetOwner());
    if (!GASSERT(graph != nullptr, L"GetPeakFrequencyText"))
        return {};
    const std::pair<double, double> peak = GetFFTPeakFrequency(column);
    int32_t precision = 2;
    int32_t kind = 1;
    if (GColumn* x = GetGraphColumn(graph->GetXColumnForY(column.GetID()))) {
        precision = x->m_precision;
        kind = x->m_bPrecisionDecimal ? 1 : 2;
    }
    std::wstring text = GetStringByKey(L"IDSX_PEAK_FREQUENCY");
    text = ReplaceAllInString(text, GetStringByKey(L"IDSX_PEAK_FREQUENCY_MIN_SUB"),
                              FormatNumber(peak.first, precision, kind));
    text = ReplaceAllInString(text, GetStringByKey(L"IDSX_PEAK_FREQUENCY_MAX_SUB"),
                              FormatNumber(peak.second, precision, kind));
    return text;
}

void GUIHelperLegend::RebuildContent(const double* /*x*/) {
    mContentLines.clear();
    mLegendEntries.clear();
    const std::wstring space = GetStringByKey(L"IDSX_SPACE");
    const bool peakLines = IsShowingFFTPeakFrequency();
    for (uint32_t id : GetLegendDataObjects()) {
        GStdObject* object = GetObjectByID(id);
        if (!GASSERT(object != nullptr, L"RebuildContent"))
            continue;
        if (auto* model = dynamic_cast<GFunctionModel*>(object)) {
            mContentLines.push_back(space + model->GetEquationString(false, false));
            mLegendEntries.push_back(SLegendEntry{model->m_color, 0, 0.1, true});
            continue;
        }
        auto* column = dynamic_cast<GColumn*>(object);
        if (column == nullptr || column->GetNumRows() == 0)
            continue;
        std::wstring line = space + column->GetFullNameForDisplay();
        const auto* set = dynamic_cast<const GDataSet*>(column->GetParent());
        if (set != nullptr && set->m_bGraphMatch)
            line += space + GetGraphMatchRMSEString(column);
        mContentLines.push_back(line);
        mLegendEntries.push_back(SLegendEntry{column->m_color, column->m_pointStyle,
                                              GetPointSymbolSize(column->m_pointSize), true});
        if (peakLines) {
            mContentLines.push_back(GetPeakFrequencyText(*column));
            mLegendEntries.push_back(SLegendEntry{column->m_color, 0, 0.0, false});
        }
    }
}

GRealPoint GUIHelperLegend::XComputeNewExtents(GXDrawingContext& context) {
    RebuildContent(nullptr);
    GRealPoint size;
    GXStTextPen pen(context, GetTextStyle());
    for (const std::wstring& line : mContentLines) {
        const GRealPoint extent = pen.OSGetStringExtent(line);
        size.x = std::max(size.x, extent.x);
        size.y += extent.y;
    }
    size.x += OSScaleLength(kHelperTextLeftMargin) + 0.25;
    // The legend stays inside its graph's plot area, beside the axis labels: a name longer than the
    // plot is wide is cut at its edge. Before the graph's first layout the graph's width bounds it.
    if (const GUIObject* owner = GetOwner()) {
        const GRect plot = PlotAreaOf(*owner);
        const double width = plot.IsEmpty() ? owner->GetXBounds().GetWidth() - 0.5 : plot.GetWidth();
        const double room = width - GetExtentsPadding().x;
        if (std::isfinite(room) && room > 0.0)
            size.x = std::min(size.x, room);
    }
    return size;
}

void GUIHelperLegend::ResizeElementAreas(GXDrawingContext& context) {
    GUIHelper::ResizeElementAreas(context);
    mPlaceTopRight = false;
}

GRealPoint GUIHelperLegend::GetPlacedOffset(const GRealPoint& size) const {
    const GUIObject* owner = GetOwner();
    if (owner == nullptr)
        return GetSubordinateOffset();
    const GRect graph = owner->GetXBounds();
    auto* graph2D = dynamic_cast<const GUIGraph2D*>(owner);
    double top = graph.top + (graph2D != nullptr && !graph2D->mTitle.empty() ? 0.4 : 0.25);
    double right = graph.right - 0.25;
    double left = right - size.x;
    // Within the plot area as far as the legend's size allows: below the title, left of the right
    // edge, and clear of the Y axis's labels, its top kept when it is taller than the plot.
    const GRect plot = PlotAreaOf(*owner);
    if (!plot.IsEmpty()) {
        right = std::min(right, plot.right);
        left = std::max(right - size.x, plot.left);
        top = std::max(top, plot.top);
        if (top + size.y > plot.bottom)
            top = std::max(plot.bottom - size.y, plot.top);
    }
    return GRealPoint(left - graph.left, top - graph.top);
}

void GUIHelperLegend::SetXBoundsForSubordinate(GXDrawingContext& context) {
    GUIHelper::SetXBoundsForSubordinate(context);
    const GUIObject* owner = GetOwner();
    if (owner == nullptr || !MovesWithOwner())
        return;
    const GRealPoint placed = GetPlacedOffset(GetSubordinateSize());
    const GRealPoint offset = GetSubordinateOffset();
    constexpr double kRounding = 1e-9;
    const bool atPlace =
        std::fabs(placed.x - offset.x) <= kRounding && std::fabs(placed.y - offset.y) <= kRounding;
    if (fPlaceUnchecked && !PlotAreaOf(*owner).IsEmpty()) {
        fPlaceUnchecked = false;
        mUserPositioned = !atPlace;
    }
    if (mUserPositioned || fPlaceUnchecked || atPlace)
        return;
    // Only the offset is chosen here: the bounds come from it as every later layout works them out,
    // so that a box restored from its offset lands where this placement put it, to the last digit.
    SetSubordinateOffset(placed);
    GUIHelper::SetXBoundsForSubordinate(context);
    // The graph's other boxes laid out before it kept clear of where the legend stood: they are laid
    // out again against its place, as every later layout and a box read back by Redo lay them out.
    for (GUIObject* other : owner->GetSubordinateObjects())
        if (other != this && other->IsVisible() && other->MovesWithOwner())
            other->SetXBoundsForSubordinate(context);
}

void GUIHelperLegend::XBoundsChangedByMouse(const GRect& /*oldBounds*/, const GRect& /*newBounds*/) {
    mUserPositioned = true;
    fPlaceUnchecked = false;
}

void GUIHelperLegend::XDrawContent(GXDrawingContext& context) {
    // A document may make a legend the subordinate of something that is no graph: it draws no lines.
    auto* graph = dynamic_cast<GUIGraph2D*>(GetOwner());
    if (graph == nullptr) {
        GTRACE(L"legend without a graph");
        return;
    }
    RebuildContent(nullptr);
    if (!GASSERT(mContentLines.size() == mLegendEntries.size(), L"XDrawContent"))
        return;
    const GRect background = GetBackgroundRect();
    GXStClip clip(context, background);
    const double p = OSDeviceLengthToWorld(context, 1.0);
    // The rows are as high, and each sample as far below its row's middle, as on the screen: on paper
    // too they fill the box that was sized on the screen's measure.
    GXDrawingContext screen = ScreenMeasureOf(context);
    const double screenPixel = OSDeviceLengthToWorld(screen, 1.0);
    const double indent = OSScaleLength(kHelperTextLeftMargin);
    double top =
        background.top + OSScaleLength(kHelperTitleStripHeight) + OSScaleLength(kHelperTextTopMargin);
    const GXColor keep = GetTextStyle().m_color;
    for (size_t i = 0; i < mContentLines.size(); ++i) {
        const SLegendEntry& entry = mLegendEntries[i];
        SetTextColor(entry.m_color.red, entry.m_color.green, entry.m_color.blue);
        const double h = GXStTextPen(screen, GetTextStyle()).OSGetStringExtent(mContentLines[i]).y;
        GXStTextPen pen(context, GetTextStyle());
        const double left = background.left + 0.25 + indent;
        pen.OSDrawStringInRect(mContentLines[i], GRect(left, top, std::max(background.right, left), top + h));
        if (entry.m_drawSample) {
            const double y = top + h / 2.0 + 3.0 * screenPixel;
            GXStPen line(context, entry.m_color, p, 1, entry.m_color, false);
            line.OSMoveTo(background.left + p + indent, y);
            line.OSLineTo(background.left + p + 0.25, y);
            if (graph->mShowPointProtectors)
                XDrawPointSymbol(context, GRealPoint(background.left + 0.25, y), entry.m_symbolKind,
                                 entry.m_color, entry.m_symbolSize);
        }
        top += h;
    }
    SetTextColor(keep.red, keep.green, keep.blue);
}

SGUIHelperLegendDlgOptions GetSGUIHelperLegendDlgOptions(const GUIHelperLegend& legend) {
    SGUIHelperLegendDlgOptions options;
    options.m_fontName = legend.GetTextStyle().m_name;
    options.m_fontSize = legend.GetTextStyle().m_size;
    options.m_styles.Fill(legend.GetTextStyle());
    return options;
}

void SetSGUIHelperLegendDlgOptions(GUIHelperLegend& legend, const SGUIHelperLegendDlgOptions& options) {
    StSuspendBroadcasts quiet(&legend);
    GFontSpec style = legend.GetTextStyle();
    if (options.m_fontNameGiven)
        style.SetFontName(options.m_fontName);
    if (options.m_fontSizeGiven && options.m_fontSize > 0)
        style.m_size = options.m_fontSize;
    options.m_styles.ApplyTo(style);
    legend.SetTextStyle(style);
}
