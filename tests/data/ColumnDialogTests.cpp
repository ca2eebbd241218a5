// What the column dialogs exchange with the data world: the calculated-column record, the options of a
// new manual column, the checks before the dialogs are accepted, point-symbol sizes and the sensor
// column a computed column depends on.

#include "NumberTestSupport.h"
#include "TestSupport.h"

#include "core/GMessageIDs.h"
#include "core/GTextUtils.h"
#include "data/GCalcColumnSource.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/SCalcColumnDlgOptions.h"
#include "data/SColumnOptions.h"

#include "ColumnDialogTestTexts.h"
#include "DataSetTestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Button codes used as scripted answers. StScriptMessageBoxes takes them as a list, one for each
// box that needs a particular reply, in the order the boxes appear.
constexpr int kOK = -5;
constexpr int kYes = -8;
constexpr int kNo = -9;

// Keeps the order in which the boxes were requested, so comparing the result checks the number of
// boxes and their sequence as well as their wording.
std::vector<std::wstring> Messages(const StScriptMessageBoxes& boxes) {
    std::vector<std::wstring> texts;
    for (const SMessageBoxRequest& request : boxes.Requests())
        texts.push_back(request.message);
    return texts;
}

// The replaced texts are loaded once for the suite and cleared after its last test, while the
// world and the sources are made anew for each test.
class ColumnDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { LoadColumnDialogTestTexts(); }
    static void TearDownTestSuite() { ClearStringTable(); }

    // Makes column a calculated one by linking both directions: the source stores the column's ID
    // as its output, and the column stores the source's ID. The equation has to be set before
    // PrepareFilter, which parses it. The returned pointer is not owned by the caller and is valid
    // as long as the fixture.
    GCalcColumnSource* Calculate(GColumn* column, const std::wstring& equation) {
        fSources.push_back(std::make_unique<GCalcColumnSource>(column->GetParent()));
        fSources.back()->SetEquationString(equation);
        fSources.back()->m_outputColumnID = column->GetID();
        column->m_dataSourceID = fSources.back()->GetID();
        fSources.back()->PrepareFilter(); // parsed, as when it first computes
        return fSources.back().get();
    }

    // Sources go before the columns they name.
    ~ColumnDialogTest() override { fSources.clear(); }

    DataSetTestWorld w;
    // Owns the sources, since a column refers to its source by ID alone. Declared after w, so it
    // would also be destroyed before the world if the destructor did not clear it.
    std::vector<std::unique_ptr<GCalcColumnSource>> fSources;
};

// A default-constructed record is not blank: it reads its names from the string table and its
// destination from the data world. The run therefore has to be marked as latest before the record
// is built.
TEST_F(ColumnDialogTest, NewCalcColumnRecordDefaults) {
    GDataSet* run = w.NewSet(L"Run 1");
    run->m_bLatest = true;
    const SCalcColumnDlgOptions options;
    EXPECT_FALSE(options.m_bEdit);
    EXPECT_EQ(options.m_name, L"Calc");
    EXPECT_EQ(options.m_shortName, L"C");
    EXPECT_TRUE(options.m_bUseName && options.m_bUseShortName && options.m_bUseUnits &&
                options.m_bUseEquation);
    EXPECT_TRUE(options.m_bIndependentOfSensors);
    EXPECT_TRUE(options.m_bAddToAllSimilarDataSets);
    EXPECT_EQ(options.m_destinationDataSetID, run->GetID());
    const SColumnDisplayOptions& display = options.m_displayOptions;
    EXPECT_EQ(display.m_pointStyle, 9);
    EXPECT_FALSE(display.m_bPointIntervalAuto);
    EXPECT_EQ(display.m_color.standardIndex, 46);
    EXPECT_EQ(display.m_precision, 3);
    EXPECT_FALSE(display.m_bAutomaticDecimal);
    EXPECT_TRUE(display.m_bErrorFixed && display.m_bErrorConstant);
    // An index of -1 means that no error column is chosen; valid indices start at 0 in the list of
    // column names.
    EXPECT_EQ(display.m_errorColumnIndex, -1);
    EXPECT_TRUE(options.m_targetDataSets.empty());
    EXPECT_FALSE(options.m_bCreateNewDataSet);
}

