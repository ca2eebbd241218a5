// The data-collection set-up window under Xvfb, run through its launcher as the program opens it: the
// tabs of each mode, a mode chosen in a page's combo, Cancel and closing the window, OK during a
// collection, refused settings, the rate fields and the sample count of the time-based page, the
// triggering page's radios, enabling and constants, and the notes of every page shown whole.
#include "GuiCollectionSensors.h"
#include "GuiDialogSupport.h"
#include "GuiPageWindow.h"
#include "TestSupport.h"

#include "Linux/gtk/LXDialogTable.h"
#include "Linux/gtk/LXShellResponders.h"
#include "Linux/gtk/dialogs/analysis/LXEditMathConstantsDlg.h"
#include "Linux/gtk/dialogs/collection/LXDataCollectionDlg.h"
#include "app/GDocument.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/brain/OSCollectionDialogs.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GHelpTopics.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/OSDialogControls.h"
#include "core/OSDialogs.h"
#include "data/SMathConstant.h"
#include "dialogs/analysis/GEditMathConstantsDlg.h"

#include <gdk/gdk.h>
#include <gtest/gtest.h>
#include <gtkmm/cellview.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/label.h>
#include <gtkmm/notebook.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/textview.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace guidialog;

namespace {

using Trig = GDataCollectTrigPanel;

// This source and channel pair names the one sensor that AddTriggerSensor registers. Tests that
// want the sensor trigger write the same pair into the record's m_triggerRecord, so the two
// constants must stay in step with what is registered.
constexpr uint32_t kSensorSource = 601;
constexpr int32_t kSensorChannel = 1;

// Fixture for the tests here. It opens a page window, lets shell dialogs run for real through
// RunShellDialog, and keeps the brain at hand. Run is the usual way in: it takes a record and a
// play, and hands back whether the window was confirmed. The two derived fixtures add sources on
// top of this set-up.
class DataCollectionDialogTest : public testing::Test, protected GuiPageWindow {
protected:
    // The responder that was installed before is kept so that TearDown can put it back. The brain
    // is fetched last because it comes from the application that the page window needs.
    void SetUp() override {
        OpenPageWindow();
        previous = SetDialogResponder(RunShellDialog);
        RegisterDialogWindows();
        brain = app->GetKDXBrainObject();
        ASSERT_NE(brain, nullptr);
    }
    // Undoes what a test may have left on the brain, a running collection or registered sensors,
    // so the next test starts idle and without them. The responder goes back before the pending
    // messages are delivered, so none of those messages reaches a responder that a test installed
    // with references to its own locals. The page window closes last.
    void TearDown() override {
        brain->SetCollecting(false);
        brain->DeleteAllSensors();
        SetDialogResponder(previous);
        DeliverAllPendingMessages();
        ClosePageWindow();
    }

    // Call this before opening the window on a record whose trigger names kSensorSource and
    // kSensorChannel, since the window needs the sensor to be there to offer it.
    void AddTriggerSensor() { guicollect::AddTriggerSensor(*brain, kSensorSource, kSensorChannel); }

    // Time based, 10 s at 1 sample/s, triggering off.
    static GCollectionRecord TimeRecord() {
        // Unit 1 is seconds; the units test picks row 2 for minutes and finds 2 in m_timeUnit.
        // With the sample at zero counted, this run has 10 / 1 + 1 = 11 samples, which is the size
        // the trigger tests measure their pre-trigger counts against.
        GCollectionRecord record;
        record.m_collectionMode = GCollectionRecord::kModeTime;
        record.m_timeUnit = 1;
        record.SetMaxDuration(10.0);
        record.SetDeltaT(1.0);
        record.SetSampleAtZero(true);
        record.m_bTriggerEnabled = false;
        return record;
    }

    // Opens the window on the record as the program does; the play runs once it shows.
    // A play that leaves the window open fails and cancels it.
    bool Run(GCollectionRecord& record, std::function<void(LXDataCollectionDlg&)> play) {
        // The play is registered first because the call that opens the window does not return
        // until the window has been answered. For the same reason plays may capture the test's
        // locals by reference: they run while the test is still inside Run.
        WhenShown<LXDataCollectionDlg>([play](LXDataCollectionDlg& dialog) {
            bool ended = false;
            // Connected before the play starts, so any response the play causes is noticed,
            // whether it comes from OK, Cancel or a direct response.
            dialog.signal_response().connect([&ended](int) { ended = true; });
            play(dialog);
            if (!ended) {
                ADD_FAILURE() << "the window is still open";
                // Without this answer the window would go on waiting and the test run would hang
                // instead of failing. It also catches a play that stops early at a fatal
                // assertion, because such an assertion leaves only the lambda.
                dialog.response(Gtk::RESPONSE_CANCEL);
            }
        });
        // True when the window was confirmed with OK, false when it was cancelled or closed. Tests
        // keep it as `confirmed`.
        return OSDataCollectionDialog(&record);
    }

