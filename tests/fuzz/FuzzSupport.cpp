// Quiet, non-ending handlers for fuzz runs: a failed internal check must not end the run, so that
// the fuzzer can go on to find crashes; message boxes answer at once.
#include "FuzzSupport.h"

#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "core/OSServices.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <errno.h>
#include <stdlib.h>
#include <zlib.h>

namespace {
bool FuzzAssertionHandler(bool condition, const char*, const char*, int, const std::wstring&) {
    return condition;
}

bool AbortingAssertionHandler(bool condition, const char*, const char*, int, const std::wstring&) {
    if (!condition)
        std::abort();
    return condition;
}
} // namespace

// Call it after FuzzSetUpOnce, whose first call installs the tolerant handler and would replace
// this one; later calls there return early and leave this one in place.
void FuzzAbortOnFailedAssertions() {
    SetAssertionHandler(&AbortingAssertionHandler);
}

bool FuzzWriteInputFile(const std::string& path, const uint8_t* bytes, size_t size, bool compress) {
    if (compress) {
        gzFile file = gzopen(path.c_str(), "wb1");
        if (file == nullptr)
            return false;
        // gzwrite answers 0 both for an error and for zero bytes, so an empty input is let through
        // without a write.
        const bool ok = size == 0 || gzwrite(file, bytes, static_cast<unsigned>(size)) > 0;
        // The close stands first in the condition so that it runs even after a failed write; it
        // also flushes, so a full disk may show only here.
        return gzclose(file) == Z_OK && ok;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool ok = std::fwrite(bytes, 1, size, file) == size;
    return std::fclose(file) == 0 && ok;
}

void FuzzUseOwnFolders(const char* pattern) {
    // mkdtemp writes the chosen name over the trailing X's, so it needs a writable copy of the
    // pattern.
    std::string folder = pattern;
    const std::string root = ::mkdtemp(folder.data()) != nullptr ? folder : "/tmp";
    ::setenv("HOME", root.c_str(), 1);
    ::unsetenv("XDG_CACHE_HOME");
    OSSetTopLevelFolder(UTF8ToWideString(root + "/"));
}

void FuzzUseOwnFoldersRemovedAtExit(const char* pattern) {
    FuzzUseOwnFolders(pattern);
    // Static because atexit takes a plain function, so the lambda cannot capture. It is built
    // before the handler is registered, and exit undoes these in reverse order, so the string
    // still lives when the handler runs.
    static const std::string top = WideToUTF8String(OSGetTopLevelFolder());
    std::atexit([] {
        std::error_code error;
        std::filesystem::remove_all(top, error);
    });
}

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

void FuzzCheckReportText(const std::wstring& text, size_t longest, const char* what) {
    for (wchar_t c : text) {
        // Unsigned, so that a negative wchar_t becomes a huge value and fails the 0x10ffff test
        // below.
        const auto value = static_cast<uint32_t>(c);
        // A tab (0x09) or a lone surrogate (0xd800) fails; a line feed (0x0a) or 0xa0 passes.
        const bool control = (value < 0x20 && c != L'\n') || (value >= 0x7f && value <= 0x9f) ||
                             value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff);
        if (control || text.size() > longest) {
            std::fprintf(stderr, "fuzz target: the %s is too long or holds control characters\n", what);
            std::abort();
        }
    }
}

// Call it only after FuzzUseOwnFolders has pointed HOME at the run's folder, since the whole cache
// folder found under HOME is deleted.
size_t FuzzCheckAndRemoveDamageReports() {
    const char* home = std::getenv("HOME");
    const std::string cache = std::string(home != nullptr ? home : "/nonexistent") + "/.cache/DatrionPro";
    std::error_code error;
    size_t reports = 0;
    // A missing cache folder sets the error and ends the loop at once, so an input that left no
    // report answers 0.
    for (std::filesystem::directory_iterator it(cache, error), end; !error && it != end;
         it.increment(error)) {
        // The reports are files; the folder also holds the autosave pairs' own folder.
        if (!it->is_regular_file(error))
            continue;
        std::ifstream file(it->path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        FuzzCheckReportText(UTF8ToWideString(bytes), kFuzzLongestReport, "written damage report");
        ++reports;
    }
    // Subfolders go too, though they were not counted; the next input starts without a cache
    // folder.
    std::filesystem::remove_all(cache, error);
    return reports;
}

void FuzzFail(const char* what, long long a, long long b) {
    std::fprintf(stderr, "%s: %s (%lld, %lld)\n", program_invocation_short_name, what, a, b);
    std::abort();
}
