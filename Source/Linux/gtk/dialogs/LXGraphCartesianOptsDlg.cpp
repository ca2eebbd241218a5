// The Cartesian graph options window's frame: construction, the Help, Cancel and OK buttons, OK and Help.
#include "Linux/gtk/dialogs/LXGraphCartesianOptsDlg.h"

#include <gtkmm/buttonbox.h>
#include <gtkmm/stock.h>

LXGraphCartesianOptsDlg::LXGraphCartesianOptsDlg(SGUIGraphCartesianMultiDlgOptions* options) {
    BuildFrameButtons();
    BuildGraphPage();
    ConnectGraphPage();
    BuildAxesPage();
    ConnectAxesPage();
    // Shown before the logic fills the pages, so that what it hides or greys stays so.
    show_all_children();
    SetLogic(&m_logic);
    m_logic.Initialize(GetHandle(), options);
    m_graphPanel.Initialize(GetHandle(), options);
    m_graphPanel.SetControls();
    m_axesPanel.Initialize(GetHandle(), options);
    m_axesPanel.SetControls();
    SetCurrentPage(GGraphCartesianOptsDlg::GetLastOptionsPage());
}

LXGraphCartesianOptsDlg::~LXGraphCartesianOptsDlg() {
    SetLogic(nullptr);
}

void LXGraphCartesianOptsDlg::BuildFrameButtons() {
    const struct {
        Gtk::Button& button;
        int32_t id;
        const char* stock;
        void (LXGraphCartesianOptsDlg::*clicked)();
    } buttons[] = {
        {m_helpButton, kHelpButtonID, Gtk::Stock::HELP.id, &LXGraphCartesianOptsDlg::OnHelpClicked},
        {m_cancelButton, kCancelButtonID, Gtk::Stock::CANCEL.id, nullptr},
        {m_okButton, kOKButtonID, Gtk::Stock::OK.id, &LXGraphCartesianOptsDlg::OnOKClicked},
    };
    for (const auto& b : buttons) {
        b.button.set_use_underline(true);
        b.button.set_use_stock(true);
        b.button.set_label(b.stock);
        get_action_area()->pack_end(b.button, Gtk::PACK_EXPAND_WIDGET, 0);
        if (b.clicked != nullptr)
            b.button.signal_clicked().connect(sigc::mem_fun(*this, b.clicked));
        else // through the virtual call, so that an override holds
            b.button.signal_clicked().connect([this] { OnCancelButton(); });
        AddControl(b.id, &b.button);
    }
    m_okButton.set_can_default(true);
    m_okButton.grab_default();
}

void LXGraphCartesianOptsDlg::OnOKClicked() {
    m_graphPanel.GetControls();
    m_axesPanel.GetControls();
    // The response handler asks the dialog logic; a refusal keeps the window open as the user left it.
    response(Gtk::RESPONSE_OK);
}

void LXGraphCartesianOptsDlg::OnHelpClicked() {
    m_logic.OnHelp();
}
