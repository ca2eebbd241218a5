#pragma once
// The replay source (object type 30): plays a stored data set back as if it were being collected.
// Configuring it copies every column of the data set into clones (its own children) and empties the
// columns; every tick of the replay window's 35 ms message timer then puts back the rows whose time
// the replay clock has reached, with the row notices of a collection. Stopping restores every column
// from its clone, so the data set is unchanged afterwards. The replay window creates, drives and
// destroys it; at most one exists at a time.
//
// The replay clock at a tick t (ms) is clock base + (t - last tick) * rate, in seconds, the tick
// difference taken as an unsigned 32-bit number.
//
// GUI thread only.

#include "data/GDataSource.h"

#include <cstdint>
#include <functional>
#include <vector>

class GColumn;
class GDataSet;

// What starts a replay (kMsgReplayStart).
struct SReplayRequest {
    uint32_t m_dataSetID = 0;
    bool m_bRepeat = false;
    double m_rate = 1.0;      // seconds of data per millisecond
    uint32_t m_startTick = 0; // ms; the tick at which the replay clock starts
};

// Messages of a replay.
enum : int32_t {
    kMsgReplayStep = 55,         // the timer's tick: one replay step
    kMsgReplayComplete = 132,    // before a save: every row at once
    kMsgReplayStart = 175,       // application message; data: SReplayRequest*, owned by the queue
    kMsgReplayEnded = 177,       // application message: the replay reached its end
    kMsgReplayStop = 178,        // application message: the user stops the replay
    kMsgReplayCompleteNow = 179, // every row at once
    kMsgReplaySetClock = 180,    // data: double*, the clock becomes minus that value
    kMsgReplayPause = 181,       // application message
    kMsgReplayResume = 182,      // application message
    kMsgReplayBegins = 192,      // application message; data: std::vector<uint32_t>* column IDs
    kMsgReplayEnds = 193,        // application message; data: std::vector<uint32_t>* column IDs
    kMsgReplayClock = 480,       // application message; data: double*, the clock in seconds
};

// The top speed of the speed table: from it on a replay runs at 1 s of data per ms.
constexpr double kTopReplaySpeed = 46150.0;

// A request for the data set at a speed (a multiple of real time) with start tick 0: the rate is
// speed / 1000, and exactly 1.0 at or above the top speed.
SReplayRequest MakeReplayRequest(uint32_t dataSetID, double speed, bool repeat);

// The millisecond tick a replay reads (OSGetTickCountMS unless a test installs its own; an empty
// function gives the platform's back).
uint32_t ReplayTickNow();
void SetReplayTickForTesting(std::function<uint32_t()> tick);
// Whether a replay may show its rows now (OSCanUpdateUI unless a test installs its own).
bool ReplayCanUpdateUI();
void SetReplayCanUpdateUIForTesting(std::function<bool()> canUpdate);

class GReplaySource : public GDataSource {
public:
    // A child of the source server. The replay window must exist: its message timer is set up to send
    // this source kMsgReplayStep every 35 ms.
    explicit GReplaySource(GStdObject* parent);
    // StopGenerating, then the clones go.
    ~GReplaySource() override;

    // 55 one step; 132 and 179 a step with every row; 180 sets the clock; others to the base.
    int32_t Message(int32_t messageID, void* data) override;
    // A running replay goes on through a restore without data and is ended by one with data.
    bool LivesThroughRestore() const override { return true; }
    void DebugTrace() override;
    // Starts the window's timer.
    bool GenerateData(void* data) override;
    // data: SReplayRequest*. False when the data set is missing or empty.
    bool Configure(void* data) override;
    bool Configure(const SReplayRequest& request);
    // Stops the timer, restores every column that has a clone and tells the columns' users (193).
    bool StopGenerating();
    bool IsReplaySource() const { return true; }

    // One step; force puts back every remaining row. Answers true when the step ended the replay:
    // this source has then been destroyed by the window.
    bool DoReplay(bool force);
    // The clock runs on without a jump at the new rate.
    void SetRate(double rate);
    void ClearClones();
    // The clone of the column with the ID (matched by name); null when none.
    GColumn* GetClonedColumnPtrFromID(uint32_t columnID) const;

    uint32_t GetDataSetID() const { return m_dataSetID; }
    uint32_t GetRowsReplayed() const { return m_rowsReplayed; }
    double GetRate() const { return m_rate; }
    double GetClockBase() const { return m_clockBase; }
    uint32_t GetLastTick() const { return m_lastTick; }
    void SetLastTick(uint32_t tick) { m_lastTick = tick; }
    // The replay clock (seconds) at the tick.
    double ClockAt(uint32_t tick) const;

private:
    GDataSet* DataSet() const;
    // The number of leading rows of the base clone that are due at the clock (seconds): the rows
    // before the first valid value that is not below it, blank and text rows included.
    uint32_t DueRowLimit(double clock) const;

    uint32_t m_dataSetID = 0;
    uint32_t m_baseColumnID = 0;
    uint32_t m_rowsReplayed = 0;
    double m_rate = 1.0;
    double m_clockBase = 0.0;
    uint32_t m_lastTick = 0;
    std::vector<GColumn*> m_clones; // children of this source
};
