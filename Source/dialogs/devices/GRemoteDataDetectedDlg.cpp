// The remote-data-detected dialog logic.
#include "dialogs/devices/GRemoteDataDetectedDlg.h"

#include "core/GHelpTopics.h"
#include "core/OSDialogControls.h"

void GRemoteDataDetectedDlg::Initialize(SPlatformDialog* dialog, SRemoteDataDetectedRecord* record) {
    m_dialog = dialog;
    fRecord = record;
    if (record == nullptr)
        return;
    OSSetControlText(dialog, kMessage, record->m_message);
    OSShowControl(dialog, kCancelButton, record->m_bCancelShown);
}

void GRemoteDataDetectedDlg::Answer(int32_t answer) {
    if (fRecord != nullptr)
        fRecord->m_answer = answer;
    OSEndDialog(m_dialog, true);
}

void GRemoteDataDetectedDlg::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpPage);
}

void GRemoteDataDetectedDlg::OnCancel() {
    Answer(kAnswerCancel);
}
