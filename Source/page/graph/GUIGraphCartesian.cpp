// The Cartesian graph: construction, its document block, its messages, its answer to new rows and
// the first settings of a new graph.
#include "page/graph/GUIGraphCartesian.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/GKDXBrainQueries.h"
#include "page/graph/GraphDefaultColumns.h"

#include <algorithm>
#include <cmath>

namespace {

// Sets up a Cartesian graph, reads and writes its document block, and keeps its axes in step with
// incoming data. Message turns collection events into live values, sensor ranges and collection
// lengths, which move an axis only if it still roughly matches the old setting. ColumnRowsChanged
// uses RowsLeaveAxis to decide between a new autoscale, a full redraw and a redraw of the appended
// strip. Throughout, autoscale mode 2 means that the limits are not moved for new data.
bool IsManualSensorConfiguration() {
    return GetStringNumberByKey(L"IDSX_MANUAL_SENSOR_CONFIG", 0) == 1;
}

} // namespace

GUIGraphCartesian::GUIGraphCartesian(GStdObject* owner) : GUIGraph2D(kTypePageGraphCartesian, owner) {
    // The default options go in first, so that the settings below have the last word.
    SetSGUIGraphCartesianMultiDlgOptions(this, GetDefaultSGUIGraphCartesianMultiDlgOptions());
    mPendingAutoscale = false;
    ClearAxisColumnLists();
    SetXColumn(0, false);
    // The level stays raised once construction ends; ProcessTag counts on this when it lowers it
    // for a read and raises it again.
    GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr);
    mShowPoints = false;
    mShowLegend = false;
    mShowTangent = false;
    mInterpolate = false;
}

GUIGraphCartesian::~GUIGraphCartesian() {
    EndLocalEdit(true);
}

void GUIGraphCartesian::WriteToXKDXStream(std::wostream& out) {
    if (!IsWriteOn())
        return;
    // The base class writes its block between this start tag and its end tag, so the two must stay
    // paired around that call.
    WriteStartTag(out, kTagPageGraphCartesian, true);
    GUIGraph2D::WriteToXKDXStream(out);
    WriteEndTag(out, kTagPageGraphCartesian, true);
}

bool GUIGraphCartesian::ProcessTag(GFileIO& reader, int32_t tag) {
    GStdObject::Message(kMsgLowerBroadcastLevel, nullptr);
    // The result is held in a variable so that the level is raised again whether or not the base
    // class knew the tag.
    const bool handled = GUIGraph2D::ProcessTag(reader, tag);
    GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr);
    return handled;
}

std::wstring GUIGraphCartesian::GetRMBMenuName() const {
    return GetStringByKey(L"IDSX_RMB_GRAPH_CARTESIAN");
}

// The message ID alone fixes what data must point to, as the casts check nothing. A null pointer
// is ignored, yet the message still counts as handled and returns 0.
int32_t GUIGraphCartesian::Message(int32_t messageID, void* data) {
    switch (messageID) {
    case kMsgDebugTrace:
        DebugTrace();
        return 0;
    case kMsgCartesianLiveEntries:
        if (data != nullptr)
            SetLiveEntryValues(*static_cast<std::vector<SLiveEntryRecord>*>(data));
        return 0;
    case kMsgCartesianCollectionStopped:
        // Only hides the live values; the list itself stays until the next records for the X
        // column replace it.
        mShowLiveEntryValues = false;
        OSInvalidate();
        return 0;
    case kMsgCartesianInserted:
        SetStripChartRangeFromCollection();
        return 0;
    case kMsgCartesianSensorRange:
        if (data != nullptr)
            ApplySensorRange(*static_cast<SSensorRangeChange*>(data));
        return 0;
    case kMsgCartesianLengthChanged:
        if (data != nullptr)
            ApplyCollectionLength(*static_cast<SCollectionLengthChange*>(data));
        return 0;
    default:
        return GUIGraph2D::Message(messageID, data);
    }
}

