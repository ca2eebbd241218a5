// The information page of the calibration dialog.
#include "dialogs/sensors/GCalibrateSensorInfoPanel.h"

#include "collect/calibration/SCalibrateDlgRecord.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/SSensorRecord.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"
#include "dialogs/sensors/GCalibrateDlg.h"

// Shows the sensor's name, calibrations, link and information text, and passes a newly chosen
// calibration to the shared record. SetControls fills the page from the record, and the handlers
// then work from the page's controls or the record's sensor, which may be null.
GCalibrateSensorInfoPanel::GCalibrateSensorInfoPanel(SCalibrateDlgRecord& record) : fRecord(record) {}

void GCalibrateSensorInfoPanel::SetControls() {
    const GKDXSensor* sensor = fRecord.m_sensor;
    if (sensor == nullptr)
        return;
    OSSetControlText(m_dialog, kSensorName, sensor->GetDisplayName(true, true));
    const bool hasList =
        GCalibrateDlg::HasCurrentCalibration(fRecord, "GCalibrateSensorInfoPanel::SetControls");
    // The popup is filled only when the record has a current calibration. Otherwise both list and
    // caption are hidden.
    if (hasList)
        GCalibrateDlg::FillCalibrationPopup(m_dialog, kCalibrations, fRecord);
    OSShowControl(m_dialog, kCalibrations, hasList);
    OSShowControl(m_dialog, kCalibrationsCaption, hasList);
    OSSetControlText(m_dialog, kLink, sensor->GetSensorRecord().m_URL);
    OSSetControlText(m_dialog, kInfoText, sensor->GetSensorInfoText());
    // Advanced is offered only while the sensor reports valid memory.
    OSEnableControl(m_dialog, kAdvanced, sensor->GetMemoryValid());
}

void GCalibrateSensorInfoPanel::OnChangeCalibration() {
    GCalibrateDlg::TakeCalibrationChoice(m_dialog, kCalibrations, fRecord, "GCalibrateSensorInfoPanel");
}

void GCalibrateSensorInfoPanel::OnLinkClicked() {
    std::wstring link;
    OSGetControlText(m_dialog, kLink, link);
    // A sensor without a URL leaves the link text empty, and a click then does nothing.
    if (!link.empty())
        OSOpenURL(link);
}

void GCalibrateSensorInfoPanel::OnAdvanced() {
    if (fRecord.m_sensor != nullptr)
        MessageBox(fRecord.m_sensor->GetSmartSensorParameterText());
}
