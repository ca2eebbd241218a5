#include "core/GUtils_Numeric.h"

#include "NumberTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
using IDs = std::vector<uint32_t>;
} // namespace

TEST(NumericTest, ToleranceAndRangeTests) {
    const struct {
        double a, b;
        bool equal;
    } nearly[] = {{1.0, 1.0 + 1e-15, true},
                  {0.0, 1e-9, true},
                  {0.0, 2e-8, false},
                  {-1.0, -1.0000000001, false},
                  {1e20, 1e20 * (1 + 5e-15), true},
                  {-5.0, -5.0, true},
                  {1e20, 1e20 * (1 + 2e-14), false}};
    for (const auto& c : nearly)
        EXPECT_EQ(IsNearlyEqual(c.a, c.b), c.equal) << c.a << " " << c.b;

    EXPECT_FALSE(IsWithinTolerance(0.5, 10.0, 10.5));
    EXPECT_TRUE(IsWithinTolerance(0.5, 10.0, 10.4));
    EXPECT_FALSE(IsWithinTolerance(0.5, 10.0, 9.5));

    const struct {
        double a, b, c;
        bool between;
    } between[] = {{3, 2, 1, true},  {1, 2, 3, true},    {1, 1, 1, true},    {1, 5, 3, false},
                   {3, 0, 1, false}, {1, kNaN, 3, true}, {kInf, 9, 1, true}, {1, 3, 3, true}};
    for (const auto& c : between)
        EXPECT_EQ(IsBetween(c.a, c.b, c.c), c.between) << c.a << " " << c.b << " " << c.c;
}

TEST(NumericTest, Conversions) {
    const struct {
        double x;
        int32_t places;
    } places[] = {{0, 0},    {1, 0},    {2.5, 1},   {0.25, 2}, {-0.125, 3},
                  {1e-5, 5}, {kNaN, 0}, {-kInf, 0}, {1e300, 0}};
    for (const auto& c : places)
        EXPECT_EQ(CountDecimalPlaces(c.x), c.places) << c.x;

    const struct {
        double x;
        uint32_t n;
        double rounded;
    } rounding[] = {{123.456, 2, 123.0}, {123.456, 3, 123.5}, {0.0123456, 2, 0.0123},
                    {2.5, 0, 3.0},       {-2.5, 0, -2.0},     {0.0, 12, 0.0}};
    for (const auto& c : rounding)
        EXPECT_DOUBLE_EQ(RoundToSignificantFigures(c.x, c.n), c.rounded) << c.x << " " << c.n;

    EXPECT_DOUBLE_EQ(SafeLog10(1000.0), 3.0);
    EXPECT_TRUE(std::isnan(SafeLog10(0.0)));
    EXPECT_TRUE(std::isnan(SafeLog10(-1.0)));
    EXPECT_TRUE(std::isnan(SafeLog10(kNaN)));

    const struct {
        double x;
        int32_t value;
    } longs[] = {{2.9, 2},   {-2.9, -2},        {kNaN, 0},         {kInf, 0},
                 {-kInf, 0}, {1e12, INT32_MAX}, {-1e12, INT32_MIN}};
    for (const auto& c : longs)
        EXPECT_EQ(DoubleToLongChecked(c.x), c.value) << c.x;

    EXPECT_EQ(CountBitsInByte(0), 0);
    EXPECT_EQ(CountBitsInByte(0xFF), 8);
    EXPECT_EQ(CountBitsInByte(0x1A5), 4);
}

TEST(NumericTest, Geometry) {
    EXPECT_DOUBLE_EQ(GetAngleToPoint(GRealPoint(1, 1), GRealPoint(1, 3)), M_PI / 2);
    EXPECT_DOUBLE_EQ(GetAngleToPoint(GRealPoint(0, 0), GRealPoint(-1, 0)), M_PI);
    GRealPoint degrees = RotatePoint(GRealPoint(1, 0), 90, true);
    EXPECT_NEAR(degrees.x, 0.0, 1e-12);
    EXPECT_NEAR(degrees.y, 1.0, 1e-12);
    GRealPoint radians = RotatePoint(GRealPoint(2, 1), M_PI, false);
    EXPECT_NEAR(radians.x, -2.0, 1e-12);
    EXPECT_NEAR(radians.y, -1.0, 1e-12);
}

