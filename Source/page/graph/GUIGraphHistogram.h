#pragma once
// The histogram graph (type 'G'): a binned graph whose histogram source counts the values of its
// input columns in bins of the width and divide the user chooses; the bin columns hold the bins'
// centres, so each bar covers its bin. Its options record is checked (ValidateSGUIGraphHistogramOptions)
// before it is applied; a new histogram takes over the settings of the latest one.
//
// GUI thread only.

#include "page/graph/GUIGraphWithBins.h"

#include <cstdint>
#include <string>
#include <vector>

struct SGUIGraphHistogramOptions : SBinGraphOptions {
    bool m_applyAddNewData = true;
    bool m_addNewData = false;
    bool m_applyBinSize = true;
    double m_binSize = 1.0;
    bool m_applyBinDivide = true;
    double m_binDivide = 0.5;
    bool m_xLabelSet = true;
    std::wstring m_xLabel;
    bool m_applyStackColumns = true;
    bool m_stackColumns = false;
    bool m_applyColumns = false;
    std::vector<uint32_t> m_columns;
    bool m_applyYAutoscaleMode = true;
    int32_t m_yAutoscaleMode = 1;
    bool m_applyYMin = true;
    int32_t m_yMin = 0;
    bool m_applyYMax = true;
    int32_t m_yMax = 100;
    bool m_yLabelSet = true;
    std::wstring m_yLabel;
};

class GUIGraphHistogram : public GUIGraphWithBins {
public:
    explicit GUIGraphHistogram(GStdObject* owner);

    void WriteToXKDXStream(std::wostream& out) override;
    bool ProcessTag(GFileIO& reader, int32_t tag) override;
    int32_t Message(int32_t messageID, void* data) override;
    void CopyFromMostRecentlyCreated(GUIObject* source) override;
    std::wstring GetRMBMenuName() const override;
    std::vector<std::wstring> GetXAxisDisplayStrings() override;
    std::vector<std::wstring> GetYAxisDisplayStrings() override;
    double GetFallbackBarWidth() const override { return GetBinSize(); }
    std::wstring MakeNewBinGraphName() override;
    GDataSource* NewGraphDataSource() override;

    // Stores the bins (a size that is not finite and positive, or a divide that is not finite, keeps
    // the old value, traced); then, unless this is an FFT graph, the source computes again.
    void SetBins(double size, double divide);

    bool mStoredFlag = false;
};

SGUIGraphHistogramOptions GetDefaultSGUIGraphHistogramOptions();
SGUIGraphHistogramOptions GetSGUIGraphHistogramOptions(const GUIGraphHistogram& graph);
void SetSGUIGraphHistogramOptions(GUIGraphHistogram& graph, const SGUIGraphHistogramOptions& options,
                                  bool initialising);
// 9 when every check passes; otherwise the first problem is shown and its code answered: 0 bin
// size, 1 bin divide, 3 X minimum, 4 X maximum, 7 equal Y limits, 8 equal X limits (both in mode 2),
// 2 no columns and the user answered No.
int32_t ValidateSGUIGraphHistogramOptions(const SGUIGraphHistogramOptions& options);
