// Menu and tool-bar state refresh: the shell polls the application for every entry's state and
// writes sensitivity, labels, tooltips, stock ids and tool-item visibility into the actions.
#include "Linux/gtk/LXMenuManager.h"

#include "Linux/gtk/LXEdit.h"
#include "Linux/gtk/LXMainWindow.h"

#include "app/GApplicationBrain.h"
#include "app/GDataBrowser.h"
#include "app/GDocument.h"
#include "app/GDynamicMenus.h"
#include "app/GMenuEnabling.h"
#include "app/GPreferences.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GOffThreadExchange.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/KDXSensorIDNames.h"
#include "core/GObjectTypes.h"
#include "core/GProgressMonitor.h"
#include "core/GStdObject.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "devices/GPortRef.h"
#include "page/GPage.h"

#include <gtkmm/menu.h>
#include <gtkmm/menuitem.h>
#include <gtkmm/toolbar.h>
#include <gtkmm/toolitem.h>

#include <algorithm>
#include <cstring>
#include <optional>

namespace {
constexpr int32_t kMsgKDXToolBarEntryWanted = 352;

// The action a menu item or tool item stands for, or none. GTK keeps it in the widget's data under
// "gtk-action" beside the "related-action" property, whose lookup through the property system costs
// more than the whole rest of the entry's refresh.
GtkAction* RelatedAction(GtkWidget* widget) {
    static const GQuark actionKey = g_quark_from_static_string("gtk-action");
    return static_cast<GtkAction*>(g_object_get_qdata(reinterpret_cast<GObject*>(widget), actionKey));
}

bool IsCode(const char* name, const char* code) {
    return name[0] == code[0] && std::strcmp(name, code) == 0;
}

bool FollowsPageCount(const char* code) {
    return IsCode(code, "PrPg") || IsCode(code, "NxPg") || IsCode(code, "Page");
}

// Labels are written only when they change: every change redraws the entries that show them.
void SetLabel(GtkAction* action, const std::string& label) {
    const char* current = gtk_action_get_label(action);
    if (current == nullptr || label != current)
        gtk_action_set_label(action, label.c_str());
}

bool HasSeveralPages() {
    const GApplicationBrain* app = GetApplicationBrain();
    const GDocument* document = app != nullptr ? app->GetDocument() : nullptr;
    return document != nullptr && document->GetPageCount() > 1;
}

// Command codes are ASCII; anything else goes through the UTF-8 conversion.
std::wstring Wide(const char* text) {
    std::wstring wide;
    for (const char* c = text; *c != '\0'; ++c) {
        if (static_cast<unsigned char>(*c) >= 0x80)
            return UTF8ToWideString(text);
        wide += static_cast<wchar_t>(*c);
    }
    return wide;
}

// Called on the adapters' probe worker once it has ended: the GUI thread refreshes the Experiment
// menu, open or not, when the refresh timer would (no progress window, no modal dialog).
void RefreshExperimentMenuWhenIdle() {
    g_idle_add(
        [](gpointer) -> gboolean {
            const LXMainWindow* window = LXMainWindow::Get();
            if (gMenuManager != nullptr && (window == nullptr || window->GetModalDialogCount() <= 0))
                gMenuManager->UpdateMenu("EXPR");
            return G_SOURCE_REMOVE;
        },
        nullptr);
}

} // namespace

void LXMenuManager::HoldCommands(bool holding) {
    if (!holding) {
        for (const Glib::RefPtr<Gtk::Action>& action : fHeldActions)
            action->set_sensitive(true);
        fHeldActions.clear();
        return;
    }
    if (!uiManager || !fHeldActions.empty())
        return;
    // Quit stays, and the menu bar's menus that lead to it and show the rest greyed: Quit asks to
    // stop the work first.
    const auto kept = [this](const std::string& name) {
        return name == "Quit" ||
               std::find(topMenuNames.begin(), topMenuNames.end(), name) != topMenuNames.end();
    };
    for (const Glib::RefPtr<Gtk::ActionGroup>& group : uiManager->get_action_groups())
        for (const Glib::RefPtr<Gtk::Action>& action : group->get_actions())
            if (action->get_sensitive() && !kept(action->get_name())) {
                action->set_sensitive(false);
                fHeldActions.push_back(action);
            }
}

