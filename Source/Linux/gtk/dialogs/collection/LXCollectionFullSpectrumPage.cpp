// The data-collection set-up dialog's full-spectrum page: its controls and their handler.
#include "Linux/gtk/dialogs/collection/LXCollectionFullSpectrumPage.h"

void LXCollectionFullSpectrumPage::Build(LXDialog& dialog, GDataCollectFullSpectrumPanel& /*panel*/,
                                         std::function<void()> modeChanged) {
    BeginPage(dialog, L"IDD_COLLECTION_PAGE4");
    Gtk::Fixed& area = Area();
    dialog.AddLabel(area, m_caption, 0, L"IDC_STATICIDD_COLLECTION_PAGE4189");
    dialog.AddFixedHeight(area, m_modeCombo, kFullSpectrumPanelModePopup, L"IDC_PAGE4_COLLECTION_MODE_COMBO");
    dialog.AddLabel(area, m_storeMaxCaption, 0, L"IDC_STATICIDD_COLLECTION_PAGE4190", Gtk::JUSTIFY_RIGHT);
    dialog.AddEntry(area, m_storeMax, kFullSpectrumPanelStoreMax, L"IDC_FULL_SPECTRUM_COLLECT_STORE_MAX");
    dialog.AddLabel(area, m_infoCaption, 0, L"IDC_STATICIDD_COLLECTION_PAGE4191");
    dialog.AddLabel(area, m_info, kFullSpectrumPanelInfo, L"IDC_FULL_SPECTRUM_COLLECT_INFO_ST");

    // The entry is read when OK is pressed; only the mode combo acts at once.
    m_modeCombo.signal_changed().connect(UserAction(dialog, modeChanged), true);
}
