// The collection warning's window: its text, the three command buttons and Cancel.
#include "Linux/gtk/dialogs/collection/LXCollectWarningDlg.h"

#include <gtkmm/stock.h>

// Builds the warning window and relays its three command buttons to the logic, which works on the
// caller's warning record. Cancel is made by hand here and goes to the dialog's own cancel handler
// instead. The logic is registered and initialized last, once the buttons exist under their ids.
LXCollectWarningDlg::LXCollectWarningDlg(GKDXBrain::SCollectWarning& warning) : LXDialog(true) {
    BeginLayout(m_fixed, L"IDD_COLLECT_WARNING");
    AddLabel(m_fixed, m_warningText, 0, L"IDC_STATICIDD_COLLECT_WARNING153");
    AddCommandButton(m_store, GCollectWarningDlg::kStoreButton, L"IDC_COLLECT_WARNING_STORE");
    AddCommandButton(m_continue, GCollectWarningDlg::kContinueButton, L"IDC_COLLECT_WARNING_CONTINUE");
    AddCommandButton(m_append, GCollectWarningDlg::kAppendButton, L"IDC_COLLECT_WARNING_APPEND");

    m_cancel.set_use_underline(true);
    m_cancel.set_use_stock(true);
    // With use_stock on, GTK takes this label as a stock id and shows the stock button's text for
    // it.
    m_cancel.set_label(Gtk::Stock::CANCEL.id);
    m_cancel.signal_clicked().connect([this] { OnCancelButton(); });
    get_action_area()->pack_end(m_cancel, Gtk::PACK_EXPAND_WIDGET, 0);
    // Cancel is added after the command buttons, so it is moved to index 0 to stand leftmost.
    get_action_area()->reorder_child(m_cancel, 0);
    // Registers the hand-made button under the cancel id, so that it can be found by id like the
    // others.
    AddControl(kCancelButtonID, &m_cancel);

    m_store.signal_clicked().connect(sigc::mem_fun(*this, &LXCollectWarningDlg::OnStoreButton));
    m_continue.signal_clicked().connect(sigc::mem_fun(*this, &LXCollectWarningDlg::OnContinueButton));
    m_append.signal_clicked().connect(sigc::mem_fun(*this, &LXCollectWarningDlg::OnAppendButton));
    show_all_children();
    SetLogic(&m_logic);
    m_logic.Initialize(GetHandle(), &warning);
}

// Clears the base's pointer while m_logic still exists.
LXCollectWarningDlg::~LXCollectWarningDlg() {
    SetLogic(nullptr);
}

void LXCollectWarningDlg::OnStoreButton() {
    if (!IsSuppressingEvents())
        m_logic.OnStore();
}

void LXCollectWarningDlg::OnContinueButton() {
    if (!IsSuppressingEvents())
        m_logic.OnContinue();
}

void LXCollectWarningDlg::OnAppendButton() {
    if (!IsSuppressingEvents())
        m_logic.OnAppend();
}
