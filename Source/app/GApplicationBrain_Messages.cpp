// The controller's message routing: the ids it handles itself, the ids it passes to the one object
// that owns the matter, and the default route through everything it owns.

#include "app/GApplicationBrain.h"
#include "app/LaunchGoogleMaps.h"

#include "app/GDataBrowser.h"
#include "app/GDocument.h"
#include "app/GMainWindow.h"
#include "app/GPreferences.h"
#include "app/GReplayWindow.h"
#include "collect/brain/GKDXBrain.h"
#include "core/GFileChooser.h"
#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GFileReplacer.h"
#include "core/GKRXStream.h"
#include "core/GLongWork.h"
#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GProcessMemory.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "core/GWriteError.h"
#include "core/OSServices.h"
#include "core/StLowerBroadcastLevel.h"
#include "data/GDataWorld.h"
#include "data/GSourceServer.h"
#include "data/STextImportRequest.h"
#include "page/GPage.h"
#include "page/GTemporaryObjects.h"
#include "page/graph/GUIGraph.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ios>
#include <iterator>

namespace {

// Takes in each message as a command and finds who handles it. Message runs Route inside
// RunCommand, which notes the undo steps and the time, and reverts or finishes the command once
// the outermost call ends. Route holds back a document open while a recovery offer is pending;
// RouteByTable then looks the ID up and calls a handler here, one owner, or the owners in turn.
// Handlers send further messages themselves, so the order in which state is set and messages go
// out matters. Exports, text imports, replay and autoscaling are carried out further down,
// followed by tag reading and the calls that reach the whole object tree.
constexpr char kSourceFile[] = "GApplicationBrain.cpp";

// Message ids the controller sends on.
enum : int32_t {
    kMsgDocAutoscale = 240,
    kMsgDocShowNewDataSet = 411,
    kMsgKDXNewDocumentSetup = 148,
};

// Inclusive ranges of ids per route.
struct SRouteRange {
    int32_t first;
    int32_t last;
    EAppRoute route;
};

// The search runs from the top and the first range that holds the ID wins, so a range that
// overlaps an earlier one is hidden there. A single ID is a range with equal ends. For example,
// 598 falls in 596 to 599 and is the controller's own. An ID moved to kOwn or kGet also needs a
// case in the matching handler, or it is answered with 0 and nothing happens.
constexpr SRouteRange kRouteTable[] = {
    // The controller's own ids.
    {1, 2, EAppRoute::kOwn},
    {6, 9, EAppRoute::kOwn},
    {57, 57, EAppRoute::kOwn},
    {59, 60, EAppRoute::kOwn},
    {126, 126, EAppRoute::kOwn},
    {133, 133, EAppRoute::kOwn},
    {139, 139, EAppRoute::kOwn},
    {142, 142, EAppRoute::kOwn},
    {155, 158, EAppRoute::kOwn},
    {176, 176, EAppRoute::kOwn},
    {242, 243, EAppRoute::kOwn},
    {262, 262, EAppRoute::kOwn},
    {309, 309, EAppRoute::kOwn},
    {337, 337, EAppRoute::kOwn},
    {369, 371, EAppRoute::kOwn},
    {564, 564, EAppRoute::kOwn},
    {566, 566, EAppRoute::kOwn},
    {596, 599, EAppRoute::kOwn},
    {614, 614, EAppRoute::kOwn},
    {622, 622, EAppRoute::kOwn},
    {626, 626, EAppRoute::kOwn},
    // "Get" ids.
    {61, 61, EAppRoute::kGet},
    {125, 125, EAppRoute::kGet},
    {189, 190, EAppRoute::kGet},
    {488, 488, EAppRoute::kGet},
    {540, 541, EAppRoute::kGet},
    // The document.
    {10, 12, EAppRoute::kDocument},
    {127, 127, EAppRoute::kDocument},
    {130, 131, EAppRoute::kDocument},
    {136, 137, EAppRoute::kDocument},
    {140, 140, EAppRoute::kDocument},
    {160, 160, EAppRoute::kDocument},
    {162, 163, EAppRoute::kDocument},
    {240, 240, EAppRoute::kDocument},
    {373, 373, EAppRoute::kDocument},
    {411, 411, EAppRoute::kDocument},
    {414, 418, EAppRoute::kDocument},
    {551, 551, EAppRoute::kDocument},
    {612, 612, EAppRoute::kDocument},
    {kMsgDataSetDeleted, kMsgDataSetDeleted, EAppRoute::kDocument},
    // The current page.
    {13, 15, EAppRoute::kCurrentPage},
    {20, 24, EAppRoute::kCurrentPage},
    {26, 33, EAppRoute::kCurrentPage},
    {107, 107, EAppRoute::kCurrentPage},
    {123, 123, EAppRoute::kCurrentPage},
    {201, 201, EAppRoute::kCurrentPage},
    {204, 205, EAppRoute::kCurrentPage},
    {212, 227, EAppRoute::kCurrentPage},
    {235, 239, EAppRoute::kCurrentPage},
    {247, 248, EAppRoute::kCurrentPage},
    {376, 396, EAppRoute::kCurrentPage},
    {412, 413, EAppRoute::kCurrentPage},
    {419, 439, EAppRoute::kCurrentPage},
    {451, 452, EAppRoute::kCurrentPage},
    {455, 456, EAppRoute::kCurrentPage},
    {472, 475, EAppRoute::kCurrentPage},
    {574, 574, EAppRoute::kCurrentPage},
    {586, 592, EAppRoute::kCurrentPage},
    {595, 595, EAppRoute::kCurrentPage},
    // The data world.
    {62, 66, EAppRoute::kDataWorld},
    {68, 70, EAppRoute::kDataWorld},
    {72, 72, EAppRoute::kDataWorld},
    {109, 109, EAppRoute::kDataWorld},
    {195, 195, EAppRoute::kDataWorld},
    // The main window logic.
    {117, 118, EAppRoute::kMainWindow},
    {120, 121, EAppRoute::kMainWindow},
    {172, 174, EAppRoute::kMainWindow},
    {184, 186, EAppRoute::kMainWindow},
    {577, 577, EAppRoute::kMainWindow},
    // Replay: data world, main window logic and document.
    {175, 175, EAppRoute::kReplayTrio},
    {177, 178, EAppRoute::kReplayTrio},
    {180, 182, EAppRoute::kReplayTrio},
    // The data-collection brain.
    {269, 273, EAppRoute::kKDXBrain},
    {275, 277, EAppRoute::kKDXBrain},
    {281, 281, EAppRoute::kKDXBrain},
    {284, 284, EAppRoute::kKDXBrain},
    {300, 301, EAppRoute::kKDXBrain},
    {316, 317, EAppRoute::kKDXBrain},
    {326, 327, EAppRoute::kKDXBrain},
    {331, 332, EAppRoute::kKDXBrain},
    {361, 363, EAppRoute::kKDXBrain},
    // The text imports, through the source server.
    {495, 496, EAppRoute::kSourceServer},
};

// Stores the object into the caller's pointer slot.
template <typename T> int32_t FillSlot(void* data, T* object) {
    *static_cast<T**>(data) = object;
    return 0;
}

} // namespace

