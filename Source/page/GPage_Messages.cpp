// The page's message dispatcher, its enabling rules, the edit and text commands it forwards to its
// first selected object, select all, keys, and the commands whose work is done elsewhere.
#include "page/GPage.h"

#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"
#include "core/GUtils.h"
#include "page/GPageGraphMatch.h"
#include "page/GPageHost.h"
#include "page/GUIObject.h"
#include "page/OSPageObjectsClipboard.h"
#include "page/draw/GDrawing.h"
#include "page/graph/GUIGraph2D.h"

#include <algorithm>
#include <set>
#include <string>

namespace {

// Decides what the page does with each numbered message and whether a command is enabled. Message
// tests the command groups first, then its switch, and leaves the rest to GStdObject and after
// that to the children. Edit and text commands go to the first selected object, and the page does
// its own work when the answer is not 1. The data pointer has no type of its own: each message
// fixes what it points to, as a key, an ID, a rectangle or a list to fill, so sender and case must
// agree.
bool IsForwardedEditCommand(int32_t id) {
    switch (id) {
    case kMsgPageCut:
    case kMsgPageCopy:
    case kMsgPagePaste:
    case kMsgPageClear:
    case kMsgPageDelete:
    case kMsgPageDeleteObject:
    case kMsgPageTextBold:
    case kMsgPageTextItalic:
    case kMsgPageTextUnderline:
    case kMsgPageTextColor:
    case kMsgPageFontSize:
    case kMsgPageFontFamily:
        return true;
    default:
        return false;
    }
}

// The ranges leave gaps on purpose of the test: 390 and 392 match, while 391 and 397 do not and go
// on to the later tests in Message.
bool IsOptionsCommand(int32_t id) {
    return (id >= 201 && id <= 205) || (id >= 376 && id <= 390) || (id >= 392 && id <= 396) || id == 419;
}

// 219 and 228 to 234 lie between the ranges and do not match. 240 does, and it has an enabling
// rule of its own in IsEnabledForMessage.
bool IsAnalysisCommand(int32_t id) {
    return (id >= 212 && id <= 218) || (id >= 220 && id <= 227) || (id >= 235 && id <= 240);
}

} // namespace

// The page's own ID leads to its dispatcher, any other ID to a descendant. An ID that is not found
// gives 0, which the caller cannot tell from an object that answered 0.
int32_t GPage::MessageToObject(uint32_t objectID, int32_t messageID, void* data) {
    if (objectID == GetID())
        return Message(messageID, data);
    GStdObject* object = FindDescendantByID(this, objectID);
    return object != nullptr ? object->Message(messageID, data) : 0;
}

// Kinds 1 and 3 are refused, as is everything below 0 or above 7.
bool GPage::AcceptsDataKind(int32_t kind) const {
    return kind == 0 || kind == 2 || kind == 4 || kind == 5 || kind == 6 || kind == 7;
}

// An answer of 1 means the object has dealt with the command. The value returned is the object's
// answer, or 0 without a selection, so 0 does not mean that nothing was done: the page may have
// cut or pasted.
int32_t GPage::ForwardToFirstSelected(int32_t messageID, void* data) {
    GUIObject* target = GetFirstSelectedObject();
    if (target == nullptr) {
        OwnEditHandling(messageID, data);
        return 0;
    }
    const int32_t answer = target->Message(messageID, data);
    if (answer != 1)
        OwnEditHandling(messageID, data);
    return answer;
}

