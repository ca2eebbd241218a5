#pragma once
// Evaluation of expression trees over columns and the built-in functions of the formula language.
//
// A calculated column's tree is evaluated over the rows of the columns it refers to: every node
// gives a GTreeValue, operators and built-ins combine their children's values. Built-ins never stop
// an evaluation: bad data gives NaN rows, and a bad kind of argument (a number where a column is
// needed, a negative count ...) leaves its message in gEvaluationErrorText and gives the built-in's
// starting value.
//
// GUI thread only: gEvaluationErrorText and the random generator are module-wide and not locked, so
// one evaluation runs at a time.

#include "data/GTreeValue.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class GColumn;
class GTreeNode;

// The most rows a formula may ask a built-in to generate (step, constant, randInt, randReal, event
// bins): far beyond any column the program collects, small enough not to exhaust memory.
constexpr size_t kMaxGeneratedRows = 10000000;

// The message of the last argument error of an evaluation; empty when there was none. Callers
// clear it before an evaluation and read it afterwards. GUI thread only.
extern std::wstring gEvaluationErrorText;

// ---- Evaluation over columns

// One input column of an evaluation: its object ID and its rows as the caller chose to read them,
// either copied into values or, when column is set, read in place from that column (every row, NaN
// for a row that holds no valid number, as GColumn::GetValuesWithNANs gives them; values unused).
struct EvaluationInput {
    int32_t columnID = 0;
    std::vector<double> values;
    const GColumn* column = nullptr;

    size_t GetNumRows() const;
};
using EvaluationInputList = std::vector<EvaluationInput>;

// Evaluates the tree (null: nothing happens) over the inputs into out (required; asserted). A
// CAssertException raised inside goes on to the caller; any other exception is dropped and out keeps
// what it held before the call.
void EvaluateTree(const GTreeNode* root, const EvaluationInputList& inputs, GTreeValue* out);
// Evaluates one node into out, its children first (each through EvaluateTree, so an exception in one
// child leaves that child at the default scalar 0.0).
void RecursiveEvaluateTree(const GTreeNode* node, const EvaluationInputList& inputs, GTreeValue& out);

// ---- Argument checks shared by the built-ins
//
// A built-in checks its arguments in order and stops at the first failure; it then returns its
// starting value. The message names the argument by its ordinal and the function by its localized
// name key ("IDSX_max", not "IDSX_max_ENGLISH") and replaces the whole of gEvaluationErrorText.

enum class EArgumentError {
    kShouldBeColumn,          // IDSX_ARGUMENT_SHOULD_BE_COLUMN
    kShouldBeReal,            // IDSX_ARGUMENT_SHOULD_BE_REAL
    kShouldBeInteger,         // IDSX_ARGUMENT_SHOULD_BE_INTEGER
    kShouldBePositive,        // IDSX_ARGUMENT_SHOULD_BE_POSITIVE
    kShouldBePositiveInteger, // IDSX_ARGUMENT_SHOULD_BE_POSITIVE_INTEGER
    kCannotBeZero,            // IDSX_ARGUMENT_CANNOT_BE_ZERO
    kCannotBeNegative         // IDSX_ARGUMENT_CANNOT_BE_NEGATIVE
};

// The message of a failed check of argument 1..7 of the function with the given name key.
std::wstring ArgumentErrorMessage(EArgumentError error, int argumentNumber, const std::wstring& functionKey);
// Sets gEvaluationErrorText to that message; for the checks the helpers below do not cover.
void ReportArgumentError(EArgumentError error, int argumentNumber, const std::wstring& functionKey);

