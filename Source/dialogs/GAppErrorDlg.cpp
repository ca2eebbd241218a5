// The application-error report's logic: the report text and the report-page link.
#include "dialogs/GAppErrorDlg.h"

#include "core/OSDialogControls.h"
#include "core/OSServices.h"

void GAppErrorDlg::Initialize(SPlatformDialog* dialog, const SAppErrorDialogTexts& texts) {
    SetInfoText(dialog, texts);
}

// May be called again while the box is open: the new texts replace the old ones both on screen and
// for the report link.
void GAppErrorDlg::SetInfoText(SPlatformDialog* dialog, const SAppErrorDialogTexts& texts) {
    m_dialog = dialog;
    m_texts = &texts;
    OSSetControlText(m_dialog, kInfoText, texts.headline + L"\n" + texts.information);
}

bool GAppErrorDlg::OnOK() {
    return true;
}

void GAppErrorDlg::OnSendReport() {
    OnReportLink();
}

void GAppErrorDlg::OnReportLink() {
    // Until SetInfoText has run there are no texts, and the click does nothing.
    if (m_texts != nullptr)
        OSOpenURL(m_texts->reportPath);
}
