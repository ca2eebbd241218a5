// The vector functions against the C library one number at a time (within one unit in the last
// place), their domain rules, and whole powers against the correctly rounded values.

#include "data/GMathEngine.h"
#include "data/GTreeNode.h"
#include "data/GVectorMath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kPi = 3.141592653589793;

// How many representable doubles lie between a and b (0: the same number; NaN only matches NaN).
int64_t UlpsApart(double a, double b) {
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b) ? 0 : INT64_MAX;
    if (a == b)
        return 0;
    if (std::signbit(a) != std::signbit(b))
        return INT64_MAX;
    int64_t x;
    int64_t y;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x > y ? x - y : y - x;
}

// Numbers of every size and sign, and the ones outside the functions' domains.
std::vector<double> Samples() {
    std::vector<double> x = {0.0,   -0.0, 1.0,    -1.0, 0.5,     1e-300,     4.9e-324, 700.0, -745.5,
                             710.0, 1e22, -1e300, kPi,  kPi / 2, 1e15 + 0.3, kNaN,     kInf,  -kInf};
    for (int i = 0; i < 3000; ++i)
        x.push_back(std::ldexp(std::sin(i * 0.7311) + 1.5, i % 61 - 30) * (i % 2 ? -1.0 : 1.0));
    return x;
}

TEST(VectorMathTest, FunctionsAreWithinOneUnitOfTheLibraryAndKeepTheirDomains) {
    const struct {
        EVectorFunction f;
        bool degrees;
        double (*reference)(double);
        const char* name;
    } cases[] = {
        {EVectorFunction::kExp, false, [](double x) { return std::exp(x); }, "exp"},
        {EVectorFunction::kLn, false, [](double x) { return x > 0 ? std::log(x) : kNaN; }, "ln"},
        {EVectorFunction::kLog10, false, [](double x) { return x > 0 ? std::log10(x) : kNaN; }, "log"},
        {EVectorFunction::kSin, false, [](double x) { return std::sin(x); }, "sin"},
        {EVectorFunction::kCos, false, [](double x) { return std::cos(x); }, "cos"},
        {EVectorFunction::kSin, true, [](double x) { return std::sin(x * kPi / 180.0); }, "sin in degrees"},
        {EVectorFunction::kCos, true, [](double x) { return std::cos(x * kPi / 180.0); }, "cos in degrees"},
        {EVectorFunction::kSqrt, false, [](double x) { return x >= 0 ? std::sqrt(x) : kNaN; }, "sqrt"},
    };
    const std::vector<double> x = Samples();
    for (const auto& c : cases) {
        std::vector<double> out(x.size());
        ApplyVectorFunction(c.f, c.degrees, x.data(), out.data(), x.size());
        for (size_t i = 0; i < x.size(); ++i) {
            const double expected = std::isfinite(x[i]) ? c.reference(x[i]) : kNaN;
            // sqrt is correctly rounded, as the library's.
            const int64_t allowed = c.f == EVectorFunction::kSqrt ? 0 : 1;
            ASSERT_LE(UlpsApart(out[i], expected), allowed)
                << c.name << "(" << x[i] << ") = " << out[i] << ", library " << expected;
            // One number alone, and in place, gives the number it gives among others.
            ASSERT_EQ(UlpsApart(ApplyVectorFunctionOne(c.f, c.degrees, x[i]), out[i]), 0) << c.name;
        }
        std::vector<double> inPlace = x;
        ApplyVectorFunction(c.f, c.degrees, inPlace.data(), inPlace.data(), inPlace.size());
        for (size_t i = 0; i < x.size(); ++i)
            ASSERT_EQ(UlpsApart(inPlace[i], out[i]), 0) << c.name;
    }
}

// What kind of number a result is: NaN, an infinity, a zero or a finite number, with its sign.
std::string KindOf(double x) {
    const char* sign = std::signbit(x) ? "-" : "+";
    if (std::isnan(x))
        return "NaN";
    if (std::isinf(x))
        return sign + std::string("inf");
    return sign + std::string(x == 0.0 ? "zero" : "finite");
}