EAppRoute GetAppMessageRoute(int32_t messageID) {
    for (const SRouteRange& range : kRouteTable)
        if (messageID >= range.first && messageID <= range.last)
            return range.route;
    // An ID that no range holds is not an error: it is offered to the owned objects in turn.
    return EAppRoute::kDefault;
}

// A missing owner gives 0, the same as an owner with nothing to report, so callers can pass the
// result of a lookup without testing it.
int32_t GApplicationBrain::DeliverToOwner(GStdObject* owner, int32_t messageID, void* data) {
    return owner != nullptr ? owner->Message(messageID, data) : 0;
}

int32_t GApplicationBrain::Message(int32_t messageID, void* data) {
    // The lambda is run before RunCommand returns, so data has to stay valid only for the length
    // of this call.
    return RunCommand([this, messageID, data] { return Route(messageID, data); });
}

// Commands can nest, as a handler may send another message. Only the outermost one reverts or
// finishes; an inner one just returns its answer, and its steps count as part of the outer
// command.
int32_t GApplicationBrain::RunCommand(const std::function<int32_t()>& command) {
    // A command whose long work was cancelled leaves nothing of itself: once it ended, the step it
    // recorded is put back.
    const uint64_t steps = fStepsRecorded;
    const auto started = std::chrono::steady_clock::now();
    int32_t answer = 0;
    bool cancelled = false;
    bool outermost = false;
    {
        const GLongWork::StCancellationScope scope;
        // Raises fInCommand for the outermost command and puts the earlier value back on leaving,
        // also when the command throws. An inner command finds the flag true and leaves it true,
        // so it drops only when the outermost one ends.
        struct StInCommand {
            bool& flag;
            const bool before;
            StInCommand(bool& f, bool outermost) : flag(f), before(f) { flag = flag || outermost; }
            ~StInCommand() { flag = before; }
        } inCommand{fInCommand, scope.IsOutermost()};
        answer = command();
        // The scope ends with this block, so what it knows is copied out first.
        outermost = scope.IsOutermost();
        // A cancel seen by an inner command is left to the outermost one, which takes back
        // everything since its own start.
        cancelled = outermost && scope.WasCancelled();
    }
    // This comes after the block, so reverting and finishing run with the scope closed and
    // fInCommand restored.
    if (cancelled)
        RevertStepsOfCancelledCommand(steps);
    else if (outermost)
        EndCommand(steps, std::chrono::steady_clock::now() - started);
    return answer;
}

