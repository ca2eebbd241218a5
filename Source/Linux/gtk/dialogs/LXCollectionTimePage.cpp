// The data-collection set-up dialog's time-based page: its controls and their handlers.
#include "Linux/gtk/dialogs/LXCollectionTimePage.h"

void LXCollectionTimePage::Build(LXDialog& dialog, GDataCollectionTimePanel& /*panel*/,
                                 std::function<void()> /*modeChanged*/) {
    BeginPage(dialog, L"IDD_COLLECTION_PAGE0");
}
