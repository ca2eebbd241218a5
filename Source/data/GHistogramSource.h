#pragma once
// The source of the histograms of its input columns (object type 27), kept in a data set of its own.
//
// Every input column has two outputs: the bin centres at 2i and the counts at 2i+1. They are
// computed again whenever the input changes, with the bin size and divide of the histogram graph
// that owns the source (GBinGraphSettings); without such a graph both are NaN and the outputs stay
// empty.
//
// GUI thread only.

#include "data/GBulkSource.h"

// Messages a histogram source handles besides those of every bulk source.
enum : int32_t {
    kMsgHistogramAddInputs = 500, // data: std::vector<uint32_t>* the input column IDs to add
};

class GHistogramSource : public GBulkSource {
public:
    explicit GHistogramSource(GStdObject* parent);
    ~GHistogramSource() override = default;

    // The bulk source's elements inside its own element.
    void WriteToXKDXStream(std::wostream& out) override;
    // kMsgHistogramAddInputs adds inputs; the rest as a bulk source.
    int32_t Message(int32_t messageID, void* data) override;

    void NewInputs(const std::vector<uint32_t>& candidates, GDataSet* outputDataSet,
                   std::vector<uint32_t>& accepted, std::vector<uint32_t>& created) override;
    GDataSet* CreateOutputDataSet() override;
    std::vector<uint32_t> GetOutputIDsForInputs(const std::vector<uint32_t>& inputIDs) override;
    void FilterData(GColumn* changedColumn) override;
    void DependentObjectDeleted(uint32_t id) override;

    // The owning histogram graph's bin size and divide; NaN without one.
    double GetBinSize() const;
    double GetBinDivide() const;
};
