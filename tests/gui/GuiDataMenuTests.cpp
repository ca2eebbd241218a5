// The Data menu's generated sub-menus under Xvfb: they list the data world's data sets and column
// names as the menu opens, each entry sends its message for the data set or columns of the moment,
// and the graph's and table's right-button menus share the column and data-set entries without
// taking them from the Data menu.
#include "GuiPageWindow.h"
#include "GuiShellFixture.h"

#include "Linux/gtk/LXShellResponders.h"
#include "core/GLongWork.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include <gtkmm/accelmap.h>
#include <gtkmm/menubar.h>
#include <gtkmm/menuitem.h>
#include <gtkmm/toolbutton.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>

namespace {

// What the Data menu's messages carry, decoded by message.
struct SDataSent {
    int32_t message;
    std::wstring name;         // 194, 195
    std::vector<uint32_t> ids; // 40, 66, 70, 71; 615 and 416 as one element
};

class DataRecordingDispatcher : public GMenuDispatcher {
public:
    explicit DataRecordingDispatcher(std::vector<SDataSent>& sent) : fSent(sent) {}
    int32_t SendToObject(uint32_t, int32_t messageID, void* data) override {
        SDataSent entry{messageID, L"", {}};
        if (data != nullptr) {
            if (messageID == 194 || messageID == 195)
                entry.name = *static_cast<std::wstring*>(data);
            else if (messageID == 40 || messageID == 66 || messageID == 70 || messageID == 71)
                entry.ids = *static_cast<std::vector<uint32_t>*>(data);
            else if (messageID == 615 || messageID == 416)
                entry.ids = {*static_cast<uint32_t*>(data)};
        }
        fSent.push_back(entry);
        return 0;
    }

private:
    std::vector<SDataSent>& fSent;
};

// A shown entry of a generated sub-menu.
struct SShown {
    std::string action;
    std::string label;
    bool operator==(const SShown& other) const { return action == other.action && label == other.label; }
};

std::ostream& operator<<(std::ostream& out, const SShown& entry) {
    return out << entry.action << ":" << entry.label;
}

std::vector<SShown> ShownEntries(Gtk::Widget* widget) {
    std::vector<SShown> shown;
    auto* item = dynamic_cast<Gtk::MenuItem*>(widget);
    if (item == nullptr || item->get_submenu() == nullptr)
        return shown;
    for (Gtk::Widget* child : item->get_submenu()->get_children()) {
        GtkAction* action = gtk_activatable_get_related_action(GTK_ACTIVATABLE(child->gobj()));
        auto* label = dynamic_cast<Gtk::Label*>(dynamic_cast<Gtk::MenuItem*>(child)->get_child());
        if (action != nullptr && child->get_visible())
            shown.push_back({gtk_action_get_name(action), label != nullptr ? label->get_text() : ""});
    }
    return shown;
}

// Every action the UI manager holds, over all its groups.
size_t ActionCount(const Glib::RefPtr<Gtk::UIManager>& ui) {
    size_t count = 0;
    for (const Glib::RefPtr<Gtk::ActionGroup>& group : ui->get_action_groups())
        count += group->get_actions().size();
    return count;
}

} // namespace

class DataMenuTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        menus->SetDispatcher(std::make_unique<DataRecordingDispatcher>(dataSent));
        world = app->GetDataWorld();
        ASSERT_NE(world, nullptr);
        for (const std::wstring& name : world->GetExposedDataSetNames())
            RemoveSet(world->GetDataSet(name));
        ASSERT_TRUE(world->GetExposedDataSetNames().empty());
    }
    GDataSet* AddSet(const std::wstring& name, const std::vector<std::wstring>& columns) {
        GDataSet* set = world->CreateDataSet(name);
        for (const std::wstring& columnName : columns) {
            auto* column = new GColumn(set);
            column->SetName(columnName, false);
            column->AppendValue(1.0);
            set->InsertObject(column);
        }
        return set;
    }
    static void RemoveSet(GDataSet* set) {
        set->DeleteSelf();
        DeliverAllPendingMessages();
    }
    uint32_t ColumnID(GDataSet* set, const std::wstring& name) {
        for (uint32_t id : set->GetColumnIDs(true))
            if (set->GetColumn(id)->m_name == name)
                return id;
        return 0;
    }
    std::vector<SShown> Data(const std::string& code) {
        return ShownEntries(menus->GetUIManager()->get_widget("/MenuBar/DATA/" + code));
    }
    void Choose(const std::string& action) {
        dataSent.clear();
        Glib::RefPtr<Gtk::Action> found;
        for (const Glib::RefPtr<Gtk::ActionGroup>& group : menus->GetUIManager()->get_action_groups())
            if ((found = group->get_action(action)))
                break;
        ASSERT_TRUE(found) << action;
        found->activate();
    }
    std::vector<SDataSent> dataSent;
    GDataWorld* world = nullptr;
};

