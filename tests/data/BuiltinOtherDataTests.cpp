// The built-ins that reach other data sets: dataSets, analysis and ElectrophoresisInterpolate.
#include "DataTestWorldSupport.h"

#include "core/GMessenger.h"
#include "data/GDataWorld.h"
#include "data/GFunctionModel.h"
#include "data/GMathEngine.h"

#include "TestDataHost.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Runs built-ins that take a column as a scalar holding its object ID and use it to find data
// outside their arguments: same-named columns in other data sets, or a curve fit listed for a pair
// of columns. The fixture builds a world where Run 1 and Run 2 share the column name Position and
// Other does not. Errors go to the global gEvaluationErrorText, so tests empty it before relying
// on it and after filling it.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::vector<double> Rows(double from, size_t n) {
    std::vector<double> rows;
    for (size_t i = 0; i < n; ++i)
        rows.push_back(from + static_cast<double>(i));
    return rows;
}

// NaN equals NaN here.
::testing::AssertionResult SameValues(const std::vector<double>& actual,
                                      const std::vector<double>& expected) {
    // Once same is false the loop stops, so columns of different lengths are never indexed past
    // the shorter one.
    bool same = actual.size() == expected.size();
    for (size_t i = 0; same && i < actual.size(); ++i)
        same = (std::isnan(actual[i]) && std::isnan(expected[i])) || actual[i] == expected[i];
    if (same)
        return ::testing::AssertionSuccess();
    auto text = [](const std::vector<double>& values) {
        std::string out;
        for (double v : values)
            out += std::to_string(v) + " ";
        return out;
    };
    return ::testing::AssertionFailure() << text(actual) << "vs " << text(expected);
}

class OtherDataTest : public ::testing::Test {
protected:
    OtherDataTest() : fApp(kTypeAppBrain, nullptr), fWorld(nullptr) {
        GDataSet* run1 = fWorld.CreateDataSet(L"Run 1");
        GDataSet* run2 = fWorld.CreateDataSet(L"Run 2");
        GDataSet* other = fWorld.CreateDataSet(L"Other");
        fShort = AddNumberColumn(run1, L"Position", {10, 11, 12});
        // Row 2 now holds text instead of 11; tv_analysis is expected to read it as NaN.
        fShort->SetText(1, L"struck");
        AddNumberColumn(run2, L"Position", Rows(20, 10));
        AddNumberColumn(other, L"Velocity", {1});
        fEmpty = AddNumberColumn(other, L"Empty", {});
    }
    // Runs before the members are destroyed, so pending messages go while the world and its
    // columns still exist.
    ~OtherDataTest() override { DeleteAllPendingMessages(); }

    GTreeValue ID(const GColumn* column) const { return ScalarValue(column->GetID()); }

    GStdObject fApp;
    GDataWorld fWorld;
    GColumn* fShort;
    GColumn* fEmpty;
};

TEST_F(OtherDataTest, DataSetsListsEveryDataSetHoldingTheName) {
    GTreeValue sets = tv_dataSets(ID(fShort));
    EXPECT_FALSE(sets.isScalar);
    EXPECT_TRUE(sets.isText);
    EXPECT_EQ(sets.texts, (std::vector<std::wstring>{L"Run 1", L"Run 2"}));
    // A column without rows still counts as holding the name.
    EXPECT_EQ(tv_dataSets(ID(fEmpty)).texts, std::vector<std::wstring>{L"Other"});
}

TEST_F(OtherDataTest, AnalysisGathersTheRowsOfEveryRun) {
    struct Case {
        double first, last;
        std::vector<double> expected;
    };
    // Rows count from 1, last is included, and Run 1 comes before Run 2. For 2 to 5, Run 1 gives
    // NaN for the text, 12, and NaN for rows 4 and 5 that it lacks; Run 2 then gives 21 to 24. A
    // last of 0 means each column's own end without padding, so 9 to 0 takes nothing from the
    // three rows of Run 1 and 28, 29 from Run 2. A first of 0 acts as 1.
    const Case cases[] = {
        {1, 3, {10, kNaN, 12, 20, 21, 22}},
        {2, 5, {kNaN, 12, kNaN, kNaN, 21, 22, 23, 24}},
        {9, 0, {28, 29}},
        {0, 1, {10, 20}},
        {3, 2, {}},
    };
    for (const Case& c : cases) {
        GTreeValue rows = tv_analysis(ID(fShort), ScalarValue(c.first), ScalarValue(c.last));
        EXPECT_FALSE(rows.isScalar);
        EXPECT_TRUE(SameValues(rows.values, c.expected)) << c.first << ".." << c.last;
    }
    EXPECT_TRUE(SameValues(tv_analysis(ID(fEmpty), ScalarValue(1), ScalarValue(2)).values, {kNaN, kNaN}));
    EXPECT_TRUE(tv_analysis(ID(fEmpty), ScalarValue(1), ScalarValue(0)).values.empty());
    // Rows past a column's end are padded, one value per requested row of every run.
    EXPECT_EQ(tv_analysis(ID(fShort), ScalarValue(1), ScalarValue(100000)).values.size(), 200000u);
}

