#pragma once
// The source of the amplitude spectra of time-and-value column pairs (object type 28), kept in a
// data set of its own.
//
// Inputs come in pairs (time column at 2k, value column at 2k+1) and so do the outputs (frequency
// column at 2k, amplitude column at 2k+1). The source listens to its inputs and computes the pair's
// outputs again whenever an input changes; its outputs listen to the source. The graph that owns the
// source (GBinGraphSettings) chooses a selected region and the spectrum's options.
//
// GUI thread only.

#include "data/GBulkSource.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class GBinGraphSettings;

class GFFTSource : public GBulkSource {
public:
    explicit GFFTSource(GStdObject* parent);
    ~GFFTSource() override = default;

    // The bulk source's elements inside its own element.
    void WriteToXKDXStream(std::wostream& out) override;

    void NewInputs(const std::vector<uint32_t>& candidates, GDataSet* outputDataSet,
                   std::vector<uint32_t>& accepted, std::vector<uint32_t>& created) override;
    GDataSet* CreateOutputDataSet() override;
    std::vector<uint32_t> GetOutputIDsForInputs(const std::vector<uint32_t>& inputIDs) override;
    void FilterData(GColumn* changedColumn) override;
    void DependentObjectDeleted(uint32_t id) override;

    // Why the spectrum of the first input pair whose spectrum came out empty has no terms (its value
    // column holds text, fewer than two rows hold a time and a value, or its rows' times do not
    // advance): the text its graph shows in place of the spectrum; empty when every spectrum
    // computed has terms.
    std::wstring GetEmptySpectrumText() const;

private:
    const GBinGraphSettings* GetOwnerSettings() const;

    // The key of the text telling why each amplitude column's spectrum is empty, by its ID; absent
    // for a spectrum with terms.
    std::map<uint32_t, std::wstring> fEmptyReasons;
};

// The output columns of inputs held two to a pair (FFT source) or one to a pair (histogram source):
// for each input ID, the two outputs of every pair it belongs to.
std::vector<uint32_t> GetPairedOutputs(const std::vector<uint32_t>& inputs,
                                       const std::vector<uint32_t>& outputs, size_t inputsPerPair,
                                       const std::vector<uint32_t>& inputIDs);
