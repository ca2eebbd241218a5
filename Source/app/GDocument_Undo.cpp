// Undo snapshots: the document written as markup without its container (pages, data sets without
// their cells, the data sources other than the devices', the selection, the constants, the sensors'
// units and the trigger) beside a copy of every column's cells, and the document rebuilt from them.
#include "app/GDocument.h"

#include "app/GApplicationBrain.h"
#include "app/GReplaySource.h"
#include "app/GReplayWindow.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/brain/GKDXPyloxSource.h"
#include "collect/brain/StStopKDXActivity.h"
#include "collect/sensors/GKDXSensor.h"
#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GLongWork.h"
#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GTextUtils_Escapes.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/GUtils_Numeric.h"
#include "core/OSServices.h"
#include "data/GBulkSource.h"
#include "data/GColumn.h"
#include "data/GDataWorld.h"
#include "data/GSourceServer.h"
#include "page/GPage.h"
#include "page/GUIObject.h"
#include "page/analysis/GUIHelperData.h"
#include "page/graph/GUIGraph2D.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <ios>
#include <map>
#include <memory>
#include <sstream>
#include <utility>

namespace {

constexpr char kSourceFile[] = "GDocument";
// From this many rows on, the cells of an undo step are copied on a worker.
constexpr size_t kUndoRowsOnWorker = 262144;

enum : int32_t {
    kMsgAppReplayEnded = 177,
    kMsgAppBeforeContentsReplaced = 121,
    kMsgAppRecompute = 150,
};

int gMouseMessageStops = 0;

// The summaries the pages' 2-D graphs draw their dense lines from, taken with what their columns held
// before a restore deletes the graphs. A graph read back in one's place (its ID mapped as the restore
// maps IDs) takes back those whose columns came back as they were: its first draw after an undo
// that left its data alone reads no point.
class GKeptTraceSummaries {
public:
    explicit GKeptTraceSummaries(GDocument& document) {
        for (GStdObject* child : document.GetChildList())
            if (auto* page = dynamic_cast<GPage*>(child))
                for (GUIObject* object : page->GetUIObjectList())
                    if (auto* graph = dynamic_cast<GUIGraph2D*>(object))
                        for (auto& cache : graph->mTraceCache.TakeSummaries()) {
                            for (uint32_t id : {cache->GetPair().m_BaseColumnID, cache->GetPair().m_TraceID})
                                if (const GColumn* column = GetColumnFromID(id))
                                    fColumns.emplace(id, SColumnState(*column));
                            fKept.push_back({graph->GetID(), graph->GetType(), std::move(cache)});
                        }
    }

    void GiveBack() {
        for (SKept& kept : fKept) {
            auto* graph = dynamic_cast<GUIGraph2D*>(GetObjectByID(MapRemappedID(kept.graphID)));
            if (graph == nullptr || graph->GetType() != kept.type)
                continue;
            const STraceIDPair pair = kept.cache->GetPair();
            const uint32_t x = MapRemappedID(pair.m_BaseColumnID);
            const uint32_t y = MapRemappedID(pair.m_TraceID);
            if (!CameBack(pair.m_BaseColumnID, x) || !CameBack(pair.m_TraceID, y))
                continue;
            kept.cache->SetPair(STraceIDPair{x, y});
            graph->mTraceCache.AdoptSummary(std::move(kept.cache));
        }
        fKept.clear();
        fColumns.clear();
    }

private:
    // What the points of a trace read from its column.
    struct SColumnState {
        explicit SColumnState(const GColumn& column)
            : cells(column.GetCells()), text(column.IsTextColumn()), timeOfDay(column.IsTimeOfDay()),
              startTime(column.m_startCollectTime) {}
        bool Holds(const GColumn& column) const {
            return text == column.IsTextColumn() && timeOfDay == column.IsTimeOfDay() &&
                   startTime == column.m_startCollectTime && cells.SameCells(column.GetCells());
        }
        GCellStore cells;
        bool text;
        bool timeOfDay;
        int32_t startTime;
    };
    struct SKept {
        uint32_t graphID;
        int32_t type;
        std::unique_ptr<GXTraceCache> cache;
    };
    bool CameBack(uint32_t oldID, uint32_t newID) const {
        const auto found = fColumns.find(oldID);
        const GColumn* column = GetColumnFromID(newID);
        return found != fColumns.end() && column != nullptr && found->second.Holds(*column);
    }

