#pragma once
// The 2-D graph: an X axis, a left Y axis and an optional right Y axis, and a trace list of (base
// column, trace object) pairs drawn against them. It is made only through its subclasses (the
// Cartesian graph 'F', the binned graphs 'G' and 'H'), which pass their type code.
//
// It keeps its traces sound as the data world changes, fits its axes to the data (autoscale), keeps
// X-linked graphs and Y-linked objects in step (their range, log and autoscale changes), zooms, holds
// one selection in data coordinates shared with tables and X-linked graphs, examines traces
// (interpolation, tangents), takes columns dropped on it, starts analyses and writes its state into
// documents.
//
// Its messages and records: GUIGraph2DMessages.h. Its state, the members the options, the analysis
// boxes and the dialogs read and set: GUIGraph2DState.h. Each GUIGraph2D_*.cpp holds the section it
// names.
//
// Message data are plain records; object references are IDs. GUI thread only.

#include "core/GFontSpec.h"
#include "core/GRealPoint.h"
#include "core/GRect.h"
#include "core/GXColor.h"
#include "data/STraceIDPair.h"
#include "page/draw/GDragInfo.h"
#include "page/graph/GAxis.h"
#include "page/graph/GGraphTraceList.h"
#include "page/graph/GUIGraph.h"
#include "page/graph/GUIGraph2DMessages.h"
#include "page/graph/GUIGraph2DState.h"
#include "page/graph/GXTraceCacheMgr.h"
#include "page/graph/SBarWidthRead.h"
#include "page/graph/SGraphDrawAhead.h"
#include "page/graph/SWavelengthSelection.h"
#include "page/graph/SXIntegralAreas.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class GColumn;
class GDataWorld;
class GUIArrowhead;
class GXStPen;
struct SColumnRange;
struct SDataIDRequest;
struct STraceGraph;
struct SXTraceDrawing;
struct SXTraceSource;
class GXColumnExtremesOutline;
class GXMarkerBands;
struct SUnitConversionRequest;

class GUIGraph2D : public GUIGraph, public GGraphTraceList, public GUIGraph2DState {
public:
    GUIGraph2D(int32_t typeCode, GStdObject* owner);
    ~GUIGraph2D() override;

    // ---- Object operations (GStdObject, GUIObject, GUIGraph).
    void WriteToXKDXStream(std::wostream& out) override;
    bool ProcessTag(GFileIO& reader, int32_t tag) override;
    void PrepareToRead() override;
    int32_t Message(int32_t messageID, void* data) override;
    bool IsEnabledForMessage(int32_t messageID) override;
    void DebugTrace() override;
    void Copy(GUIObject* source) override;
    bool HasValueScale() const override { return true; }
    // No trace names a column at all.
    bool IsEmpty() const override;
    double GetYLinkMin() const override { return mYAxis.m_Min; }
    void SetYLinkMin(double value) override { SetYAxisMin(value, true, false); }
    double GetYLinkMax() const override { return mYAxis.m_Max; }
    void SetYLinkMax(double value) override { SetYAxisMax(value, true, false); }
    bool GetYLinkLog() const override { return mYAxis.m_IsLog; }
    void SetYLinkLog(bool logarithmic) override { SetYLog(logarithmic); }
    bool ShowsColumn(uint32_t columnID) const override { return IsLeftYAxisColumn(columnID); }
    void OptionsChanged() override;
    void ValidateLinks() override;
    void SetXBounds(const GRect& bounds) override;

    void TagStaleHelpers() override;
    std::pair<double, double> GetAnalysisRange(uint32_t columnID) override;
    void NudgeExamine(bool forward) override;
    std::pair<double, double> GetXAxisLimits() const override { return {mXAxis.m_Min, mXAxis.m_Max}; }
    GRect GetDataLimits() const override;
    GRect GetRightDataLimits() const override;
    void Autoscale(int32_t kind, const std::vector<GRealPoint>* points = nullptr) override;
    // The request at the end of a run: the run fills the graph. Each axis fits its data (with zero
    // on an axis whose mode takes zero in) whatever its grow-only mode kept; manual axes stay and a
    // strip chart stays a strip chart.
    enum : int32_t { kAutoscaleRunEnd = 8 };
    // The autoscale asked while the graph had no layout (its page not shown since it was read), now:
    // the limits its page would show it with are the ones a save writes.
    void CarryOutPendingAutoscale();
    void SetSelectionRect(const GRect& rect, bool notify) override;
    void DependentObjectDeleted(uint32_t id) override;
    void ColumnRowsChanged(void* change) override;
    void ColumnDataChanged(uint32_t columnID) override;
    void DependentObjectChanged(int32_t messageID, void* data) override {
        NoteColumnChange();
        GUIGraph::DependentObjectChanged(messageID, data);
    }

