// The page options and page information windows under Xvfb, opened through their launchers and by
// the page itself: the title's length limit at each change and on OK, graph paper and page
// information greying their controls while the values stay, the page colour's entry, and the page
// information shown once per page and never after the page's options were opened.
#include "GuiObjectOptionsWorld.h"

#include "Linux/gtk/dialogs/pages/LXPageOptionsDlg.h"
#include "Linux/gtk/dialogs/pages/LXPageShowInfoDlg.h"
#include "core/GHelpTopics.h"
#include "core/GTextUtils_Resources.h"
#include "core/GXColor.h"

#include <gtest/gtest.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/entry.h>
#include <gtkmm/textview.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace guidialog;
using namespace objectoptions;

namespace {

using P = GPageOptionsDlg;

// Reads the whole buffer of the text view behind a control number, so a test can compare it with a
// plain literal.
std::string ViewText(LXDialog& d, int32_t id) {
    return ControlAs<Gtk::TextView>(d, id)->get_buffer()->get_text();
}

// The main loop runs for 100 ms first, so that pending redraws reach the screen before the picture
// is taken.
void Shoot(const std::string& name) {
    RunMainLoopFor(100);
    SaveScreenShot(name);
}

// The starting record for the window tests. Its spacing of 0.25 is row 1 of the spacing popup, and
// both switches are on, so one click on either check box turns it off.
SGPageDlgOptions Record() {
    SGPageDlgOptions record;
    record.m_title = L"Lab 1";
    record.m_pageNumber = 3;
    record.m_bGraphPaper = true;
    record.m_graphPaperSpacing = 0.25;
    record.m_bDisplayPageInfo = true;
    record.m_pageInfo = L"Read me first";
    return record;
}

using PageOptionsTest = ObjectOptionsWorld;

// ---- The title: at most 128 characters, checked at each change and on OK.

TEST_F(PageOptionsTest, ATitleOverTheLimitIsReportedAtEachChangeAndKeepsTheWindowOpen) {
    struct Case {
        const char* name;
        size_t typed; // characters typed, 0: none
        size_t startLength;
        bool accepted;
        // Message boxes over the window's whole life. Typing 129 characters gives two, one at the
        // change and one on OK; an untouched title of 129 characters meets just the check on OK
        // and gives one.
        size_t boxes;
    };
    const Case cases[] = {
        {"128 characters", 128, 5, true, 0},
        {"129 characters", 129, 5, false, 2},
        {"a long title that came with the page, untouched", 0, 129, false, 1},
    };
    const std::wstring warning = GetStringByKey(L"IDSX_WARNING_PAGETITLE_TOO_LONG");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so the requests counted below belong to this case alone.
        StScriptMessageBoxes script;
        SGPageDlgOptions record = Record();
        record.m_title = std::wstring(c.startLength, L'a');
        bool openAfterOK = false, titleFocused = false;
        // Starts at 1, so the check for zero boxes also fails if the window was never shown.
        size_t boxesOnOpen = 1;
        // The steps are registered before AnswerDialog opens the window and write their findings
        // into the locals above, which are checked once the dialog has returned.
        WhenShown<LXPageOptionsDlg>([&](LXPageOptionsDlg& d) {
            boxesOnOpen = script.Requests().size();
            if (c.typed != 0)
                ControlAs<Gtk::Entry>(d, P::kTitle)->set_text(std::string(c.typed, 'b'));
            // A refused OK stops the response before it reaches a handler connected after the logic's.
            bool ended = false;
            d.signal_response().connect([&](int) { ended = true; });
            Click(d, LXDialog::kOKButtonID);
            openAfterOK = !ended;
            titleFocused = d.GetControlWidget(P::kTitle)->is_focus();
            // A refused OK leaves the window waiting for an answer. Cancel ends it, which is also
            // why AnswerDialog returns false for the refused cases.
            if (openAfterOK)
                Click(d, LXDialog::kCancelButtonID);
        });
        EXPECT_EQ(AnswerDialog("OSPageOptionsDialog", &record), c.accepted);
        // An overlong title that arrives with the record is not reported on opening; the check
        // waits for a change or for OK.
        EXPECT_EQ(boxesOnOpen, 0u);
        EXPECT_EQ(openAfterOK, !c.accepted);
        if (!c.accepted)
            EXPECT_TRUE(titleFocused);
        ASSERT_EQ(script.Requests().size(), c.boxes);
        for (const SMessageBoxRequest& box : script.Requests())
            EXPECT_EQ(box.message, warning);
        // Checked for accepted titles alone, where typed is the full length: 128 typed letters
        // must come back uncut.
        if (c.accepted)
            EXPECT_EQ(record.m_title, std::wstring(c.typed, L'b'));
    }
}

