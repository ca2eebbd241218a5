// The application shell under Xvfb: menus and tool bar built from the program's menu file, command
// dispatch over the code table, the state refresh and the timeouts, quitting and the close button.

#include "GuiCollectionSensors.h"
#include "GuiShellFixture.h"

#include "app/GMenuEnabling.h"
#include "collect/settings/GCollectionRecord.h"

TEST_F(ShellTest, MenuBarToolBarAndGoToPageButtonAreBuiltIntoTheMainWindow) {
    std::vector<Gtk::Widget*> children = window->GetMainBox().get_children();
    ASSERT_GE(children.size(), 2u);
    EXPECT_EQ(children[0], menus->GetUIManager()->get_widget("/MenuBar"));
    EXPECT_EQ(children[1], ToolBar());

    // The drop-down button of "PrPg" is the sixth tool item; "PrPg" and "Page" have no item of their own.
    Gtk::Toolbar* toolBar = ToolBar();
    ASSERT_NE(toolBar, nullptr);
    EXPECT_EQ(toolBar->get_item_index(*menus->GetGoToPageButton()), 5);
    int pageItems = 0;
    for (int i = 0; i < toolBar->get_n_items(); ++i) {
        GtkAction* action =
            gtk_activatable_get_related_action(GTK_ACTIVATABLE(toolBar->get_nth_item(i)->gobj()));
        if (action != nullptr && (std::string(gtk_action_get_name(action)) == "Page" ||
                                  std::string(gtk_action_get_name(action)) == "PrPg"))
            ++pageItems;
    }
    EXPECT_EQ(pageItems, 1); // the drop-down button only

    // Every button of the tool bar shows an icon, the drop-down button too: its action's stock id is
    // GTK's own or one of the program's icons, whose file the program ships.
    for (int i = 0; i < toolBar->get_n_items(); ++i) {
        GtkAction* action =
            gtk_activatable_get_related_action(GTK_ACTIVATABLE(toolBar->get_nth_item(i)->gobj()));
        if (action == nullptr)
            continue; // a separator
        const std::string name = gtk_action_get_name(action);
        const gchar* stock = gtk_action_get_stock_id(action);
        ASSERT_NE(stock, nullptr) << name;
        if (std::string(stock).rfind("gtk-", 0) == 0)
            continue;
        EXPECT_TRUE(menus->HasCustomIcon(stock)) << name;
        EXPECT_TRUE(std::filesystem::exists(std::string(DP_SOURCE_DIR) + "/Source/Linux/Support/icons/" +
                                            stock + ".png"))
            << name;
    }

    // Accelerators reach GTK: Shift+Ctrl+S saves under a new name, Ctrl+PgDn is the next page.
    Gtk::AccelKey key;
    ASSERT_TRUE(Gtk::AccelMap::lookup_entry(Action("FSas")->get_accel_path(), key));
    EXPECT_EQ(key.get_key(), GDK_s); // GTK keeps the key in lower case
    EXPECT_EQ(key.get_mod(), Gdk::SHIFT_MASK | Gdk::CONTROL_MASK);
    ASSERT_TRUE(Gtk::AccelMap::lookup_entry(Action("NxPg")->get_accel_path(), key));
    EXPECT_EQ(key.get_key(), GDK_Page_Down);

    // Text sizes are toggles at the end of the text-size sub-menu, symbols under "Insert a symbol".
    EXPECT_TRUE(Glib::RefPtr<Gtk::ToggleAction>::cast_dynamic(Action("Tsz12")));
    EXPECT_NE(menus->GetUIManager()->get_widget("/MenuBar/EDIT/TxSt/TxSz/Tsz72"), nullptr);
    EXPECT_NE(menus->GetUIManager()->get_widget("/MenuBar/EDIT/TxSt/TxIn/IC01"), nullptr);
    EXPECT_EQ(Action("FNew")->property_stock_id().get_value(), Gtk::StockID("gtk-new"));
}

