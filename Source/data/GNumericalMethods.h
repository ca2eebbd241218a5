#pragma once
// Numerical methods of the formula language and the data sources built on it: histogram binning, the
// Levenberg-Marquardt fit step, the FFT amplitude spectrum, Savitzky-Golay weights and a small LU
// solver.
//
// The fit step keeps state between the calls of one fit (see MarquardtFitStep), so only one fit may be
// in progress at a time on a thread.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class GFunctionModel;

// ---------------------------------------------------------------------------------------------------
// Histogram binning

// Bins of the histogram are fewer than this; a grid that would need as many gives the empty result.
constexpr int32_t kMaxHistogramBins = 100000;

// Sorts the finite values into bins of |binWidth| laid on the grid binStart + k * |binWidth| and
// counts them. centres and counts are cleared and receive one entry per bin in ascending order: the
// bin centre and the number of values (a whole number held as a double). A bin holds its lower edge
// and not its upper one; a value less than 1e-9 of a bin below an edge counts as on it, and a value
// on the top edge of the range gets a bin of its own. The first bin is the one that holds the
// smallest value. Both lists stay empty for a non-finite width or start, no finite value, or
// kMaxHistogramBins bins or more.
void histogram(double binWidth, double binStart, const std::vector<double>& values,
               std::vector<double>& centres, std::vector<double>& counts);

// ---------------------------------------------------------------------------------------------------
// Levenberg-Marquardt fit step

// A square matrix held row by row; the fit routines use its leading block.
using GFitMatrix = std::vector<std::vector<double>>;

// One step of a Levenberg-Marquardt fit of the model to the points (x[i], y[i]) with standard
// deviations sig[i] (weight 1 / sig^2), over ndata points and ma coefficients a, of which those with
// a non-zero mask entry are fitted and the others held.
//   lambda < 0: starts a fit (lambda becomes 0.001) and tries the first step.
//   lambda > 0: tries one more step; atry receives the trial coefficients. A step that lowers the
//               chi-square is kept (a, alpha and chisq change, lambda shrinks tenfold). Otherwise,
//               and also when the model cannot be evaluated at the trial coefficients or gives a
//               curvature or gradient there that is not finite, or when the step reaches more than
//               1000 times as far as the coefficients themselves (each weighted by the square root of
//               its curvature diagonal; coefficients all 0 have no such bound), the step is
//               rejected: lambda grows tenfold, a stays and chisq keeps the chi-square of a.
//   lambda == 0: the last call; covar becomes the covariance matrix and alpha the curvature matrix,
//               both over all ma coefficients (zero rows and columns for held ones).
// covar and alpha are ma x ma; atry, beta and da hold ma values; oneda holds ma rows of at least one
// value. Returns 1 when the call was done, 0 when the model could not be evaluated at the start
// coefficients (the caller then abandons the fit). The number of free coefficients, the chi-square of
// the current coefficients and what the start call fitted (the points, mask and model, which stay the
// same for the fit) are kept between the calls of one fit: one fit at a time on a thread. A trial equal
// to the current coefficients bit for bit (a step below their last bit) is not evaluated again: it
// leaves covar and da with the curvature and gradient held, and is rejected, as evaluating it would.
int32_t MarquardtFitStep(const std::vector<double>& x, const std::vector<double>& y,
                         const std::vector<double>& sig, int32_t ndata, std::vector<double>& a,
                         const std::vector<int32_t>& mask, int32_t ma, GFitMatrix& covar, GFitMatrix& alpha,
                         double& chisq, const GFunctionModel& model, double& lambda,
                         std::vector<double>& atry, std::vector<double>& beta, std::vector<double>& da,
                         GFitMatrix& oneda);

