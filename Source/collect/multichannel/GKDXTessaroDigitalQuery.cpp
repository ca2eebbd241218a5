// The older interface's digital-event query: commands, replies and the stop sequence.
#include "collect/multichannel/GKDXTessaroDigitalQuery.h"

#include "collect/framework/GKDXSource.h"
#include "core/GUtils.h"
#include "devices/GTessaroCommon.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kDigitalQueryCommand = 12;
// Command 12's modes: the count, events with times, the times, events only.
constexpr double kModeCount = 0;
constexpr double kModeEventsWithTimes = -3;
constexpr double kModeTimes = -2;
constexpr double kModeEventsOnly = -1;
// Seventeen numbers are the size of the interface's status record: never asked for at once.
constexpr int32_t kStatusRecordSize = 17;

} // namespace

GKDXTessaroDigitalQuery::GKDXTessaroDigitalQuery(int32_t channel, bool withTimes)
    : fChannel(channel), fWithTimes(withTimes) {
    Reset();
}

// Also puts the limit back to its default, so SetMaxEvents must be called after a reset to have
// effect.
void GKDXTessaroDigitalQuery::Reset() {
    fState = kIdle;
    fAvailable = 0;
    fFetched = 0;
    fLimit = kDefaultEventLimit;
    fExpected = -1;
    fForcedEnd = false;
    fStatesReceived = false;
    fTimesReceived = false;
    fStopAsked = false;
    fCountAskedAfterStop = false;
    fDrained = false;
    fStates.clear();
    fTimes.clear();
}

bool GKDXTessaroDigitalQuery::IsComplete(int32_t* channel) const {
    if (channel != nullptr)
        *channel = fChannel;
    // A fetched block waits for GetData. Until it is collected, IsReadyToSend is false and the
    // query does not move on.
    return fState == kBlockWaiting;
}

bool GKDXTessaroDigitalQuery::IsReadyToSend() const {
    return (fState == kIdle || fState == kEventsToFetch || fState == kTimesToFetch) && !IsFinished();
}

bool GKDXTessaroDigitalQuery::IsWaitingForResponse() const {
    return fState == kCountAsked || fState == kEventsAsked || fState == kTimesAsked;
}

// A query with times runs until a stop was asked and the events are drained, and a block still
// waiting holds the end back. Without times only the number of fetched events decides; a stop
// request plays no part.
bool GKDXTessaroDigitalQuery::IsFinished() const {
    if (fWithTimes)
        return fStopAsked && fState != kBlockWaiting && fDrained;
    return fFetched >= fLimit;
}

// Clearing the two flags demands one more count, asked after the stop, so that events from just
// before it are still fetched. A repeated request returns early and so does not undo that
// progress.
void GKDXTessaroDigitalQuery::RequestStop() {
    if (fStopAsked)
        return;
    fStopAsked = true;
    fCountAskedAfterStop = false;
    fDrained = false;
}

// Sets what the stop sequence would otherwise reach step by step. A query with times is then
// finished at once, unless a block still waits for GetData.
void GKDXTessaroDigitalQuery::ForceFinish() {
    fStopAsked = true;
    fForcedEnd = true;
    fCountAskedAfterStop = true;
    fDrained = true;
}

void GKDXTessaroDigitalQuery::SetMaxEvents(int32_t n) {
    if (!fWithTimes)
        fLimit = n;
}

// Called where nothing is left to fetch, or where the end was forced. A count asked before the
// stop proves nothing about events that came after it, hence the second condition.
void GKDXTessaroDigitalQuery::CheckDrained() {
    if (fStopAsked && fCountAskedAfterStop)
        fDrained = true;
}

// The numbers go out in a fixed order: command, channel, mode and, with a range, the first and
// last event. A negative channel is raised to 0 first, because the cast to unsigned would turn it
// into a huge index.
std::string GKDXTessaroDigitalQuery::MakeCommand(int32_t mode, bool withRange) const {
    std::vector<double> numbers = {kDigitalQueryCommand,
                                   static_cast<double>(ConvertChannelIndexToDigitalChannelID(
                                       static_cast<uint32_t>(std::max(fChannel, 0)))),
                                   static_cast<double>(mode)};
    if (withRange) {
        numbers.push_back(fFirst);
        numbers.push_back(fLast);
    }
    return MakeTessaroCommand(numbers);
}

