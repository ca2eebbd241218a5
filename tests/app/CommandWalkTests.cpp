// Every enabled command of the menus, given on fixture documents, does something a person sees: it
// changes the document, opens a window, a file chooser, a help page or a message (the scripted
// responders record them), or it is one of the few commands listed here whose effect lies elsewhere.
#include "DocumentOpenSaveTests.h"

#include "app/GApplicationBrain.h"
#include "app/GDataBrowser.h"
#include "app/GMenuCommands.h"
#include "app/GMenuDispatcher.h"
#include "app/GMenuEnabling.h"
#include "core/GHelpTopics.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"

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
    // The data-collection commands act on the connected interfaces and their setup windows; the
    // walk runs with none connected.
    L"ExCo",
    L"EDiA",
    L"ESIA",
    L"EHIA",
    L"xCfg",
    // The Debug menu writes to the trace and the handheld unit's terminal.
    L"DTRC",
    L"OXTe",
};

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
    bool operator==(const SEffects& o) const {
        return markup == o.markup && modified == o.modified && undo == o.undo && page == o.page &&
               browser == o.browser && predicting == o.predicting && selected == o.selected;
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
        if (GPage* page = doc.GetCurrentPage()) {
            page->Message(kMsgPageGetPredict, &e.predicting);
            e.selected = page->GetSelectedUnlockedObjectIDs();
        }
        return e;
    }
    // Opens a fresh copy of the fixture (saving commands write to the copy), unmodified, with no undo
    // step and the browser hidden.
    bool Reopen(const std::string& fixture) {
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
        return doc.GetCurrentPage() != nullptr;
    }
};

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
    // Each fixture with nothing selected, then with every page object selected (the options and
    // arrangement commands ask for a selection).
    for (const char* fixture : fixtures)
        for (const bool selectAll : {false, true}) {
            SCOPED_TRACE(std::string(fixture) + (selectAll ? ", all selected" : ", nothing selected"));
            ASSERT_TRUE(Reopen(fixture));
            for (size_t i = 0; i < kMenuCommandCount; ++i) {
                const SMenuCommand& command = GetMenuCommand(i);
                const std::wstring code = command.code;
                if (selectAll)
                    doc.GetCurrentPage()->SelectAll(true);
                if (onMenus.count(code) == 0 || kShellCommands.count(code) != 0 ||
                    kEffectElsewhere.count(code) != 0 || command.action == EMenuAction::kNoHandler ||
                    command.action == EMenuAction::kSubMenu || command.action == EMenuAction::kDynamicItem ||
                    !IsMenuItemEnabled(code))
                    continue;
                ++walked;
                bool changed = false;
                {
                    StScriptMessageBoxes boxes;
                    StScriptDialogs dialogs([](const std::string&, std::any) { return false; });
                    StScriptFileChoosers choosers({L"", L"", L""});
                    std::vector<std::wstring> helpPages;
                    HelpPageOpener previous = SetHelpPageOpener(
                        [&helpPages](const std::wstring& path) { helpPages.push_back(path); });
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
                    const bool shown = !boxes.Requests().empty() || windowShown ||
                                       !choosers.Requests().empty() || !helpPages.empty();
                    changed = shown || !(Now() == before);
                    EXPECT_TRUE(changed)
                        << "nothing shows after " << std::string(code.begin(), code.end())
                        << (dialogs.Names().empty()
                                ? ""
                                : " (dialog without a window: " + dialogs.Names().front() + ")");
                    changed = changed || !dialogs.Names().empty();
                    EXPECT_EQ(assertions.Count(), 0u) << std::string(code.begin(), code.end());
                }
                if (changed)
                    ASSERT_TRUE(Reopen(fixture));
            }
        }
    EXPECT_GT(walked, 100u);
}

} // namespace