    std::vector<SKept> fKept;
    std::map<uint32_t, SColumnState> fColumns;
};

// Taken by a snapshot that moves the cells out of the columns, for the restore that follows it.
std::unique_ptr<GKeptTraceSummaries> gSummariesBeforeCellsTaken;

GKDXBrain* Brain() {
    return dynamic_cast<GKDXBrain*>(GetObjectByID(kTypeKDXBrain));
}

// The digital-out line sources of the registry, in child order.
std::vector<GKDXPyloxSource*> PyloxSources(GSourceServer* server) {
    std::vector<GKDXPyloxSource*> sources;
    if (server == nullptr)
        return sources;
    for (GStdObject* child : server->GetChildList()) {
        if (child->GetType() != kTypeSourceKDXPylox)
            continue;
        auto* source = dynamic_cast<GKDXPyloxSource*>(child);
        if (Assert(source != nullptr, kSourceFile, "CreateUndo", __LINE__, L"Not a digital-out line source"))
            sources.push_back(source);
    }
    return sources;
}

// A constant name as one blank-free word: white space and '%' as "%" and two hex digits, an empty
// name as a lone "%".
std::wstring NameAsWord(const std::wstring& name) {
    if (name.empty())
        return L"%";
    std::wstring word;
    for (wchar_t c : name) {
        if (c == L'%' || std::iswspace(static_cast<wint_t>(c))) {
            wchar_t code[4];
            std::swprintf(code, 4, L"%%%02X", static_cast<unsigned>(c) & 0xFFu);
            word += code;
        } else {
            word += c;
        }
    }
    return word;
}

std::wstring WordAsName(const std::wstring& word) {
    std::wstring name;
    for (size_t i = 0; i < word.size(); ++i) {
        if (word[i] == L'%' && i + 2 < word.size() && std::iswxdigit(static_cast<wint_t>(word[i + 1])) &&
            std::iswxdigit(static_cast<wint_t>(word[i + 2]))) {
            name += static_cast<wchar_t>(std::stoul(word.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else if (word[i] != L'%') {
            name += word[i];
        }
    }
    return name;
}

// The words of an element's text split at blanks.
std::vector<std::wstring> Words(const std::wstring& text) {
    std::vector<std::wstring> words;
    std::wistringstream in(text);
    std::wstring word;
    while (in >> word)
        words.push_back(word);
    return words;
}

} // namespace

void OSStopMouseMessages() {
    ++gMouseMessageStops;
}

void OSStartMouseMessages() {
    if (gMouseMessageStops > 0)
        --gMouseMessageStops;
}

bool OSAreMouseMessagesStopped() {
    return gMouseMessageStops > 0;
}

void GDocument::LayOutShownPage() {
    if (m_bRestoringUndo || GLongWork::IsRunning())
        return;
    if (GPage* page = GetCurrentPage())
        page->DrawPendingLayoutNow();
    // A graph on a page not shown since it was read has no layout and keeps the autoscale its data
    // asked for until its page is shown: it autoscales now, as its page would show it, and the page
    // lays out what it shows. The shown page has its layout from its drawing.
    for (size_t i = 0; i < GetPageCount(); ++i)
        if (GPage* page = dynamic_cast<GPage*>(GetChildAtIndex(i));
            page != nullptr && page != GetCurrentPage()) {
            for (GUIObject* object : page->GetUIObjectList())
                if (auto* graph = dynamic_cast<GUIGraph2D*>(object))
                    graph->CarryOutPendingAutoscale();
            page->LayOutAsShown();
        }
}

void GDocument::CreateUndo(std::wostream& out, std::vector<GCellStore>& cellCopies, bool dataIncluded,
                           bool /*endLocalEdits*/, bool cellsTaken) {
    LayOutShownPage();
    // In-place edits other than typing have been ended by the caller's 581; typing goes on.
    m_saveInProgress = kSavePurposeUndo;
    std::wostream* stream = &out;
    MessageToAllChildren(kMsgWriteToStream, stream, true);

    // The restore that follows compares the columns it gives back with the cells moved out here.
    if (dataIncluded && cellsTaken)
        gSummariesBeforeCellsTaken = std::make_unique<GKeptTraceSummaries>(*this);
    if (dataIncluded) {
        auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
        if (Assert(world != nullptr, kSourceFile, "CreateUndo", __LINE__, L"No data world")) {
            // The cells travel as arrays (copied, or moved when the columns are about to be replaced),
            // never as text.
            world->Message(kMsgDoNotStoreCells, nullptr);
            world->Message(kMsgWriteToStream, stream);
            world->Message(kMsgStoreCells, nullptr);
            cellCopies.clear();
            const std::vector<uint32_t> columns = GetColumnIDsBelow(world);
            cellCopies.resize(columns.size());
            std::vector<std::pair<size_t, const GCellStore*>> copied;
            size_t rows = 0;
            // The columns of a data set being replayed hold the rows shown so far: the step keeps
            // them whole, as a save does (a restore with data ends the replay).
            const GReplayWindow* replayWindow = GetReplayWindow(GetApplicationBrain());
            const GReplaySource* replay = replayWindow != nullptr ? replayWindow->GetReplaySource() : nullptr;
            for (size_t i = 0; i < columns.size(); ++i) {
                GColumn* column = GetColumnFromID(columns[i]);
                if (!Assert(column != nullptr, kSourceFile, "CreateUndo", __LINE__, L"No column"))
                    continue;
                const GColumn* whole = nullptr;
                if (replay != nullptr && column->GetParent() != nullptr &&
                    column->GetParent()->GetID() == replay->GetDataSetID())
                    whole = replay->GetClonedColumnPtrFromID(columns[i]);
                if (whole != nullptr) {
                    copied.emplace_back(i, &whole->GetCells());
                    rows += whole->GetCells().size();
                } else if (cellsTaken) {
                    cellCopies[i] = column->TakeCells();
                } else {
                    copied.emplace_back(i, &column->GetCells());
                    rows += column->GetCells().size();
                }
            }
            // Many rows are copied on a worker (nothing changes them meanwhile) while the window
            // goes on; the step is needed whole, so the copy has no Cancel.
            bool whole = false;
            if (rows >= kUndoRowsOnWorker) {
                const GLongWork::StWhole noCancel;
                whole = GLongWork::Run(GetStringByKey(L"IDSX_LONG_WORK_UNDO_STEP"),
                                       [&](GLongWork::Progress& progress) {
                                           progress.SetTotal(copied.size());
                                           for (const auto& [at, cells] : copied) {
                                               cellCopies[at] = *cells;
                                               progress.Advance();
                                           }
                                       }) == GLongWork::Outcome::kCompleted;
            }
            if (!whole)
                for (const auto& [at, cells] : copied)
                    cellCopies[at] = *cells;
        }
    }

    GSourceServer* server = GetSourceServer();
    if (Assert(server != nullptr, kSourceFile, "CreateUndo", __LINE__, L"No source server"))
        server->WriteForUndo(out);

    std::vector<uint32_t> selected;
    if (GPage* page = GetCurrentPage())
        selected = page->GetSelectedObjectIDs();
    WriteValueElement(out, kTagUndoSelectedObjects, IDVectorToString(selected, true, false));
    WriteMathConstants(out);

    if (GKDXBrain* brain = Brain()) {
        for (GKDXSensor* sensor : brain->GetSensorPtrVector(0, 0))
            WriteValueElement(out, kTagUndoUnitConversion,
                              // -1 (no conversion chosen) stays -1.
                              UnsignedLongToString(sensor->GetID()) + L" " +
                                  std::to_wstring(sensor->GetSelectedUnitConversion()));
        const GTriggerRecord* trigger = brain->GetTriggerPtr();
        std::wstring text = RealToDocumentText(trigger->m_triggerValue) + L" " +
                            FlagToDocumentText(trigger->m_bUseConstant) + L" ";
        for (const GKDXPyloxSource* source : PyloxSources(server))
            text += RealToDocumentText(source->GetValue()) + L" " +
                    FlagToDocumentText(source->GetUseConstant()) + L" " +
                    NameAsWord(source->GetConstantName()) + L" ";
        WriteValueElement(out, kTagUndoCollectionAndPyloxTrigger, CopyWithCharactersEscaped(text, true));
    }
}

void GDocument::RestoreUndo(std::wistream* in, std::vector<GCellStore> cellCopies, bool dataIncluded,
                            bool notifySensors, const std::vector<uint32_t>& snapshotSourceOrder) {
    if (in == nullptr)
        return;
    StStopKDXActivity stopActivity;
    Assert(GetObjectByID(kTypeMainWindow) != nullptr, kSourceFile, "RestoreUndo", __LINE__,
           L"No main window");
    OSStopMouseMessages();
    m_bRestoringUndo = true;
    m_bAwaitingRestoredCells = dataIncluded;
    // Which pages offered their information already, in page order as the snapshot keeps it.
    std::vector<bool> infoPending;
    for (uint32_t i = 0; i < GetPageCount(); ++i)
        infoPending.push_back(GetPage(i) == nullptr || GetPage(i)->IsPageInfoPending());

    std::unique_ptr<GKeptTraceSummaries> summaries = std::move(gSummariesBeforeCellsTaken);
    if (summaries == nullptr)
        summaries = std::make_unique<GKeptTraceSummaries>(*this);
    DeleteAllChildren();
    auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
    if (dataIncluded) {
        SendMessageToID(kTypeKDXBrain, kMsgKDXKeepSensorColumns, nullptr);
        if (world != nullptr)
            world->DeleteAllDataSets();
    }
    // A replay is shown over the data: it goes on through a restore that leaves the data in place,
    // and ends with the data it shows when the data sets are read again.
    if (dataIncluded)
        SendAppMessage(kMsgAppReplayEnded, nullptr);
    GSourceServer* server = GetSourceServer();
    // The devices' sources stay while the others are read again: all take back their places, those
    // of the snapshot when it has them (a source the step deleted is read back into its place).
    std::vector<uint32_t> sourceOrder = snapshotSourceOrder;
    if (Assert(server != nullptr, kSourceFile, "RestoreUndo", __LINE__, L"No source server")) {
        if (sourceOrder.empty())
            sourceOrder = server->GetChildIDVector();
        server->DeleteNonDeviceSources();
    }
    SendAppMessage(kMsgAppBeforeContentsReplaced, nullptr);
    ClearPendingMessages();

    SetCellToReselect(0, -1, 0);
    ClearObjectIDRemapping();
    m_mathConstants.clear();
    fUndoSelection.clear();
    try {
        GFileIO reader(in);
        ReadFromFile(reader);
    } catch (const std::ios_base::failure&) {
        MessageBox(L"File Exception.");
    }

    if (Assert(GetPageCount() > 0, kSourceFile, "RestoreUndo", __LINE__, L"A snapshot without pages")) {
        ApplyObjectIDRemapping();
        for (uint32_t i = 0; i < GetPageCount() && i < infoPending.size(); ++i)
            if (GPage* page = GetPage(i))
                page->SetPageInfoPending(infoPending[i]);
        if (server != nullptr) {
            const auto place = [&sourceOrder](const GStdObject* source) {
                for (size_t i = 0; i < sourceOrder.size(); ++i)
                    if (MapRemappedID(sourceOrder[i]) == source->GetID())
                        return i;
                return sourceOrder.size(); // new ones after, in the order read
            };
            std::vector<GStdObject*> sources = server->GetChildList();
            std::stable_sort(
                sources.begin(), sources.end(),
                [&place](const GStdObject* a, const GStdObject* b) { return place(a) < place(b); });
            if (sources != server->GetChildList())
                server->ReplaceChildren(sources);
        }
        // The sources were rebuilt; without data the input columns were not, and forgot them.
        if (server != nullptr)
            for (GStdObject* child : server->GetChildList())
                if (auto* bulk = dynamic_cast<GBulkSource*>(child))
                    bulk->ListenToInputs();
        for (uint32_t id : fUndoSelection)
            if (auto* object = dynamic_cast<GUIObject*>(GetObjectByID(MapRemappedID(id))))
                object->SetSelected(true);
        if (dataIncluded &&
            Assert(world != nullptr, kSourceFile, "RestoreUndo", __LINE__, L"No data world")) {
            const std::vector<uint32_t> columns = GetColumnIDsBelow(world);
            Assert(columns.size() == cellCopies.size(), kSourceFile, "RestoreUndo", __LINE__,
                   L"The snapshot's cells do not match its columns");
            // Never past the end of either list.
            for (size_t i = 0; i < columns.size() && i < cellCopies.size(); ++i)
                if (GColumn* column = GetColumnFromID(columns[i]))
                    column->ReplaceCells(std::move(cellCopies[i]));
            m_bAwaitingRestoredCells = false;
            if (notifySensors)
                SendMessageToID(kTypeKDXBrain, kMsgKDXRestoreSensorColumns, nullptr);
        }
        SendAppMessage(kMsgAppRecompute, nullptr);
        // The boxes that compute from the data were read before the columns had their cells back:
        // they compute now, so the first drawing after the restore shows their results.
        for (GStdObject* child : GetChildList())
            if (auto* page = dynamic_cast<GPage*>(child))
                for (GUIObject* object : page->GetUIObjectList())
                    switch (object->GetType()) {
                    case kTypePageHelperPointsTangent:
                    case kTypePageHelperDataIntegral:
                    case kTypePageHelperDataStatistics:
                    case kTypePageHelperDataCurveFit:
                        object->Message(kMsgHelperDocumentRead, nullptr);
                        break;
                    default:
                        break;
                    }
        summaries->GiveBack();
    }
    fUndoSelection.clear();
    m_bRestoringUndo = false;
    m_bAwaitingRestoredCells = false;
    OSStartMouseMessages();
}

bool GDocument::ProcessUndoTag(GFileIO& reader, int32_t tag) {
    switch (tag) {
    case kTagUndoSelectedObjects: {
        // The count, then the IDs; the selection is made once the IDs are final.
        fUndoSelection = ParseIDList(reader.GetTagContent(tag));
        return true;
    }
    case kTagUndoUnitConversion: {
        // The sensor's ID and its conversion index.
        const std::vector<std::wstring> words = Words(reader.GetTagContent(tag));
        if (words.size() < 2)
            return true;
        auto* sensor = dynamic_cast<GKDXSensor*>(GetObjectByID(static_cast<uint32_t>(StringToInt(words[0]))));
        if (Assert(sensor != nullptr, kSourceFile, "ProcessTag", __LINE__, L"No sensor of that ID"))
            sensor->SetSelectedUnitConversion(StringToInt(words[1]));
        return true;
    }
    case kTagUndoCollectionAndPyloxTrigger: {
        const std::vector<std::wstring> words =
            Words(CopyWithCharacterEscapesReplaced(reader.GetTagContent(tag)));
        GKDXBrain* brain = Brain();
        if (brain == nullptr || words.size() < 2)
            return true;
        brain->GetTriggerPtr()->m_triggerValue = StringToDouble(words[0]);
        brain->GetTriggerPtr()->m_bUseConstant = StringToInt(words[1]) == 1;
        // Three words for each digital-out line source, in the registry's order.
        size_t at = 2;
        for (GKDXPyloxSource* source : PyloxSources(GetSourceServer())) {
            if (at + 3 > words.size())
                break;
            source->SetValue(StringToDouble(words[at]));
            source->SetUseConstant(StringToInt(words[at + 1]) == 1);
            source->SetConstantName(WordAsName(words[at + 2]));
            at += 3;
        }
        return true;
    }
    default:
        return false;
    }
}
