#pragma once
// A live page for the page tests: a stand-in application object that records the messages it is
// sent, a document object holding one 8 by 6 page, and a page host that answers that page as the
// current one and records the undo steps asked for.

#include "RecordingDrawingTarget.h"
#include "TestSupport.h"

#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "page/GPage.h"
#include "page/GPageHost.h"
#include "page/GUIObject.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The application object (ID 2): records messages and answers from a table (0 otherwise).
class TestApplication : public GStdObject {
public:
    TestApplication() : GStdObject(kTypeAppBrain, nullptr) {}
    int32_t Message(int32_t messageID, void* data) override {
        fMessages.push_back(messageID);
        const auto found = fAnswers.find(messageID);
        return found != fAnswers.end() ? found->second : GStdObject::Message(messageID, data);
    }
    std::vector<int32_t> fMessages;
    std::map<int32_t, int32_t> fAnswers;
};

class TestPageHost : public GPageHost {
public:
    GPage* GetCurrentPage() override { return fPage; }
    void RecordUndoStep(const std::wstring& nameKey, bool dataIncluded) override {
        fUndoSteps.emplace_back(nameKey, dataIncluded);
    }
    bool IsBrainWaitingForUser() override { return fWaiting; }
    void SetDocumentModified() override { ++fModified; }

    GPage* fPage = nullptr;
    std::vector<std::pair<std::wstring, bool>> fUndoSteps;
    bool fWaiting = false;
    int fModified = 0;
};

// A page object with nothing of its own (a rectangle by its type).
class PlainObject : public GUIObject {
public:
    explicit PlainObject(GStdObject* parent, int32_t type = kTypePageRectangle) : GUIObject(type, parent) {
        GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr);
    }
};

// A page object that records its messages and answers chosen ones with 1.
class RecordingObject : public GUIObject {
public:
    explicit RecordingObject(GStdObject* parent) : GUIObject(kTypePageRectangle, parent) {
        GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr);
    }
    int32_t Message(int32_t messageID, void* data) override {
        fMessages.push_back(messageID);
        if (fAnswerOne.count(messageID) != 0)
            return 1;
        return GUIObject::Message(messageID, data);
    }
    std::vector<int32_t> fMessages;
    std::map<int32_t, bool> fAnswerOne;
};

class PageWorld {
public:
    explicit PageWorld(double width = 8.0, double height = 6.0) {
        fApp = std::make_unique<TestApplication>();
        fDocument = std::make_unique<GStdObject>(kTypeDocument, fApp.get());
        fPage = new GPage(fDocument.get());
        fDocument->InsertObject(fPage);
        fPage->SetPageBounds(GRect(0.0, 0.0, width, height));
        fHost.fPage = fPage;
        fPreviousHost = SetPageHost(&fHost);
    }
    ~PageWorld() {
        fDocument.reset();
        SetPageHost(fPreviousHost);
    }
    PageWorld(const PageWorld&) = delete;
    PageWorld& operator=(const PageWorld&) = delete;

    // A new object of the class on the page, at the bounds (left, top, right, bottom).
    template <class T> T* Add(const GRect& bounds) {
        auto* object = new T(fPage);
        fPage->InsertObject(object);
        object->SetXBounds(bounds);
        return object;
    }
    GPage* Page() const { return fPage; }
    TestApplication& App() { return *fApp; }
    TestPageHost& Host() { return fHost; }

private:
    std::unique_ptr<TestApplication> fApp;
    std::unique_ptr<GStdObject> fDocument;
    GPage* fPage = nullptr;
    TestPageHost fHost;
    GPageHost* fPreviousHost = nullptr;
};
