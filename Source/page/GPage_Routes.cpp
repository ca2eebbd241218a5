// The page commands whose work comes with the page's arrangement, clipboard, option editing,
// analysis and graph code. Until those parts are in place each keeps its name and does the least
// that holds: nothing changes where the work is not done yet.
#include "page/GPage.h"

#include "core/GObjectTypes.h"
#include "page/GPageHost.h"
#include "page/GUIObject.h"

#include <algorithm>

void GPage::AutoArrangeCommand() {
    if (GPageHost* host = GetPageHost()) {
        host->RecordUndoStep(L"IDSX_AUTOARRANGE", false);
        host->SetDocumentModified();
    }
    RequestAutoArrange();
}

void GPage::ApplyReplayWindowState() {}

void GPage::XLinkObjects(const std::vector<uint32_t>& ids) {
    for (uint32_t id : ids)
        if (GUIObject* object = GetPageObjectByID(id))
            object->AddXLinkIDs(ids);
}

void GPage::YLinkObjects(const std::vector<uint32_t>& ids) {
    for (uint32_t id : ids)
        if (GUIObject* object = GetPageObjectByID(id))
            object->AddYLinkIDs(ids);
}

void GPage::UnlinkObjects(const std::vector<uint32_t>& ids) {
    for (uint32_t id : ids) {
        if (GUIObject* object = GetPageObjectByID(id)) {
            object->UnlinkX();
            object->UnlinkY();
        }
    }
    InvalidateAll();
}

std::vector<uint32_t> GPage::GetYLinkableIDs(bool /*onlyLinkable*/) const {
    std::vector<uint32_t> ids;
    for (GUIObject* object : GetListOfSelected())
        if (object->HasValueScale())
            ids.push_back(object->GetID());
    return ids;
}

bool GPage::DeleteEmptyAutoCreatedObjects() {
    std::vector<uint32_t> ids;
    for (GUIObject* object : GetUIObjectList())
        if (object->IsAutoCreated() && object->IsEmpty())
            ids.push_back(object->GetID());
    if (ids.empty())
        return false;
    DeleteGUIObjects(ids);
    return true;
}

bool GPage::DeleteAutoCreatedText() {
    return false;
}

std::vector<uint32_t> GPage::GetGraphIDsWithXColumn(uint32_t /*columnID*/) const {
    return {};
}

void GPage::OnSetTableActive() {}
