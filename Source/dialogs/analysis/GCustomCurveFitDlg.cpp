// The user-equation dialog's logic: filling the equation and description, checking them on OK.
#include "dialogs/analysis/GCustomCurveFitDlg.h"

#include "core/GHelpTopics.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"
#include "data/GEquationChecks.h"
#include "data/GEquationText.h"
#include "dialogs/analysis/SCustomCurveFitRecord.h"

void GCustomCurveFitDlg::Initialize(SPlatformDialog* dialog, SCustomCurveFitRecord* record) {
    m_dialog = dialog;
    m_record = record;
    if (!GASSERT(dialog != nullptr && record != nullptr, L"GCustomCurveFitDlg needs a dialog and a record"))
        return;
    const std::wstring& equation = record->m_equation;
    const size_t equals = equation.find(L'=');
    const bool split = equals != std::wstring::npos;
    OSSetControlText(m_dialog, kFunctionFormLabel, split ? equation.substr(0, equals + 1) : std::wstring());
    OSSetControlText(m_dialog, kEquationEdit, split ? equation.substr(equals + 1) : equation);
    OSSetControlText(m_dialog, kDescriptionEdit, record->m_description);
}

bool GCustomCurveFitDlg::OnOK() {
    if (!GASSERT(m_record != nullptr, L"GCustomCurveFitDlg has no record"))
        return false;
    OSGetControlText(m_dialog, kEquationEdit, m_record->m_equation);
    OSGetControlText(m_dialog, kDescriptionEdit, m_record->m_description);

    // The check reads the equation as typed; one that normalises to nothing (only "...") is refused
    // as empty before it.
    std::wstring normalised = m_record->m_equation;
    FixupEquationString(&normalised, L"x");
    std::wstring message =
        normalised.empty() ? GetStringByKey(L"IDSX_EXPRESSION_IS_EMPTY")
                           : ValidateFunctionEquationString(m_record->m_equation, m_record->m_variableName);
    if (message.empty())
        return true;
    MessageBox(message);
    OSSetFocus(m_dialog, kEquationEdit);
    return false;
}

void GCustomCurveFitDlg::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpPage);
}
