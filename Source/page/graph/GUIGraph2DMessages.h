#pragma once
// The messages the 2-D graph handles or broadcasts, and the plain records they carry: ranges and axis
// changes of linked graphs, examine and tangent points, limits and zoom entries, analysis-box range
// handles, live entry values, selections as row runs, and drags of data sets and columns.

#include "core/GRealPoint.h"
#include "core/GRect.h"

#include <cstdint>
#include <vector>

// Messages the 2-D graph handles or broadcasts.
enum : int32_t {
    kMsgGraphStrike = 26,
    kMsgGraphRestore = 27,
    kMsgGraphNewDataObjects = 85,   // data: std::vector<uint32_t>* new data-object IDs
    kMsgGraphInvalidateColumn = 96, // data: uint32_t* a column ID
    kMsgGraphErrorBarsChanged = 97, // data: the GColumn*
    kMsgGraphPlottedColumnChanged = 98,
    kMsgGraphBaseColumnCleared = 99,
    kMsgGraphSensorColumnsReset = 107, // data: std::vector<uint32_t>* column IDs
    kMsgGraphTableSelection = 122,     // data: STableSelection*
    kMsgGraphSelectedRows = 123,       // to the application; data: SSelectedRows*
    kMsgGraphRefreshPeaks = 147,
    kMsgGraphHoldScaling = 192,    // data: std::vector<uint32_t>* column IDs
    kMsgGraphRestoreScaling = 193, // data: std::vector<uint32_t>* column IDs
    kMsgGraphExamineOn = 212,
    kMsgGraphExamineOff = 213,
    kMsgGraphTangentOn = 215,
    kMsgGraphTangentOff = 216,
    kMsgGraphIntegral = 218,
    kMsgGraphPeakIntegration = 219,
    kMsgGraphInterpCalc = 220,
    kMsgGraphStatistics = 221,
    kMsgGraphLinearFit = 225,
    kMsgGraphCurveFit = 226,
    kMsgGraphModel = 227,
    kMsgGraphInterpolateOn = 235,
    kMsgGraphZoomIn = 238,
    kMsgGraphZoomOut = 239,
    kMsgGraphCopySelection = 244,   // data: the sending GUIGraph2D*
    kMsgGraphExamineInfo = 248,     // to the application; data: SExamineInfo*
    kMsgGraphBoundsSet = 253,       // broadcast; data: the graph
    kMsgGraphRangeChange = 254,     // broadcast; data: SGraphRangeChange*
    kMsgGraphLogChange = 255,       // broadcast; data: SGraphAxisChange*
    kMsgGraphAutoscaleChange = 256, // broadcast; data: SGraphAxisChange*
    kMsgGraphLaidOut = 264,         // broadcast; data: uint32_t* the graph's ID
    kMsgGraphDrawAhead = 265,       // posted to itself: work out ahead what its next draw needs
    // Data: GRealPoint*; none at the end of a run (the stored position, and the run fills the graph).
    kMsgGraphExaminePosition = 309,
    kMsgGraphDocumentRead = 559,
    kMsgGraphExamineMovedHere = 561, // broadcast; data: GRealPoint*
    kMsgGraphTracesChanged = 552,    // broadcast; data: the graph
    kMsgGraphAutoscaleAll = 624,
    kMsgGraphInterpolateOff = 236,
    kMsgGraphUnitsChange = 328, // data: SUnitConversionRequest*
    kMsgGraphPrepareUnitsChange = 329,
    kMsgGraphSubordinateUnitsChange = 330, // to the graph's boxes; data: SUnitConversionRequest*
    kMsgGraphStoredRun = 358,              // data: std::vector<ObjectIDPair>* (latest-run, stored)
};

// The data of kMsgGraphRangeChange: kind 0 X min, 1 X max, 2 left Y min, 3 left Y max, 4 right Y min, 5 right
// Y max.
struct SGraphRangeChange {
    int32_t m_kind = 0;
    double m_value = 0.0;
    int32_t m_senderID = 0;
};

// The data of kMsgGraphLogChange (value: log flag 0 or 1) and kMsgGraphAutoscaleChange (value: autoscale
// mode); axis 0 X, 1 left Y, 2 right Y.
struct SGraphAxisChange {
    int32_t m_axis = 0;
    int32_t m_value = 0;
    int32_t m_senderID = 0;
};

struct SExaminePoint {
    double m_x = 0.0;
    double y = 0.0;
    uint32_t m_BaseColumnID = 0;
    uint32_t m_TraceID = 0;
    int32_t m_Row = -1; // -1: interpolated or computed from a model
};

struct STangentPoint {
    double x = 0.0;
    double y = 0.0;
    double slope = 0.0;
};

struct SGraphLimits {
    double m_XMin = 0.0;
    double m_XMax = 0.0;
    double m_YMin = 0.0;
    double m_YMax = 0.0;
    double m_RightYMin = 0.0;
    double m_RightYMax = 0.0;
};

struct SGraphZoomEntry {
    SGraphLimits m_Limits;
    GRect m_Selection;
};

// One end of an analysis box's range: start flag, catching rectangle (element coordinates), box ID.
struct SHelperRangeHandle {
    bool m_IsStart = true;
    GRect m_Rect;
    uint32_t m_HelperID = 0;
};

struct SLiveEntryValue {
    double m_Value = 0.0;
    uint32_t m_ColumnID = 0;
};

// The data of the examine messages kMsgGraphExamineMoved and kMsgGraphExamineInfo.
struct SExamineInfo {
    uint32_t m_SenderID = 0;
    double m_x = 0.0;
    double y = 0.0;
    std::wstring m_BaseColumnName;
    std::wstring m_BaseColumnUnits;
    std::vector<uint32_t> m_DataSetIDs;
};

// The rows of one column that lie in a selection, as runs (first, last).
struct SColumnRowRuns {
    uint32_t m_ColumnID = 0;
    std::vector<uint32_t> m_Starts;
    std::vector<uint32_t> m_Ends;
};

// The data of kMsgGraphSelectedRows. The sender is the graph whose range the rows are (0 for none): the
// table that selects them sends its selection on with that ID, which that graph and the graphs X-linked
// to it pass over, so that they keep the range as dragged, however blanks, texts, struck rows or a sort
// split its rows.
struct SSelectedRows {
    bool m_AnyRows = false;
    std::vector<SColumnRowRuns> m_Columns;
    uint32_t m_SenderID = 0;
};

// The data of kMsgGraphTableSelection as a table sends it.
struct STableSelection {
    uint32_t m_ColumnID = 0;
    double m_First = 0.0;
    double m_Last = 0.0;
    uint32_t m_SenderID = 0;
};

// A drag of data sets and columns (drag kind 2).
struct SGraphDragInfo {
    std::vector<uint32_t> m_ObjectIDs;
    uint32_t m_SourceID = 0; // the page object the drag started from
};