    // ---- Operations the 2-D graph adds, in slot order.
    virtual uint32_t GetXColumnID() const { return mXColumnID; }
    virtual void SetXColumn(uint32_t columnID, bool registerListener);
    virtual std::vector<STraceIDPair> GetTraceIDPairs() const { return mTracePairs; }
    virtual double GetModelXOffset() const { return 0.0; }
    virtual bool GetTracePointAtX(const STraceIDPair& pair, double x, GRealPoint* point, int32_t* row);
    virtual bool GetExaminePointOfTrace(const STraceIDPair& pair, GRealPoint* point, int32_t* row) const;
    virtual bool IsPlotGraph() const { return true; }
    virtual bool CanSketchPrediction() const { return true; }
    virtual void UpdateRangeHandles();
    virtual void HandleAxisTitleClick(const GXMouseEvent& /*event*/, int32_t /*which*/) {}
    // The axis whose title strip holds the point (element coordinates), whatever area lies over the
    // strip there: 0 X, 1 left Y, 2 right Y; -1 outside them and on titles made inert (preview graphs).
    int32_t AxisTitleAtPoint(const GRealPoint& point);
    virtual bool AreAxisValuesEqual(double a, double b) const;
    virtual std::vector<std::wstring> GetXAxisDisplayStrings();
    virtual std::vector<std::wstring> GetYAxisDisplayStrings();
    virtual std::vector<std::wstring> GetRightYAxisDisplayStrings();
    virtual double GetFallbackBarWidth() const { return 1.0; }
    virtual void XDrawPlotData(GXDrawingContext& context);
    // Lays the graph out on the context and works out ahead what its next draw there needs of the
    // traces whose work grows with the rows (the bars of a long spectrum, gathered and pruned; the
    // summary of a dense line) on a worker, with progress and a Cancel; the draw that follows on a
    // context of the same geometry only hands them on. False when the work was cancelled: the traces
    // are as before. GUI thread.
    bool PrepareToDraw(GXDrawingContext& context);
    // Whether the graph draws bars of a trace long enough for PrepareToDraw to put its work on a
    // worker (and is not preparing already).
    bool HasLongTrace();
    // Reads the bars' default width from the rows on a worker, with progress and a Cancel, when it
    // is not read already: what an autoscale of a long bar trace would otherwise read at once. False
    // when the work was cancelled.
    bool ReadBarWidthAhead();
    // Adds the bars of one trace to its pen, leaving out those the target's merge makes no use of
    // (GXTraceBars::ChooseHanded); handed, when given, receives the bars added.
    void XHandOnBars(GXStPen& pen, const std::vector<GRect>& bars, double width, double h,
                     std::vector<GRect>* handed = nullptr);
    // For rows appended to a column of a trace drawn on the graph's picture: invalidates only the strip
    // of the plot that the new points (and the line's end they join) can change, when nothing else of
    // the picture changes with them; false when the whole graph must be drawn again.
    bool InvalidateAppendedPoints(const SColumnRange& range);
    virtual void XDrawRangeHandles(GXDrawingContext& context);
    virtual void XDrawExamineLine(GXDrawingContext& context);
    virtual void XDrawTangentLines(GXDrawingContext& context);
    // The pending values of an events-with-entry collection: each at the pending X value, in its
    // column's symbol and colour, against the Y axis the column is plotted on.
    void XDrawLiveEWEValues(GXDrawingContext& context);

