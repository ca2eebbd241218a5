// The maker's about box logic: its texts, the web link and help.
#include "dialogs/GAboutKestromDlg.h"

#include "core/GHelpTopics.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"
#include "dialogs/GAboutDlg.h"

// The texts come from the string table by key and are set once; nothing is kept but the dialog.
void GAboutKestromDlg::Initialize(SPlatformDialog* dialog) {
    m_dialog = dialog;
    OSSetControlText(m_dialog, kAboutText, GetStringByKey(L"IDSX_ABOUT_KESTROM"));
    OSSetControlText(m_dialog, kMarketingText, GetStringByKey(L"IDSX_ABOUT_MARKETING"));
    OSSetControlText(m_dialog, kMoreInfoText, GetStringByKey(L"IDSX_ABOUT_MORE_INFO"));
}

bool GAboutKestromDlg::OnOK() {
    return true;
}

void GAboutKestromDlg::OnHelp() {
    // The page number is taken from GAboutDlg, so changing it there changes the help of both
    // boxes.
    OSDisplayHTMLHelpPage(GAboutDlg::kHelpPage);
}

void GAboutKestromDlg::OnWebLink() {
    OSOpenURL(GetStringByKey(L"IDSX_KESTROM_WEB_ADDRESS"));
}
