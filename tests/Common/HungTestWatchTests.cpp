// The test programs' own watch over a test that hangs: it names the test, prints where the main thread
// waits and ends the program, instead of holding the whole run.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

TEST(HungTestWatch, DISABLED_WaitsForEver) {
    for (;;)
        std::this_thread::sleep_for(std::chrono::seconds(1));
}

TEST(HungTestWatch, AHungTestIsNamedWithTheMainThreadsStackAndEndsItsProgram) {
    char self[PATH_MAX] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    const std::string output = TestTempRoot() + "/hung.txt";
    const std::string command =
        std::string("DP_TEST_HUNG_SECONDS=2 '") + self +
        "' --gtest_also_run_disabled_tests --gtest_filter=HungTestWatch.DISABLED_WaitsForEver >'" + output +
        "' 2>&1";
    const auto started = std::chrono::steady_clock::now();
    const int status = std::system(command.c_str());
    const auto took = std::chrono::steady_clock::now() - started;
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 124);
    EXPECT_LT(took, std::chrono::seconds(30));
    const std::string printed = ReadTestFile(output);
    EXPECT_NE(printed.find("HungTestWatch.DISABLED_WaitsForEver has run for 2 s: it hangs"),
              std::string::npos)
        << printed;
    EXPECT_NE(printed.find("The main thread's stack:"), std::string::npos) << printed;
    EXPECT_NE(printed.find("HungTestWatch_DISABLED_WaitsForEver"), std::string::npos)
        << "the stack shows where the test waits:\n"
        << printed;
}
