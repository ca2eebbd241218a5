// The examine and tangent readout box: its lines, their colours, the examined values it passes on,
// its options and its element.
#include "page/analysis/GUIHelperPointsTangent.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GFontSpec.h"
#include "core/GMessageIDs.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GDataWorld.h"
#include "data/GFunctionModel.h"
#include "page/GPage.h"
#include "page/GPageHost.h"
#include "page/analysis/GUIHelperData.h"
#include "page/analysis/GUIHelperDataCurveFit.h"
#include "page/draw/GXDrawingContext.h"
#include "page/draw/GXStClip.h"
#include "page/draw/GXStTextPen.h"
#include "page/graph/GUIGraph2D.h"
#include "page/graph/GUIGraph2DMessages.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr int32_t kBlack = 46;

std::wstring FormatInColumn(GColumn& column, double value, int32_t extraDigits) {
    SColumnDisplayFormat format = column.GetDisplayFormat();
    format.m_places += extraDigits;
    std::wstring text;
    column.FormatValue(value, text, &format);
    return text;
}

// The text after the line, less its start where the line already ends so: the slope's label ends with
// the colon and blank that the text of no value begins with.
// The text of the row a trace's point of texts stands at: the examined row, or when the graph
// interpolates (no row examined) the row whose place is nearest x; "--" for none.
std::wstring TextAtPoint(GUIGraph2D& graph, const STraceIDPair& pair, const GColumn& column, int32_t row,
                         double x) {
    GRealPoint point;
    if (row < 0 && !graph.GetTracePointAtX(pair, x, &point, &row))
        row = -1;
    const std::wstring text = row >= 0 ? column.GetCellDisplayText(static_cast<uint32_t>(row)) : L"";
    return text.empty() ? std::wstring(L"--") : text;
}

void AppendWithoutOverlap(std::wstring& line, const std::wstring& text) {
    size_t overlap = std::min(line.size(), text.size());
    while (overlap > 0 && line.compare(line.size() - overlap, overlap, text, 0, overlap) != 0)
        --overlap;
    line += text.substr(overlap);
}

} // namespace

SGUIHelperPointsTangentDlgOptions::SGUIHelperPointsTangentDlgOptions() {
    GFontSpec style;
    InitDefaultTextStyle(style, false);
    m_fontName = style.m_name;
    m_size = GetHelperTextSize(style.m_size);
}

GUIHelperPointsTangent::GUIHelperPointsTangent(GStdObject* parent)
    : GUIHelper(kTypePageHelperPointsTangent, parent), mExaminedX(kNaN), fLinesX(kNaN) {
    SetSGUIHelperPointsTangentDlgOptions(SGUIHelperPointsTangentDlgOptions());
}

GUIHelperPointsTangent::~GUIHelperPointsTangent() {
    if (IsLocalEditActive())
        EndLocalEdit(true);
}

// ---- Options ----

void GUIHelperPointsTangent::SetSGUIHelperPointsTangentDlgOptions(
    const SGUIHelperPointsTangentDlgOptions& record) {
    StSuspendBroadcasts suspend(this);
    GFontSpec style = GetTextStyle();
    if (record.m_useFontName)
        style.SetFontName(record.m_fontName);
    if (record.m_useSize)
        style.m_size = record.m_size;
    SetTextStyle(style);
}

SGUIHelperPointsTangentDlgOptions GUIHelperPointsTangent::GetSGUIHelperPointsTangentDlgOptions() const {
    SGUIHelperPointsTangentDlgOptions record;
    record.m_fontName = GetTextStyle().m_name;
    record.m_size = GetTextStyle().m_size;
    return record;
}

void GUIHelperPointsTangent::CopyFromMostRecentlyCreated(GUIObject* source) {
    auto* other = dynamic_cast<GUIHelperPointsTangent*>(source);
    if (!Assert(other != nullptr, "GUIHelperPointsTangent", "CopyFromMostRecentlyCreated", __LINE__))
        return;
    SetSGUIHelperPointsTangentDlgOptions(other->GetSGUIHelperPointsTangentDlgOptions());
}

