// The page options and print options dialog logic over the in-memory control store.

#include "TestSupport.h"

#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/GPreferences.h"
#include "core/GMessenger.h"
#include "core/GTextUtils.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"
#include "dialogs/pages/GPageOptionsDlg.h"
#include "dialogs/preferences/GPrintOptionsDlg.h"
#include "page/GPage.h"
#include "page/graph/GUIGraphCartesian.h"

#include <gtest/gtest.h>

namespace {

using P = GPageOptionsDlg;

// Checks the logic of two dialogs, page options and print options, against control states held in
// memory. Each fixture creates its store and controls in the constructor, and the test then passes
// the store and an options record to Initialize. From there a test sets a control, calls the
// matching change handler to refresh what depends on it, and calls OnOK to write the record. The
// print fixture also keeps an application object alive, because that dialog looks at the current
// page and its OK reaches the application preferences.
class PageOptionsDialog : public ::testing::Test {
protected:
    PageOptionsDialog() : fDialog(OSNewDialogStore()) {
        for (int32_t id : {P::kTitle, P::kPageNumber, P::kPageInfo, P::kSpacingLabel, P::kLineColorLabel})
            OSAddControl(fDialog, id, EControlKind::kText);
        for (int32_t id : {P::kPageColorPopup, P::kLineColorPopup, P::kSpacingPopup})
            OSAddControl(fDialog, id, EControlKind::kPopup);
        for (int32_t id : {P::kPageColorPicker, P::kLineColorPicker})
            OSAddControl(fDialog, id, EControlKind::kColorButton);
        for (int32_t id : {P::kDisplayPageInfo, P::kGraphPaper})
            OSAddControl(fDialog, id, EControlKind::kTriState);
        fOptions.m_pageNumber = 3;
        // Deliberately none of the offered spacings, so the pop-up has nothing to select and OK
        // has to preserve the number.
        fOptions.m_graphPaperSpacing = 0.3;
        fOptions.m_graphPaperLineColor = GetStandardColor(5);
    }
    ~PageOptionsDialog() override { OSDeleteDialogStore(fDialog); }
    SControlState& Control(int32_t id) { return *OSControlState(fDialog, id); }

    SPlatformDialog* fDialog;
    SGPageDlgOptions fOptions;
    GPageOptionsDlg fDlg;
};

} // namespace

TEST_F(PageOptionsDialog, ShowsThePageNumberAndTheGraphPaperControlsFollowTheirBox) {
    fDlg.Initialize(fDialog, &fOptions);
    EXPECT_EQ(Control(P::kPageNumber).text, L"Page 3");
    EXPECT_EQ(Control(P::kSpacingPopup).items.size(), 3u);
    EXPECT_EQ(Control(P::kSpacingPopup).popupIndex, -1); // 0.3 is no choice of the pop-up
    // Standard colour 5 sits at entry 6, since one entry comes before the standard colours.
    EXPECT_EQ(Control(P::kLineColorPopup).popupIndex, 6);
    EXPECT_FALSE(Control(P::kPageInfo).enabled);
    const int32_t paperControls[] = {P::kSpacingPopup, P::kLineColorPopup, P::kLineColorPicker,
                                     P::kSpacingLabel, P::kLineColorLabel};
    for (int32_t id : paperControls)
        EXPECT_FALSE(Control(id).enabled) << id;
    // Setting the state and calling the handler are separate steps; the handler is what brings the
    // five dependent controls in line with the box.
    OSSetCheckState(fDialog, P::kGraphPaper, true);
    fDlg.OnGraphPaperChanged();
    for (int32_t id : paperControls)
        EXPECT_TRUE(Control(id).enabled) << id;

    // Paper on with no spacing chosen keeps the spacing; a choice stores its width.
    EXPECT_TRUE(fDlg.OnOK());
    EXPECT_TRUE(fOptions.m_bGraphPaper);
    // Exact comparison of doubles works because the value is carried through unchanged, not
    // recomputed from the pop-up.
    EXPECT_EQ(fOptions.m_graphPaperSpacing, 0.3);
    OSSetPopupIndex(fDialog, P::kSpacingPopup, 2);
    EXPECT_TRUE(fDlg.OnOK());
    // Entry 2 stands for 0.5, and the static helper below maps 0.25 to entry 1.
    EXPECT_EQ(fOptions.m_graphPaperSpacing, 0.5);
    EXPECT_EQ(GPageOptionsDlg::GetIndexForGraphPaperWidth(0.25), 1);
    // The three entries are 0 to 2, so 3 is the first index past the end and gives the -1.0 that
    // marks no width.
    EXPECT_EQ(GPageOptionsDlg::GetGraphPaperWidthForIndex(3), -1.0);
}

