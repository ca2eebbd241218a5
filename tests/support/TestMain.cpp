// The main of every test program: pins the environment (TZ, locale, HOME, working folder, the serial
// ports and adapters), lays out a top-level folder holding the fixture support tree, and installs the
// recording assertion handler and the scripted message-box responder.
#include "TestDevicePorts.h"
#include "TestSupport.h"

#include "core/GAppContext.h"
#include "core/GTraceObserver.h"
#include "core/GUtils.h"
#include "core/OSServices.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

bool TestAssertionHandler(bool condition, const char* sourceFile, const char* function, int line,
                          const std::wstring& message);
int TestMessageBoxResponder(const SMessageBoxRequest& request);

namespace fs = std::filesystem;

namespace {
std::string gTempRoot;

// Copies the contents of one folder into another (which may hold files already).
bool CopyFolderContents(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
    return !error;
}
} // namespace

std::string TestTempRoot() {
    return gTempRoot;
}

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);

    setenv("TZ", "UTC", 1);
    tzset();
    setenv("LC_ALL", "C.UTF-8", 1);
    std::setlocale(LC_ALL, "C.UTF-8");
    srand(12345);

    char pattern[] = "/tmp/dptest-XXXXXX";
    if (!mkdtemp(pattern))
        return 2;
    gTempRoot = pattern;
    const std::string home = gTempRoot + "/home";
    const std::string top = gTempRoot + "/top/";
    const std::string support = top + "Linux/KRXSupport";
    std::error_code error;
    fs::create_directories(home, error);
    // The user's data folder, as the program's start makes it: GTK keeps its list of recent files there.
    if (!error)
        fs::create_directories(home + "/.local/share", error);
    if (!error)
        fs::create_directories(support, error);
    if (error)
        return 2;
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_CACHE_HOME");
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CONFIG_HOME"); // the user folders are read from the temporary home's ".config"
    if (!CopyFolderContents(SourceDir() + "/Source/Support/LanguageIndependent", support) ||
        !CopyFolderContents(SourceDir() + "/Source/Support/en-US", support))
        return 2;
    // The dialog layout files of the languages.
    const std::string languages = top + "Linux/Support/Languages";
    fs::create_directories(languages, error);
    if (error || !CopyFolderContents(SourceDir() + "/Source/Linux/Support/Languages", languages))
        return 2;
    if (!IsolateTestPorts(gTempRoot + "/devices"))
        return 2;
    if (chdir(gTempRoot.c_str()) != 0)
        return 2;

    SetAppLocale(std::locale::classic());
    OSSetTopLevelFolder(std::wstring(top.begin(), top.end()));
    SetAssertionHandler(&TestAssertionHandler);
    SetMessageBoxResponder(&TestMessageBoxResponder);
    SetTraceObserver(&WatchTraces);

    int result = RUN_ALL_TESTS();

    // remove_all never follows a link out of the tree.
    if (chdir("/") == 0)
        fs::remove_all(gTempRoot, error);
    return result;
}
