#pragma once
// The base of the filter sources that recompute whole output columns from whole input columns (the
// FFT and histogram sources). It keeps the input IDs, the output IDs and the ID of the data set that
// holds the outputs; the subclass decides which candidates it takes, makes their output columns and
// computes them (FilterData). The source does not own its outputs: they live in the output data set,
// a child of the data world. The graph that shows the outputs is one of the source's listeners.
//
// GUI thread only; the recomputation after new inputs is deferred through the message queue.

#include "data/GDataFilterSource.h"

#include <cstdint>
#include <iosfwd>
#include <utility>
#include <vector>

class GDataSet;

// Messages a bulk source handles besides those of every filter source.
enum : int32_t {
    kMsgBulkHoldComputing = 192,   // no data: the source computes nothing until told to resume
    kMsgBulkResumeComputing = 193, // no data: the source catches up
    kMsgBulkOutputDataSetID = 513, // data: uint32_t* receiving the output data set's ID
};

class GBulkSource : public GDataFilterSource {
public:
    // The source broadcasts from the start.
    GBulkSource(int32_t type, GStdObject* parent);
    ~GBulkSource() override = default;

    // The GStdObject elements, then BulkSourceInIDs, BulkSourceOutIDs and BulkSourceOutDataSetID. The
    // subclass writes the enclosing element.
    void WriteToXKDXStream(std::wostream& out) override;
    // Reads the three lists quietly; their IDs are old ones until kMsgReplaceListenerID brings them up to
    // date.
    bool ProcessTag(GFileIO& reader, int32_t tag) override;
    int32_t Message(int32_t messageID, void* data) override;
    // The filter source's lines, then an empty one.
    void DebugTrace() override;

    std::vector<uint32_t> GetInputIDs() override { return m_inputIDs; }
    std::vector<uint32_t> GetOutputIDs() override { return m_outputIDs; }

    // Takes from the candidates those the subclass can use, makes their output columns in the data
    // set and appends the accepted input IDs and the made output IDs.
    virtual void NewInputs(const std::vector<uint32_t>& candidates, GDataSet* outputDataSet,
                           std::vector<uint32_t>& accepted, std::vector<uint32_t>& created) = 0;
    // A new data set of the data world for the outputs; null when none can be made.
    virtual GDataSet* CreateOutputDataSet() = 0;
    virtual std::vector<uint32_t> GetOutputIDsForInputs(const std::vector<uint32_t>& inputIDs) = 0;
    // Replaces the old ID by the new one in the output data set's ID, the inputs and the outputs.
    virtual void RemapObjectID(uint32_t oldID, uint32_t newID);

    // Adds inputs: their outputs go into the output data set (made when there is none); new outputs
    // are announced (kMsgAppNewDataObjects) and a recomputation is queued.
    void AddDataObjectInputs(const std::vector<uint32_t>& candidates);
    // Deletes two outputs, then the output data set when it held nothing else.
    void DeleteOutputColumns(uint32_t firstID, uint32_t secondID);
    // Listens to each input column that exists again: a source rebuilt from an undo snapshot without
    // its data sets finds the inputs' listener lists without it.
    void ListenToInputs();
    // Stops listening to the inputs, forgets inputs and outputs and has the data world delete the
    // output data set.
    void RemoveAllInputsAndOutputs();
    // The graph of bins among the listeners that shows this source's outputs; 0 when none.
    uint32_t GetOwnerGraphID() const;
    // After a computation: the owner graph autoscales (kind 5) and redraws.
    void RescaleOwnerGraph();
    // The owner graph draws the outputs anew with the range it has.
    void RedrawOwnerGraph();
    // While collection holds the scaling (192 until 193) nothing is computed; 193 computes it all.
    bool IsComputingHeld() const { return fComputingHeld; }
    // True while the outputs of a source read from a document get their first values: the document
    // left them out, and the owner graph keeps the range it was read with.
    bool IsFillingAsRead() const override { return fFillingAsRead; }

    uint32_t GetOutputDataSetID() const { return m_outputDataSetID; }
    // Takes the lists of a source rebuilt from an older document element as they stand.
    void RestoreLists(const std::vector<uint32_t>& inputIDs, const std::vector<uint32_t>& outputIDs,
                      uint32_t outputDataSetID) {
        m_inputIDs = inputIDs;
        m_outputIDs = outputIDs;
        m_outputDataSetID = outputDataSetID;
    }

protected:
    // Before a computation stores its outputs (pairs of column IDs): the first outputs of a source read
    // from a document, whose outputs were written without rows, fill the range the document gives the
    // owner graph, so a range set by hand or a zoom saved stays. Takes the mark of the read; true for
    // such first outputs.
    bool BeginStoringOutputs(const std::vector<std::pair<uint32_t, uint32_t>>& outputs);

    std::vector<uint32_t> m_inputIDs;
    std::vector<uint32_t> m_outputIDs;
    uint32_t m_outputDataSetID = 0;
    bool fReadFromDocument = false; // and not computed since
    bool fFillingAsRead = false;

private:
    bool fComputingHeld = false;
    // An input data set was shown or hidden: the outputs of its inputs and their data sets follow.
    void FollowInputVisibility(uint32_t dataSetID);
};
