// The data-collection set-up dialog's selected-events page: its controls and their handlers.
#include "Linux/gtk/dialogs/LXCollectionSEPage.h"

void LXCollectionSEPage::Build(LXDialog& dialog, GDataCollectionSEPanel& /*panel*/,
                               std::function<void()> /*modeChanged*/) {
    BeginPage(dialog, L"IDD_COLLECTION_PAGE2");
}
