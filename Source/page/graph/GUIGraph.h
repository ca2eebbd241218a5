#pragma once
// The base of every graph page object: the title and its colour, the examine, tangent,
// interpolation, legend and cursor-readout switches, the selected region and the examine point. It
// keeps the analysis boxes drawn on the graph as its subordinates, places new ones in a cascade over
// it, writes and reads its own part of the document element and answers the messages common to all
// graphs. The operations a concrete graph must give (trace queries, autoscale, selection) are virtual
// here; the 2-D graph (GUIGraph2D) gives them.
//
// GUI thread only.

#include "core/GRect.h"
#include "core/GXColor.h"
#include "page/GUIObject.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class GUIHelperData;

// Messages a graph handles (besides those of GUIObject).
enum : int32_t {
    kMsgGraphDataSetSorted = 34,     // no data
    kMsgGraphDependentCleanUp = 53,  // no data; posted to the graph itself
    kMsgGraphColumnOptions = 84,     // data: the changed object
    kMsgGraphColumnNewPoints = 95,   // data: the row-change record (column ID first)
    kMsgGraphColumnChanged = 94,     // data: the changed column, or none
    kMsgGraphColumnRecolored = 92,   // data: the recoloured column; passed on with the graph
    kMsgGraphColumnVisibility = 103, // data: uint32_t* the column's ID
    kMsgGraphRedraw = 196,           // no data
    kMsgGraphLegendOn = 222,         // no data
    kMsgGraphLegendOff = 223,        // no data
    kMsgGraphAutoscale = 240,        // data: int32_t* the request kind, or none (6)
    kMsgGraphExamineMoved = 247,     // data: SExamineInfo* (sender ID first)
    kMsgGraphHelperRemoved = 252,    // data: uint32_t* the box's ID
    kMsgGraphSetSelection = 257,     // data: GRect* (required)
    kMsgGraphRedrawBoxes = 261,      // no data: the graph's analysis boxes redraw
    kMsgGraphCollectUsedData = 471,  // data: SDataIDRequest* (GPageMessages.h)
    kMsgGraphKeyCommand = 595,       // data: int32_t* the key code
    kMsgGraphNudgeBack = 598,        // no data
    kMsgGraphNudgeForward = 599,     // no data
    kMsgGraphCleanedUp = 246,        // broadcast; data: the graph
};

// The request of kMsgGraphCollectUsedData: while the flag is 0, each object appends the IDs of the data
// objects it depends on.
class GUIGraph : public GUIObject {
public:
    GUIGraph(int32_t typeCode, GStdObject* parent);
    ~GUIGraph() override;

    // ---- Document elements: the page-object elements, then GraphTitle, GraphTitleColor and the six
    // switches.
    void WriteToXKDXStream(std::wostream& out) override;
    bool ProcessTag(GFileIO& reader, int32_t tag) override;
    int32_t Message(int32_t messageID, void* data) override;
    bool IsEnabledForMessage(int32_t messageID) override;
    void DebugTrace() override;
    void Copy(GUIObject* source) override;
    GRealPoint GetDefaultSize() const override { return GRealPoint(6.0, 4.0); }
    GRealPoint GetMinimumSize() const override { return GRealPoint(2.0, 1.2); }
    bool AcceptsKeyCommands() const override { return true; }

    // ---- What a concrete graph gives.
    virtual void TagStaleHelpers() = 0;
    virtual double MapXToGraph(double x) const { return x; }
    // The X range a new analysis box of the column analyses.
    virtual std::pair<double, double> GetAnalysisRange(uint32_t /*columnID*/) { return {0.0, 0.0}; }
    virtual void NudgeExamine(bool forward) = 0;
    virtual bool CanShowTangent() const { return true; }
    virtual bool CanInterpolate() const { return true; }
    virtual std::pair<double, double> GetXAxisLimits() const { return {0.0, 0.0}; }
    virtual GRect GetDataLimits() const { return GRect(); }
    virtual GRect GetRightDataLimits() const { return GRect(); }
    virtual void Autoscale(int32_t /*kind*/, const std::vector<GRealPoint>* /*points*/ = nullptr) {}
    virtual void SetSelectionRect(const GRect& rect, bool notify) = 0;
    // Hands the message to every subordinate, invalidates the graph and posts it one clean-up (53).
    virtual void DependentObjectChanged(int32_t messageID, void* data);
    virtual void DependentObjectDeleted(uint32_t id) = 0;
    // The record's first field is the changed column's ID.
    virtual void ColumnRowsChanged(void* change);
    virtual void ColumnDataChanged(uint32_t /*columnID*/) {}

    // ---- Boxes.
    // The box becomes a visible, selected subordinate at the first free point of the cascade over
    // the graph; unless it keeps its range, it analyses the graph's range for the column.
    void AddHelperDataObjectWithOffset(GUIHelperData* box, uint32_t columnID);
    void CreateLegendHelper();
    void RemoveLegendHelper();
    void UpdateLegendHelper();
    void InvalidateLegendHelper();
    void HelperRemoved(uint32_t boxID);
    // The first curve-fit box of the model: the column it fits when that names a column; else 0.
    uint32_t GetCurveFitTraceColumnID(uint32_t modelID) const;
    void ListenToColumn(uint32_t columnID, bool listen);
    // Message 53: links checked, autoscale 5, stale boxes deleted, page redrawn, 246 broadcast.
    void CleanUpAfterDependentChanges();

    // ---- Switches and selection.
    bool GetShowPoints() const { return mShowPoints; }
    bool GetShowTangent() const { return mShowTangent; }
    bool GetInterpolate() const { return mInterpolate; }
    bool GetShowLegend() const { return mShowLegend; }
    bool HasSelection() const { return mHasSelection; }
    const GRect& GetSelectionRect() const { return mSelectionRect; }
    // The graphs of the current page with examine or tangent on.
    static std::vector<uint32_t> GetExamineGraphIDs();
    // Whether the nudges of the arrow keys (598, 599) move the examine or tangent line of such a
    // graph rather than a table's cell cursor: there is one, and the first selected object is not
    // a table typing into a cell.
    static bool IsExamineNudgeActive();
    // Whether a clean-up after dependent changes waits; and, for one asked for only by what a read
    // document told the graph, that it keeps the graph's range (as after the restore of an undo step).
    bool IsCleanUpPending() const { return fCleanUpPending; }
    void KeepRangeThroughCleanUp() {
        if (fCleanUpPending)
            fCleanUpKeepsRange = true;
    }

    std::wstring mTitle;
    GXColor mTitleColor;
    bool mHasSelection = false;
    GRect mSelectionRect;
    bool mShowPoints = false;
    bool mShowLegend = false;
    bool mShowTangent = false;
    bool mInterpolate = false;
    bool mShowCursorStatus = false;
    bool mShowCursorDelta = false;
    // The cursor readout as the screen last drew it: paper prints this text, not one worked out again
    // for the sheet's layout and resolution.
    std::wstring fShownCursorReadout;
    GRealPoint mExaminePoint;

protected:
    // Answers true for 1 (left) and 2 (right) while examine or tangent is on, after nudging.
    bool HandleKeyCommand(int32_t key);
    // True while what the graph shows is being given the values a document left out (computed as
    // it opens): the clean-up that follows keeps the range the document gave, as a restore does.
    virtual bool IsFillingAsRead() const { return false; }

private:
    // The clean-up waiting was asked for only by a restore of an undo step (the columns getting their
    // cells back, computed columns computed again): the graph keeps the range it was read with.
    bool fCleanUpKeepsRange = false;
    bool fCleanUpPending = false;
};
