/*
 * Fetches the application's selection into a collector, lets the command append its new columns to
 * it, and sends the result back. The new IDs go out only when the command returned true, before
 * the rebuild and the selection message.
 */
#include "data/GDataWorld_NewColumns.h"

#include "core/GMessageIDs.h"
#include "core/GStdObject.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "data/OSClipboard.h"

#include <new>

void SNewColumns::Add(GColumn* column, const GDataSet* set) {
    column->SetVisible(set->IsVisible());
    m_newIDs.push_back(column->GetID());
    m_selection.m_objectIDs.push_back(column->GetID());
    m_selection.m_dataSetIDs.push_back(set->GetID());
}

void RunNewColumnsCommand(GStdObject* world, const std::function<bool(SNewColumns&)>& command) {
    SNewColumns added;
    SendAppMessage(kMsgAppGetSelection, &added.m_selection);
    try {
        if (command(added)) {
            SendAppMessage(kMsgAppNewDataObjects, &added.m_newIDs);
            world->Broadcast(kMsgObjectRead, world);
        }
    } catch (const std::bad_alloc& failure) {
        OSNoteBadAlloc(failure);
        MessageBox(L"Memory Exception.");
    }
    // Also reached after a cancel or std::bad_alloc; another exception type leaves the function
    // before these two messages.
    SendAppMessage(kMsgAppRebuildDataBrowser, nullptr);
    SendAppMessage(kMsgAppSetSelection, &added.m_selection);
}