void LXMenuManager::UpdateAllMenus() {
    for (const std::string& code : topMenuNames)
        UpdateMenu(code);
}

void LXMenuManager::UpdateMenu(const std::string& code) {
    // A long operation shown by a progress window may be talking to a device that a menu asks about
    // (the Connect menus list what the sources hold): the menus keep their state until it ended, and
    // their commands are refused meanwhile.
    if (!uiManager || GProgressMonitor::IsAnyMonitorShown())
        return;
    const auto path = menuPaths.find(code);
    auto* item =
        dynamic_cast<Gtk::MenuItem*>(uiManager->get_widget(path != menuPaths.end() ? path->second : ""));
    if (item == nullptr || item->get_submenu() == nullptr)
        return;
    ++fMenuRefreshCount;
    if (code == "FILE")
        UpdateRecentFilesMenu();
    else if (code == "PAGE")
        UpdatePagesPopup();
    else if (code == "DATA")
        SetupDataMenus();
    // A USB-serial adapter plugged in since the last refresh is asked what it holds on the probe's
    // own worker: the menu the user opens is neither held up nor closed by a progress window. Until
    // then the Connect lists leave it out; the refresh that follows the probe lists it by its kind.
    std::optional<GOffThreadExchange::StAdapterProbeAside> probeAside;
    if (code == "EXPR") {
        probeAside.emplace(RefreshExperimentMenuWhenIdle);
        GOffThreadExchange::IdentifyNewUSBSerialAdapters(OSGetPortNames());
    }
    updatingMenus = true;
    UpdateMenuItems(*item->get_submenu());
    // After the states: the rebuild sets the commands on the open interfaces from its lists. Lists
    // made anew grey their entries again by what they hold now (a filled list's entry no longer
    // greyed), and the Change Units entry follows the unit choices the rebuild has just made or greyed.
    if (code == "EXPR") {
        if (SetupExperimentMenus()) {
            UpdateMenuItems(*item->get_submenu());
            SetupExperimentMenus();
        }
        const auto place = placeholderPaths.find("CUni");
        if (place != placeholderPaths.end())
            if (Gtk::Widget* units = uiManager->get_widget(place->second.substr(0, place->second.rfind('/'))))
                UpdateMenuEntry(GTK_WIDGET(units->gobj()));
    }
    updatingMenus = false;
}

void LXMenuManager::UpdateMenuItems(Gtk::Menu& menu) {
    UpdateMenuItemsOf(GTK_WIDGET(menu.gobj()));
}

void LXMenuManager::UpdateMenuItemsOf(GtkWidget* menu) {
    // The walk reads GTK 2's menu structures directly, without allocation or type checks: a pass asks
    // about every entry twice a second. Every child of a menu is a menu item.
    for (GList* link = reinterpret_cast<GtkMenuShell*>(menu)->children; link != nullptr; link = link->next)
        UpdateMenuEntry(static_cast<GtkWidget*>(link->data));
}

bool LXMenuManager::HasCommandItems(GtkWidget* menu) {
    // GTK fills an empty sub-menu with an "Empty" item of its own, which has no action.
    for (GList* link = reinterpret_cast<GtkMenuShell*>(menu)->children; link != nullptr; link = link->next) {
        auto* child = static_cast<GtkWidget*>(link->data);
        // A sub-menu whose every entry is greyed is greyed itself: opening it would offer nothing.
        GtkAction* action = gtk_widget_get_visible(child) ? RelatedAction(child) : nullptr;
        if (action == nullptr || !gtk_action_get_sensitive(action))
            continue;
        // A generated entry that opens a sub-menu of its own (a sensor's units) stays sensitive
        // itself; it offers something only when some entry of its sub-menu does.
        GtkWidget* subMenu = reinterpret_cast<GtkMenuItem*>(child)->submenu;
        if (subMenu == nullptr || !IsGeneratedItem(action) || HasCommandItems(subMenu))
            return true;
    }
    return false;
}

