#pragma once
// The application-error report's logic: the headline and details in the report text, and the
// button that opens the filled-in report page in the web browser. The caller's three texts are kept
// by reference and must outlive the showing. OK always closes; the box has no help page.
//
// GUI thread only.

#include "core/GAssertReport.h"
#include "core/GXPlatformDlg.h"

#include <cstdint>

class GAppErrorDlg : public GXPlatformDlg {
public:
    enum : int32_t { kInfoText = 1388, kSendReportButton = 1423 };

    GAppErrorDlg() = default;

    // Keeps the dialog and the texts, then fills the report text (SetInfoText).
    void Initialize(SPlatformDialog* dialog, const SAppErrorDialogTexts& texts);
    // Keeps both and sets the report text to the headline, a line end and the details.
    void SetInfoText(SPlatformDialog* dialog, const SAppErrorDialogTexts& texts);
    bool OnOK() override;
    // The report-page button: the page's location goes to the web browser; the box stays open.
    void OnSendReport();
    void OnReportLink();

private:
    const SAppErrorDialogTexts* m_texts = nullptr; // not owned
};
