// The data world's lists: column IDs, data-set and column names, counts.
#include "data/GDataWorld.h"

#include "core/GKRXData.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace {

constexpr uint32_t kKDXBrainID = 4;
// Asks the data-collection brain whether a drop-counter calibration runs; data: bool*.
constexpr int32_t kMsgIsDropCounterCalibrating = 273;

bool IsExposed(const GDataSet* set) {
    return set->m_bShowInDataBrowser;
}

bool IsOrdinary(const GDataSet* set) {
    return set->m_bShowInDataBrowser && !set->m_bFFT && !set->m_bHistogram;
}

bool IsDropCounterCalibrating() {
    bool calibrating = false;
    SendMessageToID(kKDXBrainID, kMsgIsDropCounterCalibrating, &calibrating);
    return calibrating;
}

} // namespace

// ---- Column ID lists

std::vector<uint32_t> GDataWorld::GetColumnIDs() const {
    std::vector<uint32_t> ids;
    for (GDataSet* set : DataSets(__func__, __LINE__)) {
        const std::vector<uint32_t> setIDs = set->GetColumnIDs(true);
        ids.insert(ids.end(), setIDs.begin(), setIDs.end());
    }
    return ids;
}

std::vector<uint32_t> GetColumnIDsBelow(const GStdObject* object) {
    return object != nullptr ? object->GetDescendantIDsOfType(kTypeDataColumn) : std::vector<uint32_t>();
}

std::vector<uint32_t> GetFunctionModelIDsBelow(const GStdObject* object) {
    return object != nullptr ? object->GetDescendantIDsOfType(kTypeFunctionModel) : std::vector<uint32_t>();
}

std::vector<uint32_t> GDataWorld::GetChildIDsOfTypeInDataSet(uint32_t dataSetID, int32_t type) const {
    GDataSet* set = GetDataSetByID(dataSetID);
    return set != nullptr ? set->GetChildIDsOfType(type) : std::vector<uint32_t>();
}

std::vector<uint32_t> GDataWorld::GetColumnIDsInDataSet(uint32_t dataSetID) const {
    return GetChildIDsOfTypeInDataSet(dataSetID, kTypeDataColumn);
}

std::vector<uint32_t> GDataWorld::GetFunctionModelIDsInDataSet(uint32_t dataSetID) const {
    return GetChildIDsOfTypeInDataSet(dataSetID, kTypeFunctionModel);
}

std::vector<uint32_t> GDataWorld::GetValidValueColumnIDs() const {
    std::vector<uint32_t> ids;
    for (uint32_t id : GetColumnIDs()) {
        GColumn* column = GetColumnFromID(id);
        if (!Assert(column != nullptr, "GDataWorld", __func__, __LINE__, L""))
            continue;
        if (column->HasValidValues())
            ids.push_back(id);
    }
    return ids;
}

std::vector<GColumn*> GDataWorld::GetAllColumnPtrs() const {
    std::vector<GColumn*> columns;
    for (GDataSet* set : DataSets(__func__, __LINE__))
        for (GStdObject* child : set->GetChildList())
            if (auto* column = dynamic_cast<GColumn*>(child))
                columns.push_back(column);
    return columns;
}

std::vector<uint32_t> GDataWorld::KeepColumnsWithData(const std::vector<uint32_t>& ids) const {
    std::vector<uint32_t> kept;
    for (uint32_t id : ids) {
        GColumn* column = GetColumnFromID(id);
        if (column == nullptr)
            continue;
        const GCellStore& cells = column->m_cells;
        bool hasData = false;
        for (size_t row = 0; row < cells.size() && !hasData; ++row)
            hasData = cells.Status(row) != kCellBlank && std::isfinite(cells.Value(row));
        if (hasData)
            kept.push_back(id);
    }
    return kept;
}

std::vector<uint32_t> GDataWorld::FilterDataObjectIDs(const std::vector<uint32_t>& ids) const {
    std::vector<uint32_t> kept;
    for (uint32_t id : ids)
        if (GetDataObjectFromID(id) != nullptr)
            kept.push_back(id);
    return kept;
}

std::list<uint32_t> GDataWorld::PruneNonDataObjectIDs(std::list<uint32_t>& ids) const {
    ids.remove_if([this](uint32_t id) { return GetDataObjectFromID(id) == nullptr; });
    return ids;
}

