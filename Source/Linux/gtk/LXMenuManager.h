#pragma once
// The one menu manager: builds the menu bar, the tool bar and the pages pop-up from the menu
// definitions (Menus.xml) as GTK UI-manager text and one action group "MainActionGroup", in which
// every action is named by its four-character command code or by a generated name (text sizes
// "Tsz%d", symbols "IC%02u", symbol sub-menus "ICsub%02u"). It registers the tool-bar icons, hangs the
// go-to-page drop-down into the tool bar, refreshes menu and tool-bar states by polling the
// application (LXMenuManager_Refresh.cpp), turns activated actions into commands
// (LXMenuManager_Dispatch.cpp) and guards the main window's close button.
//
// main makes it after the main window and before the application controller; everything else
// reaches it through gMenuManager.
//
// GUI thread only.

#include "app/GMenuUIBuilder.h"

#include <glibmm/refptr.h>
#include <gtkmm/action.h>
#include <gtkmm/actiongroup.h>
#include <gtkmm/menutoolbutton.h>
#include <gtkmm/uimanager.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class GDynamicMenus;
class GKDXSensor;
struct SDynamicMenuItem;
class GMenuDispatcher;
class LXDialog;
class LXWidgetSensorSiteButton;
namespace Gtk {
class Menu;
class Widget;
class Window;
} // namespace Gtk

class LXMenuManager {
public:
    // Reads Menus.xml and builds everything; then becomes gMenuManager.
    LXMenuManager();
    // As above from menu definitions already read (taken over); without a main window nothing is
    // packed.
    explicit LXMenuManager(std::unique_ptr<GDynamicMenus> menus);
    ~LXMenuManager();
    LXMenuManager(const LXMenuManager&) = delete;
    LXMenuManager& operator=(const LXMenuManager&) = delete;

    // The action of that name, or none.
    Glib::RefPtr<Gtk::Action> GetAction(const std::string& name) const;
    // The menu accelerators also work while the window has the focus.
    void AddAcceleratorsToWindow(Gtk::Window& window);
    static std::string GetIconFileName(const std::wstring& name);
    bool HasCustomIcon(const std::string& code) const;
    void SetToolItemsNonHomogeneous();

    // ---- Refresh (LXMenuManager_Refresh.cpp).
    void UpdateAllMenus();
    void UpdateMenu(const std::string& code);
    void UpdateMenuItems(Gtk::Menu& menu);
    void UpdateToolBar();
    void UpdateToolItemVisibility(const std::string& code, Gtk::Widget* widget);
    void UpdateTextStyleItems();
    static void SetStockIDProperty(const Glib::RefPtr<Gtk::Action>& action, const std::string& stockID);
    // How many refresh passes over menus ran (tests and the benchmark count them).
    int64_t GetMenuRefreshCount() const { return fMenuRefreshCount; }
    // While long work runs (holding), every entry of the menus and the tool bar but Quit (and the menu
    // bar's menus, which lead to it) shows greyed, its key with it, the generated lists' entries
    // included; once it ended each entry is as before, until the next refresh asks again.
    void HoldCommands(bool holding);

    // ---- Dispatch (LXMenuManager_Dispatch.cpp).
    void ActivateHandler(const std::string& code);
    void OnTextSizeToggled(int32_t size);
    void OnSymbolChosen(const std::wstring& symbol);
    void OnPageChosen(uint32_t index);
    // Opens the recent file of that path the way File > Open does (127 with its file reference).
    void OnRecentFileChosen(const std::wstring& path);
    // The recent file at that position of the preferences' list as it is now; a position past the
    // list or an empty path opens nothing.
    void RecentSelectionHandler(uint32_t position);

