#pragma once
// The drop-counter calibration window: the drops per millilitre typed (manual), or counted live while
// a known volume runs through the counter (automatic: Start, then the volume). The logic polls the
// count every 100 ms while counting; its timer stops on OK, a mode change and when the window goes.

#include "Linux/gtk/dialogs/LXDialog.h"
#include "collect/calibration/SDropCounterCalibration.h"
#include "dialogs/sensors/GCalibrateDropCounterDlg.h"

#include <gtkmm/button.h>
#include <gtkmm/entry.h>
#include <gtkmm/fixed.h>
#include <gtkmm/frame.h>
#include <gtkmm/label.h>

#include <array>

class LXCalibrateDropCounterDlg : public LXDialog {
public:
    explicit LXCalibrateDropCounterDlg(SDropCounterCalibration& record);
    ~LXCalibrateDropCounterDlg() override;

    void OnDropsPerMLChanged();
    void OnStart();
    void OnManual();
    void OnAutomatic();

    // The logic, for its timer and count.
    const GCalibrateDropCounterDlg& GetLogicObject() const { return m_logic; }

private:
    static constexpr size_t kSteps = 5;

    GCalibrateDropCounterDlg m_logic;
    Gtk::Fixed m_fixed;
    Gtk::Label m_dropsPerMLLabel;
    Gtk::Entry m_dropsPerML;
    Gtk::Frame m_group;
    std::array<Gtk::Label, kSteps> m_steps;
    Gtk::Label m_volumeLabel;
    Gtk::Entry m_volume;
    Gtk::Button m_start;
    Gtk::Label m_reportDrops;
    Gtk::Label m_reportRate;
};
