// A page for the GUI tests: an application with a data world and a document holding one 8 x 6 page,
// installed as the current page of a page host that records undo steps. Going, it takes the objects
// down and puts the previous host back.
#pragma once

#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "data/GDataWorld.h"
#include "page/GPage.h"
#include "page/GPageHost.h"

#include <memory>
#include <string>
#include <vector>

class GuiRecordingPageHost : public GPageHost {
public:
    GPage* GetCurrentPage() override { return page; }
    void RecordUndoStep(const std::wstring& nameKey, bool) override { undoSteps.push_back(nameKey); }
    bool IsBrainWaitingForUser() override { return false; }
    void SetDocumentModified() override {}
    bool MovesTableSelectionDown() override { return down; }
    GPage* page = nullptr;
    std::vector<std::wstring> undoSteps;
    bool down = false;
};

class GuiPageWorld {
public:
    GuiPageWorld() {
        app = std::make_unique<GStdObject>(kTypeAppBrain, nullptr);
        world = new GDataWorld(app.get());
        app->InsertObject(world);
        document = new GStdObject(kTypeDocument, app.get());
        app->InsertObject(document);
        page = new GPage(document);
        document->InsertObject(page);
        page->SetPageBounds(GRect(0.0, 0.0, 8.0, 6.0));
        host.page = page;
        fPreviousHost = SetPageHost(&host);
    }
    ~GuiPageWorld() {
        app.reset();
        SetPageHost(fPreviousHost);
    }
    GuiPageWorld(const GuiPageWorld&) = delete;
    GuiPageWorld& operator=(const GuiPageWorld&) = delete;

    GuiRecordingPageHost host;
    std::unique_ptr<GStdObject> app;
    GDataWorld* world = nullptr;
    GStdObject* document = nullptr;
    GPage* page = nullptr;

private:
    GPageHost* fPreviousHost = nullptr;
};
