// The data-collection brain's latest run: finding or making it, whether it holds data and is worth
// keeping, emptying it, and storing it as a numbered run.
#include "collect/brain/GKDXBrain.h"

#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GTimeUtils.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "data/GCalcColumnSource.h"
#include "data/GColumn.h"
#include "data/GDataHost.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/SCalcColumnDlgOptions.h"
#include "data/SColumnOptions.h"

#include <algorithm>

namespace {

constexpr char kSourceFile[] = "GKDXBrain_Runs.cpp";
// Messages to the application about a stored run.
constexpr int32_t kMsgAppColumnCleared = 67;
constexpr int32_t kMsgAppStoredRunPairs = 358;
constexpr int32_t kMsgAppRunStored = 359;
constexpr int32_t kMsgAppLatestBaseColumn = 583;
constexpr int32_t kMsgAppRunsChanged = 262;
// Broadcast by each latest-run column after a store gave it a new colour.
constexpr int32_t kMsgColumnRecolored = 92;

GDataWorld* World(const char* operation) {
    auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
    Assert(world != nullptr, kSourceFile, operation, __LINE__, L"No data world");
    return world;
}

bool IsDerived(const GColumn* column) {
    return IsFromCalcColumnSource(column) || IsFromHistogramSource(column) || IsFromFFTSource(column);
}

bool IsDateTimeColumn(const GColumn& column) {
    const int32_t type = column.GetDataType();
    return type >= 1 && type <= 3;
}

// The latest run's columns a store copies, in column order: every column that holds cells, then, in
// one pass, each empty derived column computed from a column taken before it.
std::vector<GColumn*> ColumnsToStore(const GDataSet& latest) {
    std::vector<GColumn*> all;
    for (uint32_t id : latest.GetColumnIDs(true))
        if (GColumn* column = latest.GetColumn(id))
            all.push_back(column);
    std::vector<bool> taken(all.size(), false);
    for (size_t i = 0; i < all.size(); ++i)
        taken[i] = all[i]->GetNumRows() > 0;
    for (size_t i = 0; i < all.size(); ++i) {
        if (taken[i] || !IsDerived(all[i]))
            continue;
        for (size_t j = 0; j < all.size() && !taken[i]; ++j)
            taken[i] = j != i && taken[j] && all[i]->DependsOnColumn(all[j]->GetID());
    }
    std::vector<GColumn*> chosen;
    for (size_t i = 0; i < all.size(); ++i)
        if (taken[i])
            chosen.push_back(all[i]);
    return chosen;
}

// A calculated column of the latest run again as a calculated column of the stored run, with its
// equation and calculated-column options.
GColumn* StoreDerivedColumn(GColumn& from, GDataSet& stored) {
    auto* source = dynamic_cast<GCalcColumnSource*>(from.GetDataSource());
    if (!Assert(source != nullptr, kSourceFile, "StoreLatestRun", __LINE__,
                L"A derived column without equation"))
        return nullptr;
    const std::wstring equation = source->GetEquationString();
    GColumn* to = stored.NewColumnFromNames(from.m_name, from.m_shortName, from.GetUnits(), equation);
    if (!Assert(to != nullptr, kSourceFile, "StoreLatestRun", __LINE__, L"No stored column made"))
        return nullptr;
    SetCalcColumnMultiDlgOptions(to, GetCalcColumnMultiDlgOptions(&from));
    to->m_oldCalcEquation = equation;
    return to;
}

GColumn* StoreDataColumn(GColumn& from, GDataSet& stored) {
    GColumn* to = stored.AddNewColumn(from.m_name, from.m_shortName, from.GetUnits(), false, true);
    if (!Assert(to != nullptr, kSourceFile, "StoreLatestRun", __LINE__, L"No stored column made"))
        return nullptr;
    // The look of the column; nothing that would reach a sensor or make values.
    SColumnOptions options = from.GetColumnOptions(false);
    options.m_bUseName = false;
    options.m_bUseUnits = false;
    options.m_bUseGenerate = false;
    options.m_bGenerateValues = false;
    options.m_conversionNames.clear();
    to->SetColumnOptions(options);
    to->m_geoRole = from.m_geoRole;
    to->SetGPSColumnNames(from.m_geoDisplay);
    if (IsDateTimeColumn(from)) {
        to->SetDataType(from.GetDataType());
        to->m_timeOfDayFormat = from.m_timeOfDayFormat;
    }
    to->m_startTime = from.m_startTime;
    to->m_lastDataCollectedMode = from.m_lastDataCollectedMode;
    return to;
}

} // namespace