// Handles only the commands that concern whole objects. Forwarded commands without a case here,
// such as bold or font size, end without effect when no selected object took them.
void GPage::OwnEditHandling(int32_t messageID, void* data) {
    switch (messageID) {
    case kMsgPageCut:
        // With nothing unlocked selected, the cut stops here and the clipboard keeps its content.
        if (GetSelectedUnlockedObjectIDs().empty())
            return;
        // The selection has to be completed before GetListOfSelected reads it, or the added
        // subordinates would be missing from the copy.
        SelectMissingSubordinates();
        // Nothing goes that did not reach the clipboard.
        if (CopyObjectsToClipboard(GetListOfSelected()))
            DoEditDelete(this);
        return;
    case kMsgPageCopy:
        SelectMissingSubordinates();
        CopyObjectsToClipboard(GetListOfSelected());
        return;
    case kMsgPagePaste:
        PasteFromClipboard();
        return;
    case kMsgPageDelete:
        DoEditDelete(this);
        return;
    case kMsgPageDeleteObject:
        if (data != nullptr)
            DeleteDescendantByID(this, *static_cast<uint32_t*>(data));
        return;
    default:
        return;
    }
}

// A single selected object gets the first chance, for instance to select within itself. If it is
// not enabled for the message or does not answer 1, the page selects or deselects its objects and
// returns 0.
int32_t GPage::HandleSelectAll(int32_t messageID, void* data) {
    const std::vector<GUIObject*> selected = GetListOfSelected();
    if (selected.size() == 1 && selected.front()->IsEnabledForMessage(messageID) &&
        SendMessageToSelection(messageID, data, false) == 1)
        return 1;
    SelectAll(messageID == kMsgPageSelectAll);
    return 0;
}

int32_t GPage::HandleKey(void* data) {
    // Null data counts as key 0, and the pointer itself is still passed on below.
    const int32_t key = data != nullptr ? *static_cast<int32_t*>(data) : 0;
    GPageHost* host = GetPageHost();
    // Return, Tab and Space first serve to continue a waiting run. If the application does not
    // answer 1, the key carries on to the normal handling.
    if (host != nullptr && host->IsBrainWaitingForUser() &&
        (key == kKeyReturn || key == kKeyTab || key == kKeySpace) &&
        SendAppMessage(kMsgAppUserContinue, nullptr) == 1)
        return 1;
    GUIObject* target = GetFirstSelectedObject();
    const int32_t answer =
        target == nullptr ? RouteAnalysisCommand(kMsgPageKey, data) : target->Message(kMsgPageKey, data);
    // Space starts or stops collecting only after the target has declined it, so a text being
    // edited can keep its spaces by answering 1. The toggle does not change the answer returned.
    if (answer != 1 && key == kKeySpace)
        SendAppMessage(kMsgAppCollectToggle, nullptr);
    return answer;
}

