// The generated lists of the menus under Xvfb: File > Open Recent shows the preferences' recent files by
// name and opens the chosen one; Go to Page and the go-to-page button's drop-down show the document's
// pages by name and make the chosen one current.

#include "GuiShellFixture.h"

#include <gtkmm/checkmenuitem.h>

namespace {

// The menu items of a sub-menu that stand for an action, as a person reads them (mnemonic marks gone).
std::vector<Gtk::MenuItem*> ActionItems(Gtk::Menu* menu) {
    std::vector<Gtk::MenuItem*> items;
    if (menu == nullptr)
        return items;
    for (Gtk::Widget* child : menu->get_children())
        if (gtk_activatable_get_related_action(GTK_ACTIVATABLE(child->gobj())) != nullptr)
            items.push_back(dynamic_cast<Gtk::MenuItem*>(child));
    return items;
}

std::vector<std::string> Shown(const std::vector<Gtk::MenuItem*>& items) {
    std::vector<std::string> texts;
    for (Gtk::MenuItem* item : items) {
        auto* label = dynamic_cast<Gtk::Label*>(item->get_child());
        texts.push_back(label != nullptr && item->get_visible() ? label->get_text() : "");
    }
    return texts;
}

} // namespace

class GeneratedMenuTest : public ShellTest {
protected:
    Gtk::Menu* SubMenu(const char* path) {
        auto* item = dynamic_cast<Gtk::MenuItem*>(menus->GetUIManager()->get_widget(path));
        return item != nullptr ? item->get_submenu() : nullptr;
    }
    std::vector<Gtk::MenuItem*> RecentItems() { return ActionItems(SubMenu("/MenuBar/FILE/Rcnt")); }
    std::vector<Gtk::MenuItem*> PageItems() { return ActionItems(SubMenu("/MenuBar/PAGE/Goto")); }
    std::vector<Gtk::MenuItem*> PopupItems() {
        return ActionItems(dynamic_cast<Gtk::Menu*>(menus->GetUIManager()->get_widget("/PagesPopup")));
    }
};

TEST_F(GeneratedMenuTest, OpenRecentListsTheRecentFilesByNameAndOpensTheChosenOne) {
    const std::string folder = MakeTestFolder("shell_recent_files");
    const std::string first = WriteTestFile(folder + "/lab_3_b.ckdx", "<Document>\n</Document>\n");
    const std::string second = WriteTestFile(folder + "/Falling ball.ckdx", "<Document>\n</Document>\n");
    const std::string missing = folder + "/gone_away.ckdx"; // removed since the list was read
    GPreferences* prefs = app->GetPreferences();
    prefs->m_bShowMostRecentFiles = true;
    prefs->SetRecentFileNames({Wide(first), Wide(missing), Wide(second)});

    menus->UpdateMenu("FILE");
    EXPECT_EQ(Shown(RecentItems()),
              (std::vector<std::string>{"lab_3_b.ckdx", "gone_away.ckdx", "Falling ball.ckdx"}));
    EXPECT_TRUE(Action("Rcnt")->is_sensitive());
    // The items are named as their family says, from 0.
    EXPECT_STREQ(
        gtk_action_get_name(gtk_activatable_get_related_action(GTK_ACTIVATABLE(RecentItems()[1]->gobj()))),
        "Rcn1");

    // Each item opens its own file the way File > Open does.
    for (size_t i : {2u, 0u}) {
        sent.clear();
        RecentItems()[i]->activate();
        ASSERT_EQ(sent.size(), 1u) << i;
        EXPECT_EQ(sent[0].id, uint32_t(kTypeAppBrain));
        EXPECT_EQ(sent[0].message, 127);
        EXPECT_EQ(WideToUTF8String(sent[0].path), i == 0 ? first : second);
    }

    // The list follows the preferences: a new order, then the preference switched off (greyed, empty).
    prefs->SetRecentFileNames({Wide(second)});
    menus->UpdateMenu("FILE");
    EXPECT_EQ(Shown(RecentItems()), std::vector<std::string>{"Falling ball.ckdx"});
    prefs->m_bShowMostRecentFiles = false;
    menus->UpdateMenu("FILE");
    EXPECT_TRUE(RecentItems().empty());
    EXPECT_FALSE(Action("Rcnt")->is_sensitive());
}

TEST_F(GeneratedMenuTest, AMissingRecentFileIsToldAndTheDocumentStaysAsItIs) {
    const std::string folder = MakeTestFolder("shell_recent_missing");
    const std::string missing = folder + "/gone.ckdx";
    GPreferences* prefs = app->GetPreferences();
    prefs->m_bShowMostRecentFiles = true;
    prefs->SetRecentFileNames({Wide(missing)});
    menus->UpdateMenu("FILE");
    ASSERT_EQ(RecentItems().size(), 1u);

    // The open goes all the way to the document, which stays as it is.
    menus->SetDispatcher(std::make_unique<GMenuDispatcher>());
    app->carryOutOpens = true;
    GDocument* document = app->GetDocument();
    const size_t pages = document->GetPageCount();
    const std::wstring name = GetDocumentFileName(document);
    StScriptMessageBoxes boxes;
    RecentItems()[0]->activate();
    ASSERT_EQ(app->opened.size(), 1u);
    EXPECT_EQ(WideToUTF8String(app->opened[0].second), missing);
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(WideToUTF8String(boxes.Requests()[0].message), "The file " + missing + " could not be found.");
    EXPECT_EQ(app->GetDocument(), document);
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(document->GetPageCount(), pages);
    EXPECT_EQ(GetDocumentFileName(document), name);
    EXPECT_EQ(prefs->GetRecentFileNames(), std::vector<std::wstring>{Wide(missing)});
    menus->UpdateMenu("FILE");
    EXPECT_EQ(Shown(RecentItems()), std::vector<std::string>{"gone.ckdx"});
}

