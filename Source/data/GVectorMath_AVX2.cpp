// The vector functions and whole powers four numbers at a time. This file alone is compiled for AVX2
// and FMA (and without contracting products and sums): it includes no library header with inline
// functions, so no code built for those instructions can stand in for code the rest of the program
// shares, and it runs only where GVectorMath.cpp found them.
#include "data/GVectorMath_Private.h"

#include <immintrin.h>
#include <sleef.h>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kLargest = 1.7976931348623157e308;

__m256d NaN4() {
    return _mm256_set1_pd(__builtin_nan(""));
}

__m256d Finite4(__m256d x) {
    const __m256d magnitude = _mm256_andnot_pd(_mm256_set1_pd(-0.0), x);
    return _mm256_cmp_pd(magnitude, _mm256_set1_pd(kLargest), _CMP_LE_OQ);
}

template <EVectorFunction F> __m256d Function4(__m256d x, bool degrees) {
    __m256d valid = Finite4(x);
    __m256d r;
    switch (F) {
    case EVectorFunction::kExp:
        r = Sleef_expd4_u10avx2(x);
        break;
    case EVectorFunction::kLn:
        valid = _mm256_and_pd(valid, _mm256_cmp_pd(x, _mm256_setzero_pd(), _CMP_GT_OQ));
        r = Sleef_logd4_u10avx2(x);
        break;
    case EVectorFunction::kLog10:
        valid = _mm256_and_pd(valid, _mm256_cmp_pd(x, _mm256_setzero_pd(), _CMP_GT_OQ));
        r = Sleef_log10d4_u10avx2(x);
        break;
    case EVectorFunction::kSin:
    case EVectorFunction::kCos:
        if (degrees)
            x = _mm256_div_pd(_mm256_mul_pd(x, _mm256_set1_pd(kPi)), _mm256_set1_pd(180.0));
        r = F == EVectorFunction::kSin ? Sleef_sind4_u10avx2(x) : Sleef_cosd4_u10avx2(x);
        break;
    case EVectorFunction::kSqrt:
        valid = _mm256_and_pd(valid, _mm256_cmp_pd(x, _mm256_setzero_pd(), _CMP_GE_OQ));
        r = _mm256_sqrt_pd(x);
        break;
    }
    return _mm256_blendv_pd(NaN4(), r, valid);
}

// The last few numbers of an array go through the same vector code, padded with ones.
template <class Kernel> void Over(const double* in, double* out, size_t count, Kernel kernel) {
    size_t i = 0;
    for (; i + 4 <= count; i += 4)
        kernel(in + i, out + i);
    if (i < count) {
        double pad[4] = {1.0, 1.0, 1.0, 1.0};
        __builtin_memcpy(pad, in + i, (count - i) * sizeof(double));
        kernel(pad, pad);
        __builtin_memcpy(out + i, pad, (count - i) * sizeof(double));
    }
}

// The exponential of the lanes whose argument lies above SLEEF's range, from the C library (rare:
// kept out of the loop).
__attribute__((noinline)) void FixExp4(__m256d x, int lanes, double* four) {
    double xs[4];
    _mm256_storeu_pd(xs, x);
    for (int lane = 0; lane < 4; ++lane)
        if (lanes & (1 << lane))
            four[lane] = ExpFallback(xs[lane]);
}

template <EVectorFunction F> void Apply4(bool degrees, const double* in, double* out, size_t count) {
    Over(in, out, count, [degrees](const double* x, double* r) {
        const __m256d v = _mm256_loadu_pd(x);
        _mm256_storeu_pd(r, Function4<F>(v, degrees));
        if (F == EVectorFunction::kExp) {
            const __m256d high = _mm256_and_pd(
                _mm256_cmp_pd(v, _mm256_set1_pd(kLargestVectorExpArgument), _CMP_GT_OQ), Finite4(v));
            if (const int lanes = _mm256_movemask_pd(high))
                FixExp4(v, lanes, r);
        }
    });
}