void LXMenuManager::UpdateMenuEntry(GtkWidget* child) {
    GtkAction* action = RelatedAction(child);
    if (action == nullptr || IsGeneratedItem(action))
        return;
    const char* code = gtk_action_get_name(action);
    GtkWidget* subMenu = reinterpret_cast<GtkMenuItem*>(child)->submenu;
    bool sensitive = true;
    if (subMenu != nullptr) {
        if (IsCode(code, "TxSz") || IsCode(code, "TxIn") || IsCode(code, "TxSt")) {
            sensitive = IsMenuItemEnabled(L"TxCo");
        } else {
            // A generated list with nothing in it yet is shown greyed rather than as an empty menu.
            UpdateMenuItemsOf(subMenu);
            sensitive = HasCommandItems(subMenu);
        }
    } else if (FollowsPageCount(code)) {
        sensitive = HasSeveralPages();
    } else {
        sensitive = IsMenuItemEnabled(WideCode(action));
    }
    gtk_action_set_sensitive(action, sensitive);

    if (IsCode(code, "TxSz")) {
        UpdateTextStyleItems();
    } else if (IsCode(code, "DBrw") || IsCode(code, "Pred") || IsCode(code, "FulS")) {
        // Shown as check items, they follow the browser's window, the page's prediction flag and
        // the main window's full screen however those changed (the browser's close button, a
        // document opened, a window manager that declined); setting the mark gives no command.
        const bool checked = IsCode(code, "DBrw") ? IsDataBrowserShown()
                             : IsCode(code, "Pred")
                                 ? IsPagePredicting()
                                 : LXMainWindow::Get() != nullptr && LXMainWindow::Get()->IsFullScreen();
        if (GTK_IS_TOGGLE_ACTION(action))
            gtk_toggle_action_set_active(GTK_TOGGLE_ACTION(action), checked);
    } else if (IsCode(code, "fset")) {
        const GApplicationBrain* app = GetApplicationBrain();
        if (const GDocument* document = app != nullptr ? app->GetDocument() : nullptr) {
            std::wstring name = GetDocumentFileName(document);
            const size_t dot = name.rfind(L'.');
            if (dot != std::wstring::npos && dot > 0)
                name.erase(dot);
            SetLabel(action, ResourceMenuLabel(GetNarrowStringByKey(L"IDSX_FILE_SETTINGS_MENU_TEXT")) +
                                 MenuLabelText(name) +
                                 ResourceMenuLabel(GetNarrowStringByKey(L"IDSX_ELLIPSIS")));
        }
    } else if (IsCode(code, "Undo") || IsCode(code, "Redo")) {
        // The undo step's name may hold a user's text (a column's name): shown as written.
        SetLabel(action,
                 ResourceMenuLabel(WideToUTF8String(menuDefinitions->GetTextForMenuItem(Wide(code)))));
    }
}

bool LXMenuManager::IsDataBrowserShown() {
    const GDataBrowser* browser = GetDataBrowser(GetApplicationBrain());
    return browser != nullptr && browser->OSIsWindowVisible();
}

bool LXMenuManager::IsPagePredicting() {
    bool predicting = false;
    if (GPage* page = GetCurrentPageObject(GetApplicationBrain()))
        page->Message(kMsgPageGetPredict, &predicting);
    return predicting;
}

const std::wstring& LXMenuManager::WideCode(GtkAction* action) {
    auto found = fWideCodes.find(action);
    if (found == fWideCodes.end())
        found = fWideCodes.emplace(action, Wide(gtk_action_get_name(action))).first;
    return found->second;
}

