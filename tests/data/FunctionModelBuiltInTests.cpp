// Built-in curve-fit equations against a numpy reference, their partial derivatives against central
// differences, the texts of a model and its document element.
#include "NumericalTestSupport.h"
#include "TestDataHost.h"
#include "TestSupport.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GMessenger.h"
#include "core/GTextUtils_Resources.h"
#include "data/GDataWorld.h"
#include "data/GFunctionModel.h"
#include "data/GMathEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

namespace {

// Matched with EXPECT_EQ, since infinity equals itself while the difference of two infinities is
// NaN and would fail within any tolerance.
constexpr double kInf = std::numeric_limits<double>::infinity();

// Equations are read against the data world (they name no column).
class FunctionModelTest : public ::testing::Test {
protected:
    GDataWorld fWorld{nullptr};
};

struct Reference {
    double n;
    std::vector<double> coefficients;
};

// Row layout is n first, then the coefficients: a row 2 5 1 gives n = 2 and {5, 1}. The map is
// taken by non-const reference because operator[] may insert; a missing table comes back empty and
// at(0) then throws. The row must hold at least n.
Reference ReferenceFor(std::map<std::string, NumericTable>& fixture, int type) {
    const std::vector<double>& row = fixture["model_" + std::to_string(type)].at(0);
    return {row[0], std::vector<double>(row.begin() + 1, row.end())};
}

TEST_F(FunctionModelTest, BuiltInEveryTypeEqualsTheReferenceOnAGrid) {
    auto fixture = ReadNumericFixture("math/function_models.txt");
    for (int type = 0; type < kBuiltInModelTypes; ++type) {
        const Reference reference = ReferenceFor(fixture, type);
        GFunctionModel model(nullptr);
        model.SetModelType(type, reference.n, L"x");
        // Checked before the coefficients are set, so the count is the one the model type itself
        // brings.
        EXPECT_EQ(model.GetCoefficientCount(), reference.coefficients.size()) << type;
        model.SetCoefficients(reference.coefficients);
        const auto suffix = "_" + std::to_string(type);
        for (const auto& point : fixture["values" + suffix]) {
            const double y = model.CalculateValue(point[0]);
            // Relative above 1 and absolute below it: a reference of 500 allows 5e-10, one of
            // 0.001 allows 1e-12.
            EXPECT_NEAR(y, point[1], 1e-12 * std::max(1.0, std::fabs(point[1])))
                << "type " << type << " at " << point[0];
        }
        // A type without such a table gets an empty one from operator[], and the loop runs zero
        // times.
        for (const auto& point : fixture["infinite" + suffix])
            EXPECT_EQ(model.CalculateValue(point[0]), kInf) << "type " << type << " at " << point[0];
        for (const auto& point : fixture["nan" + suffix])
            EXPECT_TRUE(std::isnan(model.CalculateValue(point[0]))) << "type " << type << " at " << point[0];
    }
}

TEST_F(FunctionModelTest, BuiltInPartialsAgreeWithCentralDifferences) {
    auto fixture = ReadNumericFixture("math/function_models.txt");
    // The sine's derivatives depend on the angle unit: in degrees the chain rule adds a factor of
    // pi/180 to the partials by rate and phase.
    for (bool radians : {true, false}) {
        SetUseRadians(radians);
        for (int type = 0; type < kBuiltInModelTypes; ++type) {
            const Reference reference = ReferenceFor(fixture, type);
            GFunctionModel model(nullptr);
            model.SetModelType(type, reference.n, L"x");
            // The points stay clear of x = 0, where type 10, for one, returns a substitute value
            // and partials of 1 that no difference quotient would match.
            for (double x : {0.7, 1.3, 2.0}) {
                std::vector<double> a = reference.coefficients;
                // Steep exponentials leave central differences no digits; a gentle rate tests the same.
                if (type == 11 || type == 13 || type == 15)
                    a[1] = 0.8;
                double y = 0;
                std::vector<double> partials;
                ASSERT_TRUE(model.CalculateValueAndPartials(x, a, y, partials)) << type;
                ASSERT_EQ(partials.size(), a.size());
                for (size_t i = 0; i < a.size(); ++i) {
                    // The step grows with the coefficient: 1000 moves by 1e-3, 0.2 by 1e-6. A much
                    // smaller step would drown in rounding, a much larger one in the curve's
                    // bending.
                    const double h = 1e-6 * std::max(1.0, std::fabs(a[i]));
                    // Both start from the unmoved set, so only coefficient i differs: {2, 3} with
                    // i = 1 gives {2, 3.000003} and {2, 2.999997}.
                    std::vector<double> up = a, down = a;
                    up[i] += h;
                    down[i] -= h;
                    double yUp = 0, yDown = 0;
                    std::vector<double> ignored;
                    model.CalculateValueAndPartials(x, up, yUp, ignored);
                    model.CalculateValueAndPartials(x, down, yDown, ignored);
                    // The even terms of the expansion cancel between the two sides, so the error
                    // shrinks with h squared and not just with h.
                    const double numeric = (yUp - yDown) / (2 * h);
                    EXPECT_NEAR(partials[i], numeric, 1e-5 * std::max(1.0, std::fabs(numeric)))
                        << "type " << type << " coefficient " << i << " at " << x << " radians " << radians;
                }
            }
        }
    }
    // The angle unit is program-wide; it goes back to radians for the tests that run after this
    // one.
    SetUseRadians(true);
}

TEST_F(FunctionModelTest, BuiltInOutOfRangePointsDuringAFit) {
    struct Case {
        int type;
        double n;
        std::vector<double> a;
        double x;
        double y;
        std::vector<double> partials;
    };
    // Every partial is expected as 1. Types 6 to 10 give the first coefficient times 1e30, the
    // later types plain 1e30. The products are written out because the comparison is exact, and 3
    // * 1e30 after rounding need not be the same double as 3e30.
    const Case cases[] = {
        {6, 1, {2, -1}, 0, 2 * 1e30, {1, 1}}, {6, 1, {2, 0.5}, -1, 2 * 1e30, {1, 1}},
        {7, -1, {3}, 0, 3 * 1e30, {1}},       {8, 1, {4}, 0, 4 * 1e30, {1}},
        {9, 1, {4}, 0, 4 * 1e30, {1}},        {10, 2, {5, 1}, 0, 5 * 1e30, {1, 1}},
        {12, 1, {5, 1}, -1, 1e30, {1, 1}},    {14, 1, {5, -1}, 1, 1e30, {1, 1}},
        {17, 1, {0, 1}, 1, 1e30, {1, 1}},     {18, 1, {1, 1, 0, 1}, 1, 1e30, {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        GFunctionModel model(nullptr);
        model.SetModelType(c.type, c.n, L"x");
        double y = 0;
        std::vector<double> partials;
        // Success is reported even though the point is out of range, so the fit can go on from a
        // finite value.
        EXPECT_TRUE(model.CalculateValueAndPartials(c.x, c.a, y, partials)) << c.type;
        EXPECT_EQ(y, c.y) << c.type;
        EXPECT_EQ(partials, c.partials) << c.type;
    }
    // Exponents are held within 90 during a fit where the value itself is invalid.
    GFunctionModel power10(nullptr);
    power10.SetModelType(13, 1, L"x");
    // The power of ten is 95 * 1. A double could hold 1e95, so the infinity comes from the model's
    // own limit on exponents and not from overflow.
    power10.SetCoefficients({1, 95});
    EXPECT_EQ(power10.CalculateValue(1), kInf);
    double y = 0;
    std::vector<double> partials;
    // The same coefficients passed as trial values: the exponent 95 is cut to 90 and the result is
    // finite.
    ASSERT_TRUE(power10.CalculateValueAndPartials(1, {1, 95}, y, partials));
    EXPECT_EQ(y, 1e90);

    // A sine argument past 1e30 stops the fit with error 6; the value is NaN until it is cleared.
    GFunctionModel sine(nullptr);
    sine.SetModelType(16, 1, L"x");
    EXPECT_FALSE(sine.CalculateValueAndPartials(1, {1, 1e31, 0, 0}, y, partials));
    EXPECT_EQ(sine.GetFitError(), 6);
    // At x = 0 the argument is harmless, so the NaN shows that the model keeps the error from the
    // earlier call.
    EXPECT_TRUE(std::isnan(sine.CalculateValue(0)));
    // Too few trial coefficients cannot be evaluated.
    EXPECT_FALSE(sine.CalculateValueAndPartials(1, {1, 1}, y, partials));
}

TEST_F(FunctionModelTest, BuiltInValueEdgeCases) {
    struct Case {
        int type;
        double n;
        std::vector<double> c;
        double x;
        double y;
    };
    // The limit of 90 acts differently at each end. Type 11 with rate 100 has exponent +100 at x =
    // -1 and gives infinity, but exponent -100 at x = 1 is held at -90. For type 7 the power
    // decides whether a negative x is valid: (-4)^0.5 is not real, while 3 * (-4)^2 = 48.
    const Case cases[] = {
        {7, 0.5, {1}, -4, kInf},        {7, 2, {3}, -4, 48},
        {11, 1, {1, 100, 0}, -1, kInf}, {11, 1, {1, 100, 0}, 1, std::exp(-90.0)},
        {6, 1, {1, 95}, 2, kInf},       {17, 1, {0, 1}, 1, kInf},
    };
    for (const Case& c : cases) {
        GFunctionModel model(nullptr);
        model.SetModelType(c.type, c.n, L"x");
        model.SetCoefficients(c.c);
        EXPECT_EQ(model.CalculateValue(c.x), c.y) << c.type << " at " << c.x;
    }
    GFunctionModel offset(nullptr);
    offset.SetModelType(2, 1, L"x");
    offset.SetCoefficients({1, 2, 3});
    // Taken before the offset is switched on. The offset is subtracted from x, and 4.5, 1.25 and
    // 3.25 are exact in binary, so the two results can be compared for equality.
    const double plain = offset.CalculateValue(4.5 - 1.25);
    offset.SetTimeOffset(true, 1.25);
    EXPECT_EQ(offset.CalculateValue(4.5), plain);

    // In degrees the sine takes its argument in degrees.
    SetUseRadians(false);
    GFunctionModel sine(nullptr);
    sine.SetModelType(16, 1, L"x");
    // 2 * sin(30 * 1 + 0) + 1 = 2 in degrees; with 30 taken as radians it would be about -0.98.
    sine.SetCoefficients({2, 30, 0, 1});
    EXPECT_NEAR(sine.CalculateValue(1), 2.0, 1e-15);
    SetUseRadians(true);
}

TEST_F(FunctionModelTest, BuiltInTangentWeighsTheNearestPairsMost) {
    // y = x^3: the pair at +-i h gives 3x^2 + (i h)^2; weights 3, 2, 1 give 3x^2 + 20/6 h^2.
    TestDataHost host;
    // A cubic is the lowest power that shows the weights: for a line or parabola each symmetric
    // pair gives the exact slope at any distance.
    GFunctionModel cubic(nullptr);
    cubic.SetModelType(3, 1, L"x");
    cubic.SetCoefficients({0, 0, 0, 1});
    double slope = 0;
    ASSERT_TRUE(cubic.CalculateTangent(2, 0.1, slope));
    // The three pairs are off by 1, 4 and 9 times h squared, so (3 * 1 + 2 * 4 + 1 * 9) / 6 = 20 /
    // 6.
    EXPECT_NEAR(slope, 12 + 0.01 * 20 / 6, 1e-10);
    // Three points leave a single pair: (2.1^3 - 1.9^3) / 0.2 = 12.01.
    host.derivativePoints = 3;
    ASSERT_TRUE(cubic.CalculateTangent(2, 0.1, slope));
    EXPECT_NEAR(slope, 12 + 0.01, 1e-10);
    // A zero step still returns true, so a caller has to look at the slope as well as the result.
    EXPECT_TRUE(cubic.CalculateTangent(2, 0, slope));
    EXPECT_TRUE(std::isnan(slope)) << "no step";
}

TEST_F(FunctionModelTest, BuiltInSineCoefficientsAreNormalized) {
    struct Case {
        bool radians;
        std::vector<double> before;
        std::vector<double> after;
    };
    // Each case keeps the curve and changes only its description. A negative rate uses sin(u) =
    // sin(180 - u): 30 - 3x becomes 3x + 150. A negative amplitude adds half a turn, 30 to 210.
    // Whole turns are then taken off or added: 725 - 720 = 5.
    const Case cases[] = {
        {false, {2, -3, 30, 1}, {2, 3, 150, 1}},
        {false, {-2, 3, 30, 1}, {2, 3, 210, 1}},
        {false, {2, 3, 725, 0}, {2, 3, 5, 0}},
        {true, {-1, 1, 0, 0}, {1, 1, M_PI, 0}},
        {true, {1, 1, -0.5, 0}, {1, 1, 2 * M_PI - 0.5, 0}},
    };
    for (const Case& c : cases) {
        GFunctionModel model(nullptr);
        model.SetModelType(16, 1, L"x");
        model.SetCoefficients(c.before);
        model.NormalizeSineCoefficients(c.radians);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(model.GetCoefficients()[i], c.after[i], 1e-9) << c.before[2] << " index " << i;
    }
}

TEST_F(FunctionModelTest, TextCompactingAndVariableConflicts) {
    // The star goes only where the text stays unambiguous: after a number or a one-letter name.
    // ABt or c1t would read as a single name.
    const std::pair<std::wstring, std::wstring> compact[] = {
        {L"A*t^2+B*t+C", L"At^2+Bt+C"},
        {L"AB*t", L"AB*t"},
        {L"c1*t", L"c1*t"},
        {L"2*t", L"2t"},
    };
    for (const auto& [text, expected] : compact)
        EXPECT_EQ(CompactEquationText(text, L"t"), expected) << text;
    // A variable of several letters keeps its star too, as Atime would look like one name.
    EXPECT_EQ(CompactEquationText(L"A*time", L"time"), L"A*time");

    GFunctionModel model(nullptr);
    model.SetCustomEquation(L"t*x+t1", L"x");
    ASSERT_NE(model.GetEquationTree(), nullptr);
    EXPECT_EQ(model.GetCoefficientNames(), (std::vector<std::wstring>{L"t", L"t1"}));
    // The new variable name collides with coefficient t, which has to give way. It becomes t2
    // because t1 is already taken, and it keeps its place as first coefficient.
    model.SetIndependentVariableName(L"t");
    std::vector<std::wstring> names;
    GetCoefficientNames(model.GetEquationTree(), &names);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"t2", L"t1"}));
}

