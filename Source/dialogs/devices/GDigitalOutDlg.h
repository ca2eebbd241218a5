#pragma once
// The digital-output dialog logic: one output line of the digital control unit follows a column of
// the latest run, on while its value is above (or below) a threshold typed or taken from a document
// constant; the line pattern comes from the string table's pattern list. Edited in the caller's record.
//
// GUI thread only.

#include "collect/settings/SDigitalOutSettings.h"
#include "core/GXPlatformDlg.h"

#include <cstdint>
#include <vector>

class GDigitalOutDlg : public GXPlatformDlg {
public:
    enum : int32_t {
        kEnable = 1874,
        kConstantPopup = 1875,
        kConstantRadio = 1876,
        kGreaterThan = 1877,
        kLessThan = 1878,
        kLinePopup = 1879,
        kLinesCaption = 1880,
        kManualRadio = 1881,
        kColumnPopup = 1882,
        kColumnCaption = 1883,
        kThreshold = 1884,
        kUnits = 1885,
    };
    static constexpr uint32_t kHelpPage = 79;

    GDigitalOutDlg() = default;
    void Initialize(SPlatformDialog* dialog, SDigitalOutSettings* settings);

    void OnEnable();
    void OnSensors();
    void OnGreaterThan();
    void OnLessThan();
    void OnManualValue();
    void OnConstantRadio();
    // A constant shows its value; the edit entry runs the constants editor.
    void OnConstantCombo();
    // Refuses (message, focus) a run without columns, the constant radio without a constant and an
    // unreadable typed threshold; otherwise stores the controls.
    bool OnOK() override;
    void OnHelp() override;

private:
    std::vector<uint32_t> LatestColumnIDs() const;

    SDigitalOutSettings* fSettings = nullptr; // not owned
    const std::vector<int32_t> fComparison{kGreaterThan, kLessThan};
    const std::vector<int32_t> fThresholdKind{kManualRadio, kConstantRadio};
};