TEST_F(ShellTest, EntriesWithoutACommandAreLeftOutAndEmptyGeneratedListsAreGreyed) {
    const Glib::RefPtr<Gtk::UIManager> ui = menus->GetUIManager();
    // Hidden entries, codes that only name a place of the menu file and a generated list's first-item
    // stand-in keep their actions (enabling knows them) but show nothing; so does a fixed sub-menu left
    // with nothing to show.
    for (const char* code : {"FAuG", "Rcn1", "FS01", "vcap", "DUNP"})
        EXPECT_TRUE(Action(code)) << code;
    for (const char* path : {"/MenuBar/FILE/FAuG", "/MenuBar/FILE/Rcnt/Rcn1", "/MenuBar/EDIT/TxSt/TxSz/FS01",
                             "/MenuBar/ANLZ/vcap", "/MenuBar/INST/InsG", "/MenuBar/DEBG/DUNP"})
        EXPECT_EQ(ui->get_widget(path), nullptr) << path;
    EXPECT_NE(ui->get_widget("/MenuBar/INST/Anno"), nullptr);

    // With no interface connected, "Disconnect" has nothing in it yet: greyed, not an empty menu.
    menus->UpdateMenu("EXPR");
    EXPECT_FALSE(Action("DisC")->get_sensitive());
    // While collecting, no interface is added without its hardware: every entry of that sub-menu is
    // greyed, and so is the sub-menu. The import sub-menu offers its entries.
    EXPECT_TRUE(Action("OffL")->get_sensitive());
    app->GetKDXBrainObject()->SetCollecting(true);
    menus->UpdateMenu("EXPR");
    EXPECT_FALSE(Action("OffL")->get_sensitive());
    app->GetKDXBrainObject()->SetCollecting(false);
    menus->UpdateMenu("FILE");
    EXPECT_TRUE(Action("ImSb")->get_sensitive());

    // A document name's underscores are shown, not taken as mnemonics.
    app->GetDocument()->GetFileRef().SetPathName(Wide(TestTempRoot()) + L"/lab_3_b.ckdx");
    menus->UpdateMenu("FILE");
    EXPECT_EQ(Action("fset")->get_label(), WideToUTF8String(GetStringByKey(L"IDSX_FILE_SETTINGS_MENU_TEXT") +
                                                            L"lab__3__b" + GetStringByKey(L"IDSX_ELLIPSIS")));
}

TEST_F(ShellTest, TheDebugMenuIsShownOnlyWhenTheEnvironmentAsksForIt) {
    // The release program: no Debug menu, while its codes keep their actions.
    EXPECT_EQ(menus->GetUIManager()->get_widget("/MenuBar/DEBG"), nullptr);
    EXPECT_TRUE(Action("DTRC"));
    EXPECT_NE(menus->GetUIManager()->get_widget("/MenuBar/HELP"), nullptr);

    setenv(GMenuUIBuilder::kDebugMenuVariable, "1", 1);
    LXMenuManager asked(ProgramMenus());
    unsetenv(GMenuUIBuilder::kDebugMenuVariable);
    EXPECT_NE(asked.GetUIManager()->get_widget("/MenuBar/DEBG"), nullptr);
    EXPECT_NE(asked.GetUIManager()->get_widget("/MenuBar/DEBG/DTRC"), nullptr);
}

TEST_F(ShellTest, EveryCodeOfTheTableIsCarriedOutAsTheTableSays) {
    for (size_t i = 0; i < kMenuCommandCount; ++i) {
        const SMenuCommand& command = GetMenuCommand(i);
        // The shell's own actions are checked one by one below.
        if (command.action == EMenuAction::kSpecial)
            continue;
        sent.clear();
        help.clear();
        menus->ActivateHandler(WideToUTF8String(command.code));
        const std::string code = WideToUTF8String(command.code);
        switch (command.action) {
        case EMenuAction::kApp:
            ASSERT_EQ(sent.size(), 1u) << code;
            EXPECT_EQ(sent[0].id, uint32_t(kTypeAppBrain)) << code;
            EXPECT_EQ(sent[0].message, command.number) << code;
            break;
        case EMenuAction::kBrain:
            ASSERT_EQ(sent.size(), 1u) << code;
            EXPECT_EQ(sent[0].id, uint32_t(kTypeKDXBrain)) << code;
            EXPECT_EQ(sent[0].message, command.number) << code;
            break;
        case EMenuAction::kHelp:
            EXPECT_TRUE(sent.empty()) << code;
            EXPECT_EQ(help, std::vector<uint32_t>{uint32_t(command.number)}) << code;
            break;
        default:
            EXPECT_TRUE(sent.empty() && help.empty()) << code;
        }
    }
}

