/*
 * Resolves IDs and names to data sets, columns and function models, and creates objects of those
 * three kinds from a type number. ID lookups search the tree below the data world, the object
 * registry, or both, and the order differs by method; a hit of the wrong type comes out as null.
 * Name lookups narrow step by step: a qualified name is split once, GetDataObject picks the data
 * set, and that set finds the object. The public list queries return IDs, which have to be looked
 * up again before use. Pointers handed out are borrowed and end with the object's deletion.
 */
#include "data/GDataWorld.h"

#include "core/GKRXData.h"
#include "core/GMessageIDs.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Names.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GFunctionModel.h"

namespace {

// Among the data world's descendants first, then in the registry.
GStdObject* FindInWorldOrRegistry(const GDataWorld* world, uint32_t id) {
    if (world != nullptr)
        if (GStdObject* found = FindDescendantByID(world, id))
            return found;
    // Also the only search when there is no data world, so callers may pass a null one.
    return GetObjectByID(id);
}

} // namespace

GDataWorld::GDataWorld(GStdObject* parent) : GStdObject(kTypeDataWorld, parent) {
    // The qualified call goes straight to the base class handler and bypasses this class's own
    // Message override, which handles the data commands.
    GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr);
}

// The caller passes its own __func__ and __LINE__, so a failed assertion names the query that met
// the foreign child and not this helper.
std::vector<GDataSet*> GDataWorld::DataSets(const char* function, int line) const {
    std::vector<GDataSet*> sets;
    // The child count is an upper bound; a child that is not a data set leaves the result shorter.
    sets.reserve(GetChildCount());
    for (GStdObject* child : GetChildList()) {
        auto* set = dynamic_cast<GDataSet*>(child);
        // Assert hands back its condition, so a null cast is reported and then skipped, and
        // callers can use each pointer without testing it.
        if (Assert(set != nullptr, "GDataWorld", function, line, L""))
            sets.push_back(set);
    }
    return sets;
}

// ---- Lookups by ID

GColumn* GetColumnFromID(uint32_t id) {
    // IDs are unique among live objects, so a column the registry holds under the ID is the one a
    // walk of the data world would find; asking the registry first keeps the lookup from walking
    // every column (callers look up each column of the world in turn).
    if (auto* column = dynamic_cast<GColumn*>(GetObjectByID(id)))
        if (column->GetID() == id)
            return column;
    // The type constant serves as the object ID here, as the data world is a singleton. If it does
    // not exist, the cast gives null and only the registry is asked again.
    auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
    return dynamic_cast<GColumn*>(FindInWorldOrRegistry(world, id));
}

GDataSet* GDataWorld::GetDataSetByID(uint32_t id) const {
    // The cast comes after the search: a descendant of another type with this ID ends the search
    // and gives null.
    return dynamic_cast<GDataSet*>(FindInWorldOrRegistry(this, id));
}

GKRXData* GDataWorld::GetDataObjectFromID(uint32_t id) const {
    return dynamic_cast<GKRXData*>(FindDescendantByID(this, id));
}

GDataSet* GDataWorld::GetParentDataSet(uint32_t dataObjectID) const {
    auto* data = dynamic_cast<GKRXData*>(FindInWorldOrRegistry(this, dataObjectID));
    // Only the immediate parent counts. An object that hangs below something other than a data set
    // gives null, even if a data set stands higher up.
    return data != nullptr ? dynamic_cast<GDataSet*>(data->GetParent()) : nullptr;
}

GFunctionModel* GDataWorld::GetFunctionModelFromID(uint32_t id) const {
    return dynamic_cast<GFunctionModel*>(GetObjectByID(id));
}

uint32_t GDataWorld::GetLatestDataSetID() const {
    for (GStdObject* child : GetChildList()) {
        auto* set = dynamic_cast<GDataSet*>(child);
        // The first flagged set in child order wins; 0 means that none is flagged.
        if (set != nullptr && set->m_bLatest)
            return set->GetID();
    }
    return 0;
}

int32_t GDataWorld::GetDataSetIndex(uint32_t dataSetID) const {
    return GetChildIndex(dataSetID);
}

GXColor GDataWorld::GetColumnColor(uint32_t columnID) const {
    if (GColumn* column = GetColumnFromID(columnID))
        return column->m_color;
    GXColor none(0, 0, 0);
    none.standardIndex = -1;
    return none;
}

std::wstring GDataWorld::GetColumnUnits(uint32_t columnID) const {
    GColumn* column = GetColumnFromID(columnID);
    return column != nullptr ? column->GetUnits() : std::wstring();
}

