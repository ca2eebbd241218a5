// Trace lines, the log file and the replaceable assertion handler.

#include "support/TestSupport.h"

#include "core/GAppContext.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "devices/standin/QuinIO.h"

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
// 15 December 2026, 9:05 UTC (the tests run with TZ=UTC).
constexpr time_t kDecember15At905 = 1797325500;
const char* const kLogName = "Datrion_Pro_Log_(12_15_26_9-05).txt";

// Fixes the clock and runs in a fresh working folder; closes the log file at the end.
class LogFileThreadTest : public testing::Test {
protected:
    void SetUp() override {
        OSSetClockForTesting(kDecember15At905);
        fFolder = MakeTestFolder("log");
        ASSERT_EQ(getcwd(fPrevious, sizeof fPrevious), fPrevious);
        ASSERT_EQ(chdir(fFolder.c_str()), 0);
    }
    void TearDown() override {
        CloseLogFile();
        OSSetClockForTesting(0);
        EXPECT_EQ(chdir(fPrevious), 0);
    }
    std::string LogText() const { return ReadTestFile(fFolder + "/" + kLogName); }

    std::string fFolder;
    char fPrevious[4096] = {};
};
} // namespace

TEST(TraceThreadTest, LineFormsByPlace) {
    struct Case {
        const char* file;
        const char* function;
        int line;
        std::wstring expected;
    } cases[] = {
        {"src/core/A.cpp", "DoIt", 12, L"src/core/A.cpp DoIt(12) : m\u00b5\n"},
        // Without a place, the message is a line of its own.
        {"A.cpp", "DoIt", 0, L"m\u00b5\n"},
        {"A.cpp", "DoIt", -4, L"m\u00b5\n"},
        {nullptr, "DoIt", 12, L"m\u00b5\n"},
        {"A.cpp", nullptr, 12, L"m\u00b5\n"},
        {"", "DoIt", 12, L"m\u00b5\n"},
    };
    for (const Case& c : cases) {
        TraceCapture capture;
        Trace(L"m\u00b5", c.file, c.function, c.line);
        EXPECT_EQ(capture.Text(), c.expected) << (c.file ? c.file : "(null)") << " " << c.line;
    }
    // Traces one after the other stay apart, however their messages end; a message's own line end
    // is kept.
    testing::internal::CaptureStderr();
    Trace(L"Brain-AddColumnsForSensor");
    Trace(L"Brain-AdjustColumnNames\n");
    Trace(L"    Text: a\r    Font name: Sans\r");
    Trace(L"");
    Trace(L"one\r\ntwo");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Brain-AddColumnsForSensor\n"
                                                      "Brain-AdjustColumnNames\n"
                                                      "    Text: a\r    Font name: Sans\r\n"
                                                      "\n"
                                                      "one\r\ntwo\n");
}

TEST(TraceThreadTest, CaptureKeepsLinesOffTheDebugOutputAndTheDebugOutputIsUTF8) {
    testing::internal::CaptureStderr();
    {
        TraceCapture capture;
        Trace(L"captured", "F.cpp", "Fn", 3);
        EXPECT_EQ(capture.Text(), L"F.cpp Fn(3) : captured\n");
    }
    Trace(L"\u20ac\U0001F600", "F.cpp", "Fn", 4);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "F.cpp Fn(4) : \xE2\x82\xAC\xF0\x9F\x98\x80\n");
}

TEST(TraceThreadTest, ClockTraceIsABareMessage) {
    TraceCapture capture;
    long ticks = TraceClock();
    EXPECT_GE(ticks, 0);
    EXPECT_EQ(capture.Text(), L" clock: " + std::to_wstring(ticks) + L"\r\n");
}

TEST(Assertions, HandlerSeam) {
    static std::vector<std::wstring> seen;
    seen.clear();
    AssertionHandler recorder = [](bool condition, const char*, const char*, int line,
                                   const std::wstring& message) {
        seen.push_back(message + L"@" + std::to_wstring(line));
        return false;
    };
    AssertionHandler previous = SetAssertionHandler(recorder);

    EXPECT_TRUE(Assert(true, "A.cpp", "F", 1, L"holds"));
    EXPECT_FALSE(Assert(false, "A.cpp", "F", 2, L"broken"));
    EXPECT_EQ(seen, std::vector<std::wstring>{L"broken@2"});

    // nullptr puts the platform handler back; the previous one is handed back for restoring.
    EXPECT_EQ(SetAssertionHandler(nullptr), recorder);
    EXPECT_EQ(SetAssertionHandler(previous), &OSAssertHandler);
}

