/*
 * Builds detached copies of document graphs under one holder and tears them down again.
 * CreatePreviewGraph resolves the holder and the source, has the factory make an object of the
 * source's type, copies the source into it and passes it to CommonPreviewGraphInit, which joins it
 * to the holder; narrowing to one column comes last. The functions look the holder up anew on each
 * call, so it must exist before the first preview is asked for.
 */
#include "page/GTemporaryObjects.h"

#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "page/GPage.h"
#include "page/GPageHost.h"
#include "page/GPageObjectFactory.h"
#include "page/graph/GUIGraph2D.h"

namespace {

GStdObject* Holder(const wchar_t* operation) {
    GStdObject* holder = GetObjectByID(kTypeTemporaryObjects);
    // A missing holder is reported under the caller's name and still returned as null, so callers
    // test the result.
    GASSERT(holder != nullptr, operation);
    return holder;
}

} // namespace

GTemporaryObjects::GTemporaryObjects(GStdObject* parent) : GStdObject(kTypeTemporaryObjects, parent) {
    // The qualified call goes past the override below, which would offer the message to the
    // children.
    GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr);
}

int32_t GTemporaryObjects::Message(int32_t messageID, void* data) {
    return MessageToAllChildren(messageID, data, false);
}

GUIGraph2D* CreatePreviewGraph(uint32_t sourceGraphID, uint32_t columnID, bool rightAxis, const GRect& bounds,
                               SPlatformWidget* hostWidget, GXPlatformDlg* dialog) {
    if (GPage* page = GetHostCurrentPage())
        page->Message(kMsgPagePredictOff, nullptr);
    GStdObject* holder = Holder(L"CreatePreviewGraph");
    auto* source = dynamic_cast<GUIGraph2D*>(GetObjectByID(sourceGraphID));
    if (holder == nullptr || source == nullptr)
        return nullptr;
    GStdObject* made = CreateObjectOfType(source->GetType(), holder);
    auto* graph = dynamic_cast<GUIGraph2D*>(made);
    if (!GASSERT(graph != nullptr, L"CreatePreviewGraph")) {
        delete made;
        return nullptr;
    }
    // CommonPreviewGraphInit does the matching raise after it has joined the graph to the holder.
    graph->GStdObject::Message(kMsgLowerBroadcastLevel, nullptr);
    graph->Copy(source);
    CommonPreviewGraphInit(*graph, bounds, hostWidget, dialog);
    if (columnID != 0) {
        graph->ClearAxisColumnLists();
        graph->AddYColumn(columnID, 0);
        if (rightAxis)
            graph->AddRightYAxisColumn(columnID);
    }
    return graph;
}

void CommonPreviewGraphInit(GUIGraph2D& graph, const GRect& bounds, SPlatformWidget* hostWidget,
                            GXPlatformDlg* dialog) {
    GStdObject* holder = Holder(L"CommonPreviewGraphInit");
    if (holder == nullptr)
        return;
    graph.mShowPoints = false;
    graph.mShowLegend = false;
    graph.mShowTangent = false;
    graph.mShowCursorStatus = false;
    graph.mShowCursorDelta = false;
    graph.SetHost(dialog, hostWidget);
    graph.DisableAxisTitleAreas();
    graph.mTitle = GetStringByKey(L"IDSX_BLANK");
    holder->InsertObject(&graph);
    graph.GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr);
    graph.SetXBounds(bounds);
    graph.Broadcast(kMsgGraphBoundsSet, &graph);
    graph.SetSelected(false);
}

void DestroyPreviewGraph() {
    GStdObject* holder = Holder(L"DestroyPreviewGraph");
    if (holder == nullptr)
        return;
    holder->DeleteAllChildren();
    // Comes after the deletion, because until then the IDs of the previews still name objects.
    SendAppMessage(kMsgPurgeListeners, nullptr);
}
