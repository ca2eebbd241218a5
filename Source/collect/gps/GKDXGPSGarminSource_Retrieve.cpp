// The GPS receiver source's retrieval of stored waypoints, routes and tracks: the progress loop
// through the core, the user's choice and the retrieved run's columns.
#include "collect/gps/GKDXGPSGarminSource.h"

#include "collect/brain/SRemoteColumnInfo.h"
#include "collect/brain/STemporaryRemoteData.h"
#include "collect/framework/GOffThreadExchange.h"
#include "collect/gps/OSGPSDialogs.h"
#include "collect/gps/SGPSRetrievalChoice.h"
#include "core/GProgressMonitor.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "data/GColumn.h"

#include <algorithm>
#include <cmath>

namespace {

const char* const kRetrieveFile = "GKDXGPSGarminSource";
// The longest one retrieval step waits for the receiver.
constexpr int32_t kStepMS = 1000;

// A column record of the retrieved run: its three texts by key and its display settings.
SRemoteColumnInfo ColumnRecord(const wchar_t* nameKey, const wchar_t* shortKey, const wchar_t* unitsKey,
                               int32_t places, int32_t geoRole) {
    // The three texts are looked up when the run is built, so the record holds plain text rather
    // than the keys.
    SRemoteColumnInfo record;
    record.m_name = GetStringByKey(nameKey);
    record.m_shortName = GetStringByKey(shortKey);
    record.m_units = GetStringByKey(unitsKey);
    // With automatic precision off, the caller's places stand as given: 5 for latitude and
    // longitude, 0 for the other columns.
    record.m_bPrecisionDecimal = true;
    record.m_places = places;
    record.m_bAutomaticPrecision = false;
    record.m_bForceScientific = false;
    record.m_pointInterval = 1;
    record.m_bPointIntervalAuto = false;
    record.m_gpsRole = geoRole;
    return record;
}

// The names of a list of routes or tracks.
std::vector<std::wstring> ListNames(const std::vector<SGPSPointList>& lists) {
    // Entry i of the result is list i of the input. DoRetrieveRemoteData relies on this, since an
    // index chosen among the names is later used on the core's own list.
    std::vector<std::wstring> names;
    names.reserve(lists.size());
    for (const SGPSPointList& list : lists)
        names.push_back(list.m_name);
    return names;
}

// The one route or track the choice names; null (traced) when it names none of the lists.
const SGPSPointList* ChosenList(const std::vector<SGPSPointList>& lists, const SGPSRetrievalChoice& choice) {
    // A choice of several lists is reported here but not refused: the test below looks at the
    // first index alone.
    Assert(choice.m_chosen.size() == 1, kRetrieveFile, "DoRetrieveRemoteData", __LINE__, L"");
    // The empty test comes first because the other two read element 0. With three lists, indexes 0
    // to 2 pass, and -1 or 3 gives null.
    if (choice.m_chosen.empty() || choice.m_chosen[0] < 0 ||
        static_cast<size_t>(choice.m_chosen[0]) >= lists.size()) {
        Trace(L"The retrieval choice names no stored route or track", kRetrieveFile, "DoRetrieveRemoteData",
              __LINE__);
        return nullptr;
    }
    // The pointer leads into the caller's vector, so it holds only as long as that vector is left
    // unchanged.
    return &lists[static_cast<size_t>(choice.m_chosen[0])];
}

} // namespace