std::vector<uint32_t> GDataWorld::AddDependentColumnIDs(const std::vector<uint32_t>& ids) const {
    std::vector<uint32_t> result = ids;
    std::unordered_set<uint32_t> inResult(ids.begin(), ids.end());
    const std::vector<GColumn*> columns = GetAllColumnPtrs();
    for (bool added = true; added;) {
        added = false;
        for (GColumn* column : columns) {
            if (inResult.count(column->GetID()) != 0)
                continue;
            if (!IsFromCalcColumnSource(column) || GetNumPointsNeededForColumn(column) != 1)
                continue;
            const std::vector<uint32_t> inputs = GetDependentColumnIDs(column, false);
            const bool dependent = std::any_of(inputs.begin(), inputs.end(),
                                               [&](uint32_t input) { return inResult.count(input) != 0; });
            if (dependent) {
                result.push_back(column->GetID());
                inResult.insert(column->GetID());
                added = true;
            }
        }
    }
    return result;
}

std::vector<uint32_t> GDataWorld::GetVisibleDataSetIDs() const {
    std::vector<uint32_t> ids;
    for (GStdObject* child : GetChildList()) {
        auto* set = dynamic_cast<GDataSet*>(child);
        if (set != nullptr && IsOrdinary(set))
            ids.push_back(set->GetID());
    }
    return ids;
}

std::vector<uint32_t> GDataWorld::GetExposedDeepChildIDVector(bool includeFFT, bool includeHistogram) const {
    std::vector<uint32_t> ids;
    for (GDataSet* set : DataSets(__func__, __LINE__)) {
        if (!IsExposed(set) || (set->m_bFFT && !includeFFT) || (set->m_bHistogram && !includeHistogram))
            continue;
        ids.push_back(set->GetID());
        const std::vector<uint32_t> below = set->GetAllDescendantIDs();
        ids.insert(ids.end(), below.begin(), below.end());
    }
    return ids;
}

// ---- Name lists

std::vector<std::wstring> GDataWorld::GetExposedDataSetNames() const {
    std::vector<std::wstring> names;
    for (GDataSet* set : DataSets(__func__, __LINE__))
        if (IsExposed(set))
            names.push_back(set->m_setName);
    return names;
}

std::vector<std::wstring> GDataWorld::GetDeletableDataSetNames(bool keepSingle) const {
    std::vector<std::wstring> names;
    bool haveLatest = false;
    for (GDataSet* set : DataSets(__func__, __LINE__)) {
        haveLatest = haveLatest || set->m_bLatest;
        if (set->IsDeletable())
            names.push_back(set->m_setName);
    }
    if (!haveLatest && !keepSingle && names.size() == 1)
        names.clear();
    return names;
}

std::vector<std::wstring> GDataWorld::GetHideableDataSetNames() const {
    const bool calibrating = IsDropCounterCalibrating();
    std::vector<std::wstring> names;
    for (GDataSet* set : DataSets(__func__, __LINE__)) {
        if (!IsExposed(set) || !set->IsVisible() || (calibrating && set->m_bLatest))
            continue;
        names.push_back(set->m_setName);
    }
    return names;
}

std::vector<std::wstring> GDataWorld::GetShowableDataSetNames() const {
    std::vector<std::wstring> names;
    for (GDataSet* set : DataSets(__func__, __LINE__))
        if (IsExposed(set) && !set->IsVisible())
            names.push_back(set->m_setName);
    return names;
}

std::vector<std::wstring> GDataWorld::GetNonEmptyDataSetNames() const {
    const bool leaveOutLatest = IsDropCounterCalibrating();
    std::vector<std::wstring> names;
    for (GStdObject* child : GetChildList()) {
        auto* set = dynamic_cast<GDataSet*>(child);
        if (set == nullptr || !IsOrdinary(set) || (leaveOutLatest && set->m_bLatest))
            continue;
        if (!set->GetChildIDsOfType(kTypeDataColumn).empty())
            names.push_back(set->m_setName);
    }
    return names;
}

