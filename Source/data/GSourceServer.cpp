#include "data/GSourceServer.h"

#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"

GSourceServer::GSourceServer(GStdObject* parent) : GStdObject(kTypeSourceServer, parent) {}

GSourceServer::~GSourceServer() {
    DeleteAllSources();
}

void GSourceServer::DeleteAllSources() {
    while (GetChildCount() > 0) {
        GStdObject* source = GetChildAtIndex(0);
        RemoveChildByID(source->GetID());
        delete source;
    }
}

int32_t GSourceServer::Message(int32_t messageID, void* data) {
    if (messageID == kMsgDebugTrace) {
        MessageToAllChildren(messageID, data);
        return 0;
    }
    int32_t answer = MessageToAllChildren(messageID, data);
    if (answer != 0)
        return answer;
    return GStdObject::Message(messageID, data);
}

void GSourceServer::DebugTrace() {
    GStdObject::DebugTrace();
    MessageToAllChildren(kMsgDebugTrace, nullptr);
}

GSourceServer* GetSourceServer() {
    return dynamic_cast<GSourceServer*>(GetObjectByID(kTypeSourceServer));
}

void AddSource(GSourceServer* server, GStdObject* source) {
    if (!server || !source || FindDescendantByID(server, source->GetID()))
        return;
    server->InsertObject(source);
}