// One step of the exact products: (hi, lo) * x kept as a pair.
inline void PairTimes(__m256d x, __m256d& hi, __m256d& lo) {
    const __m256d p = _mm256_mul_pd(hi, x);
    const __m256d t = _mm256_fmadd_pd(lo, x, _mm256_fmsub_pd(hi, x, p));
    hi = _mm256_add_pd(p, t);
    lo = _mm256_sub_pd(t, _mm256_sub_pd(hi, p));
}

// The last product, rounded once.
inline __m256d PairTimesRounded(__m256d x, __m256d hi, __m256d lo) {
    const __m256d p = _mm256_mul_pd(hi, x);
    return _mm256_add_pd(p, _mm256_fmadd_pd(lo, x, _mm256_fmsub_pd(hi, x, p)));
}

// Which of the four powers r lie in the exact range (bit k for lane k).
inline int InExactRange(__m256d r) {
    const __m256d a = _mm256_andnot_pd(_mm256_set1_pd(-0.0), r);
    return _mm256_movemask_pd(
        _mm256_and_pd(_mm256_cmp_pd(a, _mm256_set1_pd(kSmallestExactWholePower), _CMP_GE_OQ),
                      _mm256_cmp_pd(a, _mm256_set1_pd(kLargestExactWholePower), _CMP_LE_OQ)));
}

// The fallback's powers of x in the lanes of four that are outside the exact range (rare: kept out
// of the loop).
__attribute__((noinline)) void FixWholePowers(int power, __m256d x, int inRange, double* four) {
    double xs[4];
    _mm256_storeu_pd(xs, x);
    for (int lane = 0; lane < 4; ++lane)
        if (!(inRange & (1 << lane)))
            four[lane] = WholePowerFallback(xs[lane], power);
}

// x^power of eight numbers from exact products, as WholePowerOfRow computes it one number at a time;
// the two halves' products are independent, so they overlap in the processor. out may be in.
inline void WholePower8(int power, const double* in, double* out) {
    const __m256d x0 = _mm256_loadu_pd(in);
    const __m256d x1 = _mm256_loadu_pd(in + 4);
    __m256d hi0 = x0;
    __m256d hi1 = x1;
    __m256d lo0 = _mm256_setzero_pd();
    __m256d lo1 = _mm256_setzero_pd();
    for (int k = 2; k < power; ++k) {
        PairTimes(x0, hi0, lo0);
        PairTimes(x1, hi1, lo1);
    }
    const __m256d r0 = PairTimesRounded(x0, hi0, lo0);
    const __m256d r1 = PairTimesRounded(x1, hi1, lo1);
    _mm256_storeu_pd(out, r0);
    _mm256_storeu_pd(out + 4, r1);
    const int inRange0 = InExactRange(r0);
    const int inRange1 = InExactRange(r1);
    if (inRange0 != 0xF)
        FixWholePowers(power, x0, inRange0, out);
    if (inRange1 != 0xF)
        FixWholePowers(power, x1, inRange1, out + 4);
}

// A kernel of eight numbers over an array; the last few go through it padded with ones.
template <class Kernel> void Over8(const double* in, double* out, size_t count, Kernel kernel) {
    size_t i = 0;
    for (; i + 8 <= count; i += 8)
        kernel(in + i, out + i);
    if (i < count) {
        double pad[8] = {1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0};
        __builtin_memcpy(pad, in + i, (count - i) * sizeof(double));
        kernel(pad, pad);
        __builtin_memcpy(out + i, pad, (count - i) * sizeof(double));
    }
}

// ---- the operators

struct SAdd4 {
    __m256d operator()(__m256d x, __m256d y) const { return _mm256_add_pd(x, y); }
};
struct SSubtract4 {
    __m256d operator()(__m256d x, __m256d y) const { return _mm256_sub_pd(x, y); }
};
struct SMultiply4 {
    __m256d operator()(__m256d x, __m256d y) const { return _mm256_mul_pd(x, y); }
};
struct SDivide4 {
    __m256d operator()(__m256d x, __m256d y) const {
        const __m256d zero = _mm256_cmp_pd(y, _mm256_setzero_pd(), _CMP_EQ_OQ);
        return _mm256_blendv_pd(_mm256_div_pd(x, y), NaN4(), zero);
    }
};