TEST_F(FunctionModelTest, TextBuiltInNamesAndCoefficientTexts) {
    GFunctionModel line(nullptr);
    line.SetModelType(1, 1, L"x");
    EXPECT_EQ(line.GetFitName(), GetStringByKey(L"IDSX_SHORT_EQ2"));
    const auto names = line.GetCoefficientNames();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_NE(names[0].find(GetStringByKey(L"IDSX_LINEAR_TAG_NAME1")), std::wstring::npos);
    line.SetCoefficients({1.5, -2});
    line.SetUncertainties({0.25, 0.5});
    EXPECT_EQ(line.GetCoefficientTexts(2, true, true),
              (std::vector<std::wstring>{L"1.50 +/- 0.25", L"-2.00 +/- 0.50"}));

    GFunctionModel power(nullptr);
    power.SetModelType(10, 2, L"x");
    EXPECT_NE(power.GetEquationString(false, false).find(L"2"), std::wstring::npos);
    // Both powers put x in a denominator somewhere in their range of use, so only zero is flagged;
    // negative x is not.
    EXPECT_EQ(power.GetInvalidDataFlags(), kInvalidAtZero);
    EXPECT_EQ(power.GetIterationLimit(), 100);
    GFunctionModel fixedPower(nullptr);
    fixedPower.SetModelType(7, -1.5, L"x");
    EXPECT_EQ(fixedPower.GetInvalidDataFlags(), kInvalidAtZero);
    GFunctionModel user(nullptr);
    // With an empty variable name, x is still taken as the variable: the count below is two, not
    // three.
    user.SetCustomEquation(L"A*x+B", L"");
    EXPECT_EQ(user.GetFitName(), GetStringByKey(L"IDSX_FIT"));
    EXPECT_EQ(user.GetCoefficientCount(), 2u);
}