// The order of the tests matters: a message caught by a group above the switch does not reach a
// case in it. Options, alignment and layer commands return 0 whatever their outcome.
int32_t GPage::Message(int32_t messageID, void* data) {
    if (IsForwardedEditCommand(messageID))
        return ForwardToFirstSelected(messageID, data);
    if (IsOptionsCommand(messageID)) {
        EditObjectOptions(messageID, data);
        return 0;
    }
    if (IsAnalysisCommand(messageID))
        return RouteAnalysisCommand(messageID, data);
    if (messageID >= kMsgPageAlignFirst && messageID <= kMsgPageAlignLast) {
        AlignObjects(messageID);
        return 0;
    }
    if (messageID >= kMsgPageLayerFirst && messageID <= kMsgPageLayerLast) {
        LayerSelectedObjects(messageID);
        return 0;
    }
    switch (messageID) {
    // Unlike kMsgPageDelete, which is offered to the first selected object first, this one goes
    // straight to the page's own deletion.
    case kMsgPageDeleteKey:
        DoEditDelete(this);
        return 0;
    case kMsgPageSelectAll:
    case kMsgPageDeselectAll:
        return HandleSelectAll(messageID, data);
    case kMsgPageStrikeThrough:
    case kMsgPageRestore:
        // The step is recorded before the selection hears the message, so that it holds the state
        // from before the change.
        if (GPageHost* host = GetPageHost())
            host->RecordUndoStep(
                messageID == kMsgPageStrikeThrough ? L"IDSX_EDITSTRIKETHROUGH" : L"IDSX_EDITRESTORE", true);
        SendMessageToSelection(messageID, data, false);
        return 0;
    case kMsgPageToolTipTimer:
        OnToolTipTimer();
        return 0;
    case kMsgPageDebugTrace:
        DebugTrace();
        return 0;
    case kMsgPageInsertTableIfNone:
        if (GetChildIDsOfType(kTypePageTable).empty())
            CreateNewUIObject(397, nullptr);
        return 0;
    // A page that is not the host's current one ignores this message, as it does the replay window
    // message below.
    case kMsgPageGraphMatch:
        if (GetHostCurrentPage() == this)
            GPageGraphMatch(*this).Run();
        return 0;
    case kMsgPageRecordReplayWindow:
        if (GetHostCurrentPage() == this)
            if (GPageHost* host = GetPageHost())
                host->GetReplayWindowRect(m_replayWindowRect);
        return 0;
    case kMsgPageBecameCurrent:
        ApplyReplayWindowState();
        return MessageToAllChildren(messageID, data, false);
    case kMsgPageNewDefaultObjects:
        NewDefaultUIObjects(static_cast<const uint32_t*>(data));
        return 0;
    case kMsgPageSelectNext:
    case kMsgPageSelectPrevious:
        SelectNextObject(messageID == kMsgPageSelectNext);
        return 0;
    case kMsgPageXLink:
        XLinkObjects(GetSelectedGraphIDs(true));
        return 0;
    case kMsgPageYLink:
        YLinkObjects(GetYLinkableIDs(false));
        return 0;
    case kMsgPageUnlink:
        UnlinkObjects(GetYLinkableIDs(false));
        return 0;
    case kMsgPageLock:
    case kMsgPageUnlock:
        LockSelection(messageID == kMsgPageLock);
        return 0;
    case kMsgPageRequestAutoArrange:
        RequestAutoArrange();
        return 0;
    // data must point to a vector of IDs. The page appends its own ID if it deleted something and
    // leaves earlier entries alone, so one list can gather the answers of several pages.
    case kMsgPageDeleteEmptyAutoCreated:
    case kMsgPageDeleteAutoCreatedText: {
        if (!GASSERT(data != nullptr, L""))
            return 0;
        const bool deleted = messageID == kMsgPageDeleteEmptyAutoCreated ? DeleteEmptyAutoCreatedObjects()
                                                                         : DeleteAutoCreatedText();
        if (deleted)
            static_cast<std::vector<uint32_t>*>(data)->push_back(GetID());
        return 0;
    }
    case kMsgPageGraphsOfColumn: {
        if (!GASSERT(data != nullptr, L""))
            return 0;
        // The request carries the column in and the graph IDs out; they are appended, without
        // clearing what is already there.
        auto* request = static_cast<SColumnGraphsRequest*>(data);
        for (uint32_t id : GetGraphIDsWithXColumn(request->columnID))
            request->ids.push_back(id);
        return 0;
    }
    case kMsgPageSetTableActive:
        OnSetTableActive();
        return 0;
    case kMsgPagePrinterBounds:
        ChangePageBounds(GetPrintablePageRect());
        return 0;
    case kMsgPageWindowBounds:
        ChangePageBounds(GetDefaultPageBounds());
        return 0;
    case kMsgPageDeselect:
        SelectAll(false);
        return 0;
    case kMsgPageSizeObjectsToScreen:
        if (data != nullptr)
            HandleSizeObjectsToNewScreen(*static_cast<GRect*>(data));
        return 0;
    case kMsgPagePredictOn:
    case kMsgPagePredictOff:
        m_bPredictMode = messageID == kMsgPagePredictOn;
        return 0;
    // The mode is written through data, since the return value is 0 whether it is on or off.
    case kMsgPageGetPredict:
        if (data != nullptr)
            *static_cast<bool*>(data) = m_bPredictMode;
        return 0;
    case kMsgPageWriteToStream:
        if (data != nullptr)
            WriteToXKDXStream(*static_cast<std::wostream*>(data));
        return 0;
    case kMsgPageInvalidateAll:
        MessageToAllChildren(messageID, data, false);
        InvalidateAll();
        return 0;
    case kMsgPageShow:
        ShowPage();
        return 0;
    case kMsgPageHide:
        HidePage();
        return 0;
    case kMsgPageKey:
        return HandleKey(data);
    case kMsgPageRedrawTimer:
        OSFlushInvalidations();
        return 0;
    // The children are told before the base class handles the message, while the page has not yet
    // begun its own part.
    case kMsgPageAboutToDelete:
        MessageToAllChildren(messageID, data, true);
        return GStdObject::Message(messageID, data);
    // These three go to the children without being offered to GStdObject first, unlike the
    // messages that leave the switch through default.
    case 123:
    case 247:
    case 248:
        return MessageToAllChildren(messageID, data, false);
    default:
        break;
    }
    // A nonzero answer from the base class ends the search; only 0 lets the message go on to the
    // children.
    const int32_t answer = GStdObject::Message(messageID, data);
    return answer != 0 ? answer : MessageToAllChildren(messageID, data, false);
}

