// The data browser's window under Xvfb: a tree of the document's data sets with their columns, shown
// and hidden by the Data menu's toggle and its selection read by the browser's commands; closed by
// the user, it stays closed while documents open.
#include "GuiShellFixture.h"
#include "GuiTestSupport.h"
#include "TestSupport.h"

#include "Linux/LXDataBrowserView.h"
#include "Linux/gtk/LXDataBrowserWindow.h"
#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXMenuManager.h"
#include "Linux/gtk/LXShellResponders.h"
#include "app/GApplicationBrain.h"
#include "app/GDataBrowser.h"
#include "app/GDocument.h"
#include "app/GDynamicMenus.h"
#include "app/GMenuCommands.h"
#include "app/GMenuDispatcher.h"
#include "app/GMenuEnabling.h"
#include "core/GFileRef.h"
#include "core/GHelpTopics.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogs.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GDataWorld_NewColumns.h"
#include "page/GPage.h"
#include "page/GPageObjectFactory.h"

#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

class DataBrowserWindowTest : public testing::Test {
protected:
    void SetUp() override {
        StartGtk();
        DeleteAllPendingMessages();
        InstallDataBrowserWindow();
        window = std::make_unique<LXMainWindow>();
        BeforeTheApplication();
        app = std::make_unique<GApplicationBrain>(window.get());
        DeliverAllPendingMessages();
    }
    // What is made after the main window and before the application (and with it the browser).
    virtual void BeforeTheApplication() {}
    void TearDown() override {
        app.reset();
        window.reset();
        SetDataBrowserViewMaker({});
        DeleteAllPendingMessages();
    }
    LXDataBrowserWindow* View() const { return dynamic_cast<LXDataBrowserWindow*>(GetDataBrowserView()); }
    // The tree's rows, a column's name indented under its data set's.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        Glib::RefPtr<Gtk::TreeModel> model =
            dynamic_cast<Gtk::TreeView&>(*View()->GetTree().get_child()).get_model();
        for (const Gtk::TreeRow& set : model->children()) {
            Glib::ustring name;
            set.get_value(1, name);
            rows.push_back(name);
            for (const Gtk::TreeRow& column : set.children()) {
                column.get_value(1, name);
                rows.push_back("  " + name);
            }
        }
        return rows;
    }
    GDataSet* AddDataSet(const wchar_t* name, std::vector<const wchar_t*> columns) {
        GDataSet* set = app->GetDataWorld()->CreateDataSet(name);
        for (const wchar_t* column : columns)
            set->AddNewColumn(column, column, L"", false, true);
        return set;
    }

    std::unique_ptr<LXMainWindow> window;
    std::unique_ptr<GApplicationBrain> app;
};

} // namespace

TEST_F(DataBrowserWindowTest, TheToggleShowsTheDataSetsAndTheirColumnsAndHidesThem) {
    ASSERT_NE(View(), nullptr);
    GDataSet* first = AddDataSet(L"Run 1", {L"Time", L"Position"});
    AddDataSet(L"Run 2", {L"Velocity"});
    AddDataSet(L"Hidden", {L"Z"})->m_bShowInDataBrowser = false;
    DeliverAllPendingMessages();
    GMenuDispatcher dispatcher;
    ASSERT_TRUE(IsMenuItemEnabled(L"DBrw"));

    EXPECT_TRUE(dispatcher.Dispatch(L"DBrw"));
    EXPECT_TRUE(View()->get_visible());
    EXPECT_TRUE(GetDataBrowser(app.get())->OSIsWindowVisible());
    const std::vector<std::string> expected = {"Run 1", "  Time", "  Position", "Run 2", "  Velocity"};
    const std::vector<std::string> shown = Rows();
    ASSERT_GE(shown.size(), expected.size());
    // The document's own first data set (if it makes one) comes before the ones added here.
    EXPECT_EQ(std::vector<std::string>(shown.end() - expected.size(), shown.end()), expected);

    // A new column shows once the browser hears of it.
    first->AddNewColumn(L"Force", L"F", L"", false, true);
    SendMessageToID(kTypeDataBrowser, 174, nullptr);
    EXPECT_EQ(Rows().size(), shown.size() + 1);

    EXPECT_TRUE(dispatcher.Dispatch(L"DBrw"));
    EXPECT_FALSE(View()->get_visible());
    EXPECT_FALSE(GetDataBrowser(app.get())->OSIsWindowVisible());
}