void LXMenuManager::UpdateToolBar() {
    if (!uiManager)
        return;
    auto* toolBar = dynamic_cast<Gtk::Toolbar*>(uiManager->get_widget("/ToolBar"));
    if (toolBar == nullptr)
        return;
    const GApplicationBrain* app = GetApplicationBrain();
    const GPreferences* prefs = app != nullptr ? app->GetPreferences() : nullptr;
    const bool large = prefs != nullptr && prefs->m_bLargeToolbars;
    const bool labels = prefs != nullptr && prefs->m_bToolbarLabels;
    toolBar->set_icon_size(large ? Gtk::ICON_SIZE_LARGE_TOOLBAR : Gtk::ICON_SIZE_SMALL_TOOLBAR);
    toolBar->set_toolbar_style(labels ? Gtk::TOOLBAR_BOTH : Gtk::TOOLBAR_ICONS);

    GList* children = gtk_container_get_children(GTK_CONTAINER(toolBar->gobj()));
    for (GList* link = children; link != nullptr; link = link->next) {
        GtkWidget* child = GTK_WIDGET(link->data);
        GtkAction* action = RelatedAction(child);
        if (action == nullptr)
            continue;
        const char* code = gtk_action_get_name(action);
        UpdateToolItemVisibility(code, Glib::wrap(child));
        const bool sensitive =
            FollowsPageCount(code) ? HasSeveralPages() : IsMenuItemEnabled(WideCode(action));
        gtk_action_set_sensitive(action, sensitive);
        if (IsCode(code, "Coll") && app != nullptr && app->GetKDXBrainObject() != nullptr) {
            const bool collecting = app->GetKDXBrainObject()->IsCollecting();
            SetLabel(action,
                     ResourceMenuLabel(GetNarrowStringByKey(collecting ? L"IDSX_STOP" : L"IDSX_COLLECT")));
            const std::string tooltip = GetNarrowStringByKey(collecting ? L"IDSX_STOP_COLLECT_TOOLTIP"
                                                                        : L"IDSX_START_COLLECT_TOOLTIP");
            const char* current = gtk_action_get_tooltip(action);
            if (current == nullptr || tooltip != current)
                gtk_action_set_tooltip(action, tooltip.c_str());
            SetStockIDProperty(Glib::wrap(action, true), collecting ? "C2ll" : "Coll");
            // An in-place text edit holds collecting back until it closes.
            const auto* editors = dynamic_cast<const LXEdit*>(GetEditPlatform());
            gtk_action_set_sensitive(action, sensitive && (editors == nullptr || !editors->IsEditOpen()));
        }
    }
    g_list_free(children);
    // The go-to-page drop-down's check mark follows the current page.
    UpdatePagesPopup();
    // "Page" has no tool item of its own (nor "PrPg", whose drop-down button stands in for it): both
    // follow the page count whatever shows them.
    for (const char* code : {"PrPg", "Page"})
        if (Glib::RefPtr<Gtk::Action> action = GetAction(code))
            action->set_sensitive(HasSeveralPages());
}

void LXMenuManager::UpdateToolItemVisibility(const std::string& code, Gtk::Widget* widget) {
    if (code != "ZERO" && code != "Heat" && code != "OOTb" && code != "GraM" && code != "Keep")
        return; // every other tool item keeps its visibility
    const GApplicationBrain* app = GetApplicationBrain();
    if (widget == nullptr || app == nullptr || app->GetKDXBrainObject() == nullptr ||
        app->GetDocument() == nullptr)
        return;
    GKDXBrain* brain = app->GetKDXBrainObject();
    bool visible;
    if (code == "ZERO") {
        visible = app->GetDocument()->GetShowZeroOnToolbar();
    } else if (code == "Heat") {
        visible = !brain->GetSensorPtrVector(kSensorIDHeatPulser).empty();
    } else if (code == "OOTb") {
        bool wanted = false;
        SendMessageToID(kTypeKDXBrain, kMsgKDXToolBarEntryWanted, &wanted);
        visible = wanted;
    } else if (code == "GraM") {
        visible = app->GetDocument()->GetShowGraphMatchOnToolbar();
    } else if (code == "Keep") {
        // The event modes keep readings: there the button stands beside Collect.
        bool events = false;
        SendMessageToID(kTypeKDXBrain, kMsgKDXIsEventsMode, &events);
        visible = events;
    } else {
        return;
    }
    if (widget->get_visible() != visible)
        widget->set_visible(visible);
}

void LXMenuManager::UpdateTextStyleItems() {
    // The text objects' style query comes with the text objects.
}

void LXMenuManager::SetStockIDProperty(const Glib::RefPtr<Gtk::Action>& action, const std::string& stockID) {
    if (!action)
        return;
    gchar* current = nullptr;
    g_object_get(G_OBJECT(action->gobj()), "stock-id", &current, nullptr);
    // An unchanged icon is not loaded again.
    if (current == nullptr || stockID != current)
        g_object_set(G_OBJECT(action->gobj()), "stock-id", stockID.c_str(), nullptr);
    g_free(current);
}