TEST_F(DataMenuTest, DataSetSubMenusListTheirSetsAndSendForTheChosenOne) {
    GDataSet* shown = AddSet(L"Run_1", {L"Time"});
    GDataSet* hidden = AddSet(L"Run 2", {L"Time"});
    hidden->SetVisible(false);
    GDataSet* third = AddSet(L"Cooling", {L"Time"});
    menus->UpdateMenu("DATA");

    EXPECT_EQ(Data("ShDS"), (std::vector<SShown>{{"DDS0", "Run 2"}}));
    EXPECT_EQ(Data("HdDS"), (std::vector<SShown>{{"DDH0", "Run_1"}, {"DDH1", "Cooling"}}));
    const std::vector<std::string> names = {"Run_1", "Run 2", "Cooling"};
    for (const auto& [code, prefix] : {std::pair{"DSOp", "DDO"}, {"StDS", "DSO"}, {"DlDS", "DDE"}}) {
        std::vector<SShown> expected;
        for (size_t i = 0; i < names.size(); ++i)
            expected.push_back({prefix + std::to_string(i), names[i]});
        EXPECT_EQ(Data(code), expected) << code;
    }

    // Each entry sends its message for the data set at its position.
    const struct {
        const char* action;
        int32_t message;
        std::wstring name;
        std::vector<uint32_t> ids;
    } cases[] = {
        {"DDS0", 195, L"Run 2", {}},         {"DDH0", 194, L"Run_1", {}},
        {"DDH1", 194, L"Cooling", {}},       {"DDO1", 71, L"", {hidden->GetID()}},
        {"DSO2", 70, L"", {third->GetID()}},
    };
    for (const auto& c : cases) {
        Choose(c.action);
        ASSERT_EQ(dataSent.size(), 1u) << c.action;
        EXPECT_EQ(dataSent[0].message, c.message) << c.action;
        EXPECT_EQ(dataSent[0].name, c.name) << c.action;
        EXPECT_EQ(dataSent[0].ids, c.ids) << c.action;
    }

    // Deleting sends the list of exactly that set, then the set's ID.
    Choose("DDE0");
    ASSERT_EQ(dataSent.size(), 2u);
    EXPECT_EQ(dataSent[0].message, 40);
    EXPECT_EQ(dataSent[0].ids, std::vector<uint32_t>{shown->GetID()});
    EXPECT_EQ(dataSent[1].message, 615);
    EXPECT_EQ(dataSent[1].ids, std::vector<uint32_t>{shown->GetID()});
}

TEST_F(DataMenuTest, CarriedOutTheEntriesReachTheDataWorld) {
    AddSet(L"Run 1", {L"Time"});
    GDataSet* second = AddSet(L"Run 2", {L"Time"});
    menus->SetDispatcher(std::make_unique<GMenuDispatcher>());
    menus->UpdateMenu("DATA");
    // The options entry opens the options of the data set at its position.
    std::vector<std::wstring> asked;
    {
        StScriptDialogs dialogs([&asked](const std::string& dialog, std::any record) {
            if (dialog == "OSDataSetOptionsDialog")
                asked.push_back(std::any_cast<SDataSetOptions*>(record)->m_name);
            return false;
        });
        Choose("DDO1");
    }
    EXPECT_EQ(asked, std::vector<std::wstring>{L"Run 2"});
    // Hiding and showing again.
    Choose("DDH1");
    DeliverAllPendingMessages();
    EXPECT_FALSE(second->IsVisible());
    menus->UpdateMenu("DATA");
    EXPECT_EQ(Data("ShDS"), (std::vector<SShown>{{"DDS0", "Run 2"}}));
    Choose("DDS0");
    DeliverAllPendingMessages();
    EXPECT_TRUE(second->IsVisible());
}

