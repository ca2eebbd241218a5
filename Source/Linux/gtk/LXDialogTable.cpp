// The table of the dialogs' GTK windows by launcher name, and the windows entered at start.
#include "Linux/gtk/LXDialogTable.h"

#include "Linux/gtk/LXAppErrorWindow.h"
#include "Linux/gtk/dialogs/LXAboutDlg.h"
#include "Linux/gtk/dialogs/LXAboutKestromDlg.h"
#include "Linux/gtk/dialogs/LXAddNewPageDlg.h"
#include "Linux/gtk/dialogs/LXCollectWarningDlg.h"
#include "Linux/gtk/dialogs/LXCurveFitDlgRelays.h"
#include "Linux/gtk/dialogs/LXCustomCurveFitDlg.h"
#include "Linux/gtk/dialogs/LXEditMathConstantsDlg.h"
#include "Linux/gtk/dialogs/LXEventsWithEntryDlg.h"
#include "Linux/gtk/dialogs/LXFileSettingsDlg.h"
#include "Linux/gtk/dialogs/LXGraphCartesianOptsDlg.h"
#include "Linux/gtk/dialogs/LXSimpleEditDlg.h"
#include "app/SAddPageRequest.h"
#include "app/SFileSettings.h"
#include "collect/GKDXBrain.h"
#include "collect/SEventEntryValues.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "data/SMathConstant.h"
#include "dialogs/GSimpleEditDlg.h"
#include "dialogs/SCustomCurveFitRecord.h"
#include "page/analysis/SCurveFitDlgRecord.h"

#include <map>
#include <utility>

namespace {

std::map<std::string, DialogWindowRunner>& Table() {
    static std::map<std::string, DialogWindowRunner> table;
    return table;
}

} // namespace

void RegisterDialogWindow(const std::string& dialog, DialogWindowRunner runner) {
    Table()[dialog] = std::move(runner);
}

namespace {

// The program's windows are entered before the first question, whoever installed the responder.
void EnsureRegistered() {
    static const bool registered = (RegisterDialogWindows(), true);
    (void)registered;
}

} // namespace

bool HasDialogWindow(const std::string& dialog) {
    EnsureRegistered();
    return Table().count(dialog) != 0;
}

bool RunDialogWindow(const std::string& dialog, std::any& record) {
    EnsureRegistered();
    const auto found = Table().find(dialog);
    return found != Table().end() && found->second(record);
}

void RegisterDialogWindows() {
    RegisterDialogWindow<LXSimpleEditDlg, SSimpleEditDlgOptions>("OSSimpleEditDialog");
    RegisterDialogWindow<LXCollectWarningDlg, GKDXBrain::SCollectWarning>("LXCollectWarningDlg");
    // The events-with-entry prompt and the math-constants editor.
    RegisterDialogWindow<LXEventsWithEntryDlg, SEventEntryValues>("OSEventsWithEntryDialog");
    RegisterDialogWindow<LXEditMathConstantsDlg, SMathConstantList>("OSEditMathConstantsDialog");

    // The Cartesian graph options: the launcher titles the window.
    RegisterDialogWindow("OSGraphCartesianOptionsDialog", [](std::any& record) {
        auto* const* options = std::any_cast<SGUIGraphCartesianMultiDlgOptions*>(&record);
        if (options == nullptr || *options == nullptr)
            return false;
        LXGraphCartesianOptsDlg dialog(*options);
        dialog.set_title(WideToUTF8String(GetStringByKey(L"IDSX_GRAPH_CARTESIAN_OPTIONS")));
        return dialog.run() == Gtk::RESPONSE_OK;
    });
    // The curve fit (full or small-screen form, chosen per showing) and its user-equation window.
    RegisterDialogWindow("OSCurveFitDialog", [](std::any& record) {
        auto* const* typed = std::any_cast<SCurveFitDlgRecord*>(&record);
        return typed != nullptr && *typed != nullptr && RunCurveFitWindow(**typed);
    });
    RegisterDialogWindow<LXCustomCurveFitDlg, SCustomCurveFitRecord>("OSCustomCurveFitDialog");

    // The application-error report, which may be asked for on any thread.
    NoteAppErrorGuiThread();
    RegisterDialogWindow("OSAppErrorDialog", [](std::any& record) {
        auto* const* texts = std::any_cast<const SAppErrorDialogTexts*>(&record);
        return texts != nullptr && *texts != nullptr && RunAppErrorWindow(**texts);
    });
    // The add-page dialog.
    RegisterDialogWindow<LXAddNewPageDlg, SAddPageRequest>("OSAddNewPageDialog");
    // The about boxes: run to their end, nothing comes back.
    RegisterDialogWindow("OSAboutDialog", [](std::any&) {
        LXAboutDlg dialog;
        dialog.run();
        return false;
    });
    RegisterDialogWindow("OSAboutKestromDialog", [](std::any&) {
        LXAboutKestromDlg dialog;
        dialog.run();
        return false;
    });
    // The file settings.
    RegisterDialogWindow<LXFileSettingsDlg, SFileSettings>("OSFileSettingsDialog");
}
