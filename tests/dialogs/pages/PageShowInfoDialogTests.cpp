// The page information dialog logic: OK always closes and reads nothing back from the shown text;
// Help shows the page options' help page.
#include "TestSupport.h"

#include "core/GHelpTopics.h"
#include "core/OSDialogControls.h"
#include "dialogs/pages/GPageShowInfoDlg.h"

#include <gtest/gtest.h>

TEST(PageShowInfoDialog, OKClosesWithoutReadingTheTextAndHelpShowsThePageOptionsPage) {
    SPlatformDialog* store = OSNewDialogStore();
    OSAddControl(store, GPageShowInfoDlg::kPageInfoText, EControlKind::kText);
    OSSetControlText(store, GPageShowInfoDlg::kPageInfoText, L"Read me first");
    GPageShowInfoDlg dialog;
    dialog.SetPlatformDialog(store);
    // The user may change the shown text; nothing takes it.
    OSSetControlText(store, GPageShowInfoDlg::kPageInfoText, L"Changed");
    EXPECT_TRUE(dialog.OnOK());
    EXPECT_TRUE(GPageShowInfoDlg().OnOK()) << "without a dialog as well";
    dialog.OnHelp();
    EXPECT_EQ(OSLastHelpTopic(), 15u);
    OSDeleteDialogStore(store);
}
