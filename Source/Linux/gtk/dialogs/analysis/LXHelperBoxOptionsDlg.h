#pragma once
// The window the integral and statistics box options share: a frame around the displayed precision
// (a pop-up of digit counts and the decimal-places and significant-figures radios), the appearance
// button and the show-box and entire-range tri-state boxes, over Help, Cancel and OK. Each form names
// its layout and control ids and holds its own logic; Build lays the window out and wires it to that
// logic, and the form then hands the logic the record. The pop-up has no handler: OK reads its row.
//
// GUI thread only.

#include "Linux/gtk/LXWidgetTriStateCheck.h"
#include "Linux/gtk/dialogs/LXDialog.h"

#include <gtkmm/button.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/fixed.h>
#include <gtkmm/frame.h>

#include <cstdint>

class GHelperIntegralOptionsDlg;

class LXHelperBoxOptionsDlg : public LXDialog {
public:
    ~LXHelperBoxOptionsDlg() override;

protected:
    // One form's layout: its resource, the layout names of its controls and their ids.
    struct SLayout {
        const wchar_t* resource;
        const wchar_t* frame;
        const wchar_t* precision;
        const wchar_t* appearance;
        const wchar_t* showObject;
        const wchar_t* entireRange;
        const wchar_t* decimalPlaces;
        const wchar_t* sigFigs;
        int32_t precisionID;
        int32_t appearanceID;
        int32_t showObjectID;
        int32_t entireRangeID;
        int32_t decimalPlacesID;
        int32_t sigFigsID;
        uint32_t helpPage;
    };

    LXHelperBoxOptionsDlg();
    void Build(GHelperIntegralOptionsDlg& logic, const SLayout& layout);

private:
    Gtk::Fixed m_fixed;
    Gtk::Frame m_frame;
    Gtk::ComboBoxText m_precision;
    Gtk::Button m_appearance;
    LXWidgetTriStateCheck m_showObject;
    LXWidgetTriStateCheck m_entireRange;
};
