// The two about boxes' windows through their launchers: the texts the logic sets (library versions
// of the stand-in libraries, underscores shown as typed, the empty tag line and second
// copyright), the maker's logo, and the web-site buttons, which start the (stand-in) browser on the
// maker's address at every click and leave the box open.
#include "GuiAppWindowFixture.h"
#include "GuiDialogSupport.h"
#include "GuiPageWindow.h"
#include "GuiTestSupport.h"
#include "StandInBrowser.h"
#include "TestSupport.h"

#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXShellResponders.h"
#include "Linux/gtk/dialogs/LXAboutDlg.h"
#include "Linux/gtk/dialogs/LXAboutKestromDlg.h"
#include "app/GApplicationBrain.h"
#include "app/GMenuEnabling.h"
#include "core/GAppContext.h"
#include "core/GAssertReport.h"
#include "core/GMessenger.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogs.h"
#include "core/OSServices.h"
#include "devices/standin/QuinIO.h"

#include <gtest/gtest.h>
#include <gtkmm/button.h>
#include <gtkmm/fixed.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using guidialog::Click;
using guidialog::ControlAs;
using guidialog::WhenShown;
using D = GAboutDlg;
using K = GAboutKestromDlg;

using browserstandin::StandInBrowser;

// The QuinIO library answers only while it is initialised, as it is in the running program.
struct StQuinIOLibrary {
    QuinIOHandle library = QuinIO_Init();
    intptr_t previous = GetQuinIOLibraryHandle();
    StQuinIOLibrary() { SetQuinIOLibraryHandle(library); }
    ~StQuinIOLibrary() {
        SetQuinIOLibraryHandle(previous);
        QuinIO_Uninit(library);
    }
};

std::string Text(LXDialog& dialog, int32_t id) {
    auto* label = ControlAs<Gtk::Label>(dialog, id);
    return label != nullptr ? std::string(label->get_text()) : "(none)";
}

std::string WebAddress() {
    return WideToUTF8String(GetStringByKey(L"IDSX_KESTROM_WEB_ADDRESS"));
}

// Clicks the web button twice and then once more while events are suppressed: the browser starts
// twice and the box stays open.
void ClickTheWebButton(LXDialog& dialog, int32_t id, const StandInBrowser& browser) {
    Click(dialog, id);
    Click(dialog, id);
    EXPECT_EQ(browser.Addresses(2), (std::vector<std::string>{WebAddress(), WebAddress()}));
    dialog.m_suppressionDepth = 1;
    Click(dialog, id);
    dialog.m_suppressionDepth = 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(browser.Addresses(3).size(), 2u);
    EXPECT_TRUE(dialog.get_visible());
}

class AboutDlgTest : public guidialog::AppWindowTest {};

} // namespace

TEST_F(AboutDlgTest, WithoutItsPictureTheMakersBoxOpensWithAnEmptyLogo) {
    fs::remove(WideToUTF8String(OSGetIconsFolder()) + "res/logo.bmp");
    TraceCapture traces;
    LXAboutKestromDlg dialog;
    auto* logo = ControlAs<Gtk::Image>(dialog, K::kPicture);
    ASSERT_NE(logo, nullptr);
    // GTK reads a requested size of 0 as 1.
    const auto size = guidialog::SizeRequest(*logo);
    EXPECT_LE(size.first, 1);
    EXPECT_LE(size.second, 1);
    EXPECT_FALSE(logo->get_pixbuf());
    EXPECT_NE(traces.Text().find(L"The logo could not be read"), std::wstring::npos);
}

