#pragma once
// The thermometer options dialog logic: the column pop-up with the column's units beside the limit
// fields, the hide-name and log boxes (tri-state while the thermometers differ), the two limits (a
// linear and a logarithmic pair, swapped when the log box is switched) and the second-axis radio
// buttons. OK checks the limits and fills the record.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"
#include "page/meters/SGUIThermometerDlgOptions.h"

#include <cstdint>
#include <vector>

class GThermometerOptionsDlg : public GXPlatformDlg {
public:
    enum : int32_t {
        kColumnPopup = 2762,
        kHideNameCheck = 2763,
        kLogCheck = 2764,
        kMaxEdit = 2765,
        kMinEdit = 2766,
        kSecondAxisCRadio = 2767,
        kSecondAxisFRadio = 2768,
        kSecondAxisNoneRadio = 2769,
        kUnitsLabel1 = 2770,
        kUnitsLabel2 = 2771,
    };
    static constexpr uint32_t kHelpPage = 107;

    GThermometerOptionsDlg() = default;
    void Initialize(SPlatformDialog* dialog, SGUIThermometerDlgOptions* options);

    void OnColumnNameCombo();
    void OnHideNameCheck();
    void OnLogCheck();
    void OnSecondAxisCRadio();
    void OnSecondAxisFRadio();
    void OnSecondAxisNoneRadio();
    bool OnOK() override;
    void OnHelp() override;

private:
    void SetRadioGroup(int32_t chosen);
    void ShowLimits(double lower, double upper);
    void ShowUnits(const std::wstring& units);
    // A tri-state box clicked: it leaves the mixed state and its value counts as set.
    void TriStateClicked(int32_t id, bool& set);

    SGUIThermometerDlgOptions* fOptions = nullptr; // not owned
    std::vector<int32_t> fRadioIDs;
    double fLinearMin = 0.0;
    double fLinearMax = 100.0;
    double fLogMin = 1.0;
    double fLogMax = 1e6;
};
