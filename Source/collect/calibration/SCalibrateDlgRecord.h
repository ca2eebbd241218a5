#pragma once
// The record the brain hands to the tabbed calibration dialog, shared by its pages: the sensor, its
// calibrations and memory record, and what the pages changed. Until its window exists the launcher
// hands it to the dialog responder under kCalibrateDialogName.

#include "collect/calibration/SCalibrationRecord.h"
#include "collect/sensors/GKDXCommon.h"

#include <cstdint>
#include <vector>

class GKDXSensor;

inline constexpr const char* kCalibrateDialogName = "LXCalibrateDlg";

// The pages of the calibration dialog, in tab order.
enum : int32_t {
    kCalibratePageInfo = 0,
    kCalibratePageLive = 1,
    kCalibratePageEquation = 2,
    kCalibratePageStorage = 3,
};

// Shared by every page of the calibration dialog; the opener fills it, the pages change only it, and
// the opener applies it after OK.
struct SCalibrateDlgRecord {
    GKDXSensor* m_sensor = nullptr;
    // The auto-ID the sensor's interface reported: picks the calibrations of the list that apply.
    int32_t m_sensorNumber = 0;
    std::vector<SCalibrationRecord> m_calibrationList;
    // Index into the list; -1 until the list is built (and for an empty list).
    int32_t m_currentCalibration = -1;
    // A page changed the current calibration or the list.
    bool m_calibrationChanged = false;
    // Further sensors the live page calibrated, with the new calibration of each, in the same order.
    std::vector<GKDXSensor*> m_otherSensors;
    std::vector<SCalibrationRecord> m_otherCalibrations;
    // The sensor's memory record as the storage page edits it.
    DDSRecord m_memoryCopy{};
    // Factory defaults were copied into the memory copy.
    bool m_defaultsWritten = false;
    // The storage choice differs from the sensor's.
    bool m_storageChanged = false;
    // 1 on the sensor, 2 local, 3 in the file.
    int32_t m_storage = 1;
    // The page shown first (kCalibratePage...).
    int32_t m_firstPage = kCalibratePageLive;
};

// Runs the calibration dialog on the record (title "IDSX_CALIBRATION_DIALOG_TITLE"); true on OK.
bool OSCalibrateDialog(SCalibrateDlgRecord& record);