std::wstring GDataWorld::GetColumnShortName(uint32_t columnID) const {
    GColumn* column = GetColumnFromID(columnID);
    return column != nullptr ? column->m_shortName : std::wstring();
}

// ---- Lookups by name

GDataSet* GDataWorld::GetDataSet(const std::wstring& name) const {
    for (GDataSet* set : DataSets(__func__, __LINE__))
        if (set->m_setName == name)
            return set;
    return nullptr;
}

uint32_t GDataWorld::GetDataSetID(const std::wstring& name) const {
    GDataSet* set = GetDataSet(name);
    return set != nullptr ? set->GetID() : 0;
}

GKRXData* GDataWorld::GetDataObject(const std::wstring& dataSetName, const std::wstring& objectName) const {
    // A data set that exists settles the answer, even when it lacks the object. The scan below
    // runs only when no set has the name: asking for "Time" in an absent "Run 9" gives the first
    // "Time" of any set.
    if (GDataSet* set = GetDataSet(dataSetName))
        return set->GetGDataByName(objectName);
    for (GDataSet* set : DataSets(__func__, __LINE__))
        if (GKRXData* data = set->GetGDataByName(objectName))
            return data;
    return nullptr;
}

GFunctionModel* GDataWorld::GetFunctionModel(const std::wstring& dataSetName,
                                             const std::wstring& objectName) const {
    return dynamic_cast<GFunctionModel*>(GetDataObject(dataSetName, objectName));
}

GKRXData* GDataWorld::GetDataObjectFromQualifiedName(const std::wstring& name) const {
    const std::wstring separator = GetStringByKey(L"IDSX_SEPARATOR");
    // Only the first separator splits. If it were "|", "Run 1|A|B" would mean object "A|B" in data
    // set "Run 1". An empty separator text counts as not found, so the name is taken as
    // unqualified.
    const size_t at = separator.empty() ? std::wstring::npos : name.find(separator);
    if (at == std::wstring::npos)
        return GetDataObject(std::wstring(), name);
    return GetDataObject(name.substr(0, at), name.substr(at + separator.size()));
}

GColumn* GDataWorld::GetColumnFromQualifiedName(const std::wstring& name) const {
    return dynamic_cast<GColumn*>(GetDataObjectFromQualifiedName(name));
}

GFunctionModel* GDataWorld::GetFunctionModelFromQualifiedName(const std::wstring& name) const {
    return dynamic_cast<GFunctionModel*>(GetDataObjectFromQualifiedName(name));
}

uint32_t GDataWorld::GetObjectIDByName(const std::wstring& text) const {
    // Data objects take precedence: if a data set and a column are both called "Time", the
    // column's ID is returned. The fallback compares the whole text, so a data set name that
    // contains the separator is still found.
    if (GKRXData* data = GetDataObjectFromQualifiedName(text))
        return data->GetID();
    return GetDataSetID(text);
}

GKRXData* GDataWorld::GetDataObjectInDataSet(uint32_t dataSetID, const std::wstring& objectName) const {
    GDataSet* set = GetDataSetByID(dataSetID);
    return set != nullptr ? set->GetGDataByName(objectName) : nullptr;
}

bool GDataWorld::IsColumnNameInParentDataSet(uint32_t dataObjectID, const std::wstring& name) const {
    GDataSet* set = GetParentDataSet(dataObjectID);
    if (set == nullptr)
        return false;
    // The object asked about is among these children if it is a column, so its own current name
    // also answers true.
    for (GStdObject* child : set->GetChildList()) {
        auto* column = dynamic_cast<GColumn*>(child);
        if (column != nullptr && column->m_name == name)
            return true;
    }
    return false;
}

GColumn* GDataWorld::GetColumnByNameWithUnits(const std::wstring& dataSetName,
                                              const std::wstring& text) const {
    GDataSet* set = GetDataSet(dataSetName);
    // Unlike GetDataObject, this does not turn to the other data sets when the named one is
    // absent.
    return set != nullptr ? set->GetColumnByNameWithUnits(text) : nullptr;
}

GColumn* GDataWorld::GetColumnWithUnits(const std::wstring& text) const {
    for (GDataSet* set : DataSets(__func__, __LINE__))
        if (GColumn* column = set->GetColumnByNameWithUnits(text))
            return column;
    return nullptr;
}

