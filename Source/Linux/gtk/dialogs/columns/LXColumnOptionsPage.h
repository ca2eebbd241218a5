#pragma once
// The column-options page that the calculated- and manual-column windows share: point protectors,
// displayed precision, colour and error bars of the columns being edited. It builds its controls onto
// a notebook page of its host dialog, entering them in the host's control table, and forwards their
// signals to the host's GColumnOptionsPanel; the logic fills and reads the controls by id.
//
// Every handler returns at once while the host suppresses events, else makes one call into the logic.
//
// GUI thread only.

#include "Linux/gtk/LXWidgetColorButton.h"
#include "Linux/gtk/LXWidgetColorCombo.h"
#include "Linux/gtk/LXWidgetTriStateCheck.h"
#include "dialogs/columns/GColumnOptionsPanel.h"

#include <gtkmm/comboboxtext.h>
#include <gtkmm/entry.h>
#include <gtkmm/fixed.h>
#include <gtkmm/frame.h>
#include <gtkmm/label.h>
#include <gtkmm/radiobutton.h>

#include <cstdint>

class LXTabbedDialog;

class LXColumnOptionsPage {
public:
    // The host and its logic outlive the page (the page is a member of the host).
    LXColumnOptionsPage(LXTabbedDialog& host, GColumnOptionsPanel& logic);
    LXColumnOptionsPage(const LXColumnOptionsPage&) = delete;
    LXColumnOptionsPage& operator=(const LXColumnOptionsPage&) = delete;

    // Lays the page out from its layout file, appends it to the host's notebook and connects its
    // signals. Call once, before the host shows its children.
    void Build();
    Gtk::Fixed& GetArea() { return m_area; }

    void OnColorPicker();
    void OnColorCombo();
    void OnDisplayEveryRadio();
    void OnUseColumnRadio();
    void OnDecimalPlacesRadio();
    void OnSigFigsRadio();
    void OnForceScientific();
    void OnErrorBars();
    void OnErrorPercentRadio();
    void OnErrorFixedRadio();
    void OnErrorConstantRadio();
    void OnErrorUseColumnRadio();

private:
    void Forward(void (GColumnOptionsPanel::*handler)());

    LXTabbedDialog& fHost;
    GColumnOptionsPanel& fLogic;

    // In the order they are laid out.
    Gtk::Fixed m_area;
    Glib::ustring m_tabText;
    Gtk::Frame m_pointFrame;
    Gtk::Label m_styleCaption;
    Gtk::ComboBoxText m_style;
    Gtk::ComboBoxText m_interval;
    Gtk::Label m_intervalCaption;
    Gtk::ComboBoxText m_pointColumn;
    Gtk::Frame m_precisionFrame;
    Gtk::ComboBoxText m_digits;
    LXWidgetTriStateCheck m_forceScientific;
    Gtk::Frame m_colorFrame;
    LXWidgetColorButton m_colorPicker;
    LXWidgetColorCombo m_colorCombo;
    Gtk::Frame m_errorFrame;
    LXWidgetTriStateCheck m_errorBars;
    Gtk::Label m_errorValueCaption;
    Gtk::Entry m_errorValue;
    Gtk::Label m_errorUnit;
    Gtk::ComboBoxText m_errorColumn;
    Gtk::Label m_sizeCaption;
    Gtk::ComboBoxText m_size;
};