TEST_F(PageOptionsTest, EnterInTheTitlePressesOK) {
    SGPageDlgOptions record = Record();
    // Activating the entry is what GTK does when Enter is pressed in it. No button is clicked
    // here, so the true result and the new title can come only from the entry pressing OK.
    WhenShown<LXPageOptionsDlg>([](LXPageOptionsDlg& d) {
        ControlAs<Gtk::Entry>(d, P::kTitle)->set_text("Lab 2");
        ControlAs<Gtk::Entry>(d, P::kTitle)->activate();
    });
    EXPECT_TRUE(AnswerDialog("OSPageOptionsDialog", &record));
    EXPECT_EQ(record.m_title, L"Lab 2");
}

// ---- Graph paper and page information grey their controls; their values stay.

TEST_F(PageOptionsTest, TurningGraphPaperOffGreysItsFiveControlsAndKeepsTheSpacingItCameWith) {
    struct Case {
        const char* name;
        bool turnOff;
        double spacing; // after OK
    };
    // Both cases choose row 2, which stands for 0.5. With graph paper left on, OK stores 0.5; with
    // it turned off, the record keeps the 0.25 it came with, although the popup showed another
    // choice.
    const Case cases[] = {{"graph paper kept on", false, 0.5}, {"graph paper turned off", true, 0.25}};
    const int32_t greyed[] = {P::kLineColorPicker, P::kLineColorPopup, P::kSpacingPopup, P::kSpacingLabel,
                              P::kLineColorLabel};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SGPageDlgOptions record = Record();
        std::vector<bool> before, after;
        // Starts true, so the test also fails if no frame is found among the title's neighbours.
        bool frameSensitive = true;
        std::string pageNumber;
        uint32_t help = 0;
        WhenShown<LXPageOptionsDlg>([&](LXPageOptionsDlg& d) {
            for (int32_t id : greyed)
                before.push_back(d.GetControlWidget(id)->is_sensitive());
            EXPECT_EQ(ControlAs<Gtk::ComboBox>(d, P::kSpacingPopup)->get_active_row_number(), 1);
            pageNumber = ControlAs<Gtk::Label>(d, P::kPageNumber)->get_text();
            if (!c.turnOff)
                Shoot("page-options");
            // The spacing is changed while the popup is still sensitive and before graph paper
            // goes off. The second case thus shows that a choice already made is dropped, not that
            // it could not be made.
            ControlAs<Gtk::ComboBox>(d, P::kSpacingPopup)->set_active(2);
            if (c.turnOff)
                Click(d, P::kGraphPaper);
            for (int32_t id : greyed)
                after.push_back(d.GetControlWidget(id)->is_sensitive());
            // The group's caption frame is looked up by its type among the children of the title's
            // container, not by a control number.
            for (Gtk::Widget* child :
                 dynamic_cast<Gtk::Container*>(d.GetControlWidget(P::kTitle)->get_parent())->get_children())
                if (dynamic_cast<Gtk::Frame*>(child))
                    frameSensitive = child->is_sensitive();
            if (c.turnOff)
                Shoot("page-options-no-graph-paper");
            // Help leaves the window open, so the topic can be read here and OK can still be
            // pressed afterwards.
            Click(d, LXDialog::kHelpButtonID);
            help = OSLastHelpTopic();
            Click(d, LXDialog::kOKButtonID);
        });
        EXPECT_TRUE(AnswerDialog("OSPageOptionsDialog", &record));
        EXPECT_EQ(before, std::vector<bool>(5, true));
        EXPECT_EQ(after, std::vector<bool>(5, !c.turnOff));
        EXPECT_FALSE(frameSensitive) << "the group's caption is always greyed";
        EXPECT_EQ(pageNumber, "Page 3");
        EXPECT_EQ(help, P::kHelpPage);
        EXPECT_EQ(record.m_bGraphPaper, !c.turnOff);
        EXPECT_EQ(record.m_graphPaperSpacing, c.spacing);
    }
}