std::wstring Written(GFunctionModel& model) {
    // The indent level is global; starting from zero makes two written texts comparable whatever
    // was written before.
    gTagIndentLevel = 0;
    std::wostringstream out;
    // 17 significant digits bring every double back unchanged, which the exact comparisons after
    // reading rely on.
    out.precision(17);
    model.WriteToXKDXStream(out);
    return out.str();
}

// Returns void because a fatal gtest assertion leaves its function with a plain return. The
// opening tag must be consumed first, as ReadFromFile is called from inside the element; the Stop
// tag gives the reader something to find after it.
void ReadInto(GFunctionModel& model, const std::wstring& text) {
    std::wistringstream in(text + L"<Stop></Stop>\n");
    GFileIO reader(in);
    ASSERT_EQ(reader.GetNextTag(), kTagFunctionModel);
    model.ReadFromFile(reader);
}

TEST_F(FunctionModelTest, FileElementRoundTrips) {
    for (int32_t type : {2, 7, 16, int32_t(kModelTypeUser)}) {
        GFunctionModel model(nullptr);
        if (type == kModelTypeUser)
            model.SetCustomEquation(L"A*sin(B*x)+C", L"x");
        else
            model.SetModelType(type, 2.5, L"x");
        // Values such as 0.4333... have no short decimal form, so any digits lost in writing would
        // show.
        std::vector<double> c(model.GetCoefficientCount());
        for (size_t i = 0; i < c.size(); ++i)
            c[i] = 0.1 * (i + 1) + 1.0 / 3.0;
        model.SetCoefficients(c);
        model.SetTimeOffset(true, 0.75);
        model.SetName(L"Fit", false);
        const std::wstring first = Written(model);
        GFunctionModel read(nullptr);
        ReadInto(read, first);
        EXPECT_EQ(read.GetModelType(), type);
        EXPECT_EQ(read.GetCoefficients(), c);
        // Evaluated at 1.5 - 0.75 = 0.75, so this also fails if the time offset was not read back.
        EXPECT_EQ(read.CalculateValue(1.5), model.CalculateValue(1.5)) << type;
        // The same text again, but for the ID the new object took.
        auto withoutID = [](std::wstring text) { return text.erase(0, text.find(L"<BroadcastTo>")); };
        EXPECT_EQ(withoutID(Written(read)), withoutID(first));
    }
}