TEST_F(DataMenuTest, AColumnNameInTwoSetsIsOneEntryForBothColumns) {
    GDataSet* first = AddSet(L"Run 1", {L"Time", L"Temp_A"});
    GDataSet* second = AddSet(L"Run 2", {L"Time", L"Pressure"});
    second->GetColumn(ColumnID(second, L"Pressure"))->m_bAllowUserDelete = false;
    menus->UpdateMenu("DATA");

    // Underscores show as themselves.
    EXPECT_EQ(Data("ColO"),
              (std::vector<SShown>{{"DCO0", "Time"}, {"DCO1", "Temp_A"}, {"DCO2", "Pressure"}}));
    EXPECT_EQ(Data("DelC"), (std::vector<SShown>{{"DEC0", "Time"}, {"DEC1", "Temp_A"}}));
    const std::vector<uint32_t> times = {ColumnID(first, L"Time"), ColumnID(second, L"Time")};
    for (const auto& [action, message] : {std::pair{"DCO0", 66}, {"DEC0", 40}}) {
        Choose(action);
        ASSERT_EQ(dataSent.size(), 1u) << action;
        EXPECT_EQ(dataSent[0].message, message) << action;
        EXPECT_EQ(dataSent[0].ids, times) << action;
    }
}

TEST_F(DataMenuTest, EntriesFollowTheDataAndAStaleOneSendsNothing) {
    GDataSet* set = AddSet(L"Run 1", {L"Time", L"Speed"});
    menus->UpdateMenu("DATA");
    ASSERT_EQ(Data("HdDS").size(), 1u);
    // A rename shows at the next refresh under the same action.
    set->m_setName = L"Falling";
    menus->UpdateMenu("DATA");
    EXPECT_EQ(Data("HdDS"), (std::vector<SShown>{{"DDH0", "Falling"}}));

    // Gone since the menu was built: the entries stay until the next refresh and send nothing.
    RemoveSet(set);
    for (const char* action : {"DDH0", "DDO0", "DSO0", "DDE0", "DCO1", "DEC1"}) {
        Choose(action);
        EXPECT_TRUE(dataSent.empty()) << action;
    }
    // An empty document leaves every sub-menu empty and greyed.
    menus->UpdateMenu("DATA");
    for (const char* code : {"ShDS", "HdDS", "DSOp", "StDS", "DlDS", "ColO", "DelC"}) {
        EXPECT_TRUE(Data(code).empty()) << code;
        EXPECT_FALSE(Action(code)->is_sensitive()) << code;
    }
}

TEST_F(DataMenuTest, RepeatedRefreshesReuseTheActions) {
    for (int i = 0; i < 4; ++i)
        AddSet(L"Run " + std::to_wstring(i + 1), {L"Time", L"C" + std::to_wstring(i)});
    menus->UpdateMenu("DATA");
    const size_t actions = ActionCount(menus->GetUIManager());
    for (int i = 0; i < 100; ++i) {
        // Every other pass sees a shorter list: the longest shown sets the group's size.
        if (i % 2 == 0)
            world->GetDataSet(L"Run 4")->m_bShowInDataBrowser = false;
        else
            world->GetDataSet(L"Run 4")->m_bShowInDataBrowser = true;
        menus->UpdateMenu("DATA");
    }
    EXPECT_EQ(ActionCount(menus->GetUIManager()), actions);
    EXPECT_EQ(Data("DSOp").size(), 4u);
}

TEST_F(DataMenuTest, WithoutAControllerTheEntriesGoAndChoicesSendNothing) {
    AddSet(L"Run 1", {L"Time"});
    menus->UpdateMenu("DATA");
    ASSERT_EQ(Data("DSOp").size(), 1u);
    app.reset();
    menus->UpdateMenu("DATA");
    EXPECT_TRUE(Data("DSOp").empty());
    testing::internal::CaptureStdout();
    menus->DataSetOptionsHandler(0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "DataSetOptionsHandler 0 called\n");
    EXPECT_TRUE(dataSent.empty());
}

