#pragma once
// The air temperature the motion detector's speed of sound follows: one number entry, its unit
// (Celsius, Fahrenheit, Kelvin), and Help, Cancel and OK. OK is greyed while the entry holds no
// finite number and refuses, silently, a temperature at or below absolute zero in the chosen unit.

#include "Linux/gtk/dialogs/LXDialog.h"
#include "dialogs/sensors/GSetTemperatureDlg.h"

#include <gtkmm/comboboxtext.h>
#include <gtkmm/entry.h>
#include <gtkmm/fixed.h>
#include <gtkmm/label.h>

struct SValueWithUnitRecord;

class LXSetTemperatureDlg : public LXDialog {
public:
    explicit LXSetTemperatureDlg(SValueWithUnitRecord& record);
    ~LXSetTemperatureDlg() override;

    void OnTemperatureChanged();

private:
    GSetTemperatureDlg m_logic;
    Gtk::Fixed m_fixed;
    Gtk::Label m_prompt;
    Gtk::Entry m_temperature;
    Gtk::ComboBoxText m_units;
};
