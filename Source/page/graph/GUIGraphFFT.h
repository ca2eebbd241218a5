#pragma once
// The FFT graph (type 'H'): a binned graph whose FFT source computes the amplitude spectrum of each
// (base column, data column) input pair. The base column of a data set is the one whose name with
// units equals m_baseColumnName. The bins are the output's frequency steps, so every bar is centred
// on one frequency; the graph keeps the spectrum's options (high-pass filter, window, a selected
// region of the base column) and the peak-frequency switch its legend shows.
//
// GUI thread only.

#include "page/graph/GUIGraphWithBins.h"

#include <cstdint>
#include <string>
#include <vector>

struct SGUIGraphFFTOptions : SBinGraphOptions {
    bool m_applyShowPeakFrequency = true;
    bool m_showPeakFrequency = false;
    bool m_applyHighPassFilter = true;
    bool m_highPassFilter = true;
    bool m_applyWindow = true;
    bool m_window = true;
    bool m_applyConnectLines = true;
    bool m_connectLines = false;
    bool m_selectedRegion = false;
    double m_regionFrom = 0.0;
    double m_regionTo = 0.0;
    bool m_applyBaseColumnName = true;
    std::wstring m_baseColumnName;
    bool m_applyColumns = true;
    std::vector<uint32_t> m_columns;
    bool m_applyXLabel = true;
    std::wstring m_xLabel;
    bool m_applyXLog = true;
    bool m_xLog = false;
    bool m_applyYLabel = true;
    std::wstring m_yLabel;
    bool m_applyYAutoscaleMode = true;
    int32_t m_yAutoscaleMode = 0;
    bool m_applyYMin = true;
    double m_yMin = 0.0;
    bool m_applyYMax = true;
    double m_yMax = 10.0;
    bool m_applyYLog = true;
    bool m_yLog = false;
};

class GUIGraphFFT : public GUIGraphWithBins {
public:
    explicit GUIGraphFFT(GStdObject* owner);

    void WriteToXKDXStream(std::wostream& out) override;
    bool ProcessTag(GFileIO& reader, int32_t tag) override;
    int32_t Message(int32_t messageID, void* data) override;
    void Copy(GUIObject* source) override;
    void CopyFromMostRecentlyCreated(GUIObject* /*source*/) override {}
    std::wstring GetRMBMenuName() const override;
    std::vector<std::wstring> GetXAxisDisplayStrings() override;
    std::vector<std::wstring> GetYAxisDisplayStrings() override;

    // The frequency step of the first plotted frequency column with valid cells (1 without); the
    // divide lies half a step below its first value (0 without).
    double GetBinSize() const override;
    double GetBinDivide() const override;
    bool GetSelectedRegion(double& from, double& to) const override;
    int32_t GetFFTOptions() const override;

    void MatchOutputColorsToInputs(uint32_t inputID) override;
    std::vector<uint32_t> PreProcessDropppedColumns(const std::vector<uint32_t>& ids) override;
    void AddDataObjects(const std::vector<uint32_t>& ids) override;
    std::wstring MakeNewBinGraphName() override;
    GDataSource* NewGraphDataSource() override;
    void AddDefaultColumns() override;
    // The traces, and in place of a spectrum its source could not compute, why it could not.
    void XDrawPlotData(GXDrawingContext& context) override;

    // The source's inputs without the base columns, in input order.
    std::vector<uint32_t> GetFFTColumnIDs() const;
    // Makes the columns (paired with their data set's base column) the graph's inputs; the IDs that
    // have no base column, or are one, are removed from the list.
    void ChangeColumnInputs(const std::wstring& baseColumnName, std::vector<uint32_t>& columnIDs);

    std::wstring mBaseColumnName;
    bool mShowPeakFrequency = false;
    bool mHighPassFilter = true;
    bool mWindow = true;
    bool mSelectedRegion = false;
    double mSelectedRegionFrom = 0.0;
    double mSelectedRegionTo = 0.0;

private:
    // The first and second valid values of the first plotted frequency column with valid cells.
    int32_t GetFirstFrequencies(double& first, double& second) const;
};

SGUIGraphFFTOptions GetDefaultSGUIGraphFFTOptions();
SGUIGraphFFTOptions GetSGUIGraphFFTOptions(const GUIGraphFFT& graph);
void SetSGUIGraphFFTOptions(GUIGraphFFT& graph, const SGUIGraphFFTOptions& options, bool initialising);
