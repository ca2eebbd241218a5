// Calculated columns: preprocessing of equations, computing all rows, rows of a collection and live
// readings, chains, the document element, names, deletions and math constants.

#include "ColumnCommandsTestWorld.h"
#include "ColumnFactsSupport.h"
#include "DataTestWorldSupport.h"
#include "TestSupport.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GMessenger.h"
#include "core/OSDialogs.h"
#include "data/GCalcColumnSource.h"
#include "data/GEquationPreprocess.h"
#include "data/GMathEngine.h"
#include "data/GRowProgram.h"
#include "data/SSelectNamesDlgOptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Constants by name and value, the other fields as a new constant has them.
SMathConstantList Constants(std::initializer_list<std::pair<const wchar_t*, double>> entries) {
    // The order of the entries matters to the tests, because a preprocessed equation refers to a
    // constant by its index in this list.
    SMathConstantList list;
    for (const auto& entry : entries) {
        SMathConstant constant;
        constant.name = entry.first;
        constant.value = entry.second;
        list.push_back(constant);
    }
    return list;
}

using columns_test::CommandWorld;

// Records the broadcasts of the columns it listens to, with the range and live-reading records.
class RowListener : public GStdObject {
public:
    RowListener() : GStdObject(kTypeTimerMessageObj, nullptr) {}
    // Range and reading records are copied, since the sender's record may be a local variable that
    // is gone when the test looks. Both message kinds need data, as it is read without a check;
    // other messages are ignored.
    int32_t Message(int32_t messageID, void* data) override {
        if (messageID == kMsgColumnRangeChanged)
            ranges.push_back(*static_cast<SColumnRange*>(data));
        if (messageID == kMsgLiveReading)
            readings.push_back(*static_cast<SLiveValueInfo*>(data));
        if (messageID == kMsgColumnDataChanged || messageID == kMsgColumnRangeChanged ||
            messageID == kMsgLiveReading)
            messages.push_back(
                {messageID, static_cast<GStdObject*>(messageID == kMsgLiveReading ? nullptr : data)});
        return 0;
    }
    int Count(int32_t id) const {
        int n = 0;
        for (const auto& m : messages)
            n += m.first == id;
        return n;
    }
    // Message ID and data pointer in order of arrival. For a whole-column change the pointer is
    // the column and can be compared; for a range it is the address of the sender's record and
    // must not be read later; for a reading it is null.
    std::vector<std::pair<int32_t, void*>> messages;
    std::vector<SColumnRange> ranges;
    std::vector<SLiveValueInfo> readings;
};

std::vector<double> Rows(const GColumn* column) {
    return column->GetValuesWithNANs();
}

std::vector<double> Sequence(size_t n, double scale) {
    std::vector<double> values;
    for (size_t i = 0; i < n; ++i)
        values.push_back(static_cast<double>(i) * scale);
    return values;
}

// The form in which preprocessing writes a column given by its plain name. One given with its data
// set begins with @ instead of !.
std::wstring Ref(const GColumn* column) {
    return L"!" + std::to_wstring(column->GetID()) + L".";
}

// Time holds 0 to 14 and Position half of that, 0 to 7, so twice Position equals Time exactly.
// Many expected values below rest on these 15 rows.
class CalcColumnTest : public ::testing::Test {
protected:
    CalcColumnTest() {
        DeleteAllPendingMessages();
        set = w.NewSet(L"Run 1");
        time = w.AddColumn(set, L"Time", Sequence(15, 1.0));
        position = w.AddColumn(set, L"Position", Sequence(15, 0.5));
    }
    ~CalcColumnTest() override { DeleteAllPendingMessages(); }

    // A calculated column computed once, as after its creation.
    GColumn* Calc(const std::wstring& name, const std::wstring& equation, GDataSet* in = nullptr) {
        // Adding the column alone leaves the first computation to the caller. Tests that have to
        // change the source or the old rows beforehand therefore call AddCalcColumn themselves and
        // not this helper.
        GColumn* column = w.AddCalcColumn(in ? in : set, name, equation);
        Source(column)->FilterData(nullptr);
        return column;
    }
    // Finds the source through the ID kept in the column. The result is null for a column without
    // a calculation, and the callers use it unchecked, so pass calculated columns only.
    static GCalcColumnSource* Source(GColumn* column) {
        return dynamic_cast<GCalcColumnSource*>(GetObjectByID(column->m_dataSourceID));
    }
    void Listen(GColumn* column) { column->AddListener(listener.GetID()); }

    CommandWorld w;
    GDataSet* set = nullptr;
    GColumn* time = nullptr;
    GColumn* position = nullptr;
    // Declared after the world, so it is destroyed first; columns know it by its ID and not by a
    // pointer.
    RowListener listener;
};

// ---- Preprocessing

