// The data-collection set-up dialog's digital-events page: its controls and their handlers.
#include "Linux/gtk/dialogs/LXCollectionDigitalPage.h"

void LXCollectionDigitalPage::Build(LXDialog& dialog, GDataCollectionDigitalPanel& /*panel*/,
                                    std::function<void()> /*modeChanged*/) {
    BeginPage(dialog, L"IDD_COLLECTION_PAGE3");
}
