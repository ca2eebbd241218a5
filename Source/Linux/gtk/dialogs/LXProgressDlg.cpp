// The progress window: its layout and its bar.
#include "Linux/gtk/dialogs/LXProgressDlg.h"

#include <gtkmm/box.h>
#include <gtkmm/button.h>

LXProgressDlg::LXProgressDlg() {
    get_vbox()->pack_start(m_fixed);
    // The sizes and texts below come from this file, so it is loaded before the first key is read.
    LoadResources(L"IDD_PROGRESS_DIALOG");
    // No button row: the fixed area takes the whole height.
    m_fixed.set_size_request(LayoutNumber(L"LINUXSX_IDD_PROGRESS_DIALOG_W"),
                             FixedAreaHeight(L"LINUXSX_IDD_PROGRESS_DIALOG_H", false));
    const struct {
        Gtk::Label& label;
        int32_t id;
        const wchar_t* keys[5]; // text, height, width, y, x
    } labels[] = {
        {m_name,
         kNameID,
         {L"LINUXSX_IDD_PROGRESS_DIALOG_IDC_STATIC_PROGRESS_NAME_TEXT",
          L"LINUXSX_IDD_PROGRESS_DIALOG_IDC_STATIC_PROGRESS_NAME_H",
          L"LINUXSX_IDD_PROGRESS_DIALOG_IDC_STATIC_PROGRESS_NAME_W",
          L"LINUXSX_IDD_PROGRESS_DIALOG_IDC_STATIC_PROGRESS_NAME_Y",
          L"LINUXSX_IDD_PROGRESS_DIALOG_IDC_STATIC_PROGRESS_NAME_X"}},
        {m_message,
         kMessageID,
         {L"LINUXSX_IDD_PROGRESS_DIALOG_IDC_STATIC_PROGRESS_MSG_TEXT",
          L"LINUXSX_IDD_PROGRESS_DIALOG_IDC_STATIC_PROGRESS_MSG_H",
          L"LINUXSX_IDD_PROGRESS_DIALOG_IDC_STATIC_PROGRESS_MSG_W",
          L"LINUXSX_IDD_PROGRESS_DIALOG_IDC_STATIC_PROGRESS_MSG_Y",
          L"LINUXSX_IDD_PROGRESS_DIALOG_IDC_STATIC_PROGRESS_MSG_X"}},
        {m_timeRemaining,
         kTimeRemainingID,
         {L"LINUXSX_IDD_PROGRESS_DIALOG_IDC_STATIC_TIMEREMAINING_TEXT",
          L"LINUXSX_IDD_PROGRESS_DIALOG_IDC_STATIC_TIMEREMAINING_H",
          L"LINUXSX_IDD_PROGRESS_DIALOG_IDC_STATIC_TIMEREMAINING_W",
          L"LINUXSX_IDD_PROGRESS_DIALOG_IDC_STATIC_TIMEREMAINING_Y",
          L"LINUXSX_IDD_PROGRESS_DIALOG_IDC_STATIC_TIMEREMAINING_X"}},
    };
    for (const auto& l : labels) {
        l.label.set_line_wrap(true);
        l.label.set_text(LayoutText(l.keys[0]));
        l.label.set_justify(Gtk::JUSTIFY_LEFT);
        // The table holds the keys as text, height, width, y, x, while PlaceControl takes x, y,
        // width, height; hence the reversed order.
        PlaceControl(m_fixed, l.label, l.keys[4], l.keys[3], l.keys[2], l.keys[1]);
        AddControl(l.id, &l.label);
    }
    PlaceControl(m_fixed, m_bar, L"LINUXSX_IDD_PROGRESS_DIALOG_IDC_PROGRESS_BAR_X",
                 L"LINUXSX_IDD_PROGRESS_DIALOG_IDC_PROGRESS_BAR_Y",
                 L"LINUXSX_IDD_PROGRESS_DIALOG_IDC_PROGRESS_BAR_W",
                 L"LINUXSX_IDD_PROGRESS_DIALOG_IDC_PROGRESS_BAR_H");
    AddControl(kBarID, &m_bar);
    // The Cancel button stands below the bar only while it is offered.
    AddActionButtons(false, true, false);
    // Closing the window through the window manager counts as Cancel, and OnCancelButton ignores
    // it while Cancel is not offered.
    signal_response().connect([this](int response) {
        if (response == Gtk::RESPONSE_DELETE_EVENT)
            OnCancelButton();
    });
    show_all_children();
    // Must follow show_all_children, which would show the button again.
    ShowCancel(false);
    StoreWindowRect();
}

// Hides the button area along with the button, so no empty row stays under the bar; the button
// itself is touched only when its state changes.
void LXProgressDlg::ShowCancel(bool show) {
    if (Gtk::Widget* button = GetControl(kCancelButtonID)) {
        if (show && !button->get_visible())
            button->show();
        else if (!show && button->get_visible())
            button->hide();
    }
    if (Gtk::Widget* area = get_action_area())
        area->set_visible(show);
}

bool LXProgressDlg::IsCancelShown() const {
    const Gtk::Widget* button = GetControl(kCancelButtonID);
    // get_visible reads the button's own flag, not whether the window is on screen, so this can be
    // true before the dialog is shown.
    return button != nullptr && button->get_visible();
}

void LXProgressDlg::OnCancelButton() {
    // Both the button and the window's close come here, so a close without Cancel on offer, or
    // with no action set, does nothing.
    if (IsCancelShown() && m_cancelAction)
        m_cancelAction();
}

LXProgressDlg::~LXProgressDlg() = default;

void LXProgressDlg::SetBarValue(uint32_t value) {
    // Divided as doubles, since whole numbers would give 0 until the end: 50 of 200 is 0.25, and
    // 300 of 200 is 1.5 and is cut to 1.
    double fraction = double(value) / double(m_maximum);
    // Not above 0 takes in 0 / 0 (NaN); a value over a maximum of 0 is infinite and fills the bar.
    if (!(fraction > 0.0))
        fraction = 0.0;
    else if (fraction > 1.0)
        fraction = 1.0;
    m_bar.set_fraction(fraction);
}
