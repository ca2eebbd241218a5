// The generated lists of the menus: File > Open Recent lists the preferences' recent files by their
// names, Go to Page and the go-to-page button's drop-down the document's pages by their names, the
// current page checked. An item carries out its family's action (GMenuCommands.h) on its entry.
#include "Linux/gtk/LXMenuManager.h"

#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/GPreferences.h"
#include "core/GFileRef.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"

#include <gtkmm/toggleaction.h>

namespace {

GQuark GeneratedItemKey() {
    static const GQuark key = g_quark_from_static_string("dp-generated-item");
    return key;
}

const GDocument* CurrentDocument() {
    const GApplicationBrain* app = GetApplicationBrain();
    return app != nullptr ? app->GetDocument() : nullptr;
}
} // namespace

std::string LXMenuManager::MenuLabelText(const std::wstring& text) {
    std::wstring label = text;
    for (size_t at = label.find(L'_'); at != std::wstring::npos; at = label.find(L'_', at + 2))
        label.insert(at, 1, L'_');
    return WideToUTF8String(label);
}

std::string LXMenuManager::ResourceMenuLabel(const std::string& text) {
    return WideToUTF8String(OSMnemonicLabelText(UTF8ToWideString(text)));
}

bool LXMenuManager::IsGeneratedItem(GtkAction* action) {
    return g_object_get_qdata(reinterpret_cast<GObject*>(action), GeneratedItemKey()) != nullptr;
}

void LXMenuManager::MarkGeneratedItem(const Glib::RefPtr<Gtk::Action>& action) {
    g_object_set_qdata(G_OBJECT(action->gobj()), GeneratedItemKey(), GINT_TO_POINTER(1));
}

Glib::RefPtr<Gtk::Action> LXMenuManager::AddGeneratedAction(const std::string& name, const std::string& label,
                                                            const sigc::slot<void>& handler) {
    Glib::RefPtr<Gtk::Action> action = Gtk::Action::create(name, label);
    MarkGeneratedItem(action);
    fGeneratedGroup->add(action, handler);
    return action;
}

void LXMenuManager::RemoveGeneratedActions(const std::string& prefix) {
    for (const Glib::RefPtr<Gtk::Action>& action : fGeneratedGroup->get_actions())
        if (action->get_name().compare(0, prefix.size(), prefix) == 0)
            fGeneratedGroup->remove(action);
}

void LXMenuManager::UpdateRecentFilesMenu() {
    if (!uiManager)
        return;
    const GApplicationBrain* app = GetApplicationBrain();
    const GPreferences* prefs = app != nullptr ? app->GetPreferences() : nullptr;
    // Files that are gone since the list was read stay listed: choosing one says so.
    std::vector<std::wstring> paths;
    if (prefs != nullptr && prefs->m_bShowMostRecentFiles)
        paths = prefs->GetRecentFileNames();
    if (paths == fRecentFilesShown)
        return;
    fRecentFilesShown = paths;
    if (recentFilesMergeId != 0) {
        uiManager->remove_ui(recentFilesMergeId);
        uiManager->ensure_update(); // the old items let go of their actions
    }
    RemoveGeneratedActions("Rcn");
    recentFilesMergeId = uiManager->new_merge_id();
    const auto place = placeholderPaths.find("Rcnt");
    for (size_t i = 0; i < paths.size(); ++i) {
        const std::string name = "Rcn" + std::to_string(i);
        AddGeneratedAction(name, MenuLabelText(GFileRef(paths[i], 0).GetFileName()),
                           sigc::bind(sigc::mem_fun(*this, &LXMenuManager::RecentSelectionHandler),
                                      static_cast<uint32_t>(i)));
        if (place != placeholderPaths.end())
            uiManager->add_ui(recentFilesMergeId, place->second, name, name, Gtk::UI_MANAGER_MENUITEM, false);
    }
    uiManager->ensure_update();
}

void LXMenuManager::RecentSelectionHandler(uint32_t position) {
    const GApplicationBrain* app = GetApplicationBrain();
    const GPreferences* prefs = app != nullptr ? app->GetPreferences() : nullptr;
    const std::vector<std::wstring> paths =
        prefs != nullptr ? prefs->GetRecentFileNames() : std::vector<std::wstring>();
    // The list changed since the menu was built.
    if (position >= paths.size()) {
        GTRACE(L"No recent file at position " + std::to_wstring(position));
        return;
    }
    if (!paths[position].empty())
        OnRecentFileChosen(paths[position]);
}

void LXMenuManager::UpdatePagesPopup() {
    if (!uiManager)
        return;
    std::vector<std::wstring> labels;
    uint32_t current = 0;
    if (const GDocument* document = CurrentDocument()) {
        for (uint32_t i = 0; i < document->GetPageCount(); ++i)
            labels.push_back(document->GetPageMenuText(i));
        current = document->GetCurrentPageIndex();
    }
    // Rebuilt when the pages, the current page or a check mark changed (choosing the checked entry
    // unchecks it).
    if (labels == fPagesShown && current == fPageCheckedShown && PageChecksFollow(current))
        return;
    fPagesShown = labels;
    fPageCheckedShown = current;
    if (pagesMergeId != 0) {
        uiManager->remove_ui(pagesMergeId);
        uiManager->ensure_update(); // the old items let go of their actions
    }
    RemoveGeneratedActions("PAP");
    pagesMergeId = uiManager->new_merge_id();
    std::vector<std::string> places;
    if (const auto place = placeholderPaths.find("Goto"); place != placeholderPaths.end())
        places.push_back(place->second);
    places.push_back("/PagesPopup/PagesPopup_place");
    for (size_t i = 0; i < labels.size(); ++i) {
        const std::string name = "PAP" + std::to_string(i);
        // Checked as it is made: setting the mark later would choose the page.
        Glib::RefPtr<Gtk::ToggleAction> action =
            Gtk::ToggleAction::create(name, MenuLabelText(labels[i]), "", i == current);
        MarkGeneratedItem(action);
        fGeneratedGroup->add(action,
                             sigc::bind(sigc::mem_fun(*this, &LXMenuManager::OnPageChosen), uint32_t(i)));
        for (const std::string& place : places)
            uiManager->add_ui(pagesMergeId, place, name, name, Gtk::UI_MANAGER_AUTO, false);
    }
    uiManager->ensure_update();
}

bool LXMenuManager::PageChecksFollow(uint32_t current) const {
    for (size_t i = 0; i < fPagesShown.size(); ++i) {
        auto action = Glib::RefPtr<Gtk::ToggleAction>::cast_dynamic(
            fGeneratedGroup->get_action("PAP" + std::to_string(i)));
        if (!action || action->get_active() != (i == current))
            return false;
    }
    return true;
}
