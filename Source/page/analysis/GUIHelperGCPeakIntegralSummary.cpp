// The peak summary table: its rows, columns, layout under the graph, drawing and element.
#include "page/analysis/GUIHelperGCPeakIntegralSummary.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GFontSpec.h"
#include "core/GMessageIDs.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/GUtils_Numeric.h"
#include "data/GColumn.h"
#include "page/GPage.h"
#include "page/analysis/GUIHelperDataGCPeakIntegral.h"
#include "page/draw/GXDrawingContext.h"
#include "page/draw/GXStClip.h"
#include "page/draw/GXStTextPen.h"
#include "page/graph/GUIGraph.h"
#include "page/graph/GUIGraph2D.h"

#include <algorithm>
#include <cmath>

// These names are the keys of the five column areas: ResizeElementAreas sets each area's rectangle
// and XDrawContent reads it back by the same name.
const wchar_t* const kAreaPeakTableNumColumn = L"GXE_HelperGCPeakTableNumColumn";
const wchar_t* const kAreaPeakTableCompoundNameColumn = L"GXE_HelperGCPeakTableCompoundNameColumn";
const wchar_t* const kAreaPeakTableRetentionTimeColumn = L"GXE_HelperGCPeakTableRetentionTimeColumn";
const wchar_t* const kAreaPeakTableAreaColumn = L"GXE_HelperGCPeakTableAreaColumn";
const wchar_t* const kAreaPeakTableAreaPercentageColumn = L"GXE_HelperGCPeakTableAreaPercentageColumn";

namespace {

// Serves both as the space between columns and as part of the inset around the whole table, so a
// change moves the outer edges and the height as well.
constexpr double kColumnGap = 0.16;
constexpr double kSideInset = 0.03;
constexpr double kVerticalInset = 0.04;
constexpr double kGraphMargin = 0.12;
constexpr double kGapAboveTable = 0.015;

// The order is shared with the header keys and row cells in RebuildContent and the edges in
// ResizeElementAreas; a column moved in one must move in all.
const wchar_t* const kColumnAreas[5] = {kAreaPeakTableNumColumn, kAreaPeakTableCompoundNameColumn,
                                        kAreaPeakTableRetentionTimeColumn, kAreaPeakTableAreaColumn,
                                        kAreaPeakTableAreaPercentageColumn};

// The first five tab-separated cells of a line; missing ones are empty.
std::vector<std::wstring> SplitCells(const std::wstring& line) {
    std::vector<std::wstring> cells;
    size_t start = 0;
    // Stops after five cells, so text behind a fifth tab is dropped. "1", a tab and "Ethanol" give
    // two cells, and the resize below adds three empty ones.
    while (cells.size() < 5) {
        const size_t tab = line.find(L'\t', start);
        cells.push_back(line.substr(start, tab == std::wstring::npos ? std::wstring::npos : tab - start));
        if (tab == std::wstring::npos)
            break;
        start = tab + 1;
    }
    cells.resize(5);
    return cells;
}

} // namespace

SGUIHelperGCPeakIntegralSummaryDlgOptions::SGUIHelperGCPeakIntegralSummaryDlgOptions() {
    GFontSpec style;
    InitDefaultTextStyle(style, false);
    m_fontName = style.m_name;
    m_textColor = GetStandardColor(46);
    m_secondColor.standardIndex = kCustomColor;
}

GUIHelperGCPeakIntegralSummary::GUIHelperGCPeakIntegralSummary(GStdObject* parent)
    : GUIHelper(kTypePageHelperGCPeakIntegralSummary, parent) {
    // Holds back broadcasts while the default font, size, colour and precision are copied from the
    // record into the new object.
    StSuspendBroadcasts suspend(this);
    const SGUIHelperGCPeakIntegralSummaryDlgOptions record;
    GFontSpec style = GetTextStyle();
    style.SetFontName(record.m_fontName);
    style.m_size = record.m_fontSize;
    SetTextStyle(style);
    SetTextColor(record.m_textColor.red, record.m_textColor.green, record.m_textColor.blue);
    mPrecision = record.m_precision;
    mPrecisionDecimal = record.m_precisionDecimal;
}

GUIHelperDataGCPeakIntegral* GUIHelperGCPeakIntegralSummary::PeakBox(uint32_t id) const {
    // Null both for an ID that names no object and for one of another type; callers must test the
    // result.
    return dynamic_cast<GUIHelperDataGCPeakIntegral*>(GetObjectByID(id));
}

