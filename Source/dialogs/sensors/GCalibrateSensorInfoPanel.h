#pragma once
// The information page of the calibration dialog: the sensor's name, description and catalogue link,
// its calibration list (the choice becomes the record's current calibration) and, for a sensor with
// memory, the memory's contents.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"

#include <cstdint>

struct SCalibrateDlgRecord;

class GCalibrateSensorInfoPanel : public GXPlatformDlg {
public:
    enum : int32_t {
        kSensorName = 1466,
        kCalibrationsCaption = 1462,
        kCalibrations = 1465,
        kLink = 1487,
        kInfoText = 2573,
        kAdvanced = 2572,
    };

    explicit GCalibrateSensorInfoPanel(SCalibrateDlgRecord& record);

    void SetControls() override;
    void GetControls() override {}
    void OnHelp() override {}
    void OnChangeCalibration();
    // Opens the link button's text in the web browser; nothing for an empty text.
    void OnLinkClicked();
    // Shows the sensor's memory record, field by field.
    void OnAdvanced();

private:
    SCalibrateDlgRecord& fRecord;
};