std::wstring GUIHelperPointsTangent::GetRMBMenuName() const {
    return GetStringByKey(L"IDSX_RMB_HELPER_EXAMINE");
}

// ---- Document and messages ----

void GUIHelperPointsTangent::WriteToXKDXStream(std::wostream& out) {
    if (!IsWriteOn())
        return;
    WriteStartTag(out, kTagPageHelperPointsTangent, true);
    GUIObject::WriteToXKDXStream(out);
    WriteEndTag(out, kTagPageHelperPointsTangent, true);
}

bool GUIHelperPointsTangent::ProcessTag(GFileIO& reader, int32_t tag) {
    StSuspendBroadcasts suspend(this);
    const bool processed = GUIHelper::ProcessTag(reader, tag);
    if (processed && tag == kTagBounds) {
        fKeepsReadBounds = true;
        fReadLinesKnown = false;
        fReadLinesPending = true;
        fReadBounds = GetXBounds();
    }
    return processed;
}

void GUIHelperPointsTangent::DebugTrace() {
    GUIHelper::DebugTrace();
    Trace(L"");
}

int32_t GUIHelperPointsTangent::Message(int32_t messageID, void* data) {
    switch (messageID) {
    case kMsgDebugTrace:
        DebugTrace();
        return 0;
    case kMsgHelperDocumentRead:
        // The lines it was read with are the ones built now, from the whole document.
        if (fReadLinesPending) {
            fReadLinesPending = false;
            fReadLinesKnown = false;
        }
        RebuildPointTangentStrings(kNaN);
        Invalidate();
        return 0;
    case kMsgGraphTracesChanged:
        // Its graph plots other columns: the lines follow them, as they are built when read.
        if (data != nullptr && static_cast<GUIGraph2D*>(data) == dynamic_cast<GUIGraph2D*>(GetOwner())) {
            RebuildPointTangentStrings(kNaN);
            Invalidate();
        }
        return GUIHelper::Message(messageID, data);
    case kMsgGraphCleanedUp:
        // Its graph's columns changed (a run cleared, cells typed): the lines show what they hold
        // now, at the position they were built at (the one examined, or none for a box read back
        // and not examined since).
        if (auto* graph = dynamic_cast<GUIGraph2D*>(GetOwner());
            graph != nullptr && data != nullptr && static_cast<GUIGraph*>(data) == graph) {
            RebuildPointTangentStrings(LinesXAfterChange(*graph));
            Invalidate();
        }
        return GUIHelper::Message(messageID, data);
    case kMsgGraphColumnChanged:
        // A column of its graph took other values: the lines show them, at the position examined.
        if (auto* graph = dynamic_cast<GUIGraph2D*>(GetOwner())) {
            RebuildPointTangentStrings(LinesXAfterChange(*graph));
            Invalidate();
        }
        return GUIHelper::Message(messageID, data);
    case kMsgHelperColumnVisibility:
        // A column of its graph shown or hidden: the lines list the visible ones, as when read.
        RebuildPointTangentStrings(kNaN);
        Invalidate();
        return GUIHelper::Message(messageID, data);
    case kMsgGraphColumnOptions:
        // A column of its graph renamed or given other units: the lines name it anew, at the
        // position examined.
        if (auto* graph = dynamic_cast<GUIGraph2D*>(GetOwner())) {
            RebuildPointTangentStrings(LinesXAfterChange(*graph));
            Invalidate();
        }
        return GUIHelper::Message(messageID, data);
    case kMsgExamineRebuild:
        RebuildPointTangentStrings(data != nullptr ? static_cast<GRealPoint*>(data)->x : kNaN);
        Invalidate();
        return 0;
    case kMsgExamineFromGraph: {
        auto* graph = dynamic_cast<GUIGraph2D*>(GetOwner());
        const auto* info = static_cast<const SExamineInfo*>(data);
        if (graph == nullptr || info == nullptr)
            return GUIHelper::Message(messageID, data);
        const std::vector<uint32_t> links = graph->GetXLinkIDs();
        const bool linked = info->m_SenderID == graph->GetID() ||
                            std::find(links.begin(), links.end(), info->m_SenderID) != links.end();
        if (info->m_BaseColumnName != graph->GetXColumnName() || !linked)
            return 0;
        mExaminedX = kNaN;
        RebuildPointTangentStrings(info->m_x);
        const std::vector<uint32_t> columns = graph->GetYDataColumnIDs(true);
        for (size_t i = 0; i < columns.size() && i < mExaminedValues.size(); ++i)
            if (GStdObject* column = GetObjectByID(columns[i]))
                column->Broadcast(kMsgExamineValuesToColumn, &mExaminedValues[i]);
        if (GStdObject* x = GetObjectByID(graph->GetXColumnID()))
            x->Broadcast(kMsgExamineValuesToColumn, &mExaminedX);
        Invalidate();
        return 0;
    }
    case kMsgExamineBroadcastValues:
        if (data != nullptr)
            BroadcastExaminedValues(*static_cast<double*>(data));
        return 0;
    case kMsgPageWriteToStream:
        if (data != nullptr)
            WriteToXKDXStream(*static_cast<std::wostream*>(data));
        return 0;
    case kMsgAboutToDelete:
        if (auto* graph = dynamic_cast<GUIGraph2D*>(GetOwner())) {
            if (graph->mShowPoints || graph->mShowTangent) {
                SendAppMessage(kMsgExamineFromGraph, nullptr);
                graph->mShowPoints = false;
                graph->mShowTangent = false;
                graph->Invalidate();
            }
        }
        return 0;
    default:
        return GUIHelper::Message(messageID, data);
    }
}