// Each helper returns true when the argument passes; otherwise it reports the error and returns false:
//   if (!CheckArgumentIsColumn(a, 1, L"IDSX_max")) return result;
// A column: fails on a scalar.
bool CheckArgumentIsColumn(const GTreeValue& value, int argumentNumber, const wchar_t* functionKey);
// A single number: fails on a column.
bool CheckArgumentIsReal(const GTreeValue& value, int argumentNumber, const wchar_t* functionKey);
// A single finite whole number: fails on a column, NaN, an infinity or a fraction.
bool CheckArgumentIsInteger(const GTreeValue& value, int argumentNumber, const wchar_t* functionKey);
// A single number greater than 0: fails on a column or a number not greater than 0 (NaN included).
bool CheckArgumentIsPositive(const GTreeValue& value, int argumentNumber, const wchar_t* functionKey);
// A single finite whole number greater than 0.
bool CheckArgumentIsPositiveInteger(const GTreeValue& value, int argumentNumber, const wchar_t* functionKey);
// Not exactly 0: fails on a column or on 0 of either sign (NaN passes).
bool CheckArgumentIsNotZero(const GTreeValue& value, int argumentNumber, const wchar_t* functionKey);
// Not below 0: fails on a column or a number below 0 (NaN passes).
bool CheckArgumentIsNotNegative(const GTreeValue& value, int argumentNumber, const wchar_t* functionKey);

// ---- Settings the built-ins read (the current document's, else those of a new document)

// The process-wide angle unit of the trigonometric built-ins: true for radians (at program start).
// The document keeps it among its settings and sets it; any thread may read it.
bool GetUseRadians();
void SetUseRadians(bool radians);

// The document's "NumDerivativePoints" and "NumSmoothingPoints" (7 without a document).
int32_t CurrentNumDerivativePoints();
int32_t CurrentNumSmoothingPoints();

// Neither NaN nor an infinity.
inline bool IsFiniteNumber(double x) {
    return std::isfinite(x);
}

// ---- Elementary and statistical built-ins

// x NaN or infinite gives NaN; otherwise f(x), x converted from degrees when the document uses them.
double CallWithAngleArgument(double x, double (*f)(double));
// x NaN or infinite gives NaN; otherwise f(x), converted to degrees when the document uses them.
double CallWithAngleResult(double x, double (*f)(double));
// f applied to the scalar, or to each row of a column.
GTreeValue tv_applyToEach(const GTreeValue& a, double (*f)(double));

// The function a per-row built-in (sin, cos, tan, sinh, cosh, tanh, asin, acos, atan, exp, ln, log,
// sqrt, abs, ceil, floor, round, integer) applies to each row, in the angle unit in force now; null
// for any other node type. The built-ins themselves apply it.
using RowFunction = double (*)(double);
RowFunction RowFunctionOf(int32_t nodeType);
// The vector function a per-row built-in computes its rows with (exp, ln, log, sqrt, and sin and cos
// in the angle unit in force now), the same numbers its RowFunctionOf gives; false for any other.
bool VectorFunctionOf(int32_t nodeType, EVectorFunction& f, bool& degrees);

GTreeValue tv_sin(const GTreeValue& a);
GTreeValue tv_cos(const GTreeValue& a);
GTreeValue tv_tan(const GTreeValue& a);
GTreeValue tv_asin(const GTreeValue& a);
GTreeValue tv_acos(const GTreeValue& a);
GTreeValue tv_atan(const GTreeValue& a);
GTreeValue tv_sinh(const GTreeValue& a);
GTreeValue tv_cosh(const GTreeValue& a);
GTreeValue tv_tanh(const GTreeValue& a);
GTreeValue tv_exp(const GTreeValue& a);
GTreeValue tv_ln(const GTreeValue& a);
GTreeValue tv_log(const GTreeValue& a);
GTreeValue tv_sqrt(const GTreeValue& a);
GTreeValue tv_abs(const GTreeValue& a);
GTreeValue tv_ceil(const GTreeValue& a);
GTreeValue tv_floor(const GTreeValue& a);
GTreeValue tv_round(const GTreeValue& a);
GTreeValue tv_integer(const GTreeValue& a);
GTreeValue tv_collapse(const GTreeValue& a);
GTreeValue tv_sum(const GTreeValue& a);
GTreeValue tv_mean(const GTreeValue& a);
GTreeValue tv_median(const GTreeValue& a);
GTreeValue tv_smoothAve(const GTreeValue& a);
GTreeValue tv_delta(const GTreeValue& a);
GTreeValue tv_numRows(const GTreeValue& a);
// The names of the data sets holding a column named like the column of the ID (a text column).
GTreeValue tv_dataSets(const GTreeValue& columnID);
// Rows first..last (from 1; last 0 or less: to each column's end) of every column named like the
// column of the ID, data set after data set; rows beyond a column, or not valid numbers, give NaN.
GTreeValue tv_analysis(const GTreeValue& columnID, const GTreeValue& first, const GTreeValue& last);
// The fitted function of the first curve fit that fits the Y column against the X column, at each of
// the values (a column); an empty column when no fit matches.
GTreeValue tv_ElectrophoresisInterpolate(const GTreeValue& xColumnID, const GTreeValue& yColumnID,
                                         const GTreeValue& values);
