/*
 * Runs the two pages of the calculated-column dialog as one. The definition page is checked first,
 * and the options page only once that has passed; a returned control id gets the focus after its
 * page has been brought up. Initialize has to come first, since it supplies the dialog, the record
 * and both panels.
 */
#include "dialogs/columns/GCalcColumnOptsDlg.h"

#include "core/OSDialogControls.h"
#include "data/SCalcColumnDlgOptions.h"
#include "dialogs/columns/GCalcColumnDefPanel.h"
#include "dialogs/columns/GColumnOptionsPanel.h"

int32_t gLastCalcColumnOptsPage = 0;

void GCalcColumnOptsDlg::Initialize(SPlatformDialog* dialog, SCalcColumnDlgOptions* options,
                                    GCalcColumnDefPanel* definition, GColumnOptionsPanel* columnOptions) {
    m_dialog = dialog;
    m_options = options;
    m_definition = definition;
    m_columnOptions = columnOptions;
    if (m_options && m_options->m_bEdit)
        OSSetActivePageIndex(m_dialog, gLastCalcColumnOptsPage);
}

bool GCalcColumnOptsDlg::OnOK() {
    int32_t control = m_definition ? m_definition->ValidateOptions() : 0;
    if (control != 0) {
        OSSetActivePageIndex(m_dialog, 0);
    } else {
        control = m_columnOptions ? m_columnOptions->Validate() : 0;
        if (control == 0) {
            // Noted only on a successful OK; being global, it outlasts this dialog for the next
            // Initialize.
            if (m_options && m_options->m_bEdit)
                gLastCalcColumnOptsPage = OSGetActivePageIndex(m_dialog);
            return true;
        }
        OSSetActivePageIndex(m_dialog, 1);
    }
    OSSetFocus(m_dialog, control);
    return false;
}

void GCalcColumnOptsDlg::OnHelp() {
    const int32_t page = OSGetActivePageIndex(m_dialog);
    if (page == 0 && m_definition)
        m_definition->OnHelp();
    else if (page == 1 && m_columnOptions)
        m_columnOptions->OnHelp();
}
