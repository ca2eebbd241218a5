#pragma once
// The step dialog's logic: the step by which a curve-fit coefficient's up and down buttons change
// it. OK stores the step only when it is a finite number other than 0.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"

#include <cstdint>

struct SSetDeltaRecord;

class GSetDeltaDlg : public GXPlatformDlg {
public:
    enum : int32_t { kCoefficientLabel = 2595, kDeltaEdit = 2596, kInstructionsLabel = 2597 };

    // Shows the instructions, the coefficient's name and its current step.
    void Initialize(SPlatformDialog* dialog, SSetDeltaRecord* record);
    // A step that is no number or 0 keeps the dialog open with the focus on it.
    bool OnOK() override;

private:
    SSetDeltaRecord* m_record = nullptr; // not owned
};
