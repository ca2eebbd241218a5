#pragma once
// The widgets both forms of the sensor conflict dialog share, from the first caption on: the list of
// missing sensors, the interface-and-channel and sensor lists with Connect, the wireless sensors' text
// and scan button, the sensors found, "continue without collecting" (the default button) and Help.
// Build lays them out from a form's layout, enters them under their ids and connects them to the
// logic; the form owns the widgets and the logic owns the form.
//
// GUI thread only.

#include <gtkmm/button.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/frame.h>
#include <gtkmm/label.h>
#include <gtkmm/listviewtext.h>

#include <string>

namespace Gtk {
class Fixed;
}
class GSensorConflictDialog;
class LXDialog;

class LXSensorConflictWidgets {
public:
    // The resource names of a form's captions and group frames.
    struct SNames {
        const wchar_t* caption1;
        const wchar_t* caption2;
        const wchar_t* caption3;
        const wchar_t* locationGroup;
        const wchar_t* foundGroup;
    };

    LXSensorConflictWidgets();

    // Lays the widgets out on the area from the dialog's current layout and connects their signals.
    void Build(LXDialog& dialog, Gtk::Fixed& area, const SNames& names, GSensorConflictDialog& logic);

    Gtk::Label m_caption1;
    Gtk::ListViewText m_missingSensors;
    Gtk::Frame m_locationGroup;
    Gtk::Label m_caption2;
    Gtk::ComboBoxText m_interfaceAndChannel;
    Gtk::Label m_caption3;
    Gtk::ComboBoxText m_sensor;
    Gtk::Button m_connect;
    Gtk::Label m_wirelessText;
    Gtk::Button m_scan;
    Gtk::Frame m_foundGroup;
    Gtk::Label m_foundText;
    Gtk::Button m_continue;
    Gtk::Button m_help;
};
