// The Levenberg-Marquardt fit: its step, curvature sums and stopping rule, and the Gauss-Jordan
// solver and covariance expansion it uses.
#include "data/GNumericalMethods.h"

#include "core/GLongWork.h"
#include "core/GUtils.h"
#include "data/GFitProgram.h"
#include "data/GFunctionModel.h"
#include "data/GMathEngine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <utility>

namespace {
// The state of the fit in progress, kept from the start call to the last call: one fit at a time on
// each thread.
thread_local int32_t gFitFreeCount = 0;
thread_local double gFitOldChiSquare = 0.0;

// What the fit in progress fits, as its start call saw it, and the coefficients whose curvature,
// gradient and chi-square it holds: a trial at those coefficients, bit for bit, over the same points,
// mask, model and angle unit, would compute the same sums again.
struct SFitSource {
    std::vector<double> coefficients;
    const double* x = nullptr;
    const double* y = nullptr;
    const double* sig = nullptr;
    int32_t ndata = -1;
    std::vector<int32_t> mask;
    const GFunctionModel* model = nullptr;
    bool radians = true;

    bool IsSame(const std::vector<double>& xs, const std::vector<double>& ys, const std::vector<double>& sigs,
                int32_t n, const std::vector<int32_t>& m, int32_t ma, const GFunctionModel& fitted) const {
        return xs.data() == x && ys.data() == y && sigs.data() == sig && n == ndata && &fitted == model &&
               GetUseRadians() == radians && mask.size() == static_cast<size_t>(ma) &&
               std::equal(mask.begin(), mask.end(), m.begin());
    }
};
thread_local SFitSource gFitSource;

bool SameBits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof a[0]) == 0);
}

int32_t CountFree(const std::vector<int32_t>& mask, int32_t ma) {
    int32_t count = 0;
    for (int32_t j = 0; j < ma; ++j)
        if (mask[j] != 0)
            ++count;
    return count;
}

bool HasRows(const GFitMatrix& matrix, int32_t rows, int32_t columns) {
    if (matrix.size() < static_cast<size_t>(rows))
        return false;
    for (int32_t i = 0; i < rows; ++i)
        if (matrix[i].size() < static_cast<size_t>(columns))
            return false;
    return true;
}

// Whether the leading n x n block of the matrix and the first n entries of the vector are finite.
bool IsFiniteBlock(const GFitMatrix& matrix, const std::vector<double>& vector, int32_t n) {
    for (int32_t j = 0; j < n; ++j) {
        if (!std::isfinite(vector[j]))
            return false;
        for (int32_t k = 0; k < n; ++k)
            if (!std::isfinite(matrix[j][k]))
                return false;
    }
    return true;
}

// The sums of a curve-fit pass over the free coefficients: the lower triangle of the curvature
// matrix, the gradient and the chi-square.
constexpr size_t kMaxFitCoefficients = 8;
struct SFitSums {
    double alpha[kMaxFitCoefficients][kMaxFitCoefficients] = {};
    double beta[kMaxFitCoefficients] = {};
    double chisq = 0.0;
};

// Adds the count points of a block to the sums, point after point as the pass goes: value p is
// values[p], partial l of point p is partials[l * stride + p], and free lists the N free coefficients.
// With N known the sums stay in registers for the block; the additions are those of a point-by-point
// pass, in the same order, so the sums are the same to the last bit.
template <size_t N>
void AddBlock(const double* y, const double* sig, const double* values, const double* partials, size_t stride,
              const size_t* free, size_t count, SFitSums& sums) {
    double alpha[N > 0 ? N : 1][N > 0 ? N : 1];
    double beta[N > 0 ? N : 1];
    const double* rows[N > 0 ? N : 1];
    for (size_t j = 0; j < N; ++j) {
        rows[j] = partials + free[j] * stride;
        for (size_t k = 0; k <= j; ++k)
            alpha[j][k] = sums.alpha[j][k];
        beta[j] = sums.beta[j];
    }
    double chisq = sums.chisq;
    for (size_t p = 0; p < count; ++p) {
        const double weight = 1.0 / (sig[p] * sig[p]);
        const double dy = y[p] - values[p];
        double wt[N > 0 ? N : 1];
        for (size_t j = 0; j < N; ++j) {
            wt[j] = rows[j][p] * weight;
            for (size_t k = 0; k <= j; ++k)
                alpha[j][k] = wt[j] * rows[k][p] + alpha[j][k];
            beta[j] = dy * wt[j] + beta[j];
        }
        chisq = weight * dy * dy + chisq;
    }
    for (size_t j = 0; j < N; ++j) {
        for (size_t k = 0; k <= j; ++k)
            sums.alpha[j][k] = alpha[j][k];
        sums.beta[j] = beta[j];
    }
    sums.chisq = chisq;
}

