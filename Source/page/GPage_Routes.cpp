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
