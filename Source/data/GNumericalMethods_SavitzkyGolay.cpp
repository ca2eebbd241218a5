/*
 * Computes the weights of a least-squares polynomial smoothing or derivative filter, and holds the
 * linear solver behind it. SavitskyGolay builds the normal equations, has luDecomposition factor
 * them in place, then passes the same matrix and pivots to luBackSubstitution, so that order is
 * fixed. Matrix, pivots and right-hand side are indexed from 1.
 */
#include "data/GNumericalMethods.h"

#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"

#include <cmath>

// The weights run from offset -nl to nr and give the fitted coefficient of power ld, that is the
// ld-th derivative divided by ld! at unit spacing. With nl = nr = 1, m = 1, ld = 1 the matrix is
// diag(3, 2), the solution (0, 1/2) and the weights -1/2, 0, 1/2. Invalid arguments leave weights
// untouched.
void SavitskyGolay(std::vector<double>& weights, int32_t np, int32_t nl, int32_t nr, int32_t ld, int32_t m) {
    const bool valid = nl >= 0 && nr >= 0 && np >= nl + nr + 1 && ld >= 0 && ld <= m && nl + nr >= m &&
                       m <= kMaxSavitzkyGolayOrder && np <= kMaxSavitzkyGolayPoints;
    if (!Assert(valid, "GNumericalMethods", "SavitskyGolay", __LINE__))
        return;

    // Normal equations of the polynomial fit: element (i, j) holds the moment of power i + j - 2 of the
    // window's offsets.
    const int32_t n = m + 1;
    GLUMatrix matrix = {};
    for (int32_t p = 0; p <= 2 * m; ++p) {
        // Offset 0, which both loops skip, adds 1 to moment 0 and nothing to the others.
        double sum = p == 0 ? 1.0 : 0.0;
        for (int32_t k = 1; k <= nr; ++k)
            sum += std::pow(static_cast<double>(k), static_cast<double>(p));
        for (int32_t k = 1; k <= nl; ++k)
            sum += std::pow(static_cast<double>(-k), static_cast<double>(p));
        for (int32_t i = 1; i <= n; ++i) {
            const int32_t j = p + 2 - i;
            if (j >= 1 && j <= n)
                matrix[i][j] = sum;
        }
    }

    GLUPivots pivots = {};
    int32_t parity = 1;
    luDecomposition(matrix, n, pivots, parity);
    GLUVector coefficients = {};
    // A unit right-hand side picks out one column of the inverse, which by symmetry is also the
    // row for power ld.
    coefficients[ld + 1] = 1.0;
    luBackSubstitution(matrix, n, pivots, coefficients);

    double window[kMaxSavitzkyGolayPoints];
    for (int32_t k = -nl; k <= nr; ++k) {
        double sum = coefficients[1];
        double power = 1.0;
        for (int32_t j = 1; j <= m; ++j) {
            power *= k;
            sum += coefficients[j + 1] * power;
        }
        window[k + nl] = sum;
    }
    weights.assign(window, window + nl + nr + 1);
}

// Column-by-column factoring with partial pivoting: L, whose unit diagonal is not stored, ends up
// below the diagonal and U on and above it.
void luDecomposition(GLUMatrix& a, int32_t n, GLUPivots& pivots, int32_t& parity) {
    if (!Assert(n >= 1 && n <= kMaxLUOrder, "GNumericalMethods", "luDecomposition", __LINE__))
        return;
    double scale[kMaxLUOrder + 1];
    parity = 1;
    for (int32_t i = 1; i <= n; ++i) {
        double big = 0.0;
        for (int32_t j = 1; j <= n; ++j)
            big = std::fmax(big, std::fabs(a[i][j]));
        Assert(big != 0.0, "GNumericalMethods", "luDecomposition", __LINE__);
        scale[i] = 1.0 / big;
    }
    for (int32_t j = 1; j <= n; ++j) {
        for (int32_t i = 1; i < j; ++i) {
            double sum = a[i][j];
            for (int32_t k = 1; k < i; ++k)
                sum -= a[i][k] * a[k][j];
            a[i][j] = sum;
        }
        double big = 0.0;
        // A column whose candidates are all NaN finds no pivot by comparison: keep the diagonal then.
        int32_t pivotRow = j;
        for (int32_t i = j; i <= n; ++i) {
            double sum = a[i][j];
            for (int32_t k = 1; k < j; ++k)
                sum -= a[i][k] * a[k][j];
            a[i][j] = sum;
            // Candidates are compared relative to their row's largest original entry, so a row
            // multiplied by a large constant gains no advantage.
            const double product = scale[i] * std::fabs(sum);
            if (product >= big) {
                big = product;
                pivotRow = i;
            }
        }
        if (pivotRow != j) {
            // Whole rows move, including the multipliers already stored to the left.
            for (int32_t k = 1; k <= n; ++k)
                std::swap(a[pivotRow][k], a[j][k]);
            parity = -parity;
            scale[pivotRow] = scale[j];
        }
        pivots[j] = pivotRow;
        if (a[j][j] == 0.0)
            a[j][j] = kTinyValue;
        if (j < n) {
            const double factor = 1.0 / a[j][j];
            for (int32_t i = j + 1; i <= n; ++i)
                a[i][j] *= factor;
        }
    }
}

void luBackSubstitution(const GLUMatrix& a, int32_t n, const GLUPivots& pivots, GLUVector& b) {
    if (!Assert(n >= 1 && n <= kMaxLUOrder, "GNumericalMethods", "luBackSubstitution", __LINE__))
        return;
    int32_t first = 0;
    for (int32_t i = 1; i <= n; ++i) {
        const int32_t ip = pivots[i];
        if (!Assert(ip >= 1 && ip <= n, "GNumericalMethods", "luBackSubstitution", __LINE__))
            return;
        // Replays the row interchanges in the order they were made, while solving with L.
        double sum = b[ip];
        b[ip] = b[i];
        if (first != 0) {
            for (int32_t j = first; j < i; ++j)
                sum -= a[i][j] * b[j];
        } else if (sum != 0.0) { // NaN counts as non-zero
            // Leading zeros contribute nothing, so the sums start at the first non-zero entry.
            first = i;
        }
        b[i] = sum;
    }
    for (int32_t i = n; i >= 1; --i) {
        double sum = b[i];
        for (int32_t j = i + 1; j <= n; ++j)
            sum -= a[i][j] * b[j];
        b[i] = sum / a[i][i];
    }
}
