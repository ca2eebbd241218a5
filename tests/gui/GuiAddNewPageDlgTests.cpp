// The add-page dialog's window: built from its layout with the page number, kind and position the
// request asks for, a copy of the current page and back, the title's length limit, and New Page
// through the real launcher, the page landing where the user chose.
#include "GuiAppWindowFixture.h"
#include "GuiDialogSupport.h"
#include "GuiPageWindow.h"
#include "GuiTestSupport.h"
#include "TestSupport.h"

#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXShellResponders.h"
#include "Linux/gtk/dialogs/pages/LXAddNewPageDlg.h"
#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/GMenuDispatcher.h"
#include "app/GMenuEnabling.h"
#include "app/SAddPageRequest.h"
#include "core/GMessenger.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogs.h"
#include "page/GPage.h"

#include <gtest/gtest.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>
#include <gtkmm/radiobutton.h>

#include <memory>
#include <string>

namespace {

using guidialog::Click;
using guidialog::ControlAs;
using guidialog::WhenShown;
using D = GAddNewPageDlg;

// Drives the add-page dialog in two ways: constructed directly on a request, where each click can
// be followed by a look at the controls and the request, and through its launcher or the New Page
// menu command, where a WhenShown callback does the clicking. The helpers read controls by id, and
// Request builds the common starting state. The launcher and menu tests register their callback
// before opening the dialog, because the launcher's answer is there only once the dialog has
// ended. Button id 10000 confirms and 10001 cancels.
std::string PageNumberText(uint32_t number) {
    return WideToUTF8String(ReplaceAllInString(GetStringByKey(L"IDSX_PAGE_NUMBER"),
                                               GetStringByKey(L"IDSX_PAGE_NUMBER_SUB"),
                                               std::to_wstring(number)));
}

// A missing label reads as "(none)", so a text comparison fails with a readable message instead of
// dereferencing null.
std::string LabelText(LXDialog& dialog, int32_t id) {
    auto* label = ControlAs<Gtk::Label>(dialog, id);
    return label != nullptr ? std::string(label->get_text()) : "(none)";
}

// Radio buttons are toggle buttons in GTK, so the cast to the base class serves them. A missing
// control reads as off.
bool IsOn(LXDialog& dialog, int32_t id) {
    auto* radio = ControlAs<Gtk::ToggleButton>(dialog, id);
    return radio != nullptr && radio->get_active();
}

// GTK's is_sensitive gives the effective state: a widget inside an insensitive parent counts as
// insensitive too.
bool IsSensitive(LXDialog& dialog, int32_t id) {
    Gtk::Widget* widget = dialog.GetControlWidget(id);
    return widget != nullptr && widget->is_sensitive();
}

// The entry must exist in the dialog, as the pointer is dereferenced unchecked.
Gtk::Entry& Title(LXDialog& dialog) {
    return *ControlAs<Gtk::Entry>(dialog, D::kTitleText);
}

// The option controls the copy locks.
constexpr int32_t kOptionControls[] = {D::kBackColorPopup, D::kBackColorPicker, D::kTitleText,
                                       D::kGraphPaperBox, D::kDisplayPageInfoBox};

// Starts from an empty page inserted after the current one. Graph paper is on in the current
// page's options only, so finding it in the new page's options later shows that the copy carried
// it over.
SAddPageRequest Request(uint32_t currentPage, const std::wstring& currentTitle = L"") {
    SAddPageRequest request;
    request.m_content = SAddPageRequest::kEmptyPage;
    request.m_bInsertAfter = true;
    request.m_currentPageOptions.m_pageNumber = currentPage;
    request.m_currentPageOptions.m_title = currentTitle;
    request.m_currentPageOptions.m_bGraphPaper = true;
    return request;
}

class AddNewPageDlgTest : public guidialog::AppWindowTest {};

} // namespace

TEST_F(AddNewPageDlgTest, ItOpensWithTheRequestsKindAndPositionAndNumbersThePage) {
    // With page 3 current, a page inserted after it is numbered 4, while one inserted before it
    // takes over number 3.
    SAddPageRequest request = Request(3);
    LXAddNewPageDlg dialog(request);
    dialog.show();
    RunMainLoopFor(100);
    SaveScreenShot("add-new-page");
    EXPECT_TRUE(IsOn(dialog, D::kBlankRadio));
    EXPECT_FALSE(IsOn(dialog, D::kStandardDefaultRadio) || IsOn(dialog, D::kCopyCurrentRadio));
    EXPECT_TRUE(IsOn(dialog, D::kAfterRadio));
    EXPECT_FALSE(IsOn(dialog, D::kBeforeRadio));
    EXPECT_EQ(LabelText(dialog, D::kPageNumberLabel), PageNumberText(4));
    Click(dialog, D::kBeforeRadio);
    EXPECT_EQ(LabelText(dialog, D::kPageNumberLabel), PageNumberText(3));
    // The position reaches the request at the click itself, with no OK in between.
    EXPECT_FALSE(request.m_bInsertAfter);
    Click(dialog, D::kAfterRadio);
    EXPECT_EQ(LabelText(dialog, D::kPageNumberLabel), PageNumberText(4));
    EXPECT_TRUE(request.m_bInsertAfter);
}