// Collects pointers to the chosen points in the core, then spreads them over parallel columns.
// Each column record is pushed together with its values, so m_columns[i] describes m_values[i]; a
// new column must keep that pairing. On false, the caller's run is left as it was.
bool GKDXGPSGarminSource::BuildRetrievedRun(const GKDXGPSCore& core, const SGPSRetrievalChoice& choice,
                                            const std::wstring& name, STemporaryRemoteData* run) {
    if (!Assert(run != nullptr, kRetrieveFile, "DoRetrieveRemoteData", __LINE__, L""))
        return false;
    // The points in row order, and for waypoints each one's number.
    std::vector<const SGPSPoint*> points;
    std::vector<double> waypointNumbers;
    bool timed = false;
    int64_t startTime = 0;
    switch (choice.m_kind) {
    case SGPSRetrievalChoice::kRoutes:
    case SGPSRetrievalChoice::kTracks: {
        const bool track = choice.m_kind == SGPSRetrievalChoice::kTracks;
        // The same index means a different list for each kind, so the kind has to select the list
        // before the index is checked.
        const SGPSPointList* list = ChosenList(track ? core.m_tracks : core.m_routes, choice);
        if (list == nullptr)
            return false;
        for (const SGPSPoint& point : list->m_points)
            points.push_back(&point);
        // A route gets no time column, and neither does a track whose start time is zero or
        // negative; the run's start time then stays 0.
        timed = track && list->m_startTime > 0;
        if (timed)
            startTime = list->m_startTime;
        break;
    }
    case SGPSRetrievalChoice::kWaypoints: {
        // Rows follow the receiver's order, whatever order the indexes came in.
        std::vector<int32_t> chosen = choice.m_chosen;
        // Sorting must come before unique, which drops equal neighbours only: indexes 4, 1, 4
        // become 1, 4, 4 and then 1, 4.
        std::sort(chosen.begin(), chosen.end());
        chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
        for (int32_t index : chosen) {
            // One bad index costs its own row and no more. Skipping ahead of both push_back calls
            // keeps points and waypointNumbers the same length.
            if (index < 0 || static_cast<size_t>(index) >= core.m_waypoints.size()) {
                Trace(L"The retrieval choice names a waypoint the receiver did not send: " +
                          std::to_wstring(index),
                      kRetrieveFile, "DoRetrieveRemoteData", __LINE__);
                continue;
            }
            const SGPSPoint& point = core.m_waypoints[static_cast<size_t>(index)];
            points.push_back(&point);
            // A waypoint named by a number keeps it; any other is numbered by its place, from 1.
            const double number = StringToDouble(point.m_name);
            // Indexes count from 0, so a waypoint at index 2 whose name gives no finite number
            // becomes 3.
            waypointNumbers.push_back(std::isfinite(number) ? number : static_cast<double>(index) + 1.0);
        }
        // An empty choice and one whose indexes were all rejected both end here, so a waypoint run
        // has at least one row.
        if (points.empty())
            return false;
        break;
    }
    default:
        Trace(L"The retrieval choice is of no known kind: " + std::to_wstring(choice.m_kind), kRetrieveFile,
              "DoRetrieveRemoteData", __LINE__);
        return false;
    }

    // One loop fills the four vectors, so they have equal length and row i is the same point in
    // each of them. The times are gathered for each kind but stored just for a timed track.
    std::vector<double> times, latitudes, longitudes, altitudes;
    for (const SGPSPoint* point : points) {
        times.push_back(static_cast<double>(point->m_time));
        latitudes.push_back(point->m_latitude);
        longitudes.push_back(point->m_longitude);
        altitudes.push_back(point->m_altitude);
    }

    // The run is put together in a local and moved out in one step at the end, so the caller does
    // not see a half-built one.
    STemporaryRemoteData made;
    // The leading column is the time for a timed track or the number for waypoints. These cannot
    // occur together, because timed is set for tracks alone.
    if (timed) {
        SRemoteColumnInfo time =
            ColumnRecord(L"IDSX_TIME", L"IDSX_SHORT_TIME", L"IDSX_SECONDS_ABBREVIATION", 0, kGeoNone);
        time.m_bTimeColumn = true;
        made.m_columns.push_back(time);
        made.m_values.push_back(times);
    }
    if (choice.m_kind == SGPSRetrievalChoice::kWaypoints) {
        made.m_columns.push_back(
            ColumnRecord(L"IDSX_WAYPOINT", L"IDSX_WAYPOINT_SHORT", L"IDSX_WAYPOINT_UNITS", 0, kGeoNone));
        made.m_values.push_back(waypointNumbers);
    }
    SRemoteColumnInfo latitude =
        ColumnRecord(L"IDSX_LATITUDE", L"IDSX_LATITUDE_SHORT", L"IDSX_LATITUDE_UNITS", 5, kGeoLatitude);
    // Latitude is marked as the dependent column and longitude below as the independent one, so
    // the two form a pair with longitude as its base.
    latitude.m_bDependentColumn = true;
    made.m_columns.push_back(latitude);
    made.m_values.push_back(latitudes);
    SRemoteColumnInfo longitude =
        ColumnRecord(L"IDSX_LONGITUDE", L"IDSX_LONGITUDE_SHORT", L"IDSX_LONGITUDE_UNITS", 5, kGeoLongitude);
    longitude.m_bIndependentColumn = true;
    made.m_columns.push_back(longitude);
    made.m_values.push_back(longitudes);
    made.m_columns.push_back(
        ColumnRecord(L"IDSX_ALTITUDE", L"IDSX_ALTITUDE_SHORT", L"IDSX_ALTITUDE_UNITS", 0, kGeoAltitude));
    made.m_values.push_back(altitudes);
    made.m_name = name;
    made.m_startTime = startTime;
    *run = std::move(made);
    return true;
}

