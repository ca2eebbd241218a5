// The GPS receiver source's retrieval: the chosen waypoints, route or track as one run (waypoint
// numbers from numeric names, rows in the receiver's order, a time column and start time only for a
// timed track, 64-bit start times past 2038), and the retrieval's course through the core, the
// progress loop, the no-data box, a failed transfer and the user's dialog.
#include "collect/brain/GKDXBrain.h"
#include "collect/brain/STemporaryRemoteData.h"
#include "collect/gps/GKDXGPSCore.h"
#include "collect/gps/GKDXGPSGarminSource.h"
#include "collect/gps/SGPSRetrievalChoice.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "data/GColumn.h"
#include "devices/GPortRef.h"

#include "CatalogueSensor.h"
#include "TestSupport.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

namespace {

// Longitude and altitude are derived from the latitude, so one number identifies a point: a
// latitude of 2.0 gives longitude -2.0 and altitude 102.0. The tests can then check the longitudes
// against the latitudes by changing the sign.
SGPSPoint Point(const std::wstring& name, double latitude, int32_t time = 0) {
    SGPSPoint point;
    point.m_name = name;
    point.m_time = time;
    point.m_latitude = latitude;
    point.m_longitude = -latitude;
    point.m_altitude = 100.0 + latitude;
    return point;
}

// A start time of 0 makes the list untimed. A track with a positive one gets a time column, filled
// from the points' own m_time values.
SGPSPointList List(const std::wstring& name, int64_t startTime, std::vector<SGPSPoint> points) {
    SGPSPointList list;
    list.m_name = name;
    list.m_startTime = startTime;
    list.m_points = std::move(points);
    return list;
}

// A core holding stored data; its three steps answer from scripts (0 once the script is empty).
class StoredDataCore : public GKDXGPSCore {
public:
    explicit StoredDataCore(GKDXSource* source) : GKDXGPSCore(source) {}
    // This and the end call count and then run the base version, which keeps the core's retrieval
    // state going; a test checks that state after each retrieval.
    void BeginRemoteRetrieval() override {
        ++begins;
        GKDXGPSCore::BeginRemoteRetrieval();
    }
    void EndRemoteRetrieval() override {
        ++ends;
        GKDXGPSCore::EndRemoteRetrieval();
    }
    int32_t GetWaypointData(std::wstring* status, uint32_t* received, uint32_t* total) override {
        return Step(waypointSteps, status, received, total);
    }
    int32_t GetRouteData(std::wstring* status, uint32_t* received, uint32_t* total) override {
        return Step(routeSteps, status, received, total);
    }
    int32_t GetTrackData(std::wstring* status, uint32_t* received, uint32_t* total) override {
        return Step(trackSteps, status, received, total);
    }
    // Each script is used up from the front. As an answer, 1 asks to be called again, 0 says this
    // kind is finished and a negative number is a failure.
    std::vector<int32_t> waypointSteps, routeSteps, trackSteps;
    int32_t begins = 0, ends = 0, steps = 0;

private:
    // The three kinds share one counter, so steps is the total number of calls over a whole
    // retrieval. The status and the progress numbers are filled in on every call, failures
    // included.
    int32_t Step(std::vector<int32_t>& script, std::wstring* status, uint32_t* received, uint32_t* total) {
        ++steps;
        *status = L"step " + std::to_wstring(steps);
        *received = static_cast<uint32_t>(steps);
        *total = 10;
        // A kind without a script is finished at its first call. With {1, 1} the answers are 1, 1
        // and then 0, which makes three calls.
        if (script.empty())
            return 0;
        const int32_t answer = script.front();
        script.erase(script.begin());
        return answer;
    }
};

class GPSRetrieveTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadTextsAndCatalogue());
        fSource = static_cast<GKDXGPSGarminSource*>(
            fBrain.AddSource(std::make_unique<GKDXGPSGarminSource>(&fBrain)));
        ASSERT_NE(fSource, nullptr);
        // The port is only named and never opened, since the stored data comes from the scripted
        // core.
        fSource->SetPortRef(GPortRef(GPortRef::kPortSerial, L"/dev/ttyS0", L"/dev/ttyS0", 0, 0));
        auto core = std::make_unique<StoredDataCore>(fSource);
        // Borrowed: the source owns the core, and the pointer holds as long as no test installs
        // another one.
        fCore = core.get();
        fSource->SetGPSCore(std::move(core));
    }
    void TearDown() override { DeleteAllPendingMessages(); }
    // The run built from the core's lists for the choice.
    bool Build(int32_t kind, std::vector<int32_t> chosen, STemporaryRemoteData* run) {
        // Goes straight to the static builder, without the retrieval or its dialog. The kind is 0
        // for waypoints, 1 for a route and 2 for a track; chosen holds positions in the core's
        // list of that kind, counted from 0.
        SGPSRetrievalChoice choice;
        choice.m_kind = kind;
        choice.m_chosen = std::move(chosen);
        return GKDXGPSGarminSource::BuildRetrievedRun(*fCore, choice, L"Receiver 1", run);
    }
    static std::vector<std::wstring> ColumnNames(const STemporaryRemoteData& run) {
        std::vector<std::wstring> names;
        for (const SRemoteColumnInfo& column : run.m_columns)
            names.push_back(column.m_name);
        return names;
    }

    TestApplication fApp;
    GStdObject fDocument{kTypeDocument, &fApp};
    GKDXBrain fBrain{&fApp};
    GKDXGPSGarminSource* fSource = nullptr;
    StoredDataCore* fCore = nullptr;
};

