// The document's pages: finding, adding, deleting and switching pages, the page menu's texts and
// fitting the pages to the window.
#include "app/GDocument.h"

#include "app/GApplicationBrain.h"
#include "app/SAddPageRequest.h"
#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/GPage.h"
#include "page/GPageMessages.h"
#include "page/GPageObjectFactory.h"
#include "page/GUIObject.h"

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr char kSourceFile[] = "GDocument";

constexpr uint32_t kNoPageIndex = UINT32_MAX;

enum : int32_t {
    kMsgRecordReplayWindow = 374, // application message: the current page records the replay window
    kMsgNewDefaultObjects = 411,  // to a page; data: uint32_t* data-set ID
};

} // namespace

GPage* GDocument::GetPage(uint32_t index) const {
    if (GetChildCount() == 0)
        return nullptr;
    if (index >= GetChildCount())
        index = 0;
    return dynamic_cast<GPage*>(GetChildAtIndex(index));
}

GPage* GDocument::GetCurrentPage() const {
    return GetPage(m_currentPageIndex);
}

uint32_t GDocument::GetCurrentPageID() const {
    const GPage* page = GetCurrentPage();
    return page ? page->GetID() : 0;
}

uint32_t GDocument::GetPageNumber(uint32_t pageID) const {
    const std::vector<GStdObject*>& pages = GetChildList();
    if (pages.empty())
        return 1;
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i]->GetID() == pageID)
            return static_cast<uint32_t>(i + 1);
    return static_cast<uint32_t>(pages.size() + 1);
}

uint32_t GDocument::GetPageIDOfObject(uint32_t objectID) const {
    for (const GStdObject* page : GetChildList())
        if (page->HasDescendantID(objectID))
            return page->GetID();
    return 0;
}

GPage* GDocument::NewPage() {
    auto* page = dynamic_cast<GPage*>(CreateObjectOfType(kTypePage, this));
    if (page != nullptr)
        page->SetPageBounds(GetNewPageBounds());
    return page;
}

void GDocument::AddFirstPage() {
    GPage* page = NewPage();
    if (page == nullptr)
        return;
    InsertObject(page);
    m_currentPageIndex = 0;
    page->ShowPage();
}

void GDocument::SetCurrentPageIndex(uint32_t index, bool show) {
    if (index == kNoPageIndex || index >= GetChildCount())
        return;
    if (!show) {
        m_currentPageIndex = index;
        return;
    }
    SendAppMessage(kMsgRecordReplayWindow, nullptr);
    SendAppMessage(GApplicationBrain::kMsgAppEndInPlaceEdits, nullptr);
    GPage* oldPage = GetCurrentPage();
    if (Assert(oldPage != nullptr, kSourceFile, "SetCurrentPageIndex", __LINE__, L"No current page"))
        oldPage->HidePage();
    GPage* newPage = dynamic_cast<GPage*>(GetChildAtIndex(index));
    if (Assert(newPage != nullptr, kSourceFile, "SetCurrentPageIndex", __LINE__, L"No page at the index"))
        newPage->ShowPage();
    m_currentPageIndex = index;
    SendAppMessage(kMsgPageBecameCurrent, newPage);
    SendAppMessage(kMsgRefreshDisplay, nullptr);
}

void GDocument::AddNewPage() {
    const uint32_t current = m_currentPageIndex == kNoPageIndex ? 0 : m_currentPageIndex;
    GPage* currentPage = GetCurrentPage();
    if (!Assert(currentPage != nullptr, kSourceFile, "AddNewPage", __LINE__, L"No current page"))
        return;

    SAddPageRequest request;
    request.m_newPageOptions.m_pageNumber = current + 2;
    request.m_currentPageOptions = currentPage->GetPageOptions();
    request.m_currentPageOptions.m_pageNumber = current + 1;
    if (!OSAddNewPageDialog(request))
        return;

    GApplicationBrain* application = GetApplicationBrain();
    auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
    Assert(application != nullptr && world != nullptr, kSourceFile, "AddNewPage", __LINE__,
           L"No application or data world");
    GLOG(L"Add New Page");
    if (application != nullptr)
        application->RecordComboUndo(GetStringByKey(L"IDSX_NEWPAGE"), true, true);

    currentPage->HidePage();
    GPage* page = NewPage();
    if (page == nullptr)
        return;
    page->SetPageOptions(request.m_newPageOptions);
    InsertObject(page, currentPage->GetID(), request.m_bInsertAfter);
    SetCurrentPageIndex(request.m_bInsertAfter ? current + 1 : current, true);

    if (request.m_content == SAddPageRequest::kPageForNewDataSet && world != nullptr) {
        uint32_t dataSetID = world->NewDefaultDataSet();
        page->Message(kMsgNewDefaultObjects, &dataSetID);
        if (GDataSet* set = world->GetDataSetByID(dataSetID))
            set->m_bAutoCreated = false;
    }
    if (request.m_content == SAddPageRequest::kCopyOfCurrentPage) {
        // The objects come over as a copy and paste would bring them: new objects, showing the same
        // columns. The page they come from keeps the selection it had.
        const std::vector<uint32_t> selected = currentPage->GetSelectedObjectIDs();
        currentPage->SelectAll(true);
        const std::vector<GUIObject*> objects = currentPage->GetListOfSelected();
        currentPage->SelectAll(false);
        currentPage->SelectObjectIDs(selected);
        if (!objects.empty()) {
            std::wostringstream out;
            currentPage->MakeClipboardMarkup(objects, out);
            const std::wstring markup = out.str();
            // The paste is part of the New Page step: like objects rebuilt from a snapshot, it
            // records no step of its own.
            const bool restoring = m_bRestoringUndo;
            m_bRestoringUndo = true;
            page->AcceptClipData(kClipKindPageObjects, markup);
            m_bRestoringUndo = restoring;
        }
    }
    SendAppMessage(kMsgRefreshDisplay, nullptr);
}

