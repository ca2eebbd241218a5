// The application-error report's window: the report text, the report-page button and OK.
#include "Linux/gtk/dialogs/LXAppErrorDlg.h"

#include "core/GAppContext.h"
#include "core/GTextUtils_Convert.h"

#include <gtkmm/stock.h>

namespace {
// A plain message's text wraps at this width (pixels), about as wide as GTK's message boxes.
constexpr int kMessageWidth = 420;
} // namespace

LXAppErrorDlg::LXAppErrorDlg(const SAppErrorDialogTexts& texts)
    : LXDialog(true), fPlain(texts.information.empty()) {
    if (fPlain) {
        // A plain message box: the information icon beside the sentence, nothing below it.
        UseLayout(L"IDD_ASSERT");
        set_title(WideToUTF8String(GetApplicationName()));
        set_resizable(false);
        m_icon.set(Gtk::Stock::DIALOG_INFO, Gtk::ICON_SIZE_DIALOG);
        m_icon.set_alignment(0.5, 0.0);
        m_infoText.set_line_wrap(true);
        m_infoText.set_size_request(kMessageWidth, -1);
        m_infoText.set_alignment(0.0, 0.0);
        m_messageRow.set_spacing(12);
        m_messageRow.set_border_width(12);
        m_messageRow.pack_start(m_icon, Gtk::PACK_SHRINK);
        m_messageRow.pack_start(m_infoText, Gtk::PACK_EXPAND_WIDGET);
        get_vbox()->pack_start(m_messageRow, Gtk::PACK_EXPAND_WIDGET);
        AddControl(GAppErrorDlg::kInfoText, &m_infoText);
    } else {
        BeginLayout(m_fixed, L"IDD_ASSERT");
        AddLabel(m_fixed, m_infoText, GAppErrorDlg::kInfoText, L"IDC_ASSERT_INFO_TEXT");
        // From the top.
        m_infoText.set_alignment(0.0, 0.0);
    }
    // Long paths break anywhere rather than run past the edge.
    m_infoText.set_line_wrap_mode(Pango::WRAP_WORD_CHAR);
    if (!texts.reportPath.empty()) {
        AddCommandButton(m_sendReport, GAppErrorDlg::kSendReportButton, L"IDC_ASSERT_SEND_REPORT");
        m_sendReport.signal_clicked().connect(sigc::mem_fun(*this, &LXAppErrorDlg::OnSendReportButton));
    }
    // OK ends the run without asking the logic: no logic is set.
    AddActionButtons(false, false, true);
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
    // The logic puts a line end between the headline and the details: a plain message has none,
    // and shows no empty line below its sentence.
    std::wstring shown = text;
    if (fPlain)
        while (!shown.empty() && (shown.back() == L'\n' || shown.back() == L'\r'))
            shown.pop_back();
    m_infoText.set_text(WideToUTF8String(shown));
    return true;
}
