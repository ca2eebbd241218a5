// Look-ups in the menu records and the menu texts built at run time.
#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/GDynamicMenus.h"
#include "app/GMenuCommands.h"
#include "app/GPreferences.h"
#include "collect/brain/GKDXBrain.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Names.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"

namespace {

// Finds menu records by name or by code with two depth-first searches, and builds the texts of
// entries that depend on the document. Both searches hand back pointers into the list they were
// given, so a result is good only while that record exists. Path and submenu queries use the
// search by name. GetTextForMenuItem goes through GetMenuTextByID to the search by code, then
// replaces the record's text for four codes when there is a document. Tool bars and context menus
// are matched by name at their top level, the first match winning.
const SDynamicMenuItem* FindByName(const SDynamicMenuList& list, const std::wstring& name,
                                   std::vector<int32_t>* path) {
    for (size_t i = 0; i < list.size(); ++i) {
        const SDynamicMenuItem& record = *list[i];
        // The index goes in before the record is tested, so on a match the path already ends with
        // the match's own position: a hit on the second child of the third top record leaves {2,
        // 1}.
        if (path != nullptr)
            path->push_back(static_cast<int32_t>(i));
        if (record.name == name)
            return &record;
        if (const SDynamicMenuItem* found = FindByName(record.children, name, path))
            return found;
        // Neither the record nor its subtree matched, so its index comes off again. Without this
        // the path would collect the indices of dead branches; with it a failed search leaves the
        // path as it came in.
        if (path != nullptr)
            path->pop_back();
    }
    return nullptr;
}

const SDynamicMenuItem* FindByCode(const SDynamicMenuList& list, const std::wstring& code) {
    for (const auto& record : list) {
        if (record->idText == code)
            return record.get();
        if (const SDynamicMenuItem* found = FindByCode(record->children, code))
            return found;
    }
    return nullptr;
}

} // namespace

// On a miss only *found is written; name and hotKey keep what the caller put there.
void GetMenuTextByID(const SDynamicMenuList& list, const std::wstring& idText, std::wstring* name,
                     std::wstring* hotKey, bool* found) {
    if (!GASSERT(name != nullptr && hotKey != nullptr && found != nullptr,
                 L"GetMenuTextByID needs its outputs"))
        return;
    const SDynamicMenuItem* record = FindByCode(list, idText);
    *found = record != nullptr;
    if (record != nullptr) {
        *name = record->name;
        *hotKey = record->hotKey;
    }
}

// The answer points at the items inside fToolBars and must not outlive them. Null means no tool
// bar of that name, while a tool bar without items gives an empty vector.
const std::vector<SDynamicToolBarItem>* GDynamicMenus::FindToolBarItems(const std::wstring& name) const {
    for (const SDynamicToolBar& toolBar : fToolBars)
        if (toolBar.name == name)
            return &toolBar.items;
    return nullptr;
}

const std::vector<SDynamicToolBarItem>* GDynamicMenus::GetMainToolBar() const {
    return FindToolBarItems(MenuKeyword::kMainToolBar);
}
const std::vector<SDynamicToolBarItem>* GDynamicMenus::GetSecondaryToolBar() const {
    return FindToolBarItems(MenuKeyword::kSecondaryToolBar);
}
const std::vector<SDynamicToolBarItem>* GDynamicMenus::GetVariableToolBar() const {
    return FindToolBarItems(MenuKeyword::kVariableToolBar);
}
const std::vector<SDynamicToolBarItem>* GDynamicMenus::GetDatrionLiteToolBar() const {
    return FindToolBarItems(MenuKeyword::kDatrionLiteToolBar);
}
const std::vector<SDynamicToolBarItem>* GDynamicMenus::GetLiteCompatibilityToolBar() const {
    return FindToolBarItems(MenuKeyword::kLiteCompatibilityToolBar);
}

const SDynamicMenuItem* GDynamicMenus::FindContextMenu(const std::wstring& name) const {
    for (const auto& menu : fContextMenus)
        if (menu->name == name)
            return menu.get();
    return nullptr;
}