TEST_F(DataBrowserWindowTest, TheTreesSelectionIsTheBrowsersAndClosingHides) {
    GDataSet* set = AddDataSet(L"Run 1", {L"Time", L"Position"});
    const uint32_t position = set->GetColumnIDs(true).at(1);
    GDataBrowser& browser = *GetDataBrowser(app.get());
    browser.Show();
    // Delete follows the selection (copying is not offered on this platform).
    EXPECT_TRUE(browser.GetSelectedIDs().empty());
    EXPECT_FALSE(browser.IsEnabledForMessage(GDataBrowser::kMsgDelete));

    View()->GetTree().SelectIDs({position});
    EXPECT_EQ(browser.GetSelectedIDs(), std::vector<uint32_t>{position});
    EXPECT_TRUE(browser.IsEnabledForMessage(GDataBrowser::kMsgDelete));

    // A selection record handed to the browser is what the tree shows, its other fields kept.
    SDataBrowserSelection record;
    record.m_objectIDs = {set->GetID()};
    record.m_value1 = 7;
    browser.Message(118, &record);
    SDataBrowserSelection back;
    browser.Message(117, &back);
    EXPECT_EQ(back.m_objectIDs, std::vector<uint32_t>{set->GetID()});
    EXPECT_EQ(back.m_value1, 7);

    // The window's close button hides it; the browser knows.
    GdkEventAny event{};
    event.type = GDK_DELETE;
    View()->event(reinterpret_cast<GdkEvent*>(&event));
    EXPECT_FALSE(browser.OSIsWindowVisible());
}

// A row is ticked exactly while the tree has it selected, through a click of the user's, the commands
// that add columns (which hand the browser its selection with the new columns in it) and a deletion
// and its undo: the ticks are the selection the browser's commands act on.
TEST_F(DataBrowserWindowTest, TheTicksShowTheSelectionThroughAddingDeletingAndUndoing) {
    GDataSet* set = AddDataSet(L"Run 1", {L"x", L"y"});
    const uint32_t x = set->GetColumnIDs(true).at(0), y = set->GetColumnIDs(true).at(1);
    GDataBrowser& browser = *GetDataBrowser(app.get());
    browser.Show();
    RunMainLoopFor(100);
    auto& view = dynamic_cast<Gtk::TreeView&>(*View()->GetTree().get_child());
    const auto selectedRows = [&view] {
        std::vector<uint32_t> ids;
        for (const Gtk::TreeModel::Path& path : view.get_selection()->get_selected_rows()) {
            unsigned int id = 0;
            view.get_model()->get_iter(path)->get_value(2, id);
            ids.push_back(id);
        }
        return ids;
    };
    const auto rowOf = [&view](uint32_t objectID) {
        Gtk::TreeModel::Path found;
        view.get_model()->foreach_path([&](const Gtk::TreeModel::Path& path) {
            unsigned int id = 0;
            view.get_model()->get_iter(path)->get_value(2, id);
            if (id == objectID)
                found = path;
            return id == objectID;
        });
        return found;
    };
    const auto expectTicks = [&](const std::vector<uint32_t>& ids, const char* step) {
        EXPECT_EQ(View()->GetTree().GetSelectedIDs(), ids) << step;
        EXPECT_EQ(selectedRows(), ids) << step << ": the ticks are not the selected rows";
        EXPECT_EQ(browser.GetSelectedIDs(), ids) << step;
    };
    const auto addColumn = [&](const wchar_t* name) {
        uint32_t id = 0;
        RunNewColumnsCommand(app->GetDataWorld(), [&](SNewColumns& added) {
            GColumn* column = set->AddNewColumn(name, name, L"", false, true);
            added.Add(column, set);
            id = column->GetID();
            return true;
        });
        DeliverAllPendingMessages();
        return id;
    };

    // The user selects x, then y instead: the tick moves with the selection.
    view.get_selection()->select(rowOf(x));
    expectTicks({x}, "x selected");
    view.get_selection()->unselect_all();
    view.get_selection()->select(rowOf(y));
    expectTicks({y}, "y selected instead");

    // New columns join the selection the browser lent and got back.
    const uint32_t column = addColumn(L"Column");
    expectTicks({y, column}, "a column added");
    const uint32_t calculated = addColumn(L"Calculated Column");
    expectTicks({y, column, calculated}, "a second column added");

    // Only x selected, deleted, and the deletion undone: nothing is selected, then x comes back as
    // it was and the ticks still show the selection.
    View()->GetTree().SetSelectedIDs({x});
    expectTicks({x}, "x selected again");
    browser.Message(GDataBrowser::kMsgDelete, nullptr);
    DeliverAllPendingMessages();
    RunMainLoopFor(50);
    ASSERT_EQ(set->GetColumn(x), nullptr);
    expectTicks({}, "x deleted");
    app->DoAppUndo();
    DeliverAllPendingMessages();
    RunMainLoopFor(50);
    ASSERT_NE(GetObjectByID(x), nullptr);
    expectTicks(browser.GetSelectedIDs(), "x back");
    EXPECT_TRUE(selectedRows().empty()) << "the undo selected rows of its own";
}

