#pragma once
// The application object (ID 2) for the data tests: it owns the data world, the source server, a
// stand-in document (ID 5) and the holder of temporary objects as the controller does, plays the
// document and the controller for the data layer through its test host (undo steps, settings), and
// passes the application messages on as the controller's routing does for what the data layer
// sends: the data browser's ids (117, 118, 120, 121, 172 to 174) and the document's 615 reach
// nothing a data test has; every other id goes to the data world, the document, the source server
// and the temporary objects in turn, up to the first non-zero answer.
//
// Tests watch the messages by overriding Message and passing on to this one.

#include "TestDataHost.h"

#include "core/GStdObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GDataWorld;
class GSourceServer;

class TestApplication : public GStdObject {
public:
    TestApplication();
    // The data world goes first, then the document, the source server and the temporary objects;
    // queued messages are dropped.
    ~TestApplication() override;

    int32_t Message(int32_t messageID, void* data) override;
    // The owned objects are not children: as the controller does, these pass the call to each of them
    // (the ID remapping after a paste reaches them so) and answer 0.
    int32_t MessageTaggedTree(int32_t messageID, void* data) override;
    int32_t MessageUntaggedTree(int32_t messageID, void* data) override;

    GDataWorld* GetDataWorld() const { return fDataWorld.get(); }
    GSourceServer* GetSourceServer() const { return fSourceServer.get(); }
    GStdObject* GetDocument() const { return fDocument.get(); }
    GStdObject* GetTemporaryObjects() const { return fTemporaryObjects.get(); }
    TestDataHost& Host() { return fHost; }
    const TestDataHost& Host() const { return fHost; }

    // The undo stack as the controller's menu shows it, and its emptying.
    std::wstring GetUndoMenuText() const { return fHost.UndoMenuText(); }
    void ClearUndoAndRedo() { fHost.undoNames.clear(); }

private:
    // The data world, the document, the source server and the temporary objects, in that order.
    std::vector<GStdObject*> Owned() const;

    TestDataHost fHost;
    std::unique_ptr<GDataWorld> fDataWorld;
    std::unique_ptr<GSourceServer> fSourceServer;
    std::unique_ptr<GStdObject> fTemporaryObjects;
    std::unique_ptr<GStdObject> fDocument;
};