// ---- Placement, size, drawing ----

void GUIHelperPointsTangent::SetInitialBounds() {
    GUIObject* owner = GetOwner();
    if (owner == nullptr) {
        Trace(L"Readout box without its graph", "GUIHelperPointsTangent", "SetInitialBounds", __LINE__);
        return;
    }
    const GRect graph = owner->GetXBounds();
    auto* graph2D = dynamic_cast<GUIGraph2D*>(owner);
    const bool titled = graph2D != nullptr && !graph2D->mTitle.empty();
    const double left = graph.left + 1.5;
    const double top = graph.top + (titled ? 0.4 : 0.25);
    SetXBounds(GRect(left, top, left + 1.0, top + 0.25));
    SetSubordinateOffset(GRealPoint(left - graph.left, top - graph.top));
    RebuildPointTangentStrings(kNaN);
    Invalidate();
}

GRealPoint GUIHelperPointsTangent::XComputeNewExtents(GXDrawingContext& context) {
    // The lines read cells, names and units of the graph's columns, which a step may change without
    // telling the box (a sort, a change of units): they are built again before the box takes its
    // size from them, so that its size follows the columns whether or not the view drew after the
    // step, and is the one a box read back gets.
    BuildLines(fLinesX);
    GRealPoint size;
    GXStTextPen pen(context, GetTextStyle());
    for (const std::wstring& line : mContentLines) {
        const GRealPoint extent = pen.OSGetStringExtent(line);
        size.y += extent.y;
        size.x = std::max(size.x, extent.x);
    }
    size.x += OSScaleLength(kHelperTextLeftMargin);
    // The box stays within the page, however large its text: lines wider or more than the page holds
    // are cut at the box's edge.
    size = KeepContentWithinPage(size);
    if (KeepsReadBounds(size)) {
        const GRealPoint padding = GetExtentsPadding();
        return GRealPoint(fReadBounds.GetWidth() - padding.x, fReadBounds.GetHeight() - padding.y);
    }
    return size;
}

