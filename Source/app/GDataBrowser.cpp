// The data browser's commands and their enabling.
#include "app/GDataBrowser.h"

#include "app/GApplicationBrain.h"
#include "core/GMessageIDs.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GUtils.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/OSClipboard.h"

namespace {

// Turns edit and window messages into calls on the platform's view and messages to the data world
// or a data set. The selection and the visibility are asked of the view whenever they are needed,
// and the list is rebuilt after a change made here. The one state kept is whether the user closed
// the window, which stops ShowForDocument from opening it again.
constexpr char kSourceFile[] = "GDataBrowser.cpp";

} // namespace

GDataBrowser::GDataBrowser(GStdObject* parent) : GUtilityWindow(kTypeDataBrowser, parent) {
    OSInitialize();
    // The call names the base class, so it passes by the Message overrides of this class and of
    // GUtilityWindow.
    GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr);
}

GDataBrowser::~GDataBrowser() {
    OSDisposeView();
}

std::vector<uint32_t> GDataBrowser::GetSelectedIDs() const {
    return OSGetSelection().m_objectIDs;
}

void GDataBrowser::CopySelection() {
    OSCopyObjects(GetSelectedIDs());
}

void GDataBrowser::DeleteSelection() {
    // The IDs are taken before the deletion, while the view still has the selection. The message
    // is sent and the view rebuilt even when the list is empty.
    std::vector<uint32_t> ids = GetSelectedIDs();
    SendMessageToID(kTypeDataWorld, kMsgDWDeleteDataObjects, &ids);
    OSRebuildView();
}

void GDataBrowser::PasteObjects() {
    SendMessageToID(kTypeDataWorld, kMsgDWPasteDataObjects, nullptr);
}

bool GDataBrowser::DropColumnsOnDataSet(const std::vector<uint32_t>& droppedIDs, uint32_t targetID) {
    if (GetObjectTypeFromID(targetID) != kTypeDataSet)
        return false;
    // Dropped objects of other types are left out without failing the drop: a data set and two
    // columns give a list of two.
    std::vector<uint32_t> columns;
    for (uint32_t id : droppedIDs)
        if (GetObjectTypeFromID(id) == kTypeDataColumn)
            columns.push_back(id);
    // With no column left no message is sent. An answer of -1 is the data set's refusal; any other
    // answer, 0 included, counts as accepted.
    if (columns.empty() || SendMessageToID(targetID, kMsgAddSimilarDataObjects, &columns) == -1)
        return false;
    OSRebuildView();
    return true;
}

void GDataBrowser::Show() {
    OSRebuildView();
    // The selection is read after the rebuild, so the refresh works with what the rebuilt list has
    // selected.
    OSRefreshView(OSGetSelection());
    OSShow();
}

void GDataBrowser::Hide() {
    if (OSIsWindowVisible())
        OSHide();
}

void GDataBrowser::CloseByUser() {
    // Set even when the window is already hidden, so a later document does not bring it up.
    fClosedByUser = true;
    Hide();
}

void GDataBrowser::ShowForDocument() {
    if (!fClosedByUser && !OSIsWindowVisible())
        Show();
}

int32_t GDataBrowser::Message(int32_t messageID, void* data) {
    switch (messageID) {
    case kMsgCut:
        // What is not copied is not deleted either.
        if (OSCopiesObjects()) {
            CopySelection();
            DeleteSelection();
        }
        return 0;
    case kMsgCopy:
        CopySelection();
        return 0;
    case kMsgPaste:
        PasteObjects();
        return 0;
    case kMsgDelete:
        DeleteSelection();
        return 0;
    case kMsgSelectAll:
        OSSelectAll();
        return 0;
    case kMsgAppNewDataObjects:
    case kMsgAppRebuildDataBrowser:
        OSRebuildView();
        return 0;
    case kMsgAppGetSelection:
        if (Assert(data != nullptr, kSourceFile, "Message", __LINE__, L"No selection record"))
            *static_cast<SDataBrowserSelection*>(data) = OSGetSelection();
        return 0;
    case kMsgAppSetSelection:
        if (Assert(data != nullptr, kSourceFile, "Message", __LINE__, L"No selection record"))
            OSRefreshView(*static_cast<const SDataBrowserSelection*>(data));
        return 0;
    case kMsgSelectObject: {
        // The window is shown before the ID is checked, so a message without data still opens it.
        // Show also refreshes with the old selection, so the single object has to be selected
        // after it.
        if (!OSIsWindowVisible())
            Show();
        if (Assert(data != nullptr, kSourceFile, "Message", __LINE__, L"No object ID")) {
            SDataBrowserSelection selection;
            selection.m_objectIDs.push_back(*static_cast<const uint32_t*>(data));
            OSRefreshView(selection);
        }
        return 0;
    }
    case kMsgRebuildAndClear:
        OSRebuildView();
        OSRefreshView(SDataBrowserSelection());
        return 0;
    case kMsgBeforeContentsReplaced:
    case kMsgRedraw: // after an undo or redo
    case GApplicationBrain::kMsgAppEndInPlaceEdits:
        return 0; // the view's own hooks: nothing to do for an empty view
    case kMsgToggleWindow:
        // Hiding by the toggle counts as a close by the user. The branch that shows is the one
        // place where that mark is cleared; kMsgUtilityShow leaves it set.
        if (OSIsWindowVisible()) {
            CloseByUser();
        } else {
            fClosedByUser = false;
            Show();
        }
        return 0;
    case kMsgUtilityShow:
        Show();
        return 0;
    case kMsgUtilityHide:
        Hide();
        return 0;
    default:
        return GUtilityWindow::Message(messageID, data);
    }
}

bool GDataBrowser::IsEnabledForMessage(int32_t messageID) {
    switch (messageID) {
    case kMsgCut:
    case kMsgCopy:
        return OSCopiesObjects() && !GetSelectedIDs().empty();
    case kMsgPaste:
        return OSDataObjectsAvailableInClipboard();
    case kMsgDelete:
        // A selected object that is no data set is judged by its parent. One deletable set is
        // enough, and an ID whose object is gone is passed over.
        for (uint32_t id : GetSelectedIDs()) {
            GStdObject* object = GetObjectByID(id);
            auto* set = dynamic_cast<GDataSet*>(object);
            if (set == nullptr && object != nullptr)
                set = dynamic_cast<GDataSet*>(object->GetParent());
            if (set != nullptr && set->IsDeletable())
                return true;
        }
        return false;
    case kMsgSelectAll:
        return true;
    // The base class is not asked, so a message not listed here is disabled even where Message
    // would handle it.
    default:
        return false;
    }
}
