// Retrieved runs placed in a document: the data sets and columns made from the runs' descriptions,
// the values calibrated, converted and zeroed, the pairs handed on for graphing, and the documents
// a device hands over, imported or opened only from the program's temporary folder.
#include "collect/brain/GCollectHost.h"
#include "collect/brain/GKDXBrain.h"

#include "core/GFileRef.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GEquationParser.h"
#include "data/GTreeNode.h"

#include "TestSupport.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cwchar>
#include <limits>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<uint32_t, uint32_t>>;

// Plays the application's document for the placing.
class DocumentHost : public GCollectHost {
public:
    // Creating the object installs it as the collect host, and the one it replaced is kept so the
    // destructor can put it back. Hosts must therefore be destroyed in the reverse order of their
    // creation.
    DocumentHost() : fPrevious(SetCollectHost(this)) {}
    ~DocumentHost() override { SetCollectHost(fPrevious); }
    bool HasDocument() const override { return hasDocument; }
    // The answer has two parts: the IDs of the imported data sets, and the first column's ID
    // through the pointer. Both are set by the test beforehand, and nothing is read from the file.
    std::vector<uint32_t> ImportDocumentDataSets(const std::wstring& path, uint32_t* baseColumnID) override {
        calls.push_back(L"import " + path);
        *baseColumnID = importBaseColumnID;
        return importedSetIDs;
    }
    void EnsureColumnsAreGraphed(const Pairs& pairs, bool allowNewGraph) override {
        // The pairs replace those of the last call, so the field shows only the latest placing.
        graphed = pairs;
        newGraphAllowed = allowNewGraph;
    }
    bool OpenDocumentChosenByUser() override {
        calls.push_back(L"choose");
        return true;
    }
    bool OpenDocumentFile(const std::wstring& path) override {
        calls.push_back(L"open " + path);
        // The call is recorded before the answer, so a refused open still appears in the list.
        return opens;
    }
    void ForgetDocumentFile() override { calls.push_back(L"forget"); }
    // A counter, not a flag, so a test can see that several runs mark the document once.
    void SetDocumentModified() override { ++modified; }

    bool hasDocument = true;
    bool opens = true;
    std::vector<uint32_t> importedSetIDs;
    uint32_t importBaseColumnID = 0;
    // Document calls are kept as text in the order they came, which lets a test check that the
    // file is forgotten only after it was opened.
    std::vector<std::wstring> calls;
    Pairs graphed;
    bool newGraphAllowed = false;
    int modified = 0;

private:
    GCollectHost* fPrevious;
};

SRemoteColumnInfo Column(const wchar_t* name, const wchar_t* units) {
    SRemoteColumnInfo column;
    column.m_name = name;
    // The short name is the first letter of the name, so Force gives F.
    column.m_shortName = std::wstring(name).substr(0, 1);
    column.m_units = units;
    return column;
}

SRemoteColumnInfo TimeColumn(const wchar_t* units = L"s") {
    SRemoteColumnInfo time = Column(L"Time", units);
    time.m_bTimeColumn = true;
    // The independent mark makes this the horizontal partner of the graph pairs. Without such a
    // column nothing is paired.
    time.m_bIndependentColumn = true;
    return time;
}

SRemoteColumnInfo SensorColumn(const wchar_t* name = L"Force") {
    SRemoteColumnInfo sensor = Column(name, L"N");
    // Dependent columns are the ones paired with the time column.
    sensor.m_bDependentColumn = true;
    return sensor;
}

std::vector<double> Cells(GColumn* column) {
    std::vector<double> values;
    for (uint32_t row = 0; row < column->GetNumRows(); ++row) {
        // Starting from NaN makes a row without a value visible as NaN instead of repeating the
        // number of the row before.
        double value = std::numeric_limits<double>::quiet_NaN();
        column->GetValue(row, value, false);
        values.push_back(value);
    }
    return values;
}

// A file with some text, at the path.
bool WriteFile(const std::wstring& path) {
    std::FILE* file = OSOpenCFile(path, true);
    if (file == nullptr)
        return false;
    std::fputs("<document/>", file);
    // Buffered text may be written only when the file is closed, so the result of the close
    // belongs to the answer.
    return std::fclose(file) == 0;
}