void AddBlockToSums(size_t mfit, const double* y, const double* sig, const double* values,
                    const double* partials, size_t stride, const size_t* free, size_t count, SFitSums& sums) {
    using Adder = void (*)(const double*, const double*, const double*, const double*, size_t, const size_t*,
                           size_t, SFitSums&);
    static constexpr Adder kAdders[kMaxFitCoefficients + 1] = {AddBlock<0>, AddBlock<1>, AddBlock<2>,
                                                               AddBlock<3>, AddBlock<4>, AddBlock<5>,
                                                               AddBlock<6>, AddBlock<7>, AddBlock<8>};
    kAdders[mfit](y, sig, values, partials, stride, free, count, sums);
}

// Whether the step from a to atry over the free coefficients reaches more than kMaxStepFactor times as
// far as the coefficients themselves, each weighted by the square root of its curvature (the scale of
// its effect on the fit): a step that leaves the start's basin for another, which the quadratic model
// of the chi-square cannot foresee (an alias of a sampled sine). Coefficients all 0 have no scale.
constexpr double kMaxStepFactor = 1000.0;
bool StepsOutOfScale(const std::vector<double>& a, const std::vector<double>& atry,
                     const std::vector<int32_t>& mask, int32_t ma, const GFitMatrix& alpha, int32_t mfit) {
    double step = 0.0;
    double scale = 0.0;
    for (int32_t l = 0, j = 0; l < ma && j < mfit; ++l) {
        if (mask[l] == 0)
            continue;
        const double weight = std::sqrt(std::fabs(alpha[j][j]));
        step += weight * weight * (atry[l] - a[l]) * (atry[l] - a[l]);
        scale += weight * weight * a[l] * a[l];
        ++j;
    }
    return scale > 0.0 && step > kMaxStepFactor * kMaxStepFactor * scale;
}

bool HasPoints(const std::vector<double>& x, const std::vector<double>& y, const std::vector<double>& sig,
               int32_t ndata) {
    const size_t n = static_cast<size_t>(ndata);
    return ndata >= 0 && x.size() >= n && y.size() >= n && sig.size() >= n;
}
} // namespace

