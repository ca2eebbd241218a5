// The preferences window under Xvfb: opened from its menu item over the running program, the two
// Browse buttons and what Cancel leaves, the default precision's rows under either kind, the enabling
// rules of the start-up and curve-fit boxes, the radio groups, the toolbar message, and the marks of
// preferences fixed by the installation.
#include "GuiAppWindowFixture.h"
#include "GuiDialogSupport.h"
#include "GuiPageWindow.h"
#include "GuiTestSupport.h"
#include "TestSupport.h"

#include "Linux/gtk/dialogs/preferences/LXPrefsDlg.h"
#include "app/GApplicationBrain.h"
#include "app/GMainWindow.h"
#include "app/GMenuDispatcher.h"
#include "app/GMenuEnabling.h"
#include "app/GPreferences.h"
#include "core/GFileChooser.h"
#include "core/GFileRef.h"
#include "core/GHelpTopics.h"
#include "core/GMessenger.h"
#include "core/GTextUtils_Convert.h"
#include "dialogs/preferences/GPrefsDialog.h"

#include <gtest/gtest.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/label.h>
#include <gtkmm/togglebutton.h>

#include <deque>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using guidialog::Click;
using guidialog::ControlAs;
using guidialog::WhenShown;
using P = GPrefsDialog;

// Also false when the id names no toggle button. Check boxes and radio buttons both derive from
// Gtk::ToggleButton, so this reads either kind.
bool IsOn(LXDialog& dialog, int32_t id) {
    auto* button = ControlAs<Gtk::ToggleButton>(dialog, id);
    return button != nullptr && button->get_active();
}

// is_sensitive() counts the widget's parents too, so a control greyed through its container reads
// as greyed.
bool IsSensitive(LXDialog& dialog, int32_t id) {
    Gtk::Widget* widget = dialog.GetControlWidget(id);
    return widget != nullptr && widget->is_sensitive();
}

// The text a control shows: a label's text, a button's caption.
std::string ShownText(LXDialog& dialog, int32_t id) {
    if (auto* label = ControlAs<Gtk::Label>(dialog, id))
        return label->get_text();
    if (auto* button = ControlAs<Gtk::Button>(dialog, id))
        return button->get_label();
    return "<none>";
}

// Rows stays at -1 when the id has no combo box. GTK also answers -1 for a list with no active
// row, so chosen alone does not tell the two apart.
struct SPopup {
    int rows = -1;
    int chosen = -1;
    std::string chosenText;
};

SPopup Popup(LXDialog& dialog, int32_t id) {
    SPopup popup;
    if (auto* combo = ControlAs<Gtk::ComboBoxText>(dialog, id)) {
        popup.rows = static_cast<int>(combo->get_model()->children().size());
        popup.chosen = combo->get_active_row_number();
        popup.chosenText = combo->get_active_text();
    }
    return popup;
}

// Answers the file and folder choosers from the script (an empty path cancels) while alive.
class StChoosers {
public:
    explicit StChoosers(std::deque<std::wstring> paths) : fPaths(std::move(paths)) {
        // The responder holds this object's address, so it must not stay installed once the object
        // is gone; the destructor puts the previous one back.
        fPrevious = SetFileChooserResponder([this](const SFileChooserRequest& request) {
            // Requests are recorded before the script is consulted, so a chooser opened after the
            // paths run out is still counted.
            fKinds.push_back(request.kind);
            fFolders.push_back(request.folder);
            SFileChooserAnswer answer;
            if (!fPaths.empty()) {
                answer.path = fPaths.front();
                fPaths.pop_front();
                // GTK's response codes: -6 is Cancel and -5 is OK.
                answer.response = answer.path.empty() ? -6 : -5;
            }
            return answer;
        });
    }
    ~StChoosers() { SetFileChooserResponder(fPrevious); }
    std::vector<EFileChooserKind> fKinds;
    std::vector<std::wstring> fFolders; // where each chooser opened

private:
    std::deque<std::wstring> fPaths;
    FileChooserResponder fPrevious;
};