TEST_F(PageOptionsTest, TurningPageInformationOffGreysTheTextAndKeepsIt) {
    SGPageDlgOptions record = Record();
    bool sensitive = true;
    WhenShown<LXPageOptionsDlg>([&](LXPageOptionsDlg& d) {
        EXPECT_EQ(ViewText(d, P::kPageInfo), "Read me first");
        // The record has page information on, so this click turns it off.
        Click(d, P::kDisplayPageInfo);
        sensitive = d.GetControlWidget(P::kPageInfo)->is_sensitive();
        Click(d, LXDialog::kOKButtonID);
    });
    EXPECT_TRUE(AnswerDialog("OSPageOptionsDialog", &record));
    EXPECT_FALSE(sensitive);
    EXPECT_FALSE(record.m_bDisplayPageInfo);
    EXPECT_EQ(record.m_pageInfo, L"Read me first");
}

TEST_F(PageOptionsTest, APageColourOfAStandardColourShowsItsNameElseCustom) {
    struct Case {
        const char* name;
        GXColor color;
        int row;
    };
    // Row 0 is the custom entry and the standard colours follow it, so standard colour n stands in
    // row n + 1: number 41 is expected in row 42.
    const Case cases[] = {{"standard colour 41", GetStandardColor(41), 1 + 41},
                          {"a colour of its own", GXColor(1234, 2345, 3456), 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SGPageDlgOptions record = Record();
        record.m_pageColor = c.color;
        // GTK reports -1 when no row is active, so -2 can only mean that the steps did not run.
        int row = -2;
        WhenShown<LXPageOptionsDlg>([&](LXPageOptionsDlg& d) {
            row = ControlAs<Gtk::ComboBox>(d, P::kPageColorPopup)->get_active_row_number();
            Click(d, LXDialog::kCancelButtonID);
        });
        EXPECT_FALSE(AnswerDialog("OSPageOptionsDialog", &record));
        EXPECT_EQ(row, c.row);
    }
}

// ---- The page information: once per page, never after the page's options were opened.

TEST_F(PageOptionsTest, PageInformationShowsOncePerPageAndNeverAfterThePagesOptions) {
    // Starts from the page's own options and changes just the two fields that matter, before the
    // page is shown for the first time.
    SGPageDlgOptions options = page->GetPageOptions();
    options.m_bDisplayPageInfo = true;
    options.m_pageInfo = L"Read me first";
    page->SetPageOptions(options);
    std::string text;
    std::vector<int32_t> ids;
    bool okIsDefault = false;
    uint32_t help = 0;
    WhenShown<LXPageShowInfoDlg>([&](LXPageShowInfoDlg& d) {
        text = ViewText(d, GPageShowInfoDlg::kPageInfoText);
        // Collects the number of every control the window registered, so a control added or lost
        // later changes the list and fails the comparison below.
        for (const auto& [id, widget] : d.m_controls)
            ids.push_back(id);
        okIsDefault = d.GetControlWidget(LXDialog::kOKButtonID)->has_default();
        Shoot("page-information");
        Click(d, LXDialog::kHelpButtonID);
        help = OSLastHelpTopic();
        // What the user types into the shown text is not kept.
        ControlAs<Gtk::TextView>(d, GPageShowInfoDlg::kPageInfoText)->get_buffer()->set_text("Changed");
        Click(d, LXDialog::kOKButtonID);
    });
    // The first showing opens the information; hiding and showing the same page again must not
    // open it a second time.
    page->ShowPage();
    page->HidePage();
    page->ShowPage();
    // The world's list holds the names of the dialogs opened so far, so a second showing would
    // count as 2.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "OSPageShowInfoDialog"), 1);
    EXPECT_EQ(text, "Read me first");
    EXPECT_EQ(ids, (std::vector<int32_t>{2153, 2369, 10000}));
    EXPECT_TRUE(okIsDefault);
    EXPECT_EQ(help, GPageShowInfoDlg::kHelpPage);
    EXPECT_EQ(page->GetPageOptions().m_pageInfo, L"Read me first");

    // A fresh page object whose options are opened (and cancelled) never shows its information.
    Open();
    // Drops the names logged by the first half, so the final comparison sees just what this page
    // opens.
    shown.clear();
    page->SetPageOptions(options);
    WhenShown<LXPageOptionsDlg>([](LXPageOptionsDlg& d) { Click(d, LXDialog::kCancelButtonID); });
    EXPECT_FALSE(page->EditPageOptions());
    // Hiding and showing gives the page an occasion to bring up its information. The options
    // window was cancelled, so opening it is enough to suppress the information, even without a
    // change.
    page->HidePage();
    page->ShowPage();
    // The whole list is compared, so the information window or any other dialog in it would fail
    // the test.
    EXPECT_EQ(shown, std::vector<std::string>{"OSPageOptionsDialog"});
}

} // namespace