// The latest run, made (named by IDSX_LATEST, the brain listening) when there is none.
GDataSet* GKDXBrain::FindOrCreateLatestDataSet() {
    GDataWorld* world = World("FindOrCreateLatestDataSet");
    if (world == nullptr)
        return nullptr;
    if (GDataSet* latest = GetLatestDataSetPtr())
        return latest;
    world->RemoveEmptyAutoCreatedDataSet();
    GDataSet* latest = world->CreateDataSet(GetStringByKey(L"IDSX_LATEST"));
    if (!Assert(latest != nullptr, kSourceFile, "FindOrCreateLatestDataSet", __LINE__, L"No latest run made"))
        return nullptr;
    latest->AddListener(GetID());
    latest->m_bLatest = true;
    return latest;
}

// The latest run holds data and no collection runs (unless forced).
bool GKDXBrain::LatestRunHasData(bool force) const {
    const GDataSet* latest = GetLatestDataSetPtr();
    return latest != nullptr && !latest->IsEmpty() && (force || !m_bCollecting);
}

// Whether the user is offered to keep the latest run before a new collection: a run of earlier
// data, a time-based run at least as long as the threshold, or a run without time column.
bool GKDXBrain::AskToStoreLatestRun() const {
    if (!LatestRunHasData(false))
        return false;
    if (m_bLatestRunHoldsEarlierData)
        return true;
    GDataSet* latest = GetLatestDataSetPtr();
    GColumn* time = latest->GetColumn(latest->GetTimeColumnID());
    if (time != nullptr && time->GetNumRows() > 0) {
        for (size_t row = time->GetNumRows(); row-- > 0;) {
            double value = 0.0;
            if (!time->GetValue(static_cast<uint32_t>(row), value, true))
                continue;
            const double seconds =
                ConvertTimeToSeconds(value, GetTimeUnitsFromAbbreviation(time->GetUnits()));
            return GetStringNumberByKey(L"IDSX_DATA_COLLECTION_ASK_TO_STORE", 60.0) <= seconds;
        }
        return false;
    }
    GColumn* base = latest->GetColumn(latest->GetBaseColumnID());
    return base == nullptr || base->GetNumRows() > 0;
}

// Empties the latest run's collected columns (those the user typed keep their cells).
void GKDXBrain::ClearLatestRunColumns(bool notify) {
    GDataSet* latest = GetLatestDataSetPtr();
    if (latest == nullptr)
        return;
    m_bClearLatestRunOnNextData = false;
    for (uint32_t id : latest->GetColumnIDs(true)) {
        GColumn* column = latest->GetColumn(id);
        if (column == nullptr || column->m_bUserCreated || column->GetNumRows() == 0)
            continue;
        uint32_t columnID = id;
        SendMessageToID(kTypeAppBrain, kMsgAppColumnCleared, &columnID);
        column->ClearCells(true);
        column->Broadcast(kMsgColumnDataChanged, column);
    }
    if (notify) {
        uint32_t latestID = latest->GetID();
        SendMessageToID(kTypeAppBrain, kMsgDataSetDeleted, &latestID);
    }
}

// The run template with one more than the highest 32-bit number the data sets' names carry.
std::wstring GKDXBrain::GetNextRunName() const {
    const std::wstring pattern = GetStringByKey(L"IDSX_RUN");
    const std::wstring placeholder = GetStringByKey(L"IDSX_RUN_SUB");
    GDataWorld* world = World("GetNextRunName");
    int64_t next = 1;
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
            if (start == std::wstring::npos || end == std::wstring::npos || end < start + prefix.size())
                continue;
            int32_t number = 0;
            const std::wstring candidate = name.substr(start + prefix.size(), end - start - prefix.size());
            // A whole 32-bit integer: other characters around the digits, or a number past 32 bits,
            // make it count for nothing.
            const size_t digits = candidate.find_first_not_of(L"+-") == 1 ? 1 : 0;
            if (candidate.size() > digits &&
                candidate.find_first_not_of(L"0123456789", digits) == std::wstring::npos &&
                IsIntegerString(candidate, &number))
                next = std::max<int64_t>(next, int64_t{number} + 1);
        }
    }
    std::wstring name = pattern;
    const std::wstring number = std::to_wstring(next);
    for (size_t found = placeholder.empty() ? std::wstring::npos : name.find(placeholder);
         found != std::wstring::npos; found = name.find(placeholder, found + number.size()))
        name.replace(found, placeholder.size(), number);
    return name;
}