// Each test puts runs in the brain's temporary list, has them placed, and then inspects the
// world's data sets and what the host was asked to do.
class RemotePlace : public ::testing::Test {
protected:
    void SetUp() override {
        std::wstring text;
        if (!FindStringByKey(L"IDSX_TESSARO_REMOTE", text))
            OSInitResourceStrings();
    }
    // The data sets of the world made from the runs, in order.
    std::vector<GDataSet*> RemoteSets() const {
        std::vector<GDataSet*> sets;
        for (GStdObject* child : fWorld.GetChildList())
            if (auto* set = dynamic_cast<GDataSet*>(child))
                if (set->GetName().rfind(GetStringByKey(L"IDSX_TESSARO_REMOTE"), 0) == 0)
                    sets.push_back(set);
        return sets;
    }
    std::vector<GColumn*> Columns(GDataSet* set) const {
        std::vector<GColumn*> columns;
        for (uint32_t id : set->GetColumnIDs(true))
            columns.push_back(set->GetColumn(id));
        return columns;
    }
    // Places one run of the columns and values and answers its columns.
    std::vector<GColumn*> PlaceOne(std::vector<SRemoteColumnInfo> columns,
                                   std::vector<std::vector<double>> values, int64_t startTime = 0) {
        STemporaryRemoteData run;
        run.m_columns = std::move(columns);
        run.m_values = std::move(values);
        run.m_startTime = startTime;
        // The run is copied into the list, and the call after it places whatever the list holds,
        // not just this run.
        fBrain.GetTemporaryRemoteData().push_back(run);
        fBrain.UseTemporaryRemoteData();
        const std::vector<GDataSet*> sets = RemoteSets();
        // Data sets from earlier calls in the same test are still in the world, so the last one is
        // taken as the new one. An empty result means that nothing was placed.
        return sets.empty() ? std::vector<GColumn*>() : Columns(sets.back());
    }

    TestApplication fApp;
    GDataWorld& fWorld = *fApp.GetDataWorld();
    GKDXBrain fBrain{&fApp};
    // Declared last, the host is installed after the application and the brain exist and removed
    // before they go.
    DocumentHost fHost;
};

} // namespace

TEST_F(RemotePlace, TwoRunsGiveTwoUniquelyNamedDataSetsGraphedByTheirTime) {
    for (const wchar_t* name : {L"Monday", L"Tuesday"}) {
        STemporaryRemoteData run;
        run.m_name = name;
        run.m_columns = {TimeColumn(), SensorColumn(), SensorColumn(L"Pressure")};
        run.m_values = {{0.0, 1.0}, {2.0, 3.0}, {4.0, 5.0}};
        fBrain.GetTemporaryRemoteData().push_back(run);
    }
    // Both runs are placed by one call, which is what the single undo name and the single
    // modification further down rely on.
    fBrain.UseTemporaryRemoteData();
    const std::vector<GDataSet*> sets = RemoteSets();
    ASSERT_EQ(sets.size(), 2u);
    // The first run gets the plain name. The second must differ, because both come from the same
    // resource text.
    EXPECT_EQ(sets[0]->GetName(), GetStringByKey(L"IDSX_TESSARO_REMOTE"));
    EXPECT_NE(sets[1]->GetName(), sets[0]->GetName());
    // The run's own name does not become the data set's name. It is inserted in the comment text
    // in place of the marker.
    EXPECT_EQ(sets[1]->m_comments,
              ReplaceAllInString(GetStringByKey(L"IDSX_REMOTE_DATASET_COMMENTS"),
                                 GetStringByKey(L"IDSX_REMOTE_DATASET_COMMENTS_SUB"), L"Tuesday"));
    EXPECT_EQ(fApp.Host().undoNames, std::vector<std::wstring>{GetStringByKey(L"IDSX_RETRIEVEREMOTEDATA")})
        << "one undo step for all";
    // Time is paired with each dependent column of its own run: two runs with two sensor columns
    // give four pairs, in the order of the runs and their columns.
    Pairs expected;
    for (GDataSet* set : sets) {
        const std::vector<GColumn*> columns = Columns(set);
        ASSERT_EQ(columns.size(), 3u);
        EXPECT_EQ(columns[1]->GetName(), L"Force");
        EXPECT_EQ(columns[1]->m_shortName, L"F");
        EXPECT_EQ(columns[1]->GetUnits(), L"N");
        EXPECT_TRUE(columns[1]->m_bProtected);
        EXPECT_EQ(Cells(columns[2]), (std::vector<double>{4.0, 5.0}));
        expected.emplace_back(columns[0]->GetID(), columns[1]->GetID());
        expected.emplace_back(columns[0]->GetID(), columns[2]->GetID());
    }
    EXPECT_EQ(fHost.graphed, expected);
    EXPECT_TRUE(fHost.newGraphAllowed);
    EXPECT_EQ(fHost.modified, 1);
    EXPECT_TRUE(fBrain.GetTemporaryRemoteData().empty());

    // With the list empty nothing happens.
    fBrain.UseTemporaryRemoteData();
    // The count stays at 1, so a call with an empty list does not open an undo step.
    EXPECT_EQ(fApp.Host().undoNames.size(), 1u);
}

