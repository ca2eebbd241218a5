// The data-collection brain's latest run: finding or making it, whether it holds data and is worth
// keeping, emptying it, and storing it as a numbered run.
#include "collect/GKDXBrain.h"

#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GTimeUtils.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GDataHost.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include <algorithm>

namespace {

// Manages the single data set that serves as the latest run and turns its contents into numbered
// runs. StoreLatestRun ties the methods together: LatestRunHasData admits the store,
// GetNextRunName supplies a name, the columns are copied into a new data set, and
// ClearLatestRunColumns empties the original. The latest data set itself stays and is reused, so
// it keeps its IDs while the copy gets new ones; the closing messages pass on the pairs of old and
// new IDs.
constexpr char kSourceFile[] = "GKDXBrain_Runs.cpp";
// Messages to the application about a stored run.
constexpr int32_t kMsgAppColumnCleared = 67;
constexpr int32_t kMsgAppStoredRunPairs = 358;
constexpr int32_t kMsgAppRunStored = 359;
constexpr int32_t kMsgAppLatestBaseColumn = 583;
constexpr int32_t kMsgAppLatestRunCleared = 615;
constexpr int32_t kMsgAppRunsChanged = 262;

// The operation names the calling method in the failure report. The result can still be null after
// the Assert, so each caller tests it.
GDataWorld* World(const char* operation) {
    auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
    Assert(world != nullptr, kSourceFile, operation, __LINE__, L"No data world");
    return world;
}

bool IsDerived(const GColumn* column) {
    return IsFromCalcColumnSource(column) || IsFromHistogramSource(column) || IsFromFFTSource(column);
}

} // namespace

GDataSet* GKDXBrain::FindOrCreateLatestDataSet() {
    GDataWorld* world = World("FindOrCreateLatestDataSet");
    if (world == nullptr)
        return nullptr;
    if (GDataSet* latest = GetLatestDataSetPtr())
        return latest;
    // Reached only when there is no latest run yet, just before one is made.
    world->RemoveEmptyAutoCreatedDataSet();
    GDataSet* latest = world->CreateDataSet(GetStringByKey(L"IDSX_LATEST"));
    if (!Assert(latest != nullptr, kSourceFile, "FindOrCreateLatestDataSet", __LINE__, L"No latest run made"))
        return nullptr;
    latest->AddListener(GetID());
    latest->m_bLatest = true;
    return latest;
}

// With force the data counts even during a collection; an empty or absent latest run gives false
// either way.
bool GKDXBrain::LatestRunHasData(bool force) const {
    const GDataSet* latest = GetLatestDataSetPtr();
    return latest != nullptr && !latest->IsEmpty() && (force || !m_bCollecting);
}

// Only decides and shows no question. Earlier data settles it at once; then the last readable time
// is compared with a threshold; without time rows the base column decides.
bool GKDXBrain::AskToStoreLatestRun() const {
    if (!LatestRunHasData(false))
        return false;
    if (m_bLatestRunHoldsEarlierData)
        return true;
    GDataSet* latest = GetLatestDataSetPtr();
    GColumn* time = latest->GetColumn(latest->GetTimeColumnID());
    if (time != nullptr && time->GetNumRows() > 0) {
        // Counts down from the last row to row 0 without wrapping the unsigned index, passing over
        // cells that give no value. With 3 rows it tries 2, 1, 0.
        for (size_t row = time->GetNumRows(); row-- > 0;) {
            double value = 0.0;
            if (!time->GetValue(static_cast<uint32_t>(row), value, true))
                continue;
            const double seconds =
                ConvertTimeToSeconds(value, GetTimeUnitsFromAbbreviation(time->GetUnits()));
            // Compares the last time value itself, not the span since the first row. With a
            // threshold of 60, a last time of 2 minutes becomes 120 s and gives true, while 59 s
            // gives false.
            return GetStringNumberByKey(L"IDSX_DATA_COLLECTION_ASK_TO_STORE", 60.0) <= seconds;
        }
        return false;
    }
    GColumn* base = latest->GetColumn(latest->GetBaseColumnID());
    // The run is already known to hold data, so a missing base column counts as worth storing.
    return base == nullptr || base->GetNumRows() > 0;
}

