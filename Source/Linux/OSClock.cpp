// The clock, the local time stamps and sleeping.

#include "core/OSServices.h"
#include "core/OSTestingSeams.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <thread>

namespace {
// A fixed time set by tests; 0 means the real clock.
std::atomic<time_t> gFixedTime{0};
// The share of each sleep that is slept (tests only shorten it).
std::atomic<double> gSleepScale{1.0};

bool LocalTimeNow(struct tm& local) {
    time_t now = OSGetCurrentTime();
    return localtime_r(&now, &local) != nullptr;
}

std::wstring Widen(const char* text) {
    // The stamps hold digits, '/', ':' and a blank only.
    std::wstring wide;
    for (const char* c = text; *c; ++c)
        wide += static_cast<wchar_t>(static_cast<unsigned char>(*c));
    return wide;
}
} // namespace

time_t OSGetCurrentTime() {
    time_t fixed = gFixedTime.load();
    return fixed != 0 ? fixed : time(nullptr);
}

void OSSetClockForTesting(time_t fixedTime) {
    gFixedTime.store(fixedTime);
}

std::wstring OSGetTimeOfDayStamp() {
    struct tm local {};
    if (!LocalTimeNow(local))
        return std::wstring();
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d:%02d", local.tm_hour, local.tm_min);
    return Widen(buffer);
}

std::wstring OSGetDateTimeStamp() {
    struct tm local {};
    if (!LocalTimeNow(local))
        return std::wstring();
    char date[64];
    if (strftime(date, sizeof date, "%D", &local) == 0)
        date[0] = '\0';
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%s %d:%02d", date, local.tm_hour, local.tm_min);
    return Widen(buffer);
}

void OSSleepMilliseconds(int milliseconds) {
    // A negative count would turn into an endless sleep in usleep's unsigned argument.
    if (milliseconds <= 0)
        return;
    const double scale = gSleepScale.load();
    if (scale >= 1.0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        return;
    }
    const auto microseconds = static_cast<int64_t>(milliseconds * 1000.0 * scale);
    if (microseconds > 0)
        std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
    else
        std::this_thread::yield();
}

void OSSetSleepScaleForTesting(double fraction) {
    gSleepScale.store(std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 1.0);
}

void OSShortSleep() {
    OSSleepMilliseconds(10);
}

bool OSUSBDevicesPending() {
    return false;
}