std::wstring GUIHelperGCPeakIntegralSummary::GetRMBMenuName() const {
    return GetStringByKey(L"IDSX_RMB_HELPER_GCPEAKSUMMARY");
}

void GUIHelperGCPeakIntegralSummary::SetPeakIntegralIDs(const std::vector<uint32_t>& ids) {
    // IDs whose box is not found stay in the list, so a later RebuildContent can still show them
    // once the box exists. Only boxes found now are listened to.
    mPeakIntegralIDs = ids;
    for (uint32_t id : mPeakIntegralIDs)
        if (GUIHelperDataGCPeakIntegral* box = PeakBox(id))
            box->AddListener(GetID());
    RebuildContent();
}

void GUIHelperGCPeakIntegralSummary::RebuildContent(const double* /*x*/) {
    // Cleared first, so each early return leaves the table empty. XComputeNewExtents and
    // XDrawContent take an empty table as the sign to call this method again.
    mContentLines.clear();
    if (mPeakIntegralIDs.empty())
        return;
    GUIHelperDataGCPeakIntegral* first = PeakBox(mPeakIntegralIDs.front());
    GColumn* column =
        first != nullptr ? dynamic_cast<GColumn*>(GetObjectByID(first->GetColumnID())) : nullptr;
    if (column == nullptr)
        return;
    // The order of lines is fixed: title, header, then one row per box. XDrawContent picks the
    // style of a line by its index.
    mContentLines.push_back(ReplaceAllInString(GetStringByKey(L"IDSX_HELPER_GCPEAKSUMMARY_FOR"),
                                               GetStringByKey(L"IDSX_HELPER_COLUMN_NAME_SUB"),
                                               column->GetFullName()));
    std::wstring header;
    for (const wchar_t* key : {L"IDSX_GCPEAKINTEGRATION_SUMMARY_COLUMNNAME_PEAKNUM",
                               L"IDSX_GCPEAKINTEGRATION_SUMMARY_COLUMNNAME_COMPOUNDNAME",
                               L"IDSX_GCPEAKINTEGRATION_SUMMARY_COLUMNNAME_RETENTIONTIME",
                               L"IDSX_GCPEAKINTEGRATION_SUMMARY_COLUMNNAME_AREA",
                               L"IDSX_GCPEAKINTEGRATION_SUMMARY_COLUMNNAME_PERCENTAREA"})
        header += (header.empty() ? L"" : L"\t") + GetStringByKey(key);
    mContentLines.push_back(header);

    // The rows take two passes because a percentage needs the total of all areas. Keeping each
    // area with its box makes the total and the rows use the same number.
    std::vector<std::pair<GUIHelperDataGCPeakIntegral*, double>> rows;
    double total = 0.0;
    for (uint32_t id : mPeakIntegralIDs)
        if (GUIHelperDataGCPeakIntegral* box = PeakBox(id)) {
            const double area = box->GetArea();
            rows.emplace_back(box, area);
            total += area;
        }
    const int32_t kind = mPrecisionDecimal ? 1 : 2;
    for (const auto& [box, area] : rows) {
        // Areas of 30 and 10 give a total of 40 and so 75 and 25 percent. A total of 0 would
        // divide by zero, so every row then shows 0.
        const double percent = total == 0.0 ? 0.0 : area / total * 100.0;
        // The X of the peak point always gets three places; only the area and its percentage
        // follow the table's precision.
        mContentLines.push_back(std::to_wstring(box->mPeakNumber) + L"\t" + box->mCompoundName + L"\t" +
                                FormatNumber(box->GetPeakPoint().x, 3, kind) + L"\t" +
                                FormatNumber(area, mPrecision, kind) + L"\t" +
                                FormatNumber(percent, mPrecision, kind));
    }
}

