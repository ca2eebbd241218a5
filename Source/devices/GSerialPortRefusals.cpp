// The record of the serial ports that refused to open, the telling of each refusal once and the
// wait before such a port is asked again.
#include "devices/GSerialPortRefusals.h"

#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"

#include <chrono>
#include <map>
#include <mutex>

namespace {

using Clock = std::chrono::steady_clock;

struct SRefusal {
    GSerialPortRefusals::ECause cause;
    Clock::time_point at;
};

// The bound on the ports remembered: the names come from a folder listing, which is outside input.
constexpr size_t kMostPorts = 256;

struct SRefusals {
    std::mutex lock;
    std::map<std::wstring, SRefusal> ports;
    int32_t retryMS = GSerialPortRefusals::kRetryMS;
};

// The StToldOnce scopes alive on this thread.
thread_local int tToldOnce = 0;

SRefusals& Refusals() {
    static SRefusals refusals;
    return refusals;
}

const wchar_t* KeyOf(GSerialPortRefusals::ECause cause) {
    switch (cause) {
    case GSerialPortRefusals::ECause::kHeld:
        return L"IDSX_SERIAL_PORT_IN_USE";
    case GSerialPortRefusals::ECause::kRefused:
        break;
    }
    return L"IDSX_SERIAL_PORT_REFUSED";
}

} // namespace

bool GSerialPortRefusals::NoteRefused(const std::wstring& port, ECause cause) {
    bool news = false;
    {
        SRefusals& refusals = Refusals();
        std::lock_guard<std::mutex> lock(refusals.lock);
        const auto found = refusals.ports.find(port);
        news = found == refusals.ports.end() || found->second.cause != cause;
        if (found == refusals.ports.end() && refusals.ports.size() >= kMostPorts)
            refusals.ports.erase(refusals.ports.begin());
        refusals.ports[port] = SRefusal{cause, Clock::now()};
    }
    const bool tell = news || tToldOnce == 0;
    if (tell)
        GTRACE(DescribeRefusal(port, cause));
    return tell;
}

GSerialPortRefusals::StToldOnce::StToldOnce() {
    ++tToldOnce;
}

GSerialPortRefusals::StToldOnce::~StToldOnce() {
    --tToldOnce;
}

void GSerialPortRefusals::NoteOpened(const std::wstring& port) {
    SRefusals& refusals = Refusals();
    std::lock_guard<std::mutex> lock(refusals.lock);
    refusals.ports.erase(port);
}

bool GSerialPortRefusals::IsWaitingForRetry(const std::wstring& port) {
    SRefusals& refusals = Refusals();
    std::lock_guard<std::mutex> lock(refusals.lock);
    const auto found = refusals.ports.find(port);
    return found != refusals.ports.end() &&
           Clock::now() - found->second.at < std::chrono::milliseconds(refusals.retryMS);
}

bool GSerialPortRefusals::HasRefused(const std::wstring& port) {
    SRefusals& refusals = Refusals();
    std::lock_guard<std::mutex> lock(refusals.lock);
    return refusals.ports.count(port) > 0;
}

std::wstring GSerialPortRefusals::DescribeRefusal(const std::wstring& port, ECause cause) {
    return ReplaceAllInString(GetStringByKey(KeyOf(cause)), L"%s", port);
}

int32_t GSerialPortRefusals::SetRetryMS(int32_t milliseconds) {
    SRefusals& refusals = Refusals();
    std::lock_guard<std::mutex> lock(refusals.lock);
    const int32_t previous = refusals.retryMS;
    refusals.retryMS = milliseconds;
    return previous;
}

void GSerialPortRefusals::Forget() {
    SRefusals& refusals = Refusals();
    std::lock_guard<std::mutex> lock(refusals.lock);
    refusals.ports.clear();
}
