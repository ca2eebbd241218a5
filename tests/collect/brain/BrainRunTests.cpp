// The brain's latest run: the next run's name from the data sets' names, storing (the user's name
// kept, typed columns keep their cells, calculated columns by what they are computed from, time-of-day
// columns with one notice), whether a run is worth keeping, and message 93.
#include "collect/brain/GKDXBrain.h"

#include "core/GTextUtils_Resources.h"
#include "data/GCalcColumnSource.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include "DataWorldReading.h"
#include "TestSupport.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

// gtest builds a new fixture for each test, so data sets and undo names never carry over between
// tests. The column pointers are null until Latest has run.
class BrainRuns : public ::testing::Test {
protected:
    void SetUp() override {
        std::wstring text;
        // The one key serves as a probe: the string table is loaded only if it is missing, so
        // later tests in the same process reuse it.
        if (!FindStringByKey(L"IDSX_RUN_SUB", text))
            OSInitResourceStrings();
    }
    // The latest run with a time column of the values (seconds) and a typed column.
    GDataSet* Latest(const std::vector<double>& times) {
        // An existing latest data set is reused, so a second call without ClearDataSets would add
        // another pair of columns to it.
        GDataSet* latest = fBrain.FindOrCreateLatestDataSet();
        fTime = latest->AddNewColumn(L"Time", L"t", L"s", false, true);
        fTime->m_matchTag = L"Time";
        // This flag separates measured from typed data: a store or a clear empties the time
        // column, while the typed column below keeps its 7.0.
        fTime->m_bUserCreated = false;
        for (double t : times)
            fTime->AppendValue(t);
        fTyped = latest->AddNewColumn(L"Notes", L"n", L"", false, true);
        fTyped->m_bUserCreated = true;
        fTyped->AppendValue(7.0);
        return latest;
    }

    // For loops that run several cases in one world. Afterwards fTime and fTyped are stale until
    // Latest sets them again.
    void ClearDataSets() { DeleteAllDataSets(fWorld); }

    // The declaration order matters: fWorld and fBrain are initialised from fApp, so it must be
    // constructed first and destroyed last.
    TestApplication fApp;
    GDataWorld& fWorld = *fApp.GetDataWorld();
    GKDXBrain fBrain{&fApp};
    GColumn* fTime = nullptr;
    GColumn* fTyped = nullptr;
};

} // namespace

// Gaps are not filled: with runs 1 and 3 the answer is 4, not 2. A name counts only if digits
// alone follow the template's start, so "Run 2x" leaves the answer at 1. The last case shows that
// 2147483647 still counts and that adding one to it must not overflow.
TEST_F(BrainRuns, NextRunNameFollowsTheHighestNumber) {
    const struct {
        std::vector<const wchar_t*> names;
        const wchar_t* next;
    } cases[] = {
        {{}, L"Run 1"},
        {{L"Run 1", L"Run 3"}, L"Run 4"},
        {{L"Run 2x", L"Run"}, L"Run 1"},
        {{L"My Run 7"}, L"Run 8"}, // the template's start stands in the middle
        {{L"Run 12x", L"Run 1 2", L"Run -"}, L"Run 1"},
        {{L"Run 99999999999", L"Run 5"}, L"Run 6"}, // past 32 bits: no number
        {{L"Run 2147483647"}, L"Run 2147483648"},
    };
    for (const auto& c : cases) {
        ClearDataSets();
        for (const wchar_t* name : c.names)
            fWorld.CreateDataSet(name);
        EXPECT_EQ(fBrain.GetNextRunName(), c.next);
    }
}

