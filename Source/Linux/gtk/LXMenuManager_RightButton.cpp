// The right-button menus of the page and its objects: each written once into the UI manager from its
// definition under "/Popup" and its name; the graph's and the table's get the column and data-set
// entries of the moment, bound to the Data menu's handlers under the same action names.
#include "Linux/gtk/LXMenuManager.h"

#include "Linux/gtk/LXMenuMnemonics.h"
#include "app/GApplicationBrain.h"
#include "app/GDynamicMenus.h"
#include "app/GMenuCommands.h"
#include "app/SDynamicMenuItem.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "data/GDataWorld.h"

#include <gtkmm/menu.h>
#include <gtkmm/toggleaction.h>

#include <cstdio>

namespace {

// Entries the menu file hides, and codes that only name a place in the file or stand for a generated
// list's first item, show nothing (as in the menu bar).
bool ShowsAsItem(const SDynamicMenuItem& entry) {
    if (entry.hidden)
        return false;
    const SMenuCommand* command = FindMenuCommand(entry.idText);
    if (command == nullptr)
        return true;
    return command->action != EMenuAction::kNoHandler && command->action != EMenuAction::kNoAction &&
           command->action != EMenuAction::kDynamicItem;
}

GDataWorld* CurrentDataWorld() {
    GApplicationBrain* app = GetApplicationBrain();
    return app != nullptr ? app->GetDataWorld() : nullptr;
}

} // namespace

size_t LXMenuManager::WritePopupEntries(const SDynamicMenuItem& menu, const std::string& path,
                                        std::string& ui) {
    size_t shown = 0;
    for (const auto& child : menu.children) {
        if (child->separator) {
            ui += "<separator/>\n";
            continue;
        }
        const std::string code = WideToUTF8String(child->idText);
        if (code.empty())
            continue;
        const std::string attribute = GMenuUIBuilder::EscapeAttribute(code);
        if (!child->popup) {
            if (!ShowsAsItem(*child))
                continue;
            // A command only a sub-menu of a right-button menu offers has no action of the menu bar.
            if (!GetAction(code)) {
                const std::string label = ResourceMenuLabel(WideToUTF8String(child->name));
                Glib::RefPtr<Gtk::Action> action;
                if (child->toggle)
                    action = Gtk::ToggleAction::create(code, label);
                else
                    action = Gtk::Action::create(code, label);
                actionGroup->add(action,
                                 sigc::bind(sigc::mem_fun(*this, &LXMenuManager::ActivateHandler), code));
            }
            ui += "<menuitem action='" + attribute + "'/>\n";
            ++shown;
            continue;
        }
        if (!GetAction(code)) {
            Glib::RefPtr<Gtk::Action> action =
                Gtk::Action::create(code, ResourceMenuLabel(WideToUTF8String(child->name)));
            action->property_hide_if_empty() = false;
            actionGroup->add(action);
        }
        // A fixed sub-menu with nothing to show is left out; a generated one fills when shown.
        const size_t start = ui.size();
        const std::string subPath = path + "/" + code;
        ui += "<menu action='" + attribute + "'>\n";
        const size_t inside = WritePopupEntries(*child, subPath, ui);
        if (child->dynamic) {
            ui += "<placeholder name='" + GMenuUIBuilder::EscapeAttribute(code + "_place") + "'/>\n";
            popupPlaceholderPaths[path + "/" + code] = subPath + "/" + code + "_place";
        } else if (inside == 0 || child->hidden) {
            ui.resize(start);
            continue;
        }
        ui += "</menu>\n";
        ++shown;
    }
    return shown;
}

