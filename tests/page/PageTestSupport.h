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
#include "data/GGraphMatch.h"
#include "page/GPage.h"
#include "page/GPageHost.h"
#include "page/GPageViewHost.h"
#include "page/GUIObject.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The application object (ID 2): records messages and answers from a table (0 otherwise).
class PageTestApplication : public GStdObject {
public:
    PageTestApplication() : GStdObject(kTypeAppBrain, nullptr) {}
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
    // The page world keeps no snapshots to compare: the requests are counted.
    void DiscardUndoStepIfUnchanged() override { ++fDiscardRequests; }
    bool IsBrainWaitingForUser() override { return fWaiting; }
    void SetDocumentModified() override { ++fModified; }
    bool GetReplayWindowRect(GIntRect& rect) override {
        if (fReplayWindow)
            rect = fReplayWindowRect;
        return fReplayWindow;
    }
    bool GetCollectionLengthInTimeUnits(double& length) override {
        length = fCollectionLength;
        return fCollectionLength >= 0.0;
    }
    void GetGraphMatchKinds(SGraphMatchSettings& settings) override { settings = fGraphMatchKinds; }
    SGraphMatchSampling GetGraphMatchSampling() override { return fSampling; }
    bool IsPhotogateColumn(uint32_t columnID) override { return fPhotogateColumns.count(columnID) != 0; }

    GPage* fPage = nullptr;
    std::vector<std::pair<std::wstring, bool>> fUndoSteps;
    int fDiscardRequests = 0;
    bool fWaiting = false;
    int fModified = 0;
    bool fReplayWindow = false;
    GIntRect fReplayWindowRect;
    double fCollectionLength = -1.0; // none
    SGraphMatchSettings fGraphMatchKinds;
    SGraphMatchSampling fSampling;
    std::set<uint32_t> fPhotogateColumns;
};

// Page views that note every call ("show", "hide", "tip:<text>", "untip", "cursor:<type>", "focus",
// "menu:<name>", "axismenu:<axis>:<names>"),
// with one fixed rectangle for every page that has a view; installed for its lifetime, so every page
// made in its scope gets a view.
class RecordingPageViews : public GPageViewHost {
public:
    explicit RecordingPageViews(std::vector<std::wstring>& calls, const GIntRect& bounds = GIntRect())
        : fCalls(calls), fBounds(bounds), fPrevious(SetPageViewHost(this)) {}
    ~RecordingPageViews() override { SetPageViewHost(fPrevious); }
    RecordingPageViews(const RecordingPageViews&) = delete;
    RecordingPageViews& operator=(const RecordingPageViews&) = delete;

    void CreatePageView(GPage& page) override { fPages.insert(&page); }
    void DestroyPageView(GPage& page) override { fPages.erase(&page); }
    void ShowPageView(GPage&) override { fCalls.push_back(L"show"); }
    void HidePageView(GPage&) override { fCalls.push_back(L"hide"); }
    void InvalidatePageView(GPage&) override {}
    GRect GetPageViewRect(const GPage& page) const override {
        if (fPages.count(&page) == 0)
            return GRect();
        return GRect(fBounds.left, fBounds.top, fBounds.right, fBounds.bottom);
    }
    void ShowPageViewToolTip(GPage&, const std::wstring& text) override { fCalls.push_back(L"tip:" + text); }
    void HidePageViewToolTip(GPage&) override { fCalls.push_back(L"untip"); }
    void SetCursorType(uint32_t type) override { fCalls.push_back(L"cursor:" + std::to_wstring(type)); }
    void FocusPageView() override { fCalls.push_back(L"focus"); }
    SPlatformMenu* GetRMBMenu(const std::wstring& name) override {
        fCalls.push_back(L"menu:" + name);
        return nullptr;
    }
    // "axismenu:<axis>:" and the names joined by "|"; the graph is kept in fAxisMenuGraphID.
    void PopUpAxisColumnMenu(uint32_t graphID, int32_t axis,
                             const std::vector<std::wstring>& names) override {
        std::wstring call = L"axismenu:" + std::to_wstring(axis) + L":";
        for (size_t i = 0; i < names.size(); ++i)
            call += (i == 0 ? L"" : L"|") + names[i];
        fCalls.push_back(call);
        fAxisMenuGraphID = graphID;
    }
    uint32_t fAxisMenuGraphID = 0;

    bool HasView(const GPage* page) const { return fPages.count(page) != 0; }

private:
    std::vector<std::wstring>& fCalls;
    GIntRect fBounds;
    std::set<const GPage*> fPages;
    GPageViewHost* fPrevious;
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

// A document with one page (width by height page units) over an application of the class; the test
// page host answers that page as the current one.
template <class Application> class PageWorldOf {
public:
    explicit PageWorldOf(double width = 8.0, double height = 6.0) {
        fApp = std::make_unique<Application>();
        fDocument = std::make_unique<GStdObject>(kTypeDocument, fApp.get());
        fPage = new GPage(fDocument.get());
        fDocument->InsertObject(fPage);
        fPage->SetPageBounds(GRect(0.0, 0.0, width, height));
        fHost.fPage = fPage;
        fPreviousHost = SetPageHost(&fHost);
    }
    ~PageWorldOf() {
        fDocument.reset();
        SetPageHost(fPreviousHost);
    }
    PageWorldOf(const PageWorldOf&) = delete;
    PageWorldOf& operator=(const PageWorldOf&) = delete;

    // A new object of the class on the page, at the bounds (left, top, right, bottom).
    template <class T> T* Add(const GRect& bounds) {
        auto* object = new T(fPage);
        fPage->InsertObject(object);
        object->SetXBounds(bounds);
        return object;
    }
    GPage* Page() const { return fPage; }
    Application& App() { return *fApp; }
    TestPageHost& Host() { return fHost; }

private:
    std::unique_ptr<Application> fApp;
    std::unique_ptr<GStdObject> fDocument;
    GPage* fPage = nullptr;
    TestPageHost fHost;
    GPageHost* fPreviousHost = nullptr;
};
using PageWorld = PageWorldOf<PageTestApplication>;
