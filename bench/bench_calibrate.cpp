// Calibrating 1,000,000 raw readings per equation type: the calibration object's CalibrateData
// called through the base class, as the sensors call it, against the same computation written as a
// plain loop over the readings (coefficients in locals, the same guards, reversal and offset).
//
// The plain loop calls its formula once per reading, as the sensors' value path calls CalibrateData:
// inlined into the loop, the compiler would hoist the guards on the sensor's settings (reverse, the
// legal range) out of it and turn the simpler formulas into vector code over several readings, which
// no caller that has one reading at a time can have. Before timing, each pair checks that both give
// the same values.
#include "collect/brain/GCollectHost.h"
#include "collect/calibration/GKDXDataCalibration.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr size_t kReadings = 1000000;

// The formula of each equation type, inlined into the plain loop.
template <int32_t Type> inline double Equation(double x, const double* k) {
    if constexpr (Type == 1)
        return k[0] + k[1] * x;
    else if constexpr (Type == 2)
        return k[0] + k[1] * x + k[2] * x * x;
    else if constexpr (Type == 3)
        return k[0] * std::pow(x, k[1]);
    else if constexpr (Type == 4)
        return k[0] * std::pow(k[1], x);
    else if constexpr (Type == 5)
        return k[0] + k[1] * std::log(x);
    else if constexpr (Type == 6)
        return k[0] + k[1] * std::log(1.0 / x);
    else if constexpr (Type == 7)
        return k[0] * std::exp(k[1] * x);
    else if constexpr (Type == 8)
        return k[0] * std::exp(k[1] / x);
    else if constexpr (Type == 9)
        return k[0] * std::pow(x, k[1] * x);
    else if constexpr (Type == 10)
        return k[0] * std::pow(x, k[1] / x);
    else if constexpr (Type == 11)
        return 1.0 / (k[0] * k[1] * std::log(k[2] * x));
    else if constexpr (Type == 12) {
        double l = std::log(x * 15000.0 / (5.0 - x));
        return 1.0 / (k[0] + k[1] * l + k[2] * l * l * l);
    } else if constexpr (Type == 13) // the room temperature is asked at every reading
        return x * (331.0 + 0.6 * GetCollectHost().GetTemperatureInCelsius()) * 0.5;
    else if constexpr (Type == 14) // k: the scale per count and the origin
        return x * k[0] - k[1];
    else if constexpr (Type == 16)
        return (x - 1.0) / k[1] + k[0];
    else
        return x; // identity, heat pulser
}

// What CalibrateData computes, with the same guards: non-finite readings pass, the legal ranges of
// the linear and motion equations and their offset, the zero guards of the modified equations, the
// thermistor's divider range, reversal. Never inlined into the loop, nor specialised for its arguments.
template <int32_t Type>
#if defined(__clang__)
__attribute__((noinline))
#else
__attribute__((noipa))
#endif
double
Formula(double x, const double* k, bool reverse, double offset, double legalMin, double legalMax) {
    if (!std::isfinite(x))
        return Type == 12 ? NAN : x;
    if constexpr (Type == 0)
        return x;
    if constexpr (Type == 1) {
        if (std::isfinite(legalMin) && std::isfinite(legalMax) && (x < legalMin || x > legalMax))
            return NAN;
    }
    if constexpr (Type == 6 || Type == 8 || Type == 10) {
        if (x == 0.0)
            return 0.0;
    }
    if constexpr (Type == 12) {
        if (!(x > 0.0 && x < 5.0))
            return NAN;
    }
    double y = Equation<Type>(x, k);
    if constexpr (Type == 13) {
        if (std::isfinite(legalMin) && std::isfinite(legalMax) && (y < legalMin || y > legalMax))
            return NAN;
        if (!std::isfinite(y))
            return y;
    }
    if constexpr (Type == 1 || Type == 13)
        y += offset;
    return reverse ? -y : y;
}

struct SEquation {
    std::vector<double> k;
    const wchar_t* idName;
    double first; // the lowest raw reading
    double step;  // between readings
};

// By equation type: coefficients and raw readings inside each equation's domain.
const SEquation kEquations[] = {
    {{}, L"", 0, 5e-6},
    {{1, 2}, L"", 0, 5e-6},
    {{1, 2, 3}, L"", 0, 5e-6},
    {{2, 3}, L"", 0, 5e-6},
    {{2, 3}, L"", 0, 5e-6},
    {{1, 2}, L"", 1e-6, 5e-6},
    {{1, 2}, L"", 1e-6, 5e-6},
    {{2, 0.5}, L"", 0, 5e-6},
    {{2, -1}, L"", 1e-6, 5e-6},
    {{2, 1}, L"", 1e-6, 5e-6},
    {{2, 4}, L"", 1e-6, 5e-6},
    {{1, 2, 3}, L"", 1e-6, 5e-6},
    {{0.001, 0.0002, 0}, L"", 1e-6, 4.9e-6},
    {{}, L"", 0, 1e-8},
    {{360, 0}, L"RMSANGLE_DEGREE", 0, 1},
    {{0}, L"", 0, 5e-6},
    {{0, 20}, L"", 1, 1},
};