bool GKDXTessaroDigitalQuery::SendCommand(GKDXSource* source) {
    if (!IsReadyToSend())
        return false;
    std::string command;
    if (fState == kIdle) {
        // Noted when the command is sent, not when the reply comes: a count already on its way
        // when the stop was asked does not end the query.
        if (fStopAsked || fForcedEnd)
            fCountAskedAfterStop = true;
        command = MakeCommand(static_cast<int32_t>(kModeCount), false);
        fExpected = 1;
        fState = kCountAsked;
    } else if (fState == kEventsToFetch) {
        // Events are numbered from 1 and both ends are included. With 10 fetched, 30 available and
        // a limit of at least 30, the request is for 11 to 30, which is 20 events.
        fFirst = fFetched + 1;
        fLast = static_cast<int32_t>(std::min<int64_t>(fAvailable, fLimit));
        int32_t n = fLast - fFirst + 1;
        // ResponseReceived refuses replies of the ignored size, so a request that would bring one
        // is made shorter by one event.
        if (n > 0 && n == fIgnoredSize) {
            --fLast;
            --n;
        }
        // Events 11 to 27 would be 17 numbers, so 11 to 26 are asked and event 27 is left for a
        // later request. The test follows the cut above because that cut can itself bring 18 down
        // to 17.
        if (n == kStatusRecordSize)
            --fLast;
        // Nothing remains to ask, for instance after a single event was cut away. The query goes
        // back to idle without sending, and its next command asks for the count.
        if (fLast - fFirst + 1 <= 0) {
            fExpected = 0;
            fState = kIdle;
            return false;
        }
        command =
            MakeCommand(static_cast<int32_t>(fWithTimes ? kModeEventsWithTimes : kModeEventsOnly), true);
        fExpected = fLast - fFirst + 1;
        fState = kEventsAsked;
    } else {
        Assert(fState == kTimesToFetch, __FILE__, __func__, __LINE__, L"times asked in the wrong state");
        // Uses fFirst and fLast as the events request left them, so the times belong to the same
        // events as the states just received.
        command = MakeCommand(static_cast<int32_t>(kModeTimes), true);
        Assert(fExpected == fLast - fFirst + 1, __FILE__, __func__, __LINE__, L"times range changed");
        fState = kTimesAsked;
    }
    // The state has already moved on, so without a source the query still waits for a reply.
    if (source != nullptr)
        source->KDXCommandToInterface(command, 0);
    return true;
}

bool GKDXTessaroDigitalQuery::TakeCount(double x) {
    // The count is outside input: only a whole number the interface can hold, and never one below the
    // count it reported before (its events are never taken back), is taken. Any other answer is
    // traced and the previous count stands, so the query goes on as if that had been reported.
    bool taken = true;
    // The range is tested before the cast, since converting a double outside the unsigned range is
    // undefined. A fraction is cut off by the cast.
    if (!std::isfinite(x) || x < 0.0 || x > static_cast<double>(std::numeric_limits<uint32_t>::max())) {
        Trace(L"Digital query: count reply out of range: " + std::to_wstring(x), __FILE__, __func__,
              __LINE__);
        taken = false;
    } else if (static_cast<uint32_t>(x) < fAvailable) {
        Trace(L"Digital query: the event count went down from " + std::to_wstring(fAvailable) + L" to " +
                  std::to_wstring(static_cast<uint32_t>(x)) + L"; ignored",
              __FILE__, __func__, __LINE__);
        taken = false;
    } else {
        fAvailable = static_cast<uint32_t>(x);
    }
    // Reached by refused counts too, with the old count in force. If 12 events were reported and
    // fetched and the reply says 10, the query becomes idle and may count as drained. Both sides
    // are widened because one is signed and the other unsigned.
    if (static_cast<int64_t>(fFetched) < static_cast<int64_t>(fAvailable)) {
        fState = kEventsToFetch;
    } else {
        fState = kIdle;
        CheckDrained();
    }
    return taken;
}

bool GKDXTessaroDigitalQuery::TakeStates(const std::vector<double>& numbers) {
    // An empty reply leaves the state alone, so the query keeps waiting for the events.
    if (numbers.empty()) {
        Trace(L"Digital query: empty events reply", __FILE__, __func__, __LINE__);
        return false;
    }
    fStates.insert(fStates.end(), numbers.begin(), numbers.end());
    fStatesReceived = true;
    fState = fWithTimes ? kTimesToFetch : kBlockWaiting;
    return true;
}

