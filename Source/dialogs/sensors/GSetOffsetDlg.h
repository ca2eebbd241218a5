#pragma once
// The motion detector's offset dialog: the distance offset in metres (unit 1) or feet (any other
// unit). The typed number goes into the record on every change; OK is enabled, and accepted, while it
// is a finite number (0 and negative offsets included).
//
// GUI thread only.

#include "core/GXPlatformDlg.h"

#include <cstdint>

struct SValueWithUnitRecord;

class GSetOffsetDlg : public GXPlatformDlg {
public:
    enum : int32_t { kOffsetEdit = 2604, kUnitsLabel = 2605, kOKButton = 10000 };
    static constexpr uint32_t kHelpPage = 104;

    void Initialize(SPlatformDialog* dialog, SValueWithUnitRecord* record);
    // The offset's text changed.
    void OnValueChanged();
    bool OnOK() override;
    void OnHelp() override;

private:
    // Reads the entry into the record; true when it is a finite number.
    bool ReadValue();

    SValueWithUnitRecord* m_record = nullptr; // not owned
};