// Reads a record back from columns of differing origin: one computed from a sensor column, one
// computed from a plain column, and one that is not computed.
TEST_F(ColumnDialogTest, CalcRecordOfAnExistingColumn) {
    GDataSet* run = w.NewSet(L"Run 1");
    run->m_bLatest = true;
    GColumn* time = w.AddPlainColumn(run, L"Time", {0, 1, 2});
    time->m_bSensorColumn = true;
    GColumn* plain = w.AddPlainColumn(run, L"A", {5, 6, 7});
    GColumn* fromSensor = w.AddPlainColumn(run, L"Twice");
    GColumn* fromPlain = w.AddPlainColumn(run, L"Half");
    GDataSet* other = w.NewSet(L"Run 2");
    GColumn* far = w.AddPlainColumn(other, L"P");
    Calculate(fromSensor, L"\"Time\"*2");
    Calculate(fromPlain, L"\"A\"/2");
    fromSensor->SetUnits(L"s");
    fromSensor->m_shortName = L"T2";
    fromSensor->m_bShowLiveReadout = true;
    // The record turns column IDs into positions in one list running over both data sets. Twice is
    // the third name, so its own ID becomes 2, and P in Run 2 is the fifth, so it becomes 4.
    fromSensor->m_pointColumnID = fromSensor->GetID(); // the third column of the world
    fromSensor->m_errorColumnID = far->GetID();

    const SCalcColumnDlgOptions options = GetCalcColumnMultiDlgOptions(fromSensor);
    EXPECT_EQ(options.m_name, L"Twice");
    EXPECT_EQ(options.m_shortName, L"T2");
    EXPECT_EQ(options.m_units, L"s");
    EXPECT_EQ(options.m_equation, L"\"Time\"*2");
    EXPECT_TRUE(options.m_bShowLiveReadout);
    // Twice reads Time, which is a sensor column in the latest run, so it is not independent. Half
    // reads the plain column A and is.
    EXPECT_FALSE(options.m_bIndependentOfSensors);
    // Names are qualified as set|column and follow the order of the sets and of the columns within
    // them. The indices checked below depend on this order.
    const std::vector<std::wstring> names{L"Run 1|Time", L"Run 1|A", L"Run 1|Twice", L"Run 1|Half",
                                          L"Run 2|P"};
    EXPECT_EQ(options.m_displayOptions.m_pointColumnNames, names);
    EXPECT_EQ(options.m_displayOptions.m_errorColumnNames, names);
    EXPECT_EQ(options.m_displayOptions.m_pointColumnIndex, 2);
    EXPECT_EQ(options.m_displayOptions.m_errorColumnIndex, 4);
    EXPECT_TRUE(options.m_targetDataSets.empty());

    EXPECT_TRUE(GetCalcColumnMultiDlgOptions(fromPlain).m_bIndependentOfSensors);
    EXPECT_EQ(GetCalcColumnMultiDlgOptions(plain).m_equation, L"");
    // Only a sensor column of the latest run ties the column to a sensor.
    run->m_bLatest = false;
    EXPECT_TRUE(GetCalcColumnMultiDlgOptions(fromSensor).m_bIndependentOfSensors);
}

TEST_F(ColumnDialogTest, ApplyingACalcRecord) {
    GDataSet* run = w.NewSet(L"Run 1");
    w.AddPlainColumn(run, L"A", {1, 2});
    GColumn* column = w.AddPlainColumn(run, L"Calc");
    GCalcColumnSource* source = Calculate(column, L"\"A\"*2");
    // Broadcasts are enabled on the column before the listener is attached; the message counts
    // below rely on the column being able to send.
    column->Message(kMsgEnableBroadcasts, nullptr);
    RecordingListener listener;
    column->AddListener(listener.GetID());

    // Taking the record from the column itself gives a set of options that matches its state
    // exactly, so applying it must return false and send nothing.
    SCalcColumnDlgOptions options = GetCalcColumnMultiDlgOptions(column);
    // Unchanged: nothing to say.
    EXPECT_FALSE(SetCalcColumnMultiDlgOptions(column, options));
    EXPECT_EQ(listener.Count(84), 0);

    options.m_name = L"Doubled";
    options.m_units = L"m";
    options.m_equation = L"\"A\"*3";
    EXPECT_TRUE(SetCalcColumnMultiDlgOptions(column, options));
    EXPECT_EQ(column->GetName(), L"Doubled");
    EXPECT_EQ(column->GetUnits(), L"m");
    EXPECT_EQ(source->GetEquationString(), L"\"A\"*3");
    // Name, units and equation change together, yet each kind of message arrives once: the changes
    // are announced per call and not per setting.
    EXPECT_EQ(listener.Count(kMsgColumnDataChanged), 1);
    EXPECT_EQ(listener.Count(84), 1);
    // Checks that applying a record leaves the broadcast level at 1, so that later changes to the
    // column are still announced.
    EXPECT_EQ(column->GetBroadcastLevel(), 1);

    // Settings without their use flag stay as they are.
    SCalcColumnDlgOptions unused = options;
    // The record now differs from the column in four settings, but with their use flags off the
    // call reports no change. The count of 84 therefore stays at the 1 reached by the previous
    // call.
    unused.m_bUseName = unused.m_bUseShortName = unused.m_bUseUnits = unused.m_bUseEquation = false;
    unused.m_name = L"Other";
    unused.m_shortName = L"O";
    unused.m_units = L"kg";
    unused.m_equation = L"1";
    EXPECT_FALSE(SetCalcColumnMultiDlgOptions(column, unused));
    EXPECT_EQ(column->GetName(), L"Doubled");
    EXPECT_EQ(column->GetUnits(), L"m");
    EXPECT_EQ(source->GetEquationString(), L"\"A\"*3");
    EXPECT_EQ(listener.Count(84), 1);
}

