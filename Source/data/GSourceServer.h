#pragma once
// The singleton (object ID 13) that owns every data source of the open document: its sources are its
// children, so they live exactly as long as the document. A source made for the server has the
// server as parent from construction on and becomes a child through AddSource.
//
// GUI thread only.

#include "core/GStdObject.h"

class GSourceServer : public GStdObject {
public:
    explicit GSourceServer(GStdObject* parent);
    // Deletes every source (DeleteAllSources).
    ~GSourceServer() override;

    // Message 57 goes to the sources; any other is offered to the sources in order, then to the base.
    int32_t Message(int32_t messageID, void* data) override;
    // The object's debug text, then the sources'.
    void DebugTrace() override;

    // Unlinks and deletes the sources, front first.
    void DeleteAllSources();
};

// The live source server; null when there is none.
GSourceServer* GetSourceServer();

// Appends the source to the server's children and makes the server its parent, unless the source or
// the server is missing or an object with the source's ID is already below the server.
void AddSource(GSourceServer* server, GStdObject* source);