// Here steps is the count from before the command; a different count now means that the command
// recorded a step.
void GApplicationBrain::EndCommand(uint64_t steps, std::chrono::steady_clock::duration took) {
    // The command stands: the oldest steps its step pushed past the undo levels, kept to be put back
    // after a Cancel, go now.
    const bool stepped = steps != fStepsRecorded;
    // Swapping with an empty temporary frees the records and the deque's own storage at the end of
    // the statement, where clear() may keep some of it. A command without a step leaves the
    // records alone.
    if (stepped)
        std::deque<SUndoRecord>().swap(fTrimmedBeforeLastStep);
    // What a long command or a step freed (the columns' arrays replaced, the steps dropped, what the
    // work built on the way) goes back to the system, not only to malloc's free lists, where blocks
    // freed amid its heaps and in the workers' heaps would stay resident.
    if (stepped || took >= std::chrono::milliseconds(kReleaseMemoryAfterMS))
        GProcessMemory::ReleaseFreedMemory();
}

int32_t GApplicationBrain::Route(int32_t messageID, void* data) {
    // A document to open comes after the recovery offer: one still waiting in the queue (the start's)
    // is made first, and while it waits for a dialog the document waits with it (the latest asked
    // for opens).
    if (messageID == kMsgDocOpen && data != nullptr) {
        // The flag below is read only after this delivery, so that an offer made just now already
        // holds the document back.
        DeliverPendingMessagesByMatchingID(kMsgAppAutoSaveRecovery);
        if (fRecoveryOfferOutstanding) {
            // The file reference is copied because the caller's data need not outlive this call. A
            // later request replaces the waiting one.
            fOpenAfterRecoveryOffer = std::make_unique<GFileRef>(*static_cast<const GFileRef*>(data));
            // This 0 means only that the request was taken; the document is not open yet.
            return 0;
        }
        // Only the start's own open keeps the recovered work it finds given up.
        const int32_t answer = RouteByTable(messageID, data);
        // Cleared after the routing, so that the flag still stands while the document is being
        // opened.
        fKeepRecoveredWorkGivenUp = false;
        return answer;
    }
    return RouteByTable(messageID, data);
}

