// The wait-for-disconnect window: the message above a lone Cancel.
#include "Linux/gtk/dialogs/devices/LXWaitForDisconnectDlg.h"

#include <gtkmm/box.h>
#include <gtkmm/stock.h>

// The source is handed to the logic by address and polled while the window is up, so it must
// outlive the dialog. The message goes through Initialize, after the label has its id, because the
// logic reaches the label by kMessage.
LXWaitForDisconnectDlg::LXWaitForDisconnectDlg(GKDXSource& source, const std::wstring& message)
    : LXDialog(true) {
    BeginLayout(m_fixed, L"IDD_WAIT_FOR_DISCONNECT");
    AddLabel(m_fixed, m_message, GWaitForDisconnectDlg::kMessage, L"IDC_WAIT_FOR_DISCONNECT_TEXT");
    m_message.set_alignment(0.0f, 0.0f);
    m_cancel.set_use_underline(true);
    m_cancel.set_use_stock(true);
    m_cancel.set_label(Gtk::Stock::CANCEL.id);
    // Through the virtual call, as every Cancel.
    m_cancel.signal_clicked().connect([this] { OnCancelButton(); });
    get_action_area()->pack_end(m_cancel, Gtk::PACK_EXPAND_WIDGET, 0);
    AddControl(kCancelButtonID, &m_cancel);
    show_all_children();
    SetLogic(&m_logic);
    m_logic.Initialize(GetHandle(), &source, message);
}

// Detaches the logic before it is destroyed along with this class's members, ahead of the base.
LXWaitForDisconnectDlg::~LXWaitForDisconnectDlg() {
    SetLogic(nullptr);
}
