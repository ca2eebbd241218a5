// Menu and tool-bar state refresh: the shell polls the application for every entry's state and
// writes sensitivity, labels, tooltips, stock ids and tool-item visibility into the actions.
#include "Linux/gtk/LXMenuManager.h"

#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/GDynamicMenus.h"
#include "app/GMenuEnabling.h"
#include "app/GPreferences.h"
#include "collect/GKDXBrain.h"
#include "collect/GKDXSensor.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"

#include <gtkmm/menu.h>
#include <gtkmm/menuitem.h>
#include <gtkmm/toolbar.h>
#include <gtkmm/toolitem.h>

namespace {
constexpr int32_t kMsgKDXToolBarEntryWanted = 352;

// The action a menu item or tool item stands for, or none.
Glib::RefPtr<Gtk::Action> RelatedAction(Gtk::Widget& widget) {
    if (!GTK_IS_ACTIVATABLE(widget.gobj()))
        return Glib::RefPtr<Gtk::Action>();
    GtkAction* action = gtk_activatable_get_related_action(GTK_ACTIVATABLE(widget.gobj()));
    return action != nullptr ? Glib::wrap(action, true) : Glib::RefPtr<Gtk::Action>();
}

bool FollowsPageCount(const std::string& code) {
    return code == "PrPg" || code == "NxPg" || code == "Page";
}

bool HasSeveralPages() {
    const GApplicationBrain* app = GetApplicationBrain();
    const GDocument* document = app != nullptr ? app->GetDocument() : nullptr;
    return document != nullptr && document->GetPageCount() > 1;
}

std::wstring Wide(const std::string& text) {
    return UTF8ToWideString(text);
}
} // namespace

void LXMenuManager::UpdateAllMenus() {
    for (const std::string& code : topMenuNames)
        UpdateMenu(code);
}

void LXMenuManager::UpdateMenu(const std::string& code) {
    if (!uiManager)
        return;
    const auto path = menuPaths.find(code);
    auto* item =
        dynamic_cast<Gtk::MenuItem*>(uiManager->get_widget(path != menuPaths.end() ? path->second : ""));
    if (item == nullptr || item->get_submenu() == nullptr)
        return;
    ++fMenuRefreshCount;
    updatingMenus = true;
    UpdateMenuItems(*item->get_submenu());
    // The experiment and data menus' generated entries come with those menus.
    updatingMenus = false;
}

void LXMenuManager::UpdateMenuItems(Gtk::Menu& menu) {
    for (Gtk::Widget* child : menu.get_children()) {
        Glib::RefPtr<Gtk::Action> action = RelatedAction(*child);
        if (!action)
            continue;
        const std::string code = action->get_name();
        bool sensitive = true;
        auto* item = dynamic_cast<Gtk::MenuItem*>(child);
        Gtk::Menu* subMenu = item != nullptr ? item->get_submenu() : nullptr;
        if (subMenu != nullptr) {
            if (code == "TxSz" || code == "TxIn" || code == "TxSt") {
                sensitive = IsMenuItemEnabled(L"TxCo");
            } else {
                UpdateMenuItems(*subMenu);
                sensitive = true;
            }
        } else if (FollowsPageCount(code)) {
            sensitive = HasSeveralPages();
        } else {
            sensitive = IsMenuItemEnabled(Wide(code));
        }
        action->set_sensitive(sensitive);

        if (code == "TxSz") {
            UpdateTextStyleItems();
        } else if (code == "fset") {
            const GApplicationBrain* app = GetApplicationBrain();
            if (const GDocument* document = app != nullptr ? app->GetDocument() : nullptr) {
                std::wstring name = GetDocumentFileName(document);
                const size_t dot = name.rfind(L'.');
                if (dot != std::wstring::npos && dot > 0)
                    name.erase(dot);
                action->set_label(WideToUTF8String(GetStringByKey(L"IDSX_FILE_SETTINGS_MENU_TEXT") + name +
                                                   GetStringByKey(L"IDSX_ELLIPSIS")));
            }
        } else if (code == "Undo" || code == "Redo") {
            action->set_label(WideToUTF8String(menuDefinitions->GetTextForMenuItem(Wide(code))));
        }
    }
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

    for (Gtk::Widget* child : toolBar->get_children()) {
        Glib::RefPtr<Gtk::Action> action = RelatedAction(*child);
        if (!action)
            continue;
        const std::string code = action->get_name();
        UpdateToolItemVisibility(code, child);
        const bool sensitive = FollowsPageCount(code) ? HasSeveralPages() : IsMenuItemEnabled(Wide(code));
        action->set_sensitive(sensitive);
        if (code == "Coll" && app != nullptr && app->GetKDXBrainObject() != nullptr) {
            if (app->GetKDXBrainObject()->IsCollecting()) {
                action->set_label(GetNarrowStringByKey(L"IDSX_STOP"));
                action->set_tooltip(GetNarrowStringByKey(L"IDSX_STOP_COLLECT_TOOLTIP"));
                SetStockIDProperty(action, "C2ll");
            } else {
                action->set_label(GetNarrowStringByKey(L"IDSX_COLLECT"));
                action->set_tooltip(GetNarrowStringByKey(L"IDSX_START_COLLECT_TOOLTIP"));
                SetStockIDProperty(action, "Coll");
            }
            action->set_sensitive(sensitive);
        }
    }
    // "Page" has no tool item of its own (nor "PrPg", whose drop-down button stands in for it): both
    // follow the page count whatever shows them.
    for (const char* code : {"PrPg", "Page"})
        if (Glib::RefPtr<Gtk::Action> action = GetAction(code))
            action->set_sensitive(HasSeveralPages());
}

void LXMenuManager::UpdateToolItemVisibility(const std::string& code, Gtk::Widget* widget) {
    const GApplicationBrain* app = GetApplicationBrain();
    if (widget == nullptr || app == nullptr || app->GetKDXBrainObject() == nullptr ||
        app->GetDocument() == nullptr)
        return;
    GKDXBrain* brain = app->GetKDXBrainObject();
    bool visible;
    if (code == "ZERO") {
        visible = app->GetDocument()->GetShowZeroOnToolbar();
    } else if (code == "Heat") {
        visible = !brain->GetSensorPtrVector(std::wstring(L"HP")).empty();
    } else if (code == "OOTb") {
        bool wanted = false;
        SendMessageToID(kTypeKDXBrain, kMsgKDXToolBarEntryWanted, &wanted);
        visible = wanted;
    } else if (code == "GraM") {
        visible = app->GetDocument()->GetShowGraphMatchOnToolbar();
    } else if (code == "Keep") {
        // The event modes (1 and 2) keep readings; the brain has no collection modes yet.
        visible = false;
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
    if (action)
        g_object_set(G_OBJECT(action->gobj()), "stock-id", stockID.c_str(), nullptr);
}