TEST_F(RemotePlace, ValuesAreCalibratedConvertedAndZeroed) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    // Each case starts from the plain sensor column and changes only the fields it names, so the
    // rest stays at the defaults.
    const auto with = [](auto change) {
        SRemoteColumnInfo column = SensorColumn();
        change(column);
        return column;
    };
    const struct {
        const char* name;
        SRemoteColumnInfo column;
        std::vector<double> stored;
        std::vector<double> shown;
    } cases[] = {
        {"as stored", SensorColumn(), {3.0, -1.0}, {3.0, -1.0}},
        {"linear calibration",
         with([](auto& c) { c.m_calibrationType = 1, c.m_k0 = 1.0, c.m_k1 = 2.0; }),
         {3.0, 0.5},
         {7.0, 2.0}},
        {"another calibration type is not applied",
         with([](auto& c) { c.m_calibrationType = 2, c.m_k1 = 2.0; }),
         {3.0},
         {3.0}},
        {"calibration without usable coefficients",
         with([](auto& c) { c.m_calibrationType = 1, c.m_k1 = nan; }),
         {3.0},
         {3.0}},
        {"unit conversion after the calibration",
         with([](auto& c) { c.m_calibrationType = 1, c.m_k1 = 2.0, c.m_equation = L"x*9/5+32"; }),
         {50.0, 0.0},
         {212.0, 32.0}},
        {"a conversion that does not parse", with([](auto& c) { c.m_equation = L"x*/"; }), {3.0}, {3.0}},
        {"a value the conversion cannot take",
         with([](auto& c) { c.m_equation = L"sqrt(x)"; }),
         {4.0, -4.0},
         {2.0, nan}},
        {"zeroed on the first value",
         with([](auto& c) { c.m_bZeroAtCollection = true; }),
         {2.5, 3.0, 1.5},
         {0.0, 0.5, -1.0}},
        {"zeroed after the conversion",
         with([](auto& c) { c.m_bZeroAtCollection = true, c.m_equation = L"x*10"; }),
         {1.0, 2.0},
         {0.0, 10.0}},
        {"no first reading to zero on",
         with([](auto& c) { c.m_bZeroAtCollection = true; }),
         {nan, 2.0},
         {nan, 2.0}},
    };
    // The order is calibration, conversion, zeroing. With a factor of 2, a stored 50 becomes 100
    // and then 100 * 9 / 5 + 32 = 212. In the zeroing case 1 and 2 become 10 and 20, and the first
    // result is subtracted, leaving 0 and 10.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StRecordAssertions assertions;
        // The time column has three rows while the sensor may have fewer, so the lists of one run
        // need not be equally long.
        const std::vector<GColumn*> columns = PlaceOne({TimeColumn(), c.column}, {{0.0, 1.0, 2.0}, c.stored});
        ASSERT_EQ(columns.size(), 2u);
        const std::vector<double> shown = Cells(columns[1]);
        ASSERT_EQ(shown.size(), c.shown.size());
        // NaN is unequal to itself, so rows expected to be NaN need a check of their own. When the
        // first reading is NaN there is nothing to subtract, and the later 2.0 stays as it is.
        for (size_t i = 0; i < shown.size(); ++i)
            if (std::isnan(c.shown[i]))
                EXPECT_TRUE(std::isnan(shown[i])) << i;
            else
                EXPECT_DOUBLE_EQ(shown[i], c.shown[i]) << i;
        // Unusable coefficients and an equation that does not parse leave the values unchanged
        // without reporting an assertion, since a device's data can contain them.
        EXPECT_EQ(assertions.Count(), 0u);
    }
}

