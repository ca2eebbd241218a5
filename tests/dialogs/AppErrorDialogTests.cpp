// The application-error report's logic on an in-memory control store: its report text and the
// report-page link, which starts the (stand-in) browser on every click.
#include "StandInBrowser.h"
#include "TestSupport.h"

#include "core/OSDialogControls.h"
#include "core/OSServices.h"
#include "dialogs/GAppErrorDlg.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using browserstandin::StandInBrowser;

// Runs the error report's logic on a store with just its text control, and checks the text shown
// and the pages opened. StStore owns the control store; each test gives it to the logic through
// Initialize, except the one that clicks without it, and StandInBrowser collects the addresses
// that clicks open.
struct StStore {
    SPlatformDialog* store = OSNewDialogStore();
    StStore() { OSAddControl(store, GAppErrorDlg::kInfoText, EControlKind::kText); }
    ~StStore() { OSDeleteDialogStore(store); }
    std::wstring Text() { return OSControlState(store, GAppErrorDlg::kInfoText)->text; }
};

} // namespace

TEST(AppErrorDialog, TheReportTextIsTheHeadlineALineEndAndTheDetails) {
    // The line end is added even when a part is empty, so three empty texts still show "\n".
    const struct {
        SAppErrorDialogTexts texts;
        std::wstring shown;
    } cases[] = {
        {{L"Something failed", L"In GColumn.cpp, line 8", L"/tmp/r.html"},
         L"Something failed\nIn GColumn.cpp, line 8"},
        {{L"Cannot read", L"", L"/tmp/r.html"}, L"Cannot read\n"},
        {{L"", L"", L""}, L"\n"},
    };
    for (const auto& c : cases) {
        StStore store;
        GAppErrorDlg logic;
        logic.Initialize(store.store, c.texts);
        EXPECT_EQ(store.Text(), c.shown);
        EXPECT_EQ(logic.GetPlatformDialog(), store.store);
        EXPECT_TRUE(logic.OnOK());
    }
}

TEST(AppErrorDialog, EachClickOnTheReportButtonOpensTheCallersPageAsItIsThen) {
    StandInBrowser browser{"app-error-browser"};
    StStore store;
    // Declared before the logic and not const, because the logic goes on reading it after
    // Initialize and the test changes it between clicks.
    SAppErrorDialogTexts texts{L"Headline", L"Details", L"/tmp/report one.html"};
    GAppErrorDlg logic;
    logic.Initialize(store.store, texts);
    logic.OnSendReport();
    // The path arrives whole, with its space. The list grows with each click, so the later check
    // expects both pages.
    EXPECT_EQ(browser.Addresses(1), std::vector<std::string>{"/tmp/report one.html"});
    // The texts are the caller's: the button reads the location when it is clicked.
    texts.reportPath = L"/tmp/report two.html";
    logic.OnReportLink();
    EXPECT_EQ(browser.Addresses(2),
              (std::vector<std::string>{"/tmp/report one.html", "/tmp/report two.html"}));
}

TEST(AppErrorDialog, BeforeInitializeTheLinkOpensNothing) {
    StandInBrowser browser{"app-error-browser"};
    GAppErrorDlg logic;
    logic.OnSendReport();
    // A browser would start and report with a delay; without the wait an empty list could just
    // mean it had not reported yet.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(browser.Addresses(0).empty());
}