bool GKDXTessaroDigitalQuery::TakeTimes(const std::vector<double>& numbers) {
    // The times must match the number of events asked for, while TakeStates accepts a states reply
    // of another length. A refused reply leaves the query waiting for times.
    if (!fWithTimes || !fStatesReceived || numbers.empty() ||
        static_cast<int64_t>(numbers.size()) != static_cast<int64_t>(fExpected)) {
        Trace(L"Digital query: times reply of " + std::to_wstring(numbers.size()) + L" numbers not taken",
              __FILE__, __func__, __LINE__);
        return false;
    }
    fTimes.insert(fTimes.end(), numbers.begin(), numbers.end());
    fTimesReceived = true;
    fState = fTimes.empty() ? kIdle : kBlockWaiting;
    return true;
}

bool GKDXTessaroDigitalQuery::ResponseReceived(const std::vector<double>& numbers) {
    if (!IsWaitingForResponse()) {
        Trace(L"Digital query: reply while none is awaited", __FILE__, __func__, __LINE__);
        return false;
    }
    // Comes before the reply is sorted by state, so such a reply changes nothing and the query
    // goes on waiting for the real answer.
    if (static_cast<int64_t>(numbers.size()) == static_cast<int64_t>(fIgnoredSize)) {
        Trace(L"Digital query: a reply of the ignored size is not an answer", __FILE__, __func__, __LINE__);
        return false;
    }
    bool taken = false;
    if (fState == kCountAsked) {
        if (numbers.size() == 1) {
            taken = TakeCount(numbers[0]);
        } else {
            Trace(L"Digital query: count reply of " + std::to_wstring(numbers.size()) + L" numbers", __FILE__,
                  __func__, __LINE__);
        }
    } else if (fState == kEventsAsked) {
        taken = TakeStates(numbers);
    } else if (fState == kTimesAsked) {
        taken = TakeTimes(numbers);
    }
    // After ForceFinish a reply still on its way ends the wait here, even one the step above
    // refused. A times reply that completes a block is the exception: IsFinished is false while a
    // block waits, so the block can still be collected.
    if (IsFinished()) {
        fState = kIdle;
        return true;
    }
    return taken;
}

bool GKDXTessaroDigitalQuery::GetData(std::vector<double>* states, std::vector<double>* times) {
    // Read before anything changes. The caller's lists are emptied even when no block is ready, so
    // old events are not seen twice.
    const bool complete = IsComplete(nullptr);
    if (states != nullptr)
        states->clear();
    if (times != nullptr) {
        Assert(fWithTimes, __FILE__, __func__, __LINE__, L"times asked of a query without times");
        times->clear();
    }
    if (!complete)
        return false;
    if (fWithTimes) {
        Assert(times != nullptr, __FILE__, __func__, __LINE__, L"no list for the events' times");
        // The states reply's length is the interface's: a block whose lists differ is handed over as
        // it came (the channel collector pairs the shorter length).
        if (fStates.size() != fTimes.size())
            Trace(L"Digital query: " + std::to_wstring(fStates.size()) + L" states but " +
                      std::to_wstring(fTimes.size()) + L" times",
                  __FILE__, __func__, __LINE__);
        if (times != nullptr)
            *times = fTimes;
    }
    if (states != nullptr)
        *states = fStates;
    // Progress follows the states received, not the number asked for. If 20 events from 11 on were
    // asked and 15 came, fFetched goes from 10 to 25 and the next request starts at 26.
    const int32_t received = static_cast<int32_t>(std::min<size_t>(fStates.size(), kDefaultEventLimit));
    fStatesReceived = false;
    fTimesReceived = false;
    fStates.clear();
    fTimes.clear();
    fFetched += received;
    if (static_cast<int64_t>(fFetched) < static_cast<int64_t>(fAvailable)) {
        // Only a forced end gives up events that were reported but not fetched; an ordinary stop
        // goes on fetching them.
        if (fForcedEnd)
            CheckDrained();
        // Without times, reaching the limit ends the query here even if more events are available.
        if (!IsFinished()) {
            fState = kEventsToFetch;
            return true;
        }
    } else {
        // All reported events are fetched. If the last count was asked before the stop this does
        // not drain the query, and the idle state leads to one more count.
        CheckDrained();
    }
    fState = kIdle;
    return true;
}
