// The curve-fit box's calculation: the Levenberg-Marquardt fit and the search for its starting
// coefficients among random trial vectors (the recalculation that runs it is in
// GUIHelperDataCurveFit_Update.cpp; the points, the line and the manual RMSE are in
// GUIHelperDataCurveFit_Points.cpp).
#include "page/analysis/GUIHelperDataCurveFit.h"

#include "core/GLongWork.h"
#include "core/GLongWorkRows.h"
#include "core/GMessageIDs.h"
#include "core/GRealPoint.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/GUtils_Fit.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "data/GDataWorld.h"
#include "data/GFunctionModel.h"
#include "data/GMathEngine.h"
#include "data/GNumericalMethods.h"
#include "page/GPageHost.h"
#include "page/graph/GUIGraph2D.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <numeric>

namespace {

// Above every chi-square a fit can reach: points near 1e99 have chi-squares near 1e200.
constexpr double kStartChiSquare = std::numeric_limits<double>::infinity();
constexpr double kTinyChiSquare = 1.1e-99;
constexpr int32_t kSinePreFitSteps = 30;
constexpr int32_t kFinalFitPatience = 30;
constexpr int32_t kMaxSineAttempts = 101;
// A fit stopped by its iteration limit whose last step still lowered the chi-square by more than this
// share has not converged.
constexpr double kUnconvergedDrop = 1e-6;
// A fit that ends at the very coefficients it started from, where the model's own curvature foresees
// a step that lowers the chi-square by more than this share, could not move from its start (every
// step it tried was refused): its start is no fit.
constexpr double kStuckDrop = 1e-3;
// Residuals below this share of the largest value are the rounding of an exact fit: a fit that gets
// there has converged, though its chi-square may go on halving.
constexpr double kExactFitShare = 1e-13;
// A trial ranked after another in a basin of its own (a coefficient apart by more than half its size)
// displaces it only when it lowers the chi-square by more than this share: what differs by less is
// rounding, as between the aliases of a sampled sine (B and B + 2 pi k / dx fit the points alike), and
// the basin ranked first, that of the coefficients the fit was given, stands. In the same basin the
// lower chi-square wins.
constexpr double kRankingTieShare = 1e-9;

bool InTheSameBasin(const std::vector<double>& a, const std::vector<double>& b) {
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (!(std::fabs(a[i] - b[i]) <= 0.5 * std::max(std::fabs(a[i]), std::fabs(b[i]))))
            return false;
    return true;
}

// The working storage of one Levenberg-Marquardt run.
struct FitWorkspace {
    FitWorkspace(size_t n, size_t m)
        : sig(n, 1.0), covar(m, std::vector<double>(m, 0.0)), alpha(covar), atry(m), beta(m), da(m),
          oneda(m, std::vector<double>(1, 0.0)) {}
    std::vector<double> sig;
    GFitMatrix covar;
    GFitMatrix alpha;
    std::vector<double> atry, beta, da;
    GFitMatrix oneda;
};

bool Step(const std::vector<double>& xs, const std::vector<double>& ys, FitWorkspace& w,
          std::vector<double>& a, const std::vector<int32_t>& mask, double& chisq,
          const GFunctionModel& model, double& lambda) {
    // On a worker: each step moves the bar, and work asked to stop ends before the next one.
    if (GLongWork::Progress* progress = GLongWork::Current()) {
        progress->CheckCancelled();
        progress->Advance();
    }
    return MarquardtFitStep(xs, ys, w.sig, static_cast<int32_t>(xs.size()), a, mask,
                            static_cast<int32_t>(a.size()), w.covar, w.alpha, chisq, model, lambda, w.atry,
                            w.beta, w.da, w.oneda) != 0;
}

bool IsMonotonic(const std::vector<double>& xs) {
    bool rising = true;
    bool falling = true;
    for (size_t i = 1; i < xs.size(); ++i) {
        rising = rising && xs[i] >= xs[i - 1];
        falling = falling && xs[i] <= xs[i - 1];
    }
    return rising || falling;
}

bool AllFinite(const std::vector<double>& values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// Appends count vectors of m values drawn from rand(): a sign, a fraction of one of the two scales,
// and a power of ten that is mostly 0 and sometimes reaches seven decades either way.
void AddRandomTrialVectors(int32_t count, size_t m, double scaleA, double scaleB,
                           std::vector<std::vector<double>>& list) {
    constexpr int64_t kHalf = 1073741823;
    for (int32_t v = 0; v < count; ++v) {
        std::vector<double> vector(m);
        for (double& value : vector) {
            const double sign = std::rand() > kHalf ? 1.0 : -1.0;
            double u = static_cast<double>(std::rand() % 2147483647) / 2147483647.0;
            u *= std::rand() < kHalf ? scaleA : scaleB;
            const int32_t p = static_cast<int32_t>(std::log(std::rand() % 255 + 1.0) / std::log(2.0));
            const int32_t e = std::rand() <= kHalf ? 7 - p : p - 7;
            value = sign * u * std::pow(10.0, e);
        }
        list.push_back(std::move(vector));
    }
}

// The ranking points of a sine take at least this many points a period of its frequency.
constexpr double kRankingPointsPerPeriod = 16.0;

// The indices of threshold ranking points among count points (count above threshold) spread evenly
// in x, for a sine whose period spans period points. The plain stride (count div threshold) while it
// keeps kRankingPointsPerPeriod points a period; past that, points a stride apart that keeps them,
// in runs about one period long spread evenly from the first point to the last, so that the ranking
// points show the sine's frequency along all the data instead of an alias of it.
std::vector<size_t> RankingIndices(size_t count, size_t threshold, double period) {
    const size_t plain = count / threshold;
    std::vector<size_t> indices;
    const double keep = std::floor(period / kRankingPointsPerPeriod);
    if (!std::isfinite(period) || !(period > 0) || static_cast<double>(plain) <= std::max(keep, 1.0)) {
        for (size_t i = 0; i < count && indices.size() < threshold; i += plain)
            indices.push_back(i);
        return indices;
    }
    const size_t step = std::max<size_t>(1, static_cast<size_t>(keep));
    const size_t length = std::min(
        threshold, std::max<size_t>(2, static_cast<size_t>(std::ceil(period / static_cast<double>(step)))));
    const size_t runs = std::max<size_t>(1, threshold / length);
    const size_t base = threshold / runs;
    const size_t extra = threshold % runs;
    const size_t longest = (base + (extra > 0 ? 1 : 0) - 1) * step;
    const size_t room = count - 1 > longest ? count - 1 - longest : 0;
    for (size_t r = 0; r < runs; ++r) {
        const size_t start = runs > 1 ? r * room / (runs - 1) : 0;
        const size_t points = base + (r < extra ? 1 : 0);
        for (size_t k = 0; k < points; ++k)
            indices.push_back(std::min(count - 1, start + k * step));
    }
    return indices;
}

} // namespace

bool GUIHelperDataCurveFit::FitPoints(std::vector<double> xs, std::vector<double> ys, double minX,
                                      double maxX, double minY, double maxY) {
    GFunctionModel* model = GetModel();
    if (model == nullptr)
        return false;
    model->SetFitError(kFitErrorNone);
    if (!IsMonotonic(xs)) {
        std::vector<size_t> order(xs.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&xs](size_t a, size_t b) { return xs[a] < xs[b]; });
        std::vector<double> sx, sy;
        for (size_t i : order) {
            sx.push_back(xs[i]);
            sy.push_back(ys[i]);
        }
        xs.swap(sx);
        ys.swap(sy);
    }
    if (model->UsesTimeOffset()) {
        const double t = model->GetTimeOffset();
        minX -= t;
        maxX -= t;
        for (double& x : xs)
            x -= t;
    }
    model->ReplaceInvalidCoefficients();