void GKDXBrain::ClearLatestRunColumns(bool notify) {
    GDataSet* latest = GetLatestDataSetPtr();
    if (latest == nullptr)
        return;
    // Reset even if no column turns out to need clearing, so the pending clear is not carried out
    // twice.
    m_bClearLatestRunOnNextData = false;
    for (uint32_t id : latest->GetColumnIDs(true)) {
        GColumn* column = latest->GetColumn(id);
        // Columns the user created keep their cells, and empty ones cause no messages.
        if (column == nullptr || column->m_bUserCreated || column->GetNumRows() == 0)
            continue;
        uint32_t columnID = id;
        // Sent ahead of ClearCells, while the column still holds its rows.
        SendMessageToID(kTypeAppBrain, kMsgAppColumnCleared, &columnID);
        column->ClearCells(true);
        column->Broadcast(kMsgColumnDataChanged, column);
    }
    if (notify) {
        uint32_t latestID = latest->GetID();
        SendMessageToID(kTypeAppBrain, kMsgAppLatestRunCleared, &latestID);
    }
}

// Takes one more than the highest number in use and does not fill gaps. With pattern "Run #" and
// placeholder "#", existing sets "Run 1" and "Run 4" give "Run 5".
std::wstring GKDXBrain::GetNextRunName() const {
    const std::wstring pattern = GetStringByKey(L"IDSX_RUN");
    const std::wstring placeholder = GetStringByKey(L"IDSX_RUN_SUB");
    GDataWorld* world = World("GetNextRunName");
    int64_t next = 1;
    // Without a placeholder in the pattern no number can be read or inserted, and the pattern is
    // returned unchanged.
    const size_t at = placeholder.empty() ? std::wstring::npos : pattern.find(placeholder);
    if (world != nullptr && at != std::wstring::npos) {
        const std::wstring prefix = pattern.substr(0, at);
        const std::wstring suffix = pattern.substr(at + placeholder.size());
        for (GStdObject* child : world->GetChildList()) {
            const auto* set = dynamic_cast<const GDataSet*>(child);
            if (set == nullptr)
                continue;
            const std::wstring& name = set->GetName();
            const size_t start = name.find(prefix);
            const size_t end = suffix.empty() ? name.size() : name.rfind(suffix);
            // The last test rejects names in which the suffix begins before the prefix has ended,
            // which would make the length below wrap around.
            if (start == std::wstring::npos || end == std::wstring::npos || end < start + prefix.size())
                continue;
            int32_t number = 0;
            const std::wstring candidate = name.substr(start + prefix.size(), end - start - prefix.size());
            // A whole integer: other characters around the digits make it count for nothing.
            if (!candidate.empty() && candidate.find_first_not_of(L"+-0123456789 ") == std::wstring::npos &&
                IsIntegerString(candidate, &number))
                next = std::max<int64_t>(next, int64_t{number} + 1);
        }
    }
    std::wstring name = pattern;
    const std::wstring number = std::to_wstring(next);
    // The search resumes behind the inserted digits. Starting over from the front could loop
    // forever if the placeholder were itself a digit.
    for (size_t found = placeholder.empty() ? std::wstring::npos : name.find(placeholder);
         found != std::wstring::npos; found = name.find(placeholder, found + number.size()))
        name.replace(found, placeholder.size(), number);
    return name;
}