GRealPoint GUIHelperGCPeakIntegralSummary::XComputeNewExtents(GXDrawingContext& context) {
    // A document may name an owner that is missing: the table then keeps no size of its own.
    GUIObject* graph = GetOwner();
    if (graph == nullptr) {
        Trace(L"Peak table without its graph", "GUIHelperGCPeakIntegralSummary", "XComputeNewExtents",
              __LINE__);
        return GRealPoint();
    }
    if (mContentLines.empty())
        RebuildContent();
    // The width follows the graph, not the text, so long cells never widen the table.
    const double width = graph->GetXBounds().GetWidth() - OSScaleLength(kGraphMargin);
    if (mContentLines.empty())
        return GRealPoint(width, 0.0);
    GXStTextPen pen(context, GetTextStyle());
    const double line = pen.OSGetStringExtent(mContentLines.front()).y;
    // One measured line stands for all. If scaling left lengths unchanged, five lines of 0.2 would
    // give 1.0 + 0.16 + 0.08 = 1.24.
    return GRealPoint(width, static_cast<double>(mContentLines.size()) * line + OSScaleLength(kColumnGap) +
                                 2 * OSScaleLength(kVerticalInset));
}

void GUIHelperGCPeakIntegralSummary::ResizeElementAreas(GXDrawingContext& context) {
    // The base class goes first, since the column edges below are worked out from the background
    // rectangle.
    GUIHelper::ResizeElementAreas(context);
    if (mPlaceBelowGraph) {
        auto* graph = dynamic_cast<GUIGraph2D*>(GetOwner());
        if (graph != nullptr) {
            // Cleared before any bounds change, so the graph is shortened only once, even if
            // SetXBounds leads back here. Without a 2D graph as owner the flag stays set for a
            // later call.
            mPlaceBelowGraph = false;
            GRect bounds = GetXBounds();
            GRect owner = graph->GetXBounds();
            // Moves the table so that its bottom meets the graph's, then ends the graph just above
            // it. With a graph from 1 to 9 and a table 2 high, the table takes 7 to 9 and the
            // graph ends at 7 less the gap. The table must move first, as its new top sets the
            // graph's bottom.
            bounds.Offset(0.0, owner.bottom - bounds.bottom);
            SetXBounds(bounds);
            owner.bottom = bounds.top - OSScaleLength(kGapAboveTable);
            graph->SetXBounds(owner);
            // The offset is taken from the graph's top left corner, which the shortening leaves in
            // place.
            SetSubordinateOffset(GRealPoint(bounds.left - owner.left, bounds.top - owner.top));
        }
    }
    const double g = OSScaleLength(kColumnGap);
    // The three right-hand columns scale with the text size; at size 14 the unit is 1.
    const double u = GetTextStyle().m_size / 14.0;
    GRect r = GetBackgroundRect();
    r.left += g + OSScaleLength(kSideInset);
    r.right -= g + OSScaleLength(kSideInset);
    r.top += g + OSScaleLength(kVerticalInset);
    r.bottom -= g + OSScaleLength(kVerticalInset);
    // With left 0, right 10, g 0.16 and u 1 the columns are 0 to 1, 1.16 to 5.02, 5.18 to 7.68,
    // 7.84 to 8.84 and 9 to 10. Only the second column takes up extra width, since the last three
    // are measured from the right edge.
    const double edges[5][2] = {{r.left, r.left + 1.0},
                                {r.left + 1.0 + g, r.right - 4.5 * u - 3 * g},
                                {r.right - 4.5 * u - 2 * g, r.right - 2 * u - 2 * g},
                                {r.right - 2 * u - g, r.right - u - g},
                                {r.right - u, r.right}};
    for (int i = 0; i < 5; ++i) {
        GXElementArea& area = GetArea(kColumnAreas[i]);
        area.rect = GRect(edges[i][0], r.top, edges[i][1], r.bottom);
    }
}

