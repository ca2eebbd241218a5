// The row operations (Value, subset, collapseIndirect, interpolate, integral) and the distances on the
// earth (GreatCircleDistance, StraightLineDistance).

#include "BuiltinTestSupport.h"

#include <functional>

using namespace builtin_test;

namespace {

// Evaluates the row and distance built-ins on small columns and compares the results with expected
// rows worked out by hand or from closed formulas. Each test fills a table of named cases whose
// lambdas make the calls, and the fixture's two loops run them: one for calls that succeed, one
// for calls refused by their argument checks. Both kinds read the global gEvaluationErrorText,
// which has to be empty after good calls and hold the exact message after a refused one. The
// distance tests share the radius below, so their expectations are in kilometres.
constexpr double kPi = 3.141592653589793;
constexpr double kEarthRadiusKm = 6378.135;

// The call is stored rather than its result, so the built-in runs inside the loop, under the trace
// that names the case. Lambdas may capture a test's locals by reference because the table is used
// up before the test returns.
struct SRowCase {
    const char* name;
    std::function<GTreeValue()> call;
    std::vector<double> expected;
};

// The message serves twice: as the expected text and as the trace label of the case.
struct SErrorCase {
    std::function<GTreeValue()> call;
    // Value and the two distances give 0 when they refuse an argument; subset, collapseIndirect,
    // interpolate and integral give NaN.
    bool startsAtZero; // the default value rather than the NaN scalar
    const wchar_t* message;
};

class BuiltinRowTest : public ::testing::Test {
protected:
    void ExpectRows(const std::vector<SRowCase>& cases, double tolerance = 1e-12) {
        for (const SRowCase& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_TRUE(IsColumn(c.call(), c.expected, tolerance));
        }
        // Checked once after the whole table, so a failure here does not tell which case left the
        // text.
        EXPECT_TRUE(gEvaluationErrorText.empty());
    }
    void ExpectErrors(const std::vector<SErrorCase>& cases) {
        for (const SErrorCase& c : cases) {
            SCOPED_TRACE(WideToUTF8String(c.message));
            // Neighbouring cases often expect the same message, so without this a text left by the
            // previous call could pass for this one's.
            gEvaluationErrorText.clear();
            const GTreeValue result = c.call();
            EXPECT_TRUE(c.startsAtZero ? IsZeroScalar(result) : IsNaNScalar(result));
            EXPECT_EQ(gEvaluationErrorText, c.message);
        }
    }
    // Has to live as long as the test: it supplies the short texts the error cases compare with
    // and clears the evaluation message at both ends.
    ArgumentMessages fMessages;
};

// Row i takes the value from row i + shift, and rows whose source lies outside the column become
// NaN. The shift 4294967297 is 2^32 + 1: cut to 32 bits it would act as 1 and give {2, NaN, 4,
// NaN}.
TEST_F(BuiltinRowTest, ValueShiftsByWholeRows) {
    const GTreeValue c = Col({1, 2, kNaN, 4});
    ExpectRows({
        {"earlier", [&] { return tv_Value(Num(-1), c); }, {kNaN, 1, 2, kNaN}},
        {"later", [&] { return tv_Value(Num(2), c); }, {kNaN, 4, kNaN, kNaN}},
        {"none", [&] { return tv_Value(Num(0), c); }, {1, 2, kNaN, 4}},
        {"past the end", [&] { return tv_Value(Num(4), c); }, {kNaN, kNaN, kNaN, kNaN}},
        {"far beyond 32 bits", [&] { return tv_Value(Num(4294967297.0), c); }, {kNaN, kNaN, kNaN, kNaN}},
        {"far before", [&] { return tv_Value(Num(-1e300), c); }, {kNaN, kNaN, kNaN, kNaN}},
        {"empty", [&] { return tv_Value(Num(1), Col({})); }, {}},
    });
}

// The start counts usable values from 1, and the result keeps the column's length with NaN in the
// dropped rows. Signs are ignored: start -3 acts as 3, and step -2.9 acts as 2, keeping the usable
// values numbered 0, 2 and 4, which are 1, 4 and 6.
TEST_F(BuiltinRowTest, SubsetKeepsEveryKthUsableValue) {
    const GTreeValue c = Col({1, 2, kNaN, 4, 5, 6});
    // Expected whenever nothing is dropped: a step that is NaN or smaller than 1 in size acts as
    // 1, and start 0 acts as start 1.
    const std::vector<double> all = {1, 2, kNaN, 4, 5, 6};
    ExpectRows({
        // The usable values are counted 0 to 4; numbers 1 and 3 survive.
        {"start 2 step 2", [&] { return tv_subset(c, Num(2), Num(2)); }, {kNaN, 2, kNaN, kNaN, 5, kNaN}},
        {"step 0", [&] { return tv_subset(c, Num(1), Num(0)); }, all},
        {"step -0.5", [&] { return tv_subset(c, Num(1), Num(-0.5)); }, all},
        {"step NaN", [&] { return tv_subset(c, Num(1), Num(kNaN)); }, all},
        {"start 0", [&] { return tv_subset(c, Num(0), Num(1)); }, all},
        {"negative start", [&] { return tv_subset(c, Num(-3), Num(1)); }, {kNaN, kNaN, kNaN, 4, 5, 6}},
        {"step floored", [&] { return tv_subset(c, Num(1), Num(-2.9)); }, {1, kNaN, kNaN, 4, kNaN, 6}},
        {"infinite step", [&] { return tv_subset(c, Num(2), Num(kInf)); }, {kNaN, 2, kNaN, kNaN, kNaN, kNaN}},
        {"start past the end",
         [&] { return tv_subset(c, Num(1e300), Num(1)); },
         {kNaN, kNaN, kNaN, kNaN, kNaN, kNaN}},
    });
}

TEST_F(BuiltinRowTest, CollapseIndirectAndInterpolate) {
    ExpectRows({
        {"collapse",
         [] {
             // A row is kept when its indicator is finite, so 0 keeps 30 while NaN drops 20. The
             // fifth indicator has no value beside it and adds no row.
             return tv_collapseIndirect(Col({10, 20, 30, 40}), Col({1, kNaN, 0, 7, 9}));
         },
         {10, 30, 40}},
        {"collapse keeps NaN values",
         [] {
             // Only the indicator decides: the NaN value stays, and the 3 goes because its
             // indicator is infinite.
             return tv_collapseIndirect(Col({kNaN, 2, 3}), Col({1, 1, -kInf}));
         },
         {kNaN, 2}},
        {"interpolate",
         [] {
             // The gap from 2 to 8 spans three rows, so each row adds (8 - 2) / 3 = 2. Rows
             // outside the usable values copy the nearest one instead of extending the line.
             return tv_interpolate(Col({kNaN, 2, kNaN, kNaN, 8, kNaN}));
         },
         {2, 2, 4, 6, 8, 8}},
        {"interpolate over an infinity",
         [] {
             // An infinity is a gap like NaN, so row 2 becomes the midpoint of 1 and 3.
             return tv_interpolate(Col({1, kInf, 3, kNaN}));
         },
         {1, 2, 3, 3}},
        {"interpolate one value",
         [] {
             return tv_interpolate(Col({kNaN, 5}));
         },
         {5, 5}},
        {"interpolate two gaps",
         [] {
             return tv_interpolate(Col({0, kNaN, 2, kNaN, kNaN, 5}));
         },
         {0, 1, 2, 3, 4, 5}},
    });
    // With nothing to interpolate from, the result is a NaN scalar, not a column of NaN, and no
    // argument message is involved.
    EXPECT_TRUE(IsNaNScalar(tv_interpolate(Col({kNaN, kNaN}))));
    EXPECT_TRUE(IsNaNScalar(tv_interpolate(Col({}))));
}

TEST_F(BuiltinRowTest, IntegralAccumulatesTrapezoids) {
    ExpectRows({
        {"uneven x",
         [] {
             // y comes first and x second: the widths 1 and 2 at height 1 give the running sums 1
             // and 3.
             return tv_integral(Col({1, 1, 1}), Col({0, 1, 3}));
         },
         {0, 1, 3}},
        // A gap adds the trapezoid across it.
        {"gap",
         [] {
             return tv_integral(Col({1, kNaN, 1}), Col({0, 1, 3}));
         },
         {0, kNaN, 3}},
        {"first row missing",
         [] {
             // The sum starts with 0 at the first usable row; the next adds (1 + 3) / 2 * 1 = 2.
             return tv_integral(Col({kNaN, 1, 3}), Col({0, 1, 2}));
         },
         {kNaN, 0, 2}},
        {"x decreasing",
         [] {
             // The width keeps its sign: the mean 2 times -1 gives -2.
             return tv_integral(Col({1, 3}), Col({1, 0}));
         },
         {0, -2}},
        {"shorter x",
         [] {
             // The result is as long as the shorter column, unlike the distances, which fill up to
             // the longer one with NaN.
             return tv_integral(Col({2, 2, 2, 2}), Col({0, 1}));
         },
         {0, 2}},
    });
    EXPECT_TRUE(IsNaNScalar(tv_integral(Col({}), Col({1, 2}))));
    EXPECT_TRUE(IsNaNScalar(tv_integral(Col({1, 2}), Col({}))));
}

TEST_F(BuiltinRowTest, BadArgumentsAreRefusedWithTheFunctionsMessage) {
    // A valid column, so that each case has just one wrong argument and the ordinal in the message
    // is unambiguous.
    const GTreeValue c = Col({1, 2, 3});
    ExpectErrors({
        {[&] { return tv_Value(Num(0.5), c); }, true, L"Value: 1st integer"},
        {[&] { return tv_Value(Num(kInf), c); }, true, L"Value: 1st integer"},
        {[&] { return tv_Value(Num(kNaN), c); }, true, L"Value: 1st integer"},
        {[&] { return tv_Value(c, c); }, true, L"Value: 1st integer"},
        {[&] { return tv_Value(Num(1), Num(2)); }, true, L"Value: 2nd column"},
        {[&] { return tv_subset(Num(1), Num(1), Num(1)); }, false, L"subset: 1st column"},
        {[&] { return tv_subset(c, Num(1.5), Num(1)); }, false, L"subset: 2nd integer"},
        {[&] { return tv_subset(c, c, Num(1)); }, false, L"subset: 2nd integer"},
        {[&] { return tv_subset(c, Num(1), c); }, false, L"subset: 3rd real"},
        {[&] { return tv_collapseIndirect(Num(1), c); }, false, L"collapseIndirect: 1st column"},
        {[&] { return tv_collapseIndirect(c, Num(1)); }, false, L"collapseIndirect: 2nd column"},
        {[&] { return tv_interpolate(Num(1)); }, false, L"interpolate: 1st column"},
        {[&] { return tv_integral(Num(1), c); }, false, L"integral: 1st column"},
        {[&] { return tv_integral(c, Num(1)); }, false, L"integral: 2nd column"},
        {[&] { return tv_GreatCircleDistance(Num(1), c); }, true, L"GreatCircleDistance: 1st column"},
        {[&] { return tv_GreatCircleDistance(c, Num(1)); }, true, L"GreatCircleDistance: 2nd column"},
        {[&] { return tv_StraightLineDistance(Num(1), c, c); }, true, L"StraightLineDistance: 1st column"},
        {[&] { return tv_StraightLineDistance(c, Num(1), c); }, true, L"StraightLineDistance: 2nd column"},
        {[&] { return tv_StraightLineDistance(c, c, Num(1)); }, true, L"StraightLineDistance: 3rd column"},
    });
}

TEST_F(BuiltinRowTest, DistancesMeasureEachStepFromTheLastUsableFix) {
    const double degreeOfEquator = kPi / 180 * kEarthRadiusKm;
    const double chord = 2 * kEarthRadiusKm * std::sin(0.5 * kPi / 180);
    // The haversine formula for two fixes on the same latitude, where the latitude term drops out.
    const double oneDegreeAtLatitude10 =
        2 * kEarthRadiusKm * std::asin(std::cos(10 * kPi / 180) * std::sin(0.5 * kPi / 180));
    ExpectRows(
        {
            {"one fix", [] { return tv_GreatCircleDistance(Col({10}), Col({20})); }, {kNaN}},
            {"one degree of the equator",
             [] {
                 return tv_GreatCircleDistance(Col({0, 0}), Col({0, 1}));
             },
             {kNaN, degreeOfEquator}},
            {"gap",
             [] {
                 // The middle row lacks a latitude, so the last row is measured from the first:
                 // longitude 20 to 21 at latitude 10.
                 return tv_GreatCircleDistance(Col({10, kNaN, 10}), Col({20, 20, 21}));
             },
             {kNaN, kNaN, oneDegreeAtLatitude10}},
            {"lengths 5 and 3",
             [] {
                 return tv_GreatCircleDistance(Col({0, 0, 0, 0, 0}), Col({0, 1, 2}));
             },
             {kNaN, degreeOfEquator, degreeOfEquator, kNaN, kNaN}},
            {"quarter and half the earth",
             [] {
                 return tv_GreatCircleDistance(Col({0, 90, -90}), Col({0, 0, 0}));
             },
             {kNaN, kPi / 2 * kEarthRadiusKm, kPi * kEarthRadiusKm}},
            // A step of about a metre keeps its digits.
            {"one metre",
             [] {
                 // The cosine of this angle is only about 1.5e-14 below 1, so an arc cosine would
                 // keep roughly two digits.
                 return tv_GreatCircleDistance(Col({0, 0}), Col({0, 1e-5}));
             },
             {kNaN, 1e-5 * degreeOfEquator}},
            {"altitude only",
             [] {
                 // Altitudes are in metres and distances in kilometres: 350 - 100 = 250 m gives
                 // 0.25.
                 return tv_StraightLineDistance(Col({0, 0}), Col({0, 0}), Col({100, 350}));
             },
             {kNaN, 0.25}},
            {"chord",
             [] {
                 return tv_StraightLineDistance(Col({0, 0}), Col({0, 1}), Col({0, 0}));
             },
             {kNaN, chord}},
            {"opposite and perpendicular",
             [] {
                 return tv_StraightLineDistance(Col({0, 0, 0}), Col({0, 180, 90}), Col({0, 0, 0}));
             },
             {kNaN, 2 * kEarthRadiusKm, std::sqrt(2.0) * kEarthRadiusKm}},
            {"lengths 5, 3 and 4",
             [] {
                 // The climb of 1000 m and the descent both count as 1, as distances have no sign.
                 // Row 4 still has an altitude but no longitude, so it is NaN.
                 return tv_StraightLineDistance(Col({0, 0, 0, 0, 0}), Col({0, 0, 0}), Col({0, 1000, 0, 0}));
             },
             {kNaN, 1, 1, kNaN, kNaN}},
        },
        1e-11);
    // Literal values guard the formulas used as expectations above. Arc and chord differ by about
    // 0.0015 km, well beyond the tolerance, so a mix-up of the two would show.
    EXPECT_NEAR(degreeOfEquator, 111.3195, 5e-5);
    EXPECT_NEAR(chord, 111.3180, 5e-5);
}

TEST_F(BuiltinRowTest, IdenticalFixesAreZeroApart) {
    // For these latitudes cos^2 + sin^2 rounds past 1, so an arc cosine of the central angle's cosine
    // would give NaN; a repeated fix must give 0.
    const std::vector<double> latitudes = {-84.470637, -55.908685, 0.94052, 49.562785, 45.500927250047305};
    // Paired with the latitudes by index, so both lists need the same length.
    const std::vector<double> longitudes = {-122.6, 151.2, 179.9999, 0.5, -45.67891234};
    for (size_t i = 0; i < latitudes.size(); ++i) {
        SCOPED_TRACE(i);
        const GTreeValue lat = Col({latitudes[i], latitudes[i], latitudes[i]});
        const GTreeValue lon = Col({longitudes[i], longitudes[i], longitudes[i]});
        EXPECT_TRUE(IsColumn(tv_GreatCircleDistance(lat, lon), {kNaN, 0, 0}));
        EXPECT_TRUE(IsColumn(tv_StraightLineDistance(lat, lon, Col({123.4, 123.4, 123.4})), {kNaN, 0, 0}));
    }
}

} // namespace