TEST_F(DataMenuTest, TheOpenDataMenuShowsItsLists) {
    AddSet(L"Run 1", {L"Time", L"Position"});
    AddSet(L"Run 2", {L"Time", L"Velocity"})->SetVisible(false);
    window->resize(800, 600);
    window->show_all();
    RunMainLoopFor(300);
    auto* bar = dynamic_cast<Gtk::MenuBar*>(menus->GetUIManager()->get_widget("/MenuBar"));
    auto* data = dynamic_cast<Gtk::MenuItem*>(menus->GetUIManager()->get_widget("/MenuBar/DATA"));
    auto* columns = dynamic_cast<Gtk::MenuItem*>(menus->GetUIManager()->get_widget("/MenuBar/DATA/ColO"));
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(data, nullptr);
    ASSERT_NE(columns, nullptr);
    menus->UpdateMenu("DATA");
    gtk_menu_shell_select_item(GTK_MENU_SHELL(bar->gobj()), GTK_WIDGET(data->gobj()));
    RunMainLoopFor(400);
    gtk_menu_shell_select_item(GTK_MENU_SHELL(data->get_submenu()->gobj()), GTK_WIDGET(columns->gobj()));
    RunMainLoopFor(600);
    EXPECT_TRUE(columns->get_submenu()->get_visible());
    SaveScreenShot("data-menu-columns");
    EXPECT_EQ(Data("ColO"),
              (std::vector<SShown>{{"DCO0", "Time"}, {"DCO1", "Position"}, {"DCO2", "Velocity"}}));
    gtk_menu_shell_deactivate(GTK_MENU_SHELL(bar->gobj()));
    RunMainLoopFor(100);
}

// ---- Right-button menus, built from a menu file whose graph and table menus have the sub-menus.

class RightButtonMenuTest : public DataMenuTest {
protected:
    void SetUp() override {
        StartGtk();
        DeleteAllPendingMessages();
        window = std::make_unique<LXMainWindow>();
        auto definitions = std::make_unique<GDynamicMenus>();
        std::wistringstream stream(UTF8ToWideString(ReadTestFile(FixturePath("menus/popups/rmb_menus.xml"))));
        definitions->ReadMenus(stream);
        menus = std::make_unique<LXMenuManager>(std::move(definitions));
        menus->SetDispatcher(std::make_unique<DataRecordingDispatcher>(dataSent));
        app = std::make_unique<RecordingApp>(window.get());
        DeliverAllPendingMessages();
        world = app->GetDataWorld();
        for (const std::wstring& name : world->GetExposedDataSetNames())
            RemoveSet(world->GetDataSet(name));
        first = AddSet(L"Run 1", {L"Time", L"Temp_A"});
        AddSet(L"Run 2", {L"Time"});
    }
    // The UI manager's whole text against the golden file (DP_UPDATE_GOLDEN=1 writes it).
    void ExpectGolden(const std::string& file) {
        const std::string ui = menus->GetUIManager()->get_ui();
        const std::string path = FixturePath("menus/popups/" + file);
        if (const char* update = std::getenv("DP_UPDATE_GOLDEN"); update != nullptr && *update == '1')
            WriteTestFile(path, ui);
        EXPECT_EQ(ui, ReadTestFile(path)) << file;
    }
    std::vector<SShown> Popup(const std::string& path) {
        return ShownEntries(menus->GetUIManager()->get_widget(path));
    }
    GDataSet* first = nullptr;
};

