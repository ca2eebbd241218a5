// Menu enabling of the File menu over a real controller.
#include "app/GMenuEnabling.h"

#include "TestSupport.h"
#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/GPreferences.h"
#include "core/GFileRef.h"

#include <gtest/gtest.h>

TEST(MenuEnabling, WithoutAControllerEveryCommandIsOff) {
    EXPECT_FALSE(IsMenuItemEnabled(L"Quit"));
    EXPECT_FALSE(IsMenuItemEnabled(L"FNew"));
    EXPECT_FALSE(HaveValidDataSets());
}

TEST(MenuEnabling, FileRowsFollowTheDocumentAndThePreferences) {
    GApplicationBrain app;
    GDocument& document = *app.GetDocument();
    for (const wchar_t* code : {L"FNew", L"FOpN", L"FSas", L"Quit", L"ExTx", L"PgSe", L"Prin", L"fset"})
        EXPECT_TRUE(IsMenuItemEnabled(code)) << code;
    // Codes are compared whole: case, length and unknown codes.
    for (const wchar_t* code : {L"quit", L"Qui", L"Quit ", L"", L"XXXX"})
        EXPECT_FALSE(IsMenuItemEnabled(code));

    document.SetModified(false);
    EXPECT_FALSE(IsMenuItemEnabled(L"FSav"));
    document.SetModified(true);
    EXPECT_TRUE(IsMenuItemEnabled(L"FSav"));
    // A stationery document with a file is saved under a new name only.
    document.GetFileRef().SetPath(L"/tmp/template.ckdx", 0);
    document.SetStationery(true);
    EXPECT_FALSE(IsMenuItemEnabled(L"FSav"));

    // Recent files: only when shown and there are some.
    GPreferences& prefs = *app.GetPreferences();
    prefs.m_bShowMostRecentFiles = true;
    prefs.SetRecentFileNames({});
    EXPECT_FALSE(IsMenuItemEnabled(L"Rcnt"));
    prefs.SetRecentFileNames({L"/tmp/a.ckdx"});
    EXPECT_EQ(IsMenuItemEnabled(L"Rcnt"), !prefs.GetRecentFileNames().empty());
    prefs.m_bShowMostRecentFiles = false;
    EXPECT_FALSE(IsMenuItemEnabled(L"Rcnt"));

    // Nothing on the page to print as a table or graph.
    EXPECT_FALSE(IsMenuItemEnabled(L"PrDt"));
    EXPECT_FALSE(IsMenuItemEnabled(L"PrGr"));
}
