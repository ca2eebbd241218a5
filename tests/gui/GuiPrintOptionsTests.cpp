// The print options window under Xvfb: opened from its menu item over the running program, the
// footer box greying the footer's controls (their contents kept and stored at OK), Enter in an entry
// confirming, the rainbow box only beside a rainbow graph, and print texts from a damaged
// preferences file shown as plain text.
#include "GuiAppWindowFixture.h"
#include "GuiDialogSupport.h"
#include "GuiPageWindow.h"
#include "GuiTestSupport.h"
#include "TestSupport.h"

#include "Linux/gtk/dialogs/preferences/LXPrintOptionsDlg.h"
#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/GMenuDispatcher.h"
#include "app/GMenuEnabling.h"
#include "app/GPreferences.h"
#include "app/SPrintOptions.h"
#include "core/GHelpTopics.h"
#include "core/GMessenger.h"
#include "core/GTextUtils_Convert.h"
#include "core/OSDialogs.h"
#include "dialogs/preferences/GPrintOptionsDlg.h"
#include "page/GPage.h"
#include "page/graph/GUIGraphCartesian.h"

#include <gtest/gtest.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>
#include <gtkmm/togglebutton.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

// The launcher the document's print options command calls.
bool OSEditPrintOptions(SPrintOptions& options);

namespace {

using guidialog::Click;
using guidialog::ControlAs;
using guidialog::WhenShown;
using R = GPrintOptionsDlg;

// The order has no effect, but the count does: the greying test compares one flag per entry with
// vectors of six, so a control added here needs those sizes changed too.
const int32_t kFooterControls[] = {R::kFooterName,      R::kFooterComment,    R::kFooterDate,
                                   R::kFooterPageTitle, R::kFooterPageNumber, R::kFooterFileName};

// A control that is missing or is no toggle button reads as off, so an expectation of true also
// proves that the control exists.
bool IsOn(LXDialog& dialog, int32_t id) {
    auto* button = ControlAs<Gtk::ToggleButton>(dialog, id);
    return button != nullptr && button->get_active();
}

// GTK answers with the effective state: a widget whose parent is insensitive counts as insensitive
// too, so greying a surrounding box or each control by itself gives the same result.
bool IsSensitive(LXDialog& dialog, int32_t id) {
    Gtk::Widget* widget = dialog.GetControlWidget(id);
    return widget != nullptr && widget->is_sensitive();
}

// The marker text keeps a missing entry apart from one that is there but empty.
std::string EntryText(LXDialog& dialog, int32_t id) {
    auto* entry = ControlAs<Gtk::Entry>(dialog, id);
    return entry ? std::string(entry->get_text()) : std::string("<no entry>");
}

// The four footer flags are set to a mix of on and off, so that a flag lost or always set on its
// way through the window shows up. The tests that change something compare against these values.
SPrintOptions FooterOn() {
    SPrintOptions options;
    options.showFooter = true;
    options.footerName = L"Lab 1";
    options.footerComment = L"Group B";
    options.showFooterDate = true;
    options.showFooterPageTitle = false;
    options.showFooterPageNumber = true;
    options.showFooterFileName = false;
    options.alwaysShowDialog = true;
    options.printGridLinesBlack = false;
    options.printRainbow = true;
    return options;
}

class PrintOptionsDlgTest : public guidialog::AppWindowTest {};

} // namespace