// Builds a list with the X column's value first and the plotted columns' values after it. Without
// a record for the X column, the previous list and its display stay as they were.
void GUIGraphCartesian::SetLiveEntryValues(const std::vector<SLiveEntryRecord>& records) {
    // A value that is not finite is replaced by the middle of its axis, so on an axis from 0 to 10
    // it becomes 5.
    const auto finiteOr = [](double value, double fallback) {
        return std::isfinite(value) ? value : fallback;
    };
    bool found = false;
    for (const SLiveEntryRecord& record : records) {
        // The sign is tested before the cast, since a negative ID would turn into a large unsigned
        // one.
        if (record.m_ColumnID <= 0 || static_cast<uint32_t>(record.m_ColumnID) != GetXColumnID())
            continue;
        // Cleared only once an X record is found; if there are several, the last one wins. The Y
        // values wait for a second pass, so the order of the records does not matter.
        mLiveEntryValues.clear();
        mLiveEntryValues.push_back({finiteOr(record.m_Value, (mXAxis.m_Min + mXAxis.m_Max) / 2),
                                    static_cast<uint32_t>(record.m_ColumnID)});
        found = true;
    }
    if (!found)
        return;
    bool appended = false;
    for (const SLiveEntryRecord& record : records) {
        if (record.m_ColumnID <= 0 || !IsColumnPlotted(static_cast<uint32_t>(record.m_ColumnID)))
            continue;
        mLiveEntryValues.push_back({finiteOr(record.m_Value, (mYAxis.m_Min + mYAxis.m_Max) / 2),
                                    static_cast<uint32_t>(record.m_ColumnID)});
        appended = true;
    }
    if (appended) {
        mShowLiveEntryValues = true;
        OSInvalidate();
    }
}

void GUIGraphCartesian::SetStripChartRangeFromCollection() {
    SetStripChartXRange();
}

void GUIGraphCartesian::ApplySensorRange(const SSensorRangeChange& change) {
    // The range is applied only for a plotted column and only while the Y axis is not in mode 2,
    // so limits held by hand are kept.
    if (mTracePairs.empty() || change.m_ColumnID <= 0 ||
        !IsColumnPlotted(static_cast<uint32_t>(change.m_ColumnID)) || mYAutoscaleMode == 2)
        return;
    // The axis follows the sensor only if its maximum lies within a tenth of its span from the old
    // sensor maximum. On an axis from 0 to 100, an old maximum of 95 passes (10 > 5) and one of 80
    // does not (10 < 20). The negated form also turns away NaN.
    if (!(std::fabs(mYAxis.m_Max - mYAxis.m_Min) * 0.1 > std::fabs(change.m_OldMax - mYAxis.m_Max)))
        return;
    if (!std::isfinite(change.m_NewMin) || !std::isfinite(change.m_NewMax))
        return;
    std::wstring name;
    bool first = true;
    // All Y columns must share one name with units; otherwise one sensor's range would be forced
    // on different quantities. The early return comes before any limit is touched.
    for (uint32_t id : GetYDataColumnIDs(false)) {
        GColumn* column = GetGraphColumn(id);
        if (column == nullptr)
            continue;
        if (first)
            name = column->GetNameWithUnits();
        else if (column->GetNameWithUnits() != name)
            return;
        first = false;
    }
    // The defaults change along with the current limits, so that both describe the new sensor
    // range.
    mYAxis.m_DefaultMin = change.m_NewMin;
    mYAxis.m_DefaultMax = change.m_NewMax;
    SetYAxisMin(change.m_NewMin, true, false);
    SetYAxisMax(change.m_NewMax, true, false);
    Invalidate();
}

