// The manual-column dialog: the pages checked in order at OK, the page to reopen and the help page.
#include "dialogs/columns/GManualColumnOptsDlg.h"

#include "core/OSDialogControls.h"
#include "data/SColumnOptions.h"
#include "dialogs/columns/GColumnOptionsPanel.h"
#include "dialogs/columns/GDataSetsPanel.h"
#include "dialogs/columns/GManualColumnDefPanel.h"

// Starts at the definition page and is shared by the edit dialogs of one program run; it is not
// saved here.
int32_t gLastManualColumnOptsPage = 0;

void GManualColumnOptsDlg::Initialize(SPlatformDialog* dialog, SColumnOptions* options,
                                      GManualColumnDefPanel* definition, GColumnOptionsPanel* columnOptions,
                                      GDataSetsPanel* dataSets) {
    m_dialog = dialog;
    m_options = options;
    m_definition = definition;
    m_columnOptions = columnOptions;
    m_dataSets = dataSets;
    // A dialog for a new column skips this and keeps the page it came up with; only edit dialogs
    // store and reuse the index, so it does not come from a dialog with a data-sets page.
    if (m_options && m_options->m_bEdit)
        OSSetActivePageIndex(m_dialog, gLastManualColumnOptsPage);
}

bool GManualColumnOptsDlg::OnOK() {
    // The page number moves along with each check, so that at a failure it names the page holding
    // the returned control. A missing panel counts as passed.
    int32_t page = 0;
    int32_t control = m_definition ? m_definition->Validate() : 0;
    if (control == 0) {
        page = 1;
        control = m_columnOptions ? m_columnOptions->Validate() : 0;
    }
    if (control == 0) {
        // An edit ends here without asking the data-sets page. The page is remembered only on this
        // path, so a refused OK leaves the earlier value standing.
        if (m_options && m_options->m_bEdit) {
            gLastManualColumnOptsPage = OSGetActivePageIndex(m_dialog);
            return true;
        }
        if (m_dataSets == nullptr)
            return true;
        page = 2;
        control = m_dataSets->Validate();
        if (control == 0)
            return true;
    }
    // The page is switched first because the control to focus sits on it: a failure in the column
    // options, for instance, arrives here with page 1.
    OSSetActivePageIndex(m_dialog, page);
    OSSetFocus(m_dialog, control);
    return false;
}

void GManualColumnOptsDlg::OnHelp() {
    switch (OSGetActivePageIndex(m_dialog)) {
    case 0:
        if (m_definition)
            m_definition->OnHelp();
        break;
    case 1:
        if (m_columnOptions)
            m_columnOptions->OnHelp();
        break;
    case 2:
        if (m_dataSets)
            m_dataSets->OnHelp();
        break;
    default:
        break;
    }
}