    DialogResponder previous;
    GKDXBrain* brain = nullptr;
};

// Lists the labels in page order, so a comparison with a vector checks the order of the tabs as
// well as their names. A window without pages gives an empty vector.
std::vector<std::string> TabLabels(LXDataCollectionDlg& dialog) {
    std::vector<std::string> labels;
    Gtk::Notebook& notebook = dialog.GetNotebook();
    for (int i = 0; i < notebook.get_n_pages(); ++i)
        labels.push_back(notebook.get_tab_label_text(*notebook.get_nth_page(i)));
    return labels;
}

// Whether the control lies on the notebook's page.
bool IsOnPage(LXDataCollectionDlg& dialog, int32_t id, int page) {
    // Both lookups may come back null: the control when no page has built it, the page when the
    // notebook has fewer pages. Either case counts as not on the page, so modes without tabs can
    // be asked about page 0 too.
    Gtk::Widget* control = dialog.GetControlWidget(id);
    Gtk::Widget* area = dialog.GetNotebook().get_nth_page(page);
    return control != nullptr && area != nullptr && control->is_ancestor(*area);
}

std::string Text(LXDataCollectionDlg& dialog, int32_t id) {
    // Reads through the same OS layer the panels are written against, by handle and id, so one
    // helper serves entries, labels, combos and the note fields. The result is UTF-8, to compare
    // with plain literals.
    std::wstring text;
    OSGetControlText(dialog.GetHandle(), id, text);
    return WideToUTF8String(text);
}

// The user types the text: the entry's whole text is replaced, one change.
void Type(LXDataCollectionDlg& dialog, int32_t id, const char* text) {
    // set_text fires the entry's changed signal, so the panel's handler runs as it would for a
    // user. GTK emits nothing when the new text equals the old one, so typing a value that is
    // already shown does not run the handler. The assertion leaves only this helper; the play that
    // called it goes on.
    auto* entry = ControlAs<Gtk::Entry>(dialog, id);
    ASSERT_NE(entry, nullptr) << "no entry under " << id;
    entry->set_text(text);
}

// The user picks the row of the combo.
void Pick(LXDataCollectionDlg& dialog, int32_t id, int row) {
    // set_active fires the combo's changed signal, unlike a write through the OS layer that is
    // meant to be silent. The rows of a mode combo stand in the order of the mode constants, which
    // is why tests pass a constant such as kModeSelectedEvents as the row.
    auto* combo = ControlAs<Gtk::ComboBox>(dialog, id);
    ASSERT_NE(combo, nullptr) << "no combo under " << id;
    combo->set_active(row);
}

bool Active(LXDataCollectionDlg& dialog, int32_t id) {
    // A missing control reads as off, so an expectation of false says little unless the test has
    // also seen the control on.
    auto* toggle = ControlAs<Gtk::ToggleButton>(dialog, id);
    return toggle != nullptr && toggle->get_active();
}

bool Sensitive(LXDataCollectionDlg& dialog, int32_t id) {
    // GTK's is_sensitive takes the parents into account: a control inside a disabled box reads as
    // disabled although its own flag is set. A missing control reads as disabled.
    Gtk::Widget* widget = dialog.GetControlWidget(id);
    return widget != nullptr && widget->is_sensitive();
}

bool Focused(LXDataCollectionDlg& dialog, int32_t id) {
    // is_focus asks which widget holds the focus inside its own window. It does not require that
    // the window itself has the keyboard, which cannot be counted on under Xvfb.
    Gtk::Widget* widget = dialog.GetControlWidget(id);
    return widget != nullptr && widget->is_focus();
}

// Lets GTK lay out what the panels wrote, then saves the screen.
void Shoot(const std::string& name) {
    RunMainLoopFor(150);
    SaveScreenShot(name);
}

// ---- The tabs.

TEST_F(DataCollectionDialogTest, EachModeShowsItsTabs) {
    struct Case {
        int32_t mode;
        size_t tabs;
    };
    // Mode 0 is the only one with a second tab, the triggering page. Modes 1 to 4 have one page
    // each. 5, -1 and 9 lie outside the pages and must give an empty notebook, not a crash or a
    // fallback to some other mode.
    const Case cases[] = {{0, 2}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 0}, {-1, 0}, {9, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        GCollectionRecord record = TimeRecord();
        record.m_collectionMode = c.mode;
        std::vector<std::string> labels;
        // -2 is neither a page index nor the -1 that stands for no page, so a play that did not
        // run cannot pass by luck. workingMode starts at -2 for the same reason.
        int shown = -2;
        bool modePageFirst = false;
        bool timePageShown = false;
        int32_t workingMode = -2;
        Run(record, [&](LXDataCollectionDlg& dialog) {
            labels = TabLabels(dialog);
            shown = dialog.GetCurrentPage();
            // Checked for every mode, so the length entry must be absent from page 0 when that
            // page belongs to another mode. The mode combos below have ids counted from 2349 by
            // mode, so mode 2 has 2351.
            timePageShown = IsOnPage(dialog, kTimePanelLength, 0);
            // The mode's page holds its mode combo (once the page builds one).
            if (c.mode >= 0 && c.mode <= 4)
                modePageFirst =
                    dialog.GetControlWidget(2349 + c.mode) == nullptr || IsOnPage(dialog, 2349 + c.mode, 0);
            // Read from the dialog's working copy, not from the record passed in, since the copy
            // is what a stray change signal during filling would have altered.
            workingMode = dialog.GetDialogLogic().GetWorkingRecord().m_collectionMode;
            // Only this mode has a page 1 to switch to, so the two screenshots are limited to it.
            if (c.mode == 0) {
                Shoot("collection-setup-time");
                dialog.SetCurrentPage(1);
                Shoot("collection-setup-triggering");
            }
            Click(dialog, LXDialog::kCancelButtonID);
        });
        EXPECT_EQ(labels.size(), c.tabs);
        // An empty notebook reports -1 as its current page; otherwise the window must open on its
        // first tab.
        EXPECT_EQ(shown, c.tabs == 0 ? -1 : 0);
        EXPECT_EQ(timePageShown, c.mode == 0);
        EXPECT_EQ(modePageFirst, c.mode >= 0 && c.mode <= 4);
        if (c.mode == 0)
            EXPECT_EQ(labels, (std::vector<std::string>{"Collection", "Triggering"}));
        // Filling the mode combo did not change the mode.
        EXPECT_EQ(workingMode, c.mode);
    }
}

TEST_F(DataCollectionDialogTest, PagesAndCombosTakeTheirLayoutSizes) {
    GCollectionRecord record = TimeRecord();
    // The window is built but not run. The size requests are set while it is built, so they can be
    // read without showing it.
    LXDataCollectionDlg dialog(record);
    EXPECT_EQ(dialog.get_title(), "Data Collection");
    const struct {
        const char* layout;
        int page;
    } pages[] = {{"IDD_COLLECTION_PAGE0", 0}, {"IDD_TRIGGERING", 1}};
    for (const auto& page : pages) {
        SCOPED_TRACE(page.layout);
        // Builds the layout key for the page, for example LINUXSX_IDD_TRIGGERING_W for the width
        // and the same with _H for the height.
        const std::wstring key = L"LINUXSX_" + UTF8ToWideString(page.layout);
        const std::pair<int, int> size = {LXDialog::LayoutNumber(key + L"_W"),
                                          LXDialog::LayoutNumber(key + L"_H")};
        // Comparing the request with the layout alone would also pass if both were zero, so the
        // layout number is first shown to be a real height.
        EXPECT_GT(size.second, 0);
        EXPECT_EQ(SizeRequest(*dialog.GetNotebook().get_nth_page(page.page)), size);
    }
    // Only the height is compared here, because every one of these combos shares ComboHeight while
    // the widths differ by layout. The sensor list is left out and checked on its own below; its
    // height of -1 is GTK's way of saying that the natural height applies.
    for (int32_t combo : std::vector<int32_t>{kTimePanelModePopup, kTimePanelUnitPopup, Trig::kConstantPopup})
        EXPECT_EQ(SizeRequest(*dialog.GetControlWidget(combo)).second, LXDialog::ComboHeight()) << combo;
    // The sensor list takes the layout's width and the height of the name it shows, wrapped.
    EXPECT_EQ(SizeRequest(*dialog.GetControlWidget(Trig::kSensorPopup)),
              std::make_pair(
                  LXDialog::LayoutNumber(L"LINUXSX_IDD_TRIGGERING_IDC_DATACOLLECT_TRIG_SENSOR_COMBO_W"), -1));
    // The caption of the sample count stands on the right, the other labels on the left.
    EXPECT_EQ(ControlAs<Gtk::Label>(dialog, kTimePanelSampleCountCaption)->get_justify(), Gtk::JUSTIFY_RIGHT);
    // The count itself is looked at as the counterpart of its caption, so a change that aligned
    // every label to the right would be noticed.
    EXPECT_EQ(ControlAs<Gtk::Label>(dialog, kTimePanelSampleCount)->get_justify(), Gtk::JUSTIFY_LEFT);
}

TEST_F(DataCollectionDialogTest, AModeOutsideThePagesIsAcceptedAsItStands) {
    GCollectionRecord record = TimeRecord();
    record.m_collectionMode = 9;
    // 33 differs from the 10 of TimeRecord, so a record that was reset on OK would show. With no
    // page there is no control to read a value from or to refuse.
    record.SetMaxDuration(33.0);
    EXPECT_TRUE(Run(record, [](LXDataCollectionDlg& dialog) { Click(dialog, LXDialog::kOKButtonID); }));
    EXPECT_EQ(record.m_collectionMode, 9);
    EXPECT_DOUBLE_EQ(record.m_maxDuration, 33.0);
}

TEST_F(DataCollectionDialogTest, AModeChosenInTheComboSwapsAndRefillsThePages) {
    GCollectionRecord record = TimeRecord();
    // The probe lives only until the end of this if statement, so it is gone before Run opens the
    // window under test.
    if (LXDataCollectionDlg probe(record); probe.GetControlWidget(2351) == nullptr)
        GTEST_SKIP() << "the selected-events page has no mode combo";
    std::vector<std::string> afterSelected;
    std::vector<std::string> afterTime;
    std::string length;
    int shown = -2;
    const bool confirmed = Run(record, [&](LXDataCollectionDlg& dialog) {
        // What the length entry's handler stored survives the mode change; a text written past the
        // handler does not.
        Type(dialog, kTimePanelLength, "25");
        // Written without running the entry's handler, so the entry shows 77 while the working
        // copy still holds 25. After the mode has gone away and come back, the text tells which of
        // the two the page was filled from.
        OSSetControlText(dialog.GetHandle(), kTimePanelLength, L"77");
        // The choice replaces the notebook's pages while the play is running. The helpers look
        // controls up by id on each call, so the play holds no pointer to a widget of the page
        // that was swapped out.
        Pick(dialog, kTimePanelModePopup, GCollectionRecord::kModeSelectedEvents);
        afterSelected = TabLabels(dialog);
        EXPECT_TRUE(IsOnPage(dialog, 2351, 0));
        EXPECT_EQ(dialog.GetDialogLogic().GetWorkingRecord().m_collectionMode,
                  GCollectionRecord::kModeSelectedEvents);
        // The way back uses the mode combo of the selected-events page, 2351, because the time
        // page's combo is no longer on show.
        Pick(dialog, 2351, GCollectionRecord::kModeTime);
        afterTime = TabLabels(dialog);
        shown = dialog.GetCurrentPage();
        length = Text(dialog, kTimePanelLength);
        EXPECT_EQ(Text(dialog, kTimePanelModePopup), "Time Based");
        Click(dialog, LXDialog::kOKButtonID);
    });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(afterSelected.size(), 1u);
    EXPECT_EQ(afterTime, (std::vector<std::string>{"Collection", "Triggering"}));
    EXPECT_EQ(shown, 0);
    // Refilled from the working copy, which the length entry's handler had written.
    EXPECT_EQ(length, "25");
    EXPECT_EQ(record.m_collectionMode, GCollectionRecord::kModeTime);
    // The 25 must also reach the caller's record through OK, which proves that the value survived
    // in the working copy and not just on the screen.
    EXPECT_DOUBLE_EQ(record.m_maxDuration, 25.0);
}

TEST_F(DataCollectionDialogTest, CancelOrClosingAfterModeChangesLeavesTheRecord) {
    // Both ways out are run through the same play: the Cancel button, and the delete event GTK
    // sends when the window is closed from its frame.
    const std::function<void(LXDataCollectionDlg&)> ends[] = {
        [](LXDataCollectionDlg& d) { Click(d, LXDialog::kCancelButtonID); },
        [](LXDataCollectionDlg& d) { d.response(Gtk::RESPONSE_DELETE_EVENT); },
    };
    for (const auto& end : ends) {
        GCollectionRecord record = TimeRecord();
        const bool confirmed = Run(record, [&](LXDataCollectionDlg& dialog) {
            // A rate of 20 would turn the time per sample into 1 / 20 = 0.05. The record must
            // still say 1.0 afterwards, so both the typed value and the mode change have to stay
            // in the working copy.
            Type(dialog, kTimePanelRate, "20");
            Pick(dialog, kTimePanelModePopup, GCollectionRecord::kModeDigitalEvents);
            end(dialog);
        });
        EXPECT_FALSE(confirmed);
        EXPECT_EQ(record.m_collectionMode, GCollectionRecord::kModeTime);
        EXPECT_DOUBLE_EQ(record.m_deltaT, 1.0);
        EXPECT_DOUBLE_EQ(record.m_maxDuration, 10.0);
    }
}

TEST_F(DataCollectionDialogTest, OKIsOffWhileACollectionRuns) {
    for (bool collecting : {false, true}) {
        SCOPED_TRACE(collecting ? "collecting" : "idle");
        // Set before the window opens, because the state of OK is read from a window opened in
        // that state. The last round leaves the brain collecting; TearDown switches it off again.
        brain->SetCollecting(collecting);
        GCollectionRecord record = TimeRecord();
        // Starts as the opposite of what is expected, so the test fails if the play does not run.
        // Cancel starts as false for the same reason.
        bool ok = !collecting;
        bool cancel = false;
        Run(record, [&](LXDataCollectionDlg& dialog) {
            ok = Sensitive(dialog, LXDialog::kOKButtonID);
            cancel = Sensitive(dialog, LXDialog::kCancelButtonID);
            Click(dialog, LXDialog::kCancelButtonID);
        });
        EXPECT_EQ(ok, !collecting);
        EXPECT_TRUE(cancel);
    }
}

TEST_F(DataCollectionDialogTest, HelpOpensTheTopicOfTheTabShown) {
    std::vector<std::wstring> opened;
    // The opener is replaced by one that only notes the path, so no help viewer starts.
    const HelpPageOpener before =
        SetHelpPageOpener([&opened](const std::wstring& path) { opened.push_back(path); });
    GCollectionRecord record = TimeRecord();
    bool open = false;
    Run(record, [&](LXDataCollectionDlg& dialog) {
        Click(dialog, LXDialog::kHelpButtonID);
        dialog.SetCurrentPage(1);
        Click(dialog, LXDialog::kHelpButtonID);
        // Help must not end the window, so its visibility is read after both help clicks and
        // before Cancel.
        open = dialog.get_visible();
        Click(dialog, LXDialog::kCancelButtonID);
    });
    // Put back before the assertion below, which returns from the test when it fails. Left in
    // place, the opener would keep a reference to the local vector `opened`.
    SetHelpPageOpener(before);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_NE(opened[0], opened[1]);
    EXPECT_TRUE(open);
}

TEST_F(DataCollectionDialogTest, TheSetUpCommandOpensTheWindowOnTheBrainsSettings) {
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        // A reference to the brain's own record, so the assignment below resets the settings for
        // each round. The second round therefore does not start from what the first one left.
        GCollectionRecord& settings = brain->GetCollectionRecord();
        settings = TimeRecord();
        bool opened = false;
        // Run is not used here because the window must be opened by the application's command, not
        // by a direct call. The play has to be waiting before the message is delivered.
        WhenShown<LXDataCollectionDlg>([&](LXDataCollectionDlg& dialog) {
            opened = true;
            Type(dialog, kTimePanelRate, "20");
            Click(dialog, ok ? LXDialog::kOKButtonID : LXDialog::kCancelButtonID);
        });
        // What the menu's Data Collection entry sends.
        app->Message(kMsgKDXSetUpCollection, nullptr);
        // The window opens, is played and closes inside this call, so everything after it sees the
        // final settings. With OK the rate of 20 gives 1 / 20 = 0.05 s per sample; with Cancel the
        // 1.0 stays.
        DeliverAllPendingMessages();
        EXPECT_TRUE(opened);
        EXPECT_DOUBLE_EQ(brain->GetCollectionRecord().m_deltaT, ok ? 0.05 : 1.0);
    }
}