TEST(NumericTest, StatisticsLeaveInvalidValuesOut) {
    const std::vector<double> values = {kNaN, 2, kInf, 4};
    int32_t index = 99;
    EXPECT_DOUBLE_EQ(MeanOfValidValues(values), 3.0);
    EXPECT_DOUBLE_EQ(VarianceAboutMean(3.0, values), 2.0);
    EXPECT_DOUBLE_EQ(GetMinimumValidValue(values, &index), 2.0);
    EXPECT_EQ(index, 1);
    EXPECT_DOUBLE_EQ(GetMaximumValidValueInRange(values, &index, 0, 0xFFFFFFFF), 4.0);
    EXPECT_EQ(index, 3);

    for (const std::vector<double>& none : {std::vector<double>{}, std::vector<double>{kNaN, -kInf}}) {
        index = 99;
        EXPECT_TRUE(std::isnan(MeanOfValidValues(none)));
        EXPECT_TRUE(std::isnan(GetMinimumValidValue(none, &index)));
        EXPECT_EQ(index, -1);
        index = 99;
        EXPECT_TRUE(std::isnan(GetMaximumValidValueInRange(none, &index, 0, 0xFFFFFFFF)));
        EXPECT_EQ(index, -1);
    }
    EXPECT_TRUE(std::isnan(VarianceAboutMean(1.0, {kNaN, 1.0})));
    EXPECT_TRUE(std::isnan(GetMinimumValidValue({kNaN})));
}

TEST(NumericTest, MaximumInRange) {
    const std::vector<double> values = {1, 5, 5, 2};
    const struct {
        uint32_t first, last;
        double maximum;
        int32_t index;
    } cases[] = {{0, 0xFFFFFFFF, 5, 1}, {2, 1, kNaN, -1}, {2, 100, 5, 2},
                 {3, 3, 2, 3},          {4, 9, kNaN, -1}, {0, 0, 1, 0}};
    for (const auto& c : cases) {
        int32_t index = 99;
        double maximum = GetMaximumValidValueInRange(values, &index, c.first, c.last);
        if (std::isnan(c.maximum))
            EXPECT_TRUE(std::isnan(maximum)) << c.first << " " << c.last;
        else
            EXPECT_EQ(maximum, c.maximum) << c.first << " " << c.last;
        EXPECT_EQ(index, c.index) << c.first << " " << c.last;
    }
}

TEST(NumberListTest, WritingIDVectors) {
    IDs ids = {5, 3, 9};
    const std::wstring text = IDVectorToString(ids, true, true);
    EXPECT_EQ(text, L"3 3 5 9 ");
    EXPECT_EQ(ids, (IDs{3, 5, 9}));
    EXPECT_EQ(ParseIDList(text), ids);
    IDs unsorted = {5, 3};
    EXPECT_EQ(IDVectorToString(unsorted, false, false), L"5 3 ");
    EXPECT_EQ(unsorted, (IDs{5, 3}));
    IDs empty;
    EXPECT_EQ(IDVectorToString(empty, true, true), L"0 ");
    EXPECT_EQ(IDVectorToString(empty, false, false), L"");
    EXPECT_EQ(IDListToString({12, 7}), L"2 12 7 ");
    EXPECT_EQ(IntVectorToString({-4, 0, 2147483647}), L"3 -4 0 2147483647 ");
    EXPECT_EQ(ULongVectorToString({4294967295u}), L"1 4294967295 ");
    EXPECT_EQ(BoolVectorToString({true, false}), L"2 1 0 ");
    EXPECT_EQ(IDPairVectorToString({{1, 2}, {30, 40}}), L"2 1 2 30 40 ");
}