// The stopping rule of a fit. The fit loop makes the start call of MarquardtFitStep, then step calls
// up to its step cap; after each step call it asks HasFitConverged with the coefficients (previous)
// and chi-square (previousChiSquare) it held before the call and the trial coefficients (atry),
// chi-square and curvature matrix (alpha) the call left. The fit has converged when both
//   - the step tried over the free coefficients, |W (atry - previous)|, is at most
//     kFitCoefficientTolerance of |W previous|, where W weights each free coefficient by the square
//     root of its curvature diagonal (the size of its effect on the fit, which makes the test
//     independent of the coefficients' units and lets a coefficient whose best value is 0 settle),
//   - and the chi-square fell by at most kFitChiSquareTolerance of its previous value (a rejected
//     step leaves it unchanged), or the previous chi-square is at most kFitCoefficientTolerance^2
//     |W previous|^2: residuals at the rounding level of the model's size (an exact fit).
// So a fit also ends when even a step that small cannot lower the chi-square: the minimum is reached
// to the precision the numbers hold. Then the last call (lambda 0) gives the covariance matrix. A
// fit that reaches its step cap first, or whose start call fails, has not converged: it is reported
// as such and its coefficients are not a result. Non-finite values never converge; held
// coefficients do not count (with none free, the first step call converges).
constexpr double kFitChiSquareTolerance = 1e-10;
constexpr double kFitCoefficientTolerance = 1e-8;
bool HasFitConverged(const std::vector<double>& previous, double previousChiSquare,
                     const std::vector<double>& atry, double chisq, const std::vector<int32_t>& mask,
                     int32_t ma, const GFitMatrix& alpha);

// Fills the leading mfit x mfit block of alpha with the curvature matrix, the first mfit entries of
// beta with the gradient and chisq with the chi-square of the coefficients a (mfit: the number of
// non-zero mask entries). Returns 1, or 0 when the model could not be evaluated at a point.
int32_t ComputeFitCurvature(const std::vector<double>& x, const std::vector<double>& y,
                            const std::vector<double>& sig, int32_t ndata, const std::vector<double>& a,
                            const std::vector<int32_t>& mask, int32_t ma, GFitMatrix& alpha,
                            std::vector<double>& beta, double& chisq, const GFunctionModel& model);

// Gauss-Jordan elimination with full pivoting: replaces the n x n matrix by its inverse and each of the
// lastColumn + 1 right-hand-side columns of rhs (n rows) by the solution; lastColumn < 0 means no
// right-hand side. A singular matrix is not detected: it leaves infinities or NaN.
void GaussJordanSolve(GFitMatrix& matrix, int32_t n, GFitMatrix& rhs, int32_t lastColumn);

// Spreads the leading mfit x mfit block over the whole ma x ma matrix in coefficient order, with zero
// rows and columns for the coefficients whose mask entry is zero.
void ExpandCovarianceMatrix(GFitMatrix& matrix, int32_t ma, const std::vector<int32_t>& mask, int32_t mfit);

// ---------------------------------------------------------------------------------------------------
// FFT amplitude spectrum

// Option bits of the amplitude spectrum.
enum : int32_t {
    kFFTRemoveLinearTrend = 1, // subtract the least-squares line of the values on the times
    kFFTApplyWindow = 2        // multiply the values by the window of the setting IDSX_FFT_WINDOW_TYPE
};

// The one-sided amplitude spectrum of the n values sampled at times (taken as evenly spaced by their
// first two entries), zero-padded to N points: frequencies k / (N dt) for k from 0 to N / 2 (the
// Nyquist frequency), and amplitudes 2 |X(k)| / W, W the sum of the window's weights over the values
// (n without a window), so that a sine's peak stands at its amplitude with or without the window;
// at 0 Hz and at the Nyquist frequency, terms without a mirror, |X(k)| / W (a constant c reads c).
// Both lists are empty when either input holds fewer than two values.
std::pair<std::vector<double>, std::vector<double>>
GetAmplitudeSpectrum(const std::vector<double>& times, const std::vector<double>& values, int32_t options);

// Frees the transforms' plans kept for the lengths transformed last, with their tables (tens of
// megabytes for a few million values): a closed document's spectra need them no more, and the next
// transform of such a length makes its plan again. Any thread.
void ForgetKeptFFTPlans();

// Fills frequencies and amplitudes with the spectrum. Fewer than two values (an assertion) or equal
// first two times leave both outputs untouched; a NaN among the first two times empties them.
void ComputeAmplitudeSpectrum(int32_t options, const std::vector<double>& times,
                              const std::vector<double>& values, std::vector<double>& frequencies,
                              std::vector<double>& amplitudes);