// ---- Refused settings.

TEST_F(DataCollectionDialogTest, ARefusedOKShowsItsPageWithTheFocusInItsControl) {
    // With the sensor registered the trigger settings are valid in themselves, so each case is
    // refused for the fault it names and not for a sensor that cannot be found.
    AddTriggerSensor();
    struct Case {
        const char* what;
        std::function<void(LXDataCollectionDlg&)> spoil;
        int page;
        int32_t focus;
    };
    // Each case leaves one setting that OK must refuse, and names the page and control that must
    // then come to the front. The first case needs no typing, because its fault is already in the
    // record when the window opens.
    const Case cases[] = {
        // A document's time between samples below zero shows a negative rate.
        {"a rate below zero", [](LXDataCollectionDlg&) {}, 0, kTimePanelRate},
        {"a length of zero", [](LXDataCollectionDlg& d) { Type(d, kTimePanelLength, "0"); }, 0,
         kTimePanelLength},
        {"more samples before the trigger than in the run",
         [](LXDataCollectionDlg& d) {
             // The count is typed on the triggering page, and the play then goes back to the first
             // page, so the refusal itself has to bring page 1 forward. 500 is far above the 11
             // samples of a 10 s run at 1 sample/s.
             d.SetCurrentPage(1);
             Type(d, Trig::kPretriggerEdit, "500");
             d.SetCurrentPage(0);
         },
         1, Trig::kPretriggerEdit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Collects the message requests, so a refusal can be told from an OK that did nothing.
        StScriptMessageBoxes boxes;
        GCollectionRecord record = TimeRecord();
        record.m_bTriggerEnabled = true;
        record.m_bKDXFastStart = false;
        record.m_triggerRecord.m_triggerSourceID = static_cast<int32_t>(kSensorSource);
        record.m_triggerRecord.m_triggerChannel = kSensorChannel;
        // The value is written straight into the member. A time of -1 between samples makes the
        // rate 1 / -1 = -1, which is what both fields are expected to show below.
        if (c.focus == kTimePanelRate)
            record.m_deltaT = -1.0;
        // Copied after the record has been prepared, so it holds what the window was opened on,
        // including the -1 of the rate case.
        const GCollectionRecord before = record;
        bool stayed = false;
        int page = -2;
        bool focused = false;
        std::string rate;
        std::string deltaT;
        const bool confirmed = Run(record, [&](LXDataCollectionDlg& dialog) {
            c.spoil(dialog);
            Click(dialog, LXDialog::kOKButtonID);
            // Gives GTK time to handle the page switch and the focus change before they are read.
            RunMainLoopFor(50);
            stayed = dialog.get_visible();
            page = dialog.GetCurrentPage();
            focused = Focused(dialog, c.focus);
            rate = Text(dialog, kTimePanelRate);
            deltaT = Text(dialog, kTimePanelDeltaT);
            // Refused for its rate, which stays as shown, the settings pass once a rate is typed.
            if (c.focus == kTimePanelRate)
                Type(dialog, kTimePanelRate, "1");
            // The rate case ends with OK, because its point is that a corrected rate is accepted
            // in the same window. The others cancel, so their records can be compared with the
            // copy.
            Click(dialog, c.focus == kTimePanelRate ? LXDialog::kOKButtonID : LXDialog::kCancelButtonID);
        });
        EXPECT_EQ(confirmed, c.focus == kTimePanelRate);
        EXPECT_TRUE(stayed);
        EXPECT_EQ(page, c.page);
        EXPECT_TRUE(focused);
        EXPECT_FALSE(boxes.Requests().empty());
        EXPECT_EQ(record.m_triggerRecord.m_preTriggerData, before.m_triggerRecord.m_preTriggerData);
        // Here the record was accepted with the typed rate of 1, so m_deltaT is 1.0 and no longer
        // the -1 of the copy. The continue skips the comparisons that hold only for a cancelled
        // window.
        if (c.focus == kTimePanelRate) {
            EXPECT_EQ(rate, "-1");
            EXPECT_EQ(deltaT, "-1");
            EXPECT_DOUBLE_EQ(record.m_deltaT, 1.0);
            continue;
        }
        EXPECT_DOUBLE_EQ(record.m_deltaT, before.m_deltaT);
        EXPECT_DOUBLE_EQ(record.m_maxDuration, before.m_maxDuration);
    }
}

// ---- The time-based page.

TEST_F(DataCollectionDialogTest, ARateWritesTheTimePerSampleOnceAndCountsTheSamples) {
    GCollectionRecord record = TimeRecord();
    record.m_timeUnit = 1;
    int deltaTChanges = 0;
    std::string rate;
    std::string deltaT;
    std::string count;
    std::string countWithoutZero;
    const bool confirmed = Run(record, [&](LXDataCollectionDlg& dialog) {
        // Connected before the first typing, so the counter sees every change of the time field.
        // One change in total means that the rate's handler writes the field once, and that
        // neither the length nor the sample-at-zero box rewrites it.
        ControlAs<Gtk::Entry>(dialog, kTimePanelDeltaT)->signal_changed().connect([&] { ++deltaTChanges; });
        // The two fields follow each other: 20 samples/s gives 1 / 20 = 0.05 s. The rate is read
        // back as well, since an answer from the time field's handler could have rewritten what
        // the user typed.
        Type(dialog, kTimePanelRate, "20");
        rate = Text(dialog, kTimePanelRate);
        deltaT = Text(dialog, kTimePanelDeltaT);
        Type(dialog, kTimePanelLength, "10");
        count = Text(dialog, kTimePanelSampleCount);
        // 10 s at 20 samples/s is 200 intervals, so 201 samples with the one at zero and 200
        // without it. The second click restores the box, so the record is stored with 201 samples
        // and the flag set.
        Click(dialog, kTimePanelSampleAtZero);
        countWithoutZero = Text(dialog, kTimePanelSampleCount);
        Click(dialog, kTimePanelSampleAtZero);
        Click(dialog, LXDialog::kOKButtonID);
    });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(deltaTChanges, 1);
    EXPECT_EQ(rate, "20");
    EXPECT_EQ(deltaT, "0.05");
    EXPECT_EQ(count, "201");
    EXPECT_EQ(countWithoutZero, "200");
    EXPECT_DOUBLE_EQ(record.m_deltaT, 0.05);
    EXPECT_EQ(record.m_numSamples, 201u);
    EXPECT_TRUE(record.m_bSampleAtZero);
}

// Without a warning the time page shows no empty field where its warnings go: the place has the
// page's own colour.
TEST_F(DataCollectionDialogTest, NoWarningLeavesNoEmptyPanel) {
    GCollectionRecord record = TimeRecord();
    // The two colours start unequal, so the comparison cannot pass when the play ends before
    // reading them.
    uint32_t place = 0;
    uint32_t page = 1;
    Run(record, [&](LXDataCollectionDlg& dialog) {
        Shoot("data-collection-time");
        Gtk::Widget* warnings = dialog.GetControlWidget(kTimePanelWarning);
        ASSERT_NE(warnings, nullptr);
        // The pixel is taken from the middle of the warning field's place, away from any border.
        // With a place at x 20 and a width of 200 that is x 120.
        const Gtk::Allocation a = warnings->get_allocation();
        // Drawing that is still waiting is carried out now; otherwise the pixel could show what
        // was on the screen before.
        gdk_window_process_all_updates();
        // A null destination makes GDK create a new pixbuf, here of 1 by 1 pixel. It belongs to
        // the caller, hence the unref below. The assertion after it leaves only the play, and Run
        // then cancels the window.
        GdkPixbuf* shot = gdk_pixbuf_get_from_drawable(nullptr, dialog.get_window()->gobj(), nullptr,
                                                       a.get_x() + a.get_width() / 2,
                                                       a.get_y() + a.get_height() / 2, 0, 0, 1, 1);
        ASSERT_NE(shot, nullptr);
        const guchar* p = gdk_pixbuf_get_pixels(shot);
        // Packs the pixel as red, green, blue with eight bits each. Gdk::Color holds sixteen bits
        // per channel, so the style's colour is shifted down by eight first: 0xEDED becomes 0xED,
        // and the two numbers can be compared.
        place = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        g_object_unref(shot);
        const Gdk::Color bg = dialog.get_style()->get_bg(Gtk::STATE_NORMAL);
        page = uint32_t(bg.get_red() >> 8) << 16 | uint32_t(bg.get_green() >> 8) << 8 | (bg.get_blue() >> 8);
        Click(dialog, LXDialog::kCancelButtonID);
    });
    EXPECT_EQ(place, page);
}

TEST_F(DataCollectionDialogTest, TheTimePageFollowsUnitsContinuousAndEnter) {
    GCollectionRecord record = TimeRecord();
    std::string rateCaption;
    bool repeatWhileContinuous = true;
    std::string continuousCount;
    const bool confirmed = Run(record, [&](LXDataCollectionDlg& dialog) {
        Pick(dialog, kTimePanelUnitPopup, 2); // minutes: the length now reads 10 min
        rateCaption = Text(dialog, kTimePanelRateCaption);
        // Continuous is switched on only to read the page in that state, then off again, so the
        // record must come back without it and with the length still in force.
        Click(dialog, kTimePanelContinuous);
        repeatWhileContinuous = Sensitive(dialog, kTimePanelRepeat);
        continuousCount = Text(dialog, kTimePanelSampleCount);
        Click(dialog, kTimePanelContinuous);
        // Enter in an entry presses OK.
        Gtk::Entry* length = ControlAs<Gtk::Entry>(dialog, kTimePanelLength);
        length->grab_focus();
        // Emits the entry's activate signal, as the Enter key does. The press ends in a click only
        // after a short delay, so the loop has to run on; if the play returned at once, Run would
        // find the window open and report a failure.
        length->activate();
        // The button shows itself pressed for a moment before it is clicked.
        RunMainLoopFor(400);
    });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(rateCaption, "samples/minute");
    EXPECT_FALSE(repeatWhileContinuous);
    EXPECT_NE(continuousCount.find("Continuous"), std::string::npos);
    EXPECT_EQ(record.m_timeUnit, 2);
    // The record keeps the duration in seconds whatever unit is shown: 10 min is 10 * 60 = 600.
    EXPECT_DOUBLE_EQ(record.m_maxDuration, 600.0);
    EXPECT_FALSE(record.m_bContinuous);
}

// ---- The triggering page.

TEST_F(DataCollectionDialogTest, ClearingAnActiveTriggerRadioLeavesItsGroupOff) {
    AddTriggerSensor();
    GCollectionRecord record = TimeRecord();
    record.m_triggerRecord.m_triggerType = 1; // decreasing
    bool decreasingAtStart = false;
    // Both start as true, the opposite of what is expected, so they have to be read in the play
    // for the test to pass.
    bool increasing = true;
    bool decreasing = true;
    Run(record, [&](LXDataCollectionDlg& dialog) {
        decreasingAtStart = Active(dialog, Trig::kDecreasingRadio);
        // Goes through the OS layer as the program's own code does, not through a click: a user
        // cannot clear a radio by clicking it. The group is then left with no member on.
        OSSetCheckState(dialog.GetHandle(), Trig::kDecreasingRadio, false);
        // A handler run would have switched a member back on.
        increasing = Active(dialog, Trig::kIncreasingRadio);
        decreasing = Active(dialog, Trig::kDecreasingRadio);
        Click(dialog, LXDialog::kCancelButtonID);
    });
    EXPECT_TRUE(decreasingAtStart);
    EXPECT_FALSE(increasing);
    EXPECT_FALSE(decreasing);
}

TEST_F(DataCollectionDialogTest, TheTriggeringPageEnablesByTheBoxAndTheRadios) {
    AddTriggerSensor();
    GCollectionRecord record = TimeRecord();
    record.m_bTriggerEnabled = true;
    // This flag stands for the keyboard start, so the page opens with the keyboard radio chosen
    // although a sensor is already named in the record.
    record.m_bKDXFastStart = true;
    record.m_triggerRecord.m_triggerSourceID = static_cast<int32_t>(kSensorSource);
    record.m_triggerRecord.m_triggerChannel = kSensorChannel;
    // One state of the page: the control to click to get there, and the controls that must then be
    // enabled and disabled. A click of 0 means the state is checked as it stands.
    struct Step {
        const char* what;
        int32_t click;
        std::vector<int32_t> on;
        std::vector<int32_t> off;
    };
    // These are enabled whenever triggering is on, with the keyboard as well as with a sensor.
    const std::vector<int32_t> start = {Trig::kKeyboardRadio, Trig::kSensorRadio, Trig::kPretriggerEdit,
                                        Trig::kPretriggerNote, Trig::kWarningText};
    // These are enabled only with the sensor radio. The value entry and the constant combo are
    // kept out of the list, because only one of them is enabled at a time, depending on the radio
    // between them.
    const std::vector<int32_t> sensor = {Trig::kStartWhenText,   Trig::kSensorPopup, Trig::kIncreasingRadio,
                                         Trig::kDecreasingRadio, Trig::kManualRadio, Trig::kConstantRadio,
                                         Trig::kIsText,          Trig::kAcrossText,  Trig::kUnitsText};
    std::vector<int32_t> all = start;
    all.insert(all.end(), sensor.begin(), sensor.end());
    std::vector<int32_t> sensorManual = sensor;
    sensorManual.push_back(Trig::kValueEdit);
    sensorManual.insert(sensorManual.end(), start.begin(), start.end());
    std::vector<int32_t> sensorConstant = sensor;
    sensorConstant.push_back(Trig::kConstantPopup);
    sensorConstant.insert(sensorConstant.end(), start.begin(), start.end());
    // The steps run in order on one window and each builds on the one before. The last step
    // expects the sensor and constant choices to return after triggering was off, so switching off
    // must disable the radios without clearing them.
    const Step steps[] = {
        {"keyboard",
         0,
         start,
         {Trig::kSensorPopup, Trig::kValueEdit, Trig::kConstantPopup, Trig::kManualRadio}},
        {"sensor with a typed value", Trig::kSensorRadio, sensorManual, {Trig::kConstantPopup}},
        {"sensor with a constant", Trig::kConstantRadio, sensorConstant, {Trig::kValueEdit}},
        {"triggering off", Trig::kEnabledCheck, {Trig::kEnabledCheck}, all},
        {"triggering on again", Trig::kEnabledCheck, sensorConstant, {Trig::kValueEdit}},
    };
    // One constant is put into the document before the window opens, so the constant radio has a
    // real row to take. With an empty list it would take the edit row and open the constants
    // editor in the middle of the steps.
    SMathConstantList constants(1);
    constants[0].name = L"g";
    constants[0].value = 9.8;
    app->GetDocument()->SetMathConstants(constants);
    Run(record, [&](LXDataCollectionDlg& dialog) {
        dialog.SetCurrentPage(1);
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            if (step.click != 0)
                Click(dialog, step.click);
            for (int32_t id : step.on)
                EXPECT_TRUE(Sensitive(dialog, id)) << id;
            for (int32_t id : step.off)
                EXPECT_FALSE(Sensitive(dialog, id)) << id;
        }
        // The note repeats the typed count, and a text that is not a number must empty it so that
        // no old count stays on show. The final 2 fits into the 11 samples of the run, so OK
        // accepts it.
        Type(dialog, Trig::kPretriggerEdit, "20");
        EXPECT_NE(Text(dialog, Trig::kPretriggerNote).find("20"), std::string::npos);
        Type(dialog, Trig::kPretriggerEdit, "abc");
        EXPECT_EQ(Text(dialog, Trig::kPretriggerNote), "");
        Type(dialog, Trig::kPretriggerEdit, "2");
        Shoot("collection-setup-triggering-on");
        Click(dialog, LXDialog::kOKButtonID);
    });
    EXPECT_TRUE(record.m_bTriggerEnabled);
    // The record came in with the flag set; choosing the sensor radio has to clear it.
    EXPECT_FALSE(record.m_bKDXFastStart);
    EXPECT_TRUE(record.m_triggerRecord.m_bUseConstant);
    EXPECT_EQ(record.m_triggerRecord.m_constantName, L"g");
    EXPECT_EQ(record.m_triggerRecord.m_preTriggerData, 2u);
}

