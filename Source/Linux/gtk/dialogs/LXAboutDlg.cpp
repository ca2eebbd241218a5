// The application's about box window: its texts from the layout and the logic, the web-site button
// and OK.
#include "Linux/gtk/dialogs/LXAboutDlg.h"

LXAboutDlg::LXAboutDlg() : LXDialog(true) {
    using D = GAboutDlg;
    BeginLayout(m_fixed, L"IDD_ABOUTBOX");
    AddLabel(m_fixed, m_tagLine, D::kTagLineText, L"IDC_ABOUT_TAG_LINE");
    AddLabel(m_fixed, m_description, D::kDescriptionText, L"IDC_ABOUT_DESCRIPTION");
    // The name and build lines have no layout text: they are plain lines the logic fills.
    AddSized(m_fixed, m_applicationName, D::kApplicationNameText, L"IDC_ABOUT_APPLICATION_NAME");
    AddSized(m_fixed, m_buildDateTime, D::kBuildDateTimeText, L"IDC_ABOUT_BUILD_DATE_TIME");
    AddLabel(m_fixed, m_libraryVersions, D::kLibraryVersionText, L"IDC_ABOUT_QuinIOLIB_VERSION");
    AddLabel(m_fixed, m_versionsCaption, 0, L"IDC_STATICIDD_ABOUTBOX138");
    AddLabel(m_fixed, m_supportFolder, D::kSupportFolderText, L"IDC_ABOUT_SUPPORT_FOLDER");
    AddLabel(m_fixed, m_isbn, D::kISBNText, L"IDC_ABOUT_APPLICATION_ISBN");
    AddLabel(m_fixed, m_copyright, D::kCopyrightText, L"IDC_ABOUT_COPYRIGHT");
    AddLabel(m_fixed, m_secondCopyright, D::kTICopyrightText, L"IDC_ABOUT_TI_COPYRIGHT");
    AddFrame(m_fixed, m_creditsFrame, L"IDC_STATIC_GROUPIDD_ABOUTBOX84");
    AddLabel(m_fixed, m_platformCredits, D::kOSSpecificText, L"IDC_ABOUT_OS_SPECIFIC_TEXT");
    AddCommandButton(m_webLink, D::kWebLinkButton, L"IDC_ABOUT_WEB_LINK");
    // OK ends the run at once: no logic is asked.
    AddActionButtons(false, false, true);
    m_webLink.signal_clicked().connect(sigc::mem_fun(*this, &LXAboutDlg::OnWebLinkButton));
    show_all_children();
    m_logic.Initialize(GetHandle());
}

LXAboutDlg::~LXAboutDlg() = default;

void LXAboutDlg::OnWebLinkButton() {
    if (!IsSuppressingEvents())
        m_logic.OnWebLink();
}