// The array text is a count followed by the values: "1 2 " is one coefficient of 2.
std::wstring ModelElement(const std::wstring& equation, const std::wstring& type, const std::wstring& array) {
    return L"<FunctionModel>\n<FunctionModelString>" + equation +
           L"</FunctionModelString>\n<FunctionModelType>" + type +
           L"</FunctionModelType>\n<FunctionCoefficientArray>" + array +
           L"</FunctionCoefficientArray>\n</FunctionModel>\n";
}

TEST_F(FunctionModelTest, FileOlderAndOddElements) {
    TestDataHost host;
    // Answers every version question with yes, so the elements read as coming from an older file;
    // there type 4 turns into 6 while the other types tried keep their number.
    host.fileVersionBefore = [](const std::wstring&, const std::wstring&, const std::wstring&) {
        return true;
    };
    struct Case {
        std::wstring type;
        int32_t read;
    };
    for (const Case& c : {Case{L"4", 6}, Case{L"3", 3}, Case{L"0", 0}, Case{L"1000", 1000}}) {
        GFunctionModel model(nullptr);
        ReadInto(model, ModelElement(L"A*x", c.type, L"1 2 "));
        EXPECT_EQ(model.GetModelType(), c.read) << c.type;
    }
    host.fileVersionBefore = nullptr;

    // Decimal commas, a count larger than the values, a count beyond any model, non-finite values.
    struct ArrayCase {
        std::wstring array;
        std::vector<double> coefficients;
    };
    // A coefficient without a usable value stays at its starting value of 1: "9 4 " gives {4, 1}.
    // Values beyond the two that A*x+B needs are dropped, whatever the count says.
    const ArrayCase arrays[] = {
        {L"2 1,5 2,5 ", {1.5, 2.5}}, {L"9 4 ", {4, 1}}, {L"2000000000 1 2 3 4 5 6 7 8", {1, 2}},
        {L"2 NAN inf", {1, 1}},      {L"", {1, 1}},
    };
    for (const ArrayCase& c : arrays) {
        GFunctionModel model(nullptr);
        ReadInto(model, ModelElement(L"A*x+B", L"1000", c.array));
        EXPECT_EQ(model.GetCoefficients(), c.coefficients) << c.array;
    }

    // A type the program does not know, or an equation that does not parse, reaches no assertion.
    StRecordAssertions asserts;
    GFunctionModel unknown(nullptr);
    ReadInto(unknown, ModelElement(L"A*x", L"77", L"1 2 "));
    // The equation text carries the unknown type: A = 2 at x = 3 gives 6.
    EXPECT_EQ(unknown.CalculateValue(3), 6);
    EXPECT_TRUE(host.parseErrorText.empty());
    GFunctionModel broken(nullptr);
    ReadInto(broken, ModelElement(L"A*(x", L"1000", L"1 2 "));
    EXPECT_TRUE(std::isnan(broken.CalculateValue(1)));
    // The opening of the document reports the element and its content.
    EXPECT_NE(host.parseErrorText.find(L"FunctionModelString"), std::wstring::npos) << host.parseErrorText;
    EXPECT_NE(host.parseErrorText.find(L"\"A*(x\""), std::wstring::npos) << host.parseErrorText;
    GFunctionModel typeless(nullptr);
    EXPECT_TRUE(std::isnan(typeless.CalculateValue(1)));
    // Checked last so that it covers the unknown type, the broken equation and the model with no
    // type at all.
    EXPECT_TRUE(asserts.Failures().empty());
    DeleteAllPendingMessages();
}

} // namespace