TEST_F(PrintOptionsDlgTest, TheMenuItemOpensItOnThePreferencesAndCancelKeepsThem) {
    GPreferences* prefs = app->GetPreferences();
    ASSERT_NE(prefs, nullptr);
    prefs->m_footerName = L"Lab 7";
    prefs->m_bShowFooter = true;
    // A greyed command would make the dispatch below meaningless, so the test stops here if the
    // item is off.
    ASSERT_TRUE(IsMenuItemEnabled(L"PrOp"));
    std::string title, name;
    bool footer = false;
    // The steps are registered before the window opens, because they run while it is up and have
    // to end it themselves. Title, name and footer state are copied out; had the steps never run,
    // the empty title would fail the checks.
    WhenShown<LXPrintOptionsDlg>([&](LXPrintOptionsDlg& dialog) {
        title = dialog.get_title();
        name = EntryText(dialog, R::kFooterName);
        footer = IsOn(dialog, R::kFooter);
        // Both changes make the window differ from the preferences, so finding "Lab 7" and the
        // footer still on afterwards shows that Cancel stored nothing.
        ControlAs<Gtk::Entry>(dialog, R::kFooterName)->set_text("Typed");
        Click(dialog, R::kFooter);
        RunMainLoopFor(100);
        SaveScreenShot("print-options");
        Click(dialog, 10001);
    });
    GMenuDispatcher().Dispatch(L"PrOp");
    // Whatever the command left in the message queue has to be handled before the preferences are
    // compared.
    DeliverAllPendingMessages();
    EXPECT_EQ(title, "Print Options");
    EXPECT_EQ(name, "Lab 7");
    EXPECT_TRUE(footer);
    EXPECT_EQ(prefs->m_footerName, L"Lab 7");
    EXPECT_TRUE(prefs->m_bShowFooter);
}

TEST_F(PrintOptionsDlgTest, TheFooterBoxGreysItsSixControlsKeepingWhatTheyHold) {
    SPrintOptions options = FooterOn();
    std::vector<bool> sensitiveOn, sensitiveOff, sensitiveAgain;
    WhenShown<LXPrintOptionsDlg>([&](LXPrintOptionsDlg& dialog) {
        for (int32_t id : kFooterControls)
            sensitiveOn.push_back(IsSensitive(dialog, id));
        // The box starts on, so three clicks take it off, on and off again. It is off at OK, which
        // is what makes the stored showFooter false while the six controls are greyed.
        Click(dialog, R::kFooter);
        for (int32_t id : kFooterControls)
            sensitiveOff.push_back(IsSensitive(dialog, id));
        // The other boxes do not follow the footer.
        EXPECT_TRUE(IsSensitive(dialog, R::kAlwaysShow));
        EXPECT_TRUE(IsSensitive(dialog, R::kGridLinesBlack));
        // Read while the entry is greyed: switching the footer off must not clear its text.
        EXPECT_EQ(EntryText(dialog, R::kFooterName), "Lab 1");
        Click(dialog, R::kFooter);
        for (int32_t id : kFooterControls)
            sensitiveAgain.push_back(IsSensitive(dialog, id));
        Click(dialog, R::kFooter);
        RunMainLoopFor(100);
        SaveScreenShot("print-options-footer-off");
        Click(dialog, 10000);
    });
    EXPECT_TRUE(OSEditPrintOptions(options));
    // Vectors left empty by steps that never ran differ from six flags, so these comparisons also
    // prove that the window was shown.
    EXPECT_EQ(sensitiveOn, std::vector<bool>(6, true));
    EXPECT_EQ(sensitiveOff, std::vector<bool>(6, false));
    EXPECT_EQ(sensitiveAgain, std::vector<bool>(6, true));
    // Greyed controls are still read at OK.
    EXPECT_FALSE(options.showFooter);
    EXPECT_EQ(options.footerName, L"Lab 1");
    EXPECT_EQ(options.footerComment, L"Group B");
    EXPECT_TRUE(options.showFooterDate);
    EXPECT_FALSE(options.showFooterPageTitle);
    EXPECT_TRUE(options.showFooterPageNumber);
    EXPECT_FALSE(options.showFooterFileName);
}

