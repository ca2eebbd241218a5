#pragma once
// The base of the sources that compute output columns from input columns (calculated columns, FFT,
// histograms). Change notifications of the inputs become a recomputation (FilterData); kMsgFilterInputIDs
// and kMsgFilterOutputIDs ask for the input and output IDs; the destruction of an object the source depends
// on is handed to DependentObjectDeleted. A column names the source that computes it by its data-source ID,
// so the chain column -> source -> input columns can be followed.
//
// GUI thread only.

#include "data/GDataSource.h"

#include <cstdint>
#include <vector>

class GColumn;

// Messages a filter source handles besides those of every data source.
enum : int32_t {
    // Notices of the inputs (with the columns' kMsgColumnDataChanged and kMsgColumnRangeChanged): the
    // source filters again.
    kMsgFilterRecompute54 = 54,
    kMsgFilterInputReplaced = 92,
    kMsgFilterRecompute141 = 141,
    kMsgFilterRecompute504 = 504,
    kMsgFilterInputIDs = 505,  // data: std::vector<uint32_t>* filled with GetInputIDs (-1 without)
    kMsgFilterOutputIDs = 506, // data: std::vector<uint32_t>* filled with GetOutputIDs (-1 without)
};

class GDataFilterSource : public GDataSource {
public:
    GDataFilterSource(int32_t type, GStdObject* parent);
    ~GDataFilterSource() override = default;

    int32_t Message(int32_t messageID, void* data) override;
    // The object's debug text, then the input and output IDs.
    void DebugTrace() override;

    // The objects this source reads (columns as a rule) and those it produces.
    virtual std::vector<uint32_t> GetInputIDs() = 0;
    virtual std::vector<uint32_t> GetOutputIDs() = 0;
    // Recomputes the outputs after a change of the column; a null column means everything.
    virtual void FilterData(GColumn* changedColumn) = 0;
    // A range of an input changed (kMsgColumnRangeChanged's data); recomputes everything.
    virtual void InputRangeChanged(void* data);
    // An input or output object is being destroyed.
    virtual void DependentObjectDeleted(uint32_t id) = 0;
    virtual void PrepareFilter();

    // Adds to the list, in order and without repeats, each input ID that names a live column. With
    // follow, the input columns of the filter source that computes such a column are added too, one
    // level deeper only.
    void GetInputColumnIDs(std::vector<uint32_t>& ids, bool follow);
};

// Whether the chain of filter sources behind the source reads none of the IDs on the path. The caller
// seeds the path (a calculated-column source with its output column's ID); each source walked is
// added to it. A chain that comes back to a source already on the path counts as circular.
bool IsFreeOfCircularInputs(GDataFilterSource* source, std::vector<uint32_t> path);
