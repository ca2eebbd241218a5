// The platform's assertion handler (run in child processes, since it ends the program), the debug
// output, the log file's name, the bad-allocation report and the application-error dialog.

#include "support/TestSupport.h"

#include "core/GAssertReport.h"
#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"
#include "core/OSServices.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

namespace {
// Follows every box in the file, the last one included, so a box's text ends where this begins. A
// message that held this sequence itself would be counted as two boxes.
const char* const kBoxSeparator = "\n=====\n";

// The newest report in the user's cache folder.
std::string ReportPath() {
    return NewestAssertReport();
}

// The boxes a child process showed, one entry per box: title, a line feed and the message.
std::vector<std::string> ShownBoxes(const std::string& file) {
    std::string text = ReadTestFile(file);
    std::vector<std::string> boxes;
    // Each pass takes the text up to the next separator and goes on behind it; text with no
    // separator after it is dropped. "T\nfirst\n=====\n" gives the single entry "T\nfirst", and
    // empty text gives no entries.
    for (size_t start = 0, end; (end = text.find(kBoxSeparator, start)) != std::string::npos;
         start = end + strlen(kBoxSeparator))
        boxes.push_back(text.substr(start, end - start));
    return boxes;
}

// In the child: the platform handler, and a responder that writes every box to a file, then runs the
// action with the box's number and answers with the given button.
void InstallChildResponder(const std::string& file, int answer, std::function<void(int box)> action) {
    SetAssertionHandler(nullptr);
    // The closure's captures are const and the closure is copied when stored, so the count lives
    // behind a shared pointer: it can still be raised, and all copies share it.
    auto count = std::make_shared<int>(0);
    SetMessageBoxResponder([=](const SMessageBoxRequest& request) {
        {
            // The inner scope closes the file before the action runs. The action may fail a check,
            // which ends the process or appends a further box to the same file, and the rescue
            // test reads the file while the child is still running.
            std::ofstream out(file, std::ios::app | std::ios::binary);
            out << WideToUTF8String(request.title) << "\n"
                << WideToUTF8String(request.message) << kBoxSeparator;
        }
        // The count goes up before the action is called, so a box shown from inside the action of
        // box 1 is already number 2.
        action(++*count);
        return answer;
    });
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}
} // namespace

