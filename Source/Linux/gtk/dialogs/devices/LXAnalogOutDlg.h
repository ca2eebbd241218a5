#pragma once
// The analog-output window of a channel: the waveform, its frequency and amplitude with their ranges
// beside them, and whether user constants follow them. The logic fills it from the caller's record and
// checks the fields on OK (or Enter in either field); a refused field stays focused and selected.

#include "Linux/gtk/LXWidgetTriStateCheck.h"
#include "Linux/gtk/dialogs/LXDialog.h"
#include "collect/settings/SAnalogOutSettings.h"
#include "dialogs/devices/GAnalogOutDlg.h"

#include <gtkmm/comboboxtext.h>
#include <gtkmm/entry.h>
#include <gtkmm/fixed.h>
#include <gtkmm/label.h>

class LXAnalogOutDlg : public LXDialog {
public:
    explicit LXAnalogOutDlg(SAnalogOutSettings& record);
    ~LXAnalogOutDlg() override;

    void OnWaveformComboChanged();

private:
    GAnalogOutDlg m_logic;
    Gtk::Fixed m_fixed;
    Gtk::Label m_waveformLabel;
    Gtk::ComboBoxText m_waveform;
    Gtk::Label m_frequencyLabel;
    Gtk::Entry m_frequency;
    Gtk::Label m_frequencyRange;
    Gtk::Label m_amplitudeLabel;
    Gtk::Entry m_amplitude;
    Gtk::Label m_amplitudeRange;
    LXWidgetTriStateCheck m_createConstants;
};
