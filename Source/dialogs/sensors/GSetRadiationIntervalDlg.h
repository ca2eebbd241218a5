#pragma once
// The counting-interval dialog of radiation monitors: the interval and its time unit (0 ms, 1 s,
// 2 min, 3 h). The typed number goes into the record on every change; OK is enabled, and accepted,
// while it is a finite number above 0.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"

#include <cstdint>

struct SValueWithUnitRecord;

class GSetRadiationIntervalDlg : public GXPlatformDlg {
public:
    enum : int32_t { kIntervalEdit = 2450, kUnitsPopup = 2451, kOKButton = 10000 };
    static constexpr uint32_t kHelpPage = 102;

    // Shows the interval and selects the record's unit among the plural unit names.
    void Initialize(SPlatformDialog* dialog, SValueWithUnitRecord* record);
    // The interval's text changed.
    void OnValueChanged();
    // Stores the chosen unit whatever the interval; with no unit chosen the record keeps its own.
    bool OnOK() override;
    void OnHelp() override;

private:
    // Reads the entry into the record; true when it is a finite number above 0.
    bool ReadValue();

    SValueWithUnitRecord* m_record = nullptr; // not owned
};