// The last positive number up to which `changed` is false, between lo and hi (false at lo, true at hi).
double LastBefore(double lo, double hi, const std::function<bool(double)>& changed) {
    int64_t a;
    int64_t b;
    std::memcpy(&a, &lo, sizeof a);
    std::memcpy(&b, &hi, sizeof b);
    while (b - a > 1) {
        const int64_t m = a + (b - a) / 2;
        double x;
        std::memcpy(&x, &m, sizeof x);
        (changed(x) ? b : a) = m;
    }
    std::memcpy(&lo, &a, sizeof lo);
    return lo;
}

TEST(VectorMathTest, FormulasOverColumnsAgreeWithTheLibraryAtTheEdgesOfEachFunction) {
    // Each function over a column of the arguments where its results change kind (the last finite
    // result on each side, the last nonzero one, the domain's ends), evaluated in blocks, against the
    // C library one number at a time under the language's domain rules: the same kind of number, and
    // within one unit in the last place.
    const double tiny = std::numeric_limits<double>::denorm_min();
    const double belowOne = std::nextafter(1.0, 0.0);
    const double common[] = {0.0, -0.0, tiny, -tiny, DBL_MIN, DBL_MAX, -DBL_MAX, kInf, -kInf, kNaN};
    struct Case {
        const char* name;
        std::function<GTreeNode*(GTreeNode*)> formula;
        std::function<double(double)> reference;
        std::vector<double> edges;
        bool degrees = false;
    };
    auto function = [](int32_t type) { return [type](GTreeNode* x) { return MakeFunctionNode1(type, x); }; };
    std::vector<Case> cases = {
        {"exp",
         function(kNodeExp),
         [](double x) { return std::exp(x); },
         {709.782712893384, 709.7827128933841, 709.7827111495575, 709.7827111495576, 709.0,
          -708.3964185322641, -708.3964185322642, -745.1332191019411, -745.1332191019412, -745.2, -1000.0,
          -1000.0000000000001, 1e300, -1e300}},
        {"ln",
         function(kNodeLn),
         [](double x) { return x > 0.0 ? std::log(x) : kNaN; },
         {1.0, belowOne, 1.0000000000000002, std::nextafter(DBL_MIN, 0.0), -1.0}},
        {"log",
         function(kNodeLog),
         [](double x) { return x > 0.0 ? std::log10(x) : kNaN; },
         {1.0, belowOne, 10.0, 1e-300, std::nextafter(DBL_MIN, 0.0), -1.0}},
        {"sin",
         function(kNodeSin),
         [](double x) { return std::sin(x); },
         {1e-300, 0x1p-26, kPi, kPi / 2, 1e22, 1e300}},
        {"cos",
         function(kNodeCos),
         [](double x) { return std::cos(x); },
         {1e-300, 0x1p-26, kPi, kPi / 2, 1e22, 1e300}},
        {"sin in degrees",
         function(kNodeSin),
         [](double x) { return std::sin(x * kPi / 180.0); },
         {180.0, 90.0, -90.0, 1e300, 5.7e307, 5.8e307},
         true},
        {"cos in degrees",
         function(kNodeCos),
         [](double x) { return std::cos(x * kPi / 180.0); },
         {180.0, 90.0, -90.0, 1e300, 5.7e307, 5.8e307},
         true},
        {"sqrt",
         function(kNodeSqrt),
         [](double x) { return x >= 0.0 ? std::sqrt(x) : kNaN; },
         {1.0, 2.0, -1.0}},
    };
    // Whole powers: squares, the exact products, and pow beyond them; the edges where the power
    // leaves zero and becomes infinite are searched for.
    for (int power : {2, 3, 4, 5, 7, 8, 15, 16, 17, -1, -2, -3}) {
        const auto library = [power](double x) { return std::pow(x, power); };
        const auto nonzero = [&](double x) { return library(x) != 0.0; };
        const auto infinite = [&](double x) { return std::isinf(library(x)); };
        const double zeroEdge = power > 0 ? LastBefore(tiny, 1.0, nonzero)
                                          : LastBefore(1.0, DBL_MAX, [&](double x) { return !nonzero(x); });
        const double infiniteEdge = power > 0 ? LastBefore(1.0, DBL_MAX, infinite)
                                              : LastBefore(tiny, 1.0, [&](double x) { return !infinite(x); });
        std::vector<double> edges = {1.0, -1.0, 2.0, std::pow(2.0, 1000.0 / power),
                                     std::pow(2.0, -900.0 / power)};
        for (double edge : {zeroEdge, infiniteEdge})
            for (double x : {edge, std::nextafter(edge, 0.0), std::nextafter(edge, kInf)})
                edges.insert(edges.end(), {x, -x});
        const char* name = power == 2 ? "square" : power <= 16 && power > 0 ? "whole power" : "pow";
        cases.push_back({name, [power](GTreeNode* x) { return MakePowerNode(x, MakeNumberNode(power, "")); },
                         library, edges});
    }
    struct StRadiansAfter {
        ~StRadiansAfter() { SetUseRadians(true); }
    } radiansAfter;
    for (const Case& c : cases) {
        SetUseRadians(!c.degrees);
        std::vector<double> x = c.edges;
        x.insert(x.end(), std::begin(common), std::end(common));
        const EvaluationInputList inputs = {{7, x}};
        GTreeNodePtr tree(c.formula(MakeColumnNode("!7.")));
        GTreeValue value;
        EvaluateTree(tree.get(), inputs, &value);
        ASSERT_EQ(value.values.size(), x.size()) << c.name;
        for (size_t i = 0; i < x.size(); ++i) {
            const double expected = std::isfinite(x[i]) ? c.reference(x[i]) : kNaN;
            const double got = value.values[i];
            EXPECT_EQ(KindOf(got), KindOf(expected)) << c.name << "(" << x[i] << ") = " << got;
            EXPECT_LE(UlpsApart(got, expected), 1)
                << c.name << "(" << x[i] << ") = " << got << ", library " << expected;
        }
    }
    // The largest argument whose exponential is a finite number.
    EXPECT_EQ(ApplyVectorFunctionOne(EVectorFunction::kExp, false, 709.782712893384), 1.7976931348622732e308);
}