TEST_F(RemotePlace, ConvertedValuesAreTheExpressionTreesValues) {
    // Arithmetic, division by zero, negation, and trees of other nodes.
    const wchar_t* const equations[] = {L"x*9/5+32", L"-x",          L"-(x-3)",    L"x/0",     L"x/(x-1)",
                                        L"2*x+x*x",  L"(x+1)*(x-1)", L"x-5-3",     L"10-x",    L"1/x",
                                        L"2*-x",     L"x^2",         L"sqrt(x)+1", L"ln(x)*2", L"(((x)))"};
    // The inputs reach the edges of the equations: 0 for 1/x, 1 for x/(x-1), -2 for the root and
    // the logarithm, 1e300 whose square overflows a double, and NaN for a missing reading.
    const std::vector<double> stored = {0.0, 1.0, -2.0, 3.5, 1e300, std::numeric_limits<double>::quiet_NaN()};
    for (const wchar_t* equation : equations) {
        SCOPED_TRACE(testing::Message() << std::string(equation, equation + std::wcslen(equation)));
        SRemoteColumnInfo column = SensorColumn();
        column.m_equation = equation;
        // The run has no time column, so placing must also work for a single sensor column.
        const std::vector<GColumn*> columns = PlaceOne({column}, {stored});
        ASSERT_EQ(columns.size(), 1u);
        // The same text is parsed here on its own, and the tree belongs to the test, which frees
        // it at the end of the pass.
        GTreeNode* tree = ParseEquationString(equation);
        ASSERT_NE(tree, nullptr);
        const std::vector<double> shown = Cells(columns[0]);
        ASSERT_EQ(shown.size(), stored.size());
        for (size_t i = 0; i < stored.size(); ++i) {
            // If the evaluation stores nothing, the expected value remains NaN, as an empty cell
            // would be.
            double expected = std::numeric_limits<double>::quiet_NaN();
            EvaluateTreeAtX(tree, stored[i], {}, &expected);
            // The column keeps numbers within its valid range.
            expected = std::isnan(expected) ? expected : KeepInColumnRange(expected);
            if (std::isnan(expected))
                EXPECT_TRUE(std::isnan(shown[i])) << stored[i];
            else
                EXPECT_EQ(shown[i], expected) << stored[i];
        }
        DeleteTree(tree);
    }
}

TEST_F(RemotePlace, TheTriggerSensorKeepsItsTriggerValueAtTimeZero) {
    SRemoteColumnInfo trigger = SensorColumn();
    // Both marks are set: the column is zeroed, and as the trigger's column it is shifted so that
    // the row at time zero shows 0.5 and not 0.
    trigger.m_bZeroAtCollection = true;
    trigger.m_bTriggerZero = true;
    trigger.m_triggerValue = 0.5;
    const struct {
        const char* name;
        std::vector<double> times;
        std::vector<double> shown;
    } cases[] = {
        // Time zero on the third row (pretrigger data before it): 4 - 0.5 is subtracted.
        {"pretrigger rows", {-0.2, -0.1, 0.0, 0.1}, {-1.5, -0.5, 0.5, 1.5}},
        // Otherwise the first row: 2 - 0.5 is subtracted.
        {"zero on the first row", {0.0, 0.1, 0.2, 0.3}, {0.5, 1.5, 2.5, 3.5}},
        {"no row at zero", {1.0, 2.0, 3.0, 4.0}, {0.5, 1.5, 2.5, 3.5}},
        {"a single time", {-1.0}, {0.5, 1.5, 2.5, 3.5}},
    };
    // Without a usable zero row the first row serves: 2 - 0.5 = 1.5 is subtracted, so the stored 5
    // shows 3.5. That also holds when there is a single time, and it is not zero.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<GColumn*> columns =
            PlaceOne({TimeColumn(), trigger}, {c.times, {2.0, 3.0, 4.0, 5.0}});
        ASSERT_EQ(columns.size(), 2u);
        const std::vector<double> shown = Cells(columns[1]);
        ASSERT_EQ(shown.size(), c.shown.size());
        // Times such as -0.1 and differences of doubles carry rounding, so a small tolerance is
        // allowed.
        for (size_t i = 0; i < shown.size(); ++i)
            EXPECT_NEAR(shown[i], c.shown[i], 1e-12) << i;
    }
}