TEST_F(DataBrowserWindowTest, TheWindowHooksLeaveTheWindowAsItIsAndShowingAfterThemShowsIt) {
    GDataBrowser& browser = *GetDataBrowser(app.get());
    ASSERT_FALSE(View()->get_visible());
    // Show after the first hook, as a utility window may be asked: the browser's own window shows.
    browser.MinimizeAndShow();
    ASSERT_TRUE(View()->get_visible());
    RunMainLoopFor(100);
    // The first and second window actions, the choice between the hooks and the update command do
    // nothing to this window: it stays shown, not iconified, where it was.
    const GIntRect before = browser.GetWindowPosition();
    for (int32_t message : {167, 168, 171, 338}) {
        SCOPED_TRACE(message);
        EXPECT_EQ(browser.Message(message, nullptr), 0);
        RunMainLoopFor(20);
        EXPECT_TRUE(View()->get_visible());
        EXPECT_TRUE(browser.OSIsWindowVisible());
        EXPECT_FALSE(View()->get_window()->get_state() & Gdk::WINDOW_STATE_ICONIFIED);
        const GIntRect now = browser.GetWindowPosition();
        EXPECT_TRUE(now.left == before.left && now.top == before.top && now.right == before.right &&
                    now.bottom == before.bottom);
    }
    EXPECT_TRUE(browser.CanMinimize());
    browser.Message(166, nullptr);
    EXPECT_FALSE(View()->get_visible());
}

TEST_F(DataBrowserWindowTest, ThePositionIsTheWindowsOwn) {
    GDataBrowser& browser = *GetDataBrowser(app.get());
    browser.Show();
    // Top 100, left 40, bottom 400, right 640: at (40, 100), 600 by 300.
    browser.OSSetWindowPosition(GIntRect(40, 100, 640, 400));
    RunMainLoopFor(200);
    int x = 0, y = 0, width = 0, height = 0;
    View()->get_window()->get_root_origin(x, y);
    View()->get_size(width, height);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 100);
    EXPECT_EQ(width, 600);
    EXPECT_EQ(height, 300);
    const GIntRect r = browser.GetWindowPosition();
    EXPECT_EQ(r.left, 40);
    EXPECT_EQ(r.top, 100);
    EXPECT_EQ(r.right, 640);
    EXPECT_EQ(r.bottom, 400);
}

TEST_F(DataBrowserWindowTest, ClosedByTheUserItStaysClosedWhenDocumentsOpenUntilTheToggleOpensIt) {
    GDocument* document = app->GetDocument();
    ASSERT_NE(document, nullptr);
    const GFileRef file(UTF8ToWideString(SourceDir() + "/tests/fixtures/documents/calc_columns.ckdx"));
    const auto open = [&] {
        std::wstring name;
        EXPECT_TRUE(document->OpenFile(&file, false, name, false));
        DeliverAllPendingMessages();
        RunMainLoopFor(50);
    };
    open();
    ASSERT_TRUE(View()->get_visible()) << "a document of data alone opens with the browser";

    // The window's close box, then the Data menu's toggle: each closes it for the documents that
    // open after it.
    GMenuDispatcher dispatcher;
    const std::function<void()> closes[] = {
        [this] {
            GdkEventAny event{};
            event.type = GDK_DELETE;
            View()->event(reinterpret_cast<GdkEvent*>(&event));
        },
        [&dispatcher] { EXPECT_TRUE(dispatcher.Dispatch(L"DBrw")); },
    };
    for (const auto& close : closes) {
        close();
        EXPECT_FALSE(View()->get_visible());
        open();
        EXPECT_FALSE(View()->get_visible()) << "back by itself";
        EXPECT_FALSE(GetDataBrowser(app.get())->OSIsWindowVisible());
        EXPECT_TRUE(dispatcher.Dispatch(L"DBrw"));
        EXPECT_TRUE(View()->get_visible());
        // Opened again by the user, it shows for the next document too, after a hide of its own.
        GetDataBrowser(app.get())->Hide();
        open();
        EXPECT_TRUE(View()->get_visible());
    }
}

