// Quiet, non-ending handlers for fuzz runs: a failed internal check must not end the run, so that
// the fuzzer can go on to find crashes; message boxes answer at once.
#include "FuzzSupport.h"

#include "core/GUtils.h"
#include "core/OSServices.h"

namespace {
bool FuzzAssertionHandler(bool condition, const char*, const char*, int, const std::wstring&) {
    return condition;
}
} // namespace

void FuzzSetUpOnce() {
    static bool done = false;
    if (done)
        return;
    done = true;
    SetAssertionHandler(&FuzzAssertionHandler);
    SetMessageBoxResponder([](const SMessageBoxRequest&) { return -5; });
}
