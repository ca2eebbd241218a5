#pragma once
// What the FFT and histogram sources read from the graph that owns them and plots their outputs:
// the graph of bins implements it, and a source finds it among its listeners (GetOwnerGraphID).

#include <cstdint>

class GBinGraphSettings {
public:
    virtual ~GBinGraphSettings() = default;

    // The width of a histogram bin and the value that bin edges are laid from.
    virtual double GetBinSize() const = 0;
    virtual double GetBinDivide() const = 0;
    // Whether the spectrum is taken over the selected region from..to of the time column only.
    virtual bool GetSelectedRegion(double& from, double& to) const = 0;
    // The spectrum's option bits: kFFTRemoveLinearTrend, kFFTApplyWindow.
    virtual int32_t GetFFTOptions() const = 0;
    // Whether the graph plots a column other than the two (the outputs about to be deleted).
    virtual bool ShowsColumnBesides(uint32_t /*first*/, uint32_t /*second*/) const { return false; }
};
