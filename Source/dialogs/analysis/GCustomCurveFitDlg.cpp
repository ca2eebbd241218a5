// The user-equation dialog's logic: filling the equation and description, checking them on OK.
#include "dialogs/analysis/GCustomCurveFitDlg.h"

#include "core/GHelpTopics.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"
#include "data/GEquationChecks.h"
#include "data/GEquationText.h"
#include "dialogs/analysis/SCustomCurveFitRecord.h"

#include <vector>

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
    if (!message.empty()) {
        MessageBox(message);
        OSSetFocus(m_dialog, kEquationEdit);
        return false;
    }
    // The variable is read in capitals and small letters alike, so that a coefficient T is the
    // variable t: the user hears which names were read so and keeps the equation or renames them.
    const std::vector<std::wstring> taken =
        NamesReadAsTheVariable(m_record->m_equation, m_record->m_variableName);
    if (taken.empty())
        return true;
    std::wstring names;
    for (const std::wstring& name : taken)
        names += (names.empty() ? L"" : L", ") + name;
    const std::wstring question =
        ReplaceAllInString(ReplaceAllInString(GetStringByKey(L"IDSX_NAME_READ_AS_VARIABLE"),
                                              GetStringByKey(L"IDSX_NAME_READ_AS_VARIABLE_SUB1"), names),
                           GetStringByKey(L"IDSX_NAME_READ_AS_VARIABLE_SUB2"), m_record->m_variableName);
    if (YesNo(question))
        return true;
    OSSetFocus(m_dialog, kEquationEdit);
    return false;
}

void GCustomCurveFitDlg::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpPage);
}