// Runs in three stages: step the core until it stops asking for more, let the user choose among
// what arrived, then build one run from the choice. A run is appended only if each stage succeeds;
// the other exits leave the list of runs unchanged.
void GKDXGPSGarminSource::DoRetrieveRemoteData(std::vector<STemporaryRemoteData>* runs,
                                               std::wstring* message) {
    if (!Assert(runs != nullptr, kRetrieveFile, "DoRetrieveRemoteData", __LINE__, L""))
        return;
    GKDXGPSCore* core = GPSCore();
    if (core == nullptr)
        return;
    const std::wstring description = GetSourceDescription(false);
    int32_t answer = 0;
    {
        // The block ends the monitor's life before a message box or the choice dialog can open.
        GProgressMonitor progress;
        progress.SetName(ReplaceAllInString(GetStringByKey(L"IDSX_REMOTE_PROGRESS"),
                                            GetStringByKey(L"IDSX_REMOTE_PROGRESS_SUB"), description));
        // The total is unknown at the start; the loop sets the real maximum once a step reports
        // one.
        progress.SetMaxValue(0);
        progress.ShowMonitor();
        core->BeginRemoteRetrieval();
        // At least one step is made. An answer of 1 asks for another, -1 means the data is
        // incomplete, and other values end the loop as finished.
        do {
            // These are fresh in each pass, so a step that reports nothing cannot show the
            // previous step's text or counts. The lambda writes to them by reference, and they are
            // read as soon as Run returns.
            std::wstring status;
            uint32_t received = 0, total = 0;
            // A step waits for the receiver's records, up to a second when it falls silent: it runs
            // off the GUI thread, which goes on meanwhile.
            answer = GOffThreadExchange::Run(
                [&] { return core->RetrieveAllData(&status, &received, &total); }, description, kStepMS);
            progress.SetMessage(status);
            // A step without a total leaves the bar where the last one put it.
            if (total != 0) {
                progress.SetMaxValue(total);
                progress.SetValue(received);
            }
            progress.OSUpdateMonitor();
        } while (answer == 1);
        progress.HideMonitor();
    }
    // Reached after success and failure alike, as the loop has no return in it. The core's lists
    // are read after this call, so ending the retrieval must not empty them.
    core->EndRemoteRetrieval();

    // Tested before the answer: a retrieval that stopped with -1 and brought nothing also shows
    // this message and reports a cancel.
    if (core->m_waypoints.empty() && core->m_routes.empty() && core->m_tracks.empty()) {
        MessageBox(GetStringByKey(L"IDSX_GPS_NO_DATA_FOR_DOWNLOAD"));
        if (message != nullptr)
            *message = GetStringByKey(L"IDSX_CANCEL");
        return;
    }
    // Lists that arrived in part are not offered. The message is emptied here, whereas a cancel
    // fills it.
    if (answer == -1) {
        Trace(L"The receiver's stored data did not all arrive; nothing is retrieved", kRetrieveFile,
              "DoRetrieveRemoteData", __LINE__);
        if (message != nullptr)
            message->clear();
        return;
    }

    // The name lists are copied in the core's order, so the dialog's indexes can go straight to
    // BuildRetrievedRun without translation.
    SGPSRetrievalChoice choice;
    choice.m_kind = SGPSRetrievalChoice::kWaypoints;
    for (const SGPSPoint& point : core->m_waypoints)
        choice.m_waypointNames.push_back(point.m_name);
    choice.m_routeNames = ListNames(core->m_routes);
    choice.m_trackNames = ListNames(core->m_tracks);
    if (!OSGPSRetrievalDialog(&choice)) {
        if (message != nullptr)
            *message = GetStringByKey(L"IDSX_CANCEL");
        return;
    }
    STemporaryRemoteData run;
    // The source's description becomes the run's name.
    if (!BuildRetrievedRun(*core, choice, description, &run)) {
        if (message != nullptr)
            message->clear();
        return;
    }
    // The new run goes after those already in the list, which are kept.
    runs->push_back(std::move(run));
    if (message != nullptr)
        message->clear();
}