TEST_F(RemotePlace, TheTimeColumnTakesTheRunsClockAndUnits) {
    // The clock is fixed so the collect time, which is derived from the present, can be compared
    // exactly.
    OSSetClockForTesting(1700000000);
    SRemoteColumnInfo time = TimeColumn(L"min");
    time.m_bZeroAtCollection = true; // not a sensor's: still zeroed as described
    // The stored times are seconds. They become 1, 2 and 3 minutes, and zeroing on the first gives
    // 0, 1 and 2.
    std::vector<GColumn*> columns = PlaceOne({time}, {{60.0, 120.0, 180.0}}, 1699990000);
    ASSERT_EQ(columns.size(), 1u);
    EXPECT_EQ(Cells(columns[0]), (std::vector<double>{0.0, 1.0, 2.0})) << "minutes, zeroed";
    // The collect time is set ten seconds before the present, separately from the run's own start
    // time, which the next line checks.
    EXPECT_EQ(columns[0]->m_startCollectTime, 1700000000 - 10);
    EXPECT_EQ(columns[0]->m_startTime, 1699990000);
    EXPECT_EQ(columns[0]->GetDataType(), kColumnTimeOfDay2);
    EXPECT_EQ(columns[0]->m_timeOfDayFormat, GetStringByKey(L"IDSX_TIME_OF_DAY_FORMAT_DATE_AND_TIME"));

    columns = PlaceOne({TimeColumn(L"furlongs")}, {{60.0}});
    // The vector was assigned anew, so the column checked here is the one from the second run and
    // not the first.
    ASSERT_EQ(columns.size(), 1u);
    EXPECT_EQ(Cells(columns[0]), std::vector<double>{60.0}) << "unknown units count as seconds";
    EXPECT_EQ(columns[0]->GetDataType(), kColumnNumber) << "no start time";

    // A start time before the epoch, as a document's would be, is no time of day.
    columns = PlaceOne({TimeColumn()}, {{0.0}}, -5);
    ASSERT_EQ(columns.size(), 1u);
    // The column must not take over the negative start, and its times stay plain numbers.
    EXPECT_NE(columns[0]->m_startTime, -5);
    EXPECT_EQ(columns[0]->GetDataType(), kColumnNumber);

    // A run that started in 2100 (a receiver's track): a column cannot keep that start, and a date
    // cut to 32 bits would be wrong; its times stay relative to its start.
    columns = PlaceOne({TimeColumn()}, {{0.0, 5.0}}, 4102444800LL);
    ASSERT_EQ(columns.size(), 1u);
    EXPECT_EQ(Cells(columns[0]), (std::vector<double>{0.0, 5.0}));
    EXPECT_EQ(columns[0]->GetDataType(), kColumnNumber);
    EXPECT_GE(columns[0]->m_startTime, 0);
    // The clock is shared by the whole process, so the fixed time is taken back for the tests that
    // follow.
    OSSetClockForTesting(0);
}

TEST_F(RemotePlace, DisplaySettingsAndTheGPSRoleAreTakenOver) {
    SRemoteColumnInfo shown = SensorColumn();
    shown.m_bPrecisionDecimal = false;
    shown.m_places = 4;
    // With automatic precision off, the column keeps the given count of 4 and the choice not to
    // count decimal places.
    shown.m_bAutomaticPrecision = false;
    shown.m_bForceScientific = true;
    shown.m_pointInterval = 5;
    shown.m_bPointIntervalAuto = true;
    SRemoteColumnInfo automatic = SensorColumn(L"Auto");
    // The two settings contradict each other here, and the automatic one wins: the column ends up
    // counting decimal places.
    automatic.m_bPrecisionDecimal = false;
    automatic.m_bAutomaticPrecision = true;
    SRemoteColumnInfo latitude = SensorColumn(L"Lat");
    latitude.m_gpsRole = kGeoLatitude;
    SRemoteColumnInfo unknownRole = SensorColumn(L"Odd");
    // A number that is no known role must end as no role at all. It comes from a device's
    // description, so it is not reported as an assertion either.
    unknownRole.m_gpsRole = 99;
    StRecordAssertions assertions;
    const std::vector<GColumn*> columns =
        PlaceOne({shown, automatic, latitude, unknownRole}, {{1.0}, {1.0}, {45.0}, {1.0}});
    ASSERT_EQ(columns.size(), 4u);
    EXPECT_FALSE(columns[0]->m_bPrecisionDecimal);
    EXPECT_EQ(columns[0]->m_precision, 4);
    EXPECT_TRUE(columns[0]->m_bForceScientific);
    EXPECT_EQ(columns[0]->m_pointInterval, 5);
    EXPECT_TRUE(columns[0]->m_bPointIntervalAuto);
    EXPECT_TRUE(columns[1]->m_bPrecisionDecimal) << "automatic precision counts decimal places";
    EXPECT_TRUE(columns[1]->m_bAutomaticDecimal);
    EXPECT_EQ(columns[2]->m_geoRole, kGeoLatitude);
    EXPECT_EQ(columns[3]->m_geoRole, kGeoNone);
    EXPECT_EQ(assertions.Count(), 0u);
    EXPECT_TRUE(fHost.graphed.empty()) << "no independent column, nothing to pair";
}

