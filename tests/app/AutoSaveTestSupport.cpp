// The main loop as the autosave tests run it: apart from the data headers, whose tree node GLib's
// headers also name.
#include "core/GMessenger.h"

#include <glib.h>

#include <chrono>
#include <functional>
#include <thread>

namespace autosave_test {

bool RunMainLoopUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < end) {
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
        DeliverAllPendingMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

} // namespace autosave_test