TEST_F(PageOptionsDialog, ATitleOver128CharactersIsRefusedAtChangeAndOK) {
    fDlg.Initialize(fDialog, &fOptions);
    // The longest accepted title and the first refused one. The accepted length runs first, while
    // nothing has yet moved the focus to the title; both passes share one store.
    for (size_t length : {128u, 129u}) {
        SCOPED_TRACE(length);
        const bool accepted = length <= 128;
        StScriptMessageBoxes boxes;
        OSSetControlText(fDialog, P::kTitle, std::wstring(length, L'x'));
        fDlg.OnTitleChanged();
        EXPECT_EQ(boxes.Requests().size(), accepted ? 0u : 1u);
        // The change handler warns but leaves the text as it is, so OK meets the same 129
        // characters and refuses again. That makes two requests in total, one from each call.
        EXPECT_EQ(fDlg.OnOK(), accepted);
        EXPECT_EQ(boxes.Requests().size(), accepted ? 0u : 2u);
        EXPECT_EQ(OSFocusedControl(fDialog), accepted ? 0 : P::kTitle);
        if (!accepted)
            EXPECT_EQ(boxes.Requests().back().message, GetStringByKey(L"IDSX_WARNING_PAGETITLE_TOO_LONG"));
    }
}

namespace {

using R = GPrintOptionsDlg;

// fApp is declared first, so it is constructed before the dialog members and destroyed after them.
class PrintOptionsDialog : public ::testing::Test {
protected:
    PrintOptionsDialog() : fDialog(OSNewDialogStore()) {
        for (int32_t id : {R::kFooterName, R::kFooterComment})
            OSAddControl(fDialog, id, EControlKind::kText);
        for (int32_t id : {R::kFooter, R::kFooterDate, R::kFooterPageTitle, R::kFooterPageNumber,
                           R::kFooterFileName, R::kAlwaysShow, R::kGridLinesBlack, R::kPrintRainbow})
            OSAddControl(fDialog, id, EControlKind::kTriState);
        // Delivers whatever was posted while the application object was being built, so that no
        // such message arrives in the middle of a test.
        DeliverAllPendingMessages();
    }
    ~PrintOptionsDialog() override { OSDeleteDialogStore(fDialog); }
    SControlState& Control(int32_t id) { return *OSControlState(fDialog, id); }

    GApplicationBrain fApp;
    SPlatformDialog* fDialog;
    SPrintOptions fOptions;
    GPrintOptionsDlg fDlg;
};

} // namespace

TEST_F(PrintOptionsDialog, TheRainbowBoxShowsOnlyWithARainbowGraph) {
    GPage* page = fApp.GetDocument()->GetCurrentPage();
    ASSERT_NE(page, nullptr);
    fDlg.Initialize(fDialog, &fOptions);
    EXPECT_FALSE(Control(R::kPrintRainbow).shown);
    auto* graph = new GUIGraphCartesian(page);
    page->InsertObject(graph);
    // The box is shown or hidden by Initialize, so each change to the page needs another call
    // before it is checked. A graph alone is not enough; its rainbow must be on.
    fDlg.Initialize(fDialog, &fOptions);
    EXPECT_FALSE(Control(R::kPrintRainbow).shown);
    graph->mDrawRainbow = true;
    fDlg.Initialize(fDialog, &fOptions);
    EXPECT_TRUE(Control(R::kPrintRainbow).shown);
}

TEST_F(PrintOptionsDialog, AnUncheckedFooterDisablesItsControlsButOKStoresThem) {
    // Starts as true so that the false expected after OK can only come from the unchecked box.
    fOptions.showFooter = true;
    fOptions.footerName = L"Lab 4";
    fDlg.Initialize(fDialog, &fOptions);
    OSSetCheckState(fDialog, R::kFooter, false);
    fDlg.OnFooterChanged();
    for (int32_t id : {R::kFooterName, R::kFooterComment, R::kFooterDate, R::kFooterPageTitle,
                       R::kFooterPageNumber, R::kFooterFileName})
        EXPECT_FALSE(Control(id).enabled) << id;
    // Written straight into a disabled control: OK reads the text whether or not the control is
    // enabled.
    OSSetControlText(fDialog, R::kFooterComment, L"group B");
    EXPECT_TRUE(fDlg.OnOK());
    EXPECT_FALSE(fOptions.showFooter);
    EXPECT_EQ(fOptions.footerName, L"Lab 4");
    EXPECT_EQ(fOptions.footerComment, L"group B");
    // OK updates two places, the caller's record and the application preferences, and both must
    // agree.
    EXPECT_EQ(GApplicationBrain::GetAppPrefs()->m_footerComment, L"group B");
    EXPECT_FALSE(GApplicationBrain::GetAppPrefs()->m_bShowFooter);
}