TEST_F(DataCollectionDialogTest, ChoosingTheTypedValueRadioRunsOnlyItsOwnHandler) {
    // The constant radio goes off when the typed-value radio is chosen; its handler, which takes the
    // constant combo's row (a constant's value, or the constants editor for the edit row), must not
    // run for that.
    AddTriggerSensor();
    int editorRuns = 0;
    // Counts the requests for the constants editor and answers them as cancelled, so the editor
    // does not open and a stray run can be noticed. All other dialogs, the set-up window among
    // them, still go to RunShellDialog. TearDown puts the earlier responder back.
    SetDialogResponder([&](const std::string& name, std::any any) {
        if (name == "OSEditMathConstantsDialog") {
            ++editorRuns;
            return false;
        }
        return RunShellDialog(name, std::move(any));
    });
    for (bool constants : {true, false}) {
        SCOPED_TRACE(constants ? "the document's constant" : "no constants");
        // With one constant a stray handler run would write 9.8 into the value entry. With none it
        // would take the edit row and ask for the editor. The two rounds cover both outcomes.
        SMathConstantList list(constants ? 1 : 0);
        if (constants) {
            list[0].name = L"g";
            list[0].value = 9.8;
        }
        app->GetDocument()->SetMathConstants(list);
        editorRuns = 0;
        GCollectionRecord record = TimeRecord();
        record.m_bTriggerEnabled = true;
        record.m_bKDXFastStart = false;
        record.m_triggerRecord.m_triggerSourceID = static_cast<int32_t>(kSensorSource);
        record.m_triggerRecord.m_triggerChannel = kSensorChannel;
        // The window opens with the constant radio chosen, so the click on the typed-value radio
        // really switches it off.
        record.m_triggerRecord.m_bUseConstant = true;
        std::string value;
        Run(record, [&](LXDataCollectionDlg& dialog) {
            dialog.SetCurrentPage(1);
            // Typed while the constant radio is still on. set_text works on a disabled entry too,
            // and the text has to outlive the switch that follows.
            Type(dialog, Trig::kValueEdit, "12.5");
            Click(dialog, Trig::kManualRadio);
            value = Text(dialog, Trig::kValueEdit);
            Click(dialog, LXDialog::kOKButtonID);
        });
        EXPECT_EQ(editorRuns, 0);
        EXPECT_EQ(value, "12.5");
        EXPECT_FALSE(record.m_triggerRecord.m_bUseConstant);
        EXPECT_DOUBLE_EQ(record.m_triggerRecord.m_triggerValue, 12.5);
    }
}

