/*
 * Keeps a named group of columns and function models as child objects, and answers questions about
 * them. The lookups and lists hold no index: they walk the children on each call, so results
 * follow child order and the first match wins unless noted. An ID of 0 or a null pointer means
 * nothing was found. Special columns are recognised by match tag first and, for time and row
 * index, then by their localized name. MakeUniqueName only proposes a name, while SetName stores
 * the set's own name and announces it.
 */
#include "data/GDataSet.h"

#include "core/GKRXData.h"
#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GDataSource.h"
#include "data/GFunctionModel.h"

#include <algorithm>
#include <sstream>
#include <typeinfo>
#include <unordered_set>

const wchar_t* const kMatchTagTime = L"Time";
const wchar_t* const kMatchTagRowIndex = L"RowIndex";
const wchar_t* const kMatchTagWavelength = L"Wavelength";
// Searched for inside a tag rather than compared with the whole of it, so a tag such as "EWE2"
// qualifies in GetBaseColumnID.
const wchar_t* const kMatchTagEWE = L"EWE";

namespace {

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not expanded again: replacing "a" with "aa" in "ba" gives "baa" and stops. An empty search text
// would match at every position, hence the early return.
void ReplaceAll(std::wstring& text, const std::wstring& what, const std::wstring& with) {
    if (what.empty())
        return;
    for (size_t at = text.find(what); at != std::wstring::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

} // namespace

namespace {
// Empty for a null parent as well as for a parent that is no data set.
std::wstring DataSetNameOf(const GStdObject* parent) {
    const GDataSet* dataSet = dynamic_cast<const GDataSet*>(parent);
    return dataSet ? dataSet->GetName() : std::wstring();
}

GDataSource* DataSourceOf(GStdObject* object) {
    return dynamic_cast<GDataSource*>(object);
}
} // namespace

std::wstring GetColumnNameWithUnits(GColumn* column) {
    return FormatNameWithUnits(column->m_name, column->GetUnits());
}

GDataSet::GDataSet(GStdObject* parent) : GStdObject(kTypeDataSet, parent) {
    // Data objects reach their data set's name and their sources through the data layer.
    SetDataObjectResolvers(&DataSetNameOf, &DataSourceOf);
    // The fields are assigned directly rather than through SetName, so construction broadcasts no
    // rename.
    m_setName = GetStringByKey(L"IDSX_BLANK");
    m_comments = m_setName;
    m_sourceName = m_setName;
    GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr);
}

void GDataSet::SetName(const std::wstring& name) {
    // Stored before the broadcast, so that receivers asking for the name get the new one. The
    // broadcast goes out even when the name is unchanged, and uniqueness is not checked here.
    m_setName = name;
    Broadcast(kMsgDataObjectRenamed, this);
}

// ---- Lookups

GKRXData* GDataSet::GetGData(uint32_t id) const {
    // Null both for an unknown ID and for an object that holds no data; GetColumn and
    // GetFunctionModel narrow the result further.
    return dynamic_cast<GKRXData*>(FindDescendantByID(this, id));
}

GColumn* GDataSet::GetColumn(uint32_t id) const {
    return dynamic_cast<GColumn*>(GetGData(id));
}

GFunctionModel* GDataSet::GetFunctionModel(uint32_t id) const {
    return dynamic_cast<GFunctionModel*>(GetGData(id));
}

GKRXData* GDataSet::GetGDataByName(const std::wstring& name) const {
    for (GStdObject* child : GetChildList()) {
        auto* data = dynamic_cast<GKRXData*>(child);
        if (data != nullptr && data->m_name == name)
            return data;
    }
    return nullptr;
}

// The name is matched over all data objects before the cast, so the result is null when the first
// object bearing it is a function model. MakeUniqueName compares against both kinds for this
// reason too.
GColumn* GDataSet::GetColumnByName(const std::wstring& name) const {
    return dynamic_cast<GColumn*>(GetGDataByName(name));
}

GFunctionModel* GDataSet::GetFunctionModelByName(const std::wstring& name) const {
    return dynamic_cast<GFunctionModel*>(GetGDataByName(name));
}

std::wstring GDataSet::GetDataObjectName(uint32_t id) const {
    GKRXData* data = GetGData(id);
    return data != nullptr ? data->m_name : std::wstring();
}

GColumn* GDataSet::GetColumnByNameWithUnits(const std::wstring& text) const {
    for (GStdObject* child : GetChildList()) {
        auto* column = dynamic_cast<GColumn*>(child);
        // The text must equal the formatted name exactly, units included; nothing is parsed out of
        // it.
        if (column != nullptr && GetColumnNameWithUnits(column) == text)
            return column;
    }
    return nullptr;
}

uint32_t GDataSet::GetColumnIDFromMatchTag(const std::wstring& tag) const {
    for (GStdObject* child : GetChildList()) {
        auto* column = dynamic_cast<GColumn*>(child);
        if (column != nullptr && column->m_matchTag == tag)
            return column->GetID();
    }
    return 0;
}

uint32_t GDataSet::GetTimeColumnID() const {
    // The tag goes first because it does not depend on the language or on the user renaming the
    // column.
    if (uint32_t id = GetColumnIDFromMatchTag(kMatchTagTime))
        return id;
    GColumn* column = GetColumnByName(GetStringByKey(L"IDSX_TIME"));
    return column != nullptr ? column->GetID() : 0;
}

uint32_t GDataSet::GetIndexColumnID() const {
    if (uint32_t id = GetColumnIDFromMatchTag(kMatchTagRowIndex))
        return id;
    GColumn* column = GetColumnByName(GetStringByKey(L"IDSX_ROW_INDEX"));
    return column != nullptr ? column->GetID() : 0;
}

uint32_t GDataSet::GetWavelengthColumnID() const {
    return GetColumnIDFromMatchTag(kMatchTagWavelength);
}

// Picks in order: the time column, the first column whose tag contains "EWE", then the first
// column of all. With no time column and columns 11 and 12, the result is 12 if that one is tagged
// "EWE1", and otherwise 11. It is 0 only when there are no columns.
uint32_t GDataSet::GetBaseColumnID() const {
    if (uint32_t id = GetTimeColumnID())
        return id;
    const std::vector<uint32_t> ids = GetColumnIDs(true);
    for (uint32_t id : ids) {
        GColumn* column = GetColumn(id);
        if (column != nullptr && column->m_matchTag.find(kMatchTagEWE) != std::wstring::npos)
            return id;
    }
    return ids.empty() ? 0 : ids.front();
}

// ---- Column lists

std::vector<uint32_t> GDataSet::GetColumnIDs(bool includeDerived) const {
    std::vector<uint32_t> ids;
    for (GStdObject* child : GetChildList()) {
        auto* column = dynamic_cast<GColumn*>(child);
        if (column == nullptr)
            continue;
        // Derived means computed by a calculated-column, FFT or histogram source; columns of other
        // sources stay in the list.
        if (!includeDerived &&
            (IsFromCalcColumnSource(column) || IsFromFFTSource(column) || IsFromHistogramSource(column)))
            continue;
        ids.push_back(column->GetID());
    }
    return ids;
}

std::vector<uint32_t> GDataSet::GetNonUserColumnIDs() const {
    std::vector<uint32_t> ids;
    for (GStdObject* child : GetChildList()) {
        auto* column = dynamic_cast<GColumn*>(child);
        if (column != nullptr && !column->m_bUserCreated)
            ids.push_back(column->GetID());
    }
    return ids;
}

std::vector<std::wstring> GDataSet::GetColumnNames(bool qualified, bool withUnits) const {
    std::vector<std::wstring> names;
    const std::wstring prefix = qualified ? m_setName + GetStringByKey(L"IDSX_SEPARATOR") : std::wstring();
    for (GStdObject* child : GetChildList()) {
        auto* column = dynamic_cast<GColumn*>(child);
        if (column == nullptr)
            continue;
        names.push_back(prefix + (withUnits ? GetColumnNameWithUnits(column) : column->m_name));
    }
    return names;
}

GColumn* GDataSet::GetLongestColumn(bool includeUserEditable) const {
    GColumn* longest = nullptr;
    for (uint32_t id : GetColumnIDs(true)) {
        GColumn* column = GetColumn(id);
        if (!Assert(column != nullptr, "GDataSet", "GetLongestColumn", __LINE__, L""))
            continue;
        if (column->m_bUserEditable && !includeUserEditable)
            continue;
        // With >= the last of equally long columns wins: lengths 5, 8, 8 give the third. The null
        // test lets a column without cells be chosen, so null means that no column qualified.
        if (longest == nullptr || column->m_cells.size() >= longest->m_cells.size())
            longest = column;
    }
    return longest;
}

int32_t GDataSet::CountDataObjectsOfSource(uint32_t sourceID) const {
    int32_t count = 0;
    for (GStdObject* child : GetChildList()) {
        auto* data = dynamic_cast<GKRXData*>(child);
        // Function models of the source count as well as columns.
        if (data != nullptr && data->m_dataSourceID == sourceID)
            ++count;
    }
    return count;
}

// ---- Names and state

std::wstring GDataSet::MakeUniqueName(std::wstring& name, const std::wstring& nameToAccept) const {
    // The name is the caller's own string: the default for an empty name and the separator
    // replacement below are written back to it. A number added to make it unique appears only in
    // the return value.
    if (name.empty())
        name = GetStringByKey(L"IDSX_DATA_OBJECT");
    // GetColumnNames joins set and column name with this separator, so a name containing it would
    // make the qualified form ambiguous.
    ReplaceAll(name, GetStringByKey(L"IDSX_SEPARATOR"), GetStringByKey(L"IDSX_BLANK"));

    // A free name (the usual case) costs one walk that only compares: no copies, no hashing.
    const std::vector<GStdObject*>& children = GetChildList();
    // The typeid comparison holds for exactly GColumn, which makes the static_cast valid; classes
    // derived from it take the dynamic_cast. Children must not be null, since typeid on a null
    // pointer's target throws.
    const bool free = std::none_of(children.begin(), children.end(), [&name](GStdObject* child) {
        // Most children are plain columns, which need no walk through the class tree.
        const GKRXData* data =
            typeid(*child) == typeid(GColumn) ? static_cast<GColumn*>(child) : dynamic_cast<GKRXData*>(child);
        return data && data->m_name == name;
    });
    if (free)
        return name;

    // Otherwise one more pass over the children, then each candidate is a set lookup: a set of many
    // columns named alike costs one walk, not one walk per candidate.
    std::unordered_set<std::wstring> taken;
    for (GStdObject* child : GetChildList())
        if (auto* data = dynamic_cast<GKRXData*>(child))
            taken.insert(data->m_name);

    std::wstring candidate = name;
    if (taken.count(candidate) == 0)
        return candidate;
    const std::wstring space = GetStringByKey(L"IDSX_SPACE");
    // Numbers start at 2 and are always added to the original name, not to the previous candidate.
    // With "Run" and its form numbered 2 both taken, the result is the form numbered 3. If
    // nameToAccept is the form numbered 2, the loop stops there although it is taken, so an object
    // can keep the name it already has.
    for (uint64_t counter = 2; taken.count(candidate) != 0 && candidate != nameToAccept; ++counter) {
        std::wostringstream text;
        text << name << space << counter;
        candidate = text.str();
    }
    return candidate;
}

// One column that disallows deletion protects the whole set. A set without columns depends on the
// flags alone.
bool GDataSet::IsDeletable() const {
    if (m_bHistogram || m_bFFT || m_bLatest || !m_bShowInDataBrowser)
        return false;
    for (uint32_t id : GetColumnIDs(true)) {
        GColumn* column = GetColumn(id);
        if (column != nullptr && !column->m_bAllowUserDelete)
            return false;
    }
    return true;
}

// Judged by what the cells display, not by the number of rows: a column of three blank rows still
// counts as empty. A data object that is no column, such as a function model, makes the set
// non-empty at once, while children that hold no data are ignored.
bool GDataSet::IsEmpty() const {
    for (GStdObject* child : GetChildList()) {
        auto* data = dynamic_cast<GKRXData*>(child);
        if (data == nullptr)
            continue;
        auto* column = dynamic_cast<GColumn*>(data);
        if (column == nullptr)
            return false;
        const int32_t rows = static_cast<int32_t>(column->m_cells.size());
        for (int32_t row = 0; row < rows; ++row)
            if (!column->GetCellDisplayText(row).empty())
                return false;
    }
    return true;
}

void GDataSet::DebugTrace() {
    GStdObject::DebugTrace();
    std::wostringstream line;
    line << L"    " << m_setName;
    // The visibility flag is reported when it is off, the other flags when they are on, so an
    // ordinary visible set shows just its name.
    if (!m_bShowInDataBrowser)
        line << L" (Hidden)";
    if (m_bHistogram)
        line << L" (Histogram)";
    if (m_bFFT)
        line << L" (FFT)";
    if (m_bLatest)
        line << L" (Latest)";
    if (m_bAutoCreated)
        line << L" (AutoCreated)";
    if (m_bStoredRun)
        line << L" (StoredRun)";
    line << L"\r";
    Trace(line.str());
}