TEST_F(AddNewPageDlgTest, CopyCurrentShowsTheMarkedCopyLockedAndBlankUnlocksItKeepingTheValues) {
    // The expected title is the current one, a hyphen and the localized word for a copy. The
    // underscore in "T_1" must come through unchanged.
    const std::string copied = "T_1-" + WideToUTF8String(GetStringByKey(L"IDSX_COPY"));
    SAddPageRequest request = Request(1, L"T_1");
    LXAddNewPageDlg dialog(request);
    dialog.show();
    Click(dialog, D::kCopyCurrentRadio);
    RunMainLoopFor(50);
    SaveScreenShot("add-new-page-copy");
    EXPECT_EQ(Title(dialog).get_text(), copied);
    EXPECT_EQ(request.m_content, SAddPageRequest::kCopyOfCurrentPage);
    EXPECT_TRUE(IsOn(dialog, D::kCopyCurrentRadio));
    EXPECT_FALSE(IsOn(dialog, D::kBlankRadio));
    for (int32_t id : kOptionControls)
        EXPECT_FALSE(IsSensitive(dialog, id)) << id;
    // The page number label, the radios and the symbol button stay usable.
    for (int32_t id : {D::kPageNumberLabel, D::kBlankRadio, D::kBeforeRadio, D::kInsertSymbolButton})
        EXPECT_TRUE(IsSensitive(dialog, id)) << id;

    // Going back to blank changes the content kind and the locks, but the copied title stays in
    // the entry for editing.
    Click(dialog, D::kBlankRadio);
    EXPECT_EQ(Title(dialog).get_text(), copied);
    for (int32_t id : kOptionControls)
        EXPECT_TRUE(IsSensitive(dialog, id)) << id;
    // The copied graph paper is on, so its line controls open as well.
    for (int32_t id : {D::kLineColorPopup, D::kSpacingPopup, D::kLineColorLabel})
        EXPECT_TRUE(IsSensitive(dialog, id)) << id;
    Click(dialog, 10000);
    // After OK the request asks for an empty page again, yet its options still hold the title and
    // graph paper that came from the copy.
    EXPECT_EQ(request.m_content, SAddPageRequest::kEmptyPage);
    EXPECT_EQ(WideToUTF8String(request.m_newPageOptions.m_title), copied);
    EXPECT_TRUE(request.m_newPageOptions.m_bGraphPaper);
}

TEST_F(AddNewPageDlgTest, ATitleOfMoreThan128CharactersIsRefusedWithTheWarning) {
    // The two lengths straddle the limit: 128 is the longest title accepted and 129 the shortest
    // refused.
    const struct {
        size_t length;
        bool accepted;
    } cases[] = {{128, true}, {129, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        SAddPageRequest request = Request(1);
        // Made anew for each length and before the dialog opens, so the warnings counted below
        // belong to this case alone.
        StScriptMessageBoxes boxes;
        WhenShown<LXAddNewPageDlg>([&](LXAddNewPageDlg& dialog) {
            Title(dialog).set_text(std::string(c.length, 'x'));
            Click(dialog, 10000);
            // A refused OK leaves the dialog open: Cancel ends it then, answering false.
            if (!c.accepted)
                Click(dialog, 10001);
        });
        EXPECT_EQ(OSAddNewPageDialog(request), c.accepted);
        // The refused title is neither cut nor cleared: after Cancel the request still holds all
        // 129 characters.
        EXPECT_EQ(request.m_newPageOptions.m_title.size(), c.length);
        // The change that made it too long warned, and so did OK.
        const size_t warnings = c.accepted ? 0u : 2u;
        ASSERT_EQ(boxes.Requests().size(), warnings);
        for (const auto& box : boxes.Requests())
            EXPECT_EQ(box.message, GetStringByKey(L"IDSX_WARNING_PAGETITLE_TOO_LONG"));
    }
}

TEST_F(AddNewPageDlgTest, NewPageThroughTheMenuPutsThePageWhereTheUserChose) {
    // The cases below select page index 0, so the document needs at least one page first.
    GDocument& document = *app->GetDocument();
    if (document.GetPageCount() == 0)
        document.AddFirstPage();
    const struct {
        const char* name;
        int32_t position;
        bool confirm;
        uint32_t index; // of the new page, the current page being the first
    } cases[] = {
        {"after", D::kAfterRadio, true, 1}, {"before", D::kBeforeRadio, true, 0}, {"cancelled", 0, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Pages added by earlier cases remain, so each case selects the first page again and takes
        // a fresh count. Starting from one page, "after" leaves two, "before" leaves three and
        // "cancelled" stays at three.
        document.SetCurrentPageIndex(0, true);
        const uint32_t pages = document.GetPageCount();
        WhenShown<LXAddNewPageDlg>([&](LXAddNewPageDlg& dialog) {
            // Position 0 leaves the radios as the dialog opened; only the cancelled case uses it.
            if (c.position != 0)
                Click(dialog, c.position);
            Title(dialog).set_text("Lab_2");
            Click(dialog, c.confirm ? 10000 : 10001);
        });
        ASSERT_TRUE(IsMenuItemEnabled(L"NwPg"));
        GMenuDispatcher dispatcher;
        dispatcher.Dispatch(L"NwPg");
        // Queued messages are delivered before the count is read, so that anything the command
        // posted has taken effect.
        DeliverAllPendingMessages();
        // A wrong count ends the test here, since the lookups by index below would then examine
        // some other page.
        ASSERT_EQ(document.GetPageCount(), pages + (c.confirm ? 1 : 0));
        if (!c.confirm)
            continue;
        // The new page becomes the current one: index 1 when put after the first page, index 0
        // when put before it, which moves the old first page to index 1.
        EXPECT_EQ(document.GetCurrentPageIndex(), c.index);
        GPage* page = document.GetPage(c.index);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetTitle(), L"Lab_2");
    }
}