void GUIHelperGCPeakIntegralSummary::XDrawContent(GXDrawingContext& context) {
    if (mContentLines.empty())
        RebuildContent();
    const GRect background = GetBackgroundRect();
    // Stays active to the end of the method, so rows that do not fit are cut off at the
    // background's edge.
    GXStClip clip(context, background);
    GRect text = background;
    text.Inset(OSScaleLength(kColumnGap) + OSScaleLength(kVerticalInset));
    double top = text.top;
    for (size_t i = 0; i < mContentLines.size(); ++i) {
        // A fresh copy for each line keeps the title's and header's changes out of the rows below.
        GFontSpec style = GetTextStyle();
        if (i == 0) {
            style.m_size = 13;
            style.m_justification = 1;
            style.m_styles[GFontSpec::kStyleBold] = false;
            style.m_styles[GFontSpec::kStyleItalic] = false;
            style.m_styles[GFontSpec::kStyleUnderline] = true;
            GXStTextPen pen(context, style);
            const double h = pen.OSGetStringExtent(mContentLines[i]).y;
            pen.OSDrawStringInRect(mContentLines[i], GRect(text.left, top, text.right, top + h));
            top += h;
            continue;
        }
        if (i == 1) {
            style.m_styles[GFontSpec::kStyleBold] = true;
            // Rounded down to a whole size: 9 becomes 10.8 and then 10.
            style.m_size = static_cast<int32_t>(std::floor(1.2 * style.m_size));
        }
        double h = 0.0;
        {
            // The measuring pen has its own scope, so it is gone before the pens for the cells are
            // made.
            GXStTextPen measure(context, style);
            h = measure.OSGetStringExtent(mContentLines[i]).y;
        }
        const std::vector<std::wstring> cells = SplitCells(mContentLines[i]);
        for (int k = 0; k < 5; ++k) {
            GFontSpec cellStyle = style;
            cellStyle.m_justification = k < 2 ? 0 : 2;
            GXStTextPen pen(context, cellStyle);
            // Only left and right come from the area, so ResizeElementAreas must have run before;
            // the vertical place comes from the running top.
            const GRect column = GetArea(kColumnAreas[k]).rect;
            pen.OSDrawStringInRect(cells[static_cast<size_t>(k)],
                                   GRect(column.left, top, column.right, top + h));
        }
        top += h;
    }
}

int32_t GUIHelperGCPeakIntegralSummary::Message(int32_t messageID, void* data) {
    switch (messageID) {
    case kMsgDebugTrace:
        DebugTrace();
        return 0;
    case kMsgPageWriteToStream:
        if (data != nullptr)
            WriteToXKDXStream(*static_cast<std::wostream*>(data));
        return 0;
    case kMsgObjectRead:
        // XDrawContent rebuilds only an empty table, so without this call a redraw would show the
        // old figures.
        RebuildContent();
        Invalidate();
        return 0;
    case kMsgAboutToDelete:
        if (!IsTagged()) {
            std::vector<uint32_t> ids;
            // The list is emptied before any message goes out, because deleting a box can lead
            // back to this object, and the loop must not run over a list that changes. A rebuild
            // in the meantime finds no IDs and gives an empty table.
            ids.swap(mPeakIntegralIDs);
            for (uint32_t id : ids) {
                // Each removal is announced before the deletion is asked for, while the box can
                // still be looked up. The pointer is to the loop's own copy and is good only
                // during the call.
                SendAppMessage(kMsgGraphHelperRemoved, &id);
                SendAppMessage(kMsgPageDeleteObject, &id);
            }
        }
        return GUIHelper::Message(messageID, data);
    case kMsgReplaceListenerID: {
        const int32_t result = GUIHelper::Message(messageID, data);
        // A remapped peak keeps its row.
        if (data != nullptr) {
            const auto* pair = static_cast<const ObjectIDPair*>(data);
            // The ID is swapped in place, so the row order stays: with 12 remapped to 40, the list
            // 7, 12, 15 becomes 7, 40, 15.
            std::replace(mPeakIntegralIDs.begin(), mPeakIntegralIDs.end(), pair->first, pair->second);
        }
        return result;
    }
    default:
        return GUIHelper::Message(messageID, data);
    }
}

void GUIHelperGCPeakIntegralSummary::WriteToXKDXStream(std::wostream& out) {
    if (!IsWriteOn())
        return;
    WriteStartTag(out, kTagPageHelperGCPeakIntegralSummary, true);
    GUIObject::WriteToXKDXStream(out);
    // Only the IDs are written, not the lines; ProcessTag hands them to SetPeakIntegralIDs, which
    // builds the text anew from the boxes.
    WriteValueElement(out, kTagGCPeakIntegralSummaryPeakIDs, IDVectorToString(mPeakIntegralIDs, true, false));
    WriteEndTag(out, kTagPageHelperGCPeakIntegralSummary, true);
}

bool GUIHelperGCPeakIntegralSummary::ProcessTag(GFileIO& reader, int32_t tag) {
    if (tag == kTagGCPeakIntegralSummaryPeakIDs) {
        // Covers the listening and the rebuild that SetPeakIntegralIDs does, so reading a document
        // sends no broadcasts from here.
        StSuspendBroadcasts suspend(this);
        SetPeakIntegralIDs(ParseIDList(reader.GetTagContent(tag)));
        return true;
    }
    return GUIHelper::ProcessTag(reader, tag);
}
