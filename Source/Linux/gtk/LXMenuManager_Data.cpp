// The Data menu's generated sub-menus: the data world's data sets and column names, rebuilt with the
// menu, and the handlers that look their entry up again when it is chosen and send its message.
#include "Linux/gtk/LXMenuManager.h"

#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"
#include "data/GDataWorld.h"

#include <cstdio>

namespace {

// The seven sub-menus in the order they are built: their code, entry prefix and list.
enum EDataList : size_t {
    kShowable,
    kHideable,
    kExposedOptions,
    kExposedSort,
    kDeletable,
    kColumnOptions,
    kDeletableColumns,
    kDataListCount
};

struct SDataSubMenu {
    const char* code;
    const char* prefix;
};

constexpr SDataSubMenu kDataSubMenus[kDataListCount] = {
    {"ShDS", "DDS"}, {"HdDS", "DDH"}, {"DSOp", "DDO"}, {"StDS", "DSO"},
    {"DlDS", "DDE"}, {"ColO", "DCO"}, {"DelC", "DEC"},
};

GDataWorld* CurrentDataWorld() {
    GApplicationBrain* app = GetApplicationBrain();
    return app != nullptr ? app->GetDataWorld() : nullptr;
}

std::vector<std::wstring> DataList(const GDataWorld& world, size_t list) {
    switch (list) {
    case kShowable:
        return world.GetShowableDataSetNames();
    case kHideable:
        return world.GetHideableDataSetNames();
    case kExposedOptions:
    case kExposedSort:
        return world.GetExposedDataSetNames();
    case kDeletable:
        return world.GetDeletableDataSetNames(true);
    case kColumnOptions:
        return world.GetUniqueColumnNames(true, false, false);
    default:
        return world.GetUniqueColumnNames(false, false, true);
    }
}

// The data world of a chosen entry; a document closed meanwhile is traced and the entry does nothing.
GDataWorld* HandlerDataWorld(const char* handler) {
    GDataWorld* world = CurrentDataWorld();
    if (world == nullptr)
        GTRACE(UTF8ToWideString(handler) + L": no data world, nothing is sent");
    return world;
}

// The name at the position, or false when the list no longer reaches it.
bool NameAt(const std::vector<std::wstring>& names, uint32_t position, std::wstring& name) {
    if (position >= names.size())
        return false;
    name = names[position];
    return true;
}

} // namespace

void LXMenuManager::UseGeneratedAction(const std::string& name, const std::string& label,
                                       const sigc::slot<void>& handler) {
    Glib::RefPtr<Gtk::Action> action = fGeneratedGroup->get_action(name);
    if (action) {
        const Glib::ustring current = action->property_label();
        if (current != label)
            action->property_label() = label;
    } else {
        action = AddGeneratedAction(name, label, handler);
    }
    action->set_sensitive(true);
}

void LXMenuManager::SetupDataMenus() {
    if (!uiManager)
        return;
    const GDataWorld* world = CurrentDataWorld();
    std::vector<std::vector<std::wstring>> lists;
    if (world != nullptr)
        for (size_t list = 0; list < kDataListCount; ++list)
            lists.push_back(DataList(*world, list));
    // The menu is refreshed twice a second: an unchanged world keeps the entries it has.
    if (lists == fDataMenusShown && (dataMenusMergeId != 0 || lists.empty()))
        return;
    fDataMenusShown = lists;
    if (dataMenusMergeId != 0)
        uiManager->remove_ui(dataMenusMergeId);
    if (world == nullptr) {
        uiManager->ensure_update();
        return; // the merge id stays: removing it again is harmless
    }
    dataMenusMergeId = uiManager->new_merge_id();
    using Handler = void (LXMenuManager::*)(uint32_t);
    static constexpr Handler kHandlers[kDataListCount] = {
        &LXMenuManager::ShowDataSetHandler,    &LXMenuManager::HideDataSetHandler,
        &LXMenuManager::DataSetOptionsHandler, &LXMenuManager::SortDataSetHandler,
        &LXMenuManager::DeleteDataSetHandler,  &LXMenuManager::ColumnOptionsHandler,
        &LXMenuManager::DeleteColumnHandler,
    };
    for (size_t list = 0; list < kDataListCount; ++list) {
        const auto place = placeholderPaths.find(kDataSubMenus[list].code);
        for (size_t i = 0; i < lists[list].size(); ++i) {
            const auto position = static_cast<uint32_t>(i);
            const std::string name = kDataSubMenus[list].prefix + std::to_string(position);
            UseGeneratedAction(name, MenuLabelText(lists[list][i]),
                               sigc::bind(sigc::mem_fun(*this, kHandlers[list]), position));
            // Without its sub-menu in the menu file the entry has nowhere to go.
            if (place != placeholderPaths.end())
                uiManager->add_ui(dataMenusMergeId, place->second, name, name, Gtk::UI_MANAGER_AUTO, false);
        }
    }
    uiManager->ensure_update();
}

