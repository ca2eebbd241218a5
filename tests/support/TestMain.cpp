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

#include <atomic>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <execinfo.h>
#include <filesystem>
#include <pthread.h>
#include <string>
#include <system_error>
#include <thread>
#include <unistd.h>

// The sanitizers' own symbolized stack print, where the program is built with one.
extern "C" void __sanitizer_print_stack_trace() __attribute__((weak));

bool TestAssertionHandler(bool condition, const char* sourceFile, const char* function, int line,
                          const std::wstring& message);
int TestMessageBoxResponder(const SMessageBoxRequest& request);

namespace fs = std::filesystem;

namespace {
std::string gTempRoot;

// A test that runs this long has hung: a modal window nobody answers, a wait on something that never
// comes. Its name and the main thread's stack are printed and the program ends, so that the run fails
// at once, naming the test, rather than holding every test after it. DP_TEST_HUNG_SECONDS sets it.
constexpr int kHungSecondsDefault = 600;
constexpr int kHungExitCode = 124;

pthread_t gMainThread;
char gRunningTest[512];                 // written only between tests' atomic stamps
std::atomic<int64_t> gTestStartedAt{0}; // steady-clock seconds; 0: no test runs

int64_t SteadySeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::steady_clock::now().time_since_epoch())
               .count() +
           1;
}

volatile sig_atomic_t gStackPrinted = 0;

// On the main thread, where the test hangs: prints its stack and waits for the watch to end the program.
void PrintMainStack(int) {
    const char heading[] = "The main thread's stack:\n";
    (void)!write(STDERR_FILENO, heading, sizeof heading - 1);
    if (__sanitizer_print_stack_trace) {
        __sanitizer_print_stack_trace();
    } else {
        void* frames[64];
        backtrace_symbols_fd(frames, backtrace(frames, 64), STDERR_FILENO);
    }
    gStackPrinted = 1;
    for (;;)
        pause();
}

class HungTestWatch : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo& test) override {
        std::snprintf(gRunningTest, sizeof gRunningTest, "%s.%s", test.test_suite_name(), test.name());
        gTestStartedAt = SteadySeconds();
    }
    void OnTestEnd(const testing::TestInfo&) override { gTestStartedAt = 0; }
};

void WatchForHungTests(int limit) {
    for (;;) {
        std::this_thread::sleep_for(std::chrono::seconds(2));
        const int64_t started = gTestStartedAt;
        if (started == 0 || SteadySeconds() - started < limit)
            continue;
        std::fprintf(stderr, "\n%s has run for %d s: it hangs, and the test program ends.\n", gRunningTest,
                     limit);
        std::fflush(stderr);
        pthread_kill(gMainThread, SIGUSR2);
        for (int i = 0; i < 200 && !gStackPrinted; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // The program's folders go as at a normal end; the main thread waits in the signal's handler.
        std::error_code error;
        if (chdir("/") == 0)
            std::filesystem::remove_all(gTempRoot, error);
        _exit(kHungExitCode);
    }
}

void StartHungTestWatch() {
    const char* setting = std::getenv("DP_TEST_HUNG_SECONDS");
    const int limit = setting && std::atoi(setting) > 0 ? std::atoi(setting) : kHungSecondsDefault;
    gMainThread = pthread_self();
    std::signal(SIGUSR2, &PrintMainStack);
    testing::UnitTest::GetInstance()->listeners().Append(new HungTestWatch);
    std::thread(&WatchForHungTests, limit).detach();
}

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
    StartHungTestWatch();

    int result = RUN_ALL_TESTS();

    // remove_all never follows a link out of the tree.
    if (chdir("/") == 0)
        fs::remove_all(gTempRoot, error);
    return result;
}