// Default, own and get messages are dealt with by their own methods; each remaining route names an
// owner, or a group of owners, and goes to RouteToOwner.
int32_t GApplicationBrain::RouteByTable(int32_t messageID, void* data) {
    const EAppRoute route = GetAppMessageRoute(messageID);
    switch (route) {
    case EAppRoute::kDefault:
        return ForwardToWorldObjects(messageID, data);
    case EAppRoute::kOwn:
        return HandleOwnMessage(messageID, data);
    case EAppRoute::kGet:
        return HandleGetMessage(messageID, data);
    default:
        return RouteToOwner(route, messageID, data);
    }
}

// The owners are asked in this order until one answers with something other than 0. If the data
// world gives 0 and the document 1, the main window, source server and temporary objects are not
// asked, and 1 is returned.
int32_t GApplicationBrain::ForwardToWorldObjects(int32_t messageID, void* data) {
    int32_t answer = 0;
    for (GStdObject* owner :
         {static_cast<GStdObject*>(m_dataWorld), static_cast<GStdObject*>(m_document),
          static_cast<GStdObject*>(m_mainWindow), static_cast<GStdObject*>(m_sourceServer),
          static_cast<GStdObject*>(m_temporaryObjects)}) {
        if (owner == nullptr)
            continue;
        answer = DeliverToOwner(owner, messageID, data);
        if (answer != 0)
            break;
    }
    // The brain gets the message even when an owner above has ended the loop, and its answer is
    // dropped.
    if (m_kdxBrain != nullptr)
        DeliverToOwner(m_kdxBrain, messageID, data);
    // A collection starts: the latest run's columns take its mode (above) and no replay is offered.
    if (messageID == kMsgAppCollectionStarts)
        DeliverToOwner(GetObjectByID(kTypeReplayWindow), messageID, data);
    return answer;
}

int32_t GApplicationBrain::HandleGetMessage(int32_t messageID, void* data) {
    // -1 tells the caller that there was no slot to fill; a filled slot gives 0.
    if (data == nullptr)
        return -1;
    // Each case writes a pointer of its own type through data. The caller must pass the address of
    // a pointer variable of exactly that type, since void* lets nothing be checked.
    switch (messageID) {
    case kMsgAppGetDataWorld:
        return FillSlot(data, m_dataWorld);
    case kMsgAppGetDocument:
        return FillSlot(data, m_document);
    case kMsgAppGetDataBrowser:
        return FillSlot(data, GetDataBrowser(this));
    case kMsgAppGetReplayWindow:
        return FillSlot(data, GetReplayWindow(this));
    case kMsgAppGetSourceServer:
        // A missing object is reported, but the slot is still filled with null, so the caller does
        // not keep an old value.
        Assert(m_sourceServer != nullptr, kSourceFile, "Message", __LINE__, L"No source server");
        return FillSlot(data, m_sourceServer);
    case kMsgAppGetMainWindow:
        return FillSlot(data, m_mainWindow);
    case kMsgAppGetTemporaryObjects:
        Assert(m_temporaryObjects != nullptr, kSourceFile, "Message", __LINE__, L"No temporary objects");
        return FillSlot(data, m_temporaryObjects);
    default:
        return 0;
    }
}

