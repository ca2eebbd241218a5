#pragma once
// The FFT graph options dialog logic: title and its colour, legend and peak frequency, high-pass filter
// and window, the selected region of the time data, the base column and the columns transformed, the
// frequency and amplitude axes and the tick styles and colours, on an SGUIGraphFFTOptions record
// whose settings may be undecided (graphs that differ). The limits typed for the linear and the
// logarithmic scale of each axis are remembered apart.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"

#include <cstdint>
#include <string>
#include <vector>

struct SGUIGraphFFTOptions;

class GGraphFFTOptionsDlg : public GXPlatformDlg {
public:
    enum : int32_t {
        kTitleEdit = 1966,
        kInsertSymbolButton = 2037,
        kTitleColorPopup = 1982,
        kTitleColorSwatch = 1983,
        kLegendCheck = 1981,
        kPeakFrequencyCheck = 1977,
        kHighPassCheck = 1968,
        kWindowCheck = 1984,
        kSelectedRegionCheck = 1978,
        kRegionStartEdit = 1980,
        kRegionEndEdit = 1979,
        kBaseColumnPopup = 1964,
        kColumnTree = 1965,
        kFrequencyLabelEdit = 1953,
        kFrequencyScalingPopup = 1956,
        kFrequencyMinEdit = 1955,
        kFrequencyMaxEdit = 1954,
        kFrequencyLogCheck = 1969,
        kAmplitudeLabelEdit = 1949,
        kAmplitudeScalingPopup = 1952,
        kAmplitudeMinEdit = 1951,
        kAmplitudeMaxEdit = 1950,
        kAmplitudeLogCheck = 1963,
        kMajorTickStylePopup = 1972,
        kMajorTickColorPopup = 1970,
        kMajorTickColorSwatch = 1971,
        kMinorTickStylePopup = 1975,
        kMinorTickColorPopup = 1973,
        kMinorTickColorSwatch = 1974,
    };
    static constexpr uint32_t kHelpPage = 5;

    GGraphFFTOptionsDlg() : GXPlatformDlg(nullptr) {}
    void Initialize(SPlatformDialog* dialog, SGUIGraphFFTOptions* record);
    bool OnOK() override;
    void OnHelp() override;

    void OnTitleChanged();
    void OnInsertSymbolClick(int32_t x, int32_t y);
    void OnTitleColorPopup();
    void OnTitleColorSwatch();
    void OnMajorTickColorPopup();
    void OnMajorTickColorSwatch();
    void OnMinorTickColorPopup();
    void OnMinorTickColorSwatch();
    void OnLegendClick();
    void OnPeakFrequencyClick();
    void OnHighPassClick();
    void OnWindowClick();
    void OnSelectedRegionClick();
    void OnFrequencyScalingChanged();
    void OnAmplitudeScalingChanged();
    void OnFrequencyMinChanged();
    void OnFrequencyMaxChanged();
    void OnAmplitudeMinChanged();
    void OnAmplitudeMaxChanged();
    void OnFrequencyLogClick();
    void OnAmplitudeLogClick();
    void OnBaseColumnChanged();

    // The checks of OnOK on the record as the controls left it; a refusal shows its message, focuses
    // its control and answers false.
    bool ValidateGraphFFTOptions();

    double fAmplitudeLinearMin = 0.0;
    double fAmplitudeLinearMax = 100.0;
    double fAmplitudeLogMin = 1.0;
    double fAmplitudeLogMax = 1000000.0;
    double fFrequencyLinearMin = 0.0;
    double fFrequencyLinearMax = 100.0;
    double fFrequencyLogMin = 1.0;
    double fFrequencyLogMax = 1000000.0;

private:
    // The data sets the tree offers for the base popup's choice: never FFT data sets, histogram data
    // sets only when asked.
    std::vector<uint32_t> TreeDataSets(bool withHistograms) const;
    bool CheckSameBaseColumn();

    SGUIGraphFFTOptions* fRecord = nullptr; // not owned
    std::vector<std::wstring> fBaseNames;   // the base popup's entries
};