// Messages that no rule here names are reported as disabled.
bool GPage::IsEnabledForMessage(int32_t messageID) {
    switch (messageID) {
    case kMsgPageHiddenSubordinates:
        return false; // no 2-D graph has hidden subordinates until graphs exist
    case kMsgPageCut: {
        // Works on a local list because RemoveDanglingSubordinates changes it. A selection can be
        // unlocked and still leave nothing to cut once that call has thinned the list.
        std::vector<uint32_t> ids = GetSelectedUnlockedObjectIDs();
        RemoveDanglingSubordinates(ids);
        return !ids.empty();
    }
    case kMsgPageCopy:
        return GetFirstSelectedObject() != nullptr;
    case kMsgPagePaste:
        return OSPageObjectsAvailableInClipboard();
    case kMsgPageDelete:
        return !GetSelectedUnlockedObjectIDs().empty();
    case kMsgPageSelectAll:
        // Enabled while at least one child is unselected: 2 of 3 gives true, 3 of 3 false, and an
        // empty page false, as 0 is not below 0.
        return GetSelectedObjectIDs().size() < GetChildCount();
    case 240:
        return !GetSelectedGraphIDs(true).empty();
    case kMsgPageAutoscaleZero:
        return true; // no graph has a logarithmic axis
    case kMsgPageSelectNext:
    case kMsgPageSelectPrevious:
        return GetChildCount() > 1;
    case kMsgPageXLink: {
        // Two of the graphs it would link share the name of their base column.
        std::set<std::wstring> names;
        // insert reports false in second for a name already in the set, so the first repeat
        // settles the answer. Names A, B, A give true at the third graph; objects that are not a
        // GUIGraph2D are skipped.
        for (uint32_t id : GetSelectedGraphIDs(true))
            if (const auto* graph = dynamic_cast<const GUIGraph2D*>(FindChildByID(id)))
                if (!names.insert(graph->GetBaseColumnName()).second)
                    return true;
        return false;
    }
    case kMsgPageYLink:
        return GetYLinkableIDs(true).size() >= 2;
    case kMsgPageUnlink:
        for (GUIObject* object : GetListOfSelected())
            if (!object->GetXLinkIDs().empty() || !object->GetYLinkIDs().empty())
                return true;
        return false;
    default:
        break;
    }
    if (messageID >= kMsgPageAlignFirst && messageID <= kMsgPageAlignLast) {
        const std::vector<GUIObject*> selected = GetListOfSelected();
        // Subordinates and other objects are counted apart, and one kind must have at least two
        // members. One graph and one legend give 1 and 1 and stay disabled; two graphs and a
        // legend give 2 and 1 and are enabled, unless all three are locked.
        const auto subordinates = std::count_if(selected.begin(), selected.end(),
                                                [](const GUIObject* o) { return o->IsSubordinate(); });
        const auto others = static_cast<long>(selected.size()) - subordinates;
        const bool allLocked =
            std::all_of(selected.begin(), selected.end(), [](const GUIObject* o) { return o->IsLocked(); });
        return (subordinates > 1 || others > 1) && !allLocked;
    }
    return false;
}