    // ---- Page-element operations.
    void XMouseDown(const GXMouseEvent& event) override;
    int32_t XMouseMoveWhileDown(const GXMouseEvent& event, const GRealPoint& point, const GRealPoint& start,
                                bool firstMove) override;
    void XMouseUp(const GXMouseEvent& event, const GRealPoint& point, const GRealPoint& start) override;
    int32_t XGetCursorType(const GXMouseEvent& event) override;
    void XHandleKeyCommand(int32_t command) override;
    bool ActivateLocalEdit(const std::wstring& text) override;
    void DeactivateLocalEdit(bool accept) override;
    virtual void XDragEnter(const SGraphDragInfo& drag);
    virtual bool XDragOperationAllowedInArea(const SGraphDragInfo& drag, const std::wstring& areaName);
    virtual bool XDragPerformDropInArea(const SGraphDragInfo& drag, const std::wstring& areaName);
    // Page drags (table columns dragged onto the graph) through the drops above.
    void XDragEntered(const GDragInfo& drag) override {
        XDragEnter(SGraphDragInfo{drag.m_ids, drag.m_sourceID});
    }
    bool XDragAllowedInArea(const GDragInfo& drag, const std::wstring& area, const GXMouseEvent&) override {
        return XDragOperationAllowedInArea(SGraphDragInfo{drag.m_ids, drag.m_sourceID}, area);
    }
    bool XDropInArea(const GDragInfo& drag, const std::wstring& area, const GXMouseEvent&) override {
        return XDragPerformDropInArea(SGraphDragInfo{drag.m_ids, drag.m_sourceID}, area);
    }
    void ResizeElementAreas(GXDrawingContext& context) override;
    void XDrawSelf(GXDrawingContext& context) override;
    void XDrawAfterCachedBitmap(GXDrawingContext& context) override;
    GRect GetDataAreaRect() const;
    // The traces' geometry on the context (null: at the last draw's pixel, without a device mapping).
    SXDrawingGeometry GetDrawingGeometry(const GXDrawingContext* context) const;

    // ---- Layout (GUIGraph2D_Layout.cpp).
    // The default font scaled for large text; the title's font, 1.7 times as large.
    static GFontSpec GetLayoutFont();
    static GFontSpec GetTitleFont();
    // Whether the right Y axis title reads upwards, as the left one does (the resource setting),
    // rather than downwards.
    static bool IsRightYAxisTitleBottomToTop();
    // The widest tick labels within range of the left and (where shown) right Y axes of this graph
    // and every graph X-linked to it; 0 when none.
    void GetMaxYTickLabelSize(GXDrawingContext& context, double* left, double* right);

    // ---- Drawing layers (GUIGraph2D_DrawingLayers.cpp) and traces (GUIGraph2D_DrawingTraces.cpp).
    void XDrawTitle(GXDrawingContext& context);
    void XDrawAxisLabels(GXDrawingContext& context);
    void XDrawRainbow(GXDrawingContext& context);
    void XDrawSelectedWavelengths(GXDrawingContext& context);
    // Behind the grid and traces; the stored selection is never changed by drawing it.
    void XDrawSelection(GXDrawingContext& context);
    void XDrawGrid(GXDrawingContext& context);
    // Each plotted model at each device pixel, through its extremes in a column denser than that: a
    // line in its fit box's range, single pixels outside it, a gap where not finite.
    void XDrawFittedCurves(GXDrawingContext& context);
    void XDrawIntegralAreas(GXDrawingContext& context, bool ahead = false);
    // A graph owned by a dialog rather than placed on a page.
    bool IsPreviewGraph() const;
    // The trace line width: 1/24 with thick graph lines, else 1/72.
    static double GetGraphLineWidth();
    double GetMarkerSize(GXDrawingContext& context, const GColumn* column) const;
    // The bands of automatic marker spacing: the resource count, 8 when it is not in 1 to 500.
    static int32_t GetMarkerBandCount();
    // Lines of more than 16 points per device pixel column are thinned to the pixel columns (see
    // GXColumnExtremesOutline; on unless turned off).
    static void SetLineDecimation(bool on);
    // Thins the columns a thinned line in x order has closed since the last strip's draw into the
    // cache's closed columns (all of them after a change of geometry), as a draw that sees them does.
    void CloseThinnedColumns(const GXDrawingContext& context, GXTraceCache& cache, const STraceIDPair& pair,
                             bool rightAxis) const;
    // A thinned trace's line and automatic markers from its summary (GUIGraph2D_DrawingThinned.cpp);
    // its outline, marks from the bands (null: none), the progress advanced by the blocks' points.
    void XDrawThinnedTrace(GXDrawingContext& context, GXStPen& pen, const SXTraceDrawing& trace);
    void OutlineThinnedTrace(const GXDrawingContext& context, const SXTraceDrawing& trace,
                             GXMarkerBands& bands, const std::function<void(const GRealPoint&)>& mark,
                             GLongWork::Progress* progress, std::vector<GRealPoint>& outline) const;
    // True when a point of the thinned trace lies within half of the page point on both axes.
    bool HitsThinnedTrace(const GXTraceCache& cache, const STraceIDPair& pair, const GRealPoint& point,
                          double half) const;

