// Quiet, non-ending handlers for fuzz runs: a failed internal check must not end the run, so that
// the fuzzer can go on to find crashes; message boxes answer at once.
#include "FuzzSupport.h"

#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "core/OSServices.h"

#include <cstdio>
#include <cstdlib>
#include <string>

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

void FuzzLoadSourceStrings(std::initializer_list<const char*> files) {
    // The source folder from the build, not from __FILE__: with a compiler cache's base folder that
    // is relative to the build folder, and the tables would be found only from there.
    const std::string folder = std::string(DP_SOURCE_DIR) + "/Source/Support/en-US/";
    for (const char* file : files) {
        if (!ReadStringsFromFile(UTF8ToWideString(folder + file))) {
            std::fprintf(stderr, "fuzz target: cannot read %s%s\n", folder.c_str(), file);
            std::abort();
        }
    }
}
