#pragma once
// The state of the 2-D graph, in the groups it is used in: its axes and their titles, the autoscale
// (modes, what waits for the first data, what waits for a layout) and the zoom, the trace list and
// how traces are drawn, what a collection under way needs, the examine, tangent and range-handle
// data, and the mouse gesture under way. The fields are the graph's members as the options, the
// analysis boxes and the dialogs read and set them. GUIGraph2D (GUIGraph2D.h) holds the operations
// on them; nothing else derives from it.
//
// GUI thread only.

#include "core/GRealPoint.h"
#include "core/GXColor.h"
#include "page/graph/GAxis.h"
#include "page/graph/GUIGraph2DMessages.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class GUIGraph2DState {
public:
    // ---- The axes: X, left Y and the optional right Y (its columns: GGraphTraceList), their titles
    // and ticks.
    GAxis mXAxis;
    GAxis mYAxis;
    GAxis mRightYAxis;
    std::wstring mXLabel;
    GXColor mXLabelColor;
    std::wstring mYLabel;
    GXColor mYLabelColor;
    std::wstring mRightYLabel;
    int32_t mMajorTickStyle = 0;
    GXColor mMajorTickColor;
    int32_t mMinorTickStyle = 0;
    GXColor mMinorTickColor;

    // ---- Autoscale and zoom. The saved modes are those kMsgGraphHoldScaling holds, given back when
    // the hold ends; an axis set to fit the first data of a run waits for it (mXAwaitingFirstData...);
    // the hint is the spread an axis takes around a single value. An autoscale asked while the page
    // had no layout waits (mPendingAutoscale...) until the graph is laid out, so that a save writes
    // the limits the page would show.
    int32_t mXAutoscaleMode = 0;
    int32_t mYAutoscaleMode = 0;
    int32_t mSavedXAutoscaleMode = 0;
    int32_t mSavedYAutoscaleMode = 0;
    int32_t mRightYAutoscaleMode = 0;
    bool mXAutoscaleOnFirstData = false;
    bool mYAutoscaleOnFirstData = false;
    bool mRightYAutoscaleOnFirstData = false;
    bool mXAwaitingFirstData = false;
    bool mYAwaitingFirstData = false;
    bool mRightYAwaitingFirstData = false;
    double mXAutoscaleHint = 0.0;
    double mYAutoscaleHint = 0.0;
    double mRightYAutoscaleHint = 0.0;
    bool mPendingAutoscale = false;
    int32_t mPendingAutoscaleKind = 0;
    std::vector<GRealPoint> mPendingAutoscalePoints;
    // Set by kMsgGraphPrepareUnitsChange: the units change that follows converts the limits of the
    // axis that shows the column; any other leaves them.
    bool mRescaleOnUnitsChange = false;
    std::vector<SGraphZoomEntry> mZoomStack;

    // ---- How the traces are drawn (the trace list itself: GGraphTraceList).
    bool mShowTraceErrorBars = false;
    bool mShowBaseErrorBars = false;
    bool mShowPointProtectors = true;
    bool mConnectLines = true;
    bool mBarGraph = false;
    bool mStackColumns = false;
    std::vector<bool> mMarkedRows;
    bool mDrawRainbow = false;

    // ---- A collection under way: the graph waits for its first new data, counting each trace's
    // rows at the start so that only rows added since count as new; the pending values of an
    // events-with-entry collection.
    bool mWaitingForData = false;
    bool mRecordStartCounts = false;
    std::map<uint32_t, uint32_t> mStartPointCounts;
    bool mShowLiveEntryValues = false;
    std::vector<SLiveEntryValue> mLiveEntryValues;

    // ---- Examine, tangents and the range handles of the analysis boxes.
    std::vector<SExaminePoint> mExamineData;
    std::vector<STangentPoint> mTangentData;
    std::map<uint32_t, double> mTangentSlopes;
    std::vector<SHelperRangeHandle> mRangeHandles;

    // ---- The mouse gesture under way: its mode and the range handle dragged, the column of a
    // prediction being drawn and the autoscale modes its stroke holds, the points of the press and of
    // the last move, and the width the position readout took at its last draw.
    int32_t mDragMode = 0;
    int32_t mDragHandleIndex = -1;
    uint32_t mPredictionColumn = 0;
    int32_t mSavedXAutoscaleForDrag = 0;
    int32_t mSavedYAutoscaleForDrag = 0;
    GRealPoint mMouseDownPoint;
    GRealPoint mLastMousePoint;
    double mMouseReadoutWidth = 0.0;

protected:
    GUIGraph2DState() = default;
    ~GUIGraph2DState() = default;
};