bool GDynamicMenus::GetMenuItemPath(const std::wstring& name, std::vector<int32_t>* path,
                                    const std::wstring* contextMenu) const {
    // The search fills a local path, so the caller's vector is untouched on false and replaced,
    // not appended to, on true. For a context menu the indices start at its children, without the
    // menu's own position.
    std::vector<int32_t> found;
    const SDynamicMenuList* list = &fMenuBar;
    if (contextMenu != nullptr) {
        const SDynamicMenuItem* menu = FindContextMenu(*contextMenu);
        if (menu == nullptr)
            return false;
        list = &menu->children;
    }
    if (FindByName(*list, name, &found) == nullptr)
        return false;
    if (path != nullptr)
        *path = found;
    return true;
}

// An unknown name also answers true, with the three lists empty, just like a menu without
// children; false means only that an output was null.
bool GDynamicMenus::GetSubMenuList(const std::wstring& name, std::vector<std::wstring>* names,
                                   std::vector<int32_t>* ids, std::vector<std::wstring>* idTexts) const {
    if (!GASSERT(names != nullptr && ids != nullptr && idTexts != nullptr,
                 L"GetSubMenuList needs its outputs"))
        return false;
    names->clear();
    ids->clear();
    idTexts->clear();
    const SDynamicMenuItem* menu = FindByName(fMenuBar, name, nullptr);
    if (menu == nullptr)
        return true;
    for (const auto& child : menu->children) {
        names->push_back(child->name);
        ids->push_back(child->id);
        idTexts->push_back(child->idText);
    }
    return true;
}

std::wstring GDynamicMenus::GetTextForMenuItem(const std::wstring& code) const {
    std::wstring text;
    std::wstring hotKey;
    bool found = false;
    GetMenuTextByID(fMenuBar, code, &text, &hotKey, &found);
    // A miss is only traced: the text stays empty, and the codes below can still build theirs.
    if (!found)
        GTRACE(L"No menu entry has the code " + code);

    GApplicationBrain* application = GetApplicationBrain();
    GDocument* document = application != nullptr ? application->GetDocument() : nullptr;
    // Without a document the record's own name is the answer. Past this point application cannot
    // be null, since the document came from it, so the branches below use it unchecked.
    if (document == nullptr)
        return text;

    if (code == MenuCode::kFileSettings) {
        text = GetStringByKey(L"IDSX_FILE_SETTINGS_MENU_TEXT") +
               GetFileNameWithoutExtension(GetDocumentFileName(document)) + GetStringByKey(L"IDSX_ELLIPSIS");
    } else if (code == MenuCode::kUndo) {
        if (application->GetUndoCount() > 0) {
            text = application->GetUndoMenuText();
        } else {
            const GPreferences* prefs = GApplicationBrain::GetAppPrefs();
            const bool noLevels = prefs != nullptr && prefs->m_nUndoLevels == 0;
            text = GetStringByKey(noLevels ? L"IDSX_CANT_UNDO_LEVELS_0" : L"IDSX_CANT_UNDO");
        }
    } else if (code == MenuCode::kRedo) {
        text = application->GetRedoCount() > 0 ? application->GetRedoMenuText()
                                               : GetStringByKey(L"IDSX_CANT_REDO");
    } else if (code == MenuCode::kSwitchTemperature) {
        text = GetStringByKey(L"IDSX_MENU_EXPERIMENT_SWITCH");
        // The cast gives null when there is no brain, and the target then counts as 0, which keeps
        // the neutral switch text set above. Only 2 and 3 name a scale.
        auto* brain = dynamic_cast<GKDXBrain*>(GetObjectByID(kTypeKDXBrain));
        const int32_t target = brain != nullptr ? brain->GetTemperatureSwitchTarget() : 0;
        if (target == 2)
            text = GetStringByKey(L"IDSX_MENU_EXPERIMENT_SWITCH_TO_CELSIUS");
        else if (target == 3)
            text = GetStringByKey(L"IDSX_MENU_EXPERIMENT_SWITCH_TO_FARENHEIGHT");
    }
    return text;
}