    // ---- Mouse-position readout and overlays (GUIGraph2D_Readout.cpp).
    // The position (inside the plot area) and selection-delta text; empty when there is neither.
    std::wstring GetMousePositionText(GXDrawingContext& context);
    void XDrawMousePosition(GXDrawingContext& context);
    // A preview graph's axis titles take no clicks and show no tool tips.
    void DisableAxisTitleAreas();
    // Decimal places that resolve one device unit of an axis spanning span over extent page units
    // (deviceUnit page units per device unit); 0 when a device unit spans 1 or more.
    static int32_t GetResolutionPlaces(double span, double extent, double deviceUnit);

    // ---- Trace list (GUIGraph2D_Traces.cpp).
    // Identical lists change nothing; otherwise stores, registers when asked, broadcasts 552.
    void SetTraces(const std::vector<STraceIDPair>& traces, bool registerListener);
    bool AddYColumn(uint32_t traceID, uint32_t baseColumnID);
    void AddYColumns(const std::vector<uint32_t>& ids);
    void SetYColumns(const std::vector<uint32_t>& ids);
    void RemoveYColumn(uint32_t traceID);
    void ClearAxisColumnLists();
    void ReplaceObjectID(const ObjectIDPair* pair);
    std::wstring GetBaseColumnName() const;
    std::wstring GetXColumnName() const { return GetBaseColumnName(); }
    int32_t GetXColumnStartTime() const;
    void SetShowAllValuesAsMajorTicks(bool show);
    void SetRightYAxis(bool show);
    void AddRightYAxisColumn(uint32_t id);
    void SetRightYAxisColumns(const std::vector<uint32_t>& ids);
    void RemoveRightYAxisColumn(uint32_t id);
    void AddNewDataObjects(const std::vector<uint32_t>* ids, bool stopAfterFirstColumn);
    void ResetTraceCache();
    void InvalidateCachedTracesOfColumn(uint32_t columnID);
    int32_t FindRangeHandleAt(const GXMouseEvent& event) const;
    // What the data world's trace queries take from this graph.
    STraceGraph GetTraceGraph() const;

    // ---- Column queries that need the graph (GUIGraph2D_Traces.cpp); those of the trace list alone
    // are GGraphTraceList's.
    bool IsPlotEmpty(bool latestRunOnly, bool includeHidden) const;
    void UpdateAxisColumnLists();
    void RemoveCurveFitTraces();

    // ---- Limits, log scales and zoom (GUIGraph2D_Limits.cpp).
    void SetXAxisMin(double value, bool alsoDefault);
    void SetXAxisMax(double value, bool alsoDefault);
    void SetYAxisMin(double value, bool broadcast, bool alsoDefault);
    void SetYAxisMax(double value, bool broadcast, bool alsoDefault);
    void SetRightYAxisMin(double value, bool broadcast);
    void SetRightYAxisMax(double value, bool broadcast);
    void SetAxisLimits(const SGraphLimits& limits);
    SGraphLimits GetAxisLimits() const;
    void SetXLog(bool on);
    void SetYLog(bool on);
    void SetRightYLog(bool on);
    void SetAutoscaleMode(int32_t mode);
    void BroadcastAxisState();
    void SetStripChartXRange();
    double ConvertValueForUnitChange(const SUnitConversionRequest& change, double value) const;
    bool ZoomIn(bool apply, bool zoomY, bool zoomX);
    void ZoomOut();