TEST_F(ShellTest, ShellCommandsNewDocumentTextStylesPagesAndPrinting) {
    // "FNew" sends 126 with the delivery of queued messages held, and switches it on again.
    menus->ActivateHandler("FNew");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message, 126);
    EXPECT_FALSE(sent[0].deliveryOn);
    EXPECT_TRUE(gMessageDeliveryEnabled.load());

    // Text styles send nothing while the refresh sets them.
    sent.clear();
    menus->updatingMenus = true;
    menus->ActivateHandler("TxBd");
    menus->OnTextSizeToggled(12);
    EXPECT_TRUE(sent.empty());
    menus->updatingMenus = false;
    menus->ActivateHandler("TxBd");
    menus->OnTextSizeToggled(12);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].message, 28);
    EXPECT_EQ(sent[1].message, 32);

    // "Page" wraps: on a one-page document the next page is 0; "DJAW", "StOn" and "StOf" do nothing.
    sent.clear();
    for (const char* code : {"Page", "DJAW", "StOn", "StOf"})
        menus->ActivateHandler(code);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message, 416);
    EXPECT_EQ(sent[0].pageIndex, 0u);

    // Printing follows AlwaysShowDialog; the data-table and graph prints have their own messages.
    // While AlwaysShowDialog is on, each print asks for the print options first and Cancel there
    // prints nothing.
    sent.clear();
    int optionsAsked = 0;
    bool optionsAnswer = true;
    StScriptDialogs dialogs([&](const std::string& name, std::any) {
        optionsAsked += name == "OSPrintOptionsDialog" ? 1 : 0;
        return optionsAnswer;
    });
    app->GetPreferences()->m_bAlwaysShowDialog = true;
    menus->ActivateHandler("Prin");
    EXPECT_EQ(optionsAsked, 1);
    optionsAnswer = false;
    for (const char* code : {"Prin", "PrDt", "PrGr"})
        menus->ActivateHandler(code);
    EXPECT_EQ(optionsAsked, 4);
    ASSERT_EQ(sent.size(), 1u) << "cancelled options print nothing";
    app->GetPreferences()->m_bAlwaysShowDialog = false;
    menus->ActivateHandler("Prin");
    menus->ActivateHandler("PrDt");
    menus->ActivateHandler("PrGr");
    EXPECT_EQ(optionsAsked, 4) << "no options without AlwaysShowDialog";
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(std::make_tuple(sent[0].message, sent[1].message, sent[2].message, sent[3].message),
              std::make_tuple(136, 137, 162, 163));
}