std::vector<uint32_t> GDataWorld::FindColumnsByName(const std::wstring& name) const {
    std::vector<uint32_t> ids;
    for (GDataSet* set : DataSets(__func__, __LINE__)) {
        for (GStdObject* child : set->GetChildList()) {
            auto* column = dynamic_cast<GColumn*>(child);
            if (column != nullptr && column->m_name == name) {
                ids.push_back(column->GetID());
                // Leaves only the inner loop: the rest of this data set is skipped and the next
                // one is still searched.
                break;
            }
        }
    }
    return ids;
}

bool GDataWorld::IsColumnNameUsed(const std::wstring& name) const {
    return !FindColumnsByName(name).empty();
}

bool GDataWorld::IsNameInMultipleDataSets(const std::wstring& text) const {
    int32_t found = 0;
    // The counter rises only for a set that has the column, because && stops before it otherwise.
    // With matches in sets 1 and 3 of 5, it reaches 2 at set 3 and sets 4 and 5 are not searched.
    for (GDataSet* set : DataSets(__func__, __LINE__))
        if (set->GetColumnByNameWithUnits(text) != nullptr && ++found == 2)
            return true;
    return false;
}

std::vector<uint32_t> GDataWorld::GetDataSetsWithNamedChild(const std::wstring& text) const {
    std::vector<uint32_t> ids;
    for (GDataSet* set : DataSets(__func__, __LINE__))
        if (set->GetColumnByNameWithUnits(text) != nullptr)
            ids.push_back(set->GetID());
    return ids;
}

std::vector<uint32_t> GDataWorld::GetDataSetsAndChildrenWithNamedChild(const std::wstring& text) const {
    std::vector<uint32_t> ids;
    for (uint32_t setID : GetDataSetsWithNamedChild(text)) {
        // Each set's ID comes directly before its children's: set 10 with children 11 and 12, then
        // set 20 with child 21, gives 10, 11, 12, 20, 21.
        ids.push_back(setID);
        if (GDataSet* set = GetDataSetByID(setID)) {
            const std::vector<uint32_t> children = set->GetChildIDVector();
            ids.insert(ids.end(), children.begin(), children.end());
        }
    }
    return ids;
}

std::vector<uint32_t> GDataWorld::GetColumnIDsWithName(const std::wstring& name) const {
    std::vector<uint32_t> ids;
    // There is no limit of one per data set as in FindColumnsByName, so equal names within one set
    // are all listed.
    for (GColumn* column : GetAllColumnPtrs())
        if (column->m_name == name)
            ids.push_back(column->GetID());
    return ids;
}

std::vector<uint32_t> GDataWorld::GetColumnIDsWithNameAndUnits(const std::wstring& name,
                                                               const std::wstring& units) const {
    std::vector<uint32_t> ids;
    for (GColumn* column : GetAllColumnPtrs())
        if (column->m_name == name && column->GetUnits() == units)
            ids.push_back(column->GetID());
    return ids;
}

std::vector<uint32_t> GDataWorld::GetColumnIDsWithNameWithUnits(const std::wstring& text) const {
    std::vector<uint32_t> ids;
    // Compares the composed text, not name and units separately as GetColumnIDsWithNameAndUnits
    // does.
    for (GColumn* column : GetAllColumnPtrs())
        if (GetColumnNameWithUnits(column) == text)
            ids.push_back(column->GetID());
    return ids;
}

std::vector<uint32_t> GDataWorld::GetDataSetIDsWithBaseName(const std::wstring& baseName) const {
    std::vector<uint32_t> ids;
    for (GStdObject* child : GetChildList()) {
        auto* set = dynamic_cast<GDataSet*>(child);
        int32_t number = 0;
        // The split-off number is not used; the variable only receives the output. "Run 12" is
        // listed for the base name "Run" but not for "Run 12", since its number is removed before
        // the comparison.
        if (set != nullptr && SplitTrailingNumber(set->m_setName, &number) == baseName)
            ids.push_back(set->GetID());
    }
    return ids;
}

// ---- Other members

void GDataWorld::DeleteAllDataSets() {
    // Pointers obtained from earlier lookups dangle after this; look objects up again by ID or
    // name.
    DeleteAllChildren();
}

GStdObject* NewDataObjectOfType(int32_t type, GStdObject* parent) {
    switch (type) {
    case kTypeDataSet:
        return new GDataSet(parent);
    case kTypeFunctionModel:
        return new GFunctionModel(parent);
    case kTypeDataColumn:
        return new GColumn(parent);
    default:
        // Nothing is created for an unlisted type, so the caller has to test the result before
        // using it.
        return nullptr;
    }
}