// The answers differ by route: a single owner's answer is passed back, while the current page and
// the replay group always give 0.
int32_t GApplicationBrain::RouteToOwner(EAppRoute route, int32_t messageID, void* data) {
    switch (route) {
    case EAppRoute::kDocument:
        return m_document != nullptr ? DeliverToOwner(m_document, messageID, data) : 0;
    // Having no current page is normal here and is not reported; the message is then dropped.
    case EAppRoute::kCurrentPage:
        if (GPage* page = GetCurrentPageObject(this))
            DeliverToOwner(page, messageID, data);
        return 0;
    case EAppRoute::kDataWorld:
        if (!Assert(m_dataWorld != nullptr, kSourceFile, "Message", __LINE__, L"No data world"))
            return 0;
        return DeliverToOwner(m_dataWorld, messageID, data);
    case EAppRoute::kMainWindow:
        if (!Assert(m_mainWindow != nullptr, kSourceFile, "Message", __LINE__, L"No main window"))
            return 0;
        return DeliverToOwner(m_mainWindow, messageID, data);
    // All three get the message whatever the others answer. If one is missing, the others still
    // receive it.
    case EAppRoute::kReplayTrio:
        Assert(m_mainWindow != nullptr && m_document != nullptr, kSourceFile, "Message", __LINE__,
               L"No main window or document");
        for (GStdObject* owner :
             {static_cast<GStdObject*>(m_dataWorld), static_cast<GStdObject*>(m_mainWindow),
              static_cast<GStdObject*>(m_document)})
            if (owner != nullptr)
                DeliverToOwner(owner, messageID, data);
        return 0;
    case EAppRoute::kKDXBrain:
        return m_kdxBrain != nullptr ? DeliverToOwner(m_kdxBrain, messageID, data) : 0;
    // Imports do not go straight to the server, because the new data must also be graphed and
    // drawn afterwards.
    case EAppRoute::kSourceServer:
        return ImportText(messageID, data);
    default:
        return 0;
    }
}

// Most cases answer 0 whatever happened. The exceptions are those that return the result of the
// call they make, and the nudges, which answer 1 when graph lines took them.
int32_t GApplicationBrain::HandleOwnMessage(int32_t messageID, void* data) {
    switch (messageID) {
    case kMsgAppQuit:
        DoQuit();
        return 0;
    case kMsgAppForbidden:
        Assert(false, kSourceFile, "Message", __LINE__, L"Message 2 must not reach the application");
        return 0;
    case kMsgAppAllocateReserve:
        AllocateMemoryReserve();
        return 0;
    case kMsgAppFreeReserve:
        FreeMemoryReserve();
        return 0;
    case kMsgAppShowHelpers:
        // The undo step is recorded before the message goes out, so that it comes ahead of the
        // change it covers.
        RecordComboUndo(GetStringByKey(L"IDSX_ONSHOWHELPERS"), false, false);
        return ForwardToWorldObjects(messageID, data);
    // With data this writes the given string, without data it dumps the state of the objects.
    case kMsgAppTrace:
        if (data != nullptr)
            Trace(*static_cast<const std::wstring*>(data));
        else
            DebugTrace();
        return 0;
    case kMsgAppGetDecimalPoint: {
        const bool ready = Assert(data != nullptr && m_preferences != nullptr, kSourceFile, "Message",
                                  __LINE__, L"No data or no preferences");
        // The slot is a single char, not a string; it stays untouched when there are no
        // preferences.
        if (ready)
            *static_cast<char*>(data) = m_preferences->GetDecimalPoint();
        return 0;
    }
    case kMsgAppShowText:
        if (data != nullptr)
            MessageBox(*static_cast<const std::wstring*>(data));
        return 0;
    case kMsgAppNewDefaultDataSet:
        return NewDefaultDataSet();
    case kMsgAppTextExport:
    case kMsgAppGISExport:
    case kMsgAppCSVExport:
        return ExportData(messageID);
    case kMsgAppReplayLatestRun:
        ReplayLatestRun();
        return 0;
    // Both IDs share one path; only the second asks for zero to be included.
    case kMsgAppAutoscale:
    case kMsgAppAutoscaleWithZero:
        DoAutoscale(messageID == kMsgAppAutoscaleWithZero);
        return 0;
    case kMsgAppToUtilityWindows:
        // These are looked up by ID instead of through the members, and any that is not found is
        // skipped by DeliverToOwner.
        for (uint32_t id : {uint32_t(kTypeDocument), uint32_t(kTypeReplayWindow), uint32_t(kTypeMainWindow),
                            uint32_t(kTypeSourceServer)})
            DeliverToOwner(GetObjectByID(id), messageID, data);
        return 0;
    case kMsgAppToMainWindow:
        return DeliverToOwner(GetObjectByID(kTypeMainWindow), messageID, data);
    case kMsgAppDeleteAutoSave:
        DeleteAutoSaveFile();
        return 0;
    case 596:
    case 597:
    case 598:
    case 599: {
        // Left and right nudge the graphs' examine or tangent lines while any is shown.
        if ((messageID == 598 || messageID == 599) && GUIGraph::IsExamineNudgeActive()) {
            for (uint32_t graphID : GUIGraph::GetExamineGraphIDs())
                DeliverToOwner(GetObjectByID(graphID), messageID, data);
            // The 1 marks the nudge as used, so the selected object does not move as well.
            return 1;
        }
        // Up and down come here even while examine lines are shown; left and right only when none
        // is. With nothing selected the answer is 0.
        const uint32_t id = GetFirstSelectedObjectIDOnCurrentPage(this);
        return id != 0 ? DeliverToOwner(GetObjectByID(id), messageID, data) : 0;
    }
    case kMsgAppLiveReadoutsUpdated:
        OSLiveReadoutsUpdated();
        return 0;
    case kMsgAppInvalidateFrame:
        if (GPage* page = GetCurrentPageObject(this))
            OS_XInvalidateFrame(page);
        return 0;
    case kMsgAppQuitMainLoop:
        OSQuitMainLoop();
        return 0;
    case kMsgAppAutoSaveTick:
        CheckForTimeToAutoSave();
        return 0;
    case kMsgAppAutoSaveNow:
        DoAutoSaveToFile();
        return 0;
    case kMsgAppAutoSaveRecovery:
        HandleAutoSaveFileOnInit();
        return 0;
    case kMsgAppFileNew:
        OnFileNew();
        return 0;
    case kMsgAppPreferences:
        OnFileUserPreferences();
        return 0;
    case kMsgAppUndo:
        DoAppUndo();
        return 0;
    case kMsgAppRedo:
        DoAppRedo();
        return 0;
    case kMsgAppMapPage:
        // The map is opened from the brain's data, so without a brain the command does nothing.
        if (m_kdxBrain != nullptr)
            LaunchGoogleMaps(m_kdxBrain->GetGoogleMaps());
        return 0;
    default:
        // 8 and 262 are ignored.
        return 0;
    }
}

