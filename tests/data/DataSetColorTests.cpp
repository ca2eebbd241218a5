// The colour and point symbol a new column receives, and the column colour tables.

#include "DataSetTestWorld.h"
#include "TestSupport.h"

#include "core/GXColor.h"

#include <gtest/gtest.h>

namespace {

// Checks which colour and point symbol a new column receives, by building small runs in a test
// world and comparing the results with entries of the standard colour table, whose indices this
// enum names. Two settings outside the world steer the choice: the sensor count, reached through
// an installed query, and the colour-family switch. The fixture sets both before each test, and a
// test that needs other values changes them before it creates the columns concerned.
enum : int32_t {
    kBlack = 46,
    kRed = 2,
    kBlue = 25,
    kHunterGreen = 19,
    kDarkRed = 5,
    kDarkGreen = 20,
    kDarkBlue = 26,
    kViolet = 35,
};

// SensorCount reads this at each call, so a test can change the count after the fixture has
// installed the query.
int32_t gSensors = 2;
int32_t SensorCount() {
    return gSensors;
}

class DataSetColorTest : public ::testing::Test {
protected:
    // The query being replaced is kept, and the destructor puts it back. Its body runs before fDoc
    // is destroyed, so the world is torn down with the earlier query in place.
    DataSetColorTest() : fPreviousQuery(SetSensorCountQuery(&SensorCount)) {
        SetColorFamilySame(true);
        gSensors = 2;
    }
    ~DataSetColorTest() override {
        SetSensorCountQuery(fPreviousQuery);
        SetColorFamilySame(true);
    }

