// The floating replay window: its controls from the layout, its handlers and its maker.
#include "Linux/gtk/dialogs/columns/LXReplayWindowDlg.h"

#include "app/GReplayWindow.h"

#include <gdk/gdkkeysyms.h>
#include <gtkmm/accelgroup.h>
#include <gtkmm/stock.h>

// Builds the replay window's controls and turns their signals into calls on the GReplayWindow it
// was given. Most handlers go through Forward, which drops the call while events are suppressed.
// Closing by the window manager or by Escape takes its own path, since it must have an effect even
// then. InstallReplayWindow registers the factory through which a logic obtains its window as an
// LXReplayWindowView.
LXReplayWindowDlg::LXReplayWindowDlg(GReplayWindow& logic) : fLogic(logic) {
    // The slider and the six labels of the layout fill the whole window: no button row.
    BeginLayout(m_fixed, L"IDD_REPLAY", false);
    Gtk::Fixed& a = m_fixed;
    AddLabel(a, m_dataSetCaption, 0, L"IDC_STATICIDD_REPLAY90", Gtk::JUSTIFY_RIGHT);
    AddFixedHeight(a, m_dataSet, kReplayDataSetPopup, L"IDC_REPLAY_DATASET");
    AddButton(a, m_hideDataSet, kReplayHideButton, L"IDC_REPLAY_HIDE_DATASET");
    AddLabel(a, m_speedCaption, 0, L"IDC_STATICIDD_REPLAY91", Gtk::JUSTIFY_RIGHT);
    AddEntry(a, m_speed, kReplaySpeedEdit, L"IDC_REPLAY_SPEED_EDIT");
    AddLabel(a, m_speedUnit, 0, L"IDC_STATICIDD_REPLAY92");
    AddButton(a, m_repeat, kReplayRepeatCheck, L"IDC_REPLAY_REPEAT");
    AddSized(a, m_slider, kReplaySpeedSlider, L"IDC_REPLAY_SLIDER");
    AddLabel(a, m_slowCaption, 0, L"IDC_STATICIDD_REPLAY93");
    AddLabel(a, m_realTimeCaption, 0, L"IDC_STATICIDD_REPLAY94", Gtk::JUSTIFY_CENTER);
    AddLabel(a, m_fastCaption, 0, L"IDC_STATICIDD_REPLAY95", Gtk::JUSTIFY_RIGHT);
    AddButton(a, m_pauseResume, kReplayPauseButton, L"IDC_REPLAY_PAUSE_RESUME");
    AddButton(a, m_goStop, kReplayGoStopButton, L"IDC_REPLAY_GO_STOP");
    // Help and Cancel stand among the controls, in the row of Pause and Start.
    AddStockButton(a, m_help, Gtk::Stock::HELP, kHelpButtonID, L"IDC_HELP_BUTTON");
    AddStockButton(a, m_cancel, Gtk::Stock::CANCEL, kCancelButtonID, L"IDCANCEL");
    m_help.signal_clicked().connect(sigc::mem_fun(*this, &LXReplayWindowDlg::OnHelpButton));
    m_cancel.signal_clicked().connect(sigc::mem_fun(*this, &LXReplayWindowDlg::OnCancelButton));

    using D = LXReplayWindowDlg;
    m_goStop.signal_clicked().connect(sigc::mem_fun(*this, &D::OnGoStopButton));
    m_hideDataSet.signal_clicked().connect(sigc::mem_fun(*this, &D::OnHideDataSetButton));
    m_pauseResume.signal_clicked().connect(sigc::mem_fun(*this, &D::OnPauseResumeButton));
    m_repeat.signal_clicked().connect(sigc::mem_fun(*this, &D::OnRepeatButton));
    m_speed.signal_changed().connect(sigc::mem_fun(*this, &D::OnSpeedTextChanged));
    m_dataSet.signal_changed().connect(sigc::mem_fun(*this, &D::OnDataSetChanged));
    // The false connects the handler ahead of GTK's default one, so that its true result can stop
    // the default from also moving the slider.
    m_slider.signal_change_value().connect(sigc::mem_fun(*this, &D::OnSliderChangeValue), false);
    // The window itself stays hidden until its logic shows it.
    show_all_children();
    StoreWindowRect();
}

LXReplayWindowDlg::~LXReplayWindowDlg() = default;

// GTK emits "changed" for an entry or combo box when code sets it as well as when the user does.
// The suppression test keeps such writes from calling back into the logic as if they were user
// actions.
void LXReplayWindowDlg::Forward(void (GReplayWindow::*handler)()) {
    if (!IsSuppressingEvents())
        (fLogic.*handler)();
}

void LXReplayWindowDlg::OnCancelButton() {
    Forward(&GReplayWindow::OnClose);
}

// Suppression must not swallow a close, so the window then hides itself without telling the logic.
// Returning true stops GTK's default handling, which would destroy the window. The event is
// unused, which lets on_key_press_event pass null.
bool LXReplayWindowDlg::on_delete_event(GdkEventAny* /*event*/) {
    if (IsSuppressingEvents())
        hide();
    else
        fLogic.OnClose();
    return true;
}

bool LXReplayWindowDlg::on_key_press_event(GdkEventKey* event) {
    // The mask leaves out lock keys: Escape with Caps Lock on still closes the window, while
    // Shift+Escape goes on to the base class.
    if (event->keyval == GDK_Escape && (event->state & gtk_accelerator_get_default_mod_mask()) == 0) {
        on_delete_event(nullptr);
        return true;
    }
    return LXUtilityWindow::on_key_press_event(event);
}

void LXReplayWindowDlg::OnHelpButton() {
    Forward(&GReplayWindow::OnHelp);
}

void LXReplayWindowDlg::OnGoStopButton() {
    Forward(&GReplayWindow::OnStartStopReplay);
}

void LXReplayWindowDlg::OnHideDataSetButton() {
    Forward(&GReplayWindow::OnHideDataSet);
}

void LXReplayWindowDlg::OnPauseResumeButton() {
    Forward(&GReplayWindow::OnPauseResume);
}

void LXReplayWindowDlg::OnRepeatButton() {
    Forward(&GReplayWindow::OnRepeat);
}

void LXReplayWindowDlg::OnSpeedTextChanged() {
    Forward(&GReplayWindow::OnSpeedEdit);
}

void LXReplayWindowDlg::OnDataSetChanged() {
    Forward(&GReplayWindow::OnSelectDataSet);
}

bool LXReplayWindowDlg::OnSliderChangeValue(Gtk::ScrollType kind, double value) {
    // The scroll is applied before the logic is called, so that OnSpeedSlider finds the slider at
    // its new position.
    OnScroll(&m_slider, kind, value);
    Forward(&GReplayWindow::OnSpeedSlider);
    return true;
}

void LXReplayWindowDlg::SetViewRect(const GIntRect& rect) {
    PlaceWithinScreen(rect);
}

void InstallReplayWindow() {
    // The lambda captures nothing and hands over ownership of each new window through the
    // unique_ptr.
    SetReplayWindowViewMaker([](GReplayWindow& logic) -> std::unique_ptr<LXReplayWindowView> {
        return std::make_unique<LXReplayWindowDlg>(logic);
    });
}