TEST_F(RemotePlace, AColumnWithoutValuesIsLeftOutAndComputedColumnsTakeNone) {
    SRemoteColumnInfo computed = Column(L"Work", L"J");
    computed.m_bComputed = true;
    computed.m_bDependentColumn = true;
    // The equation refers to Force by name, so that column has to be part of the same run.
    computed.m_equation = L"\"Force\"*2";
    StRecordAssertions assertions;
    // Four records, two value lists: the computed one needs none, the last has none.
    const std::vector<GColumn*> columns =
        PlaceOne({TimeColumn(), SensorColumn(), computed, SensorColumn(L"Lost")}, {{0.0, 1.0}, {1.0, 2.0}});
    EXPECT_EQ(assertions.Count(), 0u);
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(columns[2]->GetName(), L"Work");
    EXPECT_TRUE(IsFromCalcColumnSource(columns[2]));
    // Time is paired with Force and with the computed Work, so a calculated column is graphed like
    // a measured one.
    EXPECT_EQ(fHost.graphed.size(), 2u);
}

TEST_F(RemotePlace, ADevicesDocumentIsImportedOnlyFromTheTemporaryFolder) {
    // The data set is made beforehand, and the host answers with its ID as if it had just come
    // from the file. Its name shows later whether it was renamed.
    GDataSet* imported = fWorld.CreateDataSet(L"From the handheld");
    GColumn* time = imported->AddNewColumn(L"Time", L"t", L"s", false, true);
    GColumn* force = imported->AddNewColumn(L"Force", L"F", L"N", false, true);
    fHost.importedSetIDs = {imported->GetID()};
    fHost.importBaseColumnID = time->GetID();

    const std::wstring inside = OSGetTempFolder() + L"remote-import.ckdx";
    const std::wstring outside = OSGetTopLevelFolder() + L"remote-import.ckdx";
    ASSERT_TRUE(WriteFile(inside));
    ASSERT_TRUE(WriteFile(outside));
    // The refused path comes first, so the test also shows that one refused run does not keep the
    // next from being imported.
    for (const std::wstring& path : {outside, inside}) {
        STemporaryRemoteData run;
        run.m_documentFile = GFileRef(path);
        fBrain.GetTemporaryRemoteData().push_back(run);
    }
    fBrain.UseTemporaryRemoteData();
    // The host is asked once, so the refusal happens before the document's import is reached.
    EXPECT_EQ(fHost.calls, std::vector<std::wstring>{L"import " + inside});
    EXPECT_FALSE(GFileRef(inside).OSExists()) << "imported, then deleted";
    EXPECT_TRUE(GFileRef(outside).OSExists()) << "refused and left alone";
    EXPECT_EQ(imported->GetName(), GetStringByKey(L"IDSX_TESSARO_REMOTE"));
    // The first column the import reported is the horizontal one, and the other column of the set
    // is paired with it.
    EXPECT_EQ(fHost.graphed, (Pairs{{time->GetID(), force->GetID()}}));

    // An import that brought nothing leaves the file for another try.
    fHost.calls.clear();
    // An empty list of data sets is how the host says that the import failed.
    fHost.importedSetIDs.clear();
    ASSERT_TRUE(WriteFile(inside));
    STemporaryRemoteData run;
    run.m_documentFile = GFileRef(inside);
    fBrain.GetTemporaryRemoteData().push_back(run);
    fBrain.UseTemporaryRemoteData();
    EXPECT_EQ(fHost.calls.size(), 1u);
    // The file is deleted only after a successful import, because it may be the only copy of the
    // retrieved data on the computer.
    EXPECT_TRUE(GFileRef(inside).OSExists());
    GFileRef(inside).OSDeleteFile();
    GFileRef(outside).OSDeleteFile();
}

