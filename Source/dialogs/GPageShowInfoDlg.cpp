// The page information dialog logic.
#include "dialogs/GPageShowInfoDlg.h"

#include "core/GHelpTopics.h"

bool GPageShowInfoDlg::OnOK() {
    return true;
}

void GPageShowInfoDlg::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpPage);
}