TEST(AssertHandler, HoldingConditionReturnsAtOnceAndWritesNothing) {
    testing::internal::CaptureStderr();
    EXPECT_TRUE(OSAssertHandler(true, "A.cpp", "F", 1, L"fine"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(AssertHandlerDeathTest, FirstFailureReportsAndEndsWhicheverButton) {
    // The fast style forks the child at EXPECT_EXIT, so it starts with this test's variables and
    // folder. Nothing it changes in memory comes back, which is why the boxes and the report are
    // read from files afterwards.
    GTEST_FLAG_SET(death_test_style, "fast");
    for (int answer : {0, 1, -4}) {
        std::string boxFile = MakeTestFolder("boxes") + "/boxes.txt";
        // Clears the reports of earlier rounds and tests, so that the newest one found below is
        // the one this child wrote.
        RemoveAssertReports();
        EXPECT_EXIT(
            {
                InstallChildResponder(boxFile, answer, [](int) {});
                Assert(false, "src/GOuter.cpp", "Outer", 5, L"first \u00b5");
            },
            testing::ExitedWithCode(kAssertionExitStatus), "")
            << answer;
        std::vector<std::string> boxes = ShownBoxes(boxFile);
        // Stops the test here if no box was recorded, as the lines below index the first one.
        ASSERT_EQ(boxes.size(), 1u) << answer;
        // The wide text comes out as UTF-8: U+00B5 becomes the two bytes C2 B5, in the box as well
        // as in the report.
        EXPECT_TRUE(Contains(boxes[0], "first \xC2\xB5"));
        EXPECT_TRUE(Contains(boxes[0], ReportPath()));
        std::string report = ReadTestFile(ReportPath());
        for (const char* part : {"first \xC2\xB5", "src/GOuter.cpp", "Outer"})
            EXPECT_TRUE(Contains(report, part)) << part;
        // The stack of the failing call, one frame with its address a line.
        const size_t stack = report.find("Stack trace:"), debug = report.find("Debug trace:");
        // A missing "Stack trace:" gives npos, the largest size_t, which is less than nothing. The
        // check then ends the test before substr could throw for a start beyond the text.
        ASSERT_LT(stack, debug) << answer;
        EXPECT_TRUE(Contains(report.substr(stack, debug - stack), "[0x"))
            << report.substr(stack, debug - stack);
    }
}

TEST(AssertHandlerDeathTest, FailureDuringTheReportNamesTheFirstAndAThirdEndsAtOnce) {
    GTEST_FLAG_SET(death_test_style, "fast");
    std::string boxFile = MakeTestFolder("boxes") + "/boxes.txt";
    EXPECT_EXIT(
        {
            InstallChildResponder(boxFile, 0, [](int box) {
                // The failures nest: the outer check shows box 1, whose action fails the second
                // check, which shows box 2, whose action fails the third. That one ends the
                // program without a box, so two boxes are expected and "third" is in neither.
                if (box == 1)
                    Assert(false, "GInner.cpp", "Inner", 7, L"second");
                else
                    Assert(false, "GThird.cpp", "Third", 9, L"third");
            });
            Assert(false, "GOuter.cpp", "Outer", 5, L"first");
        },
        testing::ExitedWithCode(kAssertionExitStatus), "");
    std::vector<std::string> boxes = ShownBoxes(boxFile);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(Contains(boxes[0], "first"));
    // The expected note is matched to the letter: the function name "Outer" runs straight into
    // "File:", and the file and line are those of the first failure, not of the second.
    std::string note =
        "second\n Second Error while Processing Error at:OuterFile: GOuter.cpp\nLine Number: 5";
    EXPECT_TRUE(Contains(boxes[1], "GInner.cpp"));
    EXPECT_TRUE(Contains(boxes[1], "Inner"));
    EXPECT_TRUE(Contains(boxes[1], note)) << boxes[1];
    // The second report, written last, names the first.
    EXPECT_TRUE(Contains(ReadTestFile(ReportPath()), note));
}

TEST(AssertHandlerDeathTest, FailureOnAnotherThreadWaitsForTheReport) {
    GTEST_FLAG_SET(death_test_style, "fast");
    std::string boxFile = MakeTestFolder("boxes") + "/boxes.txt";
    EXPECT_EXIT(
        {
            InstallChildResponder(boxFile, 0, [](int box) {
                // If the worker's failure did show a box, its action returns here instead of
                // starting yet another worker. The box would still be in the file and fail the
                // count below.
                if (box != 1)
                    return;
                // Detached because the worker is held up until the report is done: joining it from
                // inside the box would wait forever, and destroying a joinable thread would
                // terminate the program with another status.
                std::thread([] { Assert(false, "GWorker.cpp", "Work", 3, L"meanwhile"); }).detach();
                // Keeps the first box open long enough for the worker to reach the handler.
                // Without the pause the program could end before the worker fails its check, and
                // the test would show nothing.
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
            });
            Assert(false, "GOuter.cpp", "Outer", 5, L"first");
        },
        testing::ExitedWithCode(kAssertionExitStatus), "");
    std::vector<std::string> boxes = ShownBoxes(boxFile);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(Contains(boxes[0], "first"));
}

// The application's rescue of unsaved work runs once, for the first failure, after the report is
// written and before the box shows, with the failed check in one line. A failure inside the rescue
// ends the program at once: no second box, no second report, and the rescue never runs again.
TEST(AssertHandlerDeathTest, TheRescueRunsBeforeTheBoxAndAFailureInItEndsAtOnce) {
    GTEST_FLAG_SET(death_test_style, "fast");
    for (bool failsInside : {false, true}) {
        const std::string folder = MakeTestFolder("rescue");
        const std::string boxFile = folder + "/boxes.txt", rescueFile = folder + "/rescue.txt";
        // With the old reports gone, a report found by the rescue can only be the one of this
        // child's first failure.
        RemoveAssertReports();
        EXPECT_EXIT(
            {
                InstallChildResponder(boxFile, 0, [](int) {});
                SetFailedCheckRescue([=](const std::wstring& failedCheck) {
                    {
                        // Appending makes a second run of the rescue visible as extra lines, which
                        // the exact comparison below would reject. The stream prints the bool as 1
                        // or 0, so "report 1 boxes 0" means that the report existed and no box had
                        // been shown.
                        std::ofstream out(rescueFile, std::ios::app | std::ios::binary);
                        out << WideToUTF8String(failedCheck) << "\nreport " << !ReportPath().empty()
                            << " boxes " << ShownBoxes(boxFile).size() << "\n";
                    }
                    // Fails after the file is closed, so that what the rescue wrote outlives the
                    // end of the program.
                    if (failsInside)
                        Assert(false, "GRescue.cpp", "Keep", 11, L"while keeping");
                });
                Assert(false, "GOuter.cpp", "Outer", 5, L"first");
            },
            testing::ExitedWithCode(kAssertionExitStatus), "")
            << failsInside;
        EXPECT_EQ(ReadTestFile(rescueFile),
                  "first (File: GOuter.cpp, Function: Outer, Line: 5)\nreport 1 boxes 0\n")
            << failsInside;
        const std::vector<std::string> boxes = ShownBoxes(boxFile);
        // A failure inside the rescue ends the program before the first failure's own box is
        // reached, hence no box at all in that round.
        ASSERT_EQ(boxes.size(), failsInside ? 0u : 1u);
        if (!failsInside)
            EXPECT_TRUE(Contains(boxes[0], "first"));
        // Had the inner failure written a report, it would be the newest one and carry this text.
        EXPECT_FALSE(Contains(ReadTestFile(ReportPath()), "while keeping"));
    }
}

// Here the pattern given to EXPECT_EXIT matters: the message must turn up in the child's standard
// error, while the empty pattern of the other tests accepts whatever is there. The handlers are
// cleared in the child alone, so the parent keeps its own.
TEST(AssertHandlerDeathTest, AssertWithThePlatformHandlerEnds) {
    GTEST_FLAG_SET(death_test_style, "fast");
    // Without a responder the boxes go to standard error.
    EXPECT_EXIT(
        {
            SetAssertionHandler(nullptr);
            SetMessageBoxResponder(nullptr);
            GASSERT(1 + 1 == 3, L"arithmetic");
        },
        testing::ExitedWithCode(kAssertionExitStatus), "arithmetic");
}

// The names give month, day, two-digit year, hour and minute, the hour without a leading zero and
// the minute with one. 1797325500 is 9:05 in UTC, so the expected names hold while the local zone
// is UTC.
TEST(LogFileName, FromTheLocalDateAndTime) {
    struct Case {
        time_t when;
        std::wstring name;
    } cases[] = {
        {1797325500, L"Datrion_Pro_Log_(12_15_26_9-05).txt"},  // 15 December 2026 9:05
        {1264151100, L"Datrion_Pro_Log_(01_22_10_9-05).txt"},  // 22 January 2010 9:05
        {1772409540, L"Datrion_Pro_Log_(03_01_26_23-59).txt"}, // 1 March 2026 23:59
    };
    for (const Case& c : cases) {
        OSSetClockForTesting(c.when);
        EXPECT_EQ(OSGetLogFileName(), c.name);
    }
    // Zero releases the fixed clock; otherwise later tests in this process would still see 1 March
    // 2026.
    OSSetClockForTesting(0);
}

// U+20AC takes three bytes in UTF-8 and U+1F600 four. The line feed and the space after it stay as
// they are, and the empty text adds nothing, not even a line feed.
TEST(DebugOutput, WritesUTF8Unchanged) {
    testing::internal::CaptureStderr();
    OSDebugOutput(L"a\u20ac\n b\U0001F600");
    OSDebugOutput(L"");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "a\xE2\x82\xAC\n b\xF0\x9F\x98\x80");
}

TEST(BadAllocation, TracesAndShowsABox) {
    StScriptMessageBoxes boxes;
    testing::internal::CaptureStderr();
    OSHandleBadAllocObject();
    std::string traced = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Contains(traced, " : Bad allocation.\n")) << traced;
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].kind, EMessageBoxKind::kMessage);
    EXPECT_EQ(boxes.Requests()[0].message, L"Bad Allocation");
}