    // ---- Generated lists (LXMenuManager_Generated.cpp): File > Open Recent lists the preferences'
    // recent files by name ("Rcn" + index), Go to Page and the go-to-page button's drop-down the
    // document's pages ("PAP" + index). Each is rebuilt when its menu is refreshed and what it lists
    // has changed.
    void UpdateRecentFilesMenu();
    void UpdatePagesPopup();
    // The text as a menu label: its underscores show rather than mark a mnemonic.
    static std::string MenuLabelText(const std::wstring& text);
    // A text of the resource table (UTF-8) as a menu label: only the mnemonic marker it was written
    // with marks a mnemonic; every underscore it was written with shows.
    static std::string ResourceMenuLabel(const std::string& text);
    // Marks the action as one of a generated list's items, which the state refresh leaves alone.
    static void MarkGeneratedItem(const Glib::RefPtr<Gtk::Action>& action);
    // Whether the Experiment menu has its row for the device family, one without entries among
    // them: every family of the family table has one.
    static bool HasFamilyMenuRow(int32_t family);
    // The dispatcher of the codes the shell does not carry out itself; every message of a command
    // goes out through it. Tests install a recording one.
    void SetDispatcher(std::unique_ptr<GMenuDispatcher> dispatcher);

    // ---- The Experiment menu's generated entries (LXMenuManager_Experiment.cpp): connect entries for
    // the plugged-in devices no source uses, disconnect, set-up-window and remote set-up entries for
    // the open sources, the remote-data families' connect entries, one calibrate entry per sensor and
    // one units sub-menu per sensor with unit conversions. Looked at by every refresh of "EXPR" and
    // rebuilt when a list has changed; the actions are reused by name. The handlers look their list up
    // again when chosen, so a position past it (the hardware changed since the rebuild) is traced and
    // does nothing.
    // Answers whether the entries were made anew.
    bool SetupExperimentMenus();
    // Sets the sensitivity of the action of that name when there is one.
    void SetActionSensitive(const std::string& name, bool sensitive);
    void SetCommandSensitive(const std::wstring& code, bool sensitive);
    // "Coll" off while an in-place text edit is open, and on again when it closes.
    void DisableCollectCommand();
    void EnableCollectCommand();
    // Opens the device at that position of the source type's unused-port list.
    void ConnectInterfaceHandler(int32_t sourceType, uint32_t position);
    void DisconnectSensorHandler(uint32_t position);
    // Shows the source's sensor-setup window when hidden, hides it when shown.
    void SetupSensorHandler(uint32_t position);
    void RemoteSetupHandler(uint32_t position);
    void CalibrateSensorHandler(uint32_t position);
    // Switches the sensor to its unit conversion at that position.
    void ChangeSensorUnitsHandler(GKDXSensor* sensor, uint32_t position);

private:
    // The Experiment menu's sub-menus that hold generated entries (a family's ports, the sources,
    // the sensors).
    std::vector<Gtk::Menu*> ExperimentListMenus();
    // Whether one of them is open on the screen: a rebuild of the entries then waits, so that the
    // list a person is in never changes under the pointer. With the Experiment menu or Connect open
    // and no list, the rebuild is made: each list shows what is current when it opens.
    bool IsExperimentListOpen();
    // Once the open Experiment menu closes, a rebuild that waited for it is made (on the idle loop).
    void RebuildExperimentMenusWhenClosed();
    // Each opening of the Experiment menu, and of each of its lists, refreshes it as it is shown,
    // before it maps: it lists the ports plugged in at that moment, not at the refresh timer's last
    // pass.
    void RefreshExperimentMenuOnOpening();

