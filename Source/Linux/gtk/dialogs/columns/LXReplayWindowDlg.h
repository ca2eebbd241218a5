#pragma once
// The floating replay window: the data set to replay (and a button that hides it), the speed by
// slider or typed, the repeat box, Go/Stop and Pause/Resume, with Help and Cancel among the
// controls, in their row. Its logic, GReplayWindow, makes it once, shows, hides and finally deletes it; the
// window only forwards the user's actions. Cancel and the window manager's close only hide it (through the
// logic, so that the page's mark of the window follows), keeping its contents, and a running replay
// goes on.
//
// Every handler returns at once while the window suppresses events (the slider still moves), else
// makes one call into the logic.
//
// GUI thread only.

#include "Linux/LXReplayWindowView.h"
#include "Linux/gtk/LXUtilityWindow.h"
#include "Linux/gtk/LXWidgetTriStateCheck.h"

#include <gtkmm/button.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/entry.h>
#include <gtkmm/fixed.h>
#include <gtkmm/label.h>
#include <gtkmm/scrollbar.h>

class GReplayWindow;

class LXReplayWindowDlg : public LXUtilityWindow, public LXReplayWindowView {
public:
    // The logic owns the window and outlives it.
    explicit LXReplayWindowDlg(GReplayWindow& logic);
    ~LXReplayWindowDlg() override;

    // Has the logic hide the window (while the logic is not writing to it); no response is given.
    void OnCancelButton() override;

    void OnHelpButton();
    void OnGoStopButton();
    void OnHideDataSetButton();
    void OnPauseResumeButton();
    void OnRepeatButton();
    void OnSpeedTextChanged();
    void OnDataSetChanged();
    bool OnSliderChangeValue(Gtk::ScrollType kind, double value);

    // The logic's side of the window.
    SPlatformDialog* GetControlDialog() override { return GetHandle(); }
    bool IsShown() const override { return get_visible(); }
    void ShowView() override { Show(); }
    void HideView() override { hide(); }
    GRect GetViewRect() const override { return m_windowRect; }
    void SetViewRect(const GIntRect& rect) override;

    Gtk::HScrollbar& GetSlider() { return m_slider; }

protected:
    // The window manager's close only hides the window: the logic keeps it and shows it again.
    bool on_delete_event(GdkEventAny* event) override;
    // Escape closes the window as its close button does.
    bool on_key_press_event(GdkEventKey* event) override;

private:
    void Forward(void (GReplayWindow::*handler)());

    GReplayWindow& fLogic;
    Gtk::Fixed m_fixed;
    Gtk::Label m_dataSetCaption;
    Gtk::ComboBoxText m_dataSet;
    Gtk::Button m_hideDataSet;
    Gtk::Label m_speedCaption;
    Gtk::Entry m_speed;
    Gtk::Label m_speedUnit;
    LXWidgetTriStateCheck m_repeat;
    Gtk::HScrollbar m_slider;
    Gtk::Label m_slowCaption;
    Gtk::Label m_realTimeCaption;
    Gtk::Label m_fastCaption;
    Gtk::Button m_pauseResume;
    Gtk::Button m_goStop;
    Gtk::Button m_help;
    Gtk::Button m_cancel;
};

// Has every replay logic built from now on make this window (the shell calls it at start).
void InstallReplayWindow();