// Copies the latest run's columns that hold cells, and the empty calculated columns computed
// from them, into a new stored run and empties the latest run; the stored run's ID, 0 when
// nothing was stored.
uint32_t GKDXBrain::StoreLatestRun(bool force) {
    if (!LatestRunHasData(force))
        return 0;
    GDataWorld* world = World("StoreLatestRun");
    GDataSet* latest = GetLatestDataSetPtr();
    if (world == nullptr ||
        !Assert(latest != nullptr, kSourceFile, "StoreLatestRun", __LINE__, L"No latest run"))
        return 0;
    GetDataHost().RecordUndo(GetStringByKey(L"IDSX_STORELATESTRUN"), true, true);

    std::wstring runName = GetNextRunName();
    const std::wstring latestName = GetStringByKey(L"IDSX_LATEST");
    if (latest->GetName() != latestName) {
        runName = latest->GetName();
        latest->SetName(world->MakeUniqueDataSetName(latestName));
    }
    GDataSet* stored = world->CreateDataSet(runName);
    if (!Assert(stored != nullptr, kSourceFile, "StoreLatestRun", __LINE__, L"No stored run made"))
        return 0;
    stored->m_bStoredRun = true;

    std::vector<ObjectIDPair> pairs;
    std::vector<GColumn*> added;
    bool timeOfDayStored = false;
    for (GColumn* from : ColumnsToStore(*latest)) {
        // Histogram and FFT columns carry no equation to store them by: they are left out.
        if (IsDerived(from) && !IsFromCalcColumnSource(from)) {
            Trace(L"StoreLatestRun: a histogram or FFT column is not stored");
            continue;
        }
        GColumn* to = IsDerived(from) ? StoreDerivedColumn(*from, *stored) : StoreDataColumn(*from, *stored);
        // Reported; the latest run keeps its cells, since not all of them were stored.
        if (to == nullptr)
            return stored->GetID();
        timeOfDayStored = timeOfDayStored || IsDateTimeColumn(*from);
        to->m_bThickLines = false;
        to->m_bUserCreated = false;
        to->m_bSensorColumn = false;
        to->m_bSensorInputColumn = false;
        to->m_bAllowUserDelete = true;
        to->m_bProtected = from->m_bProtected;
        to->ReplaceCells(from->GetCells());
        // Its options were given while it held no cells, which left an automatic precision at 0: it
        // shows the decimals the run showed, as it does once saved and opened.
        if (to->m_bAutomaticDecimal && from->m_bAutomaticDecimal)
            to->SetPrecision(from->m_precision);
        to->m_collectionTimeUnit = from->m_collectionTimeUnit;
        to->m_groupID = from->m_groupID;
        pairs.emplace_back(from->GetID(), to->GetID());
        added.push_back(to);
    }
    for (GColumn* column : added)
        column->Broadcast(kMsgColumnDataChanged, column);
    ClearLatestRunColumns(false);

    // The emptied columns of the latest run look different from the stored ones from now on.
    const uint32_t baseID = latest->GetBaseColumnID();
    std::vector<GColumn*> latestColumns;
    for (uint32_t id : latest->GetColumnIDs(true))
        if (GColumn* column = latest->GetColumn(id))
            latestColumns.push_back(column);
    for (GColumn* column : latestColumns) {
        if (column->GetID() == baseID)
            continue;
        latest->ChooseColumnColor(column);
        SendMessageToID(kTypeAppBrain, kMsgColumnOptionsChanged, column);
    }
    for (GColumn* column : latestColumns)
        column->Broadcast(kMsgColumnRecolored, column);

    // Columns computed from a stored column follow the stored one, not the latest run's.
    const std::vector<uint32_t> storedIDs = stored->GetColumnIDs(true);
    for (ObjectIDPair& pair : pairs)
        for (uint32_t id : storedIDs)
            SendMessageToID(id, kMsgReplaceListenerID, &pair);
    if (timeOfDayStored)
        MessageBox(GetStringByKey(L"IDSX_TIME_OF_DAY_STORED_RUN"));

    std::vector<uint32_t> newIDs = storedIDs;
    ObjectIDPair runs{latest->GetID(), stored->GetID()};
    uint32_t latestBaseID = baseID;
    SendMessageToID(kTypeAppBrain, kMsgAppStoredRunPairs, &pairs);
    SendMessageToID(kTypeAppBrain, kMsgAppNewDataObjects, &newIDs);
    SendMessageToID(kTypeAppBrain, kMsgAppRunStored, &runs);
    SendMessageToID(kTypeAppBrain, kMsgAppLatestBaseColumn, &latestBaseID);
    PostAsyncMessageNoData(kTypeAppBrain, kMsgAppRunsChanged, kSourceFile, "StoreLatestRun", __LINE__);
    return stored->GetID();
}