int32_t ComputeFitCurvature(const std::vector<double>& x, const std::vector<double>& y,
                            const std::vector<double>& sig, int32_t ndata, const std::vector<double>& a,
                            const std::vector<int32_t>& mask, int32_t ma, GFitMatrix& alpha,
                            std::vector<double>& beta, double& chisq, const GFunctionModel& model) {
    const size_t size = static_cast<size_t>(ma);
    const bool sized = ma >= 0 && HasPoints(x, y, sig, ndata) && a.size() >= size && mask.size() >= size &&
                       beta.size() >= size && HasRows(alpha, ma, ma);
    if (!Assert(sized, "GNumericalMethods", "ComputeFitCurvature", __LINE__))
        return 0;

    // The free coefficients, in order.
    std::array<size_t, kMaxFitCoefficients> free{};
    size_t mfit = 0;
    for (size_t l = 0; l < size; ++l)
        if (mask[l] != 0 && mfit < free.size())
            free[mfit++] = l;
    const bool fewFree = static_cast<int32_t>(mfit) == CountFree(mask, ma);
    SFitSums sums;
    // A user equation's value and partials come block by block from one compiled program, a
    // built-in equation's from the model's block evaluation; any other model answers point by point.
    // Either way a point that cannot be evaluated ends the pass (and, from a compiled program, the
    // first value that is not a number). The program is compiled once for the steps of a fit, which all
    // use the same model.
    GFitProgram& program = GFitProgram::ForModel(model, size);
    const bool builtIn = model.HasBuiltInBlock();
    if (fewFree && (program.IsUsable() || builtIn)) {
        constexpr size_t kBlock = GFitProgram::kBlockPoints;
        // Kept for the next pass: each block's values and partials are written before they are read.
        thread_local std::vector<double> values;
        thread_local std::vector<double> partials;
        values.resize(kBlock);
        partials.resize(std::max(size, a.size()) * kBlock);
        // The sums so far into the outputs.
        auto flush = [&] {
            for (size_t j = 0; j < mfit; ++j) {
                for (size_t k = 0; k <= j; ++k)
                    alpha[j][k] = sums.alpha[j][k];
                beta[j] = sums.beta[j];
            }
            chisq = sums.chisq;
        };
        for (int32_t first = 0; first < ndata; first += static_cast<int32_t>(kBlock)) {
            const size_t count = std::min(kBlock, static_cast<size_t>(ndata - first));
            // A pass over a million points is long: work asked to stop ends here.
            GLongWork::CheckCancelledHere();
            const double* const xs = x.data() + first;
            // The points of the block that have values: all of them, or those before the first that
            // cannot be evaluated, whose sums are left as the point-by-point pass leaves them.
            size_t valid = count;
            if (builtIn) {
                if (!model.CalculateBuiltInBlock(xs, count, a, values.data(), partials.data(), kBlock)) {
                    valid = 0;
                    while (valid < count &&
                           model.CalculateBuiltInBlock(xs + valid, 1, a, values.data() + valid,
                                                       partials.data() + valid, kBlock))
                        ++valid;
                }
            } else {
                program.Evaluate(xs, count, a, values.data(), partials.data());
                valid = 0;
                while (valid < count && std::isfinite(values[valid]))
                    ++valid;
            }
            AddBlockToSums(mfit, y.data() + first, sig.data() + first, values.data(), partials.data(), kBlock,
                           free.data(), valid, sums);
            if (valid < count) {
                flush();
                return 0;
            }
        }
        flush();
    } else {
        const int32_t mfitAll = CountFree(mask, ma);
        for (int32_t j = 0; j < mfitAll; ++j) {
            for (int32_t k = 0; k <= j; ++k)
                alpha[j][k] = 0.0;
            beta[j] = 0.0;
        }
        chisq = 0.0;
        std::vector<double> derivatives(size, 0.0);
        for (int32_t i = 0; i < ndata; ++i) {
            if ((i & 0xFFF) == 0)
                GLongWork::CheckCancelledHere();
            double value = 0.0;
            if (!model.CalculateValueAndPartials(x[i], a, value, derivatives))
                return 0;
            if (derivatives.size() < size)
                derivatives.resize(size, 0.0);
            const double weight = 1.0 / (sig[i] * sig[i]);
            const double dy = y[i] - value;
            for (int32_t l = 0, j = 0; l < ma; ++l) {
                if (mask[l] == 0)
                    continue;
                const double wt = derivatives[l] * weight;
                for (int32_t m = 0, k = 0; m <= l; ++m) {
                    if (mask[m] != 0) {
                        alpha[j][k] = wt * derivatives[m] + alpha[j][k];
                        ++k;
                    }
                }
                beta[j] = dy * wt + beta[j];
                ++j;
            }
            chisq = weight * dy * dy + chisq;
        }
    }
    const int32_t filled = CountFree(mask, ma);
    for (int32_t j = 1; j < filled; ++j)
        for (int32_t k = 0; k < j; ++k)
            alpha[k][j] = alpha[j][k];
    return 1;
}

void GaussJordanSolve(GFitMatrix& matrix, int32_t n, GFitMatrix& rhs, int32_t lastColumn) {
    if (n <= 0)
        return;
    const bool sized = HasRows(matrix, n, n) && (lastColumn < 0 || HasRows(rhs, n, lastColumn + 1));
    if (!Assert(sized, "GNumericalMethods", "GaussJordanSolve", __LINE__))
        return;

    std::vector<int32_t> pivotCount(static_cast<size_t>(n), 0);
    std::vector<int32_t> rowOf(static_cast<size_t>(n), 0);
    std::vector<int32_t> columnOf(static_cast<size_t>(n), 0);
    for (int32_t round = 0; round < n; ++round) {
        double big = 0.0;
        int32_t irow = -1;
        int32_t icol = -1;
        for (int32_t j = 0; j < n; ++j) {
            if (pivotCount[j] == 1)
                continue;
            for (int32_t k = 0; k < n; ++k) {
                if (pivotCount[k] != 0)
                    continue;
                // NaN entries never win the comparison; the first candidate stands in when all are NaN.
                if (irow < 0 || std::fabs(matrix[j][k]) >= big) {
                    if (std::fabs(matrix[j][k]) >= big)
                        big = std::fabs(matrix[j][k]);
                    irow = j;
                    icol = k;
                }
            }
        }
        if (irow < 0)
            return; // cannot happen: each round pivots one fresh column
        ++pivotCount[icol];
        if (irow != icol) {
            for (int32_t l = 0; l < n; ++l)
                std::swap(matrix[irow][l], matrix[icol][l]);
            for (int32_t l = 0; l <= lastColumn; ++l)
                std::swap(rhs[irow][l], rhs[icol][l]);
        }
        rowOf[round] = irow;
        columnOf[round] = icol;
        std::vector<double>& pivotRow = matrix[icol];
        const double inverse = 1.0 / pivotRow[icol];
        pivotRow[icol] = 1.0;
        for (int32_t l = 0; l < n; ++l)
            pivotRow[l] *= inverse;
        for (int32_t l = 0; l <= lastColumn; ++l)
            rhs[icol][l] *= inverse;
        for (int32_t r = 0; r < n; ++r) {
            if (r == icol)
                continue;
            const double factor = matrix[r][icol];
            matrix[r][icol] = 0.0;
            for (int32_t l = 0; l < n; ++l)
                matrix[r][l] -= pivotRow[l] * factor;
            for (int32_t l = 0; l <= lastColumn; ++l)
                rhs[r][l] -= rhs[icol][l] * factor;
        }
    }
    for (int32_t round = n - 1; round >= 0; --round) {
        if (rowOf[round] == columnOf[round])
            continue;
        for (int32_t k = 0; k < n; ++k)
            std::swap(matrix[k][rowOf[round]], matrix[k][columnOf[round]]);
    }
}

