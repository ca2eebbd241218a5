#pragma once
// Fetches the digital events that the older interface recorded for one digital channel: how many
// there are, then the new events in blocks (gate states), then, when asked, their times. The digital
// real-time collect handler makes one per digital channel and hands them to its GKDXMultiChannelQuery,
// which sends each query's next command when it is ready and passes it the reply blocks.
//
// States: 0 idle (count to ask), 1 count asked, 2 events to fetch, 3 events asked, 4 times to fetch,
// 5 times asked, 6 complete block waiting. At the end of a run RequestStop makes the query keep asking
// for the count and fetching until it has what the last count after the stop reported.
//
// Runs on its handler's worker; no lock of its own. Every reply is outside input: unexpected replies
// are traced and not taken.

#include <cstdint>
#include <string>
#include <vector>

class GKDXSource;

class GKDXTessaroDigitalQuery {
public:
    // The most events fetched in a run.
    static constexpr int32_t kDefaultEventLimit = 32000;

    // channel: the channel index (5 or 6); withTimes: the events' times are fetched too.
    GKDXTessaroDigitalQuery(int32_t channel, bool withTimes);
    virtual ~GKDXTessaroDigitalQuery() = default;

    // True when a complete block waits; its channel into *channel when asked.
    virtual bool IsComplete(int32_t* channel) const;
    // Hands the waiting block over (the lists are emptied first); true when there was one. times may
    // be null only for a query without times.
    virtual bool GetData(std::vector<double>* states, std::vector<double>* times);
    // Numbers expected in the reply to the last command.
    virtual int32_t GetExpectedResponseCount() const { return fExpected; }
    virtual bool IsReadyToSend() const;
    // Sends the next command through the source; false when nothing was sent.
    virtual bool SendCommand(GKDXSource* source);
    virtual bool IsIdle() const { return fState == kIdle; }
    virtual bool IsWaitingForTimes() const { return fState == kTimesToFetch; }
    virtual bool IsWaitingForResponse() const;
    // Takes one reply block; true when it was taken.
    virtual bool ResponseReceived(const std::vector<double>& numbers);
    virtual bool IsIdleState() const { return fState == kIdle; }
    virtual bool IsFinished() const;
    virtual void RequestStop();
    virtual void ForceFinish();
    virtual void Reset();
    // A reply holding exactly n numbers is not taken as an answer (a real-time record of that size
    // shares the stream); n is also never asked for at once.
    virtual void SetIgnoredResponseSize(int32_t n) { fIgnoredSize = n; }
    // Only for a query without times.
    virtual void SetMaxEvents(int32_t n);
    virtual int32_t GetChannel() const { return fChannel; }
    virtual void SetChannel(int32_t channel) { fChannel = channel; }

    bool HasTimes() const { return fWithTimes; }
    int32_t GetState() const { return fState; }
    uint32_t GetAvailable() const { return fAvailable; }
    int32_t GetFetched() const { return fFetched; }
    int32_t GetIgnoredResponseSize() const { return fIgnoredSize; }

    enum : int32_t {
        kIdle = 0,
        kCountAsked = 1,
        kEventsToFetch = 2,
        kEventsAsked = 3,
        kTimesToFetch = 4,
        kTimesAsked = 5,
        kBlockWaiting = 6,
    };

private:
    // Whether the count was taken; the state moves on either way.
    bool TakeCount(double x);
    bool TakeStates(const std::vector<double>& numbers);
    bool TakeTimes(const std::vector<double>& numbers);
    void CheckDrained();
    std::string MakeCommand(int32_t mode, bool withRange) const;

    int32_t fChannel;
    bool fWithTimes;
    int32_t fIgnoredSize = 0;
    int32_t fState = kIdle;
    uint32_t fAvailable = 0;
    int32_t fLimit = kDefaultEventLimit;
    int32_t fExpected = -1;
    int32_t fFetched = 0;
    int32_t fFirst = 0;
    int32_t fLast = 0;
    bool fForcedEnd = false;
    bool fStatesReceived = false;
    bool fTimesReceived = false;
    bool fStopAsked = false;
    bool fCountAskedAfterStop = false;
    bool fDrained = false;
    std::vector<double> fStates;
    std::vector<double> fTimes;
};