TEST_F(BrainRuns, StoringCopiesTheRunAndEmptiesTheLatest) {
    // The answer is the stored data set's ID, and 0 means that nothing was stored.
    EXPECT_EQ(fBrain.StoreLatestRun(true), 0u) << "no latest run";
    GDataSet* latest = Latest({0.0, 0.5, 1.0});
    fBrain.SetCollecting(true);
    EXPECT_EQ(fBrain.StoreLatestRun(false), 0u) << "collecting";
    // A refused store must leave no undo step behind, so this is checked before the first
    // successful store.
    EXPECT_TRUE(fApp.Host().undoNames.empty());
    fBrain.SetCollecting(false);

    // The user's name moves to the stored copy, and the latest run goes back to its standard name,
    // ready for the next run.
    latest->SetName(L"Trial A");
    auto* stored = fWorld.GetDataSetByID(fBrain.StoreLatestRun(false));
    ASSERT_NE(stored, nullptr);
    EXPECT_TRUE(stored->m_bStoredRun);
    EXPECT_EQ(stored->GetName(), L"Trial A");
    EXPECT_EQ(latest->GetName(), GetStringByKey(L"IDSX_LATEST"));
    EXPECT_EQ(fApp.Host().undoNames, std::vector<std::wstring>{GetStringByKey(L"IDSX_STORELATESTRUN")});
    const std::vector<uint32_t> ids = stored->GetColumnIDs(true);
    ASSERT_EQ(ids.size(), 2u);
    GColumn* time = stored->GetColumn(ids[0]);
    EXPECT_EQ(time->m_name, L"Time");
    EXPECT_EQ(time->GetValidValues(), (std::vector<double>{0.0, 0.5, 1.0}));
    EXPECT_FALSE(time->m_bUserCreated);
    EXPECT_EQ(fTime->GetNumRows(), 0u);
    EXPECT_EQ(fTyped->GetValidValues(), std::vector<double>{7.0}) << "typed cells stay";

    // Decimals found automatically from the run's values stay those the run showed.
    EXPECT_TRUE(fTime->m_bAutomaticDecimal);
    // 0.5 needs one decimal, hence 1. The stored copy has to hold that figure itself, because the
    // latest run's column stays automatic and is now empty.
    EXPECT_EQ(time->m_precision, 1);

    // The next store takes the next number.
    fTime->AppendValue(2.0);
    // The latest run has its standard name again, so the name now comes from the numbering. "Trial
    // A" carries no number, which makes this "Run 1".
    stored = fWorld.GetDataSetByID(fBrain.StoreLatestRun(false));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->GetName(), L"Run 1");
}

// The threshold is 60 seconds and belongs to the range that is offered. Trailing invalid cells are
// skipped when the run's length is found, and the earlier-data flag makes even a one-second run
// worth asking about.
TEST_F(BrainRuns, ARunIsOfferedForKeepingFromTheThresholdOn) {
    const double kNoNumber = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        std::vector<double> times;
        bool earlierData;
        bool ask;
    } cases[] = {
        {"59.9 s", {0.0, 59.9}, false, false},
        {"60 s", {0.0, 60.0}, false, true},
        {"60 s then an invalid cell", {0.0, 60.0, kNoNumber}, false, true},
        {"only invalid cells", {kNoNumber}, false, false},
        {"a short run of earlier data", {0.0, 1.0}, true, true},
    };
    for (const auto& c : cases) {
        ClearDataSets();
        Latest(c.times);
        // The brain outlives the loop's cases, so the flag is set in both directions each time.
        fBrain.SetLatestRunHoldsEarlierData(c.earlierData);
        EXPECT_EQ(fBrain.AskToStoreLatestRun(), c.ask) << c.name;
    }
}

TEST_F(BrainRuns, ClearingAnEmptyRunAnswersMinusOneAndRecordsNothing) {
    GDataSet* latest = fBrain.FindOrCreateLatestDataSet();
    EXPECT_EQ(fBrain.FindOrCreateLatestDataSet(), latest);
    EXPECT_EQ(fBrain.Message(kMsgKDXClearLatestRun, nullptr), -1);
    EXPECT_TRUE(fApp.Host().undoNames.empty());
    // The columns go into the same data set that was just found empty, so the answer changes from
    // -1 to 0 and one undo step is recorded.
    Latest({1.0});
    EXPECT_EQ(fBrain.Message(kMsgKDXClearLatestRun, nullptr), 0);
    EXPECT_EQ(fApp.Host().undoNames, std::vector<std::wstring>{GetStringByKey(L"IDSX_CLEARLATESTRUN")});
    EXPECT_EQ(fTime->GetNumRows(), 0u);
    bool hasData = true;
    fBrain.Message(kMsgKDXLatestRunHasData, &hasData);
    EXPECT_TRUE(hasData) << "the typed column keeps its cell";
}

