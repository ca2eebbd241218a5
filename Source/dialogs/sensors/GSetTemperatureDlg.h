#pragma once
// The motion detector's temperature dialog: the air temperature in Celsius (0), Fahrenheit (1) or
// Kelvin (2). The typed number goes into the record on every change; OK is enabled while it is a
// finite number and accepts it only above absolute zero in the chosen unit, with no message.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"

#include <cstdint>

struct SValueWithUnitRecord;

class GSetTemperatureDlg : public GXPlatformDlg {
public:
    enum : int32_t { kTemperatureEdit = 2606, kUnitsPopup = 2607, kOKButton = 10000 };
    static constexpr uint32_t kHelpPage = 103;

    // Shows the temperature and selects its unit (Celsius for a unit outside the list).
    void Initialize(SPlatformDialog* dialog, SValueWithUnitRecord* record);
    // The temperature's text changed.
    void OnValueChanged();
    // Stores the chosen unit, then accepts a temperature above -273 °C, -459 °F or 0 K.
    bool OnOK() override;
    void OnHelp() override;

private:
    // Reads the entry into the record; true when it is a finite number.
    bool ReadValue();

    SValueWithUnitRecord* m_record = nullptr; // not owned
};