int32_t GApplicationBrain::NewDefaultDataSet() {
    if (!Assert(m_dataWorld != nullptr && m_document != nullptr, kSourceFile, "Message", __LINE__,
                L"No data world or document"))
        return -1;
    uint32_t dataSetID = m_dataWorld->NewDefaultDataSet();
    // The document is marked as new before the two messages below go out, so that their receivers
    // already find it in that state.
    m_document->SetCreatorApp(1);
    m_document->SetNewDocument(true);
    m_document->SetAutomaticSetupAsNew(true);
    m_document->SetOpenedFromUserFile(false);
    // The ID is passed by address and the variable lives only in this method, so a receiver that
    // needs it later must copy the value.
    DeliverToOwner(m_document, kMsgDocShowNewDataSet, &dataSetID);
    SendAppMessage(kMsgKDXNewDocumentSetup, nullptr);
    return 0;
}

int32_t GApplicationBrain::ExportData(int32_t messageID) {
    // The chooser starts where Save's does, with the document's name and the export's extension.
    const int32_t fileKind = messageID == kMsgAppCSVExport ? 5 : 1;
    GFileRef fileRef = m_document != nullptr ? m_document->GetSaveChooserStart() : GFileRef();
    fileRef.SetStationery(false);
    const std::wstring name = GetFileNameWithoutExtension(GetDocumentFileName(m_document));
    const std::wstring extension = GetDefaultFileName(fileKind);
    // The chooser's start may be a folder or a file; for a file its folder is used.
    std::wstring folder = fileRef.OSIsFolder() ? fileRef.GetPathName() : fileRef.GetFolderPath();
    if (!folder.empty() && folder.back() != L'/')
        folder += L'/';
    // Only the part from the last dot of the default name is used, so that name must contain a
    // dot. With folder /home/lab, document Run1 and a default name ending in .csv, the path
    // becomes /home/lab/Run1.csv.
    fileRef.SetPathName(folder + name + extension.substr(extension.rfind(L'.')));
    const std::wstring prompt = GetStringByKey(messageID == kMsgAppCSVExport ? L"IDSX_EXPORT_CSV_PROMPT"
                                                                             : L"IDSX_EXPORT_TEXT_PROMPT");
    // A refusal another place may take offers the chooser again, the name kept.
    for (;;) {
        // Leaving the chooser without a file ends the export with 0. After a refusal this line
        // runs again, starting from the path set at the end of the loop.
        if (!OSUserPutNewFile(L"", fileKind, &fileRef, &prompt))
            return 0;
        fileRef.SetEncoding(messageID == kMsgAppTextExport ? 2 : 1);

        // The export replaces the chosen file whole or not at all.
        const bool replacing = fileRef.OSExists();
        GFileReplacer replacer(fileRef.GetPathName());
        int32_t answer = 0;
        // If no stream could be opened, control goes on to the error handling below, the same path
        // as a failed commit.
        if (replacer.Open(false) && replacer.GetStream() != nullptr) {
            // The encoding is set before the first byte is written, so that the whole file has the
            // same one.
            replacer.GetStream()->GetStreambuf()->SetEncoding(fileRef.GetEncoding());
            answer = DeliverToOwner(m_dataWorld, messageID, replacer.GetStream());
            // Stopped by the user: the file stays as it was.
            if (answer == -1) {
                replacer.Discard();
                return 0;
            }
            // The answer is returned only once the commit has succeeded; until then the chosen
            // file has not been replaced.
            if (replacer.Commit())
                return answer;
        }
        // The error is read before Discard, which could otherwise disturb it. EIO stands in when
        // the replacer gives no code, so the message always has one to describe.
        const int error = replacer.GetError() != 0 ? replacer.GetError() : EIO;
        replacer.Discard();
        ErrorBox(DescribeRefusedFile(fileRef.GetFileName(), error, replacing));
        // Only an error that another place may avoid leads back to the chooser; any other ends the
        // export after the message.
        if (!AnotherPlaceMayTake(error))
            return 0;
        // The chooser opens where the file was to go, where that folder is still there.
        if (!GFileRef(fileRef.GetFolderPath()).OSIsFolder())
            fileRef.SetPathName(folder + fileRef.GetFileName());
    }
}

