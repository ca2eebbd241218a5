// The firmware-update window: its layout, its OK button, its close box and its scroll bar.
#include "Linux/gtk/dialogs/devices/LXFirmwareUpdateDlg.h"

#include <gtkmm/stock.h>

#include <string>

namespace {
using D = GFirmwareUpdateDlg;
} // namespace

LXFirmwareUpdateDlg::LXFirmwareUpdateDlg() : LXDialog(false) {
    BeginLayout(m_fixed, L"IDD_FIRMWARE_UPDATE");
    for (int32_t k = 0; k < D::kVisibleRows; ++k) {
        const std::wstring n = std::to_wstring(k + 1);
        SRow& row = m_rows[k];
        AddLabel(m_fixed, row.status, D::kStatusFirst + k, L"IDC_FU_STATUS" + n);
        AddSized(m_fixed, row.bar, D::kProgressFirst + k, L"IDC_FU_NUMBYTES_PROGRESS" + n);
        AddLabel(m_fixed, row.info, D::kInfoFirst + k, L"IDC_FU_INFO" + n);
    }
    AddSized(m_fixed, m_scroll, D::kScrollBar, L"IDC_FU_SCROLL");
    m_ok.set_use_underline(true);
    m_ok.set_use_stock(true);
    m_ok.set_label(Gtk::Stock::OK.id);
    m_ok.signal_clicked().connect(sigc::mem_fun(*this, &LXFirmwareUpdateDlg::OnOKButton));
    get_action_area()->pack_end(m_ok, Gtk::PACK_EXPAND_WIDGET, 0);
    AddControl(kOKButtonID, &m_ok);
    // The rows follow the bar as the user moves it, not only at the next status update.
    m_scroll.signal_value_changed().connect(sigc::mem_fun(*this, &LXFirmwareUpdateDlg::OnScrollBarMoved));
    signal_response().connect(sigc::mem_fun(*this, &LXFirmwareUpdateDlg::OnDialogResponse));
    signal_delete_event().connect(sigc::mem_fun(*this, &LXFirmwareUpdateDlg::OnCloseBox), false);
    show_all_children();
    m_logic.SetWindow(GetHandle());
}

LXFirmwareUpdateDlg::~LXFirmwareUpdateDlg() = default;

void LXFirmwareUpdateDlg::OnOKButton() {
    response(Gtk::RESPONSE_OK);
}

void LXFirmwareUpdateDlg::OnScrollBarMoved() {
    if (!IsSuppressingEvents())
        m_logic.Refresh();
}

void LXFirmwareUpdateDlg::OnDialogResponse(int response) {
    // Nobody waits for the window: its answer only puts it away until the next update run.
    if (response == Gtk::RESPONSE_OK)
        hide();
}

bool LXFirmwareUpdateDlg::OnCloseBox(GdkEventAny*) {
    // Like OK: once the updates have ended the window goes away until the next update run (it is
    // kept, not destroyed); while they run it stays.
    if (m_ok.is_sensitive())
        hide();
    return true;
}
