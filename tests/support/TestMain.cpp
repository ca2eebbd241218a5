// The main of every test program: pins the environment (TZ, locale, HOME, working folder), lays out
// a top-level folder holding the fixture support tree, and installs the recording assertion handler
// and the scripted message-box responder.
#include "TestSupport.h"

#include "core/GAppContext.h"
#include "core/GUtils.h"
#include "core/OSServices.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <ftw.h>
#include <string>
#include <unistd.h>

bool TestAssertionHandler(bool condition, const char* sourceFile, const char* function, int line,
                          const std::wstring& message);
int TestMessageBoxResponder(const SMessageBoxRequest& request);

namespace {
std::string gTempRoot;

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) { return remove(path); }

void CopySupportFolder(const std::string& from, const std::string& to) {
    std::string command = "cp -R " + from + "/. " + to + "/";
    if (std::system(command.c_str()) != 0)
        std::abort();
}
} // namespace

std::string TestTempRoot() { return gTempRoot; }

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
    std::string home = gTempRoot + "/home";
    std::string top = gTempRoot + "/top/";
    std::string support = top + "Linux/KRXSupport";
    std::string command = "mkdir -p " + home + " " + support;
    if (std::system(command.c_str()) != 0)
        return 2;
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_CACHE_HOME");
    CopySupportFolder(SourceDir() + "/Source/Support/LanguageIndependent", support);
    CopySupportFolder(SourceDir() + "/Source/Support/en-US", support);
    if (chdir(gTempRoot.c_str()) != 0)
        return 2;

    SetAppLocale(std::locale::classic());
    OSSetTopLevelFolder(std::wstring(top.begin(), top.end()));
    SetAssertionHandler(&TestAssertionHandler);
    SetMessageBoxResponder(&TestMessageBoxResponder);

    int result = RUN_ALL_TESTS();

    if (chdir("/") == 0)
        nftw(gTempRoot.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
    return result;
}
