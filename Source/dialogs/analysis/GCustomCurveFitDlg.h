#pragma once
// The user-equation dialog's logic: the user writes the right-hand side of a curve-fit equation of
// the record's variable and its description; the label shows the left-hand side. OK refuses an
// equation that normalises to nothing or fails the function-equation check, with the check's
// message and the focus on the equation.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"

#include <cstdint>

struct SCustomCurveFitRecord;

class GCustomCurveFitDlg : public GXPlatformDlg {
public:
    enum : int32_t { kEquationEdit = 1691, kDescriptionEdit = 1692, kFunctionFormLabel = 1693 };
    static constexpr uint32_t kHelpPage = 40;

    // Splits the record's equation at its first "=": the label shows the text up to and including
    // it, the edit the rest (the whole equation when it holds no "=").
    void Initialize(SPlatformDialog* dialog, SCustomCurveFitRecord* record);
    // Reads the right-hand side and the description into the record, then checks the equation.
    bool OnOK() override;
    void OnHelp() override;

private:
    SCustomCurveFitRecord* m_record = nullptr; // not owned
};