const std::wstring T(const wchar_t* key) {
    return GetStringByKey(key);
}

} // namespace

TEST_F(GPSRetrieveTest, ChosenItemsBecomeTheRunsColumns) {
    // Two names read as numbers and two do not, and each of the latter sits at a place that
    // differs from its index by one: "A7" is at index 1 and counts as 2, "CAMP" at index 3 counts
    // as 4.
    fCore->m_waypoints = {Point(L"12", 1.0), Point(L"A7", 2.0), Point(L"3.5", 3.0), Point(L"CAMP", 4.0)};
    fCore->m_routes = {List(L"Home", 0, {Point(L"A", 10.0), Point(L"B", 11.0)})};
    // The last track starts at 4102444800, beyond the 2147483647 that a signed 32-bit number can
    // hold, so a start time narrowed anywhere on the way would show.
    fCore->m_tracks = {
        List(L"Untimed", 0, {Point(L"", 20.0), Point(L"", 21.0)}),
        List(L"Morning", 1700000000, {Point(L"", 30.0, 0), Point(L"", 31.0, 5), Point(L"", 32.0, 10)}),
        List(L"Far future", 4102444800LL, {Point(L"", 40.0, 0), Point(L"", 41.0, 60)})};
    const std::vector<std::wstring> place = {T(L"IDSX_LATITUDE"), T(L"IDSX_LONGITUDE"), T(L"IDSX_ALTITUDE")};
    // Takes its list by value, because the three place columns are appended to it and the result
    // is returned.
    auto with = [&place](std::vector<std::wstring> first) {
        first.insert(first.end(), place.begin(), place.end());
        return first;
    };
    struct Case {
        const char* name;
        int32_t kind;
        std::vector<int32_t> chosen;
        std::vector<std::wstring> columns;
        std::vector<double> first; // the first column's values
        std::vector<double> latitudes;
        int64_t startTime;
    };
    // In the second case the choice {3, 0} gives the rows 12 and 4: the order of choosing does not
    // count, and "CAMP" is numbered by its place in the receiver's list, not by its row in the
    // run, which would be 2.
    const Case cases[] = {
        {"waypoints by number or place",
         0,
         {0, 1, 2},
         with({T(L"IDSX_WAYPOINT")}),
         {12, 2, 3.5},
         {1, 2, 3},
         0},
        {"waypoints in the receiver's order", 0, {3, 0}, with({T(L"IDSX_WAYPOINT")}), {12, 4}, {1, 4}, 0},
        {"a route has no time", 1, {0}, place, {10, 11}, {10, 11}, 0},
        {"a track without times", 2, {0}, place, {20, 21}, {20, 21}, 0},
        {"a timed track", 2, {1}, with({T(L"IDSX_TIME")}), {0, 5, 10}, {30, 31, 32}, 1700000000},
        {"a track after 2038 stays timed", 2, {2}, with({T(L"IDSX_TIME")}), {0, 60}, {40, 41}, 4102444800LL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        STemporaryRemoteData run;
        StRecordAssertions assertions;
        ASSERT_TRUE(Build(c.kind, c.chosen, &run));
        EXPECT_EQ(assertions.Count(), 0u);
        EXPECT_EQ(ColumnNames(run), c.columns);
        // Names and values are separate lists matched by index, so their lengths must agree before
        // any column is picked out.
        ASSERT_EQ(run.m_values.size(), run.m_columns.size());
        EXPECT_EQ(run.m_values[0], c.first);
        // Latitude, longitude and altitude are the last three columns, so they are found from the
        // end. With a time or waypoint column in front the latitude is at 4 - 3 = 1, without one
        // at 3 - 3 = 0.
        EXPECT_EQ(run.m_values[run.m_values.size() - 3], c.latitudes);
        // Undoes the sign that Point gave the longitudes, so they can be compared with the same
        // expected latitudes. It changes the run in place, which is harmless as it is built anew
        // for every case.
        for (double& latitude : run.m_values[run.m_values.size() - 2])
            latitude = -latitude;
        EXPECT_EQ(run.m_values[run.m_values.size() - 2], c.latitudes) << "longitudes";
        EXPECT_EQ(run.m_startTime, c.startTime);
        EXPECT_EQ(run.m_name, L"Receiver 1");
        // Only a timed track has a time column, and it comes first. In a waypoint run the first
        // column holds numbers, and in the other runs latitudes.
        EXPECT_EQ(run.m_columns[0].m_bTimeColumn, c.startTime > 0);
    }
}

TEST_F(GPSRetrieveTest, ColumnRecordsCarryTheirRolesAndDisplay) {
    // A timed track is used because it gives the fullest set, the time column and the three place
    // columns.
    fCore->m_tracks = {List(L"Morning", 1700000000, {Point(L"", 30.0, 0)})};
    STemporaryRemoteData run;
    ASSERT_TRUE(Build(2, {0}, &run));
    // Must be an ASSERT, since the loop below indexes four columns.
    ASSERT_EQ(run.m_columns.size(), 4u);
    struct Expected {
        const wchar_t *name, *shortName, *units;
        int32_t places, role;
        bool time, independent, dependent;
    };
    // Longitude is the independent column and latitude the dependent one, though latitude comes
    // first in the run. The time column is neither.
    const Expected expected[] = {
        {L"IDSX_TIME", L"IDSX_SHORT_TIME", L"IDSX_SECONDS_ABBREVIATION", 0, kGeoNone, true, false, false},
        {L"IDSX_LATITUDE", L"IDSX_LATITUDE_SHORT", L"IDSX_LATITUDE_UNITS", 5, kGeoLatitude, false, false,
         true},
        {L"IDSX_LONGITUDE", L"IDSX_LONGITUDE_SHORT", L"IDSX_LONGITUDE_UNITS", 5, kGeoLongitude, false, true,
         false},
        {L"IDSX_ALTITUDE", L"IDSX_ALTITUDE_SHORT", L"IDSX_ALTITUDE_UNITS", 0, kGeoAltitude, false, false,
         false},
    };
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const SRemoteColumnInfo& column = run.m_columns[i];
        EXPECT_EQ(column.m_name, T(expected[i].name));
        EXPECT_EQ(column.m_shortName, T(expected[i].shortName));
        EXPECT_EQ(column.m_units, T(expected[i].units));
        EXPECT_TRUE(column.m_equation.empty());
        EXPECT_EQ(column.m_places, expected[i].places);
        EXPECT_EQ(column.m_gpsRole, expected[i].role);
        EXPECT_EQ(column.m_bTimeColumn, expected[i].time);
        EXPECT_EQ(column.m_bIndependentColumn, expected[i].independent);
        EXPECT_EQ(column.m_bDependentColumn, expected[i].dependent);
        EXPECT_TRUE(column.m_bPrecisionDecimal);
        // The or inside the negation means that all three flags must be off.
        EXPECT_FALSE(column.m_bAutomaticPrecision || column.m_bForceScientific ||
                     column.m_bPointIntervalAuto);
        EXPECT_EQ(column.m_pointInterval, 1);
        EXPECT_EQ(column.m_calibrationType, 0);
    }
}

