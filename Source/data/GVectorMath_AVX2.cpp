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

template <EVectorFunction F> void Apply4(bool degrees, const double* in, double* out, size_t count) {
    Over(in, out, count, [degrees](const double* x, double* r) {
        _mm256_storeu_pd(r, Function4<F>(_mm256_loadu_pd(x), degrees));
    });
}

// x^power from exact products, as WholePowerOfRow computes it one number at a time.
void WholePower4(int power, const double* in, double* four) {
    const __m256d x = _mm256_loadu_pd(in);
    __m256d hi = x;
    __m256d lo = _mm256_setzero_pd();
    for (int k = 2; k < power; ++k) {
        const __m256d p = _mm256_mul_pd(hi, x);
        const __m256d t = _mm256_fmadd_pd(lo, x, _mm256_fmsub_pd(hi, x, p));
        hi = _mm256_add_pd(p, t);
        lo = _mm256_sub_pd(t, _mm256_sub_pd(hi, p));
    }
    const __m256d p = _mm256_mul_pd(hi, x);
    const __m256d r = _mm256_add_pd(p, _mm256_fmadd_pd(lo, x, _mm256_fmsub_pd(hi, x, p)));
    const __m256d a = _mm256_andnot_pd(_mm256_set1_pd(-0.0), r);
    const __m256d inRange =
        _mm256_and_pd(_mm256_cmp_pd(a, _mm256_set1_pd(kSmallestExactWholePower), _CMP_GE_OQ),
                      _mm256_cmp_pd(a, _mm256_set1_pd(kLargestExactWholePower), _CMP_LE_OQ));
    const int mask = _mm256_movemask_pd(inRange);
    if (mask == 0xF) {
        _mm256_storeu_pd(four, r);
        return;
    }
    double xs[4];
    _mm256_storeu_pd(xs, x);
    _mm256_storeu_pd(four, r);
    for (int lane = 0; lane < 4; ++lane)
        if (!(mask & (1 << lane)))
            four[lane] = WholePowerFallback(xs[lane], power);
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
    Over(in, out, count, [power](const double* x, double* r) { WholePower4(power, x, r); });
}
