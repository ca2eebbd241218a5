// The curve-fit box's points and the fits that need no iteration: gathering the trace's points in the
// box's range, the least-squares line and the RMSE of coefficients set by hand.
#include "page/analysis/GUIHelperDataCurveFit.h"

#include "core/GRealPoint.h"
#include "core/GUtils.h"
#include "core/GUtils_Fit.h"
#include "data/GDataWorld.h"
#include "data/GFunctionModel.h"
#include "page/graph/GUIGraph2D.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// Used with both signs so the bounds start inverted and the first kept point replaces all four;
// with no point kept, minX comes back greater than maxX.
constexpr double kStartExtreme = 1e99;
} // namespace

void GUIHelperDataCurveFit::GetCurveFitData(const GUIGraph2D* graph, double& minX, double& maxX,
                                            std::vector<double>& xs, double& minY, double& maxY,
                                            std::vector<double>& ys) const {
    minX = minY = kStartExtreme;
    maxX = maxY = -kStartExtreme;
    if (graph == nullptr)
        return;
    // A null graph returns before this, so then only the bounds are reset and the vectors keep
    // what they held.
    xs.clear();
    ys.clear();
    const GFunctionModel* model = GetModel();
    const auto* world = dynamic_cast<const GDataWorld*>(GetObjectByID(kTypeDataWorld));
    if (world == nullptr || model == nullptr)
        return;
    std::vector<GRealPoint> points;
    const double from = mUseEntireRange ? NAN : mRangeMin;
    const double to = mUseEntireRange ? NAN : mRangeMax;
    world->GetValidPointsInRange(&points, graph->GetXColumnForY(mTraceColumnID), mTraceColumnID, from, to,
                                 graph->GetXColumnStartTime());
    const int32_t flags = model->GetInvalidDataFlags();
    for (const GRealPoint& p : points) {
        // Skipped before the bounds are updated, so these describe only the kept points. With both
        // flags set, x values -1, 0 and 2 leave just 2.
        if (((flags & kInvalidAtZero) != 0 && p.x == 0) || ((flags & kInvalidBelowZero) != 0 && p.x < 0))
            continue;
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
        xs.push_back(p.x);
        ys.push_back(p.y);
    }
}

bool GUIHelperDataCurveFit::DoLinearFit(const std::vector<double>& xs, const std::vector<double>& ys) {
    GFunctionModel* model = GetModel();
    if (model == nullptr)
        return false;
    if (xs.empty()) {
        model->SetFitError(kFitErrorTooFewPoints);
        return false;
    }
    // A single point also counts as all at one x, so it ends here with kFitErrorEqualX.
    if (std::all_of(xs.begin(), xs.end(), [&xs](double x) { return x == xs.front(); })) {
        // A vertical line has no slope.
        model->SetFitError(kFitErrorEqualX);
        return false;
    }
    double slope = 0, intercept = 0, sd = 0, slopeU = 0, interceptU = 0;
    FitCorrelation() = 0;
    CalculateLinearFitFromVectors(xs, ys, slope, intercept, &FitCorrelation(), &sd, &slopeU, &interceptU);
    // Slope first, then intercept, the uncertainties alike: GetEquationAndCoefficientLines adds
    // units by this order.
    model->SetCoefficients({slope, intercept});
    model->SetUncertainties({slopeU, interceptU});
    FitRMSE() = sd;
    return true;
}

// Leaves the RMSE at 0 without a model or with fewer than two points.
void GUIHelperDataCurveFit::ComputeManualRMSE(const std::vector<double>& xs, const std::vector<double>& ys) {
    const GFunctionModel* model = GetModel();
    FitRMSE() = 0;
    if (model == nullptr || xs.size() < 2)
        return;
    const double t = model->UsesTimeOffset() ? model->GetTimeOffset() : 0.0;
    double sum = 0;
    for (size_t i = 0; i < xs.size() && i < ys.size(); ++i) {
        const double value = model->CalculateValue(xs[i] + t);
        // Where the model has no finite value the point adds nothing, as one infinity or NaN would
        // spoil the whole sum.
        if (std::isfinite(value))
            sum += (ys[i] - value) * (ys[i] - value);
    }
    const size_t n = xs.size();
    const size_t m = model->GetCoefficientCount();
    // Divides by the degrees of freedom: 5 points, 2 coefficients and a sum of 12 give 12 / 3 = 4,
    // an RMSE of 2. The test keeps the unsigned n - m from being zero or wrapping round.
    if (m < n)
        sum /= static_cast<double>(n - m);
    FitRMSE() = std::sqrt(sum);
}