TEST_F(OtherDataTest, ArgumentErrorsGiveTheStartingValue) {
    struct Case {
        GTreeValue id, first, last;
        const wchar_t* key;
    };
    const GTreeValue column = ColumnValue({1, 2});
    const Case cases[] = {
        {ScalarValue(999999), ScalarValue(1), ScalarValue(2), L"IDSX_BAD_COLUMN_NAME"},
        {ID(fShort), column, ScalarValue(2), L"IDSX_ARGUMENT_SHOULD_BE_POSITIVE_INTEGER"},
        {ID(fShort), ScalarValue(1), column, L"IDSX_ARGUMENT_CANNOT_BE_NEGATIVE"},
    };
    for (const Case& c : cases) {
        gEvaluationErrorText.clear();
        GTreeValue result = tv_analysis(c.id, c.first, c.last);
        EXPECT_TRUE(result.isScalar);
        // A refusal yields scalar 0, which a calculation could also give, so the error text tells
        // them apart. key labels a failure and is not compared with that text.
        EXPECT_EQ(result.scalar, 0.0);
        EXPECT_FALSE(gEvaluationErrorText.empty()) << c.key;
    }
    gEvaluationErrorText.clear();
    EXPECT_TRUE(tv_dataSets(ScalarValue(fApp.GetID())).isScalar) << "an object that is no column";
    EXPECT_NE(gEvaluationErrorText.find(L"dataSets"), std::wstring::npos) << gEvaluationErrorText;
    gEvaluationErrorText.clear();
}

TEST_F(OtherDataTest, ElectrophoresisInterpolateReadsValuesOffTheMatchingFit) {
    TestDataHost host;
    GColumn* distance = fShort;
    GColumn* size = AddNumberColumn(dynamic_cast<GDataSet*>(fShort->GetParent()), L"Size", {1, 2, 3});
    GFunctionModel line(nullptr);
    line.SetModelType(1, 0, L"x");
    line.SetCoefficients({2, 1});
    GFunctionModel other(nullptr);
    other.SetModelType(1, 0, L"x");
    other.SetCoefficients({-1, 0});
    // The fit of the reversed pair stands first, so a lookup that ignored the order of the two IDs
    // would pick other. line is 2x + 1, which turns 2.5 into 6; other is -x and would give -2.5.
    host.curveFits = {{size->GetID(), distance->GetID(), &other}, {distance->GetID(), size->GetID(), &line}};

    const GTreeValue values = ColumnValue({0, 1, 2.5, kNaN});
    GTreeValue read = tv_ElectrophoresisInterpolate(ID(distance), ID(size), values);
    EXPECT_FALSE(read.isScalar);
    EXPECT_TRUE(SameValues(read.values, {1, 3, 6, kNaN}));
    EXPECT_EQ(read.sourceColumnID, 0u);

    // No fit of that pair: an empty column, no message.
    gEvaluationErrorText.clear();
    // A real column without a fit and values that name no column are treated alike here, unlike in
    // tv_analysis, which reports an unknown ID.
    for (const GTreeValue& x : {ID(fEmpty), ScalarValue(-1), ScalarValue(kNaN)}) {
        GTreeValue none = tv_ElectrophoresisInterpolate(x, ID(size), values);
        EXPECT_FALSE(none.isScalar);
        EXPECT_TRUE(none.values.empty());
    }
    EXPECT_TRUE(gEvaluationErrorText.empty());

    // A scalar third argument is an argument error.
    GTreeValue scalar = tv_ElectrophoresisInterpolate(ID(distance), ID(size), ScalarValue(2));
    EXPECT_TRUE(scalar.isScalar);
    EXPECT_EQ(scalar.scalar, 0.0);
    EXPECT_NE(gEvaluationErrorText.find(L"ElectrophoresisInterpolate"), std::wstring::npos)
        << gEvaluationErrorText;
    gEvaluationErrorText.clear();
}

} // namespace