// Left open, the browser lists the data sets of each document opened after it, whether the document
// has page objects or holds data alone.
TEST_F(DataBrowserWindowTest, LeftOpenItListsTheDataSetsOfEachDocumentOpened) {
    GDocument* document = app->GetDocument();
    ASSERT_NE(document, nullptr);
    struct Case {
        const char* file;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"calc_columns.ckdx", {"Run 1", "  Time", "  Gate", "  Speed"}},
        {"table/table.ckdx", {"Run 1", "  Time", "  Hidden", "  Date", "Run 2", "  Position"}},
        {"fft_only.ckdx", {"Run 1", "  Time", "  Gate", "  Speed"}},
        {"calc_columns.ckdx", {"Run 1", "  Time", "  Gate", "  Speed"}},
    };
    for (const Case& c : cases) {
        const GFileRef file(UTF8ToWideString(SourceDir() + "/tests/fixtures/documents/" + c.file));
        std::wstring name;
        EXPECT_TRUE(document->OpenFile(&file, false, name, false)) << c.file;
        DeliverAllPendingMessages();
        RunMainLoopFor(50);
        ASSERT_TRUE(View()->get_visible()) << c.file;
        EXPECT_EQ(Rows(), c.rows) << c.file;
    }
}

// A right click in the browser's tree, or the keyboard's menu key, pops up the "Data browser" menu of
// the menu definitions; its Help entry opens the browser's page. Left clicks still tick rows.
TEST_F(DataBrowserWindowTest, ARightClickOrTheMenuKeyPopsUpTheBrowsersMenu) {
    auto definitions = std::make_unique<GDynamicMenus>();
    std::wistringstream stream(
        UTF8ToWideString(ReadTestFile(SourceDir() + "/Source/Support/LanguageIndependent/Menus.xml")));
    definitions->ReadMenus(stream);
    std::vector<std::string> defined;
    if (const SDynamicMenuItem* menu = definitions->FindContextMenu(GetStringByKey(L"IDSX_RMB_DATA_BROWSER")))
        for (const auto& entry : menu->children)
            defined.push_back(entry->separator ? "-" : WideToUTF8String(entry->idText));
    ASSERT_FALSE(defined.empty());
    auto menus = std::make_unique<LXMenuManager>(std::move(definitions));
    GDataSet* set = AddDataSet(L"Run 1", {L"Time"});
    GetDataBrowser(app.get())->Show();
    RunMainLoopFor(200);
    auto& tree = dynamic_cast<Gtk::TreeView&>(*View()->GetTree().get_child());
    ASSERT_TRUE(tree.get_bin_window());

    const auto press = [&](guint button) {
        GdkEventButton event{};
        event.type = GDK_BUTTON_PRESS;
        event.window = tree.get_bin_window()->gobj();
        event.x = 40;
        event.y = 5;
        event.button = button;
        event.time = GDK_CURRENT_TIME;
        tree.event(reinterpret_cast<GdkEvent*>(&event));
        RunMainLoopFor(300);
    };
    const auto shownMenu = []() -> GtkWidget* {
        GtkWidget* grab = gtk_grab_get_current();
        return grab != nullptr && GTK_IS_MENU(grab) && gtk_widget_get_visible(grab) ? grab : nullptr;
    };
    const auto popDown = [&] {
        if (GtkWidget* menu = shownMenu())
            gtk_menu_popdown(GTK_MENU(menu));
        RunMainLoopFor(100);
    };
    const struct {
        const char* how;
        std::function<void()> ask;
    } ways[] = {
        {"right click", [&] { press(3); }},
        {"menu key",
         [&] {
             gboolean handled = FALSE;
             g_signal_emit_by_name(tree.gobj(), "popup-menu", &handled);
             EXPECT_TRUE(handled);
             RunMainLoopFor(300);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        const std::vector<uint32_t> ticked = View()->GetTree().GetSelectedIDs();
        way.ask();
        GtkWidget* menu = shownMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(View()->GetTree().GetSelectedIDs(), ticked) << "a right click ticks nothing";
        std::vector<std::string> shown;
        GtkWidget* help = nullptr;
        for (GList* link = GTK_MENU_SHELL(menu)->children; link != nullptr; link = link->next) {
            auto* item = static_cast<GtkWidget*>(link->data);
            if (!gtk_widget_get_visible(item))
                continue;
            GtkAction* action = gtk_activatable_get_related_action(GTK_ACTIVATABLE(item));
            shown.push_back(GTK_IS_SEPARATOR_MENU_ITEM(item) ? "-"
                            : action != nullptr              ? gtk_action_get_name(action)
                                                             : "?");
            if (shown.back() == "DBHe")
                help = item;
            if (GtkWidget* label = gtk_bin_get_child(GTK_BIN(item)); label != nullptr && GTK_IS_LABEL(label))
                EXPECT_EQ(std::string(gtk_label_get_text(GTK_LABEL(label))).find("IDSX_"), std::string::npos);
        }
        EXPECT_EQ(shown, defined);
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(gtk_widget_is_sensitive(help));
        if (std::string(way.how) == "right click") {
            gtk_menu_shell_activate_item(GTK_MENU_SHELL(menu), help, TRUE);
            RunMainLoopFor(300);
            EXPECT_EQ(OSLastHelpTopic(), 44u) << "the data browser's help page";
        }
        popDown();
    }

    // The left button still ticks the row under it.
    const std::vector<uint32_t> before = View()->GetTree().GetSelectedIDs();
    press(1);
    EXPECT_NE(View()->GetTree().GetSelectedIDs(), before);
    (void)set;
    popDown();
    menus.reset();
}

namespace {

// The browser made while the program's menus exist, as in the running program: their shortcuts
// would reach every tool window.
class DataBrowserKeyTest : public DataBrowserWindowTest {
protected:
    void BeforeTheApplication() override { menus = std::make_unique<LXMenuManager>(ProgramMenus()); }
    void TearDown() override {
        app.reset();
        menus.reset();
        DataBrowserWindowTest::TearDown();
    }
    // A key pressed while the browser's window has the focus.
    void Press(guint keyValue, guint state = 0) {
        GdkEventKey key{};
        key.type = GDK_KEY_PRESS;
        key.window = View()->get_window()->gobj();
        key.send_event = TRUE;
        key.state = state;
        key.keyval = keyValue;
        key.hardware_keycode = 10;
        View()->event(reinterpret_cast<GdkEvent*>(&key));
        DeliverAllPendingMessages();
    }
    std::unique_ptr<LXMenuManager> menus;
};

} // namespace

// With a graph selected on the page, Delete in the browser deletes the browser's selection, a column
// here, and with nothing selected in the browser nothing at all: never the page's graph. Escape
// closes the window as its close button does.
TEST_F(DataBrowserKeyTest, DeleteActsOnTheBrowsersSelectionAloneAndEscapeCloses) {
    GDataSet* set = AddDataSet(L"Run 1", {L"Time", L"Position"});
    const uint32_t position = set->GetColumnIDs(true).at(1);
    GPage* page = app->GetDocument()->GetCurrentPage();
    ASSERT_NE(page, nullptr);
    GStdObject* graph = CreateObjectOfType(kTypePageGraphCartesian, page);
    ASSERT_NE(graph, nullptr);
    page->InsertObject(graph);
    const uint32_t graphID = graph->GetID();
    DeliverAllPendingMessages();
    GDataBrowser& browser = *GetDataBrowser(app.get());
    browser.Show();
    StScriptMessageBoxes boxes;
    const struct {
        const char* name;
        std::vector<uint32_t> selected;
        guint key;
        bool positionKept;
    } rows[] = {{"nothing selected", {}, GDK_Delete, true},
                {"nothing selected, Backspace", {}, GDK_BackSpace, true},
                {"a column", {position}, GDK_Delete, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        page->SelectObjectIDs({graphID});
        View()->GetTree().SelectIDs(row.selected);
        Press(row.key);
        EXPECT_NE(GetObjectByID(graphID), nullptr) << "the page's graph stays";
        EXPECT_EQ(GetObjectByID(position) != nullptr, row.positionKept);
        EXPECT_TRUE(View()->get_visible());
    }
    Press(GDK_Escape);
    EXPECT_FALSE(View()->get_visible());
    EXPECT_FALSE(browser.OSIsWindowVisible());
}

// Where the platform copies no data objects, Ctrl+X in the browser deletes nothing (a cut that copied
// nothing would only lose the column), and the Edit menu's Cut is greyed for the browser's
// selection; Ctrl+Z and Ctrl+Y there undo and redo the document's last step, a Delete here.
TEST_F(DataBrowserKeyTest, CtrlXCutsNothingThatIsNotCopiedAndTheUndoKeysReachTheDocument) {
    ASSERT_FALSE(OSCopiesObjects());
    GDataSet* set = AddDataSet(L"Run 1", {L"Time", L"Position"});
    const uint32_t position = set->GetColumnIDs(true).at(1);
    // Undo may give the column back under another ID: it is found by its name.
    const auto listed = [&] {
        for (uint32_t id : GetColumnIDsBelow(app->GetDataWorld()))
            if (auto* column = dynamic_cast<GColumn*>(GetObjectByID(id));
                column && column->GetName() == L"Position")
                return true;
        return false;
    };
    DeliverAllPendingMessages();
    GDataBrowser& browser = *GetDataBrowser(app.get());
    browser.Show();
    StScriptMessageBoxes boxes;
    View()->GetTree().SelectIDs({position});
    Press(GDK_x, GDK_CONTROL_MASK);
    EXPECT_TRUE(listed()) << "Ctrl+X kept the column";
    EXPECT_FALSE(browser.IsEnabledForMessage(GDataBrowser::kMsgCut));
    Press(GDK_Delete);
    ASSERT_FALSE(listed()) << "Delete deleted it";
    Press(GDK_z, GDK_CONTROL_MASK);
    EXPECT_TRUE(listed()) << "Ctrl+Z in the browser brought it back";
    Press(GDK_y, GDK_CONTROL_MASK);
    EXPECT_FALSE(listed()) << "Ctrl+Y in the browser deleted it again";
    Press(GDK_Z, GDK_CONTROL_MASK | GDK_SHIFT_MASK);
    EXPECT_FALSE(listed()) << "nothing more to redo";
    Press(GDK_z, GDK_CONTROL_MASK);
    EXPECT_TRUE(listed());
    EXPECT_TRUE(boxes.Requests().empty());
}

// Delete Column of the column an FFT graph transforms, from the Data menu's entry: the spectrum's own
// data set goes with it, and the browser then lists only the data sets there are.
TEST_F(DataBrowserWindowTest, DeleteColumnOfASpectrumsInputLeavesNoDeletedDataSetListed) {
    GDataSet* set = AddDataSet(L"Run 1", {L"Time", L"Position"});
    const std::vector<uint32_t> columns = set->GetColumnIDs(true);
    auto* time = dynamic_cast<GColumn*>(GetObjectByID(columns.at(0)));
    auto* position = dynamic_cast<GColumn*>(GetObjectByID(columns.at(1)));
    for (int i = 0; i < 256; ++i) {
        time->AppendValue(i * 0.01);
        position->AppendValue(std::sin(i * 0.3));
    }
    DeliverAllPendingMessages();
    GPage* page = app->GetDocument()->GetCurrentPage();
    ASSERT_NE(page, nullptr);
    page->OnInsertCommand(FindMenuCommand(L"FFTG")->number, nullptr);
    DeliverAllPendingMessages();
    GDataBrowser& browser = *GetDataBrowser(app.get());
    browser.Show();
    const size_t before = Rows().size();
    StScriptMessageBoxes boxes;
    std::vector<uint32_t> ids = {position->GetID()};
    SendAppMessage(kMsgDWDeleteAndRebuild, &ids);
    DeliverAllPendingMessages();
    RunMainLoopFor(50);
    std::vector<std::string> expected;
    const GDataWorld* world = app->GetDataWorld();
    for (uint32_t id : world->GetChildIDVector())
        if (const GDataSet* each = world->GetDataSetByID(id); each != nullptr && each->m_bShowInDataBrowser) {
            expected.push_back(WideToUTF8String(each->m_setName));
            for (uint32_t column : each->GetColumnIDs(true))
                expected.push_back("  " + WideToUTF8String(each->GetColumn(column)->m_name));
        }
    EXPECT_EQ(Rows(), expected);
    EXPECT_LT(Rows().size(), before);
}
