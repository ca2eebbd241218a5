// Generated values, error-bar sizes, dependencies between columns, and the column record: what a new
// column takes from the one made before it, copies, and the valid range with error bars.

#include "TestSupport.h"

#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "data/GCalcColumnSource.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Each test gets its own app object, world and data set "Run 1". Columns go into that set through
// Add, and Calculate ties a column to an equation. fSources holds the calculating sources apart
// from the world.
class ColumnWorldTest : public ::testing::Test {
protected:
    // The order of the members matters here: AddSet uses fWorld, so fSet must stay declared after
    // fWorld, and fWorld after the fApp it is built on.
    ColumnWorldTest()
        : fApp(kTypeAppBrain, nullptr), fWorld(std::make_unique<GDataWorld>(&fApp)), fSet(AddSet(L"Run 1")) {}
    ~ColumnWorldTest() override {
        // The sources were built with fSet as their parent, so they go before the world that the
        // set was inserted into.
        fSources.clear();
        fWorld.reset();
    }

    GDataSet* AddSet(const std::wstring& name) {
        auto* set = new GDataSet(fWorld.get());
        set->SetName(name);
        fWorld->InsertObject(set);
        return set;
    }

    // The values are appended after the column has joined the set, one row each, so row numbers
    // follow the order of the list.
    GColumn* Add(const std::wstring& name, std::vector<double> values = {}) {
        auto* column = new GColumn(fSet);
        column->SetName(name, false);
        fSet->InsertObject(column);
        for (double v : values)
            column->AppendValue(v);
        return column;
    }

    // Links both directions by ID: the source knows its output column, and the column knows its
    // source. The columns named in the equation should be added first, since the equation is
    // parsed here. The returned pointer stays good until the fixture ends, because fSources holds
    // pointers and its growth does not move the sources.
    GCalcColumnSource* Calculate(GColumn* column, const std::wstring& equation) {
        fSources.push_back(std::make_unique<GCalcColumnSource>(fSet));
        fSources.back()->SetEquationString(equation);
        fSources.back()->m_outputColumnID = column->GetID();
        column->m_dataSourceID = fSources.back()->GetID();
        fSources.back()->PrepareFilter(); // parsed, as when it first computes
        return fSources.back().get();
    }

    std::vector<std::wstring> Texts(GColumn* column) {
        std::vector<std::wstring> texts;
        for (uint32_t row = 0; row < column->GetNumRows(); ++row)
            texts.push_back(column->GetCellTextAt(row));
        return texts;
    }

    GStdObject fApp;
    std::unique_ptr<GDataWorld> fWorld;
    GDataSet* fSet;
    std::vector<std::unique_ptr<GCalcColumnSource>> fSources;
};

TEST_F(ColumnWorldTest, GenerateSequences) {
    // The step's sign does not matter, the direction comes from start and end: 10 to 1 by 3 gives
    // 10, 7, 4, 1, and 1 to 10 by -3 still climbs. In the fourth case the last value,
    // 0.30000000000000004, lies just above the end 0.3 and must still be kept, so a bare
    // comparison with the end would lose a row. Type 1 repeats the start value, number times.
    struct Case {
        int32_t type;
        double start, end, increment;
        int32_t number;
        std::vector<double> values;
    } cases[] = {
        {0, 1, 10, 3, 0, {1, 4, 7, 10}},
        {0, 10, 1, 3, 0, {10, 7, 4, 1}},
        {0, 1, 10, -3, 0, {1, 4, 7, 10}},
        {0, 0, 0.3, 0.1, 0, {0, 0.1, 0.2, 0.30000000000000004}},
        {0, 1, 10, 0, 0, {}},               // no step
        {0, 0, 1e7, 1, 0, {}},              // beyond a million rows
        {0, 1e7, 0, -1, 0, {}},             // the same limit downward
        {0, std::nan(""), 10, 1, 0, {}},    //
        {1, 2.5, 0, 0, 3, {2.5, 2.5, 2.5}}, //
        {1, 2.5, 0, 0, 0, {}},              //
        {1, 2.5, 0, 0, -4, {}},             //
        {99, 1, 10, 1, 5, {}},              //
    };
    // One column serves all cases, so a case that expects no values also shows that the rows of
    // the case before it were removed.
    GColumn* column = Add(L"X", {42});
    for (const Case& c : cases) {
        column->GenerateData(c.type, c.start, c.end, c.increment, 0, c.number);
        EXPECT_EQ(column->GetValidValues(), c.values) << "type " << c.type << " from " << c.start;
        EXPECT_EQ(column->GetNumRows(), c.values.size());
    }
    // The last case, type 99, produced no rows, yet the request itself is still stored in the
    // column.
    EXPECT_TRUE(column->m_bGenerateValues);
    EXPECT_EQ(column->m_generateType, 99);
}

