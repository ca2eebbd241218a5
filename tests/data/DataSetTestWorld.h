#pragma once
// A small live document for the data-set tests: an application object that records the
// application messages it receives, the data world, and the source server.

#include "DataTestWorldSupport.h"

#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GSourceServer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class RecordingApp : public GStdObject {
public:
    RecordingApp() : GStdObject(kTypeAppBrain, nullptr) {}
    int32_t Message(int32_t messageID, void* data) override {
        fMessages.push_back(messageID);
        if (messageID == kMsgAppNewDataObjects && data != nullptr)
            fNewObjects = *static_cast<std::vector<uint32_t>*>(data);
        return 0;
    }
    std::vector<int32_t> fMessages;
    std::vector<uint32_t> fNewObjects;
};

struct DataSetTestWorld {
    DataSetTestWorld()
        : app(std::make_unique<RecordingApp>()),
          document(std::make_unique<GStdObject>(kTypeDocument, app.get())),
          world(std::make_unique<GDataWorld>(app.get())), server(std::make_unique<GSourceServer>(app.get())) {
    }
    ~DataSetTestWorld() {
        // Sources go before the columns they name, the columns before the application.
        server.reset();
        world.reset();
        document.reset();
        app.reset();
    }

    GDataSet* NewSet(const std::wstring& name) { return world->CreateDataSet(name); }

    // A column added without colour choice, with the given cells appended as numbers.
    GColumn* AddPlainColumn(GDataSet* set, const std::wstring& name, const std::vector<double>& values = {}) {
        return AddNumberColumn(set, name, values);
    }

    std::unique_ptr<RecordingApp> app;
    std::unique_ptr<GStdObject> document; // stands in for the open document
    std::unique_ptr<GDataWorld> world;
    std::unique_ptr<GSourceServer> server;
};