std::vector<double> Readings(const SEquation& equation) {
    std::vector<double> raw(kReadings);
    for (size_t i = 0; i < kReadings; ++i)
        raw[i] = equation.first + equation.step * static_cast<double>(i);
    return raw;
}

std::unique_ptr<GKDXDataCalibration> Calibration(int32_t type) {
    const SEquation& equation = kEquations[type];
    SCalibrationRecord record;
    record.m_EquationType = type;
    record.m_Coefficients = equation.k;
    record.m_IDName = equation.idName;
    return std::unique_ptr<GKDXDataCalibration>(CreateCalibrationObject(record, nullptr));
}

// The plain loop's coefficients: the record's, or for the rotary equation its scale and origin.
void PlainCoefficients(int32_t type, double (&k)[3]) {
    const SEquation& equation = kEquations[type];
    for (size_t i = 0; i < 3; ++i)
        k[i] = i < equation.k.size() ? equation.k[i] : 0.0;
    if (type == kCalibrationRotary) {
        k[0] = 1.0 / equation.k[0] * 360.0;   // RMSANGLE_DEGREE, not four-times counting
        k[1] = kEquations[type].first * k[0]; // the first reading is the origin
    }
}

// Do both give the same values over the readings?
template <int32_t Type> bool SameValues(const std::vector<double>& raw) {
    std::unique_ptr<GKDXDataCalibration> calibration = Calibration(Type);
    double k[3];
    PlainCoefficients(Type, k);
    for (double x : raw) {
        double a = calibration->CalibrateData(x, false, 0.0);
        double b = Formula<Type>(x, k, false, 0.0, NAN, NAN);
        if (!(a == b || (std::isnan(a) && std::isnan(b))))
            return false;
    }
    return true;
}

template <int32_t Type> void BM_CalibrateData(benchmark::State& state) {
    const SEquation& equation = kEquations[Type];
    std::unique_ptr<GKDXDataCalibration> calibration = Calibration(Type);
    std::vector<double> raw = Readings(equation);
    std::vector<double> values(kReadings);
    for (auto _ : state) {
        GKDXDataCalibration* object = calibration.get();
        benchmark::DoNotOptimize(object);
        for (size_t i = 0; i < kReadings; ++i)
            values[i] = object->CalibrateData(raw[i], false, 0.0);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
}

template <int32_t Type> void BM_PlainLoop(benchmark::State& state) {
    const SEquation& equation = kEquations[Type];
    std::vector<double> raw = Readings(equation);
    if (!SameValues<Type>(raw)) {
        state.SkipWithError("the plain loop's values differ from the calibration's");
        return;
    }
    std::vector<double> values(kReadings);
    double k[3];
    PlainCoefficients(Type, k);
    bool reverse = false;
    double offset = 0.0;
    double legalMin = NAN;
    double legalMax = NAN;
    for (auto _ : state) {
        benchmark::DoNotOptimize(k);
        benchmark::DoNotOptimize(reverse);
        benchmark::DoNotOptimize(offset);
        benchmark::DoNotOptimize(legalMin);
        benchmark::DoNotOptimize(legalMax);
        for (size_t i = 0; i < kReadings; ++i)
            values[i] = Formula<Type>(raw[i], k, reverse, offset, legalMin, legalMax);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
}

} // namespace

#define CALIBRATION_PAIR(type)                                                                               \
    BENCHMARK_TEMPLATE(BM_CalibrateData, type)->Unit(benchmark::kMillisecond);                               \
    BENCHMARK_TEMPLATE(BM_PlainLoop, type)->Unit(benchmark::kMillisecond)

CALIBRATION_PAIR(0);
CALIBRATION_PAIR(1);
CALIBRATION_PAIR(2);
CALIBRATION_PAIR(3);
CALIBRATION_PAIR(4);
CALIBRATION_PAIR(5);
CALIBRATION_PAIR(6);
CALIBRATION_PAIR(7);
CALIBRATION_PAIR(8);
CALIBRATION_PAIR(9);
CALIBRATION_PAIR(10);
CALIBRATION_PAIR(11);
CALIBRATION_PAIR(12);
CALIBRATION_PAIR(13);
CALIBRATION_PAIR(14);
CALIBRATION_PAIR(15);
CALIBRATION_PAIR(16);

BENCHMARK_MAIN();
