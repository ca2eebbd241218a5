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
    : m_channel(channel), m_withTimes(withTimes) {
    Reset();
}

void GKDXTessaroDigitalQuery::Reset() {
    m_state = kIdle;
    m_available = 0;
    m_fetched = 0;
    m_limit = kDefaultEventLimit;
    m_expected = -1;
    m_forcedEnd = false;
    m_statesReceived = false;
    m_timesReceived = false;
    m_stopAsked = false;
    m_countAskedAfterStop = false;
    m_drained = false;
    m_states.clear();
    m_times.clear();
}

bool GKDXTessaroDigitalQuery::IsComplete(int32_t* channel) const {
    if (channel != nullptr)
        *channel = m_channel;
    return m_state == kBlockWaiting;
}

bool GKDXTessaroDigitalQuery::IsReadyToSend() const {
    return (m_state == kIdle || m_state == kEventsToFetch || m_state == kTimesToFetch) && !IsFinished();
}

bool GKDXTessaroDigitalQuery::IsWaitingForResponse() const {
    return m_state == kCountAsked || m_state == kEventsAsked || m_state == kTimesAsked;
}

bool GKDXTessaroDigitalQuery::IsFinished() const {
    if (m_withTimes)
        return m_stopAsked && m_state != kBlockWaiting && m_drained;
    return m_fetched >= m_limit;
}

void GKDXTessaroDigitalQuery::RequestStop() {
    if (m_stopAsked)
        return;
    m_stopAsked = true;
    m_countAskedAfterStop = false;
    m_drained = false;
}

void GKDXTessaroDigitalQuery::ForceFinish() {
    m_stopAsked = true;
    m_forcedEnd = true;
    m_countAskedAfterStop = true;
    m_drained = true;
}

void GKDXTessaroDigitalQuery::SetMaxEvents(int32_t n) {
    if (!m_withTimes)
        m_limit = n;
}

void GKDXTessaroDigitalQuery::CheckDrained() {
    if (m_stopAsked && m_countAskedAfterStop)
        m_drained = true;
}

std::string GKDXTessaroDigitalQuery::MakeCommand(int32_t mode, bool withRange) const {
    std::vector<double> numbers = {kDigitalQueryCommand,
                                   static_cast<double>(ConvertChannelIndexToDigitalChannelID(
                                       static_cast<uint32_t>(std::max(m_channel, 0)))),
                                   static_cast<double>(mode)};
    if (withRange) {
        numbers.push_back(m_first);
        numbers.push_back(m_last);
    }
    return MakeTessaroCommand(numbers);
}

bool GKDXTessaroDigitalQuery::SendCommand(GKDXSource* source) {
    if (!IsReadyToSend())
        return false;
    std::string command;
    if (m_state == kIdle) {
        if (m_stopAsked || m_forcedEnd)
            m_countAskedAfterStop = true;
        command = MakeCommand(static_cast<int32_t>(kModeCount), false);
        m_expected = 1;
        m_state = kCountAsked;
    } else if (m_state == kEventsToFetch) {
        m_first = m_fetched + 1;
        m_last = static_cast<int32_t>(std::min<int64_t>(m_available, m_limit));
        int32_t n = m_last - m_first + 1;
        if (n > 0 && n == m_ignoredSize) {
            --m_last;
            --n;
        }
        if (n == kStatusRecordSize)
            --m_last;
        if (m_last - m_first + 1 <= 0) {
            m_expected = 0;
            m_state = kIdle;
            return false;
        }
        command =
            MakeCommand(static_cast<int32_t>(m_withTimes ? kModeEventsWithTimes : kModeEventsOnly), true);
        m_expected = m_last - m_first + 1;
        m_state = kEventsAsked;
    } else {
        Assert(m_state == kTimesToFetch, __FILE__, __func__, __LINE__, L"times asked in the wrong state");
        command = MakeCommand(static_cast<int32_t>(kModeTimes), true);
        Assert(m_expected == m_last - m_first + 1, __FILE__, __func__, __LINE__, L"times range changed");
        m_state = kTimesAsked;
    }
    if (source != nullptr)
        source->KDXCommandToInterface(command, 0);
    return true;
}

