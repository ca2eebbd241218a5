// The vector functions two numbers at a time with SSE2, and the choice (once, at the first call) of
// the kernels four at a time on processors with AVX2 and FMA. The file is compiled without
// contracting a product and a sum into one fused operation, so the arithmetic rounds as written.
#include "data/GVectorMath.h"
#include "data/GVectorMath_Private.h"

#include <sleef.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <immintrin.h>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kPi = 3.141592653589793;

bool HasAVX2() {
    static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    return has;
}

// x^power from exact products: the partial power is kept as a pair hi + lo and each step multiplies
// it by x with the product's rounding error recovered by a fused multiply-add. Out of range (or x not
// finite) the caller falls back.
double WholePowerPairs(double x, int power) {
    double hi = x;
    double lo = 0.0;
    for (int k = 2; k < power; ++k) {
        const double p = hi * x;
        const double t = std::fma(lo, x, std::fma(hi, x, -p));
        hi = p + t;
        lo = t - (hi - p);
    }
    const double p = hi * x;
    return p + std::fma(lo, x, std::fma(hi, x, -p));
}

bool InExactPowerRange(double r) {
    const double a = std::fabs(r);
    return a >= kSmallestExactWholePower && a <= kLargestExactWholePower;
}

// ---- two at a time (SSE2)

__m128d Finite2(__m128d x) {
    const __m128d magnitude = _mm_andnot_pd(_mm_set1_pd(-0.0), x);
    return _mm_cmple_pd(magnitude, _mm_set1_pd(DBL_MAX));
}

template <EVectorFunction F> __m128d Function2(__m128d x, bool degrees) {
    __m128d valid = Finite2(x);
    __m128d r;
    switch (F) {
    case EVectorFunction::kExp:
        r = Sleef_expd2_u10(x);
        break;
    case EVectorFunction::kLn:
        valid = _mm_and_pd(valid, _mm_cmpgt_pd(x, _mm_setzero_pd()));
        r = Sleef_logd2_u10(x);
        break;
    case EVectorFunction::kLog10:
        valid = _mm_and_pd(valid, _mm_cmpgt_pd(x, _mm_setzero_pd()));
        r = Sleef_log10d2_u10(x);
        break;
    case EVectorFunction::kSin:
    case EVectorFunction::kCos:
        if (degrees)
            x = _mm_div_pd(_mm_mul_pd(x, _mm_set1_pd(kPi)), _mm_set1_pd(180.0));
        r = F == EVectorFunction::kSin ? Sleef_sind2_u10(x) : Sleef_cosd2_u10(x);
        break;
    case EVectorFunction::kSqrt:
        valid = _mm_and_pd(valid, _mm_cmpge_pd(x, _mm_setzero_pd()));
        r = _mm_sqrt_pd(x);
        break;
    }
    return _mm_or_pd(_mm_and_pd(valid, r), _mm_andnot_pd(valid, _mm_set1_pd(kNaN)));
}

// The exponential of the lanes whose argument lies above SLEEF's range, from the C library (rare:
// kept out of the loop).
__attribute__((noinline)) void FixExp2(__m128d x, int lanes, double* two) {
    double xs[2];
    _mm_storeu_pd(xs, x);
    for (int lane = 0; lane < 2; ++lane)
        if (lanes & (1 << lane))
            two[lane] = ExpFallback(xs[lane]);
}

// Two results of F from two arguments into out.
template <EVectorFunction F> void Store2(bool degrees, __m128d x, double* out) {
    _mm_storeu_pd(out, Function2<F>(x, degrees));
    if (F == EVectorFunction::kExp) {
        const __m128d high = _mm_and_pd(_mm_cmpgt_pd(x, _mm_set1_pd(kLargestVectorExpArgument)),
                                        _mm_cmple_pd(x, _mm_set1_pd(DBL_MAX)));
        if (const int lanes = _mm_movemask_pd(high))
            FixExp2(x, lanes, out);
    }
}

template <EVectorFunction F> void Apply2(bool degrees, const double* in, double* out, size_t count) {
    size_t i = 0;
    for (; i + 2 <= count; i += 2)
        Store2<F>(degrees, _mm_loadu_pd(in + i), out + i);
    if (i < count) {
        double pad[2] = {in[i], 1.0};
        Store2<F>(degrees, _mm_loadu_pd(pad), pad);
        out[i] = pad[0];
    }
}

