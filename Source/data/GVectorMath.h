#pragma once
// Elementary functions over arrays of numbers, several numbers per instruction, with the domain rules
// of the formula language: a number that is not finite gives NaN, and so does ln or log of a number
// not above 0 and sqrt of a negative number.
//
// exp, ln, log, sin and cos come from SLEEF's vector functions, within one unit in the last place of
// the exact value (the C library's scalar functions are within one half to one unit too, so the two
// differ by at most one unit), and give a finite, infinite, zero or NaN result for the same arguments
// as the C library's (SLEEF's exp overflows early, so the top of its range is the C library's); sqrt is the
// correctly rounded root, the same as std::sqrt. Whole powers 3 to 16 are the correctly rounded powers, from
// exact products.
//
// A processor with AVX2 and FMA works on four numbers at a time, any other x86-64 processor on two.
// Every number gives the same result wherever it stands in an array and whether it is computed alone
// (ApplyVectorFunctionOne) or among others, so blocks of rows can be evaluated in any order.

#include <cstddef>

enum class EVectorFunction { kExp, kLn, kLog10, kSin, kCos, kSqrt };

// f of every number of in into out (which may be in). sin and cos take degrees when `degrees` is
// set (x * pi / 180 in radians); the other functions ignore it.
void ApplyVectorFunction(EVectorFunction f, bool degrees, const double* in, double* out, size_t count);
// f of one number, the same result as in an array.
double ApplyVectorFunctionOne(EVectorFunction f, bool degrees, double x);

// The exponents WholePowerOfRow takes.
inline bool IsSmallWholePower(double power) {
    return power >= 3.0 && power <= 16.0 && power == static_cast<double>(static_cast<int>(power));
}
// x to a whole power from 3 to 16, correctly rounded; x finite. Where the power or its rounding
// errors leave the normal range of doubles (overflow, results below 2^-900) it is std::pow's.
double WholePowerOfRow(double x, int power);
// WholePowerOfRow of every number of in into out (which may be in), NaN for a number that is not
// finite.
void ApplyWholePower(int power, const double* in, double* out, size_t count);
// x * x of every number of in into out (which may be in), NaN for a number that is not finite.
void ApplySquare(const double* in, double* out, size_t count);

// The four operators of the formula language row by row, rounded as one operation each; a division
// by exactly 0 gives NaN. out may be either operand's rows.
enum class EVectorOperator { kAdd, kSubtract, kMultiply, kDivide };
// a[i] op b[i]
void ApplyOperator(EVectorOperator op, const double* a, const double* b, double* out, size_t count);
// a op b[i]
void ApplyOperatorNumberLeft(EVectorOperator op, double a, const double* b, double* out, size_t count);
// a[i] op b
void ApplyOperatorNumberRight(EVectorOperator op, const double* a, double b, double* out, size_t count);