int32_t GApplicationBrain::ImportText(int32_t messageID, void* data) {
    if (!Assert(m_sourceServer != nullptr, kSourceFile, "Message", __LINE__, L"No source server"))
        return 0;
    // Without data (the menu commands) the source server asks the user for the file, and the import
    // is undoable.
    STextImportRequest menuRequest;
    menuRequest.recordUndo = true;
    // Data that is passed in must be an STextImportRequest; it is used as it comes, with the
    // caller's own choice about undo. The local request lasts just long enough for the menu case.
    auto* request = data != nullptr ? static_cast<STextImportRequest*>(data) : &menuRequest;
    const int32_t answer = DeliverToOwner(m_sourceServer, messageID, request);
    // -1 means that nothing was imported, so the page is neither given a graph nor redrawn.
    if (answer != -1) {
        // Graphing comes before drawing, so that the redraw already shows the new graph.
        EnsureImportIsGraphed();
        DrawImportedPage(request->progress.get());
    }
    // The request lets go of the progress on every outcome, and only after DrawImportedPage has
    // used it. A caller's request therefore comes back without one.
    request->progress.reset();
    return answer;
}

void GApplicationBrain::ReplayLatestRun() {
    GReplayWindow* window = GetReplayWindow(this);
    if (!Assert(window != nullptr, kSourceFile, "Message", __LINE__, L"No replay window"))
        return;
    // While a replay runs its data set is left alone, so that the call below acts on the run being
    // replayed.
    if (!window->IsReplaying() && m_dataWorld != nullptr) {
        const uint32_t latestID = m_dataWorld->GetLatestDataSetID();
        // An ID of 0 means there is no latest run. The ID is also looked up, and if no set is
        // found the window keeps the one it had.
        if (latestID != 0 && m_dataWorld->GetDataSetByID(latestID) != nullptr) {
            window->SetDataSetID(latestID);
            window->RebuildDataSetMenu();
        }
    }
    // Called in both states, so one command serves to start a replay and to stop it.
    window->OnStartStopReplay();
}

