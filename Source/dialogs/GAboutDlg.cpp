// The application's about box logic: the texts set at opening, the web link and help.
#include "dialogs/GAboutDlg.h"

#include "core/GAppContext.h"
#include "core/GAssertReport.h"
#include "core/GHelpTopics.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GTimeUtils.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"

// Builds the line by joining the extra version text and the template, then replacing one
// placeholder after the other. The placeholders are string resources too, so a template and its
// placeholders must be changed together.
std::wstring GAboutDlg::GetLibraryVersionLine(const std::wstring& quinIOVersion,
                                              const std::wstring& zedIOVersion) {
    std::wstring line = OSGetExtraVersionText() + GetStringByKey(L"IDSX_ABOUT_QuinIO_LIB_VERSION_TEXT");
    // The replacement runs over the joined line, so a placeholder inside the extra version text
    // would be filled in as well.
    line =
        ReplaceAllInStringChecked(line, GetStringByKey(L"IDSX_ABOUT_QuinIO_LIB_VERSION_SUB"), quinIOVersion);
    return ReplaceAllInStringChecked(line, GetStringByKey(L"IDSX_ABOUT_ZEDIO_LIB_VERSION_SUB"), zedIOVersion);
}

// Fills every text once at opening; no other method here writes to the controls. The dialog is
// kept first because each call below goes through m_dialog.
void GAboutDlg::Initialize(SPlatformDialog* dialog) {
    m_dialog = dialog;
    OSSetControlText(m_dialog, kISBNText, GetStringByKey(L"IDSX_QP_APPLICATION_ISBN"));
    OSSetControlText(m_dialog, kApplicationNameText, GetApplicationName() + L" " + GetAppVersionText());
    OSSetControlText(m_dialog, kBuildDateTimeText, GetBuildDateTimeString());
    OSSetControlText(m_dialog, kLibraryVersionText,
                     GetLibraryVersionLine(GetQuinIOLibraryVersion(), GetZedIOLibraryVersion()));
    OSSetDialogTitle(m_dialog, GetStringByKey(L"IDSX_ABOUTTHISAPP") + GetApplicationName());
    OSSetControlText(m_dialog, kSupportFolderText, GetRuntimeSupportFolder());
    OSSetControlText(m_dialog, kDescriptionText, GetStringByKey(L"IDSX_ABOUT_QP_DESCRIPTION"));
    // An empty string blanks the control, so whatever text the dialog resource gave it does not
    // show. The same goes for kTICopyrightText below.
    OSSetControlText(m_dialog, kTagLineText, std::wstring());
    OSSetControlText(m_dialog, kCopyrightText, GetStringByKey(L"IDSX_COPYRIGHT_SHORT"));
    OSSetControlText(m_dialog, kTICopyrightText, std::wstring());
    OSSetControlText(m_dialog, kOSSpecificText, GetStringByKey(L"IDSX_ABOUT_OS_SPECIFIC_CREDITS_LINUX"));
}

// The box has no input to check, so OK is accepted unconditionally.
bool GAboutDlg::OnOK() {
    return true;
}

void GAboutDlg::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpPage);
}

void GAboutDlg::OnWebLink() {
    OSOpenURL(GetStringByKey(L"IDSX_KESTROM_WEB_ADDRESS"));
}