TEST_F(RightButtonMenuTest, TheGeneratedEntriesGoToTheMenuAskedForLastAndTheDataMenuKeepsItsOwn) {
    menus->UpdateMenu("DATA");
    menus->UpdatePagesPopup(); // as the main window's refresh does while a menu shows
    const std::vector<SShown> columns = {{"DCO0", "Time"}, {"DCO1", "Temp_A"}};
    const std::vector<SShown> options = {{"DDO0", "Run 1"}, {"DDO1", "Run 2"}};
    const std::vector<SShown> sorts = {{"DSO0", "Run 1"}, {"DSO1", "Run 2"}};

    const std::wstring table = GetStringByKey(L"IDSX_RMB_TABLE");
    Gtk::Menu* tableMenu = menus->RMBMenuByName(table);
    ASSERT_NE(tableMenu, nullptr);
    EXPECT_EQ(Popup("/PopupTable/ColO"), columns);
    EXPECT_EQ(Popup("/PopupTable/DSOp"), options);
    EXPECT_EQ(Popup("/PopupTable/StDS"), sorts);
    ExpectGolden("rmb_table.txt");
    tableMenu->popup(3, GDK_CURRENT_TIME);
    RunMainLoopFor(300);
    gtk_menu_shell_select_item(GTK_MENU_SHELL(tableMenu->gobj()),
                               menus->GetUIManager()->get_widget("/PopupTable/DSOp")->gobj());
    RunMainLoopFor(600);
    SaveScreenShot("rmb-table");
    tableMenu->popdown();

    Gtk::Menu* graphMenu = menus->RMBMenuByName(GetStringByKey(L"IDSX_RMB_GRAPH_CARTESIAN"));
    ASSERT_NE(graphMenu, nullptr);
    EXPECT_EQ(Popup("/PopupGraph/ColO"), columns);
    EXPECT_TRUE(Popup("/PopupTable/ColO").empty());
    EXPECT_TRUE(Popup("/PopupTable/DSOp").empty());
    ExpectGolden("rmb_graph_after_table.txt");

    // The Data menu's own entries stay at its own placeholders throughout, and a refresh with the
    // pop-ups written puts nothing of the Data menu into them.
    first->m_setName = L"Renamed";
    menus->UpdateMenu("DATA");
    EXPECT_EQ(Data("ColO"), columns);
    EXPECT_EQ(Data("DSOp"), (std::vector<SShown>{{"DDO0", "Renamed"}, {"DDO1", "Run 2"}}));
    EXPECT_EQ(Data("StDS"), (std::vector<SShown>{{"DSO0", "Renamed"}, {"DSO1", "Run 2"}}));
    EXPECT_TRUE(Popup("/PopupTable/DSOp").empty());

    // Asked again, the table's menu is the one written first, with the data of the moment.
    EXPECT_EQ(menus->RMBMenuByName(table), tableMenu);
    EXPECT_EQ(Popup("/PopupTable/DSOp"), (std::vector<SShown>{{"DDO0", "Renamed"}, {"DDO1", "Run 2"}}));
    EXPECT_TRUE(Popup("/PopupGraph/ColO").empty());

    // A pop-up entry and the Data menu's of the same name are one action and send the same.
    Choose("DCO0");
    ASSERT_EQ(dataSent.size(), 1u);
    EXPECT_EQ(dataSent[0].message, 66);
    EXPECT_EQ(dataSent[0].ids.size(), 2u);
}

TEST_F(RightButtonMenuTest, AFixedEntryIsTheMenuBarsCommandAndAnUnknownNameShowsNothing) {
    Gtk::Menu* pageMenu = menus->RMBMenuByName(GetStringByKey(L"IDSX_RMB_PAGE"));
    ASSERT_NE(pageMenu, nullptr);
    // The page's entry is the menu bar's action and sends what the menu bar's command sends.
    std::vector<Gtk::Widget*> items = pageMenu->get_children();
    ASSERT_EQ(items.size(), 1u);
    GtkAction* action = gtk_activatable_get_related_action(GTK_ACTIVATABLE(items[0]->gobj()));
    ASSERT_EQ(action, menus->GetAction("DSet")->gobj());
    ASSERT_TRUE(gtk_action_is_sensitive(action));
    gtk_menu_item_activate(GTK_MENU_ITEM(items[0]->gobj()));
    const std::vector<SDataSent> fromPopup = dataSent;
    ASSERT_EQ(fromPopup.size(), 1u);
    EXPECT_EQ(fromPopup[0].message, 62);
    dataSent.clear();
    dynamic_cast<Gtk::MenuItem*>(menus->GetUIManager()->get_widget("/MenuBar/DATA/DSet"))->activate();
    ASSERT_EQ(dataSent.size(), 1u);
    EXPECT_EQ(dataSent[0].message, fromPopup[0].message);

    testing::internal::CaptureStdout();
    EXPECT_EQ(menus->RMBMenuByName(L"No such menu"), nullptr);
    EXPECT_EQ(menus->RMBMenuByName(L"No such menu"), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              ">>>>>>>>>> NO popup menu info found for 'No such menu'\n"
              ">>>>>>>>>> NO popup menu info found for 'No such menu'\n");
}

TEST_F(RightButtonMenuTest, WithoutADataWorldTheTablesMenuShowsOnlyItsFixedEntries) {
    const std::wstring table = GetStringByKey(L"IDSX_RMB_TABLE");
    ASSERT_NE(menus->RMBMenuByName(table), nullptr);
    ASSERT_EQ(Popup("/PopupTable/DSOp").size(), 2u);
    app.reset();
    TraceCapture traces;
    Gtk::Menu* menu = menus->RMBMenuByName(table);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(Popup("/PopupTable/ColO").empty());
    EXPECT_TRUE(Popup("/PopupTable/DSOp").empty());
    EXPECT_TRUE(Popup("/PopupTable/StDS").empty());
    EXPECT_NE(traces.Text().find(L"No data world"), std::wstring::npos) << traces.Text();
}