// The angle of the point (x, y): y is argument 1, x argument 2.
GTreeValue tv_atan2(const GTreeValue& y, const GTreeValue& x);
GTreeValue tv_TTest(const GTreeValue& a, const GTreeValue& b, const GTreeValue& c, const GTreeValue& d);

// ---- Logic: exactly 1 is true, exactly 0 false; anything else gives a NaN row.

GTreeValue tv_AND(const GTreeValue& a, const GTreeValue& b);
GTreeValue tv_OR(const GTreeValue& a, const GTreeValue& b);
GTreeValue tv_XOR(const GTreeValue& a, const GTreeValue& b);
GTreeValue tv_NOT(const GTreeValue& a);

// ---- Minimum, maximum, modulo and standard deviation

GTreeValue tv_max(const GTreeValue& a);
GTreeValue tv_min(const GTreeValue& a);
// The sample standard deviation (divisor n - 1) of the finite rows.
GTreeValue tv_stddev(const GTreeValue& a);
GTreeValue tv_max2(const GTreeValue& a, const GTreeValue& b);
GTreeValue tv_min2(const GTreeValue& a, const GTreeValue& b);
GTreeValue tv_modulo(const GTreeValue& a, const GTreeValue& b);
// a - b * floor(a / b); NaN when either is not finite or b is 0.
double FlooredModulo(double a, double b);

// ---- Derivatives and smoothing (GMathEngine_Derivatives.cpp, GMathEngine_Smoothing.cpp)

GTreeValue tv_derivative(const GTreeValue& y, const GTreeValue& x);
GTreeValue tv_secondDerivative(const GTreeValue& y, const GTreeValue& x);
GTreeValue tv_derivativeTimeShift(const GTreeValue& y, const GTreeValue& x);
GTreeValue tv_secondDerivativeTimeShift(const GTreeValue& y, const GTreeValue& x);
GTreeValue tv_smoothSG(const GTreeValue& y, const GTreeValue& x);
GTreeValue tv_derivativeSG(const GTreeValue& y, const GTreeValue& x);
GTreeValue tv_secondDerivativeSG(const GTreeValue& y, const GTreeValue& x);

// ---- Generated columns (GMathEngine_Generated.cpp)

GTreeValue tv_constant(const GTreeValue& value, const GTreeValue& count);
GTreeValue tv_randInt(const GTreeValue& a, const GTreeValue& b, const GTreeValue& count);
GTreeValue tv_randReal(const GTreeValue& a, const GTreeValue& b, const GTreeValue& count);

// ---- Distances on the earth (GMathEngine_Distances.cpp)

GTreeValue tv_GreatCircleDistance(const GTreeValue& latitude, const GTreeValue& longitude);
GTreeValue tv_StraightLineDistance(const GTreeValue& latitude, const GTreeValue& longitude,
                                   const GTreeValue& altitude);

// ---- Row operations on columns (GMathEngine_Rows.cpp)

GTreeValue tv_Value(const GTreeValue& offset, const GTreeValue& column);
GTreeValue tv_subset(const GTreeValue& column, const GTreeValue& start, const GTreeValue& step);
GTreeValue tv_collapseIndirect(const GTreeValue& values, const GTreeValue& selectors);
GTreeValue tv_interpolate(const GTreeValue& column);
GTreeValue tv_integral(const GTreeValue& y, const GTreeValue& x);