    // ---- The wavelength dialog's hosted graph (GUIGraph2D_Wavelengths.cpp): its copy of the dialog's
    // selection, whose chosen wavelengths it marks; none on other graphs.
    void SetWavelengthSelection(const SWavelengthSelection& selection);
    const SWavelengthSelection* GetWavelengthSelection() const { return fWavelengthSelection.get(); }
    void SetSelectedWavelengths(const std::vector<bool>& selected);

    // ---- Autoscale and linked axes (GUIGraph2D_Autoscale.cpp).
    void HandleRangeChange(const SGraphRangeChange* change);
    void HandleLogChange(const SGraphAxisChange* change);
    void HandleAutoscaleChange(const SGraphAxisChange* change);
    void ShowErrorBarsForColumn(uint32_t columnID);

    // ---- Coordinates and drawing operations (GUIGraph2D_Drawing.cpp).
    GRealPoint DataPointToPagePoint(const GRealPoint& point, bool rightAxis) const;
    // DataPointToPagePoint of count points into out.
    void DataPointsToPagePoints(const GRealPoint* points, size_t count, bool rightAxis,
                                GRealPoint* out) const;
    GRealPoint PagePointToDataPoint(const GRealPoint& point, bool rightAxis) const;
    GRect DataRectToPageRect(const GRect& rect, bool rightAxis) const;
    GRect PageRectToDataRect(const GRect& rect, bool rightAxis) const;
    // Draws nothing for an error not above 1.1e-99; leaves the pen at the point.
    void XDrawErrorBar(GXStPen& pen, const GRealPoint& point, double error, bool vertical,
                       bool rightAxis) const;
    // The bars' default width in page units: four fifths of the narrowest spacing of the plotted x
    // values (the fallback width when they are too close), at the present x limits.
    double GetDefaultBarWidth();
    // That width in data units, read from the points only when the traces, what they are read with or
    // their columns changed since the last read.
    double GetDefaultBarDataWidth();
    // A column of the graph changed: the default bar width is read again.
    void NoteColumnChange() { ++fColumnChanges; }
    void ComputeTotalAndSingleBarWidths(double* total, double* single, double minimumWidth);
    static GXColor GetWavelengthColor(double wavelength);
    void XDrawCollectionStatusText(GXDrawingContext& context, const GRect& plot);

    // ---- Interpolation, tangents and examine (GUIGraph2D_Examine.cpp).
    bool GetBracketingIndexes(uint32_t traceID, double x, int32_t* lower, int32_t* upper) const;
    bool GetInterpolatedPoint(uint32_t traceID, double x, GRealPoint* point) const;
    bool GetInterpolatedSlope(uint32_t traceID, double x, double* slope, GRealPoint* point) const;
    bool GetValidTangentValueFromIndex(uint32_t traceID, int32_t row, double* slope, GRealPoint* point,
                                       int32_t startOffset) const;
    void CalculateTangentData();
    void GetTangentLine(double slope, const GRealPoint& point, GRealPoint* start, GRealPoint* end,
                        bool printing, bool rightAxis) const;
    bool GetValidTracePoint(uint32_t traceID, double x, GRealPoint* point) const;
    double GetNextExamineX(double x, bool forward) const;
    double GetFunctionModelTangentSlope(uint32_t modelID) const;
    void BuildExamineInfo(const GRealPoint& point, SExamineInfo* info) const;
    void CreateOrDestroyPointsTangent();
    void CalculateExamineData(double x);
    void SetExaminePosition(const GRealPoint& position);

    // ---- Selection (GUIGraph2D_Selection.cpp).
    void SetSelectionFromTable(const STableSelection* selection);
    void CopySelectionFromLinkedGraph(GUIGraph2D* sender);
    void StrikeThroughSelection(bool strike);
    bool GetTraceEndPoints(uint32_t baseColumnID, uint32_t traceID, GRealPoint* first,
                           GRealPoint* last) const;
    std::wstring GetSelectedTabText() override;

    // ---- Data changes (GUIGraph2D_Data.cpp).
    void OnNewDataObjectAdded(const std::vector<uint32_t>* ids);
    int32_t CollectUsedDataObjects(SDataIDRequest* request);

