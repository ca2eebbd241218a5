#pragma once
// The window of the power meter's logging set-up: a line on what it does, a frame with one check box
// per quantity the meter can log (a scroll bar beside them when there are more than five), a frame
// with the logging interval, what the meter does when its memory is full and the two summaries;
// Help, Cancel and OK ("Start Logging"). Every change goes to the logic, which sends each channel
// change to the meter at once. On OK the edited record becomes the set-up the source sends; a meter
// that fails as the window is made shows its message and no window.
//
// GUI thread only.

#include "Linux/gtk/dialogs/LXDialog.h"
#include "dialogs/devices/GWURemoteSetupDlg.h"
#include "dialogs/devices/SWURemoteSetupRecord.h"

#include <gtkmm/checkbutton.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/entry.h>
#include <gtkmm/fixed.h>
#include <gtkmm/frame.h>
#include <gtkmm/label.h>
#include <gtkmm/scrollbar.h>

#include <array>

class GKDXWattsUpSource;

class LXWURemoteSetupDlg : public LXDialog {
public:
    explicit LXWURemoteSetupDlg(GKDXWattsUpSource& meter);
    ~LXWURemoteSetupDlg() override;

    // Runs the window: true when the user confirmed and the meter keeps the set-up; false at once
    // when the logic ended the window as it was made.
    bool Run();
    void EndDialog(bool ok) override;

    GWURemoteSetupDlg& GetLogic() { return m_logic; }
    const SWURemoteSetupRecord& GetRecord() const { return fRecord; }

private:
    SWURemoteSetupRecord fRecord;
    GWURemoteSetupDlg m_logic;
    bool fEnded = false;
    Gtk::Fixed m_fixed;
    Gtk::Label m_info;
    Gtk::Frame m_channelFrame;
    std::array<Gtk::CheckButton, GWURemoteSetupDlg::kChannelBoxes> m_channels;
    Gtk::VScrollbar m_scroll;
    Gtk::Frame m_settingsFrame;
    Gtk::Label m_intervalPrefix;
    Gtk::Entry m_interval;
    Gtk::Label m_intervalPostfix;
    Gtk::Label m_fullMemoryLabel;
    Gtk::ComboBoxText m_fullMemory;
    Gtk::Label m_settingsSummary;
    Gtk::Label m_durationSummary;
};