// ---- Blood pressure from a cuff record (GMathEngine_BloodPressure.cpp)

// The tuning of the analysis, each read from the string table (the defaults when an entry is no
// finite number); the whole numbers truncated toward zero.
struct SBloodPressureSettings {
    double minExperimentLength = 40; // the record must span more; end tests only later than this
    double delayFromMax = 3;         // the analysed stretch starts this long after the maximum
    double errorDrop = 2;            // a drop larger than this over errorDropCount samples: cuff removed
    int32_t errorDropCount = 4;      // below 0 counts as 0
    double lowPressureEnd = 60;      // a pressure below this ends the stretch
    int32_t flattenSize = 200;       // samples per detrending block and peak segment; below 1 counts as 1
    double lowThreshold = 0.25;      // fractions of a segment's largest oscillation that close and open
    double highThreshold = 0.75;     //   a peak
    double noise = 0.1;              // a segment is searched when its thresholds lie further apart
    int32_t minPeaks = 30;           // fewer peaks give no result
    double outlierFactor = 1.8;      // a peak above this times the last accepted one is rejected
    double systolicFraction = 0.45;
    double diastolicFraction = 0.78;
};
SBloodPressureSettings ReadBloodPressureSettings();

// What an analysis is asked for: each given number is set to NaN first, each given list filled only
// when there is a result (the list rows aligned with the input rows).
struct SBloodPressureResults {
    double* systolic = nullptr;
    double* diastolic = nullptr;
    double* pulse = nullptr; // per minute
    double* meanArterialPressure = nullptr;
    std::vector<double>* oscillations = nullptr; // the detrended signal
    std::vector<double>* peaks = nullptr;        // the accepted peaks, NaN between them
};
// Analyses the rows the pressure and time values share. Failures leave the results unset and trace
// why.
void FindSystolicAndDiastolic(const std::vector<double>& pressures, const std::vector<double>& times,
                              const SBloodPressureSettings& settings, SBloodPressureResults& out);
// Arguments: pressure column, time column. The scalars are NaN and the columns one NaN row when
// there is no result.
GTreeValue tv_systolic(const GTreeValue& pressure, const GTreeValue& time);
GTreeValue tv_diastolic(const GTreeValue& pressure, const GTreeValue& time);
GTreeValue tv_pulse(const GTreeValue& pressure, const GTreeValue& time);
GTreeValue tv_meanArterialPressure(const GTreeValue& pressure, const GTreeValue& time);
GTreeValue tv_Oscillations(const GTreeValue& pressure, const GTreeValue& time);
GTreeValue tv_OscillatoryPeaks(const GTreeValue& pressure, const GTreeValue& time);

// ---- Rates, periods and amplitudes of repeating signals (GMathEngine_Rates.cpp)

// Peaks per x unit among rows s..e of y: a peak is the highest point of an excursion above the
// upper of the levels a and b (percent of the rows' range above their minimum), and the signal must
// fall to the lower level before the next one counts. 0 with fewer than two peaks, or when the range
// is not above minimumAmplitude (amplitude, when given, is then left; otherwise it receives the
// range).
double ComputePeakRate(const std::vector<double>& y, const std::vector<double>& x, double a, double b,
                       double minimumAmplitude, size_t s, size_t e, double* amplitude);
// Windows of width w along x (w <= 0: a tenth of the x span), one after the other, or starting every
// step when 0 < step < w; each window's rate sits at the first row past it. Rows where y or x is not
// finite are left out before the windows are laid.
GTreeValue tv_rate(const GTreeValue& y, const GTreeValue& x, const GTreeValue& width, const GTreeValue& a,
                   const GTreeValue& b, const GTreeValue& minimumAmplitude, const GTreeValue& step);
// The range of y in each window of rate's layout without stepping; a and b must be numbers.
GTreeValue tv_amplitude(const GTreeValue& y, const GTreeValue& x, const GTreeValue& a, const GTreeValue& b,
                        const GTreeValue& width);