    // ---- Copy, texts, anchors (GUIGraph2D_Edit.cpp).
    std::wstring GetTypeName() const;
    std::wstring GetJAWSText() const override;
    std::wstring GetFitDescription(uint32_t modelID) const;
    bool XSetArrowheadAnchorFromLogicalPoint(GUIArrowhead* arrowhead, const GRealPoint& pagePoint);
    void XSetArrowheadPositionFromAnchor(GUIArrowhead* arrowhead);

    // ---- Analyses (GUIGraph2D_Analysis.cpp).
    int32_t DoAnalysisCommand(int32_t messageID);
    std::vector<uint32_t> CreateNewHelperData(int32_t typeLetter);
    // The boxes of the command (a linear fit fitted); when one's calculation over the rows was
    // cancelled, none, and no undo step.
    void CreateNewHelperDataOrNone(int32_t typeLetter);
    void CreateNewInterpCalc();
    int32_t DoGCPeakIntegration();
    // Messages 147, 149, 150: every peak box of the graph recalculates against its group, every peak
    // summary table rebuilds its rows, and everything is repainted.
    void RefreshGCPeakBoxes();
    // A new prediction data set whose Y column the graph plots (its ID is returned); the caller has
    // recorded the undo step.
    uint32_t AddNewPredictionColumn();
    // Appends the point (data units) to the prediction being drawn and its X column, announces both
    // and redraws; false when either column is gone.
    bool AppendPredictionPoint(const GRealPoint& point);
    // The curve-fit (automatic) or model command: the chosen trace through the curve-fit dialog; 1
    // when the dialog was shown, 0 when there was nothing to fit or the column choice was cancelled.
    int32_t DoCurveFit(bool automatic);

