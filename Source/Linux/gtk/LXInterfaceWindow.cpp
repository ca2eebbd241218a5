// The sensor-setup window base: refresh before showing, and the Help button.
#include "Linux/gtk/LXInterfaceWindow.h"

#include "app/GKDXInterface.h"

#include <gtkmm/button.h>
#include <gtkmm/buttonbox.h>
#include <gtkmm/fixed.h>
#include <gtkmm/stock.h>

LXInterfaceWindow::LXInterfaceWindow(GKDXInterface& logic) : fLogic(logic) {}

LXInterfaceWindow::~LXInterfaceWindow() = default;

void LXInterfaceWindow::Show() {
    UpdateControls();
    LXUtilityWindow::Show();
}

bool LXInterfaceWindow::on_delete_event(GdkEventAny* /*event*/) {
    fLogic.HideWindow();
    return true;
}

void LXInterfaceWindow::OnHelpButton() {
    fLogic.ShowHelp();
}

void LXInterfaceWindow::EndLayout() {
    set_has_separator(false);
    get_action_area()->set_size_request(0, 0);
    show_all_children();
    StoreWindowRect();
}

void LXInterfaceWindow::AddHelpButton(Gtk::Fixed& area, Gtk::Button& help) {
    help.signal_clicked().connect(sigc::mem_fun(*this, &LXInterfaceWindow::OnHelpButton));
    AddStockButton(area, help, Gtk::Stock::HELP, kHelpButtonID, L"IDC_HELP_BUTTON");
}