bool GKDXTessaroDigitalQuery::TakeCount(double x) {
    // The count is outside input: only a whole number the interface can hold, and never one below the
    // count it reported before (its events are never taken back), is taken. Any other answer is
    // traced and the previous count stands, so the query goes on as if that had been reported.
    bool taken = true;
    if (!std::isfinite(x) || x < 0.0 || x > static_cast<double>(std::numeric_limits<uint32_t>::max())) {
        Trace(L"Digital query: count reply out of range: " + std::to_wstring(x), __FILE__, __func__,
              __LINE__);
        taken = false;
    } else if (static_cast<uint32_t>(x) < m_available) {
        Trace(L"Digital query: the event count went down from " + std::to_wstring(m_available) + L" to " +
                  std::to_wstring(static_cast<uint32_t>(x)) + L"; ignored",
              __FILE__, __func__, __LINE__);
        taken = false;
    } else {
        m_available = static_cast<uint32_t>(x);
    }
    if (static_cast<int64_t>(m_fetched) < static_cast<int64_t>(m_available)) {
        m_state = kEventsToFetch;
    } else {
        m_state = kIdle;
        CheckDrained();
    }
    return taken;
}

bool GKDXTessaroDigitalQuery::TakeStates(const std::vector<double>& numbers) {
    if (numbers.empty()) {
        Trace(L"Digital query: empty events reply", __FILE__, __func__, __LINE__);
        return false;
    }
    m_states.insert(m_states.end(), numbers.begin(), numbers.end());
    m_statesReceived = true;
    m_state = m_withTimes ? kTimesToFetch : kBlockWaiting;
    return true;
}

bool GKDXTessaroDigitalQuery::TakeTimes(const std::vector<double>& numbers) {
    if (!m_withTimes || !m_statesReceived || numbers.empty() ||
        static_cast<int64_t>(numbers.size()) != static_cast<int64_t>(m_expected)) {
        Trace(L"Digital query: times reply of " + std::to_wstring(numbers.size()) + L" numbers not taken",
              __FILE__, __func__, __LINE__);
        return false;
    }
    m_times.insert(m_times.end(), numbers.begin(), numbers.end());
    m_timesReceived = true;
    m_state = m_times.empty() ? kIdle : kBlockWaiting;
    return true;
}

bool GKDXTessaroDigitalQuery::ResponseReceived(const std::vector<double>& numbers) {
    if (!IsWaitingForResponse()) {
        Trace(L"Digital query: reply while none is awaited", __FILE__, __func__, __LINE__);
        return false;
    }
    if (static_cast<int64_t>(numbers.size()) == static_cast<int64_t>(m_ignoredSize)) {
        Trace(L"Digital query: a reply of the ignored size is not an answer", __FILE__, __func__, __LINE__);
        return false;
    }
    bool taken = false;
    if (m_state == kCountAsked) {
        if (numbers.size() == 1) {
            taken = TakeCount(numbers[0]);
        } else {
            Trace(L"Digital query: count reply of " + std::to_wstring(numbers.size()) + L" numbers", __FILE__,
                  __func__, __LINE__);
        }
    } else if (m_state == kEventsAsked) {
        taken = TakeStates(numbers);
    } else if (m_state == kTimesAsked) {
        taken = TakeTimes(numbers);
    }
    if (IsFinished()) {
        m_state = kIdle;
        return true;
    }
    return taken;
}

bool GKDXTessaroDigitalQuery::GetData(std::vector<double>* states, std::vector<double>* times) {
    const bool complete = IsComplete(nullptr);
    if (states != nullptr)
        states->clear();
    if (times != nullptr) {
        Assert(m_withTimes, __FILE__, __func__, __LINE__, L"times asked of a query without times");
        times->clear();
    }
    if (!complete)
        return false;
    if (m_withTimes) {
        Assert(times != nullptr, __FILE__, __func__, __LINE__, L"no list for the events' times");
        // The states reply's length is the interface's: a block whose lists differ is handed over as
        // it came (the channel collector pairs the shorter length).
        if (m_states.size() != m_times.size())
            Trace(L"Digital query: " + std::to_wstring(m_states.size()) + L" states but " +
                      std::to_wstring(m_times.size()) + L" times",
                  __FILE__, __func__, __LINE__);
        if (times != nullptr)
            *times = m_times;
    }
    if (states != nullptr)
        *states = m_states;
    const int32_t received = static_cast<int32_t>(std::min<size_t>(m_states.size(), kDefaultEventLimit));
    m_statesReceived = false;
    m_timesReceived = false;
    m_states.clear();
    m_times.clear();
    m_fetched += received;
    if (static_cast<int64_t>(m_fetched) < static_cast<int64_t>(m_available)) {
        if (m_forcedEnd)
            CheckDrained();
        if (!IsFinished()) {
            m_state = kEventsToFetch;
            return true;
        }
    } else {
        CheckDrained();
    }
    m_state = kIdle;
    return true;
}
