#pragma once
// The kernels four numbers at a time (GVectorMath_AVX2.cpp, compiled for AVX2 and FMA) and what they
// share with the rest of GVectorMath. Only GVectorMath.cpp calls them, on processors that have both.

#include "data/GVectorMath.h"

#include <cstddef>

// Whole powers between these bounds keep every partial product and its rounding error exact.
constexpr double kSmallestExactWholePower = 0x1p-900;
constexpr double kLargestExactWholePower = 0x1p+1000;

// A whole power outside those bounds, or of a number that is not finite (NaN then).
double WholePowerFallback(double x, int power);

// SLEEF's exponential is infinite from a little below the largest argument whose exponential is
// finite (709.782712893384); above this bound the C library's exponential stands in.
constexpr double kLargestVectorExpArgument = 709.0;
double ExpFallback(double x);

void ApplyVectorFunctionAVX2(EVectorFunction f, bool degrees, const double* in, double* out, size_t count);
void ApplyWholePowerAVX2(int power, const double* in, double* out, size_t count);
void ApplySquareAVX2(const double* in, double* out, size_t count);
void ApplyOperatorAVX2(EVectorOperator op, const double* a, const double* b, double* out, size_t count);
void ApplyOperatorNumberLeftAVX2(EVectorOperator op, double a, const double* b, double* out, size_t count);
void ApplyOperatorNumberRightAVX2(EVectorOperator op, const double* a, double b, double* out, size_t count);
