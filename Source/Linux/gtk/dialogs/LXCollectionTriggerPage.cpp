// The data-collection set-up dialog's triggering page of time-based collection: its controls and their
// handlers.
#include "Linux/gtk/dialogs/LXCollectionTriggerPage.h"

void LXCollectionTriggerPage::Build(LXDialog& dialog, GDataCollectTrigPanel& /*panel*/,
                                    std::function<void()> /*modeChanged*/) {
    BeginPage(dialog, L"IDD_TRIGGERING");
}