bool GUIHelperPointsTangent::KeepsReadBounds(const GRealPoint& linesSize) {
    if (!fKeepsReadBounds)
        return false;
    if (fReadLinesPending)
        return true;
    if (!fReadLinesKnown) {
        fReadLinesKnown = true;
        fReadLines = mContentLines;
        fReadStyle = GetTextStyle();
    }
    if (mContentLines == fReadLines && GetTextStyle() == fReadStyle)
        return true;
    // Lines built anew (a position examined, the columns changed) or another style: the box takes
    // the size of its lines from now on, unless they take the size read but for a rounding, as the
    // lines it was written with do when the view laid the box out before the open had worked them
    // out (a page's information shown at the open lets the view draw meanwhile).
    const GRealPoint padding = GetExtentsPadding();
    constexpr double kRounding = 1e-9;
    if (std::fabs(linesSize.x - (fReadBounds.GetWidth() - padding.x)) <= kRounding &&
        std::fabs(linesSize.y - (fReadBounds.GetHeight() - padding.y)) <= kRounding) {
        fReadLines = mContentLines;
        fReadStyle = GetTextStyle();
        return true;
    }
    fKeepsReadBounds = false;
    return false;
}

void GUIHelperPointsTangent::XDrawContent(GXDrawingContext& context) {
    const GRect background = GetBackgroundRect();
    GXStClip clip(context, background);
    double y = background.top + OSScaleLength(kHelperTitleStripHeight) + OSScaleLength(kHelperTextTopMargin);
    const double x = background.left + OSScaleLength(kHelperTextLeftMargin);
    for (size_t i = 0; i < mContentLines.size(); ++i) {
        GFontSpec style = GetTextStyle();
        if (i < mLineColors.size())
            style.m_color = mLineColors[i];
        GXStTextPen pen(context, style);
        const GRealPoint extent = pen.OSGetStringExtent(mContentLines[i]);
        pen.OSDrawStringInRect(mContentLines[i], GRect(x, y, std::max(background.right, x), y + extent.y));
        y += extent.y;
    }
}

// ---- Lines ----

void GUIHelperPointsTangent::RebuildContent(const double* x) {
    if (!Assert(x != nullptr, "GUIHelperPointsTangent", "RebuildContent", __LINE__))
        return;
    RebuildPointTangentStrings(*x);
}

void GUIHelperPointsTangent::AddLine(const std::wstring& line, const GXColor& color) {
    mContentLines.push_back(line);
    mLineColors.push_back(color);
}

double GUIHelperPointsTangent::LinesXAfterChange(const GUIGraph2D& graph) const {
    // A graph not examined yet holds the point a first examine would start from, which its box,
    // new or read, does not show.
    return std::isnan(fLinesX) ? kNaN : graph.mExaminePoint.x;
}

void GUIHelperPointsTangent::RebuildPointTangentStrings(double x) {
    fLinesX = x;
    BuildLines(x);
    Invalidate();
}

void GUIHelperPointsTangent::BuildLines(double x) {
    mContentLines.clear();
    mLineColors.clear();
    mExaminedValues.clear();
    // A document may name an owner that is missing or no graph: the box then has no lines.
    auto* graph = dynamic_cast<GUIGraph2D*>(GetOwner());
    if (graph == nullptr)
        return;
    std::vector<uint32_t> fits;
    bool anyTrace = false;
    for (const STraceIDPair& pair : graph->GetPlottedColumns(false)) {
        anyTrace = true;
        if (GetObjectTypeFromID(pair.m_TraceID) == kTypeFunctionModel)
            fits.push_back(pair.m_TraceID);
    }
    if (anyTrace) {
        if (!fits.empty() && graph->mInterpolate)
            BuildFitLines(*graph, fits, x);
        else
            BuildTraceLines(*graph, x);
    }
}

