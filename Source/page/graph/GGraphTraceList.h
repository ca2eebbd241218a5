#pragma once
// A 2-D graph's trace list: (base column, trace) pairs, the X column they are drawn against, and the
// traces drawn against the right Y axis, with the queries every part of the graph asks of them (the
// columns of each axis, the data columns and the models among the traces, their data sets). The
// queries read the lists and the objects they name, nothing else of the graph. GUIGraph2D
// (GUIGraph2D.h) holds the operations that change the lists, which keep the traces' listeners and
// the axes in step with them; nothing else derives from it.
//
// GUI thread only.

#include "data/STraceIDPair.h"

#include <cstdint>
#include <vector>

class GColumn;
class GDataWorld;

class GGraphTraceList {
public:
    bool IsColumnPlotted(uint32_t id) const;
    // The base column of the first trace of the column; 0 when it is not plotted.
    uint32_t GetXColumnForY(uint32_t traceID) const;
    // The traces whose trace is a column (visible, when asked).
    std::vector<STraceIDPair> GetPlottedColumns(bool visibleOnly) const;
    // The traces that are data columns (visible, when asked), each once.
    std::vector<uint32_t> GetYDataColumnIDs(bool visibleOnly) const;
    // The traces that are function models, each once.
    std::vector<uint32_t> GetYFunctionModelIDs() const;
    // The data sets of the listed columns, each once.
    std::vector<uint32_t> GetDataSetIDsOfColumns(const std::vector<uint32_t>& ids) const;
    // The first base column other than the one given; 0 when there is none.
    uint32_t FindOtherXColumn(uint32_t columnID) const;
    std::vector<uint32_t> GetRightYAxisColumnIDs() const { return mRightYColumnIDs; }
    bool IsRightYAxisShown() const { return mShowRightYAxis; }
    // Every trace (visible, when asked), data column or model, each once.
    std::vector<uint32_t> GetYColumnIDs(bool visibleOnly) const;
    // The base columns, each once.
    std::vector<uint32_t> GetXColumnIDs() const;
    bool IsXColumn(uint32_t id) const;
    bool IsRightYAxisColumn(uint32_t id) const;
    std::vector<uint32_t> GetRightYAxisDataColumnIDs(bool visibleOnly) const;
    std::vector<uint32_t> GetLeftYAxisDataColumnIDs(bool visibleOnly) const;
    std::vector<uint32_t> GetLeftYColumnIDs() const;
    bool IsLeftYAxisColumn(uint32_t id) const;
    std::vector<STraceIDPair> GetRightYAxisTraces() const;
    std::vector<STraceIDPair> GetLeftYAxisTraces() const;
    // The traces that are function models, in list order (a model plotted twice comes twice).
    std::vector<uint32_t> GetFunctionModelTraceIDs() const;
    // Every base column and trace, each once.
    std::vector<uint32_t> GetTraceColumnIDs() const;

    uint32_t mXColumnID = 0;
    std::vector<STraceIDPair> mTracePairs;
    std::vector<uint32_t> mRightYColumnIDs;
    bool mShowRightYAxis = false;

protected:
    GGraphTraceList() = default;
    ~GGraphTraceList() = default;
};

// The data world (object ID 6), or null.
GDataWorld* GetGraphDataWorld();
// The column with the ID, or null.
GColumn* GetGraphColumn(uint32_t id);
