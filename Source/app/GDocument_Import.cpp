// Importing another document's data: its data sets and calculated-column sources join the open
// document; pages, graphs, sensors and settings of the other file are not taken over.
#include "app/GDocument.h"

#include "app/GApplicationBrain.h"
#include "app/GPreferences.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/brain/StStopKDXActivity.h"
#include "core/GAppContext.h"
#include "core/GDamageReport.h"
#include "core/GFileChooser.h"
#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GKRXStream.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "core/GXColor.h"
#include "core/OSServices.h"
#include "core/StLowerBroadcastLevel.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataSource.h"
#include "data/GDataWorld.h"
#include "data/GSourceServer.h"
#include "page/GPage.h"
#include "page/meters/GUIMeter.h"

#include <algorithm>
#include <ios>
#include <string>

namespace {

constexpr char kSourceFile[] = "GDocument";
constexpr int32_t kTimeColumnColor = 46;
constexpr int32_t kHandheldFileKind = 2;

enum : int32_t {
    kMsgKDXStopAutoIDTimer = 306,
};

std::wstring StartTagText(int32_t tag) {
    // Both brackets are included, so a longer tag name that merely begins the same way does not
    // match.
    return L"<" + std::wstring(GetTagNameView(tag)) + L">";
}

uint32_t ExpectedLength(const GFileRef& file) {
    const std::wstring path = file.GetPathName();
    // The length test keeps the subtraction from wrapping on short paths. The comparison is
    // case-sensitive.
    const bool compressed = path.size() >= 5 && path.compare(path.size() - 5, 5, L".ckdx") == 0;
    // A compressed file is assumed to expand eightfold, so 1,000 bytes count as 8,000. The product
    // is formed in 64 bits and capped, since 600,000,000 bytes would give 4,800,000,000, more than
    // 32 bits hold.
    const uint64_t size = static_cast<uint64_t>(file.OSGetFileSize()) * (compressed ? 8 : 1);
    return static_cast<uint32_t>(std::min<uint64_t>(size, UINT32_MAX));
}

// Chooses the file when none is given or it does not exist; false when the user cancels.
bool ChooseImportFile(GFileRef& file, int32_t fileKind, std::wstring& lastOpenFolder) {
    if (!file.GetPathName().empty() && file.OSExists() && !file.OSIsFolder())
        return true;
    // The dialog starts in the folder last used, or else in the default folder from the
    // preferences if there are any.
    std::wstring folder = lastOpenFolder;
    if (folder.empty() && AppPrefsExist())
        if (GPreferences* prefs = GApplicationBrain::GetAppPrefs())
            folder = prefs->m_defaultFolderRef.GetPathName();
    file.SetPath(folder, 0);
    if (!OSUserSelectFile(L"", &file, GetStringByKey(L"IDSX_FILEIMPORTDATRIONPRO"), fileKind))
        return false;
    file.SetIsFolder(false);
    // Remembered only after a choice, so cancelling leaves the caller's folder as it was.
    lastOpenFolder = file.GetFolderPath();
    return true;
}

// In the event modes of a collection, a handheld data set's event column takes the name of the latest
// run's independent column, keeping its own name as its short name.
void AdjustEventColumn(GDataSet& set) {
    auto* brain = dynamic_cast<GKDXBrain*>(GetObjectByID(kTypeKDXBrain));
    if (brain == nullptr)
        return;
    const int32_t mode = brain->GetCollectionRecord().m_collectionMode;
    if (mode != GCollectionRecord::kModeEventsWithEntry && mode != GCollectionRecord::kModeSelectedEvents)
        return;
    const std::wstring eventName = GetStringByKey(L"IDSX_OMBRIX_EVENT_BASE_COLUMN_NAME");
    GColumn* eventColumn = nullptr;
    for (uint32_t id : set.GetColumnIDs(true)) {
        GColumn* column = set.GetColumn(id);
        if (column == nullptr)
            continue;
        // With entry, the first column found is the event column whatever its name; for selected
        // events the column must carry the standard event name.
        if (mode == GCollectionRecord::kModeEventsWithEntry || column->GetName() == eventName) {
            eventColumn = column;
            break;
        }
    }
    if (eventColumn == nullptr)
        return;
    // The short name must be saved before SetName replaces the name. It is set even if no latest
    // run supplies a new one.
    eventColumn->m_shortName = eventColumn->GetName();
    // The imported set has not been added to the world yet, so the column name comes from a run
    // that was already there.
    const GDataSet* latest = GetLatestDataSetPtr();
    const GColumn* base = latest != nullptr ? latest->GetColumn(latest->GetBaseColumnID()) : nullptr;
    if (base != nullptr)
        eventColumn->SetName(base->GetName(), true);
}

// A meter keeps a column ID that names no column as it was read: the column an import brought under
// that ID is the meter's now, as after a restore, which reads the meter back.
void RelinkMeters(GDocument& document) {
    for (uint32_t i = 0; i < document.GetPageCount(); ++i)
        if (GPage* page = document.GetPage(i))
            for (GUIObject* object : page->GetUIObjectList())
                if (dynamic_cast<GUIMeter*>(object) != nullptr)
                    object->Message(kMsgMeterRelink149, nullptr);
}

} // namespace