    bool result = false;
    if (mFitMethod == 1) {
        // Fewer points than coefficients to fit leave the curve free: no fit, and the box says so.
        const std::vector<int32_t>& flags = model->GetFitFlags();
        size_t free = model->GetCoefficientCount();
        for (size_t i = 0; i < flags.size() && i < model->GetCoefficientCount(); ++i)
            free -= flags[i] == 0 ? 1 : 0;
        if (xs.size() < 2 || ys.size() < 2 || std::min(xs.size(), ys.size()) < free) {
            model->SetFitError(kFitErrorTooFewPoints);
        } else if (model->GetCoefficientCount() == 0) {
            result = true;
        } else if (model->GetModelType() == 1) {
            result = DoLinearFit(xs, ys);
        } else if (model->GetModelType() == 16 && xs[1] == xs[0]) {
            // Equal first x give no sampling period: every sine would count as too fast.
            model->SetFitError(kFitErrorSineTooFast);
        } else {
            const std::vector<double> start = model->GetCoefficients();
            for (int32_t attempt = 1;; ++attempt) {
                model->SetCoefficients(start);
                result = DoIterativeFit(minX, maxX, xs, minY, maxY, ys);
                if (!result || IsNonSinFitOrSinFitOK(xs))
                    break;
                if (attempt >= kMaxSineAttempts - 1) {
                    result = false;
                    model->SetFitError(kFitErrorSineTooFast);
                    break;
                }
            }
        }
        // Results that are not numbers are no results.
        if (result && (!AllFinite(model->GetCoefficients()) || !std::isfinite(FitRMSE()))) {
            result = false;
            model->SetFitError(kFitErrorNotFinite);
        }
        if (!result && model->GetFitError() == kFitErrorNone)
            model->SetFitError(kFitErrorCannotEvaluate);
    } else if (mFitMethod == 0) {
        ComputeManualRMSE(xs, ys);
        result = true;
    }
    return result;
}