TEST(AppErrorDialog, WithADialogResponderTheDialogGetsTheTextsAndAnswers) {
    for (bool confirmed : {true, false}) {
        SAppErrorDialogTexts seen;
        StScriptMessageBoxes boxes;
        StScriptDialogs dialogs([&](const std::string&, std::any record) {
            // The record holds a pointer to the texts, and any_cast gives null for another type.
            // The texts are copied during the call because they are a temporary of the calling
            // expression and gone once it ends.
            auto* const* texts = std::any_cast<const SAppErrorDialogTexts*>(&record);
            if (texts != nullptr && *texts != nullptr)
                seen = **texts;
            return confirmed;
        });
        EXPECT_EQ(OSAppErrorDialog({L"Headline", L"Information", L"/tmp/report.txt"}), confirmed);
        EXPECT_EQ(dialogs.Names(), std::vector<std::string>{"OSAppErrorDialog"});
        EXPECT_TRUE(boxes.Requests().empty());
        EXPECT_EQ(seen.headline, L"Headline");
        EXPECT_EQ(seen.information, L"Information");
        EXPECT_EQ(seen.reportPath, L"/tmp/report.txt");
    }
}

// Without a dialog responder (no shell) a message box stands in.
TEST(AppErrorDialog, ShowsItsTextsAndConfirmsOnlyWithOK) {
    struct Case {
        int response;
        bool confirmed;
    } cases[] = {{0, true}, {1, false}, {-4, false}};
    // The box answers with the scripted response: 0 confirms, while 1 and -4 do not. The box joins
    // the information and the report's path with an empty line between them.
    for (const Case& c : cases) {
        StScriptMessageBoxes boxes({c.response});
        EXPECT_EQ(OSAppErrorDialog({L"Headline", L"Information", L"/tmp/report.txt"}), c.confirmed)
            << c.response;
        ASSERT_EQ(boxes.Requests().size(), 1u);
        const SMessageBoxRequest& box = boxes.Requests()[0];
        EXPECT_EQ(box.title, L"Headline");
        EXPECT_EQ(box.message, L"Information\n\n/tmp/report.txt");
    }
}
