// The data-collection set-up dialog's events-with-entry page: its controls and their handlers.
#include "Linux/gtk/dialogs/LXCollectionEWEPage.h"

void LXCollectionEWEPage::Build(LXDialog& dialog, GDataCollectionEWEPanel& /*panel*/,
                                std::function<void()> /*modeChanged*/) {
    BeginPage(dialog, L"IDD_COLLECTION_PAGE1");
}