TEST_F(ColumnWorldTest, GenerateTextsAndNames) {
    GColumn* column = Add(L"Month");
    // For type 3 the fifth argument is the first item, counted from 0, and the sixth is the number
    // of rows: 10 is Nov, 11 is Dec, then the list wraps round to Jan and Feb.
    column->GenerateData(3, 0, 0, 0, 10, 4);
    EXPECT_EQ(Texts(column), (std::vector<std::wstring>{L"Nov", L"Dec", L"Jan", L"Feb"}));

    GColumn* labels = Add(L"Labels");
    // In a text column the sequence 1, 1.5, 2 is stored as formatted texts, so the expected cells
    // are built with FormatNumber as well.
    labels->SetDataType(kColumnText);
    labels->GenerateData(0, 1, 2, 0.5, 0, 0);
    EXPECT_EQ(Texts(labels), (std::vector<std::wstring>{FormatNumber(1, 3, 0), FormatNumber(1.5, 3, 0),
                                                        FormatNumber(2, 3, 0)}));

    GDataSet* hidden = AddSet(L"Hidden");
    hidden->m_bShowInDataBrowser = false;
    AddSet(L"Run 2");
    column->GenerateData(6, 0, 0, 0, 0, 0);
    EXPECT_EQ(Texts(column), (std::vector<std::wstring>{L"Run 1", L"Run 2"})) << "shown data sets only";
    column->GenerateData(7, 0, 0, 0, 0, 0);
    // The two rows are Month and Labels, both in "Run 1"; the other two sets hold no columns. The
    // column being filled lists itself, in row 0.
    EXPECT_EQ(column->GetNumRows(), 2u) << "the data objects of every data set";
    EXPECT_EQ(column->GetCellTextAt(0), column->GetFullName());
}

TEST_F(ColumnWorldTest, ErrorValues) {
    // Two error rows face three rows in Y, so the third row shows what happens when the error
    // column is too short.
    GColumn* errors = Add(L"Errors", {0.5, 3});
    GColumn* column = Add(L"Y", {-40, 10});
    column->AppendText(L"x");
    // Percentages use the size of the value: 5 % of -40 is 2, not -2, and with errors per row 0.5
    // % of 40 is 0.2 and 3 % of 10 is 0.3. The text row has no value to take a percentage of and
    // gives 0. An error column ID that leads to no column gives 0 on each row and does not fall
    // back to the setting 7.
    struct Case {
        bool fixed, constant;
        double value;
        uint32_t errorColumn;
        std::vector<double> perRow;
    } cases[] = {
        {false, true, 5, 0, {2, 0.5, 0}},                  // 5 % of each value
        {true, true, 0.5, 0, {0.5, 0.5, 0.5}},             // a constant amount, also without a value
        {true, false, 7, errors->GetID(), {0.5, 3, 7}},    // per row; a row without one keeps the setting
        {false, false, 7, errors->GetID(), {0.2, 0.3, 0}}, // a percentage per row
        {true, false, 7, 0xFFFFFF, {0, 0, 0}},             // the error column is gone
    };
    column->m_bUseErrorCalculations = true;
    for (const Case& c : cases) {
        column->m_bErrorFixed = c.fixed;
        column->m_bErrorConstant = c.constant;
        column->m_errorValue = c.value;
        column->m_errorColumnID = c.errorColumn;
        for (uint32_t row = 0; row < 3; ++row)
            EXPECT_NEAR(column->GetCalculatedErrorValue(row, nullptr), c.perRow[row], 1e-12) << row;
    }
    // The switch overrules the other error settings, which are left as the last case set them.
    column->m_bUseErrorCalculations = false;
    EXPECT_EQ(column->GetCalculatedErrorValue(0, nullptr), 0);
}

