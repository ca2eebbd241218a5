// The right-button menus in the GTK page view: a right click on a graph, on its axis title, on a table
// and on the empty page pops up that thing's menu with readable entries, greyed as the menu bar
// greys them; choosing a column of the axis menu plots it; the entries carry out their commands.
#include "GuiPageWindow.h"
#include "TestSupport.h"

#include "GuiDialogSupport.h"

#include "Linux/gtk/LXDialogTable.h"
#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXMenuManager.h"
#include "Linux/gtk/LXPage.h"
#include "Linux/gtk/LXPageViews.h"
#include "Linux/gtk/LXShellResponders.h"
#include "Linux/gtk/dialogs/pages/LXPageOptionsDlg.h"
#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/GDynamicMenus.h"
#include "app/GMenuEnabling.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/GPage.h"
#include "page/graph/GUIGraphCartesian.h"
#include "page/table/GUITable.h"

#include <gtest/gtest.h>
#include <gtkmm/main.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One entry of a shown menu.
struct SEntry {
    std::string action; // the action's name
    std::string label;
    bool sensitive = false;
    GtkWidget* item = nullptr;
};

class ContextMenuGuiTest : public testing::Test, protected GuiPageWindow {
protected:
    void SetUp() override {
        OpenPageWindow();
        ASSERT_NE(page, nullptr);
        ASSERT_NE(view, nullptr);

        // Position and Velocity against Time; the graph plots Position, the table shows all three.
        GDataSet* set = app->GetDataWorld()->CreateDataSet(L"Run 1");
        time = AddColumn(set, L"Time", L"s", [](int i) { return double(i); });
        position = AddColumn(set, L"Position", L"m", [](int i) { return 0.5 * i; });
        velocity = AddColumn(set, L"Velocity", L"m/s", [](int i) { return 8.0 - 0.1 * i * i; });
        graph = new GUIGraphCartesian(page);
        page->InsertObject(graph);
        graph->SetXBounds(GRect(0.3, 0.3, 4.6, 4.2));
        graph->SetXColumn(time->GetID(), true);
        graph->AddYColumn(position->GetID(), 0);
        graph->Autoscale(6);
        table = new GUITable(page);
        page->InsertObject(table);
        table->SetXBounds(GRect(4.9, 0.3, 7.6, 4.2));
        table->SetColumnList({time->GetID(), position->GetID(), velocity->GetID()}, true);

        window->resize(800, 600);
        window->show();
        page->InvalidateAll();
        RunMainLoopFor(400);
    }
    void TearDown() override {
        PopDown();
        ClosePageWindow();
    }
    GColumn* AddColumn(GDataSet* set, const std::wstring& name, const std::wstring& units,
                       double (*value)(int)) {
        auto* column = new GColumn(set);
        column->SetName(name, false);
        column->SetUnits(units);
        for (int i = 0; i <= 8; ++i)
            column->AppendValue(value(i));
        set->InsertObject(column);
        return column;
    }
    // Pixels per page unit of the view.
    double Scale() const { return view->GetBounds().GetWidth() / page->GetPageBounds().GetWidth(); }
    // The middle of one of the graph's areas, in view pixels.
    GRealPoint GraphArea(const std::wstring& name) {
        const GRect r = graph->LocalRectToPage(graph->GetArea(name).rect);
        return GRealPoint((r.left + r.right) / 2 * Scale(), (r.top + r.bottom) / 2 * Scale());
    }
    // A click of the button at the view pixel, with the press held back for a double click as the view
    // does; answers the menu it popped up, or null.
    GtkWidget* Click(const GRealPoint& pixel, guint button) {
        for (GdkEventType type : {GDK_BUTTON_PRESS, GDK_BUTTON_RELEASE}) {
            GdkEventButton event{};
            event.type = type;
            event.window = view->get_window()->gobj();
            event.x = pixel.x;
            event.y = pixel.y;
            event.button = button;
            event.time = GDK_CURRENT_TIME;
            event.state =
                type == GDK_BUTTON_RELEASE ? (button == 1 ? GDK_BUTTON1_MASK : GDK_BUTTON3_MASK) : 0;
            view->event(reinterpret_cast<GdkEvent*>(&event));
        }
        RunMainLoopFor(500);
        GtkWidget* grab = gtk_grab_get_current();
        return grab != nullptr && GTK_IS_MENU(grab) && gtk_widget_get_visible(grab) ? grab : nullptr;
    }
    static std::vector<SEntry> Entries(GtkWidget* menu) {
        std::vector<SEntry> entries;
        for (GList* link = GTK_MENU_SHELL(menu)->children; link != nullptr; link = link->next) {
            auto* child = static_cast<GtkWidget*>(link->data);
            if (GTK_IS_SEPARATOR_MENU_ITEM(child) || !gtk_widget_get_visible(child))
                continue;
            SEntry entry;
            entry.item = child;
            entry.sensitive = gtk_widget_is_sensitive(child);
            if (GtkAction* action = gtk_activatable_get_related_action(GTK_ACTIVATABLE(child)))
                entry.action = gtk_action_get_name(action);
            if (GtkWidget* label = gtk_bin_get_child(GTK_BIN(child)); label != nullptr && GTK_IS_LABEL(label))
                entry.label = gtk_label_get_text(GTK_LABEL(label));
            entries.push_back(entry);
        }
        return entries;
    }
    // The codes of the menu definitions' right-button menu named by the key's text, in order, "-" for
    // a separator.
    std::vector<std::string> DefinedCodes(const wchar_t* key) const {
        std::vector<std::string> codes;
        const SDynamicMenuItem* menu = menus->GetMenuDefinitions().FindContextMenu(GetStringByKey(key));
        if (menu != nullptr)
            for (const auto& entry : menu->children)
                codes.push_back(entry->separator ? "-" : WideToUTF8String(entry->idText));
        return codes;
    }
    // The shown menu's action names in order, "-" for a separator.
    static std::vector<std::string> ShownCodes(GtkWidget* menu) {
        std::vector<std::string> codes;
        for (GList* link = GTK_MENU_SHELL(menu)->children; link != nullptr; link = link->next) {
            auto* child = static_cast<GtkWidget*>(link->data);
            if (!gtk_widget_get_visible(child))
                continue;
            GtkAction* action = gtk_activatable_get_related_action(GTK_ACTIVATABLE(child));
            codes.push_back(GTK_IS_SEPARATOR_MENU_ITEM(child) ? "-"
                            : action != nullptr               ? gtk_action_get_name(action)
                                                              : "?");
        }
        return codes;
    }
    // Every entry is a command of the definitions with a readable label, greyed exactly when the menu
    // bar greys that command.
    void ExpectCommandMenu(GtkWidget* menu, const wchar_t* key) {
        for (const SEntry& entry : Entries(menu)) {
            EXPECT_FALSE(entry.label.empty()) << entry.action;
            EXPECT_EQ(entry.label.find("IDSX_"), std::string::npos) << entry.label;
            EXPECT_NE(entry.label, entry.action);
            // A sub-menu (columns, data sets) lists what the document holds and is greyed when empty.
            if (GtkWidget* sub = gtk_menu_item_get_submenu(GTK_MENU_ITEM(entry.item))) {
                EXPECT_TRUE(entry.sensitive) << entry.action;
                EXPECT_FALSE(Entries(sub).empty()) << entry.action;
                continue;
            }
            EXPECT_EQ(entry.sensitive, IsMenuItemEnabled(UTF8ToWideString(entry.action))) << entry.action;
        }
        EXPECT_EQ(ShownCodes(menu), DefinedCodes(key));
    }
    void PopDown() {
        if (GtkWidget* grab = gtk_grab_get_current(); grab != nullptr && GTK_IS_MENU(grab))
            gtk_menu_popdown(GTK_MENU(grab));
        RunMainLoopFor(100);
    }
    // Chooses the entry as a click on it would.
    void Choose(GtkWidget* menu, const SEntry& entry) {
        gtk_menu_shell_activate_item(GTK_MENU_SHELL(menu), entry.item, TRUE);
        RunMainLoopFor(300);
    }
    GColumn* time = nullptr;
    GColumn* position = nullptr;
    GColumn* velocity = nullptr;
    GUIGraphCartesian* graph = nullptr;
    GUITable* table = nullptr;
};

} // namespace