TEST_F(ShellTest, CommandsAndTheCloseButtonAreRefusedWhileAProgressMonitorShows) {
    {
        GProgressMonitor monitor;
        monitor.ShowMonitor();
        ASSERT_TRUE(GProgressMonitor::IsAnyMonitorShown());
        menus->ActivateHandler("ECpy");
        menus->ActivateHandler("FNew");
        EXPECT_TRUE(sent.empty());
        EXPECT_TRUE(OnMainWindowDelete(nullptr)); // stays open
        monitor.HideMonitor();
    }
    menus->ActivateHandler("ECpy");
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(ShellTest, RefreshFollowsThePageCountAndHoldsStillBehindAModalDialog) {
    window->OnMenuRefreshTick();
    for (const char* code : {"PrPg", "NxPg", "Page"})
        EXPECT_FALSE(Action(code)->is_sensitive()) << code;
    EXPECT_TRUE(Action("FNew")->is_sensitive());
    EXPECT_TRUE(Action("Quit")->is_sensitive());

    app->GetDocument()->InsertObject(app->GetDocument()->NewPage());
    ASSERT_EQ(app->GetDocument()->GetPageCount(), 2u);
    window->m_modalDialogCount = 1;
    window->OnMenuRefreshTick();
    EXPECT_FALSE(Action("NxPg")->is_sensitive()); // nothing changes behind a modal dialog
    // The main window logic's display update (186) brings the tool bar up to date at once; a
    // readouts-only update (6) leaves it.
    int32_t readoutsOnly = 6;
    SendMessageToID(kTypeMainWindow, 186, &readoutsOnly);
    EXPECT_FALSE(Action("Page")->is_sensitive());
    SendMessageToID(kTypeMainWindow, 186, nullptr);
    EXPECT_TRUE(Action("Page")->is_sensitive());
    EXPECT_FALSE(Action("NxPg")->is_sensitive()); // a menu entry: its menu is refreshed by the timeout
    window->m_modalDialogCount = 0;
    window->OnMenuRefreshTick();
    for (const char* code : {"PrPg", "NxPg", "Page"})
        EXPECT_TRUE(Action(code)->is_sensitive()) << code;

    // The collect button reads "Collect" while no collection runs.
    EXPECT_EQ(Action("Coll")->property_stock_id().get_value(), Gtk::StockID("Coll"));
    EXPECT_EQ(Action("Coll")->get_label(), WideToUTF8String(GetStringByKey(L"IDSX_COLLECT")));
}

// The prediction entry is a check item; the data browser's entry carries its icon instead of a mark.
TEST_F(ShellTest, PredictionCheckMarkFollowsThePageAndRefreshesGiveNoCommand) {
    auto predictionMark = Glib::RefPtr<Gtk::ToggleAction>::cast_dynamic(Action("Pred"));
    ASSERT_TRUE(predictionMark);
    GDataBrowser* browser = GetDataBrowser(app.get());
    GPage* page = GetCurrentPage(true);
    ASSERT_NE(browser, nullptr);
    for (const bool on : {true, false}) {
        if (on)
            browser->Show();
        else
            browser->Hide();
        page->Message(on ? kMsgPagePredictOn : kMsgPagePredictOff, nullptr);
        window->OnMenuRefreshTick();
        EXPECT_EQ(predictionMark->get_active(), on);
        // Setting the marks toggled nothing back.
        EXPECT_EQ(browser->OSIsWindowVisible(), on);
        bool predicting = !on;
        page->Message(kMsgPageGetPredict, &predicting);
        EXPECT_EQ(predicting, on);
        EXPECT_TRUE(sent.empty());
    }
}

// With nothing selected every options dialog is out of reach: their sub-menus are greyed as well.
TEST_F(ShellTest, SubMenusWhoseEntriesAreAllGreyedAreGreyed) {
    window->OnMenuRefreshTick();
    for (const char* code : {"AdGO", "AMOp", "TTOp", "AdOO"})
        EXPECT_FALSE(Action(code)->is_sensitive()) << code;
}

TEST_F(ShellTest, CollectButtonBecomesStopWhileCollectingAndWaitsForAnOpenEdit) {
    GKDXBrain* brain = app->GetKDXBrainObject();
    ASSERT_NE(brain, nullptr);
    const struct {
        bool collecting;
        const char* stock;
        const wchar_t* label;
        const wchar_t* tip;
    } states[] = {{true, "C2ll", L"IDSX_STOP", L"IDSX_STOP_COLLECT_TOOLTIP"},
                  {false, "Coll", L"IDSX_COLLECT", L"IDSX_START_COLLECT_TOOLTIP"}};
    for (const auto& state : states) {
        brain->SetCollecting(state.collecting);
        window->OnMenuRefreshTick();
        EXPECT_EQ(Action("Coll")->property_stock_id().get_value(), Gtk::StockID(state.stock)) << state.stock;
        EXPECT_EQ(Action("Coll")->get_label(), WideToUTF8String(GetStringByKey(state.label))) << state.stock;
        EXPECT_EQ(Action("Coll")->get_tooltip(), WideToUTF8String(GetStringByKey(state.tip))) << state.stock;
    }

    // While an in-place edit is open the button stays insensitive, whatever enabling says.
    const bool enabled = Action("Coll")->is_sensitive();
    LXEdit editors;
    GXEdit edit;
    edit.OSCreateEdit(GRect(1, 1, 2, 1.5), L"12");
    ASSERT_TRUE(editors.IsEditOpen());
    window->OnMenuRefreshTick();
    EXPECT_FALSE(Action("Coll")->is_sensitive());
    edit.OSDisposeEdit();
    window->OnMenuRefreshTick();
    EXPECT_EQ(Action("Coll")->is_sensitive(), enabled);
}

// The Keep button stands beside Collect in the modes that keep readings, and only there; it is as
// sensitive as Experiment > Keep Reading.
TEST_F(ShellTest, TheKeepButtonShowsInTheEventModesAndFollowsKeepReading) {
    GKDXBrain* brain = app->GetKDXBrainObject();
    ASSERT_NE(brain, nullptr);
    Gtk::Widget* keep = nullptr;
    for (int i = 0; i < ToolBar()->get_n_items(); ++i) {
        GtkAction* action =
            gtk_activatable_get_related_action(GTK_ACTIVATABLE(ToolBar()->get_nth_item(i)->gobj()));
        if (action != nullptr && std::string(gtk_action_get_name(action)) == "Keep")
            keep = ToolBar()->get_nth_item(i);
    }
    ASSERT_NE(keep, nullptr);
    const struct {
        int32_t mode;
        bool shown;
    } modes[] = {{GCollectionRecord::kModeTime, false},
                 {GCollectionRecord::kModeEventsWithEntry, true},
                 {GCollectionRecord::kModeSelectedEvents, true},
                 {GCollectionRecord::kModeDigitalEvents, false},
                 {GCollectionRecord::kModeFullSpectrum, false}};
    for (const auto& m : modes)
        for (bool collecting : {false, true}) {
            SCOPED_TRACE(std::to_string(m.mode) + (collecting ? " collecting" : " idle"));
            brain->GetCollectionRecord().m_collectionMode = m.mode;
            brain->SetCollecting(collecting);
            window->OnMenuRefreshTick();
            EXPECT_EQ(keep->get_visible(), m.shown);
            EXPECT_EQ(Action("Keep")->is_sensitive(), IsMenuItemEnabled(L"Keep"));
        }
    brain->SetCollecting(false);
    brain->GetCollectionRecord().m_collectionMode = GCollectionRecord::kModeTime;
}

// The Zero button shows while the document's file settings ask for it, and only then; it is as
// sensitive as Experiment > Zero and clicking it zeroes the sensors through the same command.
TEST_F(ShellTest, TheZeroButtonFollowsTheFileSettingAndZeroesTheSensors) {
    GKDXBrain* brain = app->GetKDXBrainObject();
    ASSERT_NE(brain, nullptr);
    Gtk::ToolItem* zero = nullptr;
    for (int i = 0; i < ToolBar()->get_n_items(); ++i) {
        GtkAction* action =
            gtk_activatable_get_related_action(GTK_ACTIVATABLE(ToolBar()->get_nth_item(i)->gobj()));
        if (action != nullptr && std::string(gtk_action_get_name(action)) == "ZERO")
            zero = ToolBar()->get_nth_item(i);
    }
    ASSERT_NE(zero, nullptr) << "the tool bar has no Zero button";

    for (bool shown : {true, false, true}) {
        app->GetDocument()->SetShowZeroOnToolbar(shown, false);
        window->OnMenuRefreshTick();
        EXPECT_EQ(zero->get_visible(), shown);
    }

    // Sensitive only with a zeroable sensor on a connected source, and not while collecting.
    const std::vector<uint32_t> sources = guicollect::AddLiveSources(*brain, 1, 1);
    ASSERT_EQ(sources.size(), 1u);
    for (bool zeroable : {false, true}) {
        if (zeroable)
            guicollect::AddZeroableSensor(*brain, sources[0], 2);
        for (bool collecting : {false, true}) {
            SCOPED_TRACE(std::string(zeroable ? "zeroable" : "none zeroable") +
                         (collecting ? ", collecting" : ", idle"));
            brain->SetCollecting(collecting);
            window->OnMenuRefreshTick();
            EXPECT_EQ(Action("ZERO")->is_sensitive(), zeroable && !collecting);
            EXPECT_EQ(Action("ZERO")->is_sensitive(), IsMenuItemEnabled(L"ZERO"));
        }
    }
    brain->SetCollecting(false);
    window->OnMenuRefreshTick();

    sent.clear();
    // As a click on the button does.
    GtkWidget* button = gtk_bin_get_child(GTK_BIN(zero->gobj()));
    ASSERT_TRUE(GTK_IS_BUTTON(button));
    gtk_button_clicked(GTK_BUTTON(button));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, uint32_t(kTypeKDXBrain));
    EXPECT_EQ(sent[0].message, int32_t(kMsgKDXZeroSensors));
    guicollect::RemoveSources(*brain, sources);
}

