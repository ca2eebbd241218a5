/*
 * Shows the caller's title and text and, on OK, reads the edit control back into the same record,
 * which must therefore live until the dialog has closed.
 */
#include "dialogs/GSimpleEditDlg.h"

#include "core/GUtils.h"
#include "core/OSDialogControls.h"

void GSimpleEditDlg::Initialize(SPlatformDialog* dialog, SSimpleEditDlgOptions* record) {
    m_dialog = dialog;
    m_record = record;
    if (!Assert(dialog && record, "GSimpleEditDlg", "Initialize", __LINE__, L"No dialog or no record"))
        return;
    OSSetDialogTitle(m_dialog, record->m_title);
    OSSetControlText(m_dialog, kEdit, record->m_text);
}

bool GSimpleEditDlg::OnOK() {
    if (m_record)
        OSGetControlText(m_dialog, kEdit, m_record->m_text);
    return true;
}
