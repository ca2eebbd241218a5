// Every enabled command of the menus, given on fixture documents, does something a person sees: it
// changes the document, opens a window, a file chooser, a help page or a message (the scripted
// responders record them), or it is one of the few commands listed here whose effect lies elsewhere.
#include "DocumentOpenSaveTests.h"

#include "app/GApplicationBrain.h"
#include "app/GDataBrowser.h"
#include "app/GMenuCommands.h"
#include "app/GMenuDispatcher.h"
#include "app/GMenuEnabling.h"
#include "collect/brain/GKDXBrain.h"
#include "core/GHelpTopics.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/GPage.h"
#include "page/GUIObject.h"

#include <filesystem>
#include <regex>
#include <set>

namespace {

// Commands the shell carries out itself (its own tests give them): printing, page setup, full screen,
// quitting, a new document, the text styles and sizes, the shell's page commands and the about boxes.
const std::set<std::wstring> kShellCommands = {
    L"Quit", L"FNew", L"PgSe", L"Prin", L"PrDt", L"PrGr", L"FulS", L"UEnW", L"Auto",
    L"DFGS", L"TxBd", L"TxIt", L"TxUn", L"ToLg", L"DTS1", L"DCAu", L"HALP", L"HAKS",
};

// Commands whose effect lies outside the document and the scripted windows, or that may rightly
// leave a document as it is.
const std::set<std::wstring> kEffectElsewhere = {
    L"ECpy", // the desktop's clipboard
    L"ECut", // the clipboard, then a delete that the walk sees when something is selected
    L"ASc0", // graphs whose ranges already take in zero stay as they are
    // With every object selected, selecting all, the next or the previous object may leave the
    // selection as it is.
    L"SAll",
    L"SelN",
    L"SelP",
    // The set-up windows of the interfaces, shown and hidden by the shell's main window; the
    // collection settings' window (the Experiment walk gives these with devices connected).
    L"ESIA",
    L"EHIA",
    L"xCfg",
    // The Debug menu writes to the trace and the handheld unit's terminal.
    L"DTRC",
    L"OXTe",
};

// Commands on the menus that no state of the walk enables, and why.
// clang-format off
const std::set<std::wstring> kNotEnabledInTheWalk = {
    // No source class here: the spectrometer and the data-acquisition device are greyed.
    L"AdOo", L"AdKo",
    // Placeholders with nothing to show: the movie, its support, the picture's and the photogate
    // distance box's options.
    L"Moov", L"MvOp", L"PcOp", L"HPOp",
    // No source here sets itself up.
    L"EADS",
    // They need a live interface with its sensors (a heat pulser, a spectrometer, a zeroable sensor,
    // an event-mode run) or a handheld unit; the collection and handheld tests give them.
    L"Coll", L"Keep", L"Read", L"ZERO", L"Heat", L"OOTb", L"OXBO", L"OXBA", L"OXBD", L"OXBI",
    // They act on a selection of cells or of a graph's points, which the walk does not make.
    L"EClr", L"Strk", L"Rstr",
    // Function models carry no model type yet: every curve-fit box counts as a linear fit.
    L"HCOp",
    // Shows analysis boxes that were hidden; no fixture hides one.
    L"HHOp",
    // The tool bar's next-page button, which the shell enables by the page count.
    L"Page",
};
// clang-format on

// The codes of the menu file's items and tool-bar buttons that show (hidden ones are left out).
std::set<std::wstring> ShownCodes() {
    const std::string menus = ReadTestFile(SourceDir() + "/Source/Support/LanguageIndependent/Menus.xml");
    std::set<std::wstring> codes;
    const std::regex item("<(MENUITEM|TOOLBARITEM) [^>]*MenuResourceID=\"([^\"]+)\"[^>]*>");
    for (auto it = std::sregex_iterator(menus.begin(), menus.end(), item); it != std::sregex_iterator(); ++it)
        if (it->str().find("MenuHidden=\"1\"") == std::string::npos)
            codes.insert(Wide((*it)[2].str()));
    return codes;
}

// The dialogs of the dialog seam whose windows the shell has; any other is cancelled in the program,
// so reaching it shows nothing.
// clang-format off
const std::set<std::string> kDialogsWithWindows = {
    "OSAddNewPageDialog",
    "OSFileSettingsDialog",
    "OSEditMathConstantsDialog",
    "OSGraphCartesianOptionsDialog",
    "OSCurveFitDialog",
    // The display objects' option windows.
    "OSDigitalMeterOptionsDialog",
    "OSGaugeOptionsDialog",
    "OSConstantOptionsDialog",
    "OSAnimatedMeterOptionsDialog",
    // The sensor calibration window.
    "LXCalibrateDlg",
    // The calculated-column window.
    "OSCalculatedColumnDialog",
    // The shape, page and text options windows.
    "OSOvalAndRectOptionsDialog",
    "OSPageOptionsDialog",
    "OSPageShowInfoDialog",
    "OSTextAnnotationOptionsDialog",
    "OSTextOptionsDialog",
    // The print options and preferences windows.
    "OSPrintOptionsDialog",
    "OSPrefsDialog",
    // The thermometer and the X and Y axis options windows.
    "OSThermometerOptionsDialog",
    "OSXOptionsDialog",
    "OSYOptionsDialog",
    // The FFT and histogram graph options windows.
    "OSGraphFFTOptionsDialog",
    "OSGraphHistogramOptionsDialog",
    // The data-side windows: manual columns, table options, sorting.
    "OSManualColumnDialog",
    "OSTableOptionsDialog",
    "OSSortDataSetDialog",
    // The web map export window.
    "LXLaunchGoogleMapsDlg",
    // The colour chooser, which the shell puts behind the platform's colour choice.
    "OSChooseColor",
    // The analysis boxes' options windows.
    "OSHelperFitOptionsDialog",
    "OSHelperIntegralOptionsDialog",
    "OSHelperStatisticsOptionsDialog",
    "OSHelperInterpCalcOptionsDialog",
    "OSHelperExamineOptionsDialog",
    "OSHelperLegendOptionsDialog",
};
// clang-format on

struct SEffects {
    std::wstring markup;
    bool modified = false;
    size_t undo = 0;
    uint32_t page = 0;
    bool browser = false;
    bool predicting = false;
    std::vector<uint32_t> selected;
    size_t interfaces = 0; // each shows in the Experiment menu and has its setup window
    bool operator==(const SEffects& o) const {
        return markup == o.markup && modified == o.modified && undo == o.undo && page == o.page &&
               browser == o.browser && predicting == o.predicting && selected == o.selected &&
               interfaces == o.interfaces;
    }
};

class CommandWalk : public DocumentFilesTest {
protected:
    SEffects Now() {
        SEffects e;
        e.markup = WriteDocumentText(doc);
        e.modified = doc.IsModified();
        e.undo = app.application.GetUndoCount();
        e.page = doc.GetCurrentPageIndex();
        e.browser = GetDataBrowser(&app.application)->OSIsWindowVisible();
        e.interfaces = app.application.GetKDXBrainObject()->GetKDXSourceIDs(0).size();
        if (GPage* page = doc.GetCurrentPage()) {
            page->Message(kMsgPageGetPredict, &e.predicting);
            e.selected = page->GetSelectedUnlockedObjectIDs();
        }
        return e;
    }
    // Opens a fresh copy of the fixture (saving commands write to the copy), unmodified, with no undo
    // step and the browser hidden.
    bool Reopen(const std::string& fixture, void (*setUp)(CommandWalk&) = nullptr) {
        GetDataBrowser(&app.application)->Hide();
        doc.SetModified(false);
        const std::string copy = folder + "/walked.ckdx";
        std::filesystem::copy_file(FixturePath(fixture), copy,
                                   std::filesystem::copy_options::overwrite_existing);
        if (!Open(Wide(copy)))
            return false;
        DeliverAllPendingMessages();
        doc.SetModified(false);
        app.application.ClearUndoAndRedo();
        GetDataBrowser(&app.application)->Hide();
        if (doc.GetCurrentPage() == nullptr)
            return false;
        if (setUp != nullptr) {
            // The set-up confirms what it is asked (an interpolation calculator asks its options).
            StScriptMessageBoxes boxes;
            StScriptDialogs dialogs;
            setUp(*this);
            DeliverAllPendingMessages();
        }
        return doc.GetCurrentPage() != nullptr;
    }

public:
    GPage& Page() { return *doc.GetCurrentPage(); }
    void Give(const wchar_t* code) {
        GMenuDispatcher().Dispatch(code);
        DeliverAllPendingMessages();
    }
    void Insert(int32_t number) {
        Page().OnInsertCommand(number, nullptr);
        DeliverAllPendingMessages();
    }
    void SelectOnly(GUIObject* object) {
        Page().SelectAll(false);
        if (object != nullptr)
            object->SetSelected(true);
    }
    GUIObject* LastObject() {
        const auto& children = Page().GetChildList();
        return children.empty() ? nullptr : dynamic_cast<GUIObject*>(children.back());
    }
    // The first data set holds the latest run.
    void MarkLatestRun() {
        const std::vector<uint32_t> sets = app.world->GetChildIDVector();
        if (GDataSet* set = sets.empty() ? nullptr : app.world->GetDataSetByID(sets.front()))
            set->m_bLatest = true;
    }
    GDocument& Document() { return doc; }
    GApplicationBrain& Application() { return app.application; }
};

// One state of the walk: a fixture, the set-up that follows its opening, and whether every object is
// selected again before each command.
struct SWalkState {
    const char* fixture;
    const char* name;
    bool selectAll;
    void (*setUp)(CommandWalk&);
};

// The graph page's further states: the commands that need two pages, an undo or redo step, a change
// to save, several kinds of objects, layers, links and locks, analysis boxes, a latest run, graph
// matching, a thermometer's sensor or something to paste.
std::vector<SWalkState> GraphPageStates() {
    return {
        {nullptr, "two pages, the first current", false,
         [](CommandWalk& w) { w.Document().InsertObject(w.Document().NewPage()); }},
        {nullptr, "two pages, the second current", false,
         [](CommandWalk& w) {
             w.Document().InsertObject(w.Document().NewPage());
             w.Document().SetCurrentPageIndex(1, false);
         }},
        {nullptr, "modified", false, [](CommandWalk& w) { w.Document().SetModified(true); }},
        {nullptr, "after a change", false, [](CommandWalk& w) { w.Give(L"Anno"); }},
        {nullptr, "after an undo", false,
         [](CommandWalk& w) {
             w.Give(L"Anno");
             w.Application().DoAppUndo();
         }},
        {nullptr, "every kind of graph, a text and a table", true,
         [](CommandWalk& w) {
             for (int32_t number : {197, 198, 199, 398, 397})
                 w.Insert(number);
         }},
        {nullptr, "a text alone selected", false,
         [](CommandWalk& w) {
             w.Insert(398);
             w.SelectOnly(w.LastObject());
         }},
        {nullptr, "a rectangle alone selected over the graph", false,
         [](CommandWalk& w) {
             w.Insert(400);
             w.SelectOnly(w.LastObject());
         }},
        {nullptr, "two graphs", true, [](CommandWalk& w) { w.Insert(197); }},
        {nullptr, "two linked graphs", true,
         [](CommandWalk& w) {
             w.Insert(197);
             w.Page().SelectAll(true);
             w.Give(L"Link");
         }},
        {nullptr, "every object locked", true,
         [](CommandWalk& w) {
             w.Page().SelectAll(true);
             w.Give(L"Lock");
         }},
        {nullptr, "analysis boxes", true,
         [](CommandWalk& w) {
             for (const wchar_t* code : {L"LnFt", L"Intc", L"Stat", L"Intg", L"Lgnd", L"TgTg", L"Anno"})
                 w.Give(code);
         }},
        {nullptr, "the latest run holds data", false, [](CommandWalk& w) { w.MarkLatestRun(); }},
        {nullptr, "graph matching offered", false,
         [](CommandWalk& w) {
             w.MarkLatestRun();
             w.Document().SetShowGraphMatchOnToolbar(true);
         }},
        {nullptr, "an offline temperature probe", false, [](CommandWalk& w) { w.Give(L"AdTv"); }},
        {nullptr, "the page's objects copied", false,
         [](CommandWalk& w) {
             w.Page().SelectAll(true);
             w.Give(L"ECpy");
             w.Page().SelectAll(false);
         }},
    };
}

TEST_F(CommandWalk, EveryEnabledCommandHasAnEffectThatShows) {
    const char* fixtures[] = {"documents/shell/graph_page.ckdx",
                              "documents/table/table.ckdx",
                              "documents/calc_columns.ckdx",
                              "documents/fft_only.ckdx",
                              "documents/import_run.ckdx",
                              "documents/meters/digital_meter.ckdx",
                              "documents/meters/log_gauge.ckdx",
                              "documents/meters/animated_display.ckdx",
                              "documents/meters/thermometer_fahrenheit.ckdx"};
    const std::set<std::wstring> onMenus = ShownCodes();
    ASSERT_GT(onMenus.size(), 200u);
    size_t walked = 0;
    std::set<std::wstring> reached; // enabled in some state, with an effect there
    // Each fixture with nothing selected, then with every page object selected (the options and
    // arrangement commands ask for a selection); then the graph page in the states further commands
    // ask for.
    std::vector<SWalkState> states;
    for (const char* fixture : fixtures)
        for (const bool selectAll : {false, true})
            states.push_back({fixture, selectAll ? "all selected" : "nothing selected", selectAll, nullptr});
    for (SWalkState state : GraphPageStates()) {
        state.fixture = fixtures[0];
        states.push_back(state);
    }
    for (const SWalkState& state : states) {
        const bool selectAll = state.selectAll;
        SCOPED_TRACE(std::string(state.fixture) + ", " + state.name);
        ASSERT_TRUE(Reopen(state.fixture, state.setUp));
        const char* fixture = state.fixture;
        for (size_t i = 0; i < kMenuCommandCount; ++i) {
            const SMenuCommand& command = GetMenuCommand(i);
            const std::wstring code = command.code;
            if (selectAll)
                doc.GetCurrentPage()->SelectAll(true);
            // The further states are there for the commands no earlier state reached.
            if (state.setUp != nullptr && reached.count(code) != 0)
                continue;
            if (onMenus.count(code) == 0 || kShellCommands.count(code) != 0 ||
                kEffectElsewhere.count(code) != 0 || command.action == EMenuAction::kNoHandler ||
                command.action == EMenuAction::kSubMenu || command.action == EMenuAction::kDynamicItem ||
                !IsMenuItemEnabled(code))
                continue;
            ++walked;
            reached.insert(code);
            bool changed = false;
            {
                StScriptMessageBoxes boxes;
                StScriptDialogs dialogs([](const std::string&, std::any) { return false; });
                StScriptFileChoosers choosers({L"", L"", L""});
                std::vector<std::wstring> helpPages;
                HelpPageOpener previous =
                    SetHelpPageOpener([&helpPages](const std::wstring& path) { helpPages.push_back(path); });
                StRecordAssertions assertions;
                const SEffects before = Now();
                if (command.action == EMenuAction::kInsert)
                    doc.GetCurrentPage()->OnInsertCommand(command.number, nullptr);
                else
                    GMenuDispatcher().Dispatch(code);
                DeliverAllPendingMessages();
                SetHelpPageOpener(previous);
                // A dialog reached through the dialog seam shows only when the shell has its window.
                bool windowShown = false;
                for (const std::string& name : dialogs.Names())
                    windowShown = windowShown || kDialogsWithWindows.count(name) != 0;
                const bool shown = !boxes.Requests().empty() || windowShown || !choosers.Requests().empty() ||
                                   !helpPages.empty();
                changed = shown || !(Now() == before);
                EXPECT_TRUE(changed) << "nothing shows after " << std::string(code.begin(), code.end())
                                     << (dialogs.Names().empty()
                                             ? ""
                                             : " (dialog without a window: " + dialogs.Names().front() + ")");
                changed = changed || !dialogs.Names().empty();
                EXPECT_EQ(assertions.Count(), 0u) << std::string(code.begin(), code.end());
            }
            if (changed)
                ASSERT_TRUE(Reopen(fixture, state.setUp));
        }
    }
    EXPECT_GT(walked, 150u);

    // Every command a person sees on the menus was reached, or its list above or below says why not.
    for (const std::wstring& code : onMenus) {
        const SMenuCommand* command = FindMenuCommand(code);
        if (command == nullptr || command->action == EMenuAction::kNoHandler ||
            command->action == EMenuAction::kSubMenu || command->action == EMenuAction::kDynamicItem)
            continue;
        const bool explained = kShellCommands.count(code) != 0 || kEffectElsewhere.count(code) != 0 ||
                               kNotEnabledInTheWalk.count(code) != 0;
        EXPECT_TRUE(reached.count(code) != 0 || explained)
            << std::string(code.begin(), code.end()) << " is never enabled with an effect in the walk";
        EXPECT_FALSE(reached.count(code) != 0 && kNotEnabledInTheWalk.count(code) != 0)
            << std::string(code.begin(), code.end()) << " was reached: take it off the list";
    }
}

} // namespace