TEST_F(ShellTest, PostedMessageArrivesWithinOnePumpTickAlsoInsideAModalDialog) {
    RecordingListener target;
    PostAsyncMessageNoData(target.GetID(), 9001, __FILE__, __func__, __LINE__);
    window->OnMessagePumpTick();
    EXPECT_EQ(target.Count(9001), 1);

    // Inside a modal run the 500 ms pump goes on.
    Gtk::Dialog dialog;
    int32_t modalCountAtDelivery = -1;
    PostAsyncMessageNoData(target.GetID(), 9002, __FILE__, __func__, __LINE__);
    Glib::signal_timeout().connect_once(
        [&] {
            if (target.Count(9002) == 1)
                modalCountAtDelivery = window->GetModalDialogCount();
            dialog.response(Gtk::RESPONSE_CANCEL);
        },
        1200);
    EXPECT_EQ(window->RunModalDialog(dialog), Gtk::RESPONSE_CANCEL);
    EXPECT_EQ(modalCountAtDelivery, 1);
    EXPECT_EQ(window->GetModalDialogCount(), 0);
}

TEST_F(ShellTest, QuittingWritesThePreferencesAndEndsTheLoop) {
    app->GetDocument()->SetModified(false);
    app->GetPreferences()->m_bShowMostRecentFiles = true;
    bool guardFired = false;
    Glib::signal_idle().connect_once([&] {
        // Closing the window with "Quit" enabled quits: the close goes ahead.
        EXPECT_FALSE(OnMainWindowDelete(nullptr));
    });
    sigc::connection guard = Glib::signal_timeout().connect(
        [&] {
            guardFired = true;
            Gtk::Main::quit();
            return false;
        },
        5000);
    Gtk::Main::run();
    guard.disconnect();
    EXPECT_FALSE(guardFired);
    // The preferences were written at quit.
    const std::string prefs = ReadTestFile(std::string(getenv("HOME")) + "/.Kestrom/DatrionPro/prefs.ini");
    EXPECT_NE(prefs.find("ShowMostRecentFiles=1"), std::string::npos);
}

