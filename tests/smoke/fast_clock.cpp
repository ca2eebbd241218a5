// Preloaded into the program (LD_PRELOAD) by a test that waits on its minute timers: the C calendar
// time (time()) runs DP_FAST_CLOCK_FACTOR times faster (default 60) from its first reading, and GLib
// timeouts of whole minutes are shortened by the same factor. Every other clock and timeout keeps its
// pace, so that the user interface behaves as usual.
#include <glib.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

int64_t RealNanoseconds() {
    // The system call itself: no library function that a sanitizer or the preloading may wrap.
    struct timespec now {};
    syscall(SYS_clock_gettime, CLOCK_REALTIME, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

int64_t Factor() {
    static const int64_t factor = [] {
        const char* text = std::getenv("DP_FAST_CLOCK_FACTOR");
        const long value = text != nullptr ? std::atol(text) : 60;
        return value > 0 ? static_cast<int64_t>(value) : 1;
    }();
    return factor;
}

} // namespace

extern "C" time_t time(time_t* result) {
    static const int64_t start = RealNanoseconds();
    const int64_t now = start + (RealNanoseconds() - start) * Factor();
    const time_t seconds = static_cast<time_t>(now / 1000000000);
    if (result != nullptr)
        *result = seconds;
    return seconds;
}

extern "C" guint g_timeout_add(guint interval, GSourceFunc function, gpointer data) {
    if (interval >= 60000 && interval % 60000 == 0)
        interval = static_cast<guint>(interval / Factor());
    return g_timeout_add_full(G_PRIORITY_DEFAULT, interval, function, data, nullptr);
}
