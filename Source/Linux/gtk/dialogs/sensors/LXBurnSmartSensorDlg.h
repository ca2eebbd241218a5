#pragma once
// The window that asks where a calibration goes in a smart sensor's memory: a new page or in place of
// one of its pages, and which page the sensor uses by default afterwards. The logic decides which
// choices are open and writes them into the caller's record on OK; OK always closes.

#include "Linux/gtk/dialogs/LXDialog.h"
#include "dialogs/sensors/GBurnSmartSensorDlg.h"
#include "dialogs/sensors/SBurnSmartSensorRecord.h"

#include <gtkmm/comboboxtext.h>
#include <gtkmm/fixed.h>
#include <gtkmm/label.h>

class LXBurnSmartSensorDlg : public LXDialog {
public:
    explicit LXBurnSmartSensorDlg(SBurnSmartSensorRecord& record);
    ~LXBurnSmartSensorDlg() override;

    void OnReplaceCombo();
    void OnDefaultCombo();
    void OnNewRecord();
    void OnReplaceRecord();

private:
    GBurnSmartSensorDlg m_logic;
    Gtk::Fixed m_fixed;
    Gtk::Label m_warning;
    Gtk::ComboBoxText m_replaceCombo;
    Gtk::Label m_previousDefault;
    Gtk::Label m_defaultHeading;
    Gtk::ComboBoxText m_defaultCombo;
};