// Copies both series cut to the shorter length and gives the sample spacing |times[1] - times[0]|;
// the copies stay empty when the spacing is not greater than 0. Returns false (after a failed
// assertion) when the shorter series has fewer than two values. It does no interpolation.
bool FFTCopyDataAndInterpolate(const std::vector<double>& times, const std::vector<double>& values,
                               double& spacing, std::vector<double>& timesCopy,
                               std::vector<double>& valuesCopy);

// Removes the linear trend (option bit 1), then applies the window (option bit 2).
void PrepareFFTData(int32_t options, const std::vector<double>& times, std::vector<double>& values);

// Subtracts the least-squares line of the values on the times from the values.
void RemoveLinearTrend(const std::vector<double>& times, std::vector<double>& values);

// Multiplies the values by the window the setting IDSX_FFT_WINDOW_TYPE names.
void ApplyFFTWindow(std::vector<double>& values);
// Multiplies the values by the periodic window named "Hann", "Bartlett" or "Welch" (exact case); any
// other name leaves them as they are.
void ApplyFFTWindowOfType(std::vector<double>& values, const std::wstring& windowType);

// Turns the n values into n complex numbers (real, imaginary interleaved) zero-padded to the transform
// length transformLength, a power of two with at least a tenth of it as padding; padding is the number
// of zero points added.
void PackComplexAndZeroPad(std::vector<double>& values, uint32_t& transformLength, uint32_t& padding);

// The smallest power of two strictly greater than n; 0 for n <= 0.
uint32_t NextPowerOfTwoAbove(int32_t n);

// In-place radix-2 transform X(k) = sum_j x(j) exp(+2 pi i j k / N) of the N complex numbers of data
// (2N doubles, real part first), N a power of two; unnormalised.
void FourierTransform(double* data, uint32_t transformLength);

// The index of the entry of largest magnitude, searched from index 1 when fromSecond is set; the
// first of equal magnitudes; -1 when no entry is non-zero (NaN never wins).
int32_t GetIndexOfLargestMagnitude(const std::vector<double>& values, bool fromSecond);

// ---------------------------------------------------------------------------------------------------
// Savitzky-Golay weights and LU solver

// The largest polynomial order of a Savitzky-Golay fit, and the largest window it serves.
constexpr int32_t kMaxSavitzkyGolayOrder = 6;
constexpr int32_t kMaxSavitzkyGolayPoints = 97;
// Matrices of the LU solver are at most this order; they are numbered from 1 (row and column 0 are
// unused).
constexpr int32_t kMaxLUOrder = kMaxSavitzkyGolayOrder + 1;
using GLUMatrix = double[kMaxLUOrder + 1][kMaxLUOrder + 1];
using GLUPivots = int32_t[kMaxLUOrder + 1];
using GLUVector = double[kMaxLUOrder + 1];

// The convolution weights that give, from a window of nl points left and nr points right of a point,
// the coefficient of power ld of the least-squares polynomial of order m through the window, at the
// window's centre (in units of one sample step, without the factor ld!). On success weights holds
// nl + nr + 1 values, the left-most point first and the centre at index nl. Arguments outside
// np >= nl + nr + 1, nl >= 0, nr >= 0, 0 <= ld <= m, nl + nr >= m, m <= 6, np <= 97 are reported
// as a failed assertion and leave weights as it was.
void SavitskyGolay(std::vector<double>& weights, int32_t np, int32_t nl, int32_t nr, int32_t ld, int32_t m);

// Replaces the n x n matrix (1 <= n <= kMaxLUOrder, numbered from 1) by its LU decomposition with
// row exchanges (Crout, partial pivoting with implicit row scaling); pivots[j] is the row exchanged
// with row j, parity the sign of the permutation. A zero row is reported as a failed assertion and the
// decomposition goes on; a zero pivot becomes 1.1e-99.
void luDecomposition(GLUMatrix& matrix, int32_t n, GLUPivots& pivots, int32_t& parity);

// Solves the decomposed system for one right-hand side b (numbered from 1), in place.
void luBackSubstitution(const GLUMatrix& matrix, int32_t n, const GLUPivots& pivots, GLUVector& b);
