#pragma once
// The base of the analysis boxes bound to one column of a graph (integral, statistics, curve fit):
// the column it analyses and the X range over it. The box is a subordinate of its graph. So far it
// keeps the column, the range and whether both were set, and writes them in its element.
//
// GUI thread only.

#include "page/GUIObject.h"

#include <cstdint>

class GUIHelperData : public GUIObject {
public:
    GUIHelperData(int32_t typeCode, int32_t elementTag, GStdObject* parent);

    // Its own block: the page-object elements, then the column and the range.
    void WriteToXKDXStream(std::wostream& out) override;
    bool ProcessTag(GFileIO& reader, int32_t tag) override;

    // The size a new box takes before it is placed.
    virtual void SetInitialBounds();
    void SetRangeAndTrace(double from, double to, uint32_t columnID);
    bool IsRangeAndTraceSet() const { return m_RangeAndTraceSet; }
    uint32_t GetColumnID() const { return m_ColumnID; }
    double GetRangeFrom() const { return m_RangeFrom; }
    double GetRangeTo() const { return m_RangeTo; }
    // The range covers all of the column's data (no handles are offered then).
    virtual bool UsesEntireRange() const { return false; }

protected:
    int32_t m_ElementTag;
    uint32_t m_ColumnID = 0;
    double m_RangeFrom = 0.0;
    double m_RangeTo = 0.0;
    bool m_RangeAndTraceSet = false;
};