bool GUIHelperDataCurveFit::DoIterativeFit(double minX, double maxX, const std::vector<double>& xs,
                                           double minY, double maxY, const std::vector<double>& ys) {
    GFunctionModel* model = GetModel();
    if (model == nullptr)
        return false;
    const size_t n = std::min(xs.size(), ys.size());
    const size_t m = model->GetCoefficientCount();
    if (n < 2) {
        model->SetFitError(kFitErrorTooFewPoints);
        return false;
    }
    std::vector<double> a = model->GetCoefficients();
    a.resize(m, 1.0);
    std::vector<int32_t> mask = model->GetFitFlags();
    mask.resize(m, 1);
    GetBestStartingCoefficientsForCurveFit(minX, maxX, xs, minY, maxY, ys, a);
    const std::vector<double> start = a;

    FitWorkspace w(n, m);
    double largest = 0;
    for (size_t i = 0; i < n; ++i)
        if (std::isfinite(ys[i]))
            largest = std::max(largest, std::fabs(ys[i]));
    const double exactChiSquare =
        static_cast<double>(n) * (kExactFitShare * largest) * (kExactFitShare * largest);
    double chisq = kStartChiSquare;
    double lambda = -1;
    const int32_t limit = model->GetIterationLimit() > 0 ? model->GetIterationLimit() : mMaxFitIterations;
    double best = kStartChiSquare;
    double lastDrop = 0;
    int32_t run = 0;
    bool ok = false;
    bool converged = true;
    for (int32_t j = 0;;) {
        if (!Step(xs, ys, w, a, mask, chisq, *model, lambda)) {
            ok = false;
            break;
        }
        if (chisq < best) {
            lastDrop = best >= kStartChiSquare ? 1.0 : (best - chisq) / best;
            best = chisq;
            run = 1;
        } else {
            ++run;
        }
        if (j > kFinalFitPatience && run > mMaxNoImprovementIterations) {
            ok = true;
            break;
        }
        ++j;
        if (chisq <= kTinyChiSquare || chisq <= exactChiSquare) {
            ok = true;
            break;
        }
        if (j >= limit) {
            ok = true;
            converged = !(run == 1 && lastDrop > kUnconvergedDrop);
            break;
        }
    }
    model->SetCoefficients(a);
    FitRMSE() = std::sqrt(m < n ? chisq / static_cast<double>(n - m) : chisq);
    if (model->GetModelType() == 16)
        model->NormalizeSineCoefficients(GetUseRadians());
    if (ok) {
        lambda = 0;
        if (Step(xs, ys, w, a, mask, chisq, *model, lambda)) {
            const double s = n > m ? std::sqrt(chisq / static_cast<double>(n - m)) : 1.0;
            std::vector<double> uncertainties(m);
            for (size_t j = 0; j < m; ++j)
                uncertainties[j] = std::sqrt(std::fabs(w.covar[j][j])) * s;
            model->SetUncertainties(uncertainties);
            // The full step at the coefficients reached (da, over the free coefficients in order)
            // lowers the chi-square by beta . da as the model's curvature foresees it.
            const size_t free = static_cast<size_t>(
                std::count_if(mask.begin(), mask.end(), [](int32_t flag) { return flag != 0; }));
            double foreseen = 0;
            for (size_t j = 0; j < free; ++j)
                foreseen += w.beta[j] * w.da[j];
            // (Residuals at the rounding of the values are an exact fit, whatever the model foresees.)
            if (a == start && chisq > exactChiSquare && foreseen > kStuckDrop * chisq) {
                model->SetFitError(kFitErrorCannotMove);
                ok = false;
            }
        }
    }
    if (ok && !converged) {
        model->SetFitError(kFitErrorNotConverged);
        ok = false;
    }
    if (!ok && model->GetFitError() == kFitErrorNone)
        model->SetFitError(kFitErrorCannotEvaluate);
    return ok;
}