void LXMenuManager::AddPopupColumnEntries(const std::string& path) {
    const GDataWorld* world = CurrentDataWorld();
    if (world == nullptr)
        return;
    const auto place = popupPlaceholderPaths.find(path + "/ColO");
    const std::vector<std::wstring> names = world->GetUniqueColumnNames(true, false, false);
    for (size_t i = 0; i < names.size(); ++i) {
        const auto position = static_cast<uint32_t>(i);
        const std::string name = "DCO" + std::to_string(position);
        UseGeneratedAction(name, MenuLabelText(names[i]),
                           sigc::bind(sigc::mem_fun(*this, &LXMenuManager::ColumnOptionsHandler), position));
        // A pop-up without the sub-menu shows only its fixed entries.
        if (place != popupPlaceholderPaths.end())
            uiManager->add_ui(contextMenusMergeId, place->second, name, name, Gtk::UI_MANAGER_AUTO, false);
    }
}

void LXMenuManager::AddPopupDataSetEntries(const std::string& path) {
    const GDataWorld* world = CurrentDataWorld();
    if (world == nullptr)
        return;
    const std::vector<std::wstring> names = world->GetExposedDataSetNames();
    using Handler = void (LXMenuManager::*)(uint32_t);
    const struct {
        const char* code;
        const char* prefix;
        Handler handler;
    } passes[] = {{"DSOp", "DDO", &LXMenuManager::DataSetOptionsHandler},
                  {"StDS", "DSO", &LXMenuManager::SortDataSetHandler}};
    for (const auto& pass : passes) {
        const auto place = popupPlaceholderPaths.find(path + "/" + pass.code);
        for (size_t i = 0; i < names.size(); ++i) {
            const auto position = static_cast<uint32_t>(i);
            const std::string name = pass.prefix + std::to_string(position);
            UseGeneratedAction(name, MenuLabelText(names[i]),
                               sigc::bind(sigc::mem_fun(*this, pass.handler), position));
            if (place != popupPlaceholderPaths.end())
                uiManager->add_ui(contextMenusMergeId, place->second, name, name, Gtk::UI_MANAGER_AUTO,
                                  false);
        }
    }
}

Gtk::Menu* LXMenuManager::RMBMenuByName(const std::wstring& name) {
    if (!uiManager)
        return nullptr;
    const std::string utf8Name = WideToUTF8String(name);
    const std::string path = "/Popup" + utf8Name;
    auto* menu = dynamic_cast<Gtk::Menu*>(uiManager->get_widget(path));
    if (menu == nullptr) {
        if (const SDynamicMenuItem* definition = menuDefinitions->FindContextMenu(name)) {
            std::string ui =
                "<ui>\n<popup name='" + GMenuUIBuilder::EscapeAttribute("Popup" + utf8Name) + "'>\n";
            WritePopupEntries(*definition, path, ui);
            ui += "</popup>\n</ui>\n";
            try {
                uiManager->add_ui_from_string(ui);
            } catch (const Glib::Error& error) {
                std::printf("ge domain: 0x%x '%s'  code: %d\n", static_cast<unsigned>(error.domain()),
                            g_quark_to_string(error.domain()), error.code());
            }
        } else {
            std::printf(">>>>>>>>>> NO popup menu info found for '%s'\n", utf8Name.c_str());
        }
        menu = dynamic_cast<Gtk::Menu*>(uiManager->get_widget(path));
    }

    const bool isTable = name == GetStringByKey(L"IDSX_RMB_TABLE");
    if (isTable || name == GetStringByKey(L"IDSX_RMB_GRAPH_CARTESIAN")) {
        // One set of generated entries at a time: those of the menu asked for last.
        if (contextMenusMergeId != 0)
            uiManager->remove_ui(contextMenusMergeId);
        if (CurrentDataWorld() == nullptr)
            GTRACE(L"No data world: the right-button menu shows no columns or data sets");
        contextMenusMergeId = uiManager->new_merge_id();
        AddPopupColumnEntries(path);
        UpdateMenu("EDIT");
        if (isTable)
            AddPopupDataSetEntries(path);
    }
    uiManager->ensure_update();
    if (menu != nullptr) {
        // Greyed as the menu bar greys the same commands; a check mark set here gives no command.
        updatingMenus = true;
        UpdateMenuItems(*menu);
        updatingMenus = false;
        LXMenuMnemonics::Follow(*menu);
    }
    return menu;
}
