// Any bytes as the preferences file: loading fills every preference without a crash, a hang or a
// failed internal check, and once saved the file reads back to the same file (the recent-file list
// aside).
#include "FuzzSupport.h"

#include "app/GPreferences.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "core/OSServices.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace {

// A home and top-level folder of the run's own, and the English resource strings of the source tree.
void SetUpOnce() {
    static bool done = false;
    if (done)
        return;
    done = true;
    char pattern[] = "/tmp/dpfuzz-prefs-XXXXXX";
    if (!mkdtemp(pattern))
        std::abort();
    static const std::string root = pattern;
    std::atexit([] { std::system(("rm -rf '" + root + "'").c_str()); });
    setenv("HOME", root.c_str(), 1);
    for (const char* folder :
         {"/.Kestrom", "/.Kestrom/DatrionPro", "/top", "/top/Linux", "/top/Linux/KRXSupport"})
        mkdir((root + folder).c_str(), 0700);
    std::ofstream(root + "/top/Linux/KRXSupport/version.dat") << "TORVA_KDX_APP_VERSION=1.0.0\n";
    OSSetTopLevelFolder(UTF8ToWideString(root + "/top/"));
    GetStringByKey(L"IDSX_BLANK");
    FuzzLoadSourceStrings({"LocalizableStrings.txt", "UserSettings.txt", "EnglishStrings.txt"});
    std::wstring one;
    if (!FindStringByKey(L"IDSX_ONE", one)) {
        const std::string path = root + "/one.txt";
        std::ofstream(path) << "IDSX_ONE \"1\"\n";
        ReadStringsFromFile(UTF8ToWideString(path));
    }
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The file without its recent-file keys: entries past the saved list's end stay in the file, so a
// list can grow from load to load by design.
std::string WithoutRecentFiles(const std::string& text) {
    std::istringstream lines(text);
    std::string kept, line;
    while (std::getline(lines, line)) {
        std::string lower = line.substr(0, 15);
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower != "recentfilenames")
            kept += line + "\n";
    }
    return kept;
}

// Loads fresh preferences from the file and saves them; the file's text afterwards.
std::string LoadAndSave(bool manualSensorConfig) {
    GPreferences prefs;
    LoadPreferences(&prefs, manualSensorConfig);
    if (!prefs.WriteAllPreferences())
        std::abort();
    return ReadFile(OSGetPrefsFilePath());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUpOnce();
    SetUpOnce();
    FuzzAbortOnFailedAssertions();
    if (size > 65536)
        return 0;
    const std::string path = OSGetPrefsFilePath();
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const bool manual = size > 0 && (data[0] & 1) != 0;
    // The first round may drop what does not read; from then on the file stays the same.
    LoadAndSave(manual);
    const std::string once = WithoutRecentFiles(LoadAndSave(manual));
    if (WithoutRecentFiles(LoadAndSave(manual)) != once)
        std::abort();
    return 0;
}
