#pragma once
// The statistics box (type 'X'): the minimum and maximum of its trace over its range, each with the X
// where it first occurs, the mean, median, sample standard deviation and number of points.
//
// GUI thread only.

#include "page/analysis/GUIHelperData.h"
#include "page/analysis/SHelperDataBoxOptions.h"

#include <cstdint>
#include <string>
#include <vector>

struct SGUIHelperDataStatisticsDlgOptions : SHelperDataBoxOptions {
    // The shared defaults, with the precision and its kind from the string table when it overrides them.
    SGUIHelperDataStatisticsDlgOptions();
};

// True when the string table fixes the statistics precision: "IDSX_IGNORE_STATISTICS_OPTIONS" is 1,
// the precision text an integer 0 to 9 and the decimal text 0 or 1. Read at each call.
bool HasStatisticsPrecisionOverride();

// The five values of a run of Y values (in row order) and the X of the first extreme points.
struct SStatisticsSummary {
    size_t m_count = 0;
    double m_min = 0.0;
    double m_minX = 0.0;
    double m_max = 0.0;
    double m_maxX = 0.0;
    double m_mean = 0.0;
    double m_median = 0.0;
    double m_stdDev = 0.0;
};
// All zero for no points; the standard deviation divides by n - 1 (0 for one point).
SStatisticsSummary ComputeStatistics(const std::vector<GRealPoint>& points);

class GUIHelperDataStatistics : public GUIHelperData {
public:
    explicit GUIHelperDataStatistics(GStdObject* parent);
    ~GUIHelperDataStatistics() override;

    bool ProcessTag(GFileIO& reader, int32_t tag) override;
    void CopyFromMostRecentlyCreated(GUIObject* source) override;
    std::wstring GetRMBMenuName() const override;
    void UpdateCalculation() override;
    // Centred on the graph's selection, else on the middle of its axis limits.
    void CenterAndConstrainBounds() override;

    // The page object's part, then each statistic as one "|"-separated item.
    std::wstring GetJAWSText() const override;

    void SetSGUIHelperDataStatisticsDlgOptions(const SGUIHelperDataStatisticsDlgOptions& record);
    SGUIHelperDataStatisticsDlgOptions GetSGUIHelperDataStatisticsDlgOptions() const;
};