TEST_F(CalcColumnTest, PreprocessingFillsLeftOutArgumentsFromTheDataSet) {
    // The new columns stay empty, because preprocessing deals with names and IDs and needs no
    // rows.
    GColumn* gate = w.AddColumn(set, L"Gate", {});
    GColumn* velocity = w.AddColumn(set, L"Velocity", {});
    const std::wstring t = Ref(time), g = Ref(gate), v = Ref(velocity);
    // Arguments that are present are kept and the missing ones are added at the end: rate("Gate",
    // "Time", 2) keeps its 2 and gains 40;60;0;0. A comma followed by a blank turns into a
    // semicolon.
    struct Case {
        std::wstring equation, expected;
    } cases[] = {
        {L"derivative(\"Gate\")", L"derivative(" + g + L";" + t + L")"},
        {L"derivative(\"Time\")", L"derivative(" + t + L";" + v + L")"},
        {L"rate(\"Gate\")", L"rate(" + g + L";" + t + L";0;40;60;0;0)"},
        {L"rate(\"Gate\", \"Time\", 2)", L"rate(" + g + L";" + t + L";2;40;60;0;0)"},
        {L"BlockedToBlocked(\"Gate\")", L"BlockedToBlocked(" + t + L";" + g + L";" + g + L")"},
        {L"BlockedToBlocked(\"Time\", \"Gate\")", L"BlockedToBlocked(" + t + L";" + g + L";" + g + L")"},
        {L"PendulumPeriod(\"Gate\")", L"PendulumPeriod(" + t + L";" + g + L")"},
        {L"step(1, 2, 3)", L"step(1;2;3;1;0)"},
        {L"step(1, 2, 3, 4, 5)", L"step(1;2;3;4;5)"},
        {L"step(1,2,3)", L"step(1,2,3;1;0)"}, // commas without blanks stay commas
        {L"\"Run 1|Gate\" + \"Nothing\"", L"@" + std::to_wstring(gate->GetID()) + L". + \"Nothing\""},
        // the loop stops at the first occurrence after a letter
        {L"xderivative(\"Gate\") + derivative(\"Gate\")",
         L"xderivative(" + g + L") + derivative(" + g + L")"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PreprocessEquation(c.equation, set->GetID()), c.expected) << c.equation;
    // Without a data set nothing is filled in and unqualified names stay quoted.
    EXPECT_EQ(PreprocessEquation(L"derivative(\"Gate\")", 0), L"derivative(\"Gate\")");
}

TEST_F(CalcColumnTest, PreprocessingNamesConstantsByIndexOnlyAsWholeNames) {
    TestDataHost& host = w.brain->Host();
    host.mathConstants = Constants({{L"pi", M_PI}, {L"k", 2.0}, {L"kk", 3.0}});
    // Indexes count from 0, so k is z1 and kk is z2. The k in kk is not replaced, being part of a
    // longer name, and neither is k(1), which has the form of a function call.
    EXPECT_EQ(PreprocessEquation(L"k*2+(k)+kk+k(1)", set->GetID()), L"z1*2+(z1)+z2+k(1)");
}

TEST_F(CalcColumnTest, PreprocessingBoundsCopiesOfNestedArguments) {
    std::wstring equation = L"\"Time\"";
    // Filling in BlockedToBlocked writes its single argument twice, so each level would double the
    // text; 40 levels without a bound would mean 2^40 copies of the innermost name.
    for (int i = 0; i < 40; ++i)
        equation = L"BlockedToBlocked(" + equation + L")";
    // The length may pass the limit, but has to stay below twice its value.
    EXPECT_LT(PreprocessEquation(equation, set->GetID()).size(), 2 * kMaxPreprocessedLength);
}

// ---- Computing

TEST_F(CalcColumnTest, AnEditedInputRowRewritesTheOutputWithOneBroadcast) {
    GColumn* doubled = Calc(L"Doubled", L"\"Position\" * 2");
    EXPECT_EQ(Rows(doubled), Sequence(15, 1.0));
    // Listening starts after the first computation, whose broadcast would otherwise be counted
    // too.
    Listen(doubled);
    // Setting the value and announcing it are separate steps. Row 3 becomes 10, so the output has
    // to show 20 after the broadcast.
    position->SetValue(3, 10.0);
    position->Broadcast(kMsgColumnDataChanged, position);
    EXPECT_EQ(Rows(doubled)[3], 20.0);
    EXPECT_EQ(listener.Count(kMsgColumnDataChanged), 1);
    EXPECT_EQ(listener.messages.front().second, doubled);
}

TEST_F(CalcColumnTest, AColumnStatisticFollowsEveryChangeOfItsColumn) {
    // Every row takes the statistics of the column as it is now: after a row edited and announced
    // alone, rows appended by a collection, and a whole-column change.
    GColumn* z = Calc(L"Z", L"(\"Position\" - mean(\"Position\")) / stddev(\"Position\")");
    // Works out the expected column from Position's rows at the moment of the call, with the
    // engine's own statistics functions, so the results can be compared exactly.
    auto standardised = [this] {
        const GTreeValue rows = ColumnValue(Rows(position));
        return ((rows - tv_mean(rows)) / tv_stddev(rows)).values;
    };
    EXPECT_EQ(Rows(z), standardised());
    position->SetValue(3, 40.0);
    // A range of one row has the same first and last row. Although just row 3 changed, the mean
    // and the deviation move with it, so the whole output has to be computed again.
    SColumnRange edited{position->GetID(), 3, 3, true};
    position->Broadcast(kMsgColumnRangeChanged, &edited);
    EXPECT_EQ(Rows(z), standardised());
    position->AppendValue(-20.0);
    // Rows count from 0, so the sixteenth row has the index 15.
    SColumnRange appended{position->GetID(), 15, 15, true};
    position->Broadcast(kMsgColumnRangeChanged, &appended);
    EXPECT_EQ(Rows(z).size(), 16u);
    EXPECT_EQ(Rows(z), standardised());
    position->SetValue(0, 7.0);
    position->Broadcast(kMsgColumnDataChanged, position);
    EXPECT_EQ(Rows(z), standardised());
}

TEST_F(CalcColumnTest, ResultKindsShapeTheOutput) {
    GColumn* mean = Calc(L"Mean", L"mean(\"Time\")");
    // The sum of 0 to 14 is 105, and 105 / 15 = 7. The single number gives a single row, not 15
    // equal ones.
    EXPECT_EQ(Rows(mean), std::vector<double>{7.0});
    // Valid values only: a struck-out row leaves the output one row shorter.
    time->StrikeThroughOrRestoreRows(2, 2, true, false);
    GColumn* valid = w.AddCalcColumn(set, L"Valid", L"\"Time\" + 1");
    // Set before the first computation, which is why the column is not made with Calc. One of the
    // 15 rows is struck out, so 14 remain.
    Source(valid)->m_wantNaNs = false;
    Source(valid)->FilterData(nullptr);
    EXPECT_EQ(valid->GetNumRows(), 14u);
    // A column whose calculation is switched off keeps its rows.
    valid->m_bCalculationEnabled = false;
    // Time now has 15 valid rows. An output that still has 14 shows that the disabled column was
    // not computed.
    time->AppendValue(15.0);
    Source(valid)->FilterData(nullptr);
    EXPECT_EQ(valid->GetNumRows(), 14u);
}

TEST_F(CalcColumnTest, RowRangesReportTheRowsAChangeReaches) {
    // Set before the columns are made, as the number of points decides how far a changed row
    // reaches. A change from row 10 is reported from row 7; one from row 2 would begin before row
    // 0 and is reported as -1 to -1 with the flag off.
    w.brain->Host().derivativePoints = 5;
    struct Case {
        const wchar_t* equation;
        int32_t inFirst, inLast;
        int32_t first, last;
        bool flag;
    } cases[] = {
        {L"\"Position\" * 2", 10, 14, 10, 14, true},                   // point-wise
        {L"\"Position\" * 2", 20, 24, 0, 14, true},                    // beyond the computed rows
        {L"derivative(\"Position\", \"Time\")", 10, 14, 7, 14, false}, // 5-point derivative
        {L"derivative(\"Position\", \"Time\")", 2, 14, -1, -1, false},
        {L"\"Position\" - mean(\"Position\")", 10, 14, -1, -1, false}, // whole columns
        {L"mean(\"Position\")", 10, 14, 0, 0, true},                   // a single number
    };
    for (const Case& c : cases) {
        GColumn* out = Calc(L"Out", c.equation);
        // A new listener for each case, so exactly one range can be expected below.
        RowListener rows;
        out->AddListener(rows.GetID());
        SColumnRange incoming{position->GetID(), c.inFirst, c.inLast, true};
        // Called directly on the source and without any change to Position, because just the
        // reported range is of interest here.
        Source(out)->InputRangeChanged(&incoming);
        ASSERT_EQ(rows.ranges.size(), 1u) << c.equation;
        EXPECT_EQ(rows.ranges[0].m_columnID, out->GetID());
        EXPECT_EQ(rows.ranges[0].m_firstRow, c.first) << c.equation;
        EXPECT_EQ(rows.ranges[0].m_lastRow, c.last) << c.equation;
        EXPECT_EQ(rows.ranges[0].m_flag, c.flag) << c.equation;
        // Removed so that the next case can use the name Out again and Position no longer feeds
        // this column.
        DeleteDescendantByID(set, out->GetID());
    }
}

TEST_F(CalcColumnTest, LiveReadingsPassThroughTheEquation) {
    GColumn* doubled = Calc(L"Doubled", L"\"Position\" * 2");
    Listen(doubled);
    position->SetCachedValue(4.0);
    SLiveValueInfo reading{4.0, 1.5, 9, 77, position->GetID()};
    position->Broadcast(kMsgLiveReading, &reading);
    ASSERT_EQ(listener.readings.size(), 1u);
    // The output passes on a record of its own: the value is 4 * 2 = 8, the raw value is 0 instead
    // of the 1.5 that came in, the channel is unchanged, and the column ID is that of the output.
    EXPECT_EQ(listener.readings[0].m_value, 8.0);
    EXPECT_EQ(listener.readings[0].m_rawValue, 0.0);
    EXPECT_EQ(listener.readings[0].m_channel, 77);
    EXPECT_EQ(listener.readings[0].m_columnID, doubled->GetID());
    // A NaN result keeps the cached value and still passes it on.
    GColumn* root = Calc(L"Root", L"sqrt(\"Position\" - 100)");
    // With Position at 4 the equation asks for the root of -96, which is NaN, so this earlier
    // value has to survive and be passed on.
    root->SetCachedValue(1.0);
    RowListener rootRows;
    root->AddListener(rootRows.GetID());
    // Handed directly to this source, so the other column does not react a second time.
    Source(root)->HandleLiveReadout(&reading);
    ASSERT_EQ(rootRows.readings.size(), 1u);
    EXPECT_EQ(rootRows.readings[0].m_value, 1.0);
}

TEST_F(CalcColumnTest, AChainFollowsOneEditDepthFirst) {
    // C is B - A = 2A - A, so it has to equal A in the end. With Position at 100 the row reads
    // 101, 202 and 101; a C computed from the new A and the old B would show something else.
    GColumn* a = Calc(L"A", L"\"Position\" + 1");
    GColumn* b = Calc(L"B", L"\"A\" * 2");
    GColumn* c = Calc(L"C", L"\"B\" - \"A\"");
    // One listener hears all three columns, so its list shows the order of the broadcasts across
    // the chain.
    Listen(a);
    Listen(b);
    Listen(c);
    position->SetValue(0, 100.0);
    position->Broadcast(kMsgColumnDataChanged, position);
    EXPECT_EQ(Rows(a)[0], 101.0);
    EXPECT_EQ(Rows(b)[0], 202.0);
    EXPECT_EQ(Rows(c)[0], 101.0);
    // A finishes first only after everything that follows from it: C hears from B before A's
    // broadcast reaches C directly.
    ASSERT_GE(listener.messages.size(), 3u);
    EXPECT_EQ(listener.messages[0].second, c);
    EXPECT_EQ(listener.messages[1].second, b);
}

TEST_F(CalcColumnTest, ACollectionParsesTheEquationOnce) {
    GColumn* out = Calc(L"Out", L"\"Position\" * 9.81");
    // The address serves as the identity of the parsed tree: if it is unchanged after 1000 blocks,
    // the tree was kept and not replaced.
    const GTreeNode* tree = Source(out)->m_expressionTree.get();
    ASSERT_NE(tree, nullptr);
    for (int block = 0; block < 1000; ++block) {
        position->AppendValue(block);
        // The fixture has rows 0 to 14, so block 0 announces row 15, the one just appended. In the
        // end there are 15 + 1000 = 1015 rows.
        SColumnRange range{position->GetID(), 15 + block, 15 + block, true};
        position->Broadcast(kMsgColumnRangeChanged, &range);
    }
    EXPECT_EQ(Source(out)->m_expressionTree.get(), tree);
    EXPECT_EQ(out->GetNumRows(), 1015u);
    // A point-wise equation needs no neighbours, just the row itself.
    EXPECT_EQ(Source(out)->GetNumPointsNeeded(), 1);
}

// Appends rows to Time and Position and announces them as a collection does, Time first.
void AppendAndAnnounce(GColumn* time, GColumn* position, size_t rows, double start) {
    // Has to be read before anything is appended: the old row count is the index of the first new
    // row.
    const auto first = static_cast<int32_t>(time->GetNumRows());
    for (size_t i = 0; i < rows; ++i) {
        const double t = start + static_cast<double>(i) * 0.01;
        time->AppendValue(t);
        // Rows 5, 22, 39 and so on of a block are NaN, so the short blocks of 1 and 3 rows contain
        // none.
        position->AppendValue(i % 17 == 5 ? std::nan("") : std::sin(t) * 3.7 + t / 3.0);
    }
    // The last row is included, so 7 rows added to 15 are announced as 15 to 21. Position already
    // has its new rows when Time's range goes out.
    SColumnRange range{time->GetID(), first, first + static_cast<int32_t>(rows) - 1, true};
    time->Broadcast(kMsgColumnRangeChanged, &range);
    // Reusing the record with another ID is right only as long as both columns had the same number
    // of rows before.
    range.m_columnID = position->GetID();
    position->Broadcast(kMsgColumnRangeChanged, &range);
}

// Rows (NaN rows alike) and latest value of a column, as text.
std::vector<std::string> Written(const GColumn* column) {
    // NaN is not equal to itself, so rows are compared as text, where a NaN row reads "0nan" and a
    // zero "0". With 17 significant digits two different doubles never give the same text.
    std::vector<std::string> rows;
    std::ostringstream text;
    text.precision(17);
    for (double x : Rows(column))
        text << (std::isnan(x) ? 0.0 : x) << (std::isnan(x) ? "nan " : " ");
    rows.push_back(text.str());
    text.str("");
    text << "latest " << column->m_cachedValue << " rows " << column->GetNumRows();
    rows.push_back(text.str());
    return rows;
}

// Checks that every column of the chain holds, after rows were gained, what a full recompute gives.
void ExpectFullRecomputeUnchanged(const std::vector<GColumn*>& chain, const GColumn* time,
                                  const std::string& name) {
    // The state reached block by block has to be saved for the whole chain before the first
    // FilterData, which overwrites it.
    std::vector<std::vector<std::string>> gained;
    for (GColumn* column : chain)
        gained.push_back(Written(column));
    // The chain lists inputs before the columns that use them, so each recomputation reads inputs
    // that are already up to date.
    for (GColumn* column : chain)
        dynamic_cast<GCalcColumnSource*>(GetObjectByID(column->m_dataSourceID))->FilterData(nullptr);
    for (size_t i = 0; i < chain.size(); ++i) {
        EXPECT_EQ(chain[i]->GetNumRows(), time->GetNumRows()) << name << " column " << i;
        EXPECT_EQ(gained[i], Written(chain[i])) << name << " column " << i;
    }
}

TEST_F(CalcColumnTest, RowsGainedThroughAChainEqualAFullRecompute) {
    w.brain->Host().derivativePoints = 5;
    // Row-local columns, a derivative between them, and a row-local one after the derivative.
    std::vector<GColumn*> chain = {
        Calc(L"A", L"\"Position\" * 9.81 + \"Time\" ^ 2"), Calc(L"B", L"\"A\" / 3 - sqrt(\"Time\")"),
        Calc(L"C", L"derivative(\"B\", \"Time\")"), Calc(L"D", L"\"C\" + \"A\" ^ 3")};
    // Blocks of one row, of a few, and across the evaluation's blocks of rows.
    double start = 15.0;
    // Together 4211 rows on top of the fixture's 15, so row 2000, edited below, lies well inside
    // the columns.
    for (size_t rows : {1, 7, 4100, 100, 3}) {
        AppendAndAnnounce(time, position, rows, start);
        // Within a block time advances by 0.01 a row, but the next block starts a whole unit later
        // for each row written. Time therefore keeps rising, which gives the derivative distinct
        // times to divide by.
        start += static_cast<double>(rows);
    }
    // An edited row in the middle, announced alone.
    position->SetValue(2000, -4.5);
    // Just the one row is announced, yet the rows around it depend on it through the derivative in
    // C, and D depends on C.
    SColumnRange edited{position->GetID(), 2000, 2000, true};
    position->Broadcast(kMsgColumnRangeChanged, &edited);

    ExpectFullRecomputeUnchanged(chain, time, "");
}

// Chains fed block by block, as a collection feeds them, with blank and struck-out input rows and
// rows edited behind the end, end with the rows a full recompute of each column gives.
TEST_F(CalcColumnTest, BlocksThroughChainsEqualAFullRecompute) {
    w.brain->Host().derivativePoints = 5;
    const std::vector<std::vector<const wchar_t*>> chains = {
        {L"\"Position\" * 2", L"\"A\" + \"Time\"", L"\"B\" / 2"},                  // row by row
        {L"\"Time\" ^ 2", L"\"A\" - \"Position\"", L"sqrt(abs(\"B\")) + \"A\""},   // Time's block first
        {L"\"Position\" * 2", L"derivative(\"A\", \"Time\")", L"\"B\" + \"A\""},   // a 5-point window
        {L"\"Position\" - mean(\"Position\")", L"\"A\" * \"Time\"", L"\"B\" + 1"}, // whole columns
    };
    // The equations refer to each other by these names, so the equation at index 0 must become A,
    // the next B and the last C.
    const wchar_t* const names[] = {L"A", L"B", L"C"};
    auto announce = [](GColumn* column, size_t first, size_t last) {
        SColumnRange range{column->GetID(), static_cast<int32_t>(first), static_cast<int32_t>(last), true};
        column->Broadcast(kMsgColumnRangeChanged, &range);
    };
    for (const auto& equations : chains) {
        // Narrowed character by character, which is enough for the plain ASCII of the equations;
        // the text serves the failure messages alone.
        const std::string name(equations[1], equations[1] + std::wcslen(equations[1]));
        // Each chain starts from empty columns, so the fixture's rows and the edits made for the
        // chain before have no influence.
        time->ClearCells(false);
        position->ClearCells(false);
        std::vector<GColumn*> chain;
        for (size_t i = 0; i < equations.size(); ++i)
            chain.push_back(Calc(names[i], equations[i]));
        for (size_t rows : {1, 7, 100, 2100, 3, 40}) {
            const size_t first = time->GetNumRows();
            // Here i is the row number in the column and not in the block, so time runs on evenly
            // from one block to the next.
            for (size_t i = first; i < first + rows; ++i) {
                const double t = static_cast<double>(i) * 0.01;
                time->AppendValue(t);
                position->AppendValue(std::sin(t * 3.0) * 3.7 + t);
            }
            const size_t last = first + rows - 1;
            // Row first + 3 has to lie inside the new block. The blocks of 1 and 3 rows are too
            // short for that and are left as they are.
            if (rows > 3) {
                position->SetCellStatus(static_cast<uint32_t>(first + 2), kCellBlank);
                time->StrikeThroughOrRestoreRows(static_cast<uint32_t>(first + 3),
                                                 static_cast<uint32_t>(first + 3), true, false);
            }
            // Time is announced while Position already holds its new rows, so a column that uses
            // both is reached twice for the same block.
            announce(time, first, last);
            announce(position, first, last);
            // Rows edited behind the end, each announced alone.
            if (first > 10) {
                // The blocks start at rows 0, 1, 8, 108, 2208 and 2211, so edits begin with the
                // fourth block. There they fall on row 36 of Time and on rows 27 and 54 of
                // Position.
                time->SetCellStatus(static_cast<uint32_t>(first / 3), kCellBlank);
                announce(time, first / 3, first / 3);
                position->StrikeThroughOrRestoreRows(static_cast<uint32_t>(first / 4),
                                                     static_cast<uint32_t>(first / 4), true, false);
                announce(position, first / 4, first / 4);
                position->SetValue(static_cast<uint32_t>(first / 2), -4.5 * static_cast<double>(rows));
                announce(position, first / 2, first / 2);
            }
        }
        ExpectFullRecomputeUnchanged(chain, time, name);
        // Deleted from the end, because deleting an input also deletes the columns computed from
        // it, and the pointers in the chain would then no longer be valid. It also frees the names
        // A, B and C for the next chain.
        for (auto column = chain.rbegin(); column != chain.rend(); ++column)
            DeleteDescendantByID(set, (*column)->GetID());
    }
}

// Rows of every kind: numbers, blank, struck-out and text rows, NaN cells, zeros of both signs,
// numbers near the store's limits.
void FillMixed(GColumn* column, size_t rows, double scale) {
    column->ClearCells(false);
    for (size_t i = 0; i < rows; ++i) {
        const double x = (static_cast<double>(i % 89) - 40.0) * scale + std::sin(static_cast<double>(i));
        // The kinds repeat after 37 rows and the numbers after 89, so a given kind of row meets
        // different numbers along the column.
        switch (i % 37) {
        case 2:
            column->AppendValue(std::nan(""));
            break;
        case 4:
            // The cell is added directly to keep a number under the blank status; an evaluation
            // that looked at the number alone would use it.
            column->m_cells.emplace_back(x, kCellBlank, kCellNumber);
            break;
        case 8:
            column->m_cells.emplace_back(x, kCellStruckOut, kCellNumber);
            break;
        case 16:
            column->AppendText(L"t");
            break;
        case 18:
            // The row number decides the sign: row 18 gets 0.0, row 55 gets -0.0.
            column->AppendValue(i % 2 ? -0.0 : 0.0);
            break;
        case 25:
            column->AppendValue(x * 1e97);
            break;
        case 31:
            column->AppendValue(x * 1e-97);
            break;
        default:
            column->AppendValue(x);
        }
    }
}

// Recomputing all rows reads the inputs' cells in place and writes the output in blocks; the column
// ends as the value over copied inputs written row by row with SetValue leaves it: cells, extremes,
// latest value, precision. Old rows of the output are struck out, hold texts or are too many.
TEST_F(CalcColumnTest, AllRowsEqualTheValueWrittenRowByRow) {
    // Long enough to go through more than two of the evaluation's blocks of rows.
    const size_t rows = 3 * 256 + 2 * GRowProgram::kBlockRows + 57;
    FillMixed(time, rows, 0.37);
    // Position is 300 rows longer than Time, so an equation with both must end with Time, while
    // one with Position alone goes on to Position's end.
    FillMixed(position, rows + 300, -1.3);
    const wchar_t* const equations[] = {
        L"\"Position\" * 9.81 + \"Time\" ^ 2",
        L"ln(\"Position\") - sqrt(\"Time\")",
        L"\"Time\" / \"Position\"",
        L"\"Position\" ^ 3 / 1e-90 - \"Time\" ^ 0.5",
        L"1 / (\"Time\" * 1e95) + exp(\"Position\")",
        L"-\"Time\"",
        L"round(\"Position\" * 100) / 100",
        L"sin(\"Time\") * cos(\"Position\") + abs(\"Time\") ^ \"Position\"",
    };
    // The loop variable is a reference to the array element, and this is needed: the index below
    // comes from the distance between its address and the start of the array, which a copy would
    // not give.
    for (const wchar_t* const& equation : equations) {
        const std::string name(equation, equation + std::wcslen(equation));
        const std::wstring index = std::to_wstring(&equation - equations);
        GColumn* out = w.AddCalcColumn(set, L"Out" + index, equation);
        GColumn* reference = w.AddColumn(set, L"Reference" + index);
        // Both columns get the same old content, longer than either input, so anything left over
        // from the old rows shows as a difference between them.
        for (GColumn* column : {out, reference}) {
            FillMixed(column, rows + 500, 2.5);
            column->StrikeThroughOrRestoreRows(10, 20, true, false);
            column->SetText(30, L"old");
        }
        Source(out)->FilterData(nullptr);

        EvaluationInputList inputs;
        // Copies each input in the order in which the source lists them, to serve as the plain way
        // of reading that the in-place one is measured against.
        for (uint32_t id : Source(out)->GetInputIDs())
            inputs.push_back({static_cast<int32_t>(id), GetColumnFromID(id)->GetValuesWithNANs(), nullptr});
        GTreeValue value;
        // Uses the source's own parsed tree, so the two ways evaluate the same expression and can
        // differ only in how rows are read and written.
        EvaluateTree(Source(out)->m_expressionTree.get(), inputs, &value);
        ASSERT_FALSE(value.isScalar) << name;
        for (size_t i = 0; i < value.values.size(); ++i)
            reference->SetValue(static_cast<uint32_t>(i), value.values[i]);
        // The old column is longer than the result, so everything from the first row behind the
        // result to the end has to go.
        reference->DeleteRows(static_cast<uint32_t>(value.values.size()), kNoRow);

        // The expected row count is that of the shortest input the equation actually uses.
        size_t shortest = inputs.front().values.size();
        for (const EvaluationInput& input : inputs)
            shortest = std::min(shortest, input.values.size());
        EXPECT_EQ(out->GetNumRows(), shortest) << name;
        EXPECT_EQ(ColumnFacts(*out), ColumnFacts(*reference)) << name;
    }
}

TEST_F(CalcColumnTest, RowsChangedBehindTheSourceAreComputedAgain) {
    GColumn* out = Calc(L"Out", L"\"Position\" * 2");
    auto announce = [this](int32_t first, int32_t last) {
        SColumnRange range{position->GetID(), first, last, true};
        position->Broadcast(kMsgColumnRangeChanged, &range);
    };
    // Rows the source did not write: the next range change computes every row.
    out->AppendValue(99.0);
    // Row 3 is changed but the announcement names row 14 alone, so a correct value in row 3 proves
    // that the whole column was computed. The foreign sixteenth row has to be gone as well.
    position->SetValue(3, 7.0);
    announce(14, 14);
    EXPECT_EQ(out->GetNumRows(), 15u);
    EXPECT_EQ(Rows(out)[3], 14.0);
    // A new equation that nothing has computed yet.
    Source(out)->SetEquationString(L"\"Position\" * 3");
    announce(14, 14);
    // Row 4 of Position is 2, so the new equation gives 6 there, again although just row 14 was
    // announced.
    EXPECT_EQ(Rows(out)[4], 6.0);
    // A column whose calculation was off while an input changed catches up with it.
    out->m_bCalculationEnabled = false;
    position->SetValue(1, 50.0);
    announce(1, 1);
    // While the calculation is off, the row keeps its old 0.5 * 3 = 1.5.
    EXPECT_EQ(Rows(out)[1], 1.5);
    out->m_bCalculationEnabled = true;
    announce(14, 14);
    // Row 14 is the one announced, but row 1, changed while the calculation was off, has to catch
    // up to 50 * 3 = 150.
    EXPECT_EQ(Rows(out)[1], 150.0);
}

TEST_F(CalcColumnTest, CircularColumnsFromAFileEnd) {
    GColumn* a = w.AddCalcColumn(set, L"A", L"derivative(\"B\", \"Time\")");
    GColumn* b = w.AddCalcColumn(set, L"B", L"\"A\" + 1");
    // A is added before B exists, so both sources are prepared once the two columns are there.
    Source(a)->PrepareFilter();
    Source(b)->PrepareFilter();
    EXPECT_GT(Source(a)->GetNumPointsNeeded(), 1);
    Source(b)->FilterData(nullptr); // ends: a repeated broadcast is refused
    // Of the two candidates, Time has no connection with A, while B is computed from A; the answer
    // is the ID that closes the circle. With no candidates it is 0.
    EXPECT_EQ(FindCircularReference(a->GetID(), {time->GetID(), b->GetID()}), b->GetID());
    EXPECT_EQ(FindCircularReference(a->GetID(), {}), 0u);
}

// ---- Names, deletions and constants

TEST_F(CalcColumnTest, RenamingAnInputRewritesPlainAndQualifiedReferences) {
    GColumn* out = Calc(L"Out", L"\"Position\" + \"Run 1|Position\"");
    // Renaming the column is enough to change both forms of reference. Renaming the data set below
    // is followed by an explicit call that updates the qualified form.
    position->SetName(L"Distance", true);
    EXPECT_EQ(Source(out)->GetEquationString(), L"\"Distance\" + \"Run 1|Distance\"");
    set->SetName(L"Trial");
    Source(out)->UpdateRenamedReferences(set->GetID());
    EXPECT_EQ(Source(out)->GetEquationString(), L"\"Distance\" + \"Trial|Distance\"");
    Source(out)->FilterData(nullptr);
    // Both references still lead to the same column, so row 2 is 1 + 1 = 2.
    EXPECT_EQ(Rows(out)[2], 2.0);
}

TEST_F(CalcColumnTest, DeletingAnInputDeletesTheColumnAndItsSource) {
    GColumn* out = Calc(L"Out", L"\"Position\" * 2");
    // The IDs are noted now, because out must not be used once the column has been deleted.
    const uint32_t outID = out->GetID(), sourceID = out->m_dataSourceID;
    GColumn* other = w.AddColumn(set, L"Other", {1});
    DeleteDescendantByID(set, other->GetID());
    // The unrelated deletion is delivered on its own first, so a column that reacted to any
    // deletion in its data set would be noticed here.
    DeliverAllPendingMessages();
    EXPECT_NE(GetObjectByID(outID), nullptr) << "an unrelated column";
    DeleteDescendantByID(set, position->GetID());
    DeliverAllPendingMessages();
    EXPECT_EQ(GetObjectByID(outID), nullptr);
    EXPECT_EQ(GetObjectByID(sourceID), nullptr);
}

TEST_F(CalcColumnTest, AVanishedConstantTakesTheUsersSubstitute) {
    TestDataHost& host = w.brain->Host();
    const SMathConstantList before = Constants({{L"pi", M_PI}, {L"g", 9.81}, {L"k", 2.0}, {L"m", 3.0}});
    host.mathConstants = before;
    GColumn* out = Calc(L"Out", L"\"Position\" * g + k");
    // The source answers by setting the flag in the query: g occurs in the equation, m is just in
    // the list.
    SConstantInUseQuery query{L"g", false};
    Source(out)->Message(kMsgConstantInUse, &query);
    EXPECT_TRUE(query.m_bUsed);
    SConstantInUseQuery unused{L"m", false};
    Source(out)->Message(kMsgConstantInUse, &unused);
    EXPECT_FALSE(unused.m_bUsed);

    // g goes; the user picks m. k, now at another index, keeps its name.
    host.mathConstants = Constants({{L"pi", M_PI}, {L"k", 2.0}, {L"m", 3.0}});
    std::vector<std::wstring> offered;
    SMathConstantList old = before;
    {
        // Stands in for the dialog: checks which one is opened, notes the names on offer and makes
        // a choice. The enclosing block ends this script before the next one is set up.
        StScriptDialogs pick([&](const std::string& dialog, std::any record) {
            auto* options = std::any_cast<SSelectNamesDlgOptions*>(record);
            EXPECT_EQ(dialog, "OSSelectNamesDialog");
            offered = options->m_names;
            // An index into the names offered, counted from 0, so 2 picks m.
            options->m_chosen = {2};
            return true;
        });
        // The previous list goes along with the message, while the host already holds the new one.
        // That order is needed, as k has moved from index 2 to 1 and can be recognised only with
        // both lists.
        Source(out)->Message(kMsgMathConstantsChanged, &old);
    }
    EXPECT_EQ(offered, (std::vector<std::wstring>{L"pi", L"k", L"m"}));
    EXPECT_EQ(Source(out)->GetEquationString(), L"\"Position\"*m+k");
    // Row 2 of Position is 1, so the new equation gives 1 * 3 + 2 = 5.
    EXPECT_EQ(Rows(out)[2], 5.0);

    // Cancel deletes the column; every other constant keeps its name.
    StScriptDialogs cancel([](const std::string&, std::any) { return false; });
    // Saved before the host's list is replaced. The equation uses m since the choice above, and m
    // is the constant that goes now.
    old = host.mathConstants;
    const uint32_t outID = out->GetID();
    host.mathConstants = Constants({{L"pi", M_PI}, {L"k", 2.0}});
    Source(out)->Message(kMsgMathConstantsChanged, &old);
    DeliverAllPendingMessages();
    EXPECT_EQ(GetObjectByID(outID), nullptr);
}

// ---- The document element

std::wstring Element(GCalcColumnSource* source) {
    // Writing depends on the global indent level, so it is reset to make the texts of two elements
    // comparable.
    gTagIndentLevel = 0;
    std::wostringstream out;
    source->WriteToXKDXStream(out);
    return out.str();
}

TEST_F(CalcColumnTest, TheElementReadsBackToTheSameText) {
    GColumn* out = Calc(L"Out", L"derivative(\"Position\")");
    const std::wstring text = Element(Source(out));
    // The equation was given with one argument. It is saved with the one that was filled in,
    // written as a quoted name and not as an ID.
    EXPECT_NE(text.find(L"<CalcEquation>derivative(\"Position\", \"Time\")</CalcEquation>"),
              std::wstring::npos)
        << text;
    EXPECT_NE(text.find(L"<CalcWantNANs>1</CalcWantNANs>"), std::wstring::npos);
    EXPECT_EQ(text.find(L"CalcFunction"), std::wstring::npos);

    GCalcColumnSource copy(w.server);
    std::wistringstream in(text);
    GFileIO reader(in);
    // The opening tag has to be consumed before ReadFromFile, which reads what is inside the
    // element.
    ASSERT_EQ(reader.GetNextTag(), kTagCalcColumnSource2);
    copy.ReadFromFile(reader);
    EXPECT_EQ(copy.m_outputColumnID, out->GetID());
    const auto withoutID = [](const GCalcColumnSource* source, std::wstring element) {
        // The copy is an object with an ID of its own, the one expected difference, so the ID is
        // blanked in both texts before they are compared.
        return ReplaceAllInString(element, L"<ID>" + std::to_wstring(source->GetID()) + L" </ID>", L"<ID/>");
    };
    EXPECT_EQ(withoutID(&copy, Element(&copy)), withoutID(Source(out), text));
}

TEST_F(CalcColumnTest, ReadingTakesOnlyOneAsWantingNaNsAndDropsNaNArguments) {
    for (const auto& [content, want] :
         {std::pair{L"1", true}, {L"2", false}, {L"true", false}, {L"0", false}}) {
        GCalcColumnSource source(w.server);
        // The element is written by hand, as it holds contents that are not simply what a source
        // would write.
        std::wistringstream in(
            std::wstring(L"<CalcColumnSource2>\n<CalcWantNANs>") + content +
            L"</CalcWantNANs>\n<CalcEquation>\"A\", #NAN</CalcEquation>\n</CalcColumnSource2>\n");
        GFileIO reader(in);
        reader.GetNextTag();
        source.ReadFromFile(reader);
        EXPECT_EQ(source.m_wantNaNs, want) << content;
        // The NaN argument goes together with the comma before it.
        EXPECT_EQ(source.GetEquationString(), L"\"A\"");
    }
}

TEST_F(CalcColumnTest, AnEquationThatDoesNotParseIsSavedAsTyped) {
    GColumn* out = Calc(L"Out", L"\"Position\" * * <2 & 3>");
    const std::wstring text = Element(Source(out));
    // Markup characters are written as numeric references, 60 for <, 38 for & and 62 for >, and
    // the rest of the text stays as typed, blanks included. Reading turns them back into the
    // characters.
    EXPECT_NE(text.find(L"<CalcEquation>\"Position\" * * &#60;2 &#38; 3&#62;</CalcEquation>"),
              std::wstring::npos)
        << text;
    GCalcColumnSource copy(w.server);
    std::wistringstream in(text);
    GFileIO reader(in);
    reader.GetNextTag();
    copy.ReadFromFile(reader);
    EXPECT_EQ(copy.GetEquationString(), L"\"Position\" * * <2 & 3>");
}

} // namespace
