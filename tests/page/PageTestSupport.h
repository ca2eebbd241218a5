#pragma once
// A live page for the page tests: a stand-in application object that records the messages it is
// sent, a document object holding one 8 by 6 page, and a page host that answers that page as the
// current one and records the undo steps asked for, and a page widget that records what the page
// asks of it.

#include "RecordingDrawingTarget.h"
#include "TestSupport.h"

#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "page/GPage.h"
#include "page/GPageHost.h"
#include "page/GUIObject.h"
#include "page/GXPageWidget.h"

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
    bool GetReplayWindowRect(GIntRect& rect) override {
        if (fReplayWindow)
            rect = fReplayWindowRect;
        return fReplayWindow;
    }

    GPage* fPage = nullptr;
    std::vector<std::pair<std::wstring, bool>> fUndoSteps;
    bool fWaiting = false;
    int fModified = 0;
    bool fReplayWindow = false;
    GIntRect fReplayWindowRect;
};

// A page widget that notes every call ("show", "hide", "tip:<text>", "untip") and has a fixed
// rectangle.
class RecordingPageWidget : public GXPageWidget {
public:
    explicit RecordingPageWidget(std::vector<std::wstring>& calls, const GIntRect& bounds)
        : fCalls(calls), fBounds(bounds) {}
    void Show() override { fCalls.push_back(L"show"); }
    void Hide() override { fCalls.push_back(L"hide"); }
    void SetTooltip(const std::wstring& text) override { fCalls.push_back(L"tip:" + text); }
    void HideTooltip() override { fCalls.push_back(L"untip"); }
    GIntRect GetBounds() const override { return fBounds; }

private:
    std::vector<std::wstring>& fCalls;
    GIntRect fBounds;
};

// Gives every page made in its scope a recording widget writing into calls.
class StRecordingPageWidgets {
public:
    StRecordingPageWidgets(std::vector<std::wstring>& calls, const GIntRect& bounds)
        : fPrevious(SetPageWidgetMaker(
              [&calls, bounds](GPage&) { return std::make_unique<RecordingPageWidget>(calls, bounds); })) {}
    ~StRecordingPageWidgets() { SetPageWidgetMaker(std::move(fPrevious)); }
    StRecordingPageWidgets(const StRecordingPageWidgets&) = delete;
    StRecordingPageWidgets& operator=(const StRecordingPageWidgets&) = delete;

private:
    GXPageWidgetMaker fPrevious;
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