TEST_F(GPSRetrieveTest, AChoiceNamingNoStoredItemMakesNoRun) {
    fCore->m_waypoints = {Point(L"1", 1.0)};
    fCore->m_routes = {List(L"Home", 0, {Point(L"A", 10.0)})};
    struct Case {
        const char* name;
        int32_t kind;
        std::vector<int32_t> chosen;
        size_t assertions;
    };
    // Only the empty route choice raises an assertion. Positions outside the list and the unknown
    // kind are turned down without one, but every case leaves a trace.
    const Case cases[] = {{"a route past the list", 1, {1}, 0},
                          {"a negative track", 2, {-1}, 0},
                          {"no route at all", 1, {}, 1},
                          {"waypoints past the list", 0, {4, 7}, 0},
                          {"an unknown kind", 5, {0}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        STemporaryRemoteData run;
        // Set beforehand to show that a refused choice leaves the caller's run as it was.
        run.m_name = L"untouched";
        StRecordAssertions assertions;
        TraceCapture traces;
        EXPECT_FALSE(Build(c.kind, c.chosen, &run));
        EXPECT_EQ(assertions.Count(), c.assertions);
        EXPECT_EQ(run.m_name, L"untouched");
        EXPECT_FALSE(traces.Text().empty());
    }
}

TEST_F(GPSRetrieveTest, RetrievalRunsTheCoreThenTheDialog) {
    fCore->m_waypoints = {Point(L"12", 1.0), Point(L"A7", 2.0), Point(L"3.5", 3.0)};
    // Two answers of 1 make the source ask again twice, so the waypoints take three calls. With
    // one call each for the routes and the tracks the total is 5.
    fCore->waypointSteps = {1, 1};
    std::vector<std::wstring> shownNames;
    int32_t shownKind = -1;
    // Any other dialog is answered with false, so a wrong name would count as a cancel and leave
    // no run.
    StScriptDialogs dialogs([&](const std::string& name, std::any record) {
        if (name != "LXGPSGarminRetrieveRemoteDataDlg")
            return false;
        auto* choice = std::any_cast<SGPSRetrievalChoice*>(record);
        // The names are copied out because the choice belongs to the source and is used only while
        // the dialog is being answered.
        shownNames = choice->m_waypointNames;
        shownKind = choice->m_kind;
        EXPECT_TRUE(choice->m_routeNames.empty() && choice->m_trackNames.empty());
        // Chosen in reverse on purpose: the run below still holds 12 before 3.5, the receiver's
        // order.
        choice->m_chosen = {2, 0};
        return true;
    });
    std::vector<STemporaryRemoteData> runs;
    // Filled beforehand, so the empty message at the end shows that a successful retrieval clears
    // it.
    std::wstring message = L"left over";
    fSource->DoRetrieveRemoteData(&runs, &message);
    EXPECT_EQ(fCore->begins, 1);
    EXPECT_EQ(fCore->ends, 1);
    EXPECT_EQ(fCore->steps, 5) << "waypoints in three calls, then the routes and the tracks";
    EXPECT_EQ(dialogs.Names(), (std::vector<std::string>{"LXGPSGarminRetrieveRemoteDataDlg"}));
    EXPECT_EQ(shownKind, 0);
    EXPECT_EQ(shownNames, (std::vector<std::wstring>{L"12", L"A7", L"3.5"}));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].m_values[0], (std::vector<double>{12, 3.5}));
    // The run takes its name from the source's description and not from a waypoint.
    EXPECT_EQ(runs[0].m_name, fSource->GetSourceDescription(false));
    EXPECT_EQ(runs[0].m_startTime, 0);
    EXPECT_TRUE(message.empty());
}