void ExpandCovarianceMatrix(GFitMatrix& matrix, int32_t ma, const std::vector<int32_t>& mask, int32_t mfit) {
    const bool sized = ma >= 0 && mfit >= 0 && mfit <= ma && mask.size() >= static_cast<size_t>(ma) &&
                       HasRows(matrix, ma, ma);
    if (!Assert(sized, "GNumericalMethods", "ExpandCovarianceMatrix", __LINE__))
        return;
    for (int32_t i = mfit; i < ma; ++i) {
        for (int32_t j = 0; j <= i; ++j) {
            matrix[i][j] = 0.0;
            matrix[j][i] = 0.0;
        }
    }
    int32_t k = mfit - 1;
    for (int32_t j = ma - 1; j >= 0 && k >= 0; --j) {
        if (mask[j] == 0)
            continue;
        for (int32_t i = 0; i < ma; ++i)
            std::swap(matrix[i][k], matrix[i][j]);
        for (int32_t i = 0; i < ma; ++i)
            std::swap(matrix[k][i], matrix[j][i]);
        --k;
    }
}

int32_t MarquardtFitStep(const std::vector<double>& x, const std::vector<double>& y,
                         const std::vector<double>& sig, int32_t ndata, std::vector<double>& a,
                         const std::vector<int32_t>& mask, int32_t ma, GFitMatrix& covar, GFitMatrix& alpha,
                         double& chisq, const GFunctionModel& model, double& lambda,
                         std::vector<double>& atry, std::vector<double>& beta, std::vector<double>& da,
                         GFitMatrix& oneda) {
    const size_t size = static_cast<size_t>(ma);
    const bool sized = ma >= 0 && HasPoints(x, y, sig, ndata) && a.size() >= size && mask.size() >= size &&
                       atry.size() >= size && beta.size() >= size && da.size() >= size &&
                       HasRows(covar, ma, ma) && HasRows(alpha, ma, ma) && HasRows(oneda, ma, 1);
    if (!Assert(sized, "GNumericalMethods", "MarquardtFitStep", __LINE__))
        return 0;

    if (lambda < 0.0) {
        gFitFreeCount = CountFree(mask, ma);
        gFitSource = SFitSource{};
        lambda = 0.001;
        if (!ComputeFitCurvature(x, y, sig, ndata, a, mask, ma, alpha, beta, chisq, model))
            return 0;
        gFitOldChiSquare = chisq;
        gFitSource =
            SFitSource{a,          x.data(),       y.data(),
                       sig.data(), ndata,          std::vector<int32_t>(mask.begin(), mask.begin() + ma),
                       &model,     GetUseRadians()};
        for (int32_t j = 0; j < ma; ++j)
            atry[j] = a[j];
    }
    // The free count belongs to the fit in progress; a mask that changed since its start is not used
    // beyond its own size.
    const int32_t mfit = std::min(gFitFreeCount, ma);

    for (int32_t j = 0; j < mfit; ++j) {
        for (int32_t k = 0; k < mfit; ++k)
            covar[j][k] = alpha[j][k];
        covar[j][j] = alpha[j][j] * (1.0 + lambda);
        oneda[j][0] = beta[j];
    }
    GaussJordanSolve(covar, mfit, oneda, 0);
    for (int32_t j = 0; j < mfit; ++j)
        da[j] = oneda[j][0];

    if (lambda == 0.0) {
        ExpandCovarianceMatrix(covar, ma, mask, mfit);
        ExpandCovarianceMatrix(alpha, ma, mask, mfit);
        return 1;
    }

    for (int32_t l = 0, j = 0; l < ma; ++l) {
        if (mask[l] != 0 && j < mfit)
            atry[l] = a[l] + da[j++];
        else
            atry[l] = a[l];
    }
    // A step too small to move any coefficient (near the minimum, where the step falls below the
    // coefficients' last bit) would evaluate the model at the coefficients the fit holds again: their
    // sums are those held, and the equal chi-square rejects the step.
    if (SameBits(atry, gFitSource.coefficients) && gFitSource.IsSame(x, y, sig, ndata, mask, ma, model)) {
        for (int32_t j = 0; j < mfit; ++j) {
            for (int32_t k = 0; k < mfit; ++k)
                covar[j][k] = alpha[j][k];
            da[j] = beta[j];
        }
        lambda *= 10.0;
        chisq = gFitOldChiSquare;
        return 1;
    }
    // A step thousands of times the coefficients' own scale is refused as one that raises the
    // chi-square: the larger lambda shortens it.
    if (StepsOutOfScale(a, atry, mask, ma, alpha, mfit)) {
        lambda *= 10.0;
        chisq = gFitOldChiSquare;
        return 1;
    }
    // A trial at which the model cannot be evaluated, or whose curvature or gradient is not finite
    // (an exp that overflows, a division by zero at the trial coefficients), is rejected like one
    // that raises the chi-square: the smaller step of a larger lambda may still be taken.
    const bool usable = ComputeFitCurvature(x, y, sig, ndata, atry, mask, ma, covar, da, chisq, model) != 0 &&
                        IsFiniteBlock(covar, da, mfit);
    if (usable && gFitOldChiSquare > chisq) {
        lambda *= 0.1;
        gFitOldChiSquare = chisq;
        for (int32_t j = 0; j < mfit; ++j) {
            for (int32_t k = 0; k < mfit; ++k)
                alpha[j][k] = covar[j][k];
            beta[j] = da[j];
        }
        for (int32_t l = 0; l < ma; ++l)
            a[l] = atry[l];
        gFitSource.coefficients = atry;
    } else {
        lambda *= 10.0;
        chisq = gFitOldChiSquare;
    }
    return 1;
}