TEST_F(BrainRuns, EmptyCalculatedColumnsAreStoredWhenComputedFromStoredColumns) {
    GDataSet* latest = Latest({0.0, 1.0});
    // A measured column without values is not stored, so "Thrice", computed from it, has nothing
    // to follow and is left out too.
    GColumn* empty = latest->AddNewColumn(L"Unused", L"u", L"", false, true);
    empty->m_bUserCreated = false;
    GColumn* fromTime = latest->NewColumnFromNames(L"Twice", L"2t", L"s", L"2*\"Time\"");
    GColumn* fromEmpty = latest->NewColumnFromNames(L"Thrice", L"3u", L"", L"3*\"Unused\"");
    ASSERT_NE(fromTime, nullptr);
    ASSERT_NE(fromEmpty, nullptr);
    // The store decides by dependency, not by whatever cells the calculation holds by now.
    fromTime->ClearCells(false);
    // With both calculated columns empty, their cell counts can't tell them apart. Only what they
    // are computed from can.
    fromEmpty->ClearCells(false);

    auto* stored = fWorld.GetDataSetByID(fBrain.StoreLatestRun(false));
    ASSERT_NE(stored, nullptr);
    std::vector<std::wstring> names;
    for (uint32_t id : stored->GetColumnIDs(true))
        names.push_back(stored->GetColumn(id)->m_name);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Time", L"Notes", L"Twice"}));
    GColumn* twice = stored->GetColumnByName(L"Twice");
    ASSERT_TRUE(IsFromCalcColumnSource(twice));
    GColumn* storedTime = stored->GetColumnByName(L"Time");
    EXPECT_TRUE(twice->DependsOnColumn(storedTime->GetID())) << "follows the stored time column";
    // If the stored column still followed the latest run's time column, the next run would change
    // a result already stored.
    EXPECT_FALSE(twice->DependsOnColumn(fTime->GetID()));
    EXPECT_TRUE(twice->m_bAllowUserDelete);
    EXPECT_FALSE(twice->m_bThickLines);
}

TEST_F(BrainRuns, TimeOfDayColumnsAreStoredWithOneNotice) {
    GDataSet* latest = Latest({0.0, 1.0});
    // Two such columns are needed to show that the notice comes once per store and not once per
    // column.
    for (const wchar_t* name : {L"Clock", L"Date"}) {
        GColumn* clock = latest->AddNewColumn(name, L"c", L"", false, true);
        clock->m_bUserCreated = false;
        clock->AppendValue(3600.0);
        ASSERT_TRUE(clock->SetDataType(2));
        clock->m_timeOfDayFormat = L"%H:%M";
    }
    StScriptMessageBoxes boxes;
    auto* stored = fWorld.GetDataSetByID(fBrain.StoreLatestRun(false));
    ASSERT_NE(stored, nullptr);
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].message, GetStringByKey(L"IDSX_TIME_OF_DAY_STORED_RUN"));
    GColumn* clock = stored->GetColumnByName(L"Clock");
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->GetDataType(), 2);
    EXPECT_EQ(clock->m_timeOfDayFormat, L"%H:%M");
    EXPECT_EQ(clock->GetNumRows(), 1u);

    // A run without such columns shows nothing.
    fTime->AppendValue(5.0);
    // The first store emptied the measured clock columns, so this run has only time values and the
    // count of notices stays at one.
    ASSERT_NE(fBrain.StoreLatestRun(false), 0u);
    EXPECT_EQ(boxes.Requests().size(), 1u);
}
