#pragma once
// What the GPS retrieval dialog is asked and answers: the names of the receiver's stored waypoints,
// routes and tracks, the kind shown first (in) and chosen (out), and the chosen items' indexes into
// the chosen kind's list, ascending: one for a route or a track, one or more for waypoints.

#include <cstdint>
#include <string>
#include <vector>

struct SGPSRetrievalChoice {
    enum : int32_t { kWaypoints = 0, kRoutes = 1, kTracks = 2 };

    int32_t m_kind = kWaypoints;
    std::vector<std::wstring> m_waypointNames;
    std::vector<std::wstring> m_routeNames;
    std::vector<std::wstring> m_trackNames;
    std::vector<int32_t> m_chosen;
};
