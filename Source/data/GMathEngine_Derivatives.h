#pragma once
// Helpers of the derivative and smoothing built-ins (tv_derivative ... tv_secondDerivativeSG, declared
// in GMathEngine.h): setting aside rows with missing values and laying results back on the rows, the
// weighted slope that the graph's tangent line shares, and the Savitzky-Golay filter.

#include "core/GRealPoint.h"

#include <cstdint>
#include <vector>

// Appends to keptX and keptY the rows (up to the shorter list) where x and y are both finite, and to
// gaps, for each kept row, the number of rows set aside just before it. All three outputs are required
// (asserted); callers pass empty lists.
void StripOutNANs(const std::vector<double>& x, const std::vector<double>& y, std::vector<double>* keptX,
                  std::vector<double>* keptY, std::vector<uint32_t>* gaps);

// Lays one value per kept row back on the rows: for each kept row, as many NaNs as its gap count, then
// its value. Rows set aside after the last kept row get no entry.
std::vector<double> ExpandKeptRows(const std::vector<double>& keptValues, const std::vector<uint32_t>& gaps);

// The weighted average of the symmetric difference quotients around point i over a window of n points:
// pairs (i - d, i + d) for d = 1 .. (n - 1) / 2, cut off at both ends of the list, weighted h - d + 1.
// NaN when n is below 3, when any pair has equal x values, or when i is not an index of the list.
double ComputeWeightedSlopeAtIndex(const std::vector<GRealPoint>& points, int32_t i, uint32_t n);
// The same over two parallel lists (pairs up to the shorter length).
double ComputeWeightedSlopeOfArrays(const std::vector<double>& x, const std::vector<double>& y, int32_t i,
                                    uint32_t n);

// Savitzky-Golay filter of y over x with a window of w rows (at most 97 are used), polynomial order m
// (at most 4 is meaningful; above 6 gives the empty result) and derivative order ld (0, 1 or 2).
// Rows with a missing x or y are set aside and come back as NaN; both ends get asymmetric windows, so
// every kept row gets a value. Derivatives are taken with respect to x, the spacing of the first two
// kept rows standing for the whole column. Too few rows give the empty result.
std::vector<double> ApplySavitskyGolay(const std::vector<double>& x, const std::vector<double>& y, uint32_t w,
                                       uint32_t m, uint32_t ld);