void GDocument::DoDeleteCurrentPage() {
    const size_t count = GetChildCount();
    if (count <= 1)
        return;
    GApplicationBrain* application = GetApplicationBrain();
    if (!Assert(application != nullptr, kSourceFile, "DoDeleteCurrentPage", __LINE__, L"No application"))
        return;
    application->RecordComboUndo(GetStringByKey(L"IDSX_DELETEPAGE"), true, true);

    const uint32_t current = m_currentPageIndex == kNoPageIndex ? 0 : m_currentPageIndex;
    const uint32_t next = current == 0 ? 0 : current - 1;
    if (!Assert(current < count, kSourceFile, "DoDeleteCurrentPage", __LINE__, L"Current page out of range"))
        return;
    GStdObject* page = GetChildAtIndex(current);
    page->Message(kMsgPageAboutToDelete, nullptr);
    RemoveChildByID(page->GetID());
    delete page;
    SetCurrentPageIndex(next, true);
    SendMessageToID(kTypeMainWindow, kMsgRefreshDisplay, nullptr);
}

std::wstring GDocument::GetPageMenuText(uint32_t index) const {
    const GPage* page = GetPage(index);
    if (page == nullptr)
        return std::wstring();
    const std::wstring number = UnsignedLongToString(index + 1);
    if (!page->GetTitle().empty()) {
        std::wstring text = GetStringByKey(L"IDSX_NONEMPTY_PAGE");
        text = ReplaceAllInString(text, GetStringByKey(L"IDSX_PAGE_NUMBER_SUB"), number);
        return ReplaceAllInString(text, GetStringByKey(L"IDSX_PAGE_TITLE_SUB"), page->GetTitle());
    }
    return ReplaceAllInString(GetStringByKey(L"IDSX_EMPTY_PAGE"), GetStringByKey(L"IDSX_PAGE_NUMBER_SUB"),
                              number);
}

std::vector<uint32_t> GDocument::GetObjectIDsOfTypeOnAllPages(int32_t type) const {
    std::vector<uint32_t> ids;
    for (GStdObject* child : GetChildList())
        if (const GPage* page = dynamic_cast<const GPage*>(child)) {
            const std::vector<uint32_t> pageIDs = page->GetObjectIDsOfType(type);
            ids.insert(ids.end(), pageIDs.begin(), pageIDs.end());
        }
    return ids;
}

void GDocument::DeleteGUIObjects(const std::vector<uint32_t>& ids) {
    for (GStdObject* child : std::vector<GStdObject*>(GetChildList()))
        if (GPage* page = dynamic_cast<GPage*>(child))
            page->DeleteGUIObjects(ids);
}

void GDocument::FitObjectsIntoPossibleResizedWindow(const GRect& bounds) {
    // A state restored while the window has another shape than when it was recorded: every page's
    // objects move from the recorded page rectangle into the page's own.
    for (GStdObject* child : GetChildList())
        if (GPage* page = dynamic_cast<GPage*>(child))
            page->FitObjectsIntoPossibleResizedWindow(bounds, page->GetObjectIDsOfType(0));
}

void GDocument::UseEntireWindow() {
    const GPage* current = GetCurrentPage();
    if (current == nullptr)
        return;
    const GRect pageBounds = current->GetPageBounds();
    const GRect view = OSGetPageViewRect();
    if (pageBounds.IsEmpty() || view.IsEmpty())
        return;
    // The width stays as it is, to the last digit; the height follows the view's shape. A page of the
    // view's shape to within half of the view's pixel keeps its height as read: mapped to the view
    // and back it is the page it was, to its last digit, and its objects stay where they are.
    const double factor = pageBounds.GetWidth() / view.GetWidth();
    double height = view.GetHeight() * factor;
    if (std::fabs(pageBounds.GetHeight() / factor - view.GetHeight()) < 0.5)
        height = pageBounds.GetHeight();
    const GRect newBounds(0.0, 0.0, pageBounds.GetWidth(), height);
    SetNewPageBounds(newBounds);
    for (GStdObject* child : GetChildList()) {
        GPage* page = dynamic_cast<GPage*>(child);
        if (!Assert(page != nullptr, kSourceFile, "UseEntireWindow", __LINE__, L"A child that is no page"))
            continue;
        // The page takes R, and its objects' union is scaled as the page is. A page that keeps its
        // bounds keeps its objects' bounds as they are.
        const GRect old = page->GetPageBounds();
        if (old.IsEqual(newBounds))
            continue;
        const std::vector<GUIObject*> objects = page->GetUIObjectList();
        GRect target = GetVisibleObjectsBounds(objects);
        if (old.GetWidth() != 0.0 && old.GetHeight() != 0.0)
            target.Scale(newBounds.GetWidth() / old.GetWidth(), newBounds.GetHeight() / old.GetHeight());
        page->SetPageBounds(newBounds);
        page->MapObjectsToRect(target, objects);
    }
    if (GPage* page = GetCurrentPage())
        page->InvalidateAll();
    OSAfterUseEntireWindow();
}
