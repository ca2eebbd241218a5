#pragma once
// The record the brain hands to the calibration dialog: the sensor, its calibrations and memory
// record, and what the dialog changed. The dialog answers through the dialog responder under the name
// kCalibrateDialogName until its window exists.

#include "collect/GKDXCommon.h"
#include "collect/SCalibrationRecord.h"

#include <cstdint>
#include <string>
#include <vector>

class GKDXSensor;

inline constexpr const char* kCalibrateDialogName = "LXCalibrateDlg";

struct SCalibrationDialogData {
    GKDXSensor* m_sensor = nullptr;
    int32_t m_reportedAutoID = 0;
    // The calibrations offered; the dialog edits and appends.
    std::vector<SCalibrationRecord> m_calibrations;
    // The calibration to use afterwards (-1 none).
    int32_t m_currentIndex = -1;
    // The dialog changed the units: the sensor's unit conversion is dropped.
    bool m_unitsChanged = false;
    // Further sensors the dialog calibrated, with one calibration each, in the same order.
    std::vector<GKDXSensor*> m_otherSensors;
    std::vector<SCalibrationRecord> m_otherCalibrations;
    // The record to write to the sensor's memory when it differs from the sensor's held one.
    DDSRecord m_memoryRecord{};
    // The memory record is the catalogue's factory record.
    bool m_factoryRecord = false;
    // The calibration storage below is to be taken.
    bool m_storageChanged = false;
    int32_t m_calibrationStorage = 1;
    // How the dialog presents itself: 0 the first form, 1 the usual one, 2 an offline source's, 3.
    int32_t m_mode = 1;
    // The dialog's title text.
    std::wstring m_title;
};
