#pragma once
// The free helpers behind axis scales: major tick values and minor-tick counts (numeric, logarithmic,
// one tick per row of a column, times of day), tick-label texts, the decimal places of
// numeric labels and the rounding of limits outward to the minor-tick grid. They keep no state.
//
// GUI thread only (columns are looked up by ID).

#include "core/GRealPoint.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// No axis gets more major ticks than this; longer lists are cut there.
constexpr size_t kMaxAxisTicks = 10000;

// Fills the ticks and the minor-tick count for the limits. A column ID that is not 0 gives one tick
// per row of that column (its finite value, else the row number counted from 1) and no minor ticks;
// an ID naming no column is reported and gives no ticks. A logarithmic axis gets the powers of ten
// bracketing the limits with 8 minor ticks; a linear one a 1-2-5 grid bracketing the limits. Limits
// in descending order give the ticks in descending order. Non-finite limits, or equal ones, give no
// ticks; so does a logarithmic axis whose lower limit is not positive.
void ComputeAxisTicks(double minimum, double maximum, std::vector<double>* ticks, uint32_t* minorTickCount,
                      bool logScale, uint32_t columnID);

// The ticks of an axis over a time-of-day column: values in the column's time unit from its start
// time, one label per tick, the caption naming the span's date(s). False with nothing changed when
// the ID names no column, an output is missing or the limits are equal; false with the lists empty
// when the span has no calendar form.
bool ComputeTimeOfDayAxisTicks(uint32_t columnID, double minimum, double maximum, std::vector<double>* ticks,
                               std::vector<std::wstring>* labels, std::wstring* caption,
                               uint32_t* minorTickCount);

// Latitude and longitude axes shown in UTM take their ticks from ComputeUTMAxisTicks
// (data/GGeoDataUtils.h), with ComputeAxisTicks on the metre values as its tick routine.

// One label per tick: row labels of a text column, times of day of a time-of-day column, powers of
// ten on a logarithmic axis (only about ten of them labelled, the others a blank), else numbers in
// the number format of the columns.
std::vector<std::wstring> ComputeAxisTickLabels(const std::vector<double>& ticks,
                                                const std::vector<uint32_t>& columnIDs, bool logScale);

// Decimal places for numeric labels of the ticks: from their mean spacing (0.05 gives 2, 5 gives 0);
// 0 for fewer than two ticks, 10 for a non-finite spacing.
int32_t GetTickLabelPlaces(const std::vector<double>& ticks);

// The limits widened outward to the minor-tick grid of their ticks: the minimum to the grid point
// strictly below it, the maximum to the grid point at or above it. A limit equal to 0 (1 on a
// logarithmic axis) stays. Non-finite limits come back unchanged.
std::pair<double, double> RoundAxisLimitsToTicks(double minimum, double maximum, bool logScale);

class GXStTextPen;

// The extent (width, height) of the widest label of the ticks that lie within the limits (either
// order), the labels made as ComputeAxisTickLabels makes them; (0, 0) when there is none. Graphs lay
// out their plots with it, so that linked graphs keep their plot edges aligned.
GRealPoint MeasureWidestTickLabel(const GXStTextPen& pen, const std::vector<double>& ticks,
                                  const std::vector<uint32_t>& columnIDs, bool logScale, double minimum,
                                  double maximum);