// Colour and style are searched separately. The visible columns use colours 2, 25 and 19 and
// styles 0, 1 and 3, so the first free ones are colour 12, next in the sequence, and style 2, the
// gap in the styles.
TEST_F(ColumnDialogTest, NewManualColumnTakesTheFirstFreeColourAndStyle) {
    const int32_t sequence[3] = {2, 25, 19}; // the first three colours of the standard sequence
    const int32_t styles[3] = {0, 1, 3};
    GDataSet* shown = w.NewSet(L"Run 1");
    for (int i = 0; i < 3; ++i) {
        GColumn* column = w.AddPlainColumn(shown, L"C" + std::to_wstring(i));
        column->m_color = GetStandardColor(sequence[i]);
        column->m_pointStyle = styles[i];
    }
    // The hidden curve-fit set takes nothing away.
    GDataSet* hidden = w.NewSet(L"Fits");
    // This flag is what takes the set out of the search. Its column has exactly the colour 12 and
    // style 2 expected below, so counting it would change both results.
    hidden->m_bShowInDataBrowser = false;
    GColumn* hiddenColumn = w.AddPlainColumn(hidden, L"H");
    hiddenColumn->m_color = GetStandardColor(12);
    hiddenColumn->m_pointStyle = 2;

    SColumnOptions options = GetNewDefaultManualColumnOptions();
    EXPECT_EQ(options.m_displayOptions.m_color.standardIndex, 12); // sequence entry 3
    EXPECT_EQ(options.m_displayOptions.m_pointStyle, 2);

    // With every sequence colour in use the colour of the column made last stays.
    const int32_t all[15] = {2, 25, 19, 12, 35, 5, 20, 26, 14, 38, 1, 18, 23, 9, 37};
    for (int32_t standard : all)
        w.AddPlainColumn(shown, L"S" + std::to_wstring(standard))->m_color = GetStandardColor(standard);
    // This column is created last and has colour 40, which is not in the sequence. It lies in the
    // hidden set, so the fallback to the newest column does take hidden sets into account, unlike
    // the search for a free colour.
    w.AddPlainColumn(hidden, L"Last")->m_color = GetStandardColor(40);
    options = GetNewDefaultManualColumnOptions();
    EXPECT_EQ(options.m_displayOptions.m_color.standardIndex, 40);
}

