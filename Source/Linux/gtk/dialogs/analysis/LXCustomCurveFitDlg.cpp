// The user-equation window: its controls from the "IDD_CUSTOM_CURVE_FIT" layout and the hand-over to
// the logic.
#include "Linux/gtk/dialogs/analysis/LXCustomCurveFitDlg.h"

#include "dialogs/analysis/SCustomCurveFitRecord.h"

// Builds the window in an order the steps depend on: the layout is opened first, the controls are
// placed in it, and only then is the logic attached and given the record, so it starts with its
// controls in place.
LXCustomCurveFitDlg::LXCustomCurveFitDlg(SCustomCurveFitRecord& record) : LXDialog(true) {
    using D = GCustomCurveFitDlg;
    BeginLayout(m_fixed, L"IDD_CUSTOM_CURVE_FIT");
    AddFrame(m_fixed, m_group, L"IDC_STATIC_GROUPIDD_CUSTOM_CURVE_FIT38");
    AddLabel(m_fixed, m_functionForm, D::kFunctionFormLabel, L"IDC_CURVEFIT_CUSTOM_FUNCTIONFORM_TX");
    AddEntry(m_fixed, m_definition, D::kEquationEdit, L"IDC_CURVEFIT_CUSTOM_DEFINE_ED");
    AddLabel(m_fixed, m_descriptionCaption, 0, L"IDC_STATICIDD_CUSTOM_CURVE_FIT63");
    AddEntry(m_fixed, m_description, D::kDescriptionEdit, L"IDC_CURVEFIT_CUSTOM_DESCRIPTION_ED");
    SetHelpTopic(D::kHelpPage); // "DefineFunction.html"
    AddActionButtons(true, true, true);
    show_all_children();
    SetLogic(&m_logic);
    m_logic.Initialize(GetHandle(), &record);
}

LXCustomCurveFitDlg::~LXCustomCurveFitDlg() {
    // m_logic is a member and is destroyed before the LXDialog base, so the base has to drop its
    // pointer here.
    SetLogic(nullptr);
}