// The mean x spacing of the peaks (or troughs) in a window of the given width sliding one row at a
// time; each at the row where its window's start plus the first window's length lands. Columns of
// different lengths are read over the rows they share; no rows or a width that is not a positive
// finite number give an empty column.
GTreeValue tv_period(const GTreeValue& y, const GTreeValue& x, const GTreeValue& a, const GTreeValue& b,
                     const GTreeValue& width);
// rate times 60 over the valid rows of the time argument's own column converted to seconds; the NaN
// scalar when the time argument does not come straight from a column.
GTreeValue tv_beatsPerMinute(const GTreeValue& y, const GTreeValue& time, const GTreeValue& width,
                             const GTreeValue& a, const GTreeValue& b, const GTreeValue& minimumAmplitude,
                             const GTreeValue& step);

// ---- Photogate timings (GMathEngine_Photogates.cpp)

// Walks the rows from a row whose start state is startState (exactly 1 or 0) to the next row whose
// end state is endState, passOver such end rows passed over first; the interval's length (elapsed)
// or midpoint time stands at the row that ends it, NaN on every other row. The checks name the
// function by functionKey.
GTreeValue CalculatePhotogateTimes(double startState, double endState, bool elapsed, int32_t passOver,
                                   const GTreeValue& time, const GTreeValue& startStates,
                                   const GTreeValue& endStates, const wchar_t* functionKey);
GTreeValue tv_BlockedToBlocked(const GTreeValue& t, const GTreeValue& a, const GTreeValue& b);
GTreeValue tv_BlockedToUnblocked(const GTreeValue& t, const GTreeValue& a, const GTreeValue& b);
GTreeValue tv_UnblockedToBlocked(const GTreeValue& t, const GTreeValue& a, const GTreeValue& b);
GTreeValue tv_UnblockedToUnblocked(const GTreeValue& t, const GTreeValue& a, const GTreeValue& b);
GTreeValue tv_BlockedMidTimes(const GTreeValue& t, const GTreeValue& a, const GTreeValue& b);
GTreeValue tv_BlockedToUnblockedMidTimes(const GTreeValue& t, const GTreeValue& a, const GTreeValue& b);
GTreeValue tv_UnblockedToBlockedMidTimes(const GTreeValue& t, const GTreeValue& a, const GTreeValue& b);
GTreeValue tv_UnblockedMidTimes(const GTreeValue& t, const GTreeValue& a, const GTreeValue& b);
// From one blocking of the gate to the next but one: a pendulum's full swing.
GTreeValue tv_PendulumPeriod(const GTreeValue& t, const GTreeValue& states);

// ---- Event counts over time (GMathEngine_Events.cpp)

// The events (rows with a finite time and an event value of exactly 1) in each bin of the width,
// bins counted from the first event; at most kMaxGeneratedRows bins (later events are left out).
GTreeValue tv_CountEventsOverTimeY(const GTreeValue& time, const GTreeValue& events, const GTreeValue& width);
// The bin starts: the earliest event time, then one width more each while not past the latest
// event time; at most kMaxGeneratedRows of them.
GTreeValue tv_CountEventsOverTimeX(const GTreeValue& time, const GTreeValue& events, const GTreeValue& width);

// ---- Step sequences (GMathEngine_Step.cpp)

// count values start, start + increment, ... (count a number, or a column whose row count is used),
// after ceil(firstRow) - 1 empty rows and each followed by ceil(gap) empty rows; at most
// kMaxGeneratedRows rows in all.
GTreeValue tv_step(const GTreeValue& start, const GTreeValue& increment, const GTreeValue& count,
                   const GTreeValue& firstRow, const GTreeValue& gap);
// The same sequence on the valid rows of column: the first value on valid row firstValid, the next
// ones after every gap further valid rows, NaN on every other row.
GTreeValue tv_stepColumnBased(const GTreeValue& column, const GTreeValue& start, const GTreeValue& increment,
                              const GTreeValue& firstValid, const GTreeValue& gap);