TEST_F(GPSRetrieveTest, RetrievalEndsEarlyWithoutDataOnFailureOrOnCancel) {
    struct Case {
        const char* name;
        bool data;
        std::vector<int32_t> routeSteps;
        bool confirm;
        bool noDataBox;
        bool dialog;
        std::wstring message;
    };
    // An empty store shows the box and gives the cancel text, even when a transfer failed as well.
    // With waypoints already in, a failure of the routes drops everything: no box, no dialog, no
    // run and an empty message. In that case {1, -1} makes the first route call ask for another
    // and the second one fail.
    const Case cases[] = {
        {"nothing stored", false, {}, true, true, false, T(L"IDSX_CANCEL")},
        {"nothing stored and the transfer failed", false, {-1}, true, true, false, T(L"IDSX_CANCEL")},
        {"the routes failed after the waypoints", true, {1, -1}, true, false, false, L""},
        {"the user cancelled", true, {}, false, false, true, T(L"IDSX_CANCEL")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The core is shared by all the cases, so its waypoints and script are set afresh each
        // time.
        fCore->m_waypoints.clear();
        if (c.data)
            fCore->m_waypoints = {Point(L"1", 1.0)};
        fCore->routeSteps = c.routeSteps;
        StScriptMessageBoxes boxes;
        // The answer matters only in the last case, the only one that reaches the dialog.
        StScriptDialogs dialogs([&c](const std::string&, std::any) { return c.confirm; });
        TraceCapture traces;
        std::vector<STemporaryRemoteData> runs;
        std::wstring message = L"left over";
        fSource->DoRetrieveRemoteData(&runs, &message);
        EXPECT_TRUE(runs.empty());
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(dialogs.Names().size(), c.dialog ? 1u : 0u);
        // The count must hold before the first request is read below.
        ASSERT_EQ(boxes.Requests().size(), c.noDataBox ? 1u : 0u);
        if (c.noDataBox)
            EXPECT_EQ(boxes.Requests()[0].message, T(L"IDSX_GPS_NO_DATA_FOR_DOWNLOAD"));
        // Whichever way a retrieval ends, the core is back at idle, so the next case can begin a
        // new one.
        EXPECT_EQ(fCore->GetRetrievalState(), kGPSRetrievalIdle);
    }
}