TEST_F(ContextMenuGuiTest, EachThingOnThePageHasItsOwnMenu) {
    ASSERT_GT(Scale(), 0.0);
    GtkWidget* menu = Click(GraphArea(L"GXE_Graph2DDataArea"), 3);
    ASSERT_NE(menu, nullptr) << "graph";
    EXPECT_TRUE(graph->IsSelected());
    ExpectCommandMenu(menu, L"IDSX_RMB_GRAPH_CARTESIAN");
    SaveScreenShot("context-graph");
    PopDown();

    menu = Click(GRealPoint(6.2 * Scale(), 2.0 * Scale()), 3);
    ASSERT_NE(menu, nullptr) << "table";
    EXPECT_TRUE(table->IsSelected());
    ExpectCommandMenu(menu, L"IDSX_RMB_TABLE");
    SaveScreenShot("context-table");
    PopDown();

    menu = Click(GRealPoint(3.0 * Scale(), 5.0 * Scale()), 3);
    ASSERT_NE(menu, nullptr) << "page";
    EXPECT_TRUE(page->GetListOfSelected().empty());
    ExpectCommandMenu(menu, L"IDSX_RMB_PAGE");
    SaveScreenShot("context-page");
    PopDown();
}

TEST_F(ContextMenuGuiTest, TheYAxisTitleOffersTheColumnsAndAChoicePlotsIt) {
    GtkWidget* menu = Click(GraphArea(L"GXE_Graph2DYAxisTitle"), 3);
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> labels;
    for (const SEntry& entry : Entries(menu))
        labels.push_back(entry.label);
    const std::vector<std::string> expected = {"Position", "Velocity",
                                               WideToUTF8String(GetStringByKey(L"IDSX_ALL")), "Time",
                                               WideToUTF8String(GetStringByKey(L"IDSX_MORE"))};
    EXPECT_EQ(labels, expected);
    SaveScreenShot("context-y-axis");
    const std::vector<SEntry> entries = Entries(menu);
    ASSERT_EQ(entries.size(), expected.size());
    EXPECT_EQ(entries[1].action, "stringitem_1");
    EXPECT_TRUE(entries[1].sensitive);
    Choose(menu, entries[1]);
    // An Undo gives the data back as new objects: the column is known by its ID from here on.
    const uint32_t velocityID = velocity->GetID();
    EXPECT_EQ(graph->GetYColumnIDs(false), std::vector<uint32_t>{velocityID});
    RunMainLoopFor(300);
    SaveScreenShot("context-y-axis-chosen");
    EXPECT_EQ(graph->GetXColumnID(), time->GetID());
    // One step: undoing it plots Position again.
    ASSERT_TRUE(IsMenuItemEnabled(L"Undo"));
    menus->UpdateMenu("EDIT"); // as when the Edit menu opens
    menus->GetAction("Undo")->activate();
    RunMainLoopFor(300);
    // Undoing puts the page back as it was recorded: page, view and graph are new objects.
    page = app->GetDocument()->GetCurrentPage();
    view = window->GetPageViews().GetPageView(page);
    ASSERT_NE(view, nullptr);
    const std::vector<uint32_t> graphs = page->GetObjectIDsOfType(kTypePageGraphCartesian);
    ASSERT_EQ(graphs.size(), 1u);
    graph = dynamic_cast<GUIGraphCartesian*>(page->FindChildByID(graphs[0]));
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->GetYColumnIDs(false).size(), 1u);
    EXPECT_NE(graph->GetYColumnIDs(false), std::vector<uint32_t>{velocityID});

    // The X axis title offers the columns for X; the left button opens the same menus.
    page->InvalidateAll();
    RunMainLoopFor(300);
    menu = Click(GraphArea(L"GXE_Graph2DXAxisTitle"), 1);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Entries(menu).front().label, "Time");
    PopDown();
}

