// The application-error report's window: the report text, the report-page button and OK.
#include "Linux/gtk/dialogs/LXAppErrorDlg.h"

#include "core/GTextUtils_Convert.h"

LXAppErrorDlg::LXAppErrorDlg(const SAppErrorDialogTexts& texts) : LXDialog(true) {
    BeginLayout(m_fixed, L"IDD_ASSERT");
    AddLabel(m_fixed, m_infoText, GAppErrorDlg::kInfoText, L"IDC_ASSERT_INFO_TEXT");
    // From the top, and long paths break anywhere rather than run past the edge.
    m_infoText.set_alignment(0.0, 0.0);
    m_infoText.set_line_wrap_mode(Pango::WRAP_WORD_CHAR);
    AddCommandButton(m_sendReport, GAppErrorDlg::kSendReportButton, L"IDC_ASSERT_SEND_REPORT");
    // OK ends the run without asking the logic: no logic is set.
    AddActionButtons(false, false, true);
    m_sendReport.signal_clicked().connect(sigc::mem_fun(*this, &LXAppErrorDlg::OnSendReportButton));
    show_all_children();
    m_logic.Initialize(GetHandle(), texts);
}

LXAppErrorDlg::~LXAppErrorDlg() = default;

void LXAppErrorDlg::OnSendReportButton() {
    if (!IsSuppressingEvents())
        m_logic.OnSendReport();
}

bool LXAppErrorDlg::SetControlText(int32_t id, const std::wstring& text) {
    // The report names source files and documents: their underscores are part of the names.
    if (id != GAppErrorDlg::kInfoText)
        return LXDialog::SetControlText(id, text);
    m_infoText.set_text(WideToUTF8String(text));
    return true;
}