// Runs the checks made when a manual column dialog is accepted. A case lists changes to a valid
// record, the answers to give, the code expected back and the boxes expected on the way; 0 means
// that the options are accepted.
TEST_F(ColumnDialogTest, ManualColumnChecks) {
    GDataSet* a = w.NewSet(L"A");
    GColumn* x = w.AddPlainColumn(a, L"X", {1, 2, 3});
    GColumn* y = w.AddPlainColumn(a, L"Y");
    GDataSet* b = w.NewSet(L"B");

    // A new column for one data set, or an edit of the given columns.
    auto newIn = [](GDataSet* set) {
        // For a new column m_dialogNumbers holds the IDs of the target data sets, stored as
        // doubles. The name is compared with the columns of those sets, so X is refused in A and
        // accepted in B.
        return [set](SColumnOptions& o) { o.m_dialogNumbers = {double(set->GetID())}; };
    };
    // For an edit the same list holds column IDs instead, so m_bEdit decides how the numbers are
    // read. A column may keep its own name: X can be called X again, but Y cannot.
    auto editing = [](GColumn* column) {
        return [column](SColumnOptions& o) {
            o.m_bEdit = true;
            o.m_dialogNumbers = {double(column->GetID())};
        };
    };
    // Generate type 0 is a sequence from start to end. Its row count is (end - start) / increment
    // + 1, so 0 to 10 by 0.0002 gives 50001 rows and 0 to 1000 by 0.0001 gives 10000001.
    auto sequence = [](double start, double end, double increment) {
        return [=](SColumnOptions& o) {
            o.m_bGenerateValues = true;
            o.m_generateType = 0;
            o.m_generateStart = start;
            o.m_generateEnd = end;
            o.m_generateIncrement = increment;
        };
    };
    using Change = std::function<void(SColumnOptions&)>;
    // The answers are consumed in order, so a case that should show no question leaves them empty.
    struct Case {
        const char* what;
        std::vector<Change> changes;
        std::deque<int> answers;
        int32_t expected;
        std::vector<std::wstring> messages;
    };
    // The code tells which setting stopped the dialog: 1 the name, 2 a declined short name, 3 the
    // increment, 4 the start, 5 the end, 6 the number of rows, 7 the fill value or the number of
    // names, and 8 existing values the user wants to keep. A question answered with Yes lets the
    // check go on, while the refusal at 10000001 rows offers no choice.
    const Case cases[] = {
        {"empty name", {[](SColumnOptions& o) { o.m_name = L""; }}, {}, 1, {L"empty name"}},
        {"unused empty name", {[](SColumnOptions& o) { o.m_name = L"", o.m_bUseName = false; }}, {}, 0, {}},
        {"quote in name", {[](SColumnOptions& o) { o.m_name = L"a\"b"; }}, {}, 1, {L"illegal character"}},
        {"separator in name", {[](SColumnOptions& o) { o.m_name = L"a|b"; }}, {}, 1, {L"illegal character"}},
        {"name taken in the target",
         {newIn(a), [](SColumnOptions& o) { o.m_name = L"X"; }},
         {},
         1,
         {L"taken: X (X)"}},
        {"name free in the target", {newIn(b), [](SColumnOptions& o) { o.m_name = L"X"; }}, {}, 0, {}},
        {"renamed to a sibling's name",
         {editing(y), [](SColumnOptions& o) { o.m_name = L"X"; }},
         {},
         1,
         {L"taken: X (X)"}},
        {"renamed to its own name", {editing(x), [](SColumnOptions& o) { o.m_name = L"X"; }}, {}, 0, {}},
        {"short name longer, declined",
         {[](SColumnOptions& o) { o.m_name = L"N", o.m_shortName = L"NN"; }},
         {kNo},
         2,
         {L"short name too long"}},
        {"short name longer, accepted",
         {[](SColumnOptions& o) { o.m_name = L"N", o.m_shortName = L"NN"; }},
         {kYes},
         0,
         {L"short name too long"}},
        {"values kept", {editing(x), sequence(1, 10, 1)}, {kNo}, 8, {L"wipe out"}},
        {"values replaced", {editing(x), sequence(1, 10, 1)}, {kYes}, 0, {L"wipe out"}},
        {"an empty column is not asked about", {editing(y), sequence(1, 10, 1)}, {}, 0, {}},
        {"fill with NaN",
         {[](SColumnOptions& o) {
             // Type 1 takes its fill value from m_generateStart, so a NaN there is reported as a
             // bad fill and not as a bad start.
             o.m_bGenerateValues = true, o.m_generateType = 1, o.m_generateStart = kNaN;
         }},
         {},
         7,
         {L"fill nan"}},
        {"no rows of names",
         {[](SColumnOptions& o) { o.m_bGenerateValues = true, o.m_generateType = 3, o.m_number = 0; }},
         {},
         7,
         {L"number not positive"}},
        {"a higher type is not checked",
         {[](SColumnOptions& o) { o.m_bGenerateValues = true, o.m_generateType = 6, o.m_number = 0; }},
         {},
         0,
         {}},
        {"start not finite", {sequence(kInf, 10, 1)}, {}, 4, {L"start nan"}},
        {"end not finite", {sequence(0, kNaN, 1)}, {}, 5, {L"end nan"}},
        {"increment not finite", {sequence(0, 10, kNaN)}, {}, 3, {L"increment nan"}},
        {"zero increment", {sequence(0, 10, 0)}, {}, 3, {L"zero increment"}},
        {"start is end", {sequence(5, 5, 1)}, {}, 4, {L"start is end"}},
        {"many rows, declined", {sequence(0, 10, 0.0002)}, {kNo}, 6, {L"a lot: 50001"}},
        {"many rows, accepted", {sequence(0, 10, 0.0002)}, {kYes}, 0, {L"a lot: 50001"}},
        {"too many rows", {sequence(0, 1000, 0.0001)}, {}, 6, {L"too many: 10000001"}},
        // A typed increment is taken with its sign: one that leads away from the end is refused.
        {"negative increment upward", {sequence(0, 10, -1)}, {}, 3, {L"increment up"}},
        {"positive increment downward", {sequence(10, 0, 1)}, {}, 3, {L"increment down"}},
        {"negative increment downward", {sequence(10, 0, -1)}, {}, 0, {}},
        // The settings are checked before the question about the column's values.
        {"zero increment over values", {editing(x), sequence(1, 10, 0)}, {}, 3, {L"zero increment"}},
        {"start not finite over values", {editing(x), sequence(kNaN, 10, 1)}, {}, 4, {L"start nan"}},
        {"too many rows by a negative increment",
         {sequence(1000, 0, -0.0001)},
         {},
         6,
         {L"too many: 10000001"}},
        {"generate not used",
         {sequence(0, 10, 0), [](SColumnOptions& o) { o.m_bUseGenerate = false; }},
         {},
         0,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new record per case, with a name that no set contains and a short name shorter than
        // it, so a box can only come from the case's own changes.
        SColumnOptions options;
        options.m_name = L"New";
        options.m_shortName = L"N";
        // Changes are applied in list order and later ones win, so a case can first set up a
        // sequence and then switch its use off.
        for (const Change& change : c.changes)
            change(options);
        StScriptMessageBoxes boxes(c.answers);
        EXPECT_EQ(ValidateManualColumnOptions(options), c.expected);
        EXPECT_EQ(Messages(boxes), c.messages);
    }
}

// The choice of data set is stored in two different records, and both overloads of
// ValidateDataSetChoice must judge it alike. The error bar checks follow with a table of their
// own.
TEST_F(ColumnDialogTest, DataSetPageAndErrorBarChecks) {
    struct ChoiceCase {
        bool createNew;
        std::wstring name;
        size_t checked;
        int32_t expected;
        std::vector<std::wstring> messages;
    };
    // Creating a set needs a usable name and no checked set: "Run 3" passes with 0 checked.
    // Without creating one, at least one set must be checked, so 0 gives code 2 while 2 checked
    // sets give 0.
    const ChoiceCase choices[] = {
        {true, L"Run 3", 0, 0, {}},
        {true, L"", 1, 1, {L"empty name"}},
        {true, L"a|b", 1, 1, {L"illegal character"}},
        {false, L"", 0, 2, {L"check a data set"}},
        {false, L"", 2, 0, {}},
    };
    for (const ChoiceCase& c : choices) {
        SCOPED_TRACE(testing::Message() << c.createNew << " " << c.checked);
        SColumnOptions manual;
        // The manual record has no named members for this page: the general flag, text and numbers
        // carry what the calculated record calls m_bCreateNewDataSet, m_newDataSetName and
        // m_targetDataSets.
        manual.m_bDialogFlag = c.createNew;
        manual.m_dialogText = c.name;
        manual.m_dialogNumbers.assign(c.checked, 100.0);
        SCalcColumnDlgOptions calc;
        calc.m_bCreateNewDataSet = c.createNew;
        calc.m_newDataSetName = c.name;
        calc.m_targetDataSets.assign(c.checked, 100u);
        for (int which = 0; which < 2; ++which) {
            // The box script is made anew for each overload, so the second comparison does not
            // include messages from the first.
            StScriptMessageBoxes boxes;
            EXPECT_EQ(which == 0 ? ValidateDataSetChoice(manual) : ValidateDataSetChoice(calc), c.expected);
            EXPECT_EQ(Messages(boxes), c.messages);
        }
    }

    struct ErrorCase {
        const char* what;
        bool useValue;
        double value;
        bool errorBars, fixed, constant;
        std::deque<int> answers;
        int32_t expected;
        std::vector<std::wstring> messages;
    };
    // A bad value does not end the check: its box is followed by the question about fixed errors,
    // which is why two answers are scripted. No returns 1 and overrides the bad value, whereas Yes
    // settles the question and leaves the 3 in place. With neither box needed the result is 0.
    const ErrorCase errors[] = {
        {"fine", true, 0.5, true, true, false, {}, 0, {}},
        {"bad value", true, kNaN, false, true, true, {}, 3, {L"bad error value"}},
        {"bad value not used", false, kNaN, false, true, true, {}, 0, {}},
        {"neither fixed nor constant, No", true, 1, true, false, false, {kNo}, 1, {L"set to fixed?"}},
        {"neither fixed nor constant, Yes", true, 1, true, false, false, {kYes}, 0, {L"set to fixed?"}},
        {"bad value, then Yes",
         true,
         kInf,
         true,
         false,
         false,
         {kOK, kYes},
         3,
         {L"bad error value", L"set to fixed?"}},
        {"bad value, then No",
         true,
         kInf,
         true,
         false,
         false,
         {kOK, kNo},
         1,
         {L"bad error value", L"set to fixed?"}},
    };
    for (const ErrorCase& c : errors) {
        SCOPED_TRACE(c.what);
        SColumnDisplayOptions options;
        options.m_bUseErrorValue = c.useValue;
        options.m_errorValue = c.value;
        options.m_bUseErrorCalculations = c.errorBars;
        options.m_bErrorFixed = c.fixed;
        options.m_bErrorConstant = c.constant;
        StScriptMessageBoxes boxes(c.answers);
        EXPECT_EQ(ValidateErrorBarOptions(options), c.expected);
        EXPECT_EQ(Messages(boxes), c.messages);
    }
}

// The sizes are texts from the string table, loaded for the suite as "1", "2.5", "big", "4" and
// "6" for steps 0 to 4. Step 2 is therefore the unreadable one, step 5 falls back to the last
// entry and step -3 to the first.
TEST_F(ColumnDialogTest, PointSymbolSizes) {
    // An entry that is not a number gives 0.1; a step outside the table takes the nearest step.
    const std::pair<int32_t, double> cases[] = {{0, 1.0}, {1, 2.5}, {2, 0.1}, {3, 4.0},
                                                {4, 6.0}, {5, 6.0}, {-3, 1.0}};
    for (const auto& [step, size] : cases)
        EXPECT_DOUBLE_EQ(GetPointSymbolSize(step), size) << step;
}

// The second argument decides whether sensor input columns count as well as sensor columns. The
// columns are found through the equation of the computed column.
TEST_F(ColumnDialogTest, DependentSensorColumn) {
    GDataSet* run = w.NewSet(L"Run 1");
    w.AddPlainColumn(run, L"A", {1});
    w.AddPlainColumn(run, L"In", {1})->m_bSensorInputColumn = true;
    w.AddPlainColumn(run, L"S", {1})->m_bSensorColumn = true;
    GColumn* fromInput = w.AddPlainColumn(run, L"C1");
    GColumn* fromBoth = w.AddPlainColumn(run, L"C2");
    Calculate(fromInput, L"\"A\"+\"In\"");
    Calculate(fromBoth, L"\"A\"+\"In\"+\"S\"");

    // C1 reads A and In. In is just an input column, so with false there is nothing to find, and
    // with true it is returned.
    EXPECT_EQ(GetDependentSensorColumn(fromInput, false), nullptr);
    EXPECT_EQ(GetDependentSensorColumn(fromInput, true)->GetName(), L"In");
    EXPECT_EQ(GetDependentSensorColumn(fromBoth, false)->GetName(), L"S");
    // C2 reads both In and S. With inputs allowed the result is In, which comes before S in the
    // equation and in the data set; with false, In is passed over and S is found.
    EXPECT_EQ(GetDependentSensorColumn(fromBoth, true)->GetName(), L"In");
    // A is not computed and has no source to search, so the answer is null even with inputs
    // allowed.
    EXPECT_EQ(GetDependentSensorColumn(run->GetColumnByName(L"A"), true), nullptr);
}

} // namespace