TEST_F(ContextMenuGuiTest, EntriesCarryOutTheMenuBarsCommands) {
    // Select All from the page's menu selects both objects.
    GtkWidget* menu = Click(GRealPoint(3.0 * Scale(), 5.0 * Scale()), 3);
    ASSERT_NE(menu, nullptr);
    for (const SEntry& entry : Entries(menu))
        if (entry.action == "SAll") {
            ASSERT_TRUE(entry.sensitive);
            Choose(menu, entry);
        }
    EXPECT_EQ(page->GetListOfSelected().size(), 2u);

    // Delete from the graph's menu deletes the graph.
    const uint32_t graphID = graph->GetID();
    menu = Click(GraphArea(L"GXE_Graph2DDataArea"), 3);
    ASSERT_NE(menu, nullptr);
    for (const SEntry& entry : Entries(menu))
        if (entry.action == "Dele") {
            ASSERT_TRUE(entry.sensitive);
            Choose(menu, entry);
        }
    EXPECT_EQ(page->FindChildByID(graphID), nullptr);
    EXPECT_NE(page->FindChildByID(table->GetID()), nullptr);
}

// Page Options, from the page's right-button menu and from the Page menu alike, opens the page's
// options window, whatever is selected.
TEST_F(ContextMenuGuiTest, PageOptionsOpensItsWindowFromThePagesMenuAndThePageMenu) {
    const DialogResponder previous = SetDialogResponder(RunShellDialog);
    RegisterDialogWindows();
    int shown = 0;
    const auto cancel = [&shown](LXPageOptionsDlg& dialog) {
        ++shown;
        RunMainLoopFor(50);
        SaveScreenShot("page-options-window");
        dialog.response(Gtk::RESPONSE_CANCEL);
    };
    GtkWidget* menu = Click(GRealPoint(3.0 * Scale(), 5.0 * Scale()), 3);
    ASSERT_NE(menu, nullptr);
    bool offered = false;
    for (const SEntry& entry : Entries(menu))
        if (entry.action == "PgOp") {
            offered = true;
            EXPECT_TRUE(entry.sensitive);
            guidialog::WhenShown<LXPageOptionsDlg>(cancel);
            Choose(menu, entry);
        }
    EXPECT_TRUE(offered);
    EXPECT_EQ(shown, 1);
    PopDown();

    // The Page menu's entry, with the graph selected.
    graph->SetSelected(true);
    menus->UpdateMenu("PAGE");
    Glib::RefPtr<Gtk::Action> pageOptions = menus->GetAction("PgOp");
    ASSERT_TRUE(pageOptions);
    EXPECT_TRUE(pageOptions->is_sensitive());
    guidialog::WhenShown<LXPageOptionsDlg>(cancel);
    pageOptions->activate();
    RunMainLoopFor(100);
    EXPECT_EQ(shown, 2);
    SetDialogResponder(previous);
}