// Every preference the window edits, to compare before and after a run.
auto Edited(const GPreferences& p) {
    // make_tuple copies the values, so a snapshot taken before a run keeps the old ones when the
    // preferences change; std::tie would only refer to them. A preference left out of this list
    // goes unnoticed by the comparisons.
    return std::make_tuple(
        p.m_startupFileRef.GetPathName(), p.m_defaultFolderRef.GetPathName(), p.m_bStartupFile,
        p.m_bStartupFileReadOnly, p.m_bStartupFileForFileNew, p.m_bAllowAutomaticCurveFit,
        p.m_nDefaultFitPrecision, p.m_bDefaultFitPrecisionDecimal, p.GetLargeText(), p.m_bThickGraphLines,
        p.m_bGraphRainbowAsStrip, p.m_bLargeToolbars, p.m_bToolbarLabels, p.m_bAutomaticNewFileEnabled,
        p.m_bAutomaticOpenedFileEnabled, p.m_bEnableMDLiveReadouts, p.m_bShowMostRecentFiles,
        p.m_bNewDataSetTemplate, p.m_bAutoSaveEnabled, p.m_bAutomaticallyStoreRuns, p.m_nUndoLevels,
        p.m_bColorFamilySame, p.m_bMoveTableSelectionDown);
}

// Both path preferences start inside a test folder, so a test can compare them with exact paths.
// The edits go straight to the running program's own preferences object, which is why tests with
// several cases set their starting values again in each one.
class PrefsDlgTest : public guidialog::AppWindowTest {
protected:
    void SetUp() override {
        // The base class goes first: app is used right after it.
        AppWindowTest::SetUp();
        prefs = app->GetPreferences();
        ASSERT_NE(prefs, nullptr);
        folder = Wide(MakeTestFolder("prefs-dialog"));
        prefs->m_startupFileRef = GFileRef(folder + L"/startup.ckdx");
        prefs->m_defaultFolderRef = GFileRef(folder + L"/", 1);
    }
    // Runs the window as the controller does, the user played by the action; answers the launcher.
    bool Run(std::function<void(LXPrefsDlg&)> play) {
        // The action is registered before the window runs, because the call below returns only
        // when the window has been answered. The action therefore has to end the window itself,
        // with 10000 (OK), 10001 (Cancel) or a response, and it may capture the test's locals by
        // reference.
        WhenShown<LXPrefsDlg>(std::move(play));
        return app->OSRunPreferencesDialog();
    }

    GPreferences* prefs = nullptr;
    std::wstring folder;
};

} // namespace

// Goes through the menu command instead of Run, so the item's enabling and its dispatch are
// covered as well.
TEST_F(PrefsDlgTest, TheMenuItemOpensItAndHelpShowsItsPage) {
    ASSERT_TRUE(IsMenuItemEnabled(L"Pref"));
    std::vector<std::wstring> opened;
    const HelpPageOpener previousOpener =
        SetHelpPageOpener([&opened](const std::wstring& path) { opened.push_back(path); });
    std::string title;
    // Starts as true so that the check for no warning fails if the window never opens.
    bool warningShown = true;
    WhenShown<LXPrefsDlg>([&](LXPrefsDlg& dialog) {
        title = dialog.get_title();
        warningShown = dialog.GetControlWidget(P::kOverriddenWarning)->get_visible();
        RunMainLoopFor(100);
        SaveScreenShot("preferences");
        // 2153 is Help. It must leave the window open, since Cancel is clicked next.
        Click(dialog, 2153);
        Click(dialog, 10001);
    });
    GMenuDispatcher().Dispatch(L"Pref");
    DeliverAllPendingMessages();
    EXPECT_EQ(title, "Preferences");
    // Every preference is settable here: no warning.
    EXPECT_FALSE(warningShown);
    // Restored ahead of the ASSERT below: a failed ASSERT leaves the test at once, and the opener
    // would go on pointing at a vector that no longer exists.
    SetHelpPageOpener(previousOpener);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(opened[0].find(L"UserPreferences.html"), std::wstring::npos) << WideToUTF8String(opened[0]);
}

