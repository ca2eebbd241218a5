#pragma once
// The data-collection set-up dialog's triggering page of time-based collection ("IDD_TRIGGERING").
//
// GUI thread only.

#include "Linux/gtk/LXWidgetTriStateCheck.h"
#include "Linux/gtk/dialogs/collection/LXCollectionPage.h"
#include "dialogs/collection/GDataCollectTrigPanel.h"

#include <gtkmm/cellrenderertext.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/entry.h>
#include <gtkmm/frame.h>
#include <gtkmm/label.h>
#include <gtkmm/radiobutton.h>

#include <functional>

class LXCollectionTriggerPage : public LXCollectionPage {
public:
    // Builds the page's controls into the dialog; its handlers call the panel. A page with a mode
    // combo calls modeChanged when the user picks another mode there.
    void Build(LXDialog& dialog, GDataCollectTrigPanel& panel, std::function<void()> modeChanged);

private:
    // The names of the list's rows carry their source's name and port: a name longer than the list
    // wraps, and the list grows to hold its lines, as the window's notes show whole.
    static void WrapLongNames(Gtk::ComboBox& combo);
    // A click on a radio runs the action only for the button it switches on: GTK also reports the
    // button of the group that goes off as clicked.
    static void ConnectRadio(LXDialog& dialog, Gtk::RadioButton& radio, std::function<void()> action);

    Gtk::Frame m_triggerFrame;
    LXWidgetTriStateCheck m_enabled;
    Gtk::Frame m_pretriggerFrame;
    Gtk::Frame m_startWhenFrame;
    Gtk::ComboBoxText m_sensorCombo;
    Gtk::Label m_isText;
    Gtk::Label m_acrossText;
    Gtk::Entry m_value;
    Gtk::ComboBoxText m_constantCombo;
    Gtk::Label m_unitsText;
    Gtk::Label m_collectText;
    Gtk::Entry m_pretrigger;
    Gtk::Label m_pointsBeforeText;
    Gtk::Label m_pretriggerNote;
    Gtk::Label m_warningText;
    // The radios live with the area.
    Gtk::RadioButton* m_keyboardRadio = nullptr;
    Gtk::RadioButton* m_sensorRadio = nullptr;
    Gtk::RadioButton* m_increasingRadio = nullptr;
    Gtk::RadioButton* m_decreasingRadio = nullptr;
    Gtk::RadioButton* m_manualRadio = nullptr;
    Gtk::RadioButton* m_constantRadio = nullptr;
};
