#pragma once
// The source of the histograms of its input columns (object type 27), kept in a data set of its own.
//
// So far it keeps its inputs, outputs and output data set and reads and writes its document element,
// so that documents holding one keep it; it takes no new inputs and computes nothing yet.
//
// GUI thread only.

#include "data/GBulkSource.h"

class GHistogramSource : public GBulkSource {
public:
    explicit GHistogramSource(GStdObject* parent);
    ~GHistogramSource() override = default;

    // The bulk source's elements inside its own element.
    void WriteToXKDXStream(std::wostream& out) override;

    void NewInputs(const std::vector<uint32_t>& candidates, GDataSet* outputDataSet,
                   std::vector<uint32_t>& accepted, std::vector<uint32_t>& created) override;
    GDataSet* CreateOutputDataSet() override;
    std::vector<uint32_t> GetOutputIDsForInputs(const std::vector<uint32_t>& inputIDs) override;
    void FilterData(GColumn* changedColumn) override;
    void DependentObjectDeleted(uint32_t id) override;
};