TEST(NumberListTest, ReadingIDLists) {
    const struct {
        const wchar_t* text;
        IDs ids;
    } cases[] = {
        {L"3 10 20 30", {10, 20, 30}},
        {L"2 10 20 30", {10, 20}},
        {L"", {}},
        {L"0", {}},
        {L"0 5 6", {}},
        {L"-2 5 6", {}},
        {L" \t3\n1\r\n2 \t 3", {1, 2, 3}},
        {L"4294967295", {}},
        {L"1 4294967295", {4294967295u}},
        // Text that holds fewer elements than announced.
        {L"5 1 2", {1, 2}},
        {L"3 1 x 2", {1}},
        {L"2147483647 8", {8}},
        {L"99999999999 1 2", {}},
        {L"x 1 2", {}},
        {L"2 1 99999999999 3", {1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseIDList(c.text), c.ids) << std::string(c.text, c.text + wcslen(c.text));
        std::list<uint32_t> list = ParseIDListToList(c.text);
        EXPECT_EQ(IDs(list.begin(), list.end()), c.ids);
        EXPECT_EQ(ParseUIntList(c.text), c.ids);
    }
}

TEST(NumberListTest, EveryListRoundTrips) {
    IDs ids = {3, 4294967295u, 0, 3};
    EXPECT_EQ(ParseIDList(IDVectorToString(ids, true, false)), ids);
    std::list<uint32_t> list = {8, 1, 8};
    EXPECT_EQ(ParseIDListToList(IDListToString(list)), list);
    std::vector<int32_t> ints = {-2147483647 - 1, -1, 0, 2147483647};
    EXPECT_EQ(ParseIntList(IntVectorToString(ints)), ints);
    std::vector<bool> flags = {true, false, false, true};
    EXPECT_EQ(ParseBoolList(BoolVectorToString(flags)), flags);
    std::vector<std::pair<uint32_t, uint32_t>> pairs = {{1, 2}, {4294967295u, 0}};
    EXPECT_EQ(ParseIDPairList(IDPairVectorToString(pairs)), pairs);

    EXPECT_EQ(ParseIntList(L"2 -5"), (std::vector<int32_t>{-5}));
    EXPECT_EQ(ParseBoolList(L"3 1 0"), (std::vector<bool>{true, false}));
    EXPECT_EQ(ParseIDPairList(L"2 1 2 3"), (std::vector<std::pair<uint32_t, uint32_t>>{{1, 2}}));
}

TEST(NumberListTest, IDListOperations) {
    EXPECT_EQ(RemoveDuplicateIDs({4, 2, 4, 1, 2}), (IDs{4, 2, 1}));
    EXPECT_EQ(IntersectIDVectors({1, 2, 2, 3}, {3, 2}), (IDs{2, 3}));
    EXPECT_EQ(IntersectIDVectors({1, 2}, {}), IDs{});
    std::list<uint32_t> list = {7, 7, 1};
    EXPECT_EQ(IDListToVector(&list), (IDs{7, 7, 1}));
    EXPECT_EQ(IDListToVector(nullptr), IDs{});
    IDs vector = {2, 9};
    EXPECT_EQ(IDVectorToList(&vector), (std::list<uint32_t>{2, 9}));
    EXPECT_TRUE(IDVectorToList(nullptr).empty());
}

TEST(NumericTextTest, TextHelpers) {
    EXPECT_EQ(ToLowerCase(L"AbC-Z\u0100\U0001F600"), L"abc-z\u0100\U0001F600");
    EXPECT_EQ(ToLowerCaseNarrow("MiXeD 1"), "mixed 1");
    const uint8_t bytes[] = {0x0A, 0xFF, 0x00, 0x9c};
    EXPECT_EQ(BytesToHexString(bytes, 4), L"0AFF009C");
    EXPECT_EQ(BytesToHexString(bytes, 0), L"");
    EXPECT_EQ(BytesToHexString(nullptr, 4), L"");

    using Texts = std::vector<std::wstring>;
    EXPECT_EQ(StringsNotIn({L"a", L"b", L"a"}, {L"b"}), (Texts{L"a", L"a"}));
    EXPECT_EQ(StringsInBoth({L"a", L"b", L"a", L"B"}, {L"a", L"b"}), (Texts{L"a", L"b", L"a"}));
}

TEST(NumericTextTest, StringTableSettings) {
    EXPECT_FALSE(GetNativeFileExtension().empty());
    EXPECT_FALSE(GetApplicationISBN().empty());
    // The shipped setting does not force the font.
    for (uint32_t code : {65u, 178u, 179u, 185u, 256u, 0x1F600u})
        EXPECT_FALSE(IsForcedDoulosSILCharacter(code)) << code;
}
