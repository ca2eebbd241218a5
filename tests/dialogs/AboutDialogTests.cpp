// The two about boxes, played through their launchers.
#include "TestSupport.h"

#include "core/GAppContext.h"
#include "core/GAssertReport.h"
#include "core/GHelpTopics.h"
#include "core/GTextUtils.h"
#include "core/GTimeUtils.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"
#include "devices/standin/QuinIO.h"
#include "dialogs/GAboutDlg.h"
#include "dialogs/GAboutKestromDlg.h"

#include <gtest/gtest.h>

#include <any>
#include <map>
#include <memory>

namespace {

using StoreDeleter = void (*)(SPlatformDialog*);

// What a box showed: its title and the text of each control.
struct SAboutShown {
    std::wstring title;
    std::map<int32_t, std::wstring> texts;
    // Read back from OSLastHelpTopic straight after the box's OnHelp has run.
    uint32_t helpTopic = 0;
    // What OnOK returned; true means the box agreed to close.
    bool closes = false;
};

// Builds the responder that stands in for the user. It declines any launcher name but its own by
// returning false. Otherwise it runs the box through Initialize, OnHelp and OnOK on a store
// holding just the listed text controls. The launcher name and ids are copied into the lambda, but
// shown is held by reference, so the caller's SAboutShown must outlive the responder.
template <typename Dialog>
DialogResponder PlayAbout(const std::string& launcher, std::vector<int32_t> controls, SAboutShown& shown) {
    return [launcher, controls, &shown](const std::string& name, std::any) {
        if (name != launcher)
            return false;
        // The store is freed when the responder returns, and dlg, declared later, is destroyed
        // before it. Whatever a test wants to check has to be copied into shown before then.
        std::unique_ptr<SPlatformDialog, StoreDeleter> store(OSNewDialogStore(), OSDeleteDialogStore);
        for (int32_t id : controls)
            OSAddControl(store.get(), id, EControlKind::kText);
        // Every text starts as a marker: a control the box forgets keeps it.
        for (int32_t id : controls)
            OSSetControlText(store.get(), id, L"unset");
        Dialog dlg;
        dlg.Initialize(store.get());
        shown.title = OSDialogTitle(store.get());
        for (int32_t id : controls)
            shown.texts[id] = OSControlState(store.get(), id)->text;
        dlg.OnHelp();
        shown.helpTopic = OSLastHelpTopic();
        shown.closes = dlg.OnOK();
        return true;
    };
}

using D = GAboutDlg;
using K = GAboutKestromDlg;

} // namespace

TEST(AboutDialog, TheApplicationBoxShowsTheBuildAndBothLibraryVersions) {
    // The QuinIO library answers only while it is initialised, as it is in the running program.
    struct StQuinIOLibrary {
        // Members initialise in this order, so the earlier handle is saved before the constructor
        // body installs the new one.
        QuinIOHandle library = QuinIO_Init();
        intptr_t previous = GetQuinIOLibraryHandle();
        StQuinIOLibrary() { SetQuinIOLibraryHandle(library); }
        ~StQuinIOLibrary() {
            // The earlier handle goes back first, so the shared handle never names a library that
            // has already been uninitialised.
            SetQuinIOLibraryHandle(previous);
            QuinIO_Uninit(library);
        }
    } quinIOLibrary;
    // Asked for only after quinIOLibrary exists. The two checks below stop the test if either
    // version is empty, since the expected library line would then prove nothing about the
    // versions.
    const std::wstring quinIO = GetQuinIOLibraryVersion(), zedIO = GetZedIOLibraryVersion();
    ASSERT_FALSE(quinIO.empty());
    ASSERT_FALSE(zedIO.empty());
    // Declared before dialogs because the responder writes into it through a reference.
    SAboutShown shown;
    StScriptDialogs dialogs(
        PlayAbout<GAboutDlg>("OSAboutDialog",
                             {D::kISBNText, D::kApplicationNameText, D::kBuildDateTimeText, D::kCopyrightText,
                              D::kDescriptionText, D::kLibraryVersionText, D::kOSSpecificText,
                              D::kSupportFolderText, D::kTagLineText, D::kTICopyrightText},
                             shown));
    OSAboutDialog();
    // Exactly one dialog, under the expected name. This is fatal because without it shown would
    // hold just its defaults and the checks below would mislead.
    ASSERT_EQ(dialogs.Names(), std::vector<std::string>{"OSAboutDialog"});
    EXPECT_EQ(shown.title, GetStringByKey(L"IDSX_ABOUTTHISAPP") + L"Datrion Pro");
    EXPECT_EQ(shown.texts[D::kApplicationNameText], L"Datrion Pro " + GetAppVersionText());
    EXPECT_EQ(shown.texts[D::kBuildDateTimeText], GetBuildDateTimeString());
    EXPECT_EQ(shown.texts[D::kLibraryVersionText], L"QuinIO library " + quinIO + L", ZedIO library " + zedIO);
    EXPECT_EQ(shown.texts[D::kSupportFolderText], GetRuntimeSupportFolder());
    EXPECT_EQ(shown.texts[D::kISBNText], GetStringByKey(L"IDSX_QP_APPLICATION_ISBN"));
    EXPECT_EQ(shown.texts[D::kCopyrightText], GetStringByKey(L"IDSX_COPYRIGHT_SHORT"));
    EXPECT_EQ(shown.texts[D::kDescriptionText], GetStringByKey(L"IDSX_ABOUT_QP_DESCRIPTION"));
    EXPECT_EQ(shown.texts[D::kOSSpecificText], GetStringByKey(L"IDSX_ABOUT_OS_SPECIFIC_CREDITS_LINUX"));
    // Both ids are in the control list, so an empty text here means the box itself replaced the
    // "unset" marker. An id left off the list would also read as empty, through the map's
    // operator[].
    EXPECT_EQ(shown.texts[D::kTagLineText], L"");
    EXPECT_EQ(shown.texts[D::kTICopyrightText], L"");
    EXPECT_EQ(shown.helpTopic, GAboutDlg::kHelpPage);
    EXPECT_TRUE(shown.closes);
}

