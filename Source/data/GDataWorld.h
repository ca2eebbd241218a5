#pragma once
// The document's data model root: the singleton (object ID 6) that owns every data set of the open
// document, and through them every column and function model. Its child order is the order of data
// sets everywhere: lookups take the first match in it and every list follows it.
//
// An exposed data set is offered to the user (shown in the data browser); an ordinary data set is an
// exposed one that holds neither a histogram nor a spectrum.
//
// Qualified names join a data set's name, the separator text and an object's name. Every query walks
// the data sets and their children afresh; nothing is indexed by name.
//
// GUI thread only.

#include "core/GStdObject.h"
#include "core/GXColor.h"

#include <cstdint>
#include <cstdio>
#include <list>
#include <string>
#include <vector>

class GColumn;
class GDataSet;
class GFunctionModel;
class GKRXData;

class GDataWorld : public GStdObject {
public:
    // The application controller is the parent; the data world broadcasts from the start.
    explicit GDataWorld(GStdObject* parent);
    ~GDataWorld() override = default;

    // ---- Lookups by ID.
    GDataSet* GetDataSetByID(uint32_t id) const;
    // Among the descendants only.
    GKRXData* GetDataObjectFromID(uint32_t id) const;
    // The data set holding the data object.
    GDataSet* GetParentDataSet(uint32_t dataObjectID) const;
    // In the registry only.
    GFunctionModel* GetFunctionModelFromID(uint32_t id) const;
    uint32_t GetLatestDataSetID() const;
    // Position among the data sets; -1 when none has the ID.
    int32_t GetDataSetIndex(uint32_t dataSetID) const;
    // Components 0 and standard index -1 when no column has the ID.
    GXColor GetColumnColor(uint32_t columnID) const;
    std::wstring GetColumnUnits(uint32_t columnID) const;
    std::wstring GetColumnShortName(uint32_t columnID) const;

    // ---- Lookups by name (exact comparison).
    GDataSet* GetDataSet(const std::wstring& name) const;
    uint32_t GetDataSetID(const std::wstring& name) const;
    // In the named data set only when it exists; otherwise in the first data set that has the object.
    GKRXData* GetDataObject(const std::wstring& dataSetName, const std::wstring& objectName) const;
    GFunctionModel* GetFunctionModel(const std::wstring& dataSetName, const std::wstring& objectName) const;
    GKRXData* GetDataObjectFromQualifiedName(const std::wstring& name) const;
    GColumn* GetColumnFromQualifiedName(const std::wstring& name) const;
    GFunctionModel* GetFunctionModelFromQualifiedName(const std::wstring& name) const;
    // A data object by qualified name, else a data set by its whole name; 0 when neither.
    uint32_t GetObjectIDByName(const std::wstring& text) const;
    GKRXData* GetDataObjectInDataSet(uint32_t dataSetID, const std::wstring& objectName) const;
    bool IsColumnNameInParentDataSet(uint32_t dataObjectID, const std::wstring& name) const;
    GColumn* GetColumnByNameWithUnits(const std::wstring& dataSetName, const std::wstring& text) const;
    GColumn* GetColumnWithUnits(const std::wstring& text) const;
    // At most one column per data set.
    std::vector<uint32_t> FindColumnsByName(const std::wstring& name) const;
    bool IsColumnNameUsed(const std::wstring& name) const;
    bool IsNameInMultipleDataSets(const std::wstring& text) const;
    std::vector<uint32_t> GetDataSetsWithNamedChild(const std::wstring& text) const;
    std::vector<uint32_t> GetDataSetsAndChildrenWithNamedChild(const std::wstring& text) const;
    std::vector<uint32_t> GetColumnIDsWithName(const std::wstring& name) const;
    std::vector<uint32_t> GetColumnIDsWithNameAndUnits(const std::wstring& name,
                                                       const std::wstring& units) const;
    std::vector<uint32_t> GetColumnIDsWithNameWithUnits(const std::wstring& text) const;
    // Data sets whose name without a trailing " <number>" is the base name.
    std::vector<uint32_t> GetDataSetIDsWithBaseName(const std::wstring& baseName) const;

