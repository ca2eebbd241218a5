#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

// Installs the fuzz run's assertion handler and message-box responder; call first in every target.
void FuzzSetUpOnce();
// Reads the named string tables of the source tree's English support folder; ends the run when one
// is missing, since a run without its strings would test texts the program never shows.
void FuzzLoadSourceStrings(std::initializer_list<const char*> files);
// From here on a failed internal check ends the run: outside input must never reach one.
void FuzzAbortOnFailedAssertions();
// Writes the bytes to the file, through gzip when asked; false when it cannot be written.
bool FuzzWriteInputFile(const std::string& path, const uint8_t* bytes, size_t size, bool compress);
// A home and a top-level folder of the run's own, made from the mkdtemp pattern, and no cache folder
// but the one under that home: nothing the program writes lands in the user's folders.
void FuzzUseOwnFolders(const char* pattern);
// The same, the folder removed with everything in it when the run ends.
void FuzzUseOwnFoldersRemovedAtExit(const char* pattern);

// A damage report's text, whatever the file held, is no longer than that and holds no control
// character but the line feed; else the run ends with the name of what failed.
constexpr size_t kFuzzLongestReport = 16384; // only the file's path is not bounded
void FuzzCheckReportText(const std::wstring& text, size_t longest, const char* what);
// Checks the damage reports an input left in the run's cache folder, and removes them, so that a
// long run leaves none behind; answers how many there were.
size_t FuzzCheckAndRemoveDamageReports();
// Ends the run with the target's name, what broke and the two numbers it was seen with.
[[noreturn]] void FuzzFail(const char* what, long long a, long long b);

// The fuzzer's bytes, read in order; past the end every byte reads 0.
class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : fData(data), fSize(size) {}
    bool Empty() const { return fAt >= fSize; }
    uint8_t Byte() { return fAt < fSize ? fData[fAt++] : 0; }
    // Four bytes, the most significant first.
    int32_t Int() {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value = value << 8 | Byte();
        return static_cast<int32_t>(value);
    }

private:
    const uint8_t* fData;
    size_t fSize;
    size_t fAt = 0;
};
