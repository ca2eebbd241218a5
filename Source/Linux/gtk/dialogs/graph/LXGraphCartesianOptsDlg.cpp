// The Cartesian graph options window's frame: construction, the Help, Cancel and OK buttons, OK and Help.
#include "Linux/gtk/dialogs/graph/LXGraphCartesianOptsDlg.h"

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
    AddOwnActionButtons(
        m_helpButton, m_cancelButton, m_okButton, [this] { OnHelpClicked(); }, [this] { OnOKClicked(); });
}

void LXGraphCartesianOptsDlg::OnOKClicked() {
    // A limit the axes cannot take has been refused with a word: the window stays open on it.
    if (!m_axesPanel.TypedLimitsTaken())
        return;
    m_graphPanel.GetControls();
    m_axesPanel.GetControls();
    // The response handler asks the dialog logic; a refusal keeps the window open as the user left it.
    response(Gtk::RESPONSE_OK);
}

void LXGraphCartesianOptsDlg::OnHelpClicked() {
    m_logic.OnHelp();
}