void GUIHelperPointsTangent::BuildTraceLines(GUIGraph2D& graph, double x) {
    const std::wstring space = GetStringByKey(L"IDSX_SPACE");
    const bool histogram = graph.GetType() == kTypePageGraphHistogram;
    uint32_t previousX = 0;
    int32_t previousRow = 0;
    for (const STraceIDPair& pair : graph.GetPlottedColumns(false)) {
        GColumn* xc = GetGraphColumn(pair.m_BaseColumnID);
        GColumn* yc = GetGraphColumn(pair.m_TraceID);
        if (xc == nullptr || yc == nullptr || !yc->IsVisible())
            continue;
        GRealPoint point;
        int32_t row = 0;
        // Before the graph has examined its traces (a document just opened), the point at x as an
        // examine there finds it; where there is none, no value.
        bool found =
            graph.GetExaminePointOfTrace(pair, &point, &row) || graph.GetTracePointAtX(pair, x, &point, &row);
        if (!found) {
            point = GRealPoint(kNaN, kNaN);
            row = -1;
        }
        const bool newX = pair.m_BaseColumnID != previousX || row != previousRow;
        previousX = pair.m_BaseColumnID;
        previousRow = row;
        const bool numericX = xc->HasValidValues();
        double xval = numericX ? point.x : static_cast<double>(row);
        double y = point.y;
        if (graph.mInterpolate) {
            xval = x;
            GRealPoint p;
            found = graph.GetInterpolatedPoint(pair.m_TraceID, x, &p);
            y = found ? p.y : 0.0;
        }
        mExaminedValues.push_back(y);
        const int32_t extra = graph.mInterpolate ? 1 : 0;
        if (newX) {
            mExaminedX = xval;
            std::wstring line =
                histogram ? GetStringByKey(L"IDSX_BIN")
                          : (graph.GetType() == kTypePageGraphFFT ? GetStringByKey(L"IDSX_FREQUENCY")
                                                                  : xc->GetFullNameForDisplay());
            if (!numericX) {
                const double r = std::floor(mExaminedX);
                const std::wstring text =
                    r >= 0.0 && r < 4294967295.0 ? xc->GetCellText(static_cast<uint32_t>(r), false) : L"";
                line += L": " + (text.empty() ? std::wstring(L"--") : text);
            } else if (!std::isfinite(xval)) {
                line += L": --";
            } else {
                line += L": " + FormatInColumn(*xc, mExaminedX, extra);
            }
            const std::wstring units = xc->GetUnits();
            if (!units.empty())
                line += space + units;
            AddLine(line, xc->m_color);
        }
        std::wstring line;
        if (graph.mShowPoints) {
            line = yc->GetFullNameForDisplay();
            if (!found) {
                line += GetStringByKey(L"IDSX_NO_VALUE");
            } else {
                line += L": ";
                // Texts plot at their row's place, which is no value of theirs: the point shows its
                // text (a number column holding typed texts plots them as a column of texts does).
                if (yc->IsTextColumn())
                    line += TextAtPoint(graph, pair, *yc, row, x);
                else if (!std::isfinite(x) && graph.mInterpolate)
                    line += L"--";
                else
                    line += FormatInColumn(*yc, y, extra);
            }
            const std::wstring units = yc->GetUnits();
            if (!histogram && !units.empty())
                line += space + units + space;
        }
        if (graph.mShowTangent) {
            if (!graph.mShowPoints)
                line = yc->GetFullNameForDisplay();
            line += L"  " + GetStringByKey(L"IDSX_SLOPE");
            double slope = kNaN;
            GRealPoint at;
            const bool valid = graph.mInterpolate
                                   ? graph.GetInterpolatedSlope(pair.m_TraceID, x, &slope, &at)
                                   : graph.GetValidTangentValueFromIndex(pair.m_TraceID, row, &slope, &at, 0);
            // A slope is a number in the Y column's format: a column of texts formats a number as the
            // text of the row it names, which is no slope.
            const std::wstring slopeText = valid && std::isfinite(slope) && !yc->IsTextColumn()
                                               ? FormatInColumn(*yc, slope, 0)
                                               : std::wstring();
            if (!slopeText.empty())
                line += slopeText;
            else
                AppendWithoutOverlap(line, GetStringByKey(L"IDSX_NO_VALUE"));
            const std::wstring yUnits = yc->GetUnits();
            const std::wstring xUnits = xc->GetUnits();
            if (!yUnits.empty() && !xUnits.empty())
                line += space + yUnits + GetStringByKey(L"IDSX_FORWARDSLASH") + xUnits;
        }
        if (graph.mShowPoints || graph.mShowTangent)
            AddLine(line, yc->m_color);
    }
}

