/*
 * Checks a new document's defaults, the limits on its point counts, and the naming and look-up of
 * its math constants. Each test builds its own document, which already holds pi before the test
 * adds anything.
 */
#include "app/GDocument.h"
#include "data/GMathEngine.h"

#include "TestSupport.h"

#include <cmath>
#include <gtest/gtest.h>

TEST(DocumentSettings, NewDocumentHasPiAndDefaults) {
    // Cleared first, so the next check shows that constructing a document turns radians on.
    SetUseRadians(false);
    GDocument document(true);
    EXPECT_TRUE(GetUseRadians());
    EXPECT_EQ(GetCurrentDocument(), &document);
    ASSERT_EQ(document.GetMathConstants().size(), 1u);
    EXPECT_EQ(document.GetMathConstants()[0].name, L"pi");
    EXPECT_DOUBLE_EQ(document.GetMathConstants()[0].value, std::acos(-1.0));
    EXPECT_EQ(document.GetNumDerivativePoints(), 7);
    EXPECT_EQ(document.GetNumSmoothingPoints(), 7);
}

TEST(DocumentSettings, PointCountsAreClamped) {
    GDocument document(true);
    // Counts are held to 3 through 97: 2 becomes 3, 200 becomes 97, and the even 8 stays.
    const struct { int32_t given, kept; } cases[] = {{-4, 3}, {2, 3}, {3, 3}, {8, 8}, {97, 97}, {200, 97}};
    for (const auto& c : cases) {
        document.SetNumDerivativePoints(c.given);
        document.SetNumSmoothingPoints(c.given);
        EXPECT_EQ(document.GetNumDerivativePoints(), c.kept) << c.given;
        EXPECT_EQ(document.GetNumSmoothingPoints(), c.kept) << c.given;
    }
}

TEST(DocumentMathConstants, AddMakesNamesUniqueAndLookupsTakeTheLast) {
    GDocument document(true);
    EXPECT_EQ(document.AddMathConstant(L"x", 1, 1, L""), L"x");
    EXPECT_EQ(document.AddMathConstant(L"x", 2, 1, L""), L"x1");
    EXPECT_EQ(document.AddMathConstant(L"x", 3, 1, L""), L"x12");
    // pi has index 0 and x index 1, so x1 is at 2.
    EXPECT_EQ(document.GetMathConstantIndex(L"x1"), 2);
    EXPECT_EQ(document.GetMathConstantIndex(L"y"), -1);
    SMathConstant record;
    EXPECT_TRUE(document.GetMathConstant(L"x12", &record));
    EXPECT_EQ(record.value, 3);
    // Names match by case, and a null record is accepted.
    EXPECT_FALSE(document.GetMathConstant(L"X", nullptr));
    SMathConstantList twice(2);
    twice[0].name = twice[1].name = L"a";
    EXPECT_EQ(FindMathConstantIndex(twice, L"a"), 1);
    EXPECT_EQ(FindMathConstantIndex({}, L"a"), -1);
}