bool GUIHelperDataCurveFit::GetBestStartingCoefficientsForCurveFit(double minX, double maxX,
                                                                   const std::vector<double>& xs, double minY,
                                                                   double maxY, const std::vector<double>& ys,
                                                                   std::vector<double>& a) {
    if (!GASSERT(!a.empty(), L"coefficients to start from"))
        return false;
    GFunctionModel* model = GetModel();
    if (model == nullptr)
        return true;
    const size_t m = a.size();
    const size_t count = std::min(xs.size(), ys.size());
    const size_t threshold =
        mTrialVectorDataThreshold > 0 ? static_cast<size_t>(mTrialVectorDataThreshold) : 0;
    // A sine starts from the dominant frequency of all the points; its ranking points keep that
    // frequency.
    const bool sine = model->GetModelType() == 16;
    double frequency = NAN;
    if (sine && count >= 2 && fWork != nullptr && fWork->frequencyKnown) {
        frequency = fWork->frequency;
    } else if (sine && count >= 2) {
        frequency = xs.size() == count && ys.size() == count
                        ? GetDominantFrequency(xs, ys)
                        : GetDominantFrequency(std::vector<double>(xs.begin(), xs.begin() + count),
                                               std::vector<double>(ys.begin(), ys.begin() + count));
        if (fWork != nullptr) {
            fWork->frequencyKnown = true;
            fWork->frequency = frequency;
        }
    }
    // A threshold of 0 ranks on every point.
    std::vector<double> rx, ry;
    if (threshold == 0 || threshold >= count) {
        rx.assign(xs.begin(), xs.begin() + static_cast<std::ptrdiff_t>(count));
        ry.assign(ys.begin(), ys.begin() + static_cast<std::ptrdiff_t>(count));
    } else {
        // The sine's period counted in points, for points spread evenly along x.
        double period = NAN;
        if (sine && std::isfinite(frequency) && frequency > 0) {
            const double spacing = std::fabs(xs[count - 1] - xs[0]) / static_cast<double>(count - 1);
            period = 1.0 / (frequency * spacing);
        }
        for (size_t i : RankingIndices(count, threshold, period)) {
            rx.push_back(xs[i]);
            ry.push_back(ys[i]);
        }
    }
    int32_t vectors = mNumTrialVectors;
    const int32_t t = static_cast<int32_t>(threshold);
    const int32_t ranked = static_cast<int32_t>(rx.size());
    if (threshold != 0 && ranked < t) {
        if (ranked < t / 10)
            vectors *= 10;
        else if (ranked < t / 5)
            vectors *= 5;
        else
            vectors *= 2;
    }

    std::vector<std::vector<double>> trials;
    AddRandomTrialVectors(vectors / 2, m, std::fabs(maxX - minX), std::fabs(maxY - minY), trials);
    AddRandomTrialVectors(vectors / 2, m, maxX, maxY, trials);
    AddRandomTrialVectors(15, m, 1, 1, trials);
    if (sine) {
        std::vector<double> start = a;
        start[0] = std::fabs(maxY - minY) / 2;
        EstimateSinePhaseAndOffset(rx, ry, frequency, start);
        trials.push_back(start);
    }
    trials.push_back(a);
    if (!rx.empty())
        AdjustCurveFitCoefficientsByFunctionType(rx, a);
    trials.push_back(a);
    std::vector<double> bestVector = a;
    if (rx.empty())
        return false;

    FitWorkspace w(rx.size(), m);
    const std::vector<int32_t> mask(m, 1);
    bool result = true;
    double bestChi = kStartChiSquare;
    // The coefficients the fit was given are ranked first, then as adjusted to the points, then the
    // sine's estimate, then the random vectors.
    std::vector<size_t> order{trials.size() - 2, trials.size() - 1};
    if (sine)
        order.push_back(trials.size() - 3);
    const size_t randomTrials = trials.size() - order.size();
    for (size_t k = 0; k < randomTrials; ++k)
        order.push_back(k);
    bool haveBest = false;
    for (size_t v : order) {
        double chisq = kStartChiSquare;
        double lambda = -1;
        std::vector<double> c = trials[v];
        double lowest = kStartChiSquare;
        int32_t run = 0;
        for (int32_t k = 0; chisq > kTinyChiSquare && k < mNumTrialIterations; ++k) {
            if (!Step(rx, ry, w, c, mask, chisq, *model, lambda)) {
                // The chi-square of a vector the model cannot take is no measure of it.
                chisq = kStartChiSquare;
                result = false;
                break;
            }
            if (chisq > mTrialMaxChiSqr && k > 0)
                break;
            ++run;
            if (chisq < lowest) {
                if (lowest - chisq > mMinChangeForImprovement)
                    run = 1;
                lowest = chisq;
            }
            if (k > 10 && run > mTrialMaxNoChangeIterations)
                break;
        }
        // A trial that met an overflow does not stand, nor does one whose chi-square is not a number.
        model->SetFitError(kFitErrorNone);
        const bool better = !haveBest || InTheSameBasin(c, bestVector)
                                ? std::fabs(chisq) < bestChi
                                : std::fabs(chisq) < bestChi * (1 - kRankingTieShare);
        if (better && AllFinite(c)) {
            bestChi = std::fabs(chisq);
            bestVector = c;
            haveBest = true;
        }
    }
    a = bestVector;
    return result;
}

