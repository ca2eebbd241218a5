#pragma once
// The messages a device source handles and sends, the records some of them carry, and the IDs of the
// objects it sends them to.

#include <cstdint>

// Messages a source handles itself.
enum : int32_t {
    kMsgSourceEWEColumnHeader = 84, // data: GColumn* (may be null)
    kMsgSourceStartLiveReadouts = 300,
    kMsgSourceStopLiveReadouts = 301,
    kMsgSourceFirmwareUpdateDone = 312,
    kMsgSourceHeatPulseTick = 355, // data: the channel
    kMsgSourcePollTimerExpired = 608,
    kMsgSourceConstantsChanged = 613,
    kMsgSourceTrouble = 267, // to the brain; data: new int32_t holding the source's ID, owned by the queue
    // Sent by a source.
    kMsgSourceLiveValues = 280,    // to the main window (live) or the application (event modes); data:
                                   // std::vector<SLiveValueInfo>* or none
    kMsgSourceEWEEntry = 105,      // application message; data: std::vector<SEWEEntry>*
    kMsgSourceEWERunStopped = 106, // application message after an event-mode run stopped; no data
    kMsgSourceRowsThinned = 96,    // broadcast from a thinned input column; data: uint32_t* its ID
    kMsgSourceScrollToRow = 582,   // application message; data: SScrollToRow*
};
constexpr uint32_t kApplicationObjectID = 2;
constexpr uint32_t kBrainObjectID = 4;
constexpr uint32_t kMainWindowObjectID = 7;

// The pending entry of the event modes: a column's current value.
struct SEWEEntry {
    double m_value = 0.0;
    uint32_t m_columnID = 0;
};

// The row tables of a data set scroll to.
struct SScrollToRow {
    uint32_t m_dataSetID = 0;
    int32_t m_row = 0;
};