void GUIGraphCartesian::ApplyCollectionLength(const SCollectionLengthChange& change) {
    // Only a length change of the graph's own X column counts, and none is applied under a manual
    // sensor configuration.
    if (IsManualSensorConfiguration() || GetGraphColumn(GetXColumnID()) == nullptr ||
        change.m_ColumnID <= 0 || static_cast<uint32_t>(change.m_ColumnID) != GetXColumnID())
        return;
    if (change.m_New == change.m_Old || !std::isfinite(change.m_New))
        return;
    // Here the tolerance is a tenth of the maximum itself. With an old length of 10, an axis
    // ending at 10 follows (1 > 0), while one set to end at 20 stays (2 < 10). A maximum of 0 or
    // less never passes.
    if (!(0.1 * mXAxis.m_Max > std::fabs(change.m_Old - mXAxis.m_Max)))
        return;
    mXAxis.m_DefaultMax = change.m_New;
    SetXAxisMax(change.m_New, false);
    // A logarithmic axis starts at 1 because 0 has no logarithm.
    SetXAxisMin(mXAxis.m_IsLog ? 1.0 : 0.0, true);
    Invalidate();
}

bool GUIGraphCartesian::RowsLeaveAxis(uint32_t columnID, int32_t first, int32_t last, const GAxis& axis,
                                      bool awaitingFirst) const {
    // Tells whether a row in the given range calls for a new autoscale, and stops at the first
    // that does. A missing column never does.
    GColumn* column = GetGraphColumn(columnID);
    if (column == nullptr)
        return false;
    const int32_t rows = static_cast<int32_t>(column->GetNumRows());
    const double lo = std::min(axis.m_Min, axis.m_Max);
    const double hi = std::max(axis.m_Min, axis.m_Max);
    // The range is cut to the rows that exist: in a column of 100 rows, first -1 and last 500
    // check rows 0 to 99.
    for (int32_t row = std::max(first, 0); row <= last && row < rows; ++row) {
        double value = 0.0;
        if (!column->GetValue(static_cast<uint32_t>(row), value, true) || !std::isfinite(value))
            continue;
        // While the first data is awaited, a single finite value is enough, even inside the
        // limits. Otherwise a value equal to a limit still counts as inside.
        if (awaitingFirst || value < lo || value > hi)
            return true;
    }
    return false;
}

void GUIGraphCartesian::ColumnRowsChanged(void* change) {
    if (change == nullptr)
        return;
    const SColumnRange range = *static_cast<SColumnRange*>(change);
    NoteColumnChange();
    // A negative first or last row means that no range was given. The Y side then autoscales
    // without a test, unless manual, and the X side is not checked.
    const bool rowsGiven = range.m_firstRow >= 0 && range.m_lastRow >= 0;
    // A column can occur in several pairs, but the cache must hear of the change just once. The
    // flag also records whether this graph plots the column at all.
    bool told = false;
    bool autoscaled = false;
    const auto checkX = [&](uint32_t xColumn) {
        if (mXAutoscaleMode == 2 || !rowsGiven || range.m_lastRow < range.m_firstRow)
            return;
        if (RowsLeaveAxis(xColumn, range.m_firstRow, range.m_lastRow, mXAxis,
                          mXAutoscaleOnFirstData && mXAwaitingFirstData)) {
            Autoscale(5, nullptr);
            autoscaled = true;
        }
    };
    for (const STraceIDPair& pair : GetTraceIDPairs()) {
        if (pair.m_TraceID == range.m_columnID) {
            if (!told)
                mTraceCache.ColumnRowsChanged(range);
            told = true;
            // A hidden right axis does not count, so a left axis in mode 2 is then enough to keep
            // new Y values from autoscaling.
            const bool manual = mYAutoscaleMode == 2 && (!mShowRightYAxis || mRightYAutoscaleMode == 2);
            if (!manual) {
                const bool right = mShowRightYAxis && IsRightYAxisColumn(range.m_columnID);
                const GAxis& axis = right ? mRightYAxis : mYAxis;
                const bool awaiting = right ? mRightYAutoscaleOnFirstData && mRightYAwaitingFirstData
                                            : mYAutoscaleOnFirstData && mYAwaitingFirstData;
                if (!rowsGiven ||
                    RowsLeaveAxis(range.m_columnID, range.m_firstRow, range.m_lastRow, axis, awaiting)) {
                    Autoscale(5, nullptr);
                    autoscaled = true;
                }
            }
            // New Y rows can complete points whose X values lie outside the axis, so the same rows
            // of the base column are tested as well.
            checkX(pair.m_BaseColumnID);
        } else if (pair.m_BaseColumnID == range.m_columnID) {
            if (!told)
                mTraceCache.ColumnRowsChanged(range);
            told = true;
            checkX(pair.m_BaseColumnID);
        }
    }
    // The subordinate objects are told even when the column is not plotted here.
    GStdObject* column = GetObjectByID(range.m_columnID);
    for (GUIObject* box : GetSubordinateObjects())
        box->Message(kMsgGraphColumnNewPoints, column);
    // Rows appended within the axes change only the strip of the plot where they are drawn.
    if (autoscaled || !told || !range.m_flag || !InvalidateAppendedPoints(range))
        Invalidate();
}

