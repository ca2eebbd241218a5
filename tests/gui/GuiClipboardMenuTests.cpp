// The periodic refresh of the menus while this program holds a large copy on the clipboard: every
// command of the menus is asked whether it can act, with nothing and with each object of the page
// selected, and none of them has the copy read back.
#include "GuiShellFixture.h"

#include "Linux/gtk/LXClipboard.h"
#include "data/OSClipboard.h"

#include <gtk/gtk.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

TEST(ClipboardMenuRefresh, NoCommandOfTheMenusReadsBackTheCopyThisProgramHolds) {
    StartGtk();
    DeleteAllPendingMessages();
    LXClipboard clipboard;
    auto window = std::make_unique<LXMainWindow>();
    auto menus = std::make_unique<LXMenuManager>(ProgramMenus());
    auto app = std::make_unique<GApplicationBrain>(window.get());
    DeliverAllPendingMessages();
    window->show();
    // A document with its data set, table and graph, and a meter.
    SendMessageToID(kTypeAppBrain, GApplicationBrain::kMsgAppNewDefaultDataSet, nullptr);
    DeliverAllPendingMessages();
    menus->ActivateHandler("Metr");
    RunMainLoopFor(100);
    GPage* page = app->GetDocument()->GetCurrentPage();
    ASSERT_NE(page, nullptr);

    // A copy the size of a million rows of two columns.
    std::wstring large;
    for (int row = 0; row < 1000000; ++row)
        large += L"0.123456789\t-2.718281828\n";
    ASSERT_TRUE(OSTextDataToClipboard(large, true));
    ASSERT_TRUE(clipboard.IsOwner());

    std::vector<std::vector<uint32_t>> selections = {{}};
    for (GStdObject* child : page->GetChildList())
        if (auto* object = dynamic_cast<GUIObject*>(child))
            selections.push_back({object->GetID()});
    ASSERT_GE(selections.size(), 4u);
    for (const std::vector<uint32_t>& selection : selections) {
        SCOPED_TRACE(selection.empty() ? 0u : selection[0]);
        page->SelectAll(false);
        page->SelectObjectIDs(selection);
        DeliverAllPendingMessages();
        const size_t served = clipboard.GetServedRequests();
        menus->UpdateAllMenus();
        EXPECT_EQ(clipboard.GetServedRequests(), served);
    }
    // Paste is offered all the same, and a reader that asks for the text is handed it.
    EXPECT_TRUE(OSIsTextClipDataAvailable());
    const size_t served = clipboard.GetServedRequests();
    gchar* text = gtk_clipboard_wait_for_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::strlen(text), large.size());
    g_free(text);
    EXPECT_EQ(clipboard.GetServedRequests(), served + 1);

    app.reset();
    menus.reset();
    window.reset();
    DeleteAllPendingMessages();
}

} // namespace
