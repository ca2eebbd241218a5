// The calibration window's frame: construction, the Help, Cancel and OK buttons, page switches, OK
// with a live calibration running, and the end of a run.
#include "Linux/gtk/dialogs/sensors/LXCalibrateDlg.h"

#include <gtkmm/stock.h>

LXCalibrateDlg::LXCalibrateDlg(const std::wstring& title, SCalibrateDlgRecord& record)
    : m_logic(record, title) {
    BuildFrameButtons();
    BuildInfoPage();
    ConnectInfoPage();
    BuildLivePage();
    ConnectLivePage();
    BuildEquationPage();
    ConnectEquationPage();
    BuildStoragePage();
    ConnectStoragePage();
    m_notebook.signal_switch_page().connect([this](GtkNotebookPage*, guint) { OnSwitchPage(); });
    // Anything but OK (Cancel, closing the window) ends a live calibration without asking.
    signal_response().connect(sigc::mem_fun(*this, &LXCalibrateDlg::OnResponseAfter));
    // Shown before the logic fills the pages, so that what it hides or greys stays so.
    show_all_children();
    SetLogic(&m_logic);
    // The logic gives every page the dialog, titles it, shows the record's first page (the page
    // switch fills it) and fills it.
    m_logic.Initialize(GetHandle());
}

LXCalibrateDlg::~LXCalibrateDlg() {
    SetLogic(nullptr);
}

void LXCalibrateDlg::BuildFrameButtons() {
    // Enter in the pages' entries presses OK until the live page makes another button the default.
    AddOwnActionButtons(
        m_helpButton, m_cancelButton, m_okButton, [this] { OnHelpButton(); }, [this] { OnOKButton(); });
}

void LXCalibrateDlg::AppendPage(Gtk::Fixed& area, Glib::ustring& tabText) {
    tabText = LayoutText(LayoutKey(std::wstring(), L"_TEXT"));
    // A page keeps its whole height: the button row lies outside the notebook.
    area.set_size_request(LayoutNumber(LayoutKey(std::wstring(), L"_W")),
                          LayoutNumber(LayoutKey(std::wstring(), L"_H")));
    // Shown before it goes in, so that the first page is the notebook's current page from the start
    // (a hidden page never becomes current) and showing page 0 first needs no page switch.
    area.show();
    m_notebook.append_page(area);
    m_notebook.set_tab_label_text(area, tabText);
}

void LXCalibrateDlg::OnOKButton() {
    // The response handler asks the dialog logic, which asks before it ends a running live
    // calibration; going on with it keeps the dialog open.
    response(Gtk::RESPONSE_OK);
}

void LXCalibrateDlg::OnHelpButton() {
    m_logic.OnHelp();
}

void LXCalibrateDlg::OnSwitchPage() {
    if (!IsSuppressingEvents())
        m_logic.OnPageChanged(GetCurrentPage());
}

void LXCalibrateDlg::OnResponseAfter(int response) {
    if (response != Gtk::RESPONSE_OK)
        m_logic.OnCancel();
}