TEST_F(RemotePlace, ADevicesDocumentOpensAsANewDocumentAndIsDeleted) {
    const std::wstring inside = OSGetTempFolder() + L"remote-open.ckdx";
    const std::wstring outside = OSGetTopLevelFolder() + L"remote-open.ckdx";
    ASSERT_TRUE(WriteFile(inside));
    ASSERT_TRUE(WriteFile(outside));
    const struct {
        const char* name;
        std::wstring path;
        bool opens;
        std::vector<std::wstring> calls;
        bool deleted;
    } cases[] = {
        {"outside the temporary folder", outside, true, {}, false},
        {"the open refused", inside, false, {L"open " + inside}, false},
        {"opened", inside, true, {L"open " + inside, L"forget"}, true},
    };
    // The order matters: the last two cases share one file, so the refused open must leave it in
    // place for the one that succeeds.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fHost.calls.clear();
        fHost.opens = c.opens;
        // The list holds one empty run in each case, so discarding it can be observed.
        fBrain.GetTemporaryRemoteData().assign(1, STemporaryRemoteData());
        GFileRef file(c.path);
        EXPECT_EQ(fBrain.Message(GKDXBrain::kMsgKDXOpenRemoteDocument, &file), 0);
        // After opening, the document is told to forget its file, since that file is deleted and
        // could not be saved to again.
        EXPECT_EQ(fHost.calls, c.calls);
        EXPECT_EQ(GFileRef(c.path).OSExists(), !c.deleted);
        // The runs are discarded only when the document was opened. After a refusal they stay
        // available for another choice.
        EXPECT_EQ(fBrain.GetTemporaryRemoteData().empty(), c.deleted) << "discarded once opened";
        // The automatic set-up is turned on in every case, even when nothing was opened.
        EXPECT_TRUE(fBrain.IsAutoSetupAfterConnect());
    }
    EXPECT_FALSE(fBrain.IsCheckRemoteDataAtSetup());
    GFileRef(outside).OSDeleteFile();

    // A link in the temporary folder is not followed.
    const std::wstring link = OSGetTempFolder() + L"remote-link.ckdx";
    ASSERT_TRUE(WriteFile(outside));
    // Creating a link fails if the name is taken, so one left by an earlier run is removed first.
    GFileRef(link).OSDeleteFile();
    ASSERT_EQ(symlink(WideToUTF8String(outside).c_str(), WideToUTF8String(link).c_str()), 0);
    fHost.calls.clear();
    GFileRef linked(link);
    // The path lies in the temporary folder but leads to a file outside it, so comparing the
    // path's text alone would accept it.
    fBrain.OpenRemoteDocAndDiscardTemporaryRemoteData(&linked);
    EXPECT_TRUE(fHost.calls.empty());
    EXPECT_TRUE(GFileRef(outside).OSExists());
    // Deleting the link does not delete its target, so both are removed.
    GFileRef(link).OSDeleteFile();
    GFileRef(outside).OSDeleteFile();

    // Without a document nothing opens.
    fHost.hasDocument = false;
    ASSERT_TRUE(WriteFile(inside));
    GFileRef file(inside);
    // The file is in the right folder, so only the absence of a document keeps it from being
    // opened.
    fBrain.OpenRemoteDocAndDiscardTemporaryRemoteData(&file);
    EXPECT_TRUE(fHost.calls.empty());
    GFileRef(inside).OSDeleteFile();
}

TEST_F(RemotePlace, InADocumentTheUserOpens) {
    fBrain.GetTemporaryRemoteData().push_back(STemporaryRemoteData());
    // The run is filled in where it lies in the list. It has no time column, so it gives a data
    // set but no graph pairs.
    fBrain.GetTemporaryRemoteData().back().m_columns = {SensorColumn()};
    fBrain.GetTemporaryRemoteData().back().m_values = {{1.0}};
    EXPECT_EQ(fBrain.Message(GKDXBrain::kMsgKDXUseRemoteDataInOpenedDocument, nullptr), 0);
    // The user chooses a document first, and since the host reports success, the stored run is
    // then placed by the same message.
    EXPECT_EQ(fHost.calls, std::vector<std::wstring>{L"choose"});
    EXPECT_EQ(RemoteSets().size(), 1u);
    EXPECT_TRUE(fBrain.IsAutoSetupAfterConnect());
    EXPECT_FALSE(fBrain.IsCheckRemoteDataAtSetup()) << "the automatic set-up turns it on again";
}