TEST_F(ColumnWorldTest, ValidRangeWithErrorBars) {
    GColumn* column = Add(L"Y", {2, 5});
    column->m_bUseErrorCalculations = true;
    column->m_bErrorFixed = column->m_bErrorConstant = true;
    column->m_errorValue = 1;
    double lo = 0, hi = 0;
    // The bars widen the range at both ends: 2 - 1 = 1 and 5 + 1 = 6. With false as the last
    // argument the bare values count.
    EXPECT_TRUE(column->GetValidMinMax(lo, hi, true));
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 6);
    column->GetValidMinMax(lo, hi, false);
    EXPECT_EQ(lo, 2);
    EXPECT_EQ(hi, 5);
    GColumn* texts = Add(L"T");
    texts->AppendText(L"a");
    // A column holding just a text has no range, which the return value tells; lo and hi should
    // not be used then.
    EXPECT_FALSE(texts->GetValidMinMax(lo, hi, true));
}

TEST_F(ColumnWorldTest, Dependencies) {
    GColumn* a = Add(L"A");
    GColumn* b = Add(L"B");
    GColumn* t = Add(L"T");
    // T is the one column here with a match tag. With false the list keeps the order A, B, T; with
    // true T moves to the front.
    t->m_matchTag = L"Time";
    GColumn* c = Add(L"C");
    GCalcColumnSource* source = Calculate(c, L"\"A\"+\"B\"*\"T\"");
    GColumn* d = Add(L"D");
    Calculate(d, L"\"C\"*2");
    EXPECT_EQ(GetDependentColumnIDs(c, false), (std::vector<uint32_t>{a->GetID(), b->GetID(), t->GetID()}));
    EXPECT_EQ(GetDependentColumnIDs(c, true), (std::vector<uint32_t>{t->GetID(), a->GetID(), b->GetID()}));
    EXPECT_TRUE(GetDependentColumnIDs(a, true).empty());
    EXPECT_TRUE(IsFromCalcColumnSource(c));
    EXPECT_FALSE(IsFromCalcColumnSource(a));
    EXPECT_FALSE(IsFromFFTSource(c));
    EXPECT_EQ(GetNumPointsNeededForColumn(c), 1);
    // D's equation names just C, so A is found by following C's own source. A column counts as
    // depending on itself, but A does not depend on C, which is computed from it.
    EXPECT_TRUE(d->DependsOnColumn(a->GetID())) << "through C";
    EXPECT_TRUE(a->DependsOnColumn(a->GetID()));
    EXPECT_FALSE(a->DependsOnColumn(c->GetID()));
    std::vector<uint32_t> ids;
    c->CollectReferencedIDs(ids);
    // The source's own ID comes after whatever else the column refers to.
    EXPECT_EQ(ids.back(), source->GetID());
    EXPECT_EQ(c->GetInfoText(), L"\"A\"+\"B\"*\"T\"");
    EXPECT_EQ(a->GetInfoText(), L"---");
}