void GUIGraphCartesian::UserCreated() {
    GDataWorld* world = GetGraphDataWorld();
    if (!Assert(world != nullptr, "GUIGraphCartesian", "UserCreated", 303) || world == nullptr)
        return;
    bool looked = false;
    // Only the first visible data set that is neither a histogram nor an FFT is used; the loop
    // ends with it, whether or not it gave a column.
    for (uint32_t id : world->GetVisibleDataSetIDs()) {
        GDataSet* set = world->GetDataSetByID(id);
        if (set == nullptr || set->m_bHistogram || set->m_bFFT)
            continue;
        looked = true;
        // Its last column the user sees: a hidden one would leave the graph blank.
        const std::vector<uint32_t> columns = set->GetColumnIDs(true);
        // Searches from the end: if the last of three columns is hidden, the second is plotted.
        // AddYColumn is given base 0 and finds the X column itself.
        const auto shown = std::find_if(columns.rbegin(), columns.rend(),
                                        [](uint32_t c) { return IsShownColumn(GetGraphColumn(c)); });
        if (shown != columns.rend()) {
            AddYColumn(*shown, 0);
            Autoscale(0, nullptr);
        } else if (!columns.empty()) {
            TellNoColumnToPlot();
        }
        break;
    }
    // Only an FFT's or a histogram's output holds columns: the graph plots none of them by itself.
    if (!looked && AnyShownDataSetHoldsAColumn(*world))
        TellNoColumnToPlot();
    // A graph made with nothing to show yet fits its axes to the first values that come, typed,
    // imported or collected, as a new document's graph does, rather than growing the limits it shows
    // while empty.
    std::pair<double, double> xRange;
    std::pair<double, double> yRange;
    const STraceGraph graph = GetTraceGraph();
    if (!world->GetTracesExtents(GetTraceIDPairs(), xRange, yRange, false, false, false, &graph))
        mXAutoscaleOnFirstData = mYAutoscaleOnFirstData = mRightYAutoscaleOnFirstData = true;
}

void GUIGraphCartesian::CopyFromMostRecentlyCreated(GUIObject* source) {
    auto* graph = dynamic_cast<GUIGraphCartesian*>(source);
    if (!Assert(graph != nullptr, "GUIGraphCartesian", "CopyFromMostRecentlyCreated", 174) ||
        graph == nullptr)
        return;
    // The options are taken over first and the resets follow, so the new graph inherits the
    // source's settings but not its title, traces or X column.
    SetSGUIGraphCartesianMultiDlgOptions(this, GetSGUIGraphCartesianMultiDlgOptions(graph));
    mDrawRainbow = false;
    mTitle.clear();
    ClearAxisColumnLists();
    SetXColumn(0, false);
    mShowPoints = false;
    mShowLegend = false;
    mShowTangent = false;
    mInterpolate = false;
    // Mode 4 is not carried over to the new graph, which starts in mode 3 instead; the other modes
    // stay as copied.
    if (mXAutoscaleMode == 4)
        SetAutoscaleMode(3);
}
