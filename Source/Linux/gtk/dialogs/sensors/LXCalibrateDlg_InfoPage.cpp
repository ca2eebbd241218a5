// The calibration window's sensor information page: name, calibration list, web address, information
// text and the smart sensor's memory report.
#include "Linux/gtk/dialogs/sensors/LXCalibrateDlg.h"

void LXCalibrateDlg::BuildInfoPage() {
    using P = GCalibrateSensorInfoPanel;
    UseLayout(L"IDD_SENSOR_INFO");
    Gtk::Fixed& a = m_infoPage;
    AddLabel(a, m_infoSensorName, P::kSensorName, L"IDC_CALIBRATE_INFO_SENSOR_NAME_ST");
    AddLabel(a, m_infoCalibrationCaption, P::kCalibrationsCaption, L"IDC_CALIBRATE_CURRENT_CALIBRATION_ST");
    AddFixedHeight(a, m_infoCalibrations, P::kCalibrations, L"IDC_CALIBRATE_INFO_CALIBRATIONS_COMBO");
    AddLabel(a, m_infoLinkCaption, 0, L"IDC_STATICIDD_SENSOR_INFO144", Gtk::JUSTIFY_RIGHT);
    AddButton(a, m_infoLink, P::kLink, L"IDC_CALIBRATE_SENSOR_INFO_URL");
    AddLabel(a, m_infoText, P::kInfoText, L"IDC_SENSOR_INFO_INFO_TEXT");
    AddButton(a, m_infoAdvanced, P::kAdvanced, L"IDC_SENSOR_INFO_ADVANCED");
    // This page is built first and so becomes notebook page 0. The order of the Build calls in the
    // constructor sets the page numbers that OnSwitchPage hands to the logic.
    AppendPage(a, m_infoTabText);
}

// Runs before the logic fills the page, so filling the calibration list also emits changed.
// Forward ignores that while events are suppressed, and the page logic hears only of later
// choices.
void LXCalibrateDlg::ConnectInfoPage() {
    using P = GCalibrateSensorInfoPanel;
    // Captured by reference in the handlers, so the panel must live as long as this page's
    // widgets.
    P& panel = m_logic.InfoPanel();
    m_infoCalibrations.signal_changed().connect([this, &panel] { Forward(panel, &P::OnChangeCalibration); });
    m_infoLink.signal_clicked().connect([this, &panel] { Forward(panel, &P::OnLinkClicked); });
    m_infoAdvanced.signal_clicked().connect([this, &panel] { Forward(panel, &P::OnAdvanced); });
}