std::vector<std::wstring> GDataWorld::GetColumnMenuNames() const {
    std::vector<GDataSet*> ordinary;
    for (GStdObject* child : GetChildList()) {
        auto* set = dynamic_cast<GDataSet*>(child);
        if (set != nullptr && IsOrdinary(set))
            ordinary.push_back(set);
    }
    const bool qualified = ordinary.size() >= 2;
    std::vector<std::wstring> names;
    for (GDataSet* set : ordinary) {
        const std::vector<std::wstring> setNames = set->GetColumnNames(qualified, false);
        names.insert(names.end(), setNames.begin(), setNames.end());
    }
    return names;
}

GColumn* GDataWorld::GetColumnByMenuName(const std::wstring& menuName) const {
    if (menuName.empty())
        return nullptr;
    // Qualified texts first: a bare column name never carries a data set's name in front of it.
    const std::wstring separator = GetStringByKey(L"IDSX_SEPARATOR");
    const std::vector<GDataSet*> sets = DataSets(__func__, __LINE__);
    if (!separator.empty()) {
        for (GDataSet* set : sets) {
            const std::wstring prefix = set->m_setName + separator;
            if (menuName.size() <= prefix.size() || menuName.compare(0, prefix.size(), prefix) != 0)
                continue;
            if (auto* column = set->GetColumnByName(menuName.substr(prefix.size())))
                return column;
        }
    }
    for (GDataSet* set : sets)
        if (auto* column = set->GetColumnByName(menuName))
            return column;
    return nullptr;
}

std::vector<std::wstring> GDataWorld::GetColumnNamesOfVisibleDataSets(bool withUnits) const {
    std::vector<std::wstring> names;
    std::unordered_set<std::wstring> seen;
    for (GStdObject* child : GetChildList()) {
        auto* set = dynamic_cast<GDataSet*>(child);
        if (set == nullptr || !IsOrdinary(set))
            continue;
        for (GStdObject* grandchild : set->GetChildList()) {
            auto* column = dynamic_cast<GColumn*>(grandchild);
            if (column == nullptr)
                continue;
            std::wstring text = withUnits ? GetColumnNameWithUnits(column) : column->m_name;
            if (seen.insert(text).second)
                names.push_back(std::move(text));
        }
    }
    return names;
}

std::vector<uint32_t> GDataWorld::GetUniqueColumnNameIDs(bool allDataSets, bool withUnits,
                                                         bool deletableOnly) const {
    std::vector<uint32_t> ids;
    std::unordered_set<std::wstring> seen;
    for (GDataSet* set : DataSets(__func__, __LINE__)) {
        if (!allDataSets && !IsExposed(set))
            continue;
        for (uint32_t id : set->GetColumnIDs(true)) {
            GColumn* column = GetColumnFromID(id);
            if (!Assert(column != nullptr, "GDataWorld", __func__, __LINE__, L""))
                continue;
            if (deletableOnly && !column->m_bAllowUserDelete)
                continue;
            if (seen.insert(withUnits ? GetColumnNameWithUnits(column) : column->m_name).second)
                ids.push_back(id);
        }
    }
    return ids;
}

std::vector<std::wstring> GDataWorld::GetUniqueColumnNames(bool allDataSets, bool withUnits,
                                                           bool deletableOnly) const {
    std::vector<std::wstring> names;
    for (uint32_t id : GetUniqueColumnNameIDs(allDataSets, withUnits, deletableOnly)) {
        GColumn* column = GetColumnFromID(id);
        if (!Assert(column != nullptr, "GDataWorld", __func__, __LINE__, L""))
            continue;
        names.push_back(withUnits ? GetColumnNameWithUnits(column) : column->m_name);
    }
    return names;
}

// ---- Counts and tests

uint32_t GDataWorld::GetTotalColumnPoints() const {
    uint32_t total = 0;
    for (uint32_t id : GetColumnIDs()) {
        GColumn* column = GetColumnFromID(id);
        if (!Assert(column != nullptr, "GDataWorld", __func__, __LINE__, L""))
            continue;
        total += static_cast<uint32_t>(column->m_cells.size());
    }
    return total;
}

int32_t GDataWorld::CountExposedDataSets() const {
    int32_t count = 0;
    for (GStdObject* child : GetChildList()) {
        auto* set = dynamic_cast<GDataSet*>(child);
        if (set != nullptr && IsExposed(set))
            ++count;
    }
    return count;
}

bool GDataWorld::IsEmpty() const {
    for (GDataSet* set : DataSets(__func__, __LINE__))
        if (IsOrdinary(set) && !set->IsEmpty())
            return false;
    return true;
}