// The operators one number at a time, for processors without AVX2.
struct SAdd {
    double operator()(double x, double y) const { return x + y; }
};
struct SSubtract {
    double operator()(double x, double y) const { return x - y; }
};
struct SMultiply {
    double operator()(double x, double y) const { return x * y; }
};
struct SDivide {
    double operator()(double x, double y) const { return y == 0.0 ? kNaN : x / y; }
};

// op over the rows; `a` or `b` null stands for the number in aNumber or bNumber.
template <class Op>
void Operate(Op op, const double* a, double aNumber, const double* b, double bNumber, double* out,
             size_t count) {
    if (!a) {
        for (size_t i = 0; i < count; ++i)
            out[i] = op(aNumber, b[i]);
    } else if (!b) {
        for (size_t i = 0; i < count; ++i)
            out[i] = op(a[i], bNumber);
    } else {
        for (size_t i = 0; i < count; ++i)
            out[i] = op(a[i], b[i]);
    }
}

void OperateOneByOne(EVectorOperator op, const double* a, double aNumber, const double* b, double bNumber,
                     double* out, size_t count) {
    switch (op) {
    case EVectorOperator::kAdd:
        return Operate(SAdd(), a, aNumber, b, bNumber, out, count);
    case EVectorOperator::kSubtract:
        return Operate(SSubtract(), a, aNumber, b, bNumber, out, count);
    case EVectorOperator::kMultiply:
        return Operate(SMultiply(), a, aNumber, b, bNumber, out, count);
    case EVectorOperator::kDivide:
        return Operate(SDivide(), a, aNumber, b, bNumber, out, count);
    }
}

} // namespace

double WholePowerFallback(double x, int power) {
    return std::isfinite(x) ? std::pow(x, power) : kNaN;
}

double ExpFallback(double x) {
    return std::exp(x);
}

void ApplyVectorFunction(EVectorFunction f, bool degrees, const double* in, double* out, size_t count) {
    if (HasAVX2()) {
        ApplyVectorFunctionAVX2(f, degrees, in, out, count);
        return;
    }
    switch (f) {
    case EVectorFunction::kExp:
        return Apply2<EVectorFunction::kExp>(degrees, in, out, count);
    case EVectorFunction::kLn:
        return Apply2<EVectorFunction::kLn>(degrees, in, out, count);
    case EVectorFunction::kLog10:
        return Apply2<EVectorFunction::kLog10>(degrees, in, out, count);
    case EVectorFunction::kSin:
        return Apply2<EVectorFunction::kSin>(degrees, in, out, count);
    case EVectorFunction::kCos:
        return Apply2<EVectorFunction::kCos>(degrees, in, out, count);
    case EVectorFunction::kSqrt:
        return Apply2<EVectorFunction::kSqrt>(degrees, in, out, count);
    }
}

double ApplyVectorFunctionOne(EVectorFunction f, bool degrees, double x) {
    ApplyVectorFunction(f, degrees, &x, &x, 1);
    return x;
}

double WholePowerOfRow(double x, int power) {
    const double r = WholePowerPairs(x, power);
    return InExactPowerRange(r) ? r : WholePowerFallback(x, power);
}

void ApplyWholePower(int power, const double* in, double* out, size_t count) {
    if (HasAVX2()) {
        ApplyWholePowerAVX2(power, in, out, count);
        return;
    }
    for (size_t i = 0; i < count; ++i)
        out[i] = WholePowerOfRow(in[i], power);
}

void ApplySquare(const double* in, double* out, size_t count) {
    if (HasAVX2()) {
        ApplySquareAVX2(in, out, count);
        return;
    }
    for (size_t i = 0; i < count; ++i) {
        const double x = in[i];
        out[i] = std::fabs(x) <= DBL_MAX ? x * x : kNaN;
    }
}

void ApplyOperator(EVectorOperator op, const double* a, const double* b, double* out, size_t count) {
    if (HasAVX2())
        ApplyOperatorAVX2(op, a, b, out, count);
    else
        OperateOneByOne(op, a, 0.0, b, 0.0, out, count);
}

void ApplyOperatorNumberLeft(EVectorOperator op, double a, const double* b, double* out, size_t count) {
    if (HasAVX2())
        ApplyOperatorNumberLeftAVX2(op, a, b, out, count);
    else
        OperateOneByOne(op, nullptr, a, b, 0.0, out, count);
}

void ApplyOperatorNumberRight(EVectorOperator op, const double* a, double b, double* out, size_t count) {
    if (HasAVX2())
        ApplyOperatorNumberRightAVX2(op, a, b, out, count);
    else
        OperateOneByOne(op, a, 0.0, nullptr, b, out, count);
}
