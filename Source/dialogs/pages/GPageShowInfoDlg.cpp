// The page information dialog logic.
#include "dialogs/pages/GPageShowInfoDlg.h"

#include "core/GHelpTopics.h"

bool GPageShowInfoDlg::OnOK() {
    return true;
}

void GPageShowInfoDlg::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpPage);
}
