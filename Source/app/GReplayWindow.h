#pragma once
// The replay window's logic (object type and ID 9): replays a stored data set through the
// collection display path. The main window logic creates it as its child.
//
// So far it keeps the data set to replay and whether a replay runs; the replay itself comes with the
// replay source.
//
// GUI thread only.

#include "core/GStdObject.h"

#include <cstdint>

class GReplayWindow : public GStdObject {
public:
    explicit GReplayWindow(GStdObject* parent);

    bool IsReplaying() const { return m_bReplaying; }
    uint32_t GetDataSetID() const { return m_dataSetID; }
    void SetDataSetID(uint32_t id) { m_dataSetID = id; }
    // Refills the data-set menu from the data world.
    void RebuildDataSetMenu();
    // The start/stop button.
    void OnStartStopReplay();

private:
    bool m_bReplaying = false;
    uint32_t m_dataSetID = 0;
};
