#pragma once
// The smart-sensor write dialog logic: whether the calibration goes into a new page of the sensor's
// memory (after the valid ones) or replaces one of pages 1 and up (page 0 is never offered), and which
// page the sensor uses by default afterwards. It edits only its record.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"
#include "dialogs/sensors/SBurnSmartSensorRecord.h"

#include <cstdint>
#include <string>

class GBurnSmartSensorDlg : public GXPlatformDlg {
public:
    enum : int32_t {
        kReplacePopup = 1524,
        kDefaultPopup = 1525,
        kNewPage = 2452,
        kReplacePage = 2453,
        kWarning = 2539,
        kDefaultHeading = 2667,
        kPreviousDefault = 2668,
    };
    static constexpr uint32_t kHelpPage = 82;
    // A sensor's memory holds at most this many calibration pages.
    static constexpr int32_t kMaxPages = 3;

    GBurnSmartSensorDlg() = default;
    void Initialize(SPlatformDialog* dialog, SBurnSmartSensorRecord* record);

    void OnNewPage();
    void OnReplacePage();
    void OnChangeReplacedPage();
    // Rebuilds the default pop-up selecting the page (-1: the one chosen now; past the last page that
    // can be chosen: the sensor's default before).
    void RefreshDefaultPages(int32_t select);
    bool OnOK() override;
    void OnHelp() override;

private:
    // The row text of the page: its stored name, or the new name for the page about to be written.
    std::wstring PageRow(int32_t page, bool written) const;

    SBurnSmartSensorRecord* fRecord = nullptr; // not owned
    int32_t fCount = 0;                        // valid pages, kept to 0..3
};
