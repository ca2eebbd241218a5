// Menu commands that act where a person sees it: the data browser's toggle and its showing for a
// document of data alone, Autoscale's enabling beside its tool-bar button, the text annotation and
// the page's prediction flag.
#include "DocumentOpenSaveTests.h"

#include "app/GApplicationBrain.h"
#include "app/GDataBrowser.h"
#include "app/GMenuDispatcher.h"
#include "app/GMenuEnabling.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"

namespace {

constexpr const char* kGraphPage = "documents/shell/graph_page.ckdx";

class MenuActionTest : public DocumentFilesTest {
protected:
    GMenuDispatcher dispatcher;
    GDataBrowser& browser = *GetDataBrowser(&app.application);

    GPage* OpenDocument(const std::wstring& path) {
        EXPECT_TRUE(Open(path));
        DeliverAllPendingMessages();
        return doc.GetCurrentPage();
    }
    size_t Annotations() const {
        const GPage* page = doc.GetCurrentPage();
        return page != nullptr ? page->GetChildVectorOfType(kTypePageTextAnnotation).size() : 0;
    }
    void TearDown() override { browser.Hide(); }
};

TEST_F(MenuActionTest, DataBrowserTogglesAndShowsAtOpenForDataWithoutPageObjects) {
    // A document of data alone opens with the browser showing; one with a graph does not.
    AddData(5);
    doc.SetModified(true);
    ASSERT_TRUE(doc.GetCurrentPage()->GetChildList().empty());
    ASSERT_TRUE(SaveTo(PathOf("data_only.ckdx")));
    ASSERT_NE(OpenDocument(Wide(FixturePath(kGraphPage))), nullptr);
    EXPECT_FALSE(browser.OSIsWindowVisible());
    ASSERT_NE(OpenDocument(PathOf("data_only.ckdx")), nullptr);
    EXPECT_TRUE(browser.OSIsWindowVisible());

    // Closed with the toggle, it stays closed while documents open, until the toggle opens it.
    ASSERT_TRUE(IsMenuItemEnabled(L"DBrw"));
    EXPECT_TRUE(dispatcher.Dispatch(L"DBrw"));
    EXPECT_FALSE(browser.OSIsWindowVisible());
    ASSERT_NE(OpenDocument(PathOf("data_only.ckdx")), nullptr);
    EXPECT_FALSE(browser.OSIsWindowVisible());
    EXPECT_TRUE(dispatcher.Dispatch(L"DBrw"));
    EXPECT_TRUE(browser.OSIsWindowVisible());
    EXPECT_TRUE(dispatcher.Dispatch(L"DBrw"));
    EXPECT_FALSE(browser.OSIsWindowVisible());
}

TEST_F(MenuActionTest, AutoscaleFollowsItsToolBarButton) {
    EXPECT_FALSE(IsMenuItemEnabled(L"ASca")); // an empty page
    EXPECT_FALSE(IsMenuItemEnabled(L"AScg"));
    ASSERT_NE(OpenDocument(Wide(FixturePath(kGraphPage))), nullptr);
    EXPECT_TRUE(IsMenuItemEnabled(L"ASca"));
    EXPECT_TRUE(IsMenuItemEnabled(L"AScg"));
    EXPECT_TRUE(dispatcher.Dispatch(L"ASca"));
}

TEST_F(MenuActionTest, TextAnnotationIsAddedToTheGraphAndUndone) {
    ASSERT_NE(OpenDocument(Wide(FixturePath(kGraphPage))), nullptr);
    app.application.ClearUndoAndRedo();
    const size_t before = Annotations();
    ASSERT_TRUE(IsMenuItemEnabled(L"Anno"));
    EXPECT_TRUE(dispatcher.Dispatch(L"Anno"));
    DeliverAllPendingMessages();
    EXPECT_EQ(Annotations(), before + 1);
    EXPECT_EQ(app.application.GetUndoCount(), 1u);
    app.application.DoAppUndo();
    DeliverAllPendingMessages();
    EXPECT_EQ(Annotations(), before);
}

TEST_F(MenuActionTest, PredictionTogglesThePageFlag) {
    GPage* page = OpenDocument(Wide(FixturePath(kGraphPage)));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(IsMenuItemEnabled(L"Pred"));
    for (const bool expected : {true, false, true}) {
        EXPECT_TRUE(dispatcher.Dispatch(L"Pred"));
        bool predicting = !expected;
        page->Message(kMsgPageGetPredict, &predicting);
        EXPECT_EQ(predicting, expected);
    }
}

} // namespace