TEST_F(GeneratedMenuTest, GoToPageListsThePagesByNameAndMakesTheChosenOneCurrent) {
    GDocument* document = app->GetDocument();
    GPage* second = document->NewPage();
    SGPageDlgOptions options = second->GetPageOptions();
    options.m_title = L"Results_2";
    second->SetPageOptions(options);
    document->InsertObject(second);
    ASSERT_EQ(document->GetPageCount(), 2u);

    menus->UpdateMenu("PAGE");
    EXPECT_EQ(Shown(PageItems()), (std::vector<std::string>{"Page 1", "Page 2: Results_2"}));
    EXPECT_TRUE(Action("Goto")->is_sensitive());
    // The go-to-page button's drop-down lists them too, built as it opens.
    g_signal_emit_by_name(menus->GetGoToPageButton()->gobj(), "show-menu");
    EXPECT_EQ(Shown(PopupItems()), (std::vector<std::string>{"Page 1", "Page 2: Results_2"}));

    PageItems()[1]->activate();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message, 416);
    EXPECT_EQ(sent[0].pageIndex, 1u);

    // Carried out, the chosen page becomes current, from the menu and from the drop-down.
    menus->SetDispatcher(std::make_unique<GMenuDispatcher>());
    PageItems()[1]->activate();
    DeliverAllPendingMessages();
    EXPECT_EQ(document->GetCurrentPageIndex(), 1u);
    PopupItems()[0]->activate();
    DeliverAllPendingMessages();
    EXPECT_EQ(document->GetCurrentPageIndex(), 0u);

    // A page renamed or removed is listed anew at the next refresh.
    options.m_title = L"";
    second->SetPageOptions(options);
    menus->UpdateMenu("PAGE");
    EXPECT_EQ(Shown(PageItems()), (std::vector<std::string>{"Page 1", "Page 2"}));
}

TEST_F(GeneratedMenuTest, ThePagesAreCheckEntriesWithTheCurrentPageCheckedInBothPlaces) {
    GDocument* document = app->GetDocument();
    for (int i = 0; i < 2; ++i)
        document->InsertObject(document->NewPage());
    ASSERT_EQ(document->GetPageCount(), 3u);
    document->SetCurrentPageIndex(1, false);
    auto checks = [](const std::vector<Gtk::MenuItem*>& items) {
        std::vector<std::string> marks;
        for (Gtk::MenuItem* item : items) {
            auto* check = dynamic_cast<Gtk::CheckMenuItem*>(item);
            GtkAction* action = gtk_activatable_get_related_action(GTK_ACTIVATABLE(item->gobj()));
            marks.push_back(std::string(gtk_action_get_name(action)) +
                            (check != nullptr && check->get_active() ? "*" : ""));
        }
        return marks;
    };
    const std::vector<std::string> secondChecked = {"PAP0", "PAP1*", "PAP2"};

    // The tool-bar refresh keeps the drop-down up to date; the menu's refresh the Go to Page menu.
    menus->UpdateToolBar();
    EXPECT_EQ(checks(PageItems()), secondChecked);
    EXPECT_EQ(checks(PopupItems()), secondChecked);

    sent.clear();
    PopupItems()[2]->activate();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message, 416);
    EXPECT_EQ(sent[0].pageIndex, 2u);

    // The current page's entry chosen again asks for it again; GTK takes its mark away, the next
    // refresh puts it back.
    sent.clear();
    PageItems()[1]->activate();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].pageIndex, 1u);
    menus->UpdateMenu("PAGE");
    EXPECT_EQ(checks(PageItems()), secondChecked);

    // The mark follows the current page.
    document->SetCurrentPageIndex(2, false);
    menus->UpdateToolBar();
    EXPECT_EQ(checks(PopupItems()), (std::vector<std::string>{"PAP0", "PAP1", "PAP2*"}));
    EXPECT_EQ(checks(PageItems()), (std::vector<std::string>{"PAP0", "PAP1", "PAP2*"}));
}

TEST_F(GeneratedMenuTest, ARecentEntryPastTheListOrWithoutAPathOpensNothing) {
    GPreferences* prefs = app->GetPreferences();
    prefs->m_bShowMostRecentFiles = true;
    prefs->SetRecentFileNames({L"/tmp/one.ckdx", L"/tmp/two.ckdx"});
    menus->UpdateMenu("FILE");
    ASSERT_EQ(RecentItems().size(), 2u);
    // The list shrank after the menu was built: the second entry finds nothing.
    prefs->SetRecentFileNames({L"/tmp/two.ckdx"});
    sent.clear();
    RecentItems()[1]->activate();
    EXPECT_TRUE(sent.empty());
    RecentItems()[0]->activate();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].path, L"/tmp/two.ckdx");
    // An entry whose path went empty opens nothing.
    prefs->SetRecentFileNames({L""});
    sent.clear();
    RecentItems()[0]->activate();
    EXPECT_TRUE(sent.empty());
}