    // What the Experiment menu's entries showed at their last rebuild.
    std::vector<std::wstring> fExperimentShown;
    // A rebuild waits for the open Experiment menu to close; the watch of its closing.
    bool fExperimentRebuildWaiting = false;
    sigc::connection fExperimentClosed;

public:
    // ---- Floating, axis and sensor pop-up menus (LXMenuManager_Popups.cpp). Each showing builds its
    // own action group and UI manager from GPopupMenuText, pops the menu up at the mouse and lets both
    // go; the menu itself is destroyed once it closes. Each answers the menu shown, or null when the
    // UI manager refused the text (reported on standard output).
    // A dialog's floating menu of control controlID; entries call HandleFloatingMenuChoice.
    Gtk::Menu* BuildFloatingMenu(LXDialog* dialog, const std::vector<std::wstring>& texts, int32_t first,
                                 int32_t controlID, int32_t targetID);
    // A floating menu's choice: the calculated-column lists (1440 functions, 1438 constants, 1437
    // columns) go to the dialog's definition panel unless the dialog is setting its own controls;
    // any other list with a target field inserts symbol n into it.
    static void HandleFloatingMenuChoice(LXDialog* dialog, int32_t controlID, int32_t command,
                                         int32_t targetID);
    // The column menu of a graph's axis; a choice goes to the graph, when it still exists, as the
    // selection {axis, position}.
    Gtk::Menu* PopupAxisMenu(uint32_t graphID, int32_t axis, const std::vector<std::wstring>& texts);
    // A channel button's sensor menu: the channel menu's entries (enabled and checked flags by
    // position) and the sensor groups; choices call back the button while it exists.
    Gtk::Menu* PopupSensorMenu(LXWidgetSensorSiteButton* button, const std::vector<std::wstring>& texts,
                               const std::vector<std::vector<std::wstring>>& groups,
                               const std::vector<bool>& enabled, const std::vector<bool>& checked);
    // ---- End of the pop-up menus.

    // ---- Data menu and right-button menus (LXMenuManager_Data.cpp, LXMenuManager_RightButton.cpp).
    // The Data menu's seven generated sub-menus list the data world's data sets and columns: show
    // ("DDS"), hide ("DDH"), options ("DDO") and sort ("DSO") a data set, delete one ("DDE"), a
    // column name's options ("DCO") and delete its columns ("DEC"), each name followed by the entry's
    // position from 0. Rebuilt by UpdateMenu("DATA") when a list has changed; the actions are reused
    // by name, so the group grows only with the longest list shown.
    void SetupDataMenus();
    // Each looks its list up again when chosen and sends its message; a position past the list sends
    // nothing.
    void ShowDataSetHandler(uint32_t position);
    void HideDataSetHandler(uint32_t position);
    void DataSetOptionsHandler(uint32_t position);
    void SortDataSetHandler(uint32_t position);
    void DeleteDataSetHandler(uint32_t position);
    void ColumnOptionsHandler(uint32_t position);
    void DeleteColumnHandler(uint32_t position);
    // The right-button menu of that name: "/Popup" and the name, written once from its definition;
    // the graph's and the table's get the column (and the table the data-set) entries of the moment
    // under contextMenusMergeId. Null when the definitions have no such menu.
    Gtk::Menu* RMBMenuByName(const std::wstring& name);
    // The placeholders of the right-button menus' generated sub-menus, by the pop-up's path and the
    // sub-menu's code ("/PopupTable/ColO"): kept apart from placeholderPaths, which are the
    // menu bar's own, so that the Data menu keeps its entries once a pop-up shares a code.
    std::map<std::string, std::string> popupPlaceholderPaths;

private:
    // The generated action of that name with the new label, or a new one calling handler.
    void UseGeneratedAction(const std::string& name, const std::string& label,
                            const sigc::slot<void>& handler);
    // Writes the right-button menu's entries as UI text; the number of entries it shows.
    size_t WritePopupEntries(const SDynamicMenuItem& menu, const std::string& path, std::string& ui);
    void AddPopupColumnEntries(const std::string& path);
    void AddPopupDataSetEntries(const std::string& path);
    // The Data menu's lists as last shown; empty when none were built.
    std::vector<std::vector<std::wstring>> fDataMenusShown;
    // The index of the page checked when the pages list was last built.
    uint32_t fPageCheckedShown = 0;
    // Whether exactly the current page's entry is checked.
    bool PageChecksFollow(uint32_t current) const;

public:
    // ---- End of the Data menu and right-button menus.