TEST(ShellWithoutApplication, CloseButtonKeepsTheWindowOpenWhileQuitIsDisabled) {
    StartGtk();
    LXMainWindow window;
    LXMenuManager menus(ProgramMenus());
    // Without a controller "Quit" is off: the window stays and nothing is sent.
    EXPECT_TRUE(OnMainWindowDelete(nullptr));
    // Commands need a controller and a page.
    menus.ActivateHandler("FNew");
    EXPECT_FALSE(IsMessageIdQueued(126));
}

TEST_F(ShellTest, RightButtonMenuIsBuiltFromTheMenuFileByName) {
    Gtk::Menu* menu = menus->RMBMenuByName(GetStringByKey(L"IDSX_RMB_EDIT"));
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> names;
    for (Gtk::Widget* child : menu->get_children())
        if (GtkAction* action = gtk_activatable_get_related_action(GTK_ACTIVATABLE(child->gobj())))
            names.push_back(gtk_action_get_name(action));
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names[0], "ECut");
    EXPECT_EQ(names[1], "ECpy");
    // A second build replaces the first; an unknown name gives none.
    const size_t entries = menu->get_children().size();
    Gtk::Menu* again = menus->RMBMenuByName(GetStringByKey(L"IDSX_RMB_EDIT"));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->get_children().size(), entries);
    EXPECT_EQ(menus->RMBMenuByName(L"no such menu"), nullptr);
}

// A page object whose right-button menu is the edit menu.
class EditMenuObject : public GUIObject {
public:
    explicit EditMenuObject(GStdObject* parent) : GUIObject(kTypePageRectangle, parent) {}
    std::wstring GetRMBMenuName() const override { return GetStringByKey(L"IDSX_RMB_EDIT"); }
};

TEST_F(ShellTest, PageObjectsGetTheirRightButtonMenuByTheirMenuName) {
    GStdObject document(kTypeDocument, nullptr);
    auto* page = new GPage(&document);
    document.InsertObject(page);
    auto* object = new EditMenuObject(page);
    page->InsertObject(object);
    Gtk::Menu* menu = ToGtkMenu(object->OSGetRMBMenu());
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->get_children().empty());
    auto* plain = new GUIObject(kTypePageRectangle, page); // no menu name: no menu
    page->InsertObject(plain);
    EXPECT_EQ(plain->OSGetRMBMenu(), nullptr);
    document.DeleteAllChildren();
}