// An operand of an operator: rows, four at a time or one (in the lowest lane), or a number.
struct SRows {
    const double* rows;
    __m256d Load(size_t i) const { return _mm256_loadu_pd(rows + i); }
    __m256d LoadOne(size_t i) const { return _mm256_set1_pd(rows[i]); }
};
struct SNumber {
    __m256d number;
    __m256d Load(size_t) const { return number; }
    __m256d LoadOne(size_t) const { return number; }
};

// op over the rows, eight at a time; both operands are loaded before the results are stored, so out
// may be either operand's rows.
template <class Op, class A, class B> void OperateRows(Op op, A a, B b, double* out, size_t count) {
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256d a0 = a.Load(i);
        const __m256d a1 = a.Load(i + 4);
        const __m256d b0 = b.Load(i);
        const __m256d b1 = b.Load(i + 4);
        _mm256_storeu_pd(out + i, op(a0, b0));
        _mm256_storeu_pd(out + i + 4, op(a1, b1));
    }
    for (; i < count; ++i)
        out[i] = _mm256_cvtsd_f64(op(a.LoadOne(i), b.LoadOne(i)));
}

template <class A, class B> void Operate(EVectorOperator op, A a, B b, double* out, size_t count) {
    switch (op) {
    case EVectorOperator::kAdd:
        return OperateRows(SAdd4(), a, b, out, count);
    case EVectorOperator::kSubtract:
        return OperateRows(SSubtract4(), a, b, out, count);
    case EVectorOperator::kMultiply:
        return OperateRows(SMultiply4(), a, b, out, count);
    case EVectorOperator::kDivide:
        return OperateRows(SDivide4(), a, b, out, count);
    }
}

} // namespace

void ApplyVectorFunctionAVX2(EVectorFunction f, bool degrees, const double* in, double* out, size_t count) {
    switch (f) {
    case EVectorFunction::kExp:
        return Apply4<EVectorFunction::kExp>(degrees, in, out, count);
    case EVectorFunction::kLn:
        return Apply4<EVectorFunction::kLn>(degrees, in, out, count);
    case EVectorFunction::kLog10:
        return Apply4<EVectorFunction::kLog10>(degrees, in, out, count);
    case EVectorFunction::kSin:
        return Apply4<EVectorFunction::kSin>(degrees, in, out, count);
    case EVectorFunction::kCos:
        return Apply4<EVectorFunction::kCos>(degrees, in, out, count);
    case EVectorFunction::kSqrt:
        return Apply4<EVectorFunction::kSqrt>(degrees, in, out, count);
    }
}

void ApplyWholePowerAVX2(int power, const double* in, double* out, size_t count) {
    Over8(in, out, count, [power](const double* x, double* r) { WholePower8(power, x, r); });
}

void ApplySquareAVX2(const double* in, double* out, size_t count) {
    Over(in, out, count, [](const double* x, double* r) {
        const __m256d v = _mm256_loadu_pd(x);
        _mm256_storeu_pd(r, _mm256_blendv_pd(NaN4(), _mm256_mul_pd(v, v), Finite4(v)));
    });
}

void ApplyOperatorAVX2(EVectorOperator op, const double* a, const double* b, double* out, size_t count) {
    Operate(op, SRows{a}, SRows{b}, out, count);
}

void ApplyOperatorNumberLeftAVX2(EVectorOperator op, double a, const double* b, double* out, size_t count) {
    Operate(op, SNumber{_mm256_set1_pd(a)}, SRows{b}, out, count);
}

void ApplyOperatorNumberRightAVX2(EVectorOperator op, const double* a, double b, double* out, size_t count) {
    Operate(op, SRows{a}, SNumber{_mm256_set1_pd(b)}, out, count);
}