// Returns the new run's ID, or 0 when no run was made. If a column cannot be made, it returns
// early with the ID of a partly filled run, and the latest run is not cleared.
uint32_t GKDXBrain::StoreLatestRun(bool force) {
    if (!LatestRunHasData(force))
        return 0;
    GDataWorld* world = World("StoreLatestRun");
    GDataSet* latest = GetLatestDataSetPtr();
    if (world == nullptr ||
        !Assert(latest != nullptr, kSourceFile, "StoreLatestRun", __LINE__, L"No latest run"))
        return 0;
    // Comes after the checks, so a refused store records no undo step, and before the first change
    // to the data sets.
    GetDataHost().RecordUndo(GetStringByKey(L"IDSX_STORELATESTRUN"), true, true);

    std::wstring runName = GetNextRunName();
    const std::wstring latestName = GetStringByKey(L"IDSX_LATEST");
    // A latest run the user renamed hands its name to the stored run and gets the standard name
    // back. The rename comes before CreateDataSet, so the two sets do not compete for the name.
    if (latest->GetName() != latestName) {
        runName = latest->GetName();
        latest->SetName(world->MakeUniqueDataSetName(latestName));
    }
    GDataSet* stored = world->CreateDataSet(runName);
    if (!Assert(stored != nullptr, kSourceFile, "StoreLatestRun", __LINE__, L"No stored run made"))
        return 0;
    stored->m_bStoredRun = true;

    // The columns that hold cells; derived columns are not copied here.
    std::vector<ObjectIDPair> pairs;
    std::vector<GColumn*> added;
    for (uint32_t id : latest->GetColumnIDs(true)) {
        GColumn* from = latest->GetColumn(id);
        if (from == nullptr || from->GetNumRows() == 0 || IsDerived(from))
            continue;
        GColumn* to = stored->AddNewColumn(from->m_name, from->m_shortName, from->GetUnits(), false, true);
        if (!Assert(to != nullptr, kSourceFile, "StoreLatestRun", __LINE__, L"No stored column made"))
            return stored->GetID();
        to->SetDataType(from->GetDataType());
        to->m_timeOfDayFormat = from->m_timeOfDayFormat;
        to->m_startTime = from->m_startTime;
        // The copy becomes an ordinary, deletable column without ties to a sensor, whatever the
        // original was.
        to->m_bUserCreated = false;
        to->m_bSensorColumn = false;
        to->m_bSensorInputColumn = false;
        to->m_bAllowUserDelete = true;
        to->m_bProtected = from->m_bProtected;
        to->ReplaceCells(from->GetCells());
        to->m_collectionTimeUnit = from->m_collectionTimeUnit;
        to->m_groupID = from->m_groupID;
        pairs.emplace_back(from->GetID(), to->GetID());
        added.push_back(to);
    }
    // Held back until all columns are copied, so that listeners do not see a half-filled run.
    for (GColumn* column : added)
        column->Broadcast(kMsgColumnDataChanged, column);
    ClearLatestRunColumns(false);
    // Every pair goes to every stored column: 3 pairs and 3 columns make 9 messages.
    for (const ObjectIDPair& pair : pairs)
        for (uint32_t id : stored->GetColumnIDs(true))
            SendMessageToID(id, kMsgReplaceListenerID, const_cast<ObjectIDPair*>(&pair));

    std::vector<uint32_t> storedIDs = stored->GetColumnIDs(true);
    ObjectIDPair runs{latest->GetID(), stored->GetID()};
    uint32_t baseID = latest->GetBaseColumnID();
    SendMessageToID(kTypeAppBrain, kMsgAppStoredRunPairs, &pairs);
    SendMessageToID(kTypeAppBrain, kMsgAppNewDataObjects, &storedIDs);
    SendMessageToID(kTypeAppBrain, kMsgAppRunStored, &runs);
    SendMessageToID(kTypeAppBrain, kMsgAppLatestBaseColumn, &baseID);
    // Posted without data because it may be handled after this method has returned, when the local
    // lists and IDs sent above no longer exist.
    PostAsyncMessageNoData(kTypeAppBrain, kMsgAppRunsChanged, kSourceFile, "StoreLatestRun", __LINE__);
    return stored->GetID();
}