TEST(ShellWithoutApplication, OddCodesAndMissingGroupsLeaveWorkingMenus) {
    StartGtk();
    LXMainWindow window;
    // A code holding a quote and markup characters stays one action of its own.
    auto fixture = std::make_unique<GDynamicMenus>();
    std::wistringstream stream(UTF8ToWideString(ReadTestFile(FixturePath("menus/shell_menus.xml"))));
    fixture->ReadMenus(stream);
    {
        LXMenuManager menus(std::move(fixture));
        EXPECT_TRUE(menus.GetAction("Q'&lt;x"));
        EXPECT_NE(menus.GetUIManager()->get_widget("/MenuBar/FILE/Quit"), nullptr);
        EXPECT_NE(menus.GetUIManager()->get_widget("/MenuBar/EDIT/TxSt/TxSz/Tsz72"), nullptr);
    }
    // A menu file without tool bar or menus: the shell goes on with empty bars.
    auto empty = std::make_unique<GDynamicMenus>();
    std::wistringstream none(L"<?xml version=\"1.0\"?><MenuDefinitions></MenuDefinitions>");
    empty->ReadMenus(none);
    LXMenuManager menus(std::move(empty));
    EXPECT_NE(menus.GetUIManager()->get_widget("/MenuBar"), nullptr);
    EXPECT_FALSE(menus.GetAction("PrPg"));
    EXPECT_EQ(menus.GetGoToPageButton()->get_parent(), nullptr);
}

namespace {

// The main window as a maximized one that records the end of its loop.
class MaximizedWindowServices : public LXWindowServices {
public:
    GRect GetWindowRect() const override { return GRect(0, 0, 800, 600); }
    bool IsMaximized() const override { return true; }
    GIntRect GetScreenRect() const override { return GIntRect(0, 0, 1024, 768); }
    void Maximize() override {}
    void Resize(int32_t, int32_t) override {}
    void Move(int32_t, int32_t) override {}
    bool SetCursorType(uint32_t) override { return true; }
    bool IsTrackingMouse() const override { return false; }
    bool HasDrawRested() const override { return true; }
    int32_t GetModalDialogCount() const override { return 0; }
    bool IsPrinting() const override { return false; }
    void QuitMainLoop() override { ++quits; }
    int quits = 0;
};

} // namespace

TEST_F(ShellTest, QuitFromTheMenuAsksFirstAndKeepsTheMaximizedState) {
    LXWindowServices* shellWindow = GetWindowServices();
    MaximizedWindowServices maximized;
    SetWindowServices(&maximized);
    app->GetDocument()->SetModified(true);
    app->GetPreferences()->m_nMainWindowState = 1;
    {
        StScriptMessageBoxes boxes({-6}); // Cancel
        EXPECT_FALSE(QuitApplication());
        EXPECT_EQ(maximized.quits, 0);
    }
    {
        StScriptMessageBoxes boxes({-9}); // No
        EXPECT_TRUE(QuitApplication());
    }
    SetWindowServices(shellWindow);
    EXPECT_EQ(maximized.quits, 1);
    EXPECT_EQ(app->GetPreferences()->m_nMainWindowState, 2);
}

TEST_F(ShellTest, ForceGraphSizeGivesEveryGraphItsFixedPixelSizeWhenNoneIsSelected) {
    GPage* page = GetCurrentPage(true);
    ASSERT_NE(page, nullptr);
    menus->ActivateHandler("Graf");
    menus->ActivateHandler("Graf");
    page->SelectAll(false);
    menus->ActivateHandler("DFGS");
    const std::vector<uint32_t> graphs = page->GetGraphIDs();
    ASSERT_GE(graphs.size(), 2u);
    for (uint32_t id : graphs) {
        const GRect device = page->GetDrawingContext().ToDevice(
            dynamic_cast<GUIObject*>(page->FindChildByID(id))->GetXBounds());
        EXPECT_NEAR(device.GetWidth(), GetStringNumberByKey(L"IDSX_FORCE_GRAPH_SIZE_WIDTH", 800.0), 1e-6);
        EXPECT_NEAR(device.GetHeight(), GetStringNumberByKey(L"IDSX_FORCE_GRAPH_SIZE_HEIGHT", 500.0), 1e-6);
    }
}