TEST(VectorMathTest, WholePowersAreCorrectlyRounded) {
    // Bases whose powers the C library's pow rounds the wrong way, with the correctly rounded power.
    const struct {
        double x;
        int power;
        double expected;
    } cases[] = {{-0x1.8b9fdea1ec5efp+14, 3, -0x1.d86eaaf7d27e2p+43},
                 {-0x1.74335456f6459p-10, 5, -0x1.9fc802927814fp-48},
                 {0x1.6655897df048dp+6, 7, 0x1.50e3b479cbddfp+45},
                 {0x1.6b6e3e6e74c7ep-7, 3, 0x1.6e3b0c0bef4dap-20},
                 {0x1.f3feadd48b00bp-10, 5, 0x1.c6b95099f7dap-46},
                 {-0x1.f458aaae6f823p-18, 7, -0x1.b3c9c3ef1e1b7p-120},
                 // Out of the exact range the power is pow's: overflow, underflow, zeros with their signs.
                 {1e200, 3, kInf},
                 {-1e200, 3, -kInf},
                 {1e-200, 5, 0.0},
                 {-0.0, 3, -0.0},
                 {0.0, 4, 0.0},
                 {3.0, 16, 43046721.0},
                 {-2.0, 9, -512.0},
                 {kNaN, 3, kNaN},
                 {kInf, 4, kNaN}};
    for (const auto& c : cases) {
        EXPECT_EQ(UlpsApart(WholePowerOfRow(c.x, c.power), c.expected), 0)
            << c.x << "^" << c.power << " = " << WholePowerOfRow(c.x, c.power);
        if (!std::isfinite(c.x))
            continue;
        EXPECT_EQ(std::signbit(WholePowerOfRow(c.x, c.power)), std::signbit(c.expected)) << c.x;
    }
    // Over many numbers: within one unit of pow, and the same alone as among others.
    const std::vector<double> x = Samples();
    for (int power = 3; power <= 16; ++power) {
        std::vector<double> out(x.size());
        ApplyWholePower(power, x.data(), out.data(), x.size());
        for (size_t i = 0; i < x.size(); ++i) {
            const double expected = std::isfinite(x[i]) ? std::pow(x[i], power) : kNaN;
            ASSERT_LE(UlpsApart(out[i], expected), 1) << x[i] << "^" << power;
            ASSERT_EQ(UlpsApart(WholePowerOfRow(x[i], power), out[i]), 0) << x[i] << "^" << power;
        }
    }
    EXPECT_TRUE(IsSmallWholePower(3.0));
    EXPECT_TRUE(IsSmallWholePower(16.0));
    for (double power : {2.0, 17.0, 3.5, -3.0, kNaN, 1e300})
        EXPECT_FALSE(IsSmallWholePower(power)) << power;
}

