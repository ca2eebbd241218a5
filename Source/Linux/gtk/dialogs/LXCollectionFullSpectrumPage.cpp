// The data-collection set-up dialog's full-spectrum page: its controls and their handlers.
#include "Linux/gtk/dialogs/LXCollectionFullSpectrumPage.h"

void LXCollectionFullSpectrumPage::Build(LXDialog& dialog, GDataCollectFullSpectrumPanel& /*panel*/,
                                         std::function<void()> /*modeChanged*/) {
    BeginPage(dialog, L"IDD_COLLECTION_PAGE4");
}