void GUIHelperPointsTangent::BuildFitLines(GUIGraph2D& graph, const std::vector<uint32_t>& fits, double x) {
    const GXColor black = GetStandardColor(kBlack);
    bool first = true;
    for (uint32_t id : fits) {
        auto* model = dynamic_cast<GFunctionModel*>(GetObjectByID(id));
        if (model == nullptr)
            continue;
        GColumn* fitColumn = nullptr;
        for (GUIObject* sub : graph.GetSubordinateObjects(kTypePageHelperDataCurveFit))
            if (auto* box = dynamic_cast<GUIHelperDataCurveFit*>(sub);
                box != nullptr && box->mFunctionModelID == id)
                fitColumn = GetGraphColumn(box->GetColumnID());
        if (fitColumn == nullptr || !fitColumn->IsVisible())
            continue;
        const int32_t kind = model->m_bPrecisionDecimal ? 1 : 2;
        if (first) {
            first = false;
            const std::vector<STraceIDPair> traces = graph.GetPlottedColumns(false);
            GColumn* xc = traces.empty() ? nullptr : GetGraphColumn(traces.front().m_BaseColumnID);
            if (xc == nullptr)
                return;
            AddLine(xc->GetFullNameForDisplay() + L": " + FormatInColumn(*xc, x, 1) + L" " + xc->GetUnits(),
                    black);
        }
        const double value = model->CalculateValue(x);
        std::wstring line = fitColumn->GetFullNameForDisplay() + GetStringByKey(L"IDSX_COLON") +
                            GetStringByKey(L"IDSX_SPACE");
        if (graph.mShowPoints)
            line += FormatNumber(value, model->m_precision + 1, kind);
        mExaminedValues.push_back(value);
        if (graph.mShowTangent) {
            const auto slope = graph.mTangentSlopes.find(id);
            line += L"  " + GetStringByKey(L"IDSX_SLOPE") +
                    FormatNumber(slope != graph.mTangentSlopes.end() ? slope->second : kNaN,
                                 model->m_precision, kind);
        }
        AddLine(line, black);
    }
}

void GUIHelperPointsTangent::BroadcastExaminedValues(double x) {
    auto* graph = dynamic_cast<GUIGraph2D*>(GetOwner());
    GDataWorld* world = GetGraphDataWorld();
    if (graph == nullptr || world == nullptr)
        return;
    SSelectedRows record;
    for (const STraceIDPair& pair : graph->GetPlottedColumns(false)) {
        GRealPoint point;
        int32_t row = -1;
        if (!world->GetTracePointAtX(pair, x, &point, &row, graph->GetXColumnStartTime()) || row < 0)
            continue;
        const uint32_t r = static_cast<uint32_t>(row);
        record.m_Columns.push_back({pair.m_BaseColumnID, {r}, {r}});
        record.m_Columns.push_back({pair.m_TraceID, {r}, {r}});
        record.m_AnyRows = true;
    }
    if (GPage* page = GetHostCurrentPage())
        page->MessageToAllChildren(kMsgExamineRowsToPage, &record, true);
}
