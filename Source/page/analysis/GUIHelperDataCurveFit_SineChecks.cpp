// The curve-fit box's checks of a sine's frequency and the starts it takes from the data: the dominant
// frequency of the points' spectrum, the coefficients scaled to the points' x, and whether a fitted
// sine lies under the points' Nyquist frequency.
#include "page/analysis/GUIHelperDataCurveFit.h"

#include "core/GTextUtils_Format.h"
#include "core/GUtils.h"
#include "data/GFunctionModel.h"
#include "data/GMathEngine.h"
#include "data/GNumericalMethods.h"

#include <algorithm>
#include <cmath>
#include <vector>

bool IsAboveNyquistFrequency(double b, double period) {
    if (period == 0)
        return true;
    const double frequency = GetUseRadians() ? b / (2 * M_PI) : b / 360.0;
    return frequency > 1.0 / (2.0 * std::fabs(period));
}

double GUIHelperDataCurveFit::GetDominantFrequency(const std::vector<double>& xs,
                                                   const std::vector<double>& ys) const {
    const auto spectrum = GetAmplitudeSpectrum(xs, ys, kFFTRemoveLinearTrend | kFFTApplyWindow);
    const std::vector<double>& frequencies = spectrum.first;
    const std::vector<double>& amplitudes = spectrum.second;
    double best = NAN;
    double largest = -1;
    // The largest peak below the Nyquist term and among the first xs.size() terms.
    const size_t count =
        std::min({amplitudes.size() - (amplitudes.empty() ? 0 : 1), frequencies.size(), xs.size()});
    for (size_t i = 1; i < count; ++i) {
        if (amplitudes[i] > largest) {
            largest = amplitudes[i];
            best = frequencies[i];
        }
    }
    // The spectrum spaces its terms by the distance of the first two x values. Times read from a file
    // are rounded (3 kHz written to the microsecond: 0.000333 s, a thousandth short), and over a long
    // record a start that far off drifts many turns from the wave: the peak's frequency is measured
    // with the mean spacing of the points instead, which the rounding leaves as it is.
    const size_t n = std::min(xs.size(), ys.size());
    if (n > 2 && std::isfinite(best)) {
        const double first = std::fabs(xs[1] - xs[0]);
        const double mean = std::fabs(xs[n - 1] - xs[0]) / static_cast<double>(n - 1);
        if (first > 0 && mean > 0 && std::isfinite(mean))
            best *= first / mean;
    }
    return best;
}

void GUIHelperDataCurveFit::AdjustCurveFitCoefficientsByFunctionType(const std::vector<double>& xs,
                                                                     std::vector<double>& a) const {
    if (!GASSERT(!xs.empty(), L"points to adjust the coefficients to"))
        return;
    const auto magnitude = [](double x) { return std::isnan(x) ? 0.0 : std::fabs(x); };
    const double g = std::max(magnitude(xs.front()), magnitude(xs.back()));
    const GFunctionModel* model = GetModel();
    if (model == nullptr || !(g > 10))
        return;
    switch (model->GetModelType()) {
    case 11:
    case 15:
        if (a.size() > 2)
            a[2] /= g;
        break;
    case 13:
        if (a.size() > 1)
            a[1] /= g;
        break;
    case 17:
        if (a.size() > 1)
            a[1] = g / 2;
        break;
    default:
        break;
    }
}

bool GUIHelperDataCurveFit::IsNonSinFitOrSinFitOK(const std::vector<double>& xs) const {
    const GFunctionModel* model = GetModel();
    if (!GASSERT(model != nullptr && xs.size() >= 2, L"a model and two points"))
        return false;
    if (model->GetModelType() != 16)
        return true;
    const std::vector<double>& c = model->GetCoefficients();
    if (!GASSERT(c.size() >= 2, L"a sine has its frequency"))
        return false;
    if (IsAboveNyquistFrequency(c[1], xs[1] - xs[0])) {
        Trace(L"Got bad sin fit coefficient B: " + FormatNumber(c[1], 12, 0));
        return false;
    }
    return true;
}