    // ---- Column ID lists.
    // Every column, data set by data set, derived columns included.
    std::vector<uint32_t> GetColumnIDs() const;
    // Direct children of the data set of that type (0: all); empty when no data set has the ID.
    std::vector<uint32_t> GetChildIDsOfTypeInDataSet(uint32_t dataSetID, int32_t type) const;
    std::vector<uint32_t> GetColumnIDsInDataSet(uint32_t dataSetID) const;
    std::vector<uint32_t> GetFunctionModelIDsInDataSet(uint32_t dataSetID) const;
    std::vector<uint32_t> GetValidValueColumnIDs() const;
    std::vector<GColumn*> GetAllColumnPtrs() const;
    // The IDs naming a column with a row that is not blank and holds a finite number.
    std::vector<uint32_t> KeepColumnsWithData(const std::vector<uint32_t>& ids) const;
    std::vector<uint32_t> FilterDataObjectIDs(const std::vector<uint32_t>& ids) const;
    // Removes, in place, the IDs that name no data object here; returns a copy of what is left.
    std::list<uint32_t> PruneNonDataObjectIDs(std::list<uint32_t>& ids) const;
    // The given columns, then the row-by-row calculated columns that depend on them, directly or
    // through each other, in the order found.
    std::vector<uint32_t> AddDependentColumnIDs(const std::vector<uint32_t>& ids) const;
    // The ordinary data sets.
    std::vector<uint32_t> GetVisibleDataSetIDs() const;
    // Per exposed data set (FFT and histogram sets only when asked): its ID, then its whole subtree.
    std::vector<uint32_t> GetExposedDeepChildIDVector(bool includeFFT, bool includeHistogram) const;

    // ---- Name lists.
    std::vector<std::wstring> GetExposedDataSetNames() const;
    // The deletable data sets; a lone one is not offered unless there is a latest run or keepSingle.
    std::vector<std::wstring> GetDeletableDataSetNames(bool keepSingle) const;
    std::vector<std::wstring> GetHideableDataSetNames() const;
    std::vector<std::wstring> GetShowableDataSetNames() const;
    std::vector<std::wstring> GetNonEmptyDataSetNames() const;
    // Column names of the ordinary data sets; qualified once there are two or more of them.
    std::vector<std::wstring> GetColumnMenuNames() const;
    std::vector<std::wstring> GetColumnNamesOfVisibleDataSets(bool withUnits) const;
    // One column per distinct name, the first that has it.
    std::vector<uint32_t> GetUniqueColumnNameIDs(bool allDataSets, bool withUnits, bool deletableOnly) const;
    std::vector<std::wstring> GetUniqueColumnNames(bool allDataSets, bool withUnits,
                                                   bool deletableOnly) const;

    // ---- Counts and tests.
    uint32_t GetTotalColumnPoints() const;
    int32_t CountExposedDataSets() const;
    // True when every ordinary data set is empty.
    bool IsEmpty() const;

    // Deletes every data set (the document does so before it reads another one).
    void DeleteAllDataSets();

    // ---- The autosave's binary column file: per column with rows that no source computes, its
    // qualified name and its cells; no header. Writing answers whether a block was written and its
    // writes succeeded (false: the caller deletes the file). Reading restores the rows of each named
    // column and stops at a name that matches no column or a block cut short (that column is left
    // without rows).
    bool SaveColumnsAsBinaryData(FILE* file) const;
    bool ReadColumnsFromBinaryData(FILE* file) const;

private:
    // The children that are data sets, in order; any other child is reported and passed over.
    std::vector<GDataSet*> DataSets(const char* function, int line) const;
};

// Among the data world's descendants, else in the registry.
GColumn* GetColumnFromID(uint32_t id);
std::vector<uint32_t> GetColumnIDsBelow(const GStdObject* object);
std::vector<uint32_t> GetFunctionModelIDsBelow(const GStdObject* object);
// The factory of data-set content: data sets (65), function models (67) and columns (68); null for
// any other type.
GStdObject* NewDataObjectOfType(int32_t type, GStdObject* parent);
