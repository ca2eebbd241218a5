#pragma once
// The analysis box bound to one trace of its graph (curve fit, statistics, integral, ...): the Y
// column it analyses, the X range over it, the number precision and the minimized state. It writes
// and reads them in the document, recalculates when the data, the range or the graph change, draws
// its lines and a leader line from the box to the trace, and places itself over the graph without
// covering another box. Each kind of box gives the calculation and the content lines.
//
// GUI thread only.

#include "core/GObjectRegistry.h"
#include "page/analysis/GUIHelper.h"

#include <cstdint>
#include <vector>

class GUIGraph2D;

// Messages a data-bound box handles (besides those of GUIHelper).
enum : int32_t {
    kMsgHelperRecalculateLater = 72,  // no data: recalculates through the queue
    kMsgHelperRecalculate = 83,       // no data
    kMsgHelperShow = 9,               // no data
    kMsgHelperColumnVisibility = 103, // data: uint32_t* a column ID
    kMsgHelperDocumentRead = 209,     // no data
    kMsgHelperUnitsChanged = 328,     // data: SUnitConversionRequest*
    kMsgHelperIDsReplaced = 358,      // data: std::vector<ObjectIDPair>*
    kMsgHelperColumnGone = 554,       // data: uint32_t* a column ID
};

class GUIHelperData : public GUIHelper {
public:
    // The element tag is the kind's own element, which wraps what the box writes.
    GUIHelperData(int32_t typeCode, int32_t elementTag, GStdObject* parent);
    ~GUIHelperData() override;

    // ---- Object operations.
    // The kind's element holding the page-object elements, then the nine elements of the box.
    void WriteToXKDXStream(std::wostream& out) override;
    bool ProcessTag(GFileIO& reader, int32_t tag) override;
    int32_t Message(int32_t messageID, void* data) override;
    void DebugTrace() override;
    // Each content line followed by a line feed.
    std::wstring GetSelectedTabText() override;

    // ---- Analysis-box operations.
    // Not while the trace or its X column is still being filled by a collection.
    bool IsDataReady() const override;
    bool CanMinimize() const override { return true; }
    bool IsMinimized() const override { return mMinimized; }
    void SetMinimized(bool minimized) override { mMinimized = minimized; }
    // The lines (only the first while minimized) below the title strip, clipped to the background.
    void XDrawContent(GXDrawingContext& context) override;

    // ---- Operations of the data-bound box.
    virtual void SetPrecision(int32_t precision) { mPrecision = precision; }
    virtual int32_t GetPrecision() const { return mPrecision; }
    virtual void SetPrecisionDecimal(bool decimal) { mPrecisionDecimal = decimal; }
    virtual bool IsPrecisionDecimal() const { return mPrecisionDecimal; }
    // The whole trace, or the range ends included in either order; true for a non-finite end.
    virtual bool IsInRange(double x) const;
    virtual void SetRangeAndTrace(double from, double to, uint32_t columnID);
    // Recomputes the result and the content lines.
    virtual void UpdateCalculation() = 0;
    // The widest content line and the lines' height (only the first while minimized), plus the
    // text's left margin.
    GRealPoint XComputeNewExtents(GXDrawingContext& context) override;
    // Each kind computes the point it wants to sit on and calls PlaceCentredOnOwner.
    virtual void CenterAndConstrainBounds() {}
    // The leader line from the trace to the box, over the graph's cached picture.
    void XDrawSubordinateData(GXDrawingContext& context) override;
    // The trace's point at the range end, else at its start, that lies inside the axis limits.
    virtual bool GetEndPointForHelperLine(GRealPoint* point) const;

    // ---- Queries.
    // The X column the trace is plotted against on the owner graph, or 0.
    uint32_t GetXColumnID() const;
    // The trace points at the range ends: (min x, min y) as left and top, (max x, max y) as right and
    // bottom; a point not found leaves its values 0.
    GRect GetRangeEndPoints(bool interpolate) const;
    bool IsRightYAxis() const;
    // The bounds, keeping their size, centred on the point, moved off the other boxes' corners
    // (0.75 right, 0.25 down for each) and brought inside the owner.
    void PlaceCentredOnOwner(GRect bounds, double x, double y);
    bool IsRangeAndTraceSet() const { return mRangeAndTraceSet; }
    uint32_t GetColumnID() const { return mTraceColumnID; }
    double GetRangeFrom() const { return mRangeMin; }
    double GetRangeTo() const { return mRangeMax; }
    bool UsesEntireRange() const { return mUseEntireRange; }
    void SetUseEntireRange(bool entire) { mUseEntireRange = entire; }
    uint32_t GetUnderlyingColumnID() const { return mUnderlyingColumnID; }
    // On a histogram, when no raw column is stored yet: the histogram's input column whose name
    // occurs in the trace's full name, else its first input column.
    void GuessUnderlyingColumnID();

    double mRangeMin = 0.0;
    double mRangeMax = 0.0;
    uint32_t mTraceColumnID = 0;
    bool mRangeAndTraceSet = false;
    int32_t mPrecision = 4;
    bool mPrecisionDecimal = false;
    bool mMinimized = false;
    bool mUseEntireRange = false;
    uint32_t mUnderlyingColumnID = 0;

protected:
    // The nine elements of the box, without the kind's element around them.
    void WriteHelperDataElements(std::wostream& out);
    // The owner as a 2-D graph, or null (traced under the function's name).
    GUIGraph2D* GetOwnerGraph(const char* function) const;

    int32_t m_ElementTag;

private:
    void Recalculate();
};