bool HasFitConverged(const std::vector<double>& previous, double previousChiSquare,
                     const std::vector<double>& atry, double chisq, const std::vector<int32_t>& mask,
                     int32_t ma, const GFitMatrix& alpha) {
    const size_t size = static_cast<size_t>(ma);
    const int32_t mfit = ma >= 0 && mask.size() >= size ? CountFree(mask, ma) : 0;
    const bool sized = ma >= 0 && previous.size() >= size && atry.size() >= size && mask.size() >= size &&
                       HasRows(alpha, mfit, mfit);
    if (!Assert(sized, "GNumericalMethods", "HasFitConverged", __LINE__))
        return false;

    // The step tried, each coefficient weighted by the square root of its curvature (the size of its
    // effect on the fit, so that the test does not depend on the coefficients' units and a coefficient
    // whose best value is 0 does not hold the fit up), against the coefficients weighted alike.
    double step = 0.0;
    double scale = 0.0;
    for (int32_t l = 0, j = 0; l < ma; ++l) {
        if (mask[l] == 0)
            continue;
        const double weight = std::sqrt(alpha[j][j]);
        const double change = weight * (atry[l] - previous[l]);
        const double value = weight * previous[l];
        step += change * change;
        scale += value * value;
        ++j;
    }
    const double tolerance2 = kFitCoefficientTolerance * kFitCoefficientTolerance;
    if (!(std::isfinite(step) && step <= tolerance2 * scale))
        return false;
    // The chi-square fell by no more than its tolerance (a rejected step leaves it as it was), or it is
    // at the rounding level of the model's own size (an exact fit, whose chi-square keeps halving on
    // its way to 0).
    return previousChiSquare - chisq <= kFitChiSquareTolerance * previousChiSquare ||
           previousChiSquare <= tolerance2 * scale;
}