TEST(VectorMathTest, OperatorsAndSquaresRoundAsOneOperationPerRow) {
    // Rows against the same operation one number at a time, bit for bit: every operand place, in place,
    // lengths that leave a part of a vector over, zeros of both signs as divisors.
    std::vector<double> a = Samples();
    std::vector<double> b = Samples();
    std::rotate(b.begin(), b.begin() + 7, b.end());
    for (size_t i = 0; i < b.size(); i += 13)
        b[i] = i % 2 ? -0.0 : 0.0;
    const struct {
        EVectorOperator op;
        double (*one)(double, double);
        const char* name;
    } cases[] = {
        {EVectorOperator::kAdd, [](double x, double y) { return x + y; }, "+"},
        {EVectorOperator::kSubtract, [](double x, double y) { return x - y; }, "-"},
        {EVectorOperator::kMultiply, [](double x, double y) { return x * y; }, "*"},
        {EVectorOperator::kDivide, [](double x, double y) { return y == 0.0 ? kNaN : x / y; }, "/"},
    };
    for (const auto& c : cases) {
        for (size_t count : {a.size(), size_t(1), size_t(7), size_t(13)}) {
            std::vector<double> rows(count), left(count), right(count), inPlace(b.begin(), b.begin() + count);
            ApplyOperator(c.op, a.data(), b.data(), rows.data(), count);
            ApplyOperatorNumberLeft(c.op, 2.5, b.data(), left.data(), count);
            ApplyOperatorNumberRight(c.op, a.data(), -0.0, right.data(), count);
            ApplyOperator(c.op, a.data(), inPlace.data(), inPlace.data(), count);
            for (size_t i = 0; i < count; ++i) {
                ASSERT_EQ(UlpsApart(rows[i], c.one(a[i], b[i])), 0) << a[i] << c.name << b[i];
                ASSERT_EQ(std::signbit(rows[i]), std::signbit(c.one(a[i], b[i]))) << a[i] << c.name << b[i];
                ASSERT_EQ(UlpsApart(left[i], c.one(2.5, b[i])), 0) << "2.5" << c.name << b[i];
                ASSERT_EQ(UlpsApart(right[i], c.one(a[i], -0.0)), 0) << a[i] << c.name << "-0";
                ASSERT_EQ(UlpsApart(inPlace[i], rows[i]), 0) << a[i] << c.name << b[i] << " in place";
            }
        }
    }
    std::vector<double> squares(a.size());
    ApplySquare(a.data(), squares.data(), a.size());
    ApplySquare(a.data(), a.data(), 5); // in place, a part of a vector
    for (size_t i = 0; i < squares.size(); ++i) {
        const double x = i < 5 ? Samples()[i] : a[i];
        ASSERT_EQ(UlpsApart(squares[i], std::isfinite(x) ? x * x : kNaN), 0) << x;
        if (i < 5)
            ASSERT_EQ(UlpsApart(a[i], squares[i]), 0) << x;
    }
}

} // namespace
