#pragma once
// The data-collection set-up dialog's time-based page: rate, length, units, sampling at zero, oversampling,
// repeat and the other time settings ("IDD_COLLECTION_PAGE0").
//
// GUI thread only.

#include "Linux/gtk/LXWidgetTriStateCheck.h"
#include "Linux/gtk/dialogs/collection/LXCollectionPage.h"
#include "dialogs/collection/GDataCollectionTimePanel.h"

#include <gtkmm/comboboxtext.h>
#include <gtkmm/entry.h>
#include <gtkmm/frame.h>
#include <gtkmm/label.h>
#include <gtkmm/textview.h>

#include <functional>

class LXCollectionTimePage : public LXCollectionPage {
public:
    // Builds the page's controls into the dialog; its handlers call the panel. A page with a mode
    // combo calls modeChanged when the user picks another mode there.
    void Build(LXDialog& dialog, GDataCollectionTimePanel& panel, std::function<void()> modeChanged);

private:
    Gtk::Label m_modeCaption;
    Gtk::ComboBoxText m_modeCombo;
    Gtk::Label m_lengthCaption;
    Gtk::Entry m_length;
    Gtk::ComboBoxText m_units;
    LXWidgetTriStateCheck m_repeat;
    LXWidgetTriStateCheck m_sampleAtZero;
    Gtk::Label m_triggerInfo;
    LXWidgetTriStateCheck m_continuous;
    // Drawn around the two rate fields, which lie on the page beside it.
    Gtk::Frame m_rateFrame;
    Gtk::Entry m_rate;
    Gtk::Label m_rateCaption;
    Gtk::Entry m_deltaT;
    Gtk::Label m_deltaTCaption;
    LXWidgetTriStateCheck m_oversampling;
    Gtk::Label m_sampleCountCaption;
    Gtk::Label m_sampleCount;
    // The warnings scroll in their place on the page.
    Gtk::ScrolledWindow m_warningsScroll;
    Gtk::TextView m_warnings;
    Gtk::Label m_tooManyNote;
};