void GApplicationBrain::DoAutoscale(bool includeZero) {
    if (m_document == nullptr)
        return;
    // Read before the next line clears it, because the old value decides about the refresh at the
    // end.
    const bool wasSet = m_document->GetIncludeZeroAutoscale();
    m_document->SetIncludeZeroAutoscale(false);
    int32_t value = includeZero ? 1 : 0;
    // The receiver gets the address of a local 0 or 1 and has to read it during the call.
    SendAppMessage(kMsgDocAutoscale, &value);
    // A refresh is sent only if the setting was really switched off here.
    if (wasSet)
        SendAppMessage(kMsgRefreshDisplay, nullptr);
}

// ---- Reading, subtree messages and the debug dump.

bool GApplicationBrain::ProcessTag(GFileIO& reader, int32_t tag) {
    // Stays in force until the method returns, so it covers both the document's reading and the
    // base class's.
    StLowerBroadcastLevel lower(this);
    if (tag == kTagDocument) {
        if (Assert(m_document != nullptr, kSourceFile, "ProcessTag", __LINE__, L"No document"))
            m_document->ReadFromFile(reader);
        // The tag counts as handled even if the document is missing, so the base class is not
        // offered it.
        return true;
    }
    return GStdObject::ProcessTag(reader, tag);
}

// Unlike ForwardToWorldObjects, this reaches every object that exists, the brain included, and no
// answer ends the round. The answers are dropped and the result is 0.
int32_t GApplicationBrain::MessageTaggedTree(int32_t messageID, void* data) {
    for (GStdObject* owner :
         {static_cast<GStdObject*>(m_dataWorld), static_cast<GStdObject*>(m_document),
          static_cast<GStdObject*>(m_sourceServer), static_cast<GStdObject*>(m_mainWindow),
          static_cast<GStdObject*>(m_temporaryObjects), static_cast<GStdObject*>(m_kdxBrain)})
        if (owner != nullptr)
            owner->MessageTaggedTree(messageID, data);
    return 0;
}

// Goes through the same owners in the same order as the tagged call, so an owner added to one list
// belongs in the other too.
int32_t GApplicationBrain::MessageUntaggedTree(int32_t messageID, void* data) {
    for (GStdObject* owner :
         {static_cast<GStdObject*>(m_dataWorld), static_cast<GStdObject*>(m_document),
          static_cast<GStdObject*>(m_sourceServer), static_cast<GStdObject*>(m_mainWindow),
          static_cast<GStdObject*>(m_temporaryObjects), static_cast<GStdObject*>(m_kdxBrain)})
        if (owner != nullptr)
            owner->MessageUntaggedTree(messageID, data);
    return 0;
}

void GApplicationBrain::DebugTrace() {
    Trace(std::wstring(38, L'=') + L"\r");
    // The qualified call writes the base class's part; an unqualified one would call this method
    // again without end.
    GStdObject::DebugTrace();
    Trace(L"");
    // The dump of the owned objects stops at the first one that answers with something other than
    // 0, so a handler of this message must return 0 for the next to be written.
    ForwardToWorldObjects(kMsgDebugTrace, nullptr);
    Trace(L"\n\r" + GetStringByKey(L"IDSX_BLANK"));
}
