// The maker's about box window: the logo from the icons folder, the texts, the web-site button and
// OK.
#include "Linux/gtk/dialogs/LXAboutKestromDlg.h"

#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"
#include "core/OSServices.h"

#include <gdkmm/pixbuf.h>
#include <glibmm/error.h>

LXAboutKestromDlg::LXAboutKestromDlg() : LXDialog(true) {
    using D = GAboutKestromDlg;
    BeginLayout(m_fixed, L"IDD_ABOUT_KESTROM");
    // The logo takes its picture's size; without a readable picture the place stays empty.
    const std::string logo = WideToUTF8String(OSGetIconsFolder() + L"/" + L"res/logo.bmp");
    try {
        Glib::RefPtr<Gdk::Pixbuf> picture = Gdk::Pixbuf::create_from_file(logo);
        m_logo.set(picture);
        m_logo.set_size_request(picture->get_width(), picture->get_height());
    } catch (const Glib::Error&) {
        GTRACE(L"The logo could not be read: " + UTF8ToWideString(logo));
        m_logo.set_size_request(0, 0);
    }
    const int32_t y = LayoutNumber(LayoutKey(L"IDC_STATIC_ABOUT_KESTROM_BM", L"_Y"));
    const int32_t x = LayoutNumber(LayoutKey(L"IDC_STATIC_ABOUT_KESTROM_BM", L"_X"));
    m_fixed.put(m_logo, x, y);
    AddControl(D::kPicture, &m_logo);
    AddLabel(m_fixed, m_about, D::kAboutText, L"IDC_ABOUT_KESTROM");
    AddLabel(m_fixed, m_marketing, D::kMarketingText, L"IDC_ABOUT_KESTROM_MARKETING");
    AddLabel(m_fixed, m_moreInfo, D::kMoreInfoText, L"IDC_ABOUT_KESTROM_MORE_INFO");
    // Unlike the application's box, the web button lies on the box, not in the button row.
    AddButton(m_fixed, m_webLink, D::kWebLinkButton, L"IDC_ABOUT_KESTROM_WEB_LINK");
    // OK ends the run at once: no logic is asked.
    AddActionButtons(false, false, true);
    m_webLink.signal_clicked().connect(sigc::mem_fun(*this, &LXAboutKestromDlg::OnWebLinkButton));
    show_all_children();
    m_logic.Initialize(GetHandle());
}

LXAboutKestromDlg::~LXAboutKestromDlg() = default;

void LXAboutKestromDlg::OnWebLinkButton() {
    if (!IsSuppressingEvents())
        m_logic.OnWebLink();
}