TEST_F(DataCollectionDialogTest, TheEditRowOpensTheConstantsEditorAndListsItsConstants) {
    AddTriggerSensor();
    // Empties the document's list, so that the editor is what supplies the only constant.
    app->GetDocument()->SetMathConstants(SMathConstantList());
    GCollectionRecord record = TimeRecord();
    record.m_bTriggerEnabled = true;
    record.m_bKDXFastStart = false;
    record.m_triggerRecord.m_triggerSourceID = static_cast<int32_t>(kSensorSource);
    record.m_triggerRecord.m_triggerChannel = kSensorChannel;
    bool editorShown = false;
    int rows = 0;
    std::string value;
    Run(record, [&](LXDataCollectionDlg& dialog) {
        dialog.SetCurrentPage(1);
        // The constants editor's own window, run inside the set-up window's: one constant added.
        WhenShown<LXEditMathConstantsDlg>([&](LXEditMathConstantsDlg& editor) {
            editorShown = true;
            const GEditMathConstantsDlg::SRowIDs& row = GEditMathConstantsDlg::kRows[0];
            // Adds an empty row first; the name and value entries filled below belong to row 0.
            Click(editor, GEditMathConstantsDlg::kAddButton);
            for (const auto& [id, text] : {std::make_pair(row.name, "a"), std::make_pair(row.value, "1.5")}) {
                auto* entry = ControlAs<Gtk::Entry>(editor, id);
                ASSERT_NE(entry, nullptr);
                // Each entry gets the focus before its text changes, as when a user clicks into it
                // and types. Moving to the next entry also takes the focus away from the one
                // before.
                entry->grab_focus();
                entry->set_text(text);
            }
            Click(editor, LXDialog::kOKButtonID);
        });
        // No constants yet: the combo holds only the edit row, which the constant radio takes.
        Click(dialog, Trig::kConstantRadio);
        // Read after the editor has closed, since the click above returns only then. Two rows are
        // the new constant and the edit row; the constant must also be selected, as its 1.5 has
        // reached the value entry.
        auto* combo = ControlAs<Gtk::ComboBox>(dialog, Trig::kConstantPopup);
        rows = combo->get_model()->children().size();
        value = Text(dialog, Trig::kValueEdit);
        Click(dialog, LXDialog::kOKButtonID);
    });
    EXPECT_TRUE(editorShown);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(value, "1.5");
    // The size is asserted before the first element is read, so an empty list ends the test
    // instead of being indexed.
    ASSERT_EQ(app->GetDocument()->GetMathConstants().size(), 1u);
    EXPECT_EQ(app->GetDocument()->GetMathConstants()[0].name, L"a");
    EXPECT_EQ(record.m_triggerRecord.m_constantName, L"a");
}