void LXMenuManager::ShowDataSetHandler(uint32_t position) {
    std::printf("ShowDataSetHandler %u called\n", position);
    std::wstring name;
    if (const GDataWorld* world = HandlerDataWorld(__func__))
        if (NameAt(world->GetShowableDataSetNames(), position, name))
            SendApp(kMsgDWShowDataSet, &name);
}

void LXMenuManager::HideDataSetHandler(uint32_t position) {
    std::printf("HideDataSetHandler %u called\n", position);
    std::wstring name;
    if (const GDataWorld* world = HandlerDataWorld(__func__))
        if (NameAt(world->GetHideableDataSetNames(), position, name))
            SendApp(kMsgDWHideDataSet, &name);
}

// The data world takes the data set of its options and sort commands as a list holding its ID.
void LXMenuManager::DataSetOptionsHandler(uint32_t position) {
    std::printf("DataSetOptionsHandler %u called\n", position);
    std::wstring name;
    if (const GDataWorld* world = HandlerDataWorld(__func__))
        if (NameAt(world->GetExposedDataSetNames(), position, name)) {
            std::vector<uint32_t> ids = {world->GetDataSetID(name)};
            SendApp(kMsgDWEditDataSet, &ids);
        }
}

void LXMenuManager::SortDataSetHandler(uint32_t position) {
    std::printf("SortDataSetHandler %u called\n", position);
    std::wstring name;
    if (const GDataWorld* world = HandlerDataWorld(__func__))
        if (NameAt(world->GetExposedDataSetNames(), position, name)) {
            std::vector<uint32_t> ids = {world->GetDataSetID(name)};
            SendApp(kMsgDWSortDataSet, &ids);
        }
}

void LXMenuManager::DeleteDataSetHandler(uint32_t position) {
    std::printf("DeleteDataSetHandler %u called\n", position);
    std::wstring name;
    if (const GDataWorld* world = HandlerDataWorld(__func__))
        if (NameAt(world->GetDeletableDataSetNames(true), position, name)) {
            uint32_t id = world->GetDataSetID(name);
            std::vector<uint32_t> ids = {id};
            SendApp(kMsgDWDeleteAndRebuild, &ids);
            SendApp(kMsgDataSetDeleted, &id);
        }
}

void LXMenuManager::ColumnOptionsHandler(uint32_t position) {
    std::printf("ColumnOptionsHandler %u called\n", position);
    std::wstring name;
    if (const GDataWorld* world = HandlerDataWorld(__func__))
        if (NameAt(world->GetUniqueColumnNames(true, false, false), position, name)) {
            std::vector<uint32_t> ids = world->FindColumnsByName(name);
            SendApp(kMsgDWEditColumns, &ids);
        }
}

void LXMenuManager::DeleteColumnHandler(uint32_t position) {
    std::printf("DeleteColumnHandler %u called\n", position);
    std::wstring name;
    if (const GDataWorld* world = HandlerDataWorld(__func__))
        if (NameAt(world->GetUniqueColumnNames(false, false, true), position, name)) {
            std::vector<uint32_t> ids = world->FindColumnsByName(name);
            SendApp(kMsgDWDeleteAndRebuild, &ids);
        }
}