    const GMenuUIBuilder& GetBuilder() const { return *fBuilder; }
    const GDynamicMenus& GetMenuDefinitions() const { return *menuDefinitions; }
    Glib::RefPtr<Gtk::UIManager> GetUIManager() const { return uiManager; }
    Gtk::MenuToolButton* GetGoToPageButton() const { return goToPageButton.get(); }
    bool IsUpdatingMenus() const { return updatingMenus; }

    std::unique_ptr<GDynamicMenus> menuDefinitions;
    Glib::RefPtr<Gtk::ActionGroup> actionGroup;
    Glib::RefPtr<Gtk::UIManager> uiManager;
    std::unique_ptr<Gtk::MenuToolButton> goToPageButton;
    std::vector<std::wstring> customIconCommands;
    std::map<std::string, std::string> menuPaths;
    std::map<std::string, std::string> placeholderPaths;
    std::vector<std::string> topMenuNames;
    Gtk::UIManager::ui_merge_id pagesMergeId = 0;
    Gtk::UIManager::ui_merge_id recentFilesMergeId = 0;
    Gtk::UIManager::ui_merge_id dataMenusMergeId = 0;
    Gtk::UIManager::ui_merge_id experimentMenusMergeId = 0;
    Gtk::UIManager::ui_merge_id contextMenusMergeId = 0;
    bool updatingMenus = false;

private:
    void Initialize();
    void UpdateMenuItemsOf(GtkWidget* menu);
    void UpdateMenuEntry(GtkWidget* child);
    // Whether the sub-menu shows an enabled item of a command (generated lists may still be empty);
    // a generated entry that opens a sub-menu counts when its own sub-menu shows one.
    static bool HasCommandItems(GtkWidget* menu);
    // What the data browser's and the prediction flag's check marks show.
    static bool IsDataBrowserShown();
    static bool IsPagePredicting();
    // The action's name as the wide code the application compares, made once per action; forgotten
    // whenever the UI manager's actions change.
    const std::wstring& WideCode(GtkAction* action);
    void RegisterIcons();
    void CreateActions();
    void PackBars();
    void AddGeneratedEntries(const std::vector<SMenuMergeEntry>& entries);
    // The lists' actions, named as their families say, live in a group of their own ahead of the main
    // one: "Rcn1" and "PAP1" there stand for the first items of the menu definitions, known only to
    // enabling.
    Glib::RefPtr<Gtk::Action> AddGeneratedAction(const std::string& name, const std::string& label,
                                                 const sigc::slot<void>& handler);
    void RemoveGeneratedActions(const std::string& prefix);
    // Whether the action is one of a generated list's items: always sensitive, no code of the table.
    static bool IsGeneratedItem(GtkAction* action);

    int32_t SendApp(int32_t messageID, void* data);

    std::unique_ptr<GMenuUIBuilder> fBuilder;
    std::unique_ptr<GMenuDispatcher> fDispatcher;
    int64_t fMenuRefreshCount = 0;
    std::unordered_map<const GtkAction*, std::wstring> fWideCodes;
    Glib::RefPtr<Gtk::ActionGroup> fGeneratedGroup;
    std::vector<std::wstring> fRecentFilesShown;
    std::vector<std::wstring> fPagesShown;
    // The actions greyed by the hold on commands, to be made sensitive again.
    std::vector<Glib::RefPtr<Gtk::Action>> fHeldActions;
};

// The one menu manager, or none.
extern LXMenuManager* gMenuManager;

// Quitting: delivers what is queued, ends in-place edits (581); without an application or document
// ends the main loop at once; otherwise when the document agrees to close sends quit (1). True when
// quitting goes ahead.
bool QuitApplication();
// While long work runs or a progress window shows: asks whether to stop it and quit, beside the
// progress window and without waiting for the answer (the work goes on meanwhile); on Yes the work
// is stopped and the quit follows once it ended, with the usual questions. Returns whether work was
// running.
bool AskToStopLongWorkAndQuit();
// The main window's delete event: true keeps the window open. With "Quit" disabled, or while a
// progress monitor shows, the window stays open.
bool OnMainWindowDelete(GdkEventAny* event);
