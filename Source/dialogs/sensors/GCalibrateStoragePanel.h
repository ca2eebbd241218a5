#pragma once
// The storage page of the calibration dialog: where the sensor's calibration is kept (on the sensor,
// locally, in the file), which calibration of the list is used, and the smart sensor's memory: write
// the current calibration into one of its three pages, choose the default page, restore the factory
// record from the catalogue. Nothing reaches the sensor here: every change goes into the dialog's
// record (its memory copy, calibration list, current index and storage), which the opener applies
// after OK.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"

#include <cstdint>

struct SCalibrateDlgRecord;

class GCalibrateStoragePanel : public GXPlatformDlg {
public:
    enum : int32_t {
        kCalibrations = 1488,
        kSensorName = 1489,
        kWriteCalibration = 2541,
        kDoneWarning = 2542,
        kStoreLocal = 2548,
        kStoreFile = 2549,
        kStoreOnSensor = 2550,
        kRestoreFactory = 2552,
        kStorageHeading = 2553,
        kPageSwitch = 2592, // no widget carries it on this page
        kDefaultPage = 2593,
        kDefaultPageHeading = 2594,
    };

    explicit GCalibrateStoragePanel(SCalibrateDlgRecord& record);

    void SetControls() override;
    void GetControls() override {}
    void OnHelp() override {}

    // The user chose where the calibration is kept (1 on the sensor, 2 local, 3 in the file).
    void ChangeStorage(int32_t storage);
    // Writes the current calibration into a page of the memory copy, as the write dialog chooses.
    void OnWriteCalibration();
    // Replaces the memory copy by the catalogue's factory record of the sensor (and range).
    void OnWriteFactoryDefaults();
    void OnChangeDefaultPage();
    void OnChangeCalibration();

    // Refreshes the list after the memory copy or the sensor number changed: the memory entries from
    // the copy's pages (fromMemory), the catalogue entries for the record's sensor number
    // (fromCatalogue); select is the memory page to make current, or -1 to keep the current one.
    void RebuildCalibrations(int32_t select, bool fromMemory, bool fromCatalogue);

private:
    // The warning that the changes wait for OK, and the default-page pop-up.
    void UpdatePageControls();
    void SetStorageChoice(int32_t storage);
    void EnableSensorControls(bool enable);
    bool HasMemoryRecord() const;

    SCalibrateDlgRecord& fRecord;
};