    // ---- The trace caches and the default bar width's read; the rest of the graph's state is
    // GUIGraph2DState's.
    GXTraceCacheMgr mTraceCache;
    using SBarWidthRead = ::SBarWidthRead;
    // What the default bar width is read from now; whether the last read was of the same.
    SBarWidthRead BarWidthReadKey();
    bool IsBarWidthRead(const SBarWidthRead& read) const;
    // The default bar width in data units from the points of the traces: reads the rows and nothing
    // else, on any thread.
    static double ReadBarDataWidth(const GDataWorld* world, const std::vector<STraceIDPair>& pairs,
                                   const STraceGraph& graph, double fallback);
    SBarWidthRead fBarWidthRead;
    uint64_t fColumnChanges = 0;
    size_t fBarWidthReads = 0; // reads of the points for the default bar width (their cost)
    std::unique_ptr<SWavelengthSelection> fWavelengthSelection;

private:
    // The traces' steps (GUIGraph2D_DrawingTraces.cpp): the traces, caches kept to them, and the
    // draw's record (none without data); XDrawTrace is true for a trace left to the work asked ahead.
    int32_t GetProvisionalCount(const GColumn* column, bool collecting) const;
    std::vector<STraceIDPair> BeginTraces(GXDrawingContext& context, SXTraceDrawing& drawing);
    bool SetTraceStyle(GXDrawingContext& context, size_t j, const STraceIDPair& pair, SXTraceDrawing& trace);
    SXTraceSource GetTraceSource(const SXTraceDrawing& trace) const;
    void PlanTraceUpdate(SXTraceDrawing& trace);
    int64_t UpdateTraceCache(const SXTraceDrawing& trace);
    bool XDrawTrace(GXDrawingContext& context, SXTraceDrawing& trace);
    void XDrawCachedTrace(GXDrawingContext& context, SXTraceDrawing& trace, size_t stable);
    void XDrawTracePoints(GXDrawingContext& context, SXTraceDrawing& trace, GXStPen& pen, size_t count,
                          GXColumnExtremesOutline* line, std::vector<GRect>* bars);
    // PrepareToDraw's trace work, on a worker (GUIGraph2D_DrawAhead.cpp).
    void XPrepareTraces(GXDrawingContext& context);
    void ReadTraceAhead(const SXTraceDrawing& trace);
    void MakeTangledPixelsAhead(GXDrawingContext& context, const SXTraceDrawing& trace);
    // While PrepareToDraw runs: it may put the work of a long trace on a worker (fPreparingDraw).
    // While that work, or ReadBarWidthAhead's, runs (fDrawWorkRunning), a draw of the graph that the
    // main loop makes meanwhile keeps the layout and leaves the traces alone, whose caches the work
    // fills once it ends. Each is raised by an StDrawAheadFlag.
    bool fPreparingDraw = false;
    bool fDrawWorkRunning = false;
    bool fDrawWorkCancelled = false;
    SGraphDrawAhead fDrawAhead; // GUIGraph2D_DrawAhead.cpp
    SXIntegralAreas fIntegralAreas;
    // A cancelled PrepareToDraw: the draws at the geometry it left go on without the traces it had
    // to work out.
    void NoteDrawAheadCancelled();
    // kMsgGraphDrawAhead: PrepareToDraw on the page's view, then a redraw.
    void DrawAhead();
    // Whether the draw leaves the trace to the work it asks ahead (see SGraphDrawAhead).
    bool LeavesTraceToDrawAhead(GXDrawingContext& context, const GColumn& trace, const SXDrawingGeometry& at);
    // Autoscale's steps (GUIGraph2D_Autoscale.cpp).
    void AutoscaleNow(int32_t kind);
    int32_t GetAxisAutoscaleMode(int32_t request, int32_t axisMode) const;
    bool AutoscaleYAxis(int32_t mode, double currentMin, double currentMax, std::pair<double, double> range,
                        bool rightAxis);
    bool ResetAxisToDefaults(int32_t axis);
    // The traces both of whose objects exist (and are visible when asked).
    std::vector<STraceIDPair> KeepExistingTraces(const std::vector<STraceIDPair>& traces,
                                                 bool visibleOnly) const;
    void BroadcastRangeChange(int32_t kind, double value);
    void BroadcastAxisChange(int32_t messageID, int32_t axis, int32_t value);
    GAxis* GetEditedAxis();

public:
    // Areas, drops and cursors
    // The area's tool tip; over a range handle in the plot area, the handle's own.
    std::wstring GetToolTipForArea(const GXMouseEvent& event) override;
    // A double-click on a marker of a visible plotted column opens that column's options: true then;
    // elsewhere the graph's own options.
    bool HandleDoubleClick(const GXMouseEvent& event) override;
    // (end of areas, drops and cursors)

    // Messages, examine moves and drags (GUIGraph2D_Messages.cpp, GUIGraph2D_Mouse.cpp)
    // Empties the start counts and waits for the first new data of a collection.
    void StartWaitingForData();
    // Message 107: waits for data when a visible plotted Y column is live or computed from one.
    void WaitForLiveColumns();
    // Message 98: autoscale once for every trace that plots the column.
    void ColumnErrorAmountsChanged(uint32_t columnID);
    // Message 328: converts the limits of the axis showing the column (after 329); always redraws.
    void HandleUnitsChange(const SUnitConversionRequest* change);
    // Whether another column of the axis, already in other units than the old ones, is fed by a
    // sensor whose limits for the new units are not the left Y axis's limits: the axis then keeps
    // limits that match neither end of the old range.
    bool KeepsLimitsForUnitChange(const SUnitConversionRequest& change, bool right) const;
    // Message 358: plots the stored copies of plotted latest-run columns.
    void AddStoredRunColumns(const std::vector<ObjectIDPair>* pairs);
    // Messages 235 and 236.
    void SetInterpolateFromMessage(bool on);
    // Recalculates and stores the examine data at the point, then tells the application (247, 248).
    void MoveExamineTo(const GRealPoint& point);
    // The pointer moved over the graph with no button held: the examine line follows it.
    void XMouseMoved(const GRealPoint& pagePoint);
    void XMouseHover() override { XMouseMoved(GetHoverPoint()); }
    // (end of messages, examine moves and drags)
};

// Clear All Data's step for the pages of the document: on a page whose graphs all plot nothing, the
// last graph gets the latest run's base column (else that of the first deletable data set, else of the
// last data set) and the first other column of that data set.
void FillEmptyGraphsOfPages(GStdObject* document);