TEST_F(AboutDlgTest, TheApplicationBoxShowsItsTextsAndItsWebButtonStartsTheBrowserEachClick) {
    StQuinIOLibrary quinIO;
    const std::string quinIOVersion = WideToUTF8String(GetQuinIOLibraryVersion());
    const std::string zedIOVersion = WideToUTF8String(GetZedIOLibraryVersion());
    ASSERT_FALSE(quinIOVersion.empty());
    ASSERT_FALSE(zedIOVersion.empty());
    StReplaceKeyText description(L"IDSX_ABOUT_QP_DESCRIPTION", L"Graphs_and_data for labs");
    StandInBrowser browser{"gui-about-browser"};
    ASSERT_TRUE(IsMenuItemEnabled(L"HALP"));
    bool shown = false;
    WhenShown<LXAboutDlg>([&](LXAboutDlg& dialog) {
        shown = true;
        RunMainLoopFor(100);
        SaveScreenShot("about-box");
        EXPECT_EQ(dialog.get_title(), "About " + WideToUTF8String(GetApplicationName()));
        const std::string versions = Text(dialog, D::kLibraryVersionText);
        EXPECT_NE(versions.find(quinIOVersion), std::string::npos) << versions;
        EXPECT_NE(versions.find(zedIOVersion), std::string::npos) << versions;
        EXPECT_EQ(Text(dialog, D::kDescriptionText), "Graphs_and_data for labs") << "no mnemonic";
        EXPECT_EQ(Text(dialog, D::kTagLineText), "");
        EXPECT_EQ(Text(dialog, D::kTICopyrightText), "");
        EXPECT_EQ(Text(dialog, D::kApplicationNameText).rfind(WideToUTF8String(GetApplicationName()), 0), 0u);
        // The web button stands in the button row, left of OK.
        auto* web = ControlAs<Gtk::Button>(dialog, D::kWebLinkButton);
        ASSERT_NE(web, nullptr);
        EXPECT_EQ(web->get_parent(), dialog.get_action_area());
        ClickTheWebButton(dialog, D::kWebLinkButton, browser);
        dialog.activate_default();
    });
    OSAboutDialog();
    EXPECT_TRUE(shown);
}

TEST_F(AboutDlgTest, TheMakersBoxShowsTheLogoAndItsWebButtonOnTheBoxStartsTheBrowserEachClick) {
    // The shipped logo, where the program's icons folder holds it.
    const fs::path icons = WideToUTF8String(OSGetIconsFolder()) + "res";
    fs::create_directories(icons);
    fs::copy_file(SourceDir() + "/Source/Linux/Support/icons/res/logo.bmp", icons / "logo.bmp",
                  fs::copy_options::overwrite_existing);
    StandInBrowser browser{"gui-about-browser"};
    ASSERT_TRUE(IsMenuItemEnabled(L"HAKS"));
    bool shown = false;
    WhenShown<LXAboutKestromDlg>([&](LXAboutKestromDlg& dialog) {
        shown = true;
        RunMainLoopFor(100);
        SaveScreenShot("about-maker");
        EXPECT_EQ(Text(dialog, K::kAboutText), WideToUTF8String(GetStringByKey(L"IDSX_ABOUT_KESTROM")));
        EXPECT_EQ(Text(dialog, K::kMoreInfoText), WideToUTF8String(GetStringByKey(L"IDSX_ABOUT_MORE_INFO")));
        auto* logo = ControlAs<Gtk::Image>(dialog, K::kPicture);
        ASSERT_NE(logo, nullptr);
        ASSERT_TRUE(logo->get_pixbuf());
        EXPECT_EQ(guidialog::SizeRequest(*logo),
                  std::make_pair(logo->get_pixbuf()->get_width(), logo->get_pixbuf()->get_height()));
        EXPECT_GT(logo->get_pixbuf()->get_width(), 0);
        auto* web = ControlAs<Gtk::Button>(dialog, K::kWebLinkButton);
        ASSERT_NE(web, nullptr);
        EXPECT_NE(dynamic_cast<Gtk::Fixed*>(web->get_parent()), nullptr);
        ClickTheWebButton(dialog, K::kWebLinkButton, browser);
        dialog.response(Gtk::RESPONSE_DELETE_EVENT);
    });
    OSAboutKestromDialog();
    EXPECT_TRUE(shown);
    EXPECT_NE(WebAddress().find("example.org"), std::string::npos);
}