// Both choosers are answered in every case, and what differs is how the window ends. The labels
// must follow the choice even when the preferences in the end do not.
TEST_F(PrefsDlgTest, BrowseChoicesShowAndOnlyOKStoresThem) {
    const std::wstring file = folder + L"/other.ckdx";
    const std::wstring chosenFolder = folder + L"/labs/";
    struct Case {
        const char* name;
        std::deque<std::wstring> answers;
        std::function<void(LXPrefsDlg&)> end;
        bool answer;
        bool stored;
    };
    const Case cases[] = {
        {"Cancel after both choices",
         {file, chosenFolder},
         [](LXPrefsDlg& d) { Click(d, 10001); },
         false,
         false},
        {"closing the window after both choices",
         {file, chosenFolder},
         [](LXPrefsDlg& d) { d.response(Gtk::RESPONSE_DELETE_EVENT); },
         false,
         false},
        {"OK after both choices", {file, chosenFolder}, [](LXPrefsDlg& d) { Click(d, 10000); }, true, true},
        {"OK after cancelled choosers", {L"", L""}, [](LXPrefsDlg& d) { Click(d, 10000); }, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each case, because the OK case stores new paths. The snapshot has to come
        // after these lines, or it would hold the previous case's result.
        prefs->m_startupFileRef = GFileRef(folder + L"/startup.ckdx");
        prefs->m_defaultFolderRef = GFileRef(folder + L"/", 1);
        // With the start-up box off, Browse and the file's label would be greyed.
        prefs->m_bStartupFile = true;
        const auto before = Edited(*prefs);
        StChoosers choosers(c.answers);
        std::string fileShown, folderShown;
        const bool answer = Run([&](LXPrefsDlg& dialog) {
            Click(dialog, P::kBrowse);
            Click(dialog, P::kBrowseForFolder);
            // Read before the window is ended, while its controls still show the choice.
            fileShown = ShownText(dialog, P::kStartupFileName);
            folderShown = ShownText(dialog, P::kDefaultFolder);
            c.end(dialog);
        });
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(choosers.fKinds, (std::vector<EFileChooserKind>{EFileChooserKind::kOpenFile,
                                                                  EFileChooserKind::kSelectFolder}));
        // Choose Folder opens on the folder the preferences hold.
        ASSERT_EQ(choosers.fFolders.size(), 2u);
        EXPECT_EQ(choosers.fFolders[1], folder + L"/");
        // An empty first answer means that both choosers were cancelled, so the labels must still
        // show the starting paths.
        const bool chose = !c.answers.front().empty();
        // The path labels show what was chosen (a label drops underscores: none in these paths).
        EXPECT_EQ(fileShown, WideToUTF8String(chose ? file : folder + L"/startup.ckdx"));
        EXPECT_EQ(folderShown, WideToUTF8String(chose ? chosenFolder : folder + L"/"));
        if (c.stored) {
            EXPECT_EQ(prefs->m_startupFileRef.GetPathName(), file);
            EXPECT_EQ(prefs->m_defaultFolderRef.GetPathName(), chosenFolder);
        } else {
            // Reached after Cancel, after closing, and after OK with cancelled choosers. In the
            // last case OK does store, but from untouched controls, so every value must come back
            // as it was.
            EXPECT_EQ(Edited(*prefs), before);
        }
    }
}

// The list has 11 rows for decimal places (0 to 10, row = number) and 10 for significant figures
// (1 to 10, row = number - 1). A switch of kind keeps the number, not the row: 4 sits in row 4 as
// decimal places and in row 3 as significant figures. A stored 0 has no row among significant
// figures, so the first row shows and OK stores 1.
TEST_F(PrefsDlgTest, ThePrecisionRowFollowsTheKindAndOKStoresTheNumberShown) {
    struct Case {
        const char* name;
        int32_t stored;
        bool decimal;
        int32_t click; // a precision-kind radio clicked, or 0
        int rows;
        // Counted from 0, as GTK does.
        int row;
        int32_t storedAfter;
        bool decimalAfter;
    };
    // IDSX_0 and IDSX_1 to IDSX_MAX_PRECISION ("10").
    const Case cases[] = {
        {"4 in decimal places", 4, true, 0, 11, 4, 4, true},
        {"4 in significant figures", 4, false, 0, 10, 3, 4, false},
        {"4, switched to significant figures", 4, true, P::kSignificantFigures, 10, 3, 4, false},
        {"4, switched to decimal places", 4, false, P::kDecimalPlaces, 11, 4, 4, true},
        {"4, decimal places clicked again", 4, true, P::kDecimalPlaces, 11, 4, 4, true},
        {"0 in significant figures", 0, false, 0, 10, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prefs->m_nDefaultFitPrecision = c.stored;
        prefs->m_bDefaultFitPrecisionDecimal = c.decimal;
        SPopup shown;
        // Both start as the opposite of what is expected, so a window that never opened cannot
        // pass.
        bool decimalOn = !c.decimalAfter, sigFigsOn = c.decimalAfter;
        EXPECT_TRUE(Run([&](LXPrefsDlg& dialog) {
            if (c.click != 0)
                Click(dialog, c.click);
            // Read after the click, which may have refilled the list for the other kind.
            shown = Popup(dialog, P::kDisplayedPrecision);
            decimalOn = IsOn(dialog, P::kDecimalPlaces);
            sigFigsOn = IsOn(dialog, P::kSignificantFigures);
            Click(dialog, 10000);
        }));
        EXPECT_EQ(shown.rows, c.rows);
        EXPECT_EQ(shown.chosen, c.row);
        EXPECT_EQ(decimalOn, c.decimalAfter);
        EXPECT_EQ(sigFigsOn, !c.decimalAfter);
        EXPECT_EQ(prefs->m_nDefaultFitPrecision, c.storedAfter);
        EXPECT_EQ(prefs->m_bDefaultFitPrecisionDecimal, c.decimalAfter);
    }
}

// Greying is a matter of display: the values under a switched-off box are still stored by OK. The
// dependent controls are therefore changed first, and their boxes are switched off afterwards.
TEST_F(PrefsDlgTest, TheStartupAndCurveFitBoxesGreyTheirControlsWhichOKStillReads) {
    prefs->m_bStartupFile = true;
    prefs->m_bStartupFileReadOnly = true;
    prefs->m_bStartupFileForFileNew = false;
    prefs->m_bAllowAutomaticCurveFit = true;
    prefs->m_nDefaultFitPrecision = 3;
    prefs->m_bDefaultFitPrecisionDecimal = true;
    const int32_t startupControls[] = {P::kStartupFileName, P::kStartupReadOnly, P::kStartupFileForNew,
                                       P::kBrowse, P::kStartupFileCaption};
    const int32_t fitControls[] = {P::kDisplayedPrecision, P::kDecimalPlaces, P::kSignificantFigures};
    std::vector<bool> startupOn, startupOff, fitOn, fitOff;
    bool captionSensitive = false;
    EXPECT_TRUE(Run([&](LXPrefsDlg& dialog) {
        for (int32_t id : startupControls)
            startupOn.push_back(IsSensitive(dialog, id));
        for (int32_t id : fitControls)
            fitOn.push_back(IsSensitive(dialog, id));
        // Read-only goes from on to off and the new-file box from off to on, so each stored value
        // differs from its start and cannot pass by being left alone.
        Click(dialog, P::kStartupReadOnly);
        Click(dialog, P::kStartupFileForNew);
        Click(dialog, P::kStartupFile);
        Click(dialog, P::kSignificantFigures);
        Click(dialog, P::kAllowCurveFit);
        for (int32_t id : startupControls)
            startupOff.push_back(IsSensitive(dialog, id));
        for (int32_t id : fitControls)
            fitOff.push_back(IsSensitive(dialog, id));
        // The precision caption stays sensitive while its list is greyed, unlike the start-up
        // file's caption, which is among the controls that grey.
        captionSensitive = IsSensitive(dialog, P::kPrecisionCaption);
        Click(dialog, 10000);
    }));
    // The counts 5 and 3 are the lengths of the two id lists above and must change with them.
    EXPECT_EQ(startupOn, std::vector<bool>(5, true));
    EXPECT_EQ(startupOff, std::vector<bool>(5, false));
    EXPECT_EQ(fitOn, std::vector<bool>(3, true));
    EXPECT_EQ(fitOff, std::vector<bool>(3, false));
    EXPECT_TRUE(captionSensitive);
    EXPECT_FALSE(prefs->m_bStartupFile);
    EXPECT_FALSE(prefs->m_bStartupFileReadOnly);
    EXPECT_TRUE(prefs->m_bStartupFileForFileNew);
    EXPECT_FALSE(prefs->m_bAllowAutomaticCurveFit);
    EXPECT_FALSE(prefs->m_bDefaultFitPrecisionDecimal);
    // The number survives the switch to significant figures: 3 moves from row 3 to row 2 and is
    // stored as 3 again.
    EXPECT_EQ(prefs->m_nDefaultFitPrecision, 3);
}

TEST_F(PrefsDlgTest, RadioGroupsTakeTheClickedButtonAndIgnoreTheProgramsOwnClicks) {
    prefs->m_bColorFamilySame = true;
    prefs->m_bMoveTableSelectionDown = true;
    prefs->m_bDefaultFitPrecisionDecimal = true;
    std::vector<bool> states;
    SPopup precision;
    EXPECT_TRUE(Run([&](LXPrefsDlg& dialog) {
        Click(dialog, P::kOneColorPerDataSet);
        // Right, down, then right again: the pair has to release a button that was chosen before
        // and take it back.
        Click(dialog, P::kEnterRight);
        Click(dialog, P::kEnterDown);
        Click(dialog, P::kEnterRight);
        for (int32_t id : {P::kColorFamilySame, P::kOneColorPerDataSet, P::kEnterDown, P::kEnterRight})
            states.push_back(IsOn(dialog, id));
        // While the program changes controls a click reaches no handler: the list stays decimal.
        ++dialog.m_suppressionDepth;
        // Had the handler run, the list would have been refilled with the 10 rows of significant
        // figures; 11 rows show that it did not.
        Click(dialog, P::kSignificantFigures);
        // The depth is a counter, so it must be lowered as often as it was raised, or the clicks
        // below, OK among them, would reach no handler either.
        --dialog.m_suppressionDepth;
        precision = Popup(dialog, P::kDisplayedPrecision);
        // Clicked with the handlers working again, so that OK stores the kind the list shows.
        Click(dialog, P::kDecimalPlaces);
        Click(dialog, 10000);
    }));
    EXPECT_EQ(states, (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(precision.rows, 11);
    EXPECT_FALSE(prefs->m_bColorFamilySame);
    EXPECT_FALSE(prefs->m_bMoveTableSelectionDown);
    EXPECT_TRUE(prefs->m_bDefaultFitPrecisionDecimal);
}

TEST_F(PrefsDlgTest, EachChangedToolbarBoxSendsOneToolbarMessage) {
    struct Case {
        const char* name;
        bool largeToolbars;
        // True when the labels box is clicked. It starts on, so a click turns the labels off,
        // hence the negated check at the end.
        bool labels;
        int32_t messages;
    };
    const Case cases[] = {
        {"both changed", true, true, 2},
        {"large toolbars changed", true, false, 1},
        {"neither changed", false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prefs->m_bLargeToolbars = false;
        prefs->m_bToolbarLabels = true;
        // The window's count keeps running from case to case, so the difference is what gets
        // compared.
        const int32_t before = app->GetMainWindow()->GetDeviceUpdateCount();
        EXPECT_TRUE(Run([&](LXPrefsDlg& dialog) {
            if (c.largeToolbars)
                Click(dialog, P::kLargeToolbars);
            if (c.labels)
                Click(dialog, P::kToolbarText);
            Click(dialog, 10000);
        }));
        // The messages have to be delivered before the count is read.
        DeliverAllPendingMessages();
        EXPECT_EQ(app->GetMainWindow()->GetDeviceUpdateCount() - before, c.messages);
        EXPECT_EQ(prefs->m_bLargeToolbars, c.largeToolbars);
        EXPECT_EQ(prefs->m_bToolbarLabels, !c.labels);
    }
}

// A fixed preference gets " *" after its caption, on both buttons of a radio pair, and the
// controls stay usable. A pop-up or a path carries the mark on its separate caption.
TEST_F(PrefsDlgTest, PreferencesFixedByTheInstallationAreMarkedAndTheWarningShows) {
    struct Case {
        const char* name;
        std::vector<int32_t> fixed;
        std::vector<int32_t> marked;
    };
    const Case cases[] = {
        {"none fixed", {}, {}},
        {"a check box", {kPrefLargeText}, {P::kLargeText}},
        {"a radio pair", {kPrefColorFamilySame}, {P::kColorFamilySame, P::kOneColorPerDataSet}},
        {"captions of a pop-up and a path",
         {kPrefUndoLevels, kPrefStartupFileRef},
         {P::kUndoLevelsCaption, P::kStartupFileCaption}},
    };
    // Holds some controls that no case fixes, so that a stray mark is noticed. Marks are collected
    // in this order, and the expected lists have to follow it.
    const int32_t markable[] = {P::kLargeText,         P::kColorFamilySame,     P::kOneColorPerDataSet,
                                P::kUndoLevelsCaption, P::kStartupFileCaption,  P::kToolbarText,
                                P::kPrecisionCaption,  P::kDefaultFolderCaption};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int32_t key : c.fixed)
            prefs->SetSettableForTesting(key, false);
        // Otherwise the start-up file's caption would be greyed and the usable check would fail
        // for a reason unrelated to the marks.
        prefs->m_bStartupFile = true;
        std::vector<int32_t> marked;
        bool warning = false, usable = true;
        EXPECT_FALSE(Run([&](LXPrefsDlg& dialog) {
            for (int32_t id : markable) {
                const std::string text = ShownText(dialog, id);
                // A caption consisting of nothing but the mark does not count.
                if (text.size() > 2 && text.compare(text.size() - 2, 2, " *") == 0)
                    marked.push_back(id);
                usable = usable && IsSensitive(dialog, id);
            }
            warning = dialog.GetControlWidget(P::kOverriddenWarning)->get_visible();
            if (!c.fixed.empty() && c.fixed.size() == 1 && c.fixed.front() == kPrefColorFamilySame) {
                RunMainLoopFor(100);
                SaveScreenShot("preferences-fixed");
            }
            Click(dialog, 10001);
        }));
        // The marks are cleared for the next case: without this, the radio pair case would still
        // find large text fixed and marked.
        for (int32_t key : c.fixed)
            prefs->SetSettableForTesting(key, true);
        EXPECT_EQ(marked, c.marked);
        EXPECT_EQ(warning, !c.fixed.empty());
        EXPECT_TRUE(usable);
    }
}

// "None" takes row 0 and the numbers 1 to 16 follow, 17 rows in all, so the row equals the stored
// number: picking row 9 stores 9, and picking row 0 stores 0.
TEST_F(PrefsDlgTest, TheUndoLevelsListShowsNoneThenOneToSixteen) {
    struct Case {
        int32_t stored;
        int row;
        const char* text;
        int32_t choose; // a row the user picks, or -1
        int32_t storedAfter;
    };
    const Case cases[] = {
        {0, 0, "None", -1, 0},
        {16, 16, "16", -1, 16},
        {4, 4, "4", 9, 9},
        {4, 4, "4", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        prefs->m_nUndoLevels = c.stored;
        SPopup shown;
        EXPECT_TRUE(Run([&](LXPrefsDlg& dialog) {
            shown = Popup(dialog, P::kUndoLevels);
            // -1 leaves the list alone. Passed on to set_active, it would clear the choice.
            if (c.choose >= 0)
                ControlAs<Gtk::ComboBoxText>(dialog, P::kUndoLevels)->set_active(c.choose);
            Click(dialog, 10000);
        }));
        EXPECT_EQ(shown.rows, 17);
        EXPECT_EQ(shown.chosen, c.row);
        EXPECT_EQ(shown.chosenText, c.text);
        EXPECT_EQ(prefs->m_nUndoLevels, c.storedAfter);
    }
}
