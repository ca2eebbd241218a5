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
    enum : int32_t {
        kCoefficientLabel = 2595,
        kDeltaEdit = 2596,
        kInstructionsLabel = 2597,
        kOKButton = 10000
    };

    // Shows the instructions, the coefficient's name and its current step.
    void Initialize(SPlatformDialog* dialog, SSetDeltaRecord* record);
    // The step's text changed: OK is enabled while it reads as a finite number other than 0.
    void OnDeltaEdit();
    // A step that is no number or 0 keeps the dialog open with the focus on it.
    bool OnOK() override;

private:
    // The step's text as a finite number other than 0, else NaN.
    double ReadStep() const;

    SSetDeltaRecord* m_record = nullptr; // not owned
};