TEST(AboutDialog, TheLibraryLineFillsEveryPlaceholderAndKeepsSilentLibrariesEmpty) {
    // The first placeholder appears twice, so a fill that replaced one occurrence would leave a
    // "<Q>" at the end.
    StReplaceKeyText line(L"IDSX_ABOUT_QuinIO_LIB_VERSION_TEXT", L"Q=<Q> Z=<Z> again <Q>");
    StReplaceKeyText quinIO(L"IDSX_ABOUT_QuinIO_LIB_VERSION_SUB", L"<Q>");
    StReplaceKeyText zedIO(L"IDSX_ABOUT_ZEDIO_LIB_VERSION_SUB", L"<Z>");
    // The last case fixes the order of the fills. With "<Z>" as the QuinIO version, the first fill
    // gives "Q=<Z> Z=<Z> again <Z>", and the second turns all three into 3.1. Filling in the other
    // order would leave "<Z>" in two places.
    const struct {
        std::wstring quinIO, zedIO, expected;
    } cases[] = {
        {L"1.4", L"2.0", L"Q=1.4 Z=2.0 again 1.4"},
        {L"", L"2.0", L"Q= Z=2.0 again "}, // a library that does not answer
        {L"<Z>", L"3.1", L"Q=3.1 Z=3.1 again 3.1"},
    };
    // The extra version text stands in front of the filled template, so it is added to each
    // expected value and not written into the template.
    for (const auto& c : cases)
        EXPECT_EQ(GAboutDlg::GetLibraryVersionLine(c.quinIO, c.zedIO), OSGetExtraVersionText() + c.expected)
            << c.quinIO << L"/" << c.zedIO;
}

TEST(AboutDialog, TheMakersBoxShowsItsThreeTextsAndTheSameHelpPage) {
    SAboutShown shown;
    StScriptDialogs dialogs(PlayAbout<GAboutKestromDlg>(
        "OSAboutKestromDialog", {K::kAboutText, K::kMarketingText, K::kMoreInfoText}, shown));
    OSAboutKestromDialog();
    ASSERT_EQ(dialogs.Names(), std::vector<std::string>{"OSAboutKestromDialog"});
    EXPECT_EQ(shown.texts[K::kAboutText], GetStringByKey(L"IDSX_ABOUT_KESTROM"));
    EXPECT_EQ(shown.texts[K::kMarketingText], GetStringByKey(L"IDSX_ABOUT_MARKETING"));
    EXPECT_EQ(shown.texts[K::kMoreInfoText], GetStringByKey(L"IDSX_ABOUT_MORE_INFO"));
    // Compared with the application box's constant, which ties both boxes to one help page.
    EXPECT_EQ(shown.helpTopic, GAboutDlg::kHelpPage);
    EXPECT_TRUE(shown.closes);
}
