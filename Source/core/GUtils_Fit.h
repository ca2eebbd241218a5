#pragma once
// Numeric helpers shared by many subsystems: the least-squares straight line with its statistics, the
// text form of a vector of doubles, the number of values of an arithmetic sequence, a unique name for
// new documents and the names of the drag types.

#include "core/GRealPoint.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace GUtils {
// Least-squares line y = slope * x + intercept through the points. Every given output is set to 0
// first; fewer than two points, two points with equal x, or points whose x are all equal leave them
// 0 (traced). The optional outputs: the correlation coefficient, the standard deviation about the
// line, and the uncertainties of slope and intercept (from the points whose x and y are both finite;
// left 0 when fewer than three are). The sums are centred on the means, so x far from zero (a time
// base of seconds since 1970) keeps the digits of the fit.
void CalculateLinearFit(const std::vector<GRealPoint>& points, double& slope, double& intercept,
                        double* correlation = nullptr, double* standardDeviation = nullptr,
                        double* slopeUncertainty = nullptr, double* interceptUncertainty = nullptr);
} // namespace GUtils

// The line through (x[i], y[i]) for as many pairs as the shorter vector holds.
void CalculateLinearFitFromVectors(const std::vector<double>& x, const std::vector<double>& y, double& slope,
                                   double& intercept, double* correlation = nullptr,
                                   double* standardDeviation = nullptr, double* slopeUncertainty = nullptr,
                                   double* interceptUncertainty = nullptr);
// The line through (x[i], y[i]), i < count, with the numbers of CalculateLinearFit.
void CalculateLinearFitOfArrays(const double* x, const double* y, size_t count, double& slope,
                                double& intercept, double* correlation = nullptr,
                                double* standardDeviation = nullptr, double* slopeUncertainty = nullptr,
                                double* interceptUncertainty = nullptr);

// Each value in the default stream format of the "C" locale followed by a blank ("NAN " for values
// that are not finite); with withCount the count and a blank come first.
std::wstring DoubleVectorToString(const std::vector<double>& values, bool withCount);
// Reads the text DoubleVectorToString wrote with the count: blanks and ";" separate the tokens, the
// first token (the count) is passed over, "NAN" and unreadable tokens give NaN.
std::vector<double> StringToDoubleVector(const std::wstring& text);

// The largest count CountSequenceValues answers (the limit of a generated column).
constexpr uint32_t kMaxSequenceValues = 1000000;
// How many of start, start + step, start + 2 step, ... do not pass end (the step's sign is fitted to
// the direction); 0 when start equals end or a value is not a number.
uint32_t CountSequenceValues(double start, double end, double step);

// The date and time stamp, the user name and two random numbers: a new document's identification.
std::wstring MakeUniqueName();
// 0 "KRX_DragType_Text", 2 "KRX_DragType_DataObjects", any other kind an empty text.
std::wstring GetDragTypeName(int32_t kind);