TEST_F(LogFileThreadTest, LinesNameTheirPlaceAndReachTheFileAtOnce) {
    EXPECT_FALSE(IsTraceStreamOpen());
    EXPECT_EQ(OpenLogFile(), L"Datrion_Pro_Log_(12_15_26_9-05).txt");
    EXPECT_TRUE(IsTraceStreamOpen());

    LogToFile(L"direct \u00b5\u20ac", "/home/x/Source/collect/GCollect.Brain.cpp", "Start", 33);
    LogToFile(L"windows", "C:\\src\\GDoc.cpp", "Open", 7);
    LogToFile(L"bare", "Makefile", "Run", 1);
    {
        TraceCapture capture;
        Trace(L"traced", "Elsewhere.cpp", "Caller", 99);
    }
    // Flushed after every line: the file is complete while it is still open.
    std::string text = LogText();
    std::regex expected("9:05 GCollect.Brain Start:33 direct \xC2\xB5\xE2\x82\xAC\n"
                        "9:05 GDoc Open:7 windows\n"
                        "9:05 Makefile Run:1 bare\n"
                        "9:05 GUtils Trace:[0-9]+ traced\n");
    EXPECT_TRUE(std::regex_match(text, expected)) << text;

    CloseLogFile();
    EXPECT_FALSE(IsTraceStreamOpen());
    LogToFile(L"after closing", "A.cpp", "F", 1);
    {
        TraceCapture capture;
        Trace(L"after closing", "A.cpp", "F", 1);
    }
    EXPECT_EQ(LogText(), text);
}

TEST_F(LogFileThreadTest, ReopeningClosesAndTruncates) {
    ASSERT_FALSE(OpenLogFile().empty());
    LogToFile(L"first run", "A.cpp", "F", 1);
    ASSERT_FALSE(OpenLogFile().empty());
    LogToFile(L"second run", "A.cpp", "F", 2);
    CloseLogFile();
    EXPECT_EQ(LogText(), "9:05 A F:2 second run\n");
}

TEST_F(LogFileThreadTest, FileThatCannotBeCreatedLeavesLoggingOnWithoutText) {
    ASSERT_EQ(mkdir((fFolder + "/" + kLogName).c_str(), 0700), 0);
    EXPECT_EQ(OpenLogFile(), L"Datrion_Pro_Log_(12_15_26_9-05).txt");
    EXPECT_TRUE(IsTraceStreamOpen());
    LogToFile(L"lost", "A.cpp", "F", 1);
    LogAllocation(this, "A.cpp", "F", 1);
    CloseLogFile();
    EXPECT_FALSE(IsTraceStreamOpen());
}

TEST_F(LogFileThreadTest, AllocationLine) {
    ASSERT_FALSE(OpenLogFile().empty());
    int object = 0;
    LogAllocation(&object, "src/GWorld.cpp", "Make", 8);
    CloseLogFile();
    std::ostringstream address;
    address << static_cast<const void*>(&object);
    EXPECT_EQ(LogText(), "9:05 GWorld Make:8 Allocated memory at: " + address.str() + "\n");
    EXPECT_EQ(address.str().rfind("0x", 0), 0u);
}

TEST_F(LogFileThreadTest, DeviceLibraryTracesMoreWhileLogging) {
    QuinIOHandle handle = QuinIO_Init();
    ASSERT_NE(handle, 0);
    SetQuinIOLibraryHandle(handle);
    ASSERT_FALSE(OpenLogFile().empty());
    EXPECT_EQ(QuinIOStandIn_GetDebugTraceThreshold(), 10);
    CloseLogFile();
    EXPECT_EQ(QuinIOStandIn_GetDebugTraceThreshold(), 100);
    SetQuinIOLibraryHandle(0);
    EXPECT_EQ(QuinIO_Uninit(handle), 0);
}

TEST_F(LogFileThreadTest, ThreadsWriteWholeLinesWhileTheFileIsReopened) {
    ASSERT_FALSE(OpenLogFile().empty());
    TraceCapture capture;
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([t] {
            for (int i = 0; i < 200; ++i) {
                LogToFile(L"writer " + std::to_wstring(t) + L" line " + std::to_wstring(i), "W.cpp", "Run",
                          t + 1);
                if (i % 50 == 0)
                    Trace(L"traced by " + std::to_wstring(t), "W.cpp", "Run", t + 1);
            }
        });
    }
    // Reopening (which truncates) while the writers run must neither lose the stream under them
    // nor tear their lines.
    for (int i = 0; i < 5; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        OpenLogFile();
    }
    for (std::thread& writer : writers)
        writer.join();
    CloseLogFile();

    std::istringstream lines(LogText());
    std::regex line("9:05 (W Run:[1-4] writer [0-3] line [0-9]+|GUtils Trace:[0-9]+ traced by [0-3])");
    std::string text;
    while (std::getline(lines, text))
        EXPECT_TRUE(std::regex_match(text, line)) << text;
}