    DataSetTestWorld fDoc;
    SensorCountQuery fPreviousQuery;
};

bool Is(const GXColor& color, int32_t standard) {
    return AreColorsEqual(color, GetStandardColor(standard));
}

TEST_F(DataSetColorTest, ColumnColorForIndexTables) {
    struct Case {
        bool families;
        int32_t set, column, standard;
    } cases[] = {
        {true, 3, 0, kBlack}, {false, 9, 0, kBlack},      {true, 0, 1, kRed},        {true, 0, 5, kViolet},
        {true, 0, 6, kRed},   {true, 1, 1, kDarkRed},     {true, 4, 1, kRed},        {true, 5, 7, kDarkBlue},
        {false, 0, 1, kRed},  {false, 0, 3, kRed},        {false, 6, 1, kDarkGreen}, {false, 7, 1, kDarkBlue},
        {false, 15, 1, kRed}, {true, 0, 3, kHunterGreen},
    };
    // With families on, the rows repeat: column 6 of set 0 is red like column 1, and set 4 gives
    // column 1 the red of set 0 again. With families off, columns 1 and 3 of set 0 are both red,
    // and the set picks the colour.
    for (const Case& c : cases) {
        SetColorFamilySame(c.families);
        EXPECT_TRUE(Is(GetColumnColorForIndex(c.set, c.column), c.standard))
            << c.families << " " << c.set << " " << c.column;
    }
}

TEST_F(DataSetColorTest, WorkedExampleOfTwoRuns) {
    GDataSet* first = fDoc.NewSet(L"Run 1");
    GColumn* time1 = first->CreateColumn(L"Time");
    GColumn* temp1 = first->CreateColumn(L"Temperature");
    GDataSet* second = fDoc.NewSet(L"Run 2");
    GColumn* time2 = second->CreateColumn(L"Time");
    GColumn* temp2 = second->CreateColumn(L"Temperature");

    EXPECT_TRUE(Is(time1->m_color, kBlack));
    EXPECT_TRUE(Is(temp1->m_color, kRed));
    // Black and red are in use by run 1, so this column ends up blue.
    EXPECT_TRUE(Is(time2->m_color, kBlue));
    EXPECT_TRUE(Is(temp2->m_color, kDarkRed));
    // Symbols follow the position and move to the smallest free one when taken.
    EXPECT_EQ(time1->m_pointStyle, 0);
    EXPECT_EQ(temp1->m_pointStyle, 1);
    // Position 0 asks for symbol 0, but run 1 holds 0 and 1, which leaves 2. The next column finds
    // 1 taken and gets 3.
    EXPECT_EQ(time2->m_pointStyle, 2);
    EXPECT_EQ(temp2->m_pointStyle, 3);
}

// These are the same four columns as in WorkedExampleOfTwoRuns. With one sensor reported, the last
// becomes hunter green instead of dark red.
TEST_F(DataSetColorTest, OneSensorUsesTheStandardSequence) {
    gSensors = 1;
    GDataSet* first = fDoc.NewSet(L"Run 1");
    first->CreateColumn(L"Time");
    first->CreateColumn(L"Temperature");
    GDataSet* second = fDoc.NewSet(L"Run 2");
    second->CreateColumn(L"Time");
    GColumn* temp2 = second->CreateColumn(L"Temperature");
    // Black, red and blue are taken; the sequence's first free colour is hunter green.
    EXPECT_TRUE(Is(temp2->m_color, kHunterGreen));
}

TEST_F(DataSetColorTest, WithoutFamiliesTheSensorColumnsColourWins) {
    SetColorFamilySame(false);
    GDataSet* run = fDoc.NewSet(L"Run");
    run->CreateColumn(L"Time");
    GColumn* sensor = run->CreateColumn(L"Pressure");
    sensor->m_bSensorColumn = true;
    sensor->m_color = GetStandardColor(kViolet);
    EXPECT_TRUE(Is(run->CreateColumn(L"Other")->m_color, kViolet));
}

TEST_F(DataSetColorTest, CalculationFromASensorTakesItsColourAndLeavesItFree) {
    GDataSet* run = fDoc.NewSet(L"Run");
    run->CreateColumn(L"Time");
    GColumn* sensor = run->CreateColumn(L"Pressure");
    sensor->m_bSensorColumn = true;
    GColumn* calc = run->NewColumnFromNames(L"Double", L"D", L"", L"2*\"Pressure\"");
    ASSERT_NE(calc, nullptr);
    EXPECT_TRUE(IsFromCalcColumnSource(calc));
    EXPECT_EQ(calc->GetParent(), run);
    // Recolouring after the calculation exists means that a colour remembered from its creation
    // would not pass.
    sensor->m_color = GetStandardColor(kViolet);
    run->ChooseColumnColor(calc); // violet is not free, but the sensor's colour goes first
    EXPECT_TRUE(Is(calc->m_color, kViolet));

    // A column that takes an already used colour outright keeps the calculation's colour free.
    GDataSet* second = fDoc.NewSet(L"Run 2");
    sensor->m_color = GetStandardColor(kBlue);
    calc->m_color = GetStandardColor(kHunterGreen);
    GColumn* fresh = second->CreateColumn(L"Fresh"); // position 0: black is taken, red free
    EXPECT_TRUE(Is(fresh->m_color, kRed));
    // The calculation is hunter green at this point, yet the colour still counts as free for this
    // column.
    GColumn* next = second->CreateColumn(L"Next"); // red and blue taken, hunter green free
    EXPECT_TRUE(Is(next->m_color, kHunterGreen));
}

TEST_F(DataSetColorTest, AllTakenKeepsTheFirstChoiceAndPositionStyle) {
    // Every colour of both tables taken, and every symbol 1 to 16.
    GDataSet* full = fDoc.NewSet(L"Full");
    for (int32_t n = 0; n < kStandardColorCount; ++n) {
        GColumn* column = fDoc.AddPlainColumn(full, L"C" + std::to_wstring(n));
        column->m_color = GetStandardColor(n);
        // The remainder wraps the symbols: n = 15 gives 16, and n = 16 starts again at 1.
        column->m_pointStyle = 1 + n % 16;
    }
    GDataSet* run = fDoc.NewSet(L"Run");
    fDoc.AddPlainColumn(run, L"A")->m_pointStyle = 0;
    fDoc.AddPlainColumn(run, L"B")->m_pointStyle = 0;
    GColumn* added = run->CreateColumn(L"New");
    EXPECT_TRUE(AreColorsEqual(added->m_color, GetColumnColorForIndex(0, 3)));
    // With 0 to 16 all in use there is no free symbol to move to, so the third column keeps its
    // position, 2.
    EXPECT_EQ(added->m_pointStyle, 2);
}

TEST_F(DataSetColorTest, FirstColumnOfAnEmptyDocumentIsBlackWithSymbolZero) {
    GColumn* column = fDoc.NewSet(L"Run")->CreateColumn(L"X");
    EXPECT_TRUE(Is(column->m_color, kBlack));
    EXPECT_EQ(column->m_pointStyle, 0);
}

} // namespace
