// The table of the dialogs' GTK windows by launcher name, and the windows entered at start.
#include "Linux/gtk/LXDialogTable.h"

#include "Linux/gtk/dialogs/LXCollectWarningDlg.h"
#include "Linux/gtk/dialogs/LXDataCollectionDlg.h"
#include "Linux/gtk/dialogs/LXEditMathConstantsDlg.h"
#include "Linux/gtk/dialogs/LXEventsWithEntryDlg.h"
#include "Linux/gtk/dialogs/LXSimpleEditDlg.h"
#include "collect/GCollectionRecord.h"
#include "collect/GKDXBrain.h"
#include "collect/SEventEntryValues.h"
#include "data/SMathConstant.h"
#include "dialogs/GSimpleEditDlg.h"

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

bool HasDialogWindow(const std::string& dialog) {
    return Table().count(dialog) != 0;
}

bool RunDialogWindow(const std::string& dialog, std::any& record) {
    const auto found = Table().find(dialog);
    return found != Table().end() && found->second(record);
}

void RegisterDialogWindows() {
    RegisterDialogWindow<LXSimpleEditDlg, SSimpleEditDlgOptions>("OSSimpleEditDialog");
    RegisterDialogWindow<LXCollectWarningDlg, GKDXBrain::SCollectWarning>("LXCollectWarningDlg");
    // The collection set-up.
    RegisterDialogWindow<LXDataCollectionDlg, GCollectionRecord>("LXDataCollectionDlg");
    // The events-with-entry prompt and the math-constants editor.
    RegisterDialogWindow<LXEventsWithEntryDlg, SEventEntryValues>("OSEventsWithEntryDialog");
    RegisterDialogWindow<LXEditMathConstantsDlg, SMathConstantList>("OSEditMathConstantsDialog");
}