SImportResult GDocument::OnFileImportDatrionPro(int32_t fileKind, const GFileRef* fileRef, int32_t /*spare*/,
                                                bool recordUndo, bool keepColors) {
    // Leaving early returns this result as it stands, without any data set IDs.
    SImportResult result;
    StStopKDXActivity stopActivity;
    SendAppMessage(GApplicationBrain::kMsgAppStopReplay, nullptr);
    SendMessageToID(kTypeKDXBrain, kMsgKDXStopAutoIDTimer, nullptr);
    auto* brain = dynamic_cast<GKDXBrain*>(GetObjectByID(kTypeKDXBrain));
    // Refusing to stop the collection abandons the import before a file has been chosen or opened.
    if (brain != nullptr && brain->IsCollecting()) {
        if (!YesNo(GetStringByKey(L"IDSX_STOP_COLLECTION_FILENEW")))
            return result;
        SendMessageToID(kTypeKDXBrain, kMsgKDXStopCollection, nullptr);
    }
    GFileRef file;
    if (fileRef != nullptr)
        file = *fileRef;
    if (!ChooseImportFile(file, fileKind, m_lastOpenFolder))
        return result;
    if (!file.OSOpenFStream(std::ios::in | std::ios::binary, false) || file.GetStream() == nullptr)
        return result;

    // Undo is recorded once the file is open and before the data changes, so a cancelled dialog or
    // a file that fails to open leaves no undo step.
    if (recordUndo)
        if (GApplicationBrain* app = GetApplicationBrain())
            app->RecordComboUndo(GetStringByKey(L"IDSX_FILEIMPORTDATRIONPRO"), true, false);
    // Mouse messages are started again near the end of the method, so a return added in between
    // would leave them stopped.
    OSStopMouseMessages();
    // Old entries are cleared so that the mapping used after the loop belongs to this import.
    ClearObjectIDRemapping();

    auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
    GSourceServer* server = GetSourceServer();
    const std::wstring dataSetTag = StartTagText(kTagDataSet);
    const std::wstring sourceTag = StartTagText(kTagCalcColumnSource2);
    const std::wstring baseColumnTag = StartTagText(kTagGraphPlotBaseColumnID);
    const uint32_t expected = ExpectedLength(file);
    const std::wstring coherenceTag = StartTagText(kTagFileCoherence);
    std::vector<uint32_t> columnIDs;
    uint32_t baseColumnID = 0;
    // A whole document holds its coherence mark twice, first and last. Damage a reader found, or the
    // end of the text inside an element, ends the import there, and the element read in part is
    // dropped.
    int32_t coherenceMarks = 0;
    std::wstring damage;
    bool cut = false;
    GKRXStream& stream = *file.GetStream();
    try {
        std::wstring line;
        // The loop looks for start tags line by line. On a match the object's reader continues on
        // the same stream and consumes the element, so the next line read here lies beyond it.
        while (!cut && std::getline(stream, line, L'\n')) {
            if (line.find(dataSetTag) != std::wstring::npos && world != nullptr) {
                auto* set = new GDataSet(world);
                {
                    GFileIO reader(stream, expected, file.GetFileName());
                    set->ReadFromFile(reader);
                    damage = reader.GetDamage();
                }
                // A data set the text ends in is not whole either.
                cut = !damage.empty() || !stream.good();
                // The set has not joined the world yet, so deleting it is enough; sets imported
                // before it stay.
                if (cut) {
                    delete set;
                    break;
                }
                if (fileKind == kHandheldFileKind)
                    AdjustEventColumn(*set);
                set->m_bLatest = false;
                // Spectrum and histogram sets are read to move past them in the stream and then
                // discarded, so their columns are not reported.
                if (set->m_bFFT || set->m_bHistogram) {
                    delete set;
                    continue;
                }
                // The deletions of a set come before this call; afterwards the world holds it.
                world->AddDataSet(set);
                for (uint32_t id : set->GetColumnIDs(true)) {
                    columnIDs.push_back(id);
                    GColumn* column = set->GetColumn(id);
                    if (keepColors || column == nullptr)
                        continue;
                    // Time columns share one fixed color, while the data set chooses a color for
                    // the others. With keepColors the file's colors remain.
                    if (column->m_matchTag == L"Time")
                        column->m_color = GetStandardColor(kTimeColumnColor);
                    else
                        set->ChooseColumnColor(column);
                }
                result.dataSetIDs.push_back(set->GetID());
            } else if (line.find(sourceTag) != std::wstring::npos && server != nullptr) {
                GDataSource* source = CreateSourceByType(kTypeSourceCalcColumn, server);
                if (source == nullptr)
                    continue;
                {
                    // The guard ends with this block, so the source is back at its usual broadcast
                    // level when it is added to the server.
                    StLowerBroadcastLevel quiet(source);
                    GFileIO reader(stream, expected, file.GetFileName());
                    source->ReadFromFile(reader);
                    damage = reader.GetDamage();
                }
                cut = !damage.empty() || !stream.good();
                // A cut source is not offered to the server. One that is cut or refused still
                // belongs to this method and is deleted here; after a cut the loop condition then
                // ends the reading.
                if (cut || !AddSource(server, source)) {
                    delete source;
                    continue;
                }
                // Posted rather than sent, so the source generates its data later and not in the
                // middle of reading the file.
                PostAsyncMessageNoData(source->GetID(), kMsgSourceGenerateData, kSourceFile,
                                       "OnFileImportDatrionPro", __LINE__);
            } else if (line.find(coherenceTag) != std::wstring::npos) {
                ++coherenceMarks;
            } else {
                const size_t at = line.find(baseColumnTag);
                if (at != std::wstring::npos)
                    baseColumnID = static_cast<uint32_t>(StringToInt(line.substr(at + baseColumnTag.size())));
            }
        }
    } catch (const std::ios_base::failure& failure) {
        // After a stream failure the steps below still run, so the stream is closed, mouse
        // messages resume and the sets already added are kept.
        MessageBox(UTF8ToWideString(failure.what()));
    }
    file.OSCloseFStream();
    // Two marks pass and one is reported, as is an element cut short. The damage text may be empty
    // here, when just the closing mark is absent.
    if (cut || coherenceMarks % 2 != 0)
        ReportDamagedDocument(file.GetPathName(), damage);
    // The file's own column number is translated to the ID the column received in this document; 0
    // means that the file named none.
    result.baseColumnID = baseColumnID != 0 ? MapRemappedID(baseColumnID) : 0;
    if (!columnIDs.empty())
        SendAppMessage(kMsgAppNewDataObjects, &columnIDs);
    OSStartMouseMessages();
    ApplyObjectIDRemapping();
    // The meters are relinked after the remapping has been applied, so they look for columns under
    // their final IDs.
    if (!columnIDs.empty())
        RelinkMeters(*this);
    CleanupOmbrixDifferences(file.GetFileName());
    return result;
}