TEST_F(ColumnWorldTest, NewColumnTakesTheLastColumnsSettings) {
    GColumn* first = Add(L"Temperature", {1, 2});
    first->m_shortName = L"T";
    first->m_pointSize = 4;
    first->m_bUseErrorCalculations = true;
    first->m_errorValue = 0.25;
    first->m_bForceScientific = true;
    first->m_bProtected = true;
    first->m_pointStyle = 3;
    first->SetUnits(L"K");
    first->m_precision = 5;
    first->m_bAutomaticDecimal = false;

    // Display habits such as short name, point size, error bars and scientific notation carry
    // over. Rows, protection, point style, precision and units start from their defaults.
    GColumn* next = Add(L"");
    EXPECT_EQ(next->m_shortName, L"T");
    EXPECT_EQ(next->m_pointSize, 4);
    EXPECT_TRUE(next->m_bUseErrorCalculations);
    EXPECT_EQ(next->m_errorValue, 0.25);
    EXPECT_TRUE(next->m_bForceScientific);
    EXPECT_EQ(next->GetNumRows(), 0u);
    EXPECT_FALSE(next->m_bProtected);
    EXPECT_EQ(next->m_pointStyle, 0);
    EXPECT_EQ(next->m_precision, 0);
    EXPECT_TRUE(next->m_bAutomaticDecimal);
    EXPECT_EQ(next->GetDataType(), kColumnNumber);
    EXPECT_EQ(next->GetUnits(), GetStringByKey(L"IDSX_DEFAULT_UNITS"));
    EXPECT_NE(next->m_groupID, first->m_groupID);
    // The new group ID must belong to no existing object, besides differing from the first
    // column's.
    EXPECT_EQ(GetObjectByID(static_cast<uint32_t>(next->m_groupID)), nullptr);
    EXPECT_EQ(next->GetBroadcastLevel(), 1);
}

TEST_F(ColumnWorldTest, CopyAndPlotValues) {
    GColumn* source = Add(L"S", {1, 2});
    source->AppendText(L"a");
    source->AppendText(L"");
    source->m_matchTag = L"Time";
    source->m_bSensorColumn = true;
    GColumn* copy = Add(L"C");
    // Copy leaves the target's group and both sensor flags alone: the source's true flag does not
    // arrive, and the target's own true flag is not overwritten.
    copy->m_bSensorInputColumn = true;
    int32_t group = copy->m_groupID;
    copy->Copy(source);
    EXPECT_EQ(copy->m_groupID, group);
    EXPECT_FALSE(copy->m_bSensorColumn);
    EXPECT_TRUE(copy->m_bSensorInputColumn);
    EXPECT_EQ(copy->m_matchTag, L"Time");
    EXPECT_EQ(copy->GetValidValues(), (std::vector<double>{1, 2}));
    double v = 0;
    // A text is plotted at its row number counted from 1, so row 2 gives 3. The empty text in row
    // 3 has no plot value.
    EXPECT_TRUE(copy->GetPlotValue(2, v));
    EXPECT_EQ(v, 3);
    EXPECT_FALSE(copy->GetPlotValue(3, v));
    EXPECT_FALSE(copy->IsPlottableRow(3));
    EXPECT_TRUE(copy->IsPlottableRow(0));

    StRecordAssertions record;
    // A data set is no column, so the copy is refused with a recorded assertion and the four rows
    // stay. The recorder must exist before this call to catch it.
    copy->Copy(fSet);
    ASSERT_GE(record.Count(), 1u);
    EXPECT_EQ(record.Failures().back().sourceFile, "GColumn");
    EXPECT_EQ(record.Failures().back().function, "Copy");
    EXPECT_EQ(copy->GetNumRows(), 4u);
}

TEST_F(ColumnWorldTest, KeepTextInsertsARow) {
    GColumn* column = Add(L"Entries", {1, 2});
    // The text is put between the two numbers and overwrites neither: 1, "kept", 2.
    column->KeepText(1, L"kept");
    EXPECT_TRUE(column->IsTextCell(1));
    EXPECT_EQ(column->GetValidValues(), (std::vector<double>{1, 2}));
    EXPECT_EQ(column->m_cachedValue, 2) << "a text is no value: the latest number stays";
    // Row 5 lies past the three rows there are, so the column grows to six, with rows 3 and 4
    // filling the gap.
    column->KeepText(5, L"far");
    EXPECT_EQ(column->GetNumRows(), 6u);
    column->WidenReadoutWidth(4);
    // A smaller request after a larger one does not narrow the readout.
    column->WidenReadoutWidth(3);
    EXPECT_EQ(column->m_readoutWidth, 5);
}

} // namespace