// ---- The other modes' pages.

// Whether the window's other mode pages build their controls yet.
bool HasModePageControls() {
    // Builds a window on a default record without running it, and looks for one control from each
    // of the four other modes' pages. One missing control is enough for false, and the tests that
    // depend on these pages then skip.
    GCollectionRecord record;
    LXDataCollectionDlg probe(record);
    for (int32_t id : std::vector<int32_t>{GDataCollectionDialog::kEWESecondNameEdit,
                                           GDataCollectionDialog::kSelectedEventsNameEdit,
                                           GDataCollectionDialog::kDigitalEventCountEdit, 2001})
        if (probe.GetControlWidget(id) == nullptr)
            return false;
    return true;
}

TEST_F(DataCollectionDialogTest, TheOtherModesRefusalsShowTheirControl) {
    if (!HasModePageControls())
        GTEST_SKIP() << "the other mode pages have no controls";
    struct Case {
        const char* what;
        std::function<void(GCollectionRecord&)> spoil;
        int32_t focus;
    };
    // The faults are put into the record before the window opens, so OK is clicked without any
    // typing. Each case switches on the option that makes the rule apply: two columns in use,
    // events named without the time, ending after a number of events.
    const Case cases[] = {
        {"a column name used twice",
         [](GCollectionRecord& r) {
             r.m_collectionMode = GCollectionRecord::kModeEventsWithEntry;
             r.m_numEWEColumns = 2;
             r.SetEWEColumnHeader(0, {L"Mass", L"m", L"g"});
             r.SetEWEColumnHeader(1, {L"Mass", L"m", L"g"});
         },
         GDataCollectionDialog::kEWESecondNameEdit},
        {"an event without a name",
         [](GCollectionRecord& r) {
             r.m_collectionMode = GCollectionRecord::kModeSelectedEvents;
             r.m_bSelectedEventUseTime = false;
             r.m_selectedEventHeader.m_name.clear();
         },
         GDataCollectionDialog::kSelectedEventsNameEdit},
        {"ending after no events",
         [](GCollectionRecord& r) {
             r.m_collectionMode = GCollectionRecord::kModeDigitalEvents;
             r.m_bEndDigitalAfterNum = true;
             r.m_numDigitalEvents = 0;
         },
         GDataCollectionDialog::kDigitalEventCountEdit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StScriptMessageBoxes boxes;
        GCollectionRecord record = TimeRecord();
        c.spoil(record);
        // Taken after the case has set its mode, so the last check compares with the mode the
        // window was opened on.
        const int32_t mode = record.m_collectionMode;
        bool focused = false;
        int page = -2;
        const bool confirmed = Run(record, [&](LXDataCollectionDlg& dialog) {
            Click(dialog, LXDialog::kOKButtonID);
            RunMainLoopFor(50);
            // Starts from -2 and must become 0, the single page these modes have.
            page = dialog.GetCurrentPage();
            focused = Focused(dialog, c.focus);
            Click(dialog, LXDialog::kCancelButtonID);
        });
        EXPECT_FALSE(confirmed);
        EXPECT_EQ(page, 0);
        EXPECT_TRUE(focused);
        EXPECT_FALSE(boxes.Requests().empty());
        EXPECT_EQ(record.m_collectionMode, mode);
    }
}

TEST_F(DataCollectionDialogTest, AStoreMaximumBeyondThirtyTwoBitsIsRefused) {
    if (!HasModePageControls())
        GTEST_SKIP() << "the full-spectrum page has no controls";
    StScriptMessageBoxes boxes;
    GCollectionRecord record = TimeRecord();
    record.m_collectionMode = GCollectionRecord::kModeFullSpectrum;
    // A small value that neither cutting nor wrapping the typed number could produce, so an
    // unchanged 7 means that nothing was stored.
    record.m_storeLatestMax = 7;
    bool stayed = false;
    const bool confirmed = Run(record, [&](LXDataCollectionDlg& dialog) {
        // 99999999999 is above 4294967295, the largest 32-bit number. Cut to the edge it would be
        // stored as 4294967295, and wrapped as 1215752191; both would be a number the user did not
        // type.
        Type(dialog, 2001, "99999999999");
        Click(dialog, LXDialog::kOKButtonID);
        stayed = dialog.get_visible();
        dialog.response(Gtk::RESPONSE_CANCEL);
    });
    EXPECT_FALSE(confirmed);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(record.m_storeLatestMax, 7u) << "never cut to the edge without a word";
    // One message and no more, and it has to name the field it is about.
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_NE(boxes.Requests()[0].message.find(L"Keep at most"), std::wstring::npos);
}

// ---- The notes of every page.

// The scrolled area the widget lies in, or null.
Gtk::ScrolledWindow* ScrolledAreaOf(Gtk::Widget& widget) {
    // Starts at the parent and stops at the nearest scrolled area, so with nested areas the inner
    // one counts, as that is the one that limits what is seen.
    for (Gtk::Widget* up = widget.get_parent(); up != nullptr; up = up->get_parent())
        if (auto* scroll = dynamic_cast<Gtk::ScrolledWindow*>(up))
            return scroll;
    return nullptr;
}

// What of the note cannot be seen, or nothing: its lines lie within its place, or within the range of
// the scrolled area it is in, which then shows its scroll bar.
std::string Unseen(Gtk::Widget& widget) {
    const Gtk::Allocation a = widget.get_allocation();
    int width = 0;
    int height = 0;
    if (auto* label = dynamic_cast<Gtk::Label*>(&widget)) {
        // The layout's pixel size is what the text needs as it is wrapped now; the allocation is
        // what the label was given.
        label->get_layout()->get_pixel_size(width, height);
    } else if (auto* view = dynamic_cast<Gtk::TextView*>(&widget)) {
        int y = 0;
        // For a text view the height is where the last line ends: a last line at y 48 that is 16
        // high gives 64. The width is set to the view's own, so the width test below does not
        // judge text views.
        view->get_line_yrange(view->get_buffer()->end(), y, height);
        height += y;
        width = a.get_width();
    } else {
        // Entries, buttons and other controls are not notes and have nothing to report.
        return std::string();
    }
    const auto size = [](int w, int h) { return std::to_string(w) + "x" + std::to_string(h); };
    // A label must fit its own allocation even inside a scrolled area: scrolling moves the whole
    // label but does not bring back lines that were cut from it.
    if (width > a.get_width() || (dynamic_cast<Gtk::Label*>(&widget) != nullptr && height > a.get_height()))
        return "lines of " + size(width, height) + " in a place of " + size(a.get_width(), a.get_height());
    Gtk::ScrolledWindow* scroll = ScrolledAreaOf(widget);
    // Inside a scrolled area the visible height is the adjustment's page size, not the widget's
    // allocation, which may be far taller than what shows.
    const int shown =
        scroll != nullptr ? static_cast<int>(scroll->get_vadjustment()->get_page_size()) : a.get_height();
    if (height <= shown)
        return std::string();
    // Text taller than the visible part is accepted only if the user can reach it. With 64 px of
    // text and 40 shown, the bar must be visible and the range must extend to at least 64.
    if (scroll != nullptr && scroll->get_vscrollbar()->get_visible() &&
        scroll->get_vadjustment()->get_upper() >= height)
        return std::string();
    return "lines of " + std::to_string(height) + " px where " + std::to_string(shown) +
           " px show and nothing scrolls to the rest";
}

// Each note of each page of the window, shown in turn: its id and what of it cannot be seen.
std::vector<std::string> UnseenNotes(LXDataCollectionDlg& dialog, const std::string& shot) {
    std::vector<std::string> unseen;
    for (int page = 0; page < dialog.GetNotebook().get_n_pages(); ++page) {
        // The page has to be the current one, since GTK does not map the others. The screenshot
        // call after it also runs the main loop, so the sizes read below belong to this page's
        // finished layout.
        dialog.SetCurrentPage(page);
        Shoot(shot + "-" + std::to_string(page));
        for (const auto& [id, widget] : dialog.m_controls) {
            // Passes over controls of other pages and hidden ones, whose allocations say nothing
            // about what the user sees.
            if (!IsOnPage(dialog, id, page) || !widget->is_drawable())
                continue;
            const std::string fault = Unseen(*widget);
            if (!fault.empty())
                unseen.push_back("page " + std::to_string(page) + " control " + std::to_string(id) + ": " +
                                 fault + " (" + Text(dialog, id) + ")");
        }
    }
    return unseen;
}

class DataCollectionNotesTest : public DataCollectionDialogTest {
protected:
    void SetUp() override {
        // Comes first because the sources are added to the brain it fetches.
        DataCollectionDialogTest::SetUp();
        // A balance that weighs once a second and a GPS receiver that fixes once in two, on the
        // long port names of a serial folder.
        balance = guicollect::AddLimitedSource(*brain, kTypeSourceKDXOhausScoutPro,
                                               L"/tmp/tmp.Xk3v9QeLmZ/ports/ttyUSB38", 1.0);
        gps = guicollect::AddLimitedSource(*brain, kTypeSourceKDXKGPS, L"/tmp/tmp.Xk3v9QeLmZ/ports/ttyACM37",
                                           2.0);
        // An id of 0 means the source was not added; without it the tests would look for notes
        // that cannot appear.
        ASSERT_NE(balance, 0u);
        ASSERT_NE(gps, 0u);
    }
    void TearDown() override {
        // The sources go while the application's window and brain are still up, before the base
        // class takes them down.
        guicollect::RemoveSources(*brain, {balance, gps});
        DataCollectionDialogTest::TearDown();
    }
    // Taken from the brain and not spelled out, so the expected notes hold the same name the page
    // writes.
    std::string Description(uint32_t id) {
        return WideToUTF8String(guicollect::SourceDescription(*brain, id));
    }

    uint32_t balance = 0;
    uint32_t gps = 0;
};

// A run of 180 s at the rate: the time page says which source cannot keep it and what each of them
// will collect, every line of it shown.
TEST_F(DataCollectionNotesTest, TheTimePageShowsEachSourcesLimitAndCountWhole) {
    // At 1 sample/s the balance keeps up, so only the receiver is named: 180 * 0.5 + 1 = 91
    // samples. At 5 samples/s both are too slow, and the balance collects 180 * 1 + 1 = 181.
    const struct {
        const char* rate;
        std::vector<std::string> notes; // {B}: the balance's description, {G}: the receiver's
    } cases[] = {
        {"1",
         {"{G} cannot collect faster than 0.5 samples/s for this run.",
          "{G} will collect at 0.5 samples/s: 91 samples."}},
        {"5",
         {"{B} cannot collect faster than 1 sample/s for this run.",
          "{G} cannot collect faster than 0.5 samples/s for this run.",
          "{B} will collect at 1 sample/s: 181 samples.", "{G} will collect at 0.5 samples/s: 91 samples."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("rate ") + c.rate);
        GCollectionRecord record = TimeRecord();
        record.SetMaxDuration(180.0);
        std::string warnings;
        std::string count;
        std::vector<std::string> unseen;
        Run(record, [&](LXDataCollectionDlg& dialog) {
            Type(dialog, kTimePanelRate, c.rate);
            count = Text(dialog, kTimePanelSampleCount);
            warnings = Text(dialog, kTimePanelWarning);
            unseen = UnseenNotes(dialog, std::string("collection-notes-rate-") + c.rate);
            Click(dialog, LXDialog::kCancelButtonID);
        });
        // The count shown follows the rate the user asked for, not the slower sources: 180 * 1 + 1
        // = 181 and 180 * 5 + 1 = 901. The rate is compared as a std::string, since comparing two
        // char pointers would compare addresses.
        EXPECT_EQ(count, c.rate == std::string("1") ? "181" : "901");
        // A copy of the note, because the marks are replaced in it by the descriptions of this
        // run's sources.
        for (std::string note : c.notes) {
            for (const auto& [mark, id] : {std::pair<std::string, uint32_t>{"{B}", balance}, {"{G}", gps}})
                if (const size_t at = note.find(mark); at != std::string::npos)
                    note.replace(at, mark.size(), Description(id));
            EXPECT_NE(warnings.find(note), std::string::npos) << note << "\nin: " << warnings;
        }
        EXPECT_EQ(unseen, std::vector<std::string>{});
    }
}

// In every mode, with both sources saying what they say of it, no note of any page is cut off.
TEST_F(DataCollectionNotesTest, EveryNoteOfEveryModesPagesShowsWhole) {
    for (int32_t mode = GCollectionRecord::kModeTime; mode <= GCollectionRecord::kModeFullSpectrum; ++mode) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        GCollectionRecord record = TimeRecord();
        record.m_collectionMode = mode;
        // 0.2 s per sample is 5 samples/s, above the limits of both sources, so each has something
        // to report.
        record.SetDeltaT(0.2);
        record.m_bTriggerEnabled = true;
        // A six-digit count makes the pre-trigger note long, which tests the room it is given.
        record.m_triggerRecord.m_preTriggerData = 123456;
        std::vector<std::string> unseen;
        Run(record, [&](LXDataCollectionDlg& dialog) {
            unseen = UnseenNotes(dialog, "collection-notes-mode-" + std::to_string(mode));
            Click(dialog, LXDialog::kCancelButtonID);
        });
        EXPECT_EQ(unseen, std::vector<std::string>{});
    }
}

// Each row of the triggering page's sensor list shows whole in the list's cell when chosen: the cell
// gets the room its text asks for. The balance's and the receiver's sensors are named after their
// sources on the long port names.
TEST_F(DataCollectionNotesTest, TheTriggerSensorListShowsEachSensorsWholeName) {
    guicollect::AddTriggerSensor(*brain, balance, 1, L"Mass");
    guicollect::AddTriggerSensor(*brain, gps, 1, L"Altitude");
    guicollect::AddTriggerSensor(*brain, gps, 2, L"Speed");
    GCollectionRecord record = TimeRecord();
    record.m_bTriggerEnabled = true;
    std::vector<std::string> rows;
    std::vector<std::string> cut;
    Run(record, [&](LXDataCollectionDlg& dialog) {
        dialog.SetCurrentPage(1);
        // The cell is the combo's child and holds the chosen row's text. Both casts are checked,
        // and a failure here is only recorded, so the play still reaches Cancel below.
        auto* combo = dynamic_cast<Gtk::ComboBoxText*>(dialog.GetControlWidget(Trig::kSensorPopup));
        auto* cell = combo != nullptr ? dynamic_cast<Gtk::CellView*>(combo->get_child()) : nullptr;
        if (cell == nullptr) {
            ADD_FAILURE() << "no sensor list with a cell";
        } else {
            for (int row = 0; row < static_cast<int>(combo->get_model()->children().size()); ++row) {
                combo->set_active(row);
                // The cell is laid out anew for each row's text, so the loop has to run before the
                // request and the allocation are compared.
                RunMainLoopFor(20);
                if (row == 0)
                    Shoot("collection-trigger-sensors");
                const std::string text = combo->get_active_text();
                rows.push_back(text);
                const Gtk::Requisition asked = cell->size_request();
                const Gtk::Allocation given = cell->get_allocation();
                if (asked.width > given.get_width() || asked.height > given.get_height())
                    cut.push_back(text + ": " + std::to_string(asked.width) + "x" +
                                  std::to_string(asked.height) + " in " + std::to_string(given.get_width()) +
                                  "x" + std::to_string(given.get_height()));
            }
            // The rows of the list as it pops up.
            combo->popup();
            // The list needs time to appear; before that its rows have no allocation to measure.
            RunMainLoopFor(100);
            Shoot("collection-trigger-sensor-list");
            // GTK attaches a combo's popup menu to the combo, and this call lists the menus
            // attached. The list belongs to GTK and must not be freed here. Without a menu nothing
            // is counted, and the expectation of three rows fails.
            GList* menus = gtk_menu_get_for_attach_widget(GTK_WIDGET(combo->gobj()));
            GtkWidget* menu = menus != nullptr ? GTK_WIDGET(menus->data) : nullptr;
            int listed = 0;
            for (GList* item = GTK_IS_MENU(menu) ? GTK_MENU_SHELL(menu)->children : nullptr; item != nullptr;
                 item = item->next) {
                GtkWidget* shown = gtk_bin_get_child(GTK_BIN(item->data));
                // Only items that show a cell view are rows of the list; anything else in the
                // menu, such as a separator, is passed over.
                if (!GTK_IS_CELL_VIEW(shown))
                    continue;
                ++listed;
                GtkRequisition asked;
                gtk_widget_size_request(shown, &asked);
                const GtkAllocation given = shown->allocation;
                if (asked.width > given.width || asked.height > given.height)
                    cut.push_back("list row " + std::to_string(listed) + ": " + std::to_string(asked.width) +
                                  "x" + std::to_string(asked.height) + " in " + std::to_string(given.width) +
                                  "x" + std::to_string(given.height));
            }
            EXPECT_EQ(listed, 3);
            // The popup holds the pointer and keyboard while it is up, so it is closed and the
            // loop run before Cancel is clicked.
            combo->popdown();
            RunMainLoopFor(50);
        }
        Click(dialog, LXDialog::kCancelButtonID);
    });
    EXPECT_EQ(rows.size(), 3u);
    EXPECT_EQ(cut, std::vector<std::string>{});
}

// The lines of a text, without their line ends.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = text.find('\n'); start <= text.size(); end = text.find('\n', start)) {
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        // Without a further line end the rest of the text was just taken, and `end` could not be
        // used to move on.
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

// Two older interfaces added without hardware and then on ports, each with a photogate on both
// digital channels: each says its own note of the event modes.
class DataCollectionPhotogatesTest : public DataCollectionDialogTest {
protected:
    void SetUp() override {
        DataCollectionDialogTest::SetUp();
        // The interfaces are added in a fixed order and their ids kept in that order, which the
        // test uses to match note lines to interfaces. An id is stored only once it is known to be
        // valid.
        for (const wchar_t* port : {L"/dev/ttyS40", L"/dev/ttyS41"}) {
            const uint32_t id = guicollect::AddInterfaceWithPhotogates(*brain, port);
            ASSERT_NE(id, 0u);
            interfaces.push_back(id);
        }
    }
    void TearDown() override {
        // Removes the interfaces before the base class clears the brain's sensors and closes the
        // window.
        guicollect::RemoveSources(*brain, interfaces);
        DataCollectionDialogTest::TearDown();
    }

    std::vector<uint32_t> interfaces;
};

TEST_F(DataCollectionPhotogatesTest, EachInterfacesNoteTakesALineOfItsOwn) {
    // The three event modes each have their own page and their own info field; the time and
    // full-spectrum modes are not part of this test.
    const struct {
        int32_t mode;
        int32_t info;
    } pages[] = {
        {GCollectionRecord::kModeEventsWithEntry, kEWEPanelInfo},
        {GCollectionRecord::kModeSelectedEvents, kSEPanelInfo},
        {GCollectionRecord::kModeDigitalEvents, kDigitalPanelInfo},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE("mode " + std::to_string(page.mode));
        GCollectionRecord record = TimeRecord();
        record.m_collectionMode = page.mode;
        std::string notes;
        std::vector<std::string> unseen;
        Run(record, [&](LXDataCollectionDlg& dialog) {
            // Read before the pages are walked, from the window as it opened.
            notes = Text(dialog, page.info);
            unseen = UnseenNotes(dialog, "collection-photogates-mode-" + std::to_string(page.mode));
            Click(dialog, LXDialog::kCancelButtonID);
        });
        const std::vector<std::string> lines = Lines(notes);
        // Two interfaces must give exactly two lines: fewer means notes were run together, more
        // means one was broken by a line end. The assertion also keeps the index below within both
        // vectors.
        ASSERT_EQ(lines.size(), interfaces.size()) << notes;
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string description =
                WideToUTF8String(guicollect::SourceDescription(*brain, interfaces[i]));
            // The first line must name the first interface added and the second line the second,
            // so the order of the notes is checked too.
            EXPECT_NE(lines[i].find(description), std::string::npos) << lines[i];
        }
        EXPECT_EQ(unseen, std::vector<std::string>{});
    }
}

} // namespace