// While long work runs every entry of the menus and the tool bar but Quit (and the menu bar's menus
// that lead to it) shows greyed, the Data menu's generated entries among them: chosen from its menu, its key
// or its tool-bar button, or by its handler from a menu opened before, none sends anything that could change
// what the work reads. Once the work ended each entry is as it was.
TEST_F(DataMenuTest, EveryEntryButQuitIsGreyedAndSendsNothingWhileLongWorkRuns) {
    AddSet(L"Run 1", {L"Time", L"Position"});
    menus->UpdateAllMenus();
    menus->UpdateToolBar();
    std::map<std::string, bool> before;
    for (const Glib::RefPtr<Gtk::ActionGroup>& group : menus->GetUIManager()->get_action_groups())
        for (const Glib::RefPtr<Gtk::Action>& action : group->get_actions())
            before[action->get_name()] = action->get_sensitive();
    ASSERT_TRUE(before.at("DEC0")) << "Delete Column lists a column";
    ASSERT_TRUE(before.at("DSO0")) << "Sort Data Set lists the data set";
    dataSent.clear();
    std::vector<std::string> offered;
    bool tried = false;
    const GLongWork::PumpObserver previousObserver =
        GLongWork::SetPumpObserverForTesting([&](GLongWork::Progress&) {
            if (tried)
                return;
            tried = true;
            for (const Glib::RefPtr<Gtk::ActionGroup>& group : menus->GetUIManager()->get_action_groups())
                for (const Glib::RefPtr<Gtk::Action>& action : group->get_actions()) {
                    const std::string name = action->get_name();
                    const std::vector<std::string>& bar = menus->topMenuNames;
                    if (name == "Quit" || std::find(bar.begin(), bar.end(), name) != bar.end()) {
                        EXPECT_TRUE(action->get_sensitive())
                            << name << " leads to Quit, which stops the work";
                        continue;
                    }
                    // An entry offered is not chosen here: it would carry out its command.
                    if (action->get_sensitive()) {
                        offered.push_back(action->get_name());
                        continue;
                    }
                    action->activate();
                    GtkAccelKey key{};
                    const std::string path = action->get_accel_path();
                    if (!path.empty() && gtk_accel_map_lookup_entry(path.c_str(), &key) && key.accel_key != 0)
                        gtk_accel_groups_activate(G_OBJECT(window->gobj()), key.accel_key, key.accel_mods);
                }
            for (Gtk::Widget* item : ToolBar()->get_children())
                if (auto* button = dynamic_cast<Gtk::ToolButton*>(item))
                    if (GtkWidget* inner = gtk_bin_get_child(GTK_BIN(button->gobj())); GTK_IS_BUTTON(inner))
                        gtk_button_clicked(GTK_BUTTON(inner));
            // A Data sub-menu opened before the work started.
            for (auto handler : {&LXMenuManager::ShowDataSetHandler, &LXMenuManager::HideDataSetHandler,
                                 &LXMenuManager::DataSetOptionsHandler, &LXMenuManager::SortDataSetHandler,
                                 &LXMenuManager::DeleteDataSetHandler, &LXMenuManager::ColumnOptionsHandler,
                                 &LXMenuManager::DeleteColumnHandler})
                ((*menus).*handler)(0);
        });
    const GLongWork::HoldHook previousHook = GLongWork::SetHoldHook(HoldDialogsForLongWork);
    GLongWork::Run(L"work", [&tried](GLongWork::Progress& progress) {
        // Until the main loop has tried every entry, a few seconds at most.
        for (int i = 0; i < 500 && !tried && !progress.IsCancelled(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    });
    GLongWork::SetHoldHook(previousHook);
    GLongWork::SetPumpObserverForTesting(previousObserver);
    ASSERT_TRUE(tried);
    EXPECT_EQ(offered, std::vector<std::string>{});
    EXPECT_TRUE(dataSent.empty()) << dataSent.size() << " messages, the first " << dataSent.front().message;
    for (const Glib::RefPtr<Gtk::ActionGroup>& group : menus->GetUIManager()->get_action_groups())
        for (const Glib::RefPtr<Gtk::Action>& action : group->get_actions())
            EXPECT_EQ(action->get_sensitive(), before[action->get_name()]) << action->get_name();
}