TEST_F(PrintOptionsDlgTest, RunsEndAsTheUserEndsThem) {
    // Each case gives one way to end the window, the answer the launcher must return and the two
    // options expected afterwards.
    struct Case {
        const char* name;
        std::function<void(LXPrintOptionsDlg&)> end;
        bool answer;
        std::wstring comment;
        bool alwaysShow;
    };
    // Confirming stores the typed comment and turns alwaysShow from true to false; leaving any
    // other way keeps "Group B" and true. Enter in the name entry must store the comment as well,
    // although that was typed in the other entry.
    const Case cases[] = {
        {"OK", [](LXPrintOptionsDlg& d) { Click(d, 10000); }, true, L"Typed", false},
        {"Enter in the name entry",
         [](LXPrintOptionsDlg& d) { ControlAs<Gtk::Entry>(d, R::kFooterName)->activate(); }, true, L"Typed",
         false},
        {"Enter in the comment entry",
         [](LXPrintOptionsDlg& d) { ControlAs<Gtk::Entry>(d, R::kFooterComment)->activate(); }, true,
         L"Typed", false},
        {"Cancel", [](LXPrintOptionsDlg& d) { Click(d, 10001); }, false, L"Group B", true},
        {"closing the window", [](LXPrintOptionsDlg& d) { d.response(Gtk::RESPONSE_DELETE_EVENT); }, false,
         L"Group B", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh options for each case, since a confirmed run overwrites them and would spoil the
        // starting values of the next.
        SPrintOptions options = FooterOn();
        WhenShown<LXPrintOptionsDlg>([&](LXPrintOptionsDlg& dialog) {
            ControlAs<Gtk::Entry>(dialog, R::kFooterComment)->set_text("Typed");
            Click(dialog, R::kAlwaysShow);
            c.end(dialog);
        });
        EXPECT_EQ(OSEditPrintOptions(options), c.answer);
        EXPECT_EQ(options.footerComment, c.comment);
        EXPECT_EQ(options.alwaysShowDialog, c.alwaysShow);
    }
}

TEST_F(PrintOptionsDlgTest, TheRainbowBoxShowsOnlyBesideARainbowGraphAndKeepsItsStateHidden) {
    GPage* page = app->GetDocument()->GetCurrentPage();
    ASSERT_NE(page, nullptr);
    auto* graph = new GUIGraphCartesian(page);
    page->InsertObject(graph);
    for (bool rainbow : {false, true}) {
        SCOPED_TRACE(rainbow ? "a graph drawing its rainbow" : "a graph without rainbow");
        // Set before the window opens, because the graph's state at that time decides whether the
        // box shows.
        graph->mDrawRainbow = rainbow;
        for (bool printRainbow : {false, true}) {
            SPrintOptions options;
            options.printRainbow = printRainbow;
            // Starts as the opposite of the expected answer, so steps that never run fail the
            // check below.
            bool shown = !rainbow;
            WhenShown<LXPrintOptionsDlg>([&](LXPrintOptionsDlg& dialog) {
                shown = dialog.GetControlWidget(R::kPrintRainbow)->get_visible();
                Click(dialog, 10000);
            });
            EXPECT_TRUE(OSEditPrintOptions(options));
            EXPECT_EQ(shown, rainbow);
            // Both values go through with the box hidden and shown. Testing one alone would miss a
            // hidden box that is stored with a fixed state.
            EXPECT_EQ(options.printRainbow, printRainbow);
        }
    }
}

TEST_F(PrintOptionsDlgTest, HelpShowsThePrintingOptionsPage) {
    std::vector<std::wstring> opened;
    // The replacement records the path in a local vector by reference, so it must not stay
    // installed once this test has returned.
    const HelpPageOpener previousOpener =
        SetHelpPageOpener([&opened](const std::wstring& path) { opened.push_back(path); });
    SPrintOptions options;
    WhenShown<LXPrintOptionsDlg>([&](LXPrintOptionsDlg& dialog) {
        Click(dialog, 2153);
        // Asking for help leaves the window open, so it still has to be ended here; Cancel makes
        // the launcher answer false.
        Click(dialog, 10001);
    });
    EXPECT_FALSE(OSEditPrintOptions(options));
    // Put back before the ASSERT below, which may leave the test early.
    SetHelpPageOpener(previousOpener);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(opened[0].find(L"PrintingOptions.html"), std::wstring::npos) << WideToUTF8String(opened[0]);
}

// ---- Print texts from the preferences file.

namespace {

// Puts a preferences file in place for the object's life, the one there before put back after.
class StPreferencesFile {
public:
    // The old contents are read before the new text overwrites them. The folder is created when
    // absent, and HOME must be set.
    explicit StPreferencesFile(const std::string& text) {
        const std::filesystem::path folder =
            std::filesystem::path(std::getenv("HOME")) / ".Kestrom/DatrionPro";
        fPath = (folder / "prefs.ini").string();
        fExisted = std::filesystem::exists(fPath);
        if (fExisted)
            fSaved = ReadTestFile(fPath);
        std::filesystem::create_directories(folder);
        WriteTestFile(fPath, text);
    }
    // Runs on an early return from a failed ASSERT too. A file that was not there before is
    // removed; folders created for it stay.
    ~StPreferencesFile() {
        if (fExisted)
            WriteTestFile(fPath, fSaved);
        else
            std::remove(fPath.c_str());
    }

private:
    std::string fPath;
    // Means something only when fExisted is true. The separate flag lets a file that was there but
    // empty come back as an empty file instead of being removed.
    std::string fSaved;
    bool fExisted = false;
};

} // namespace

TEST_F(PrintOptionsDlgTest, PrintTextsFromThePreferencesFileShowAsPlainText) {
    std::string longComment;
    for (int line = 0; line < 400; ++line)
        longComment += "line " + std::to_string(line) + " <i>of</i> the comment; ";
    // The name holds markup, an entity and bytes that are not UTF-8: C3 needs a continuation byte
    // but is followed by a bracket, and FF and FE never occur in UTF-8. Each bad byte must show as
    // one U+FFFD, written EF BF BD below, and the bracket must survive.
    const std::string file = "[Application]\nFooterName=<b>Lab</b> &amp; \xC3(\xFF\xFE" + std::string("\n") +
                             "FooterComment=" + longComment + "\nShowFooter=1\n";
    StPreferencesFile prefsFile(file);
    GPreferences* prefs = app->GetPreferences();
    ASSERT_NE(prefs, nullptr);
    LoadPreferences(prefs, false);
    // Characters are compared with bytes, which works because the comment is plain ASCII. It stops
    // the test if the long line was cut while loading.
    ASSERT_EQ(prefs->m_footerComment.size(), longComment.size());
    std::string name, comment, nameOnLabel;
    bool markup = true;
    WhenShown<LXPrintOptionsDlg>([&](LXPrintOptionsDlg& dialog) {
        name = EntryText(dialog, R::kFooterName);
        comment = EntryText(dialog, R::kFooterComment);
        // An entry has no markup: its layout shows the characters as they are.
        auto* entry = ControlAs<Gtk::Entry>(dialog, R::kFooterName);
        // Had the tags been taken as markup, Pango would have dropped them from the layout's text,
        // and the two would differ.
        markup = entry->get_layout()->get_text() != entry->get_text();
        Click(dialog, 10001);
    });
    GMenuDispatcher().Dispatch(L"PrOp");
    DeliverAllPendingMessages();
    EXPECT_EQ(name, "<b>Lab</b> &amp; \xEF\xBF\xBD(\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_FALSE(markup);
    EXPECT_EQ(comment, longComment);
}

TEST_F(PrintOptionsDlgTest, ATextOfManyLinesComesBackAsItWent) {
    std::wstring lines;
    // Each line carries a tag, an entity and a newline, so unescaping, markup parsing or a cut at
    // the first line end would change the result.
    for (int line = 0; line < 300; ++line)
        lines += L"line " + std::to_wstring(line) + L" <tt>&lt;\n";
    SPrintOptions options = FooterOn();
    options.footerComment = lines;
    // OK without touching anything: the comment only travels into the entry and back.
    WhenShown<LXPrintOptionsDlg>([&](LXPrintOptionsDlg& dialog) { Click(dialog, 10000); });
    EXPECT_TRUE(OSEditPrintOptions(options));
    EXPECT_EQ(options.footerComment, lines);
}