bool GUIHelperDataCurveFit::EstimateSinePhaseAndOffset(const std::vector<double>& xs,
                                                       const std::vector<double>& ys, double frequency,
                                                       std::vector<double>& c) {
    const GFunctionModel* model = GetModel();
    if (model == nullptr || c.size() < 4 || xs.size() < 2)
        return false;
    double f = frequency;
    if (!std::isfinite(f) || f < 0.000001)
        f = 0.0001;
    c[1] = GetUseRadians() ? 2 * M_PI * f : 360 * f;
    FitWorkspace w(xs.size(), c.size());
    std::vector<int32_t> mask(c.size(), 0);
    mask[2] = mask[3] = 1;
    double chisq = 1000000;
    double lambda = -1;
    for (int32_t k = 0; k < kSinePreFitSteps && chisq > kTinyChiSquare; ++k)
        if (!Step(xs, ys, w, c, mask, chisq, *model, lambda))
            return false;
    return true;
}

void GUIHelperDataCurveFit::InitializeParameterIncrements() {
    const GFunctionModel* model = GetModel();
    if (!GASSERT(model != nullptr, L"the box has a model"))
        return;
    mManualIncrements.clear();
    for (double c : model->GetCoefficients())
        mManualIncrements.push_back(std::fabs(c) < kTinyChiSquare ? 0.1 : std::fabs(c) / 10);
}
