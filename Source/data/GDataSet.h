#pragma once
// A data set: one named group of data in the document (the columns of one run, one typed-in table,
// one imported file, or the bins of a histogram or spectrum). Its children are its data objects,
// columns and function models, in table order; it owns them. A data set is not a data object itself.
//
// Names of data objects are unique within one data set (MakeUniqueName); the data world keeps the
// data sets' own names unique among themselves.
//
// GUI thread only.

#include "core/GStdObject.h"

#include <cstdint>
#include <string>
#include <vector>

class GColumn;
class GFunctionModel;
class GKRXData;

// Match tags: the language-independent identity of special columns.
extern const wchar_t* const kMatchTagTime;
extern const wchar_t* const kMatchTagRowIndex;
extern const wchar_t* const kMatchTagWavelength;
extern const wchar_t* const kMatchTagEWE;

// A column's name followed by its units, as lists and labels show it.
std::wstring GetColumnNameWithUnits(GColumn* column);

class GDataSet : public GStdObject {
public:
    // Names and texts start as the blank text; shown in the data browser, every other flag clear;
    // broadcasts from the start.
    explicit GDataSet(GStdObject* parent);
    ~GDataSet() override = default;

    void DebugTrace() override;
    bool IsDataHolder() const override { return true; }
    // Only dragged data objects (kind 2).
    bool AcceptsDataKind(int32_t kind) const override { return kind == 2; }

    // Stores the name as it is (the data world makes it unique) and broadcasts 91 with this set.
    void SetName(const std::wstring& name);
    const std::wstring& GetName() const { return m_setName; }

    // ---- Lookups; the data set keeps owning what they return.
    // Searches the whole subtree by ID.
    GKRXData* GetGData(uint32_t id) const;
    GColumn* GetColumn(uint32_t id) const;
    GFunctionModel* GetFunctionModel(uint32_t id) const;
    // The first direct child data object with exactly this name.
    GKRXData* GetGDataByName(const std::wstring& name) const;
    // Null when the first object of that name is not a column, whatever follows it.
    GColumn* GetColumnByName(const std::wstring& name) const;
    GFunctionModel* GetFunctionModelByName(const std::wstring& name) const;
    std::wstring GetDataObjectName(uint32_t id) const;
    GColumn* GetColumnByNameWithUnits(const std::wstring& text) const;
    // 0 when no direct child column has the match tag.
    uint32_t GetColumnIDFromMatchTag(const std::wstring& tag) const;
    // By match tag first, by the translated name second.
    uint32_t GetTimeColumnID() const;
    uint32_t GetIndexColumnID() const;
    uint32_t GetWavelengthColumnID() const;
    // The independent column: time, else the first "EWE" column, else the first column; 0 without.
    uint32_t GetBaseColumnID() const;

    // ---- Column lists.
    // Direct child columns in order; without includeDerived, those computed by calculated-column,
    // FFT and histogram sources are left out.
    std::vector<uint32_t> GetColumnIDs(bool includeDerived) const;
    std::vector<uint32_t> GetNonUserColumnIDs() const;
    std::vector<std::wstring> GetColumnNames(bool qualified, bool withUnits) const;
    // The column with the most rows (the later one on a tie); user-editable columns count only with
    // the flag. Null when none qualifies.
    GColumn* GetLongestColumn(bool includeUserEditable) const;
    int32_t CountDataObjectsOfSource(uint32_t sourceID) const;

    // ---- Names and state.
    // A child name nobody else has: the name, else the name with " 2", " 3" and so on. An empty name
    // becomes the default object name and separator texts become blanks; both changes are written
    // back to the caller's string. The name to accept is the current name of a child being renamed.
    std::wstring MakeUniqueName(std::wstring& name, const std::wstring& nameToAccept) const;
    // Whether the user may delete the set: an exposed set that is not a histogram, FFT or the latest
    // run, whose columns all allow deletion.
    bool IsDeletable() const;
    // No function model and no row with a non-empty display text.
    bool IsEmpty() const;

    std::wstring m_setName;
    std::wstring m_comments;
    std::wstring m_sourceName;
    bool m_bShowInDataBrowser = true;
    bool m_bHistogram = false;
    bool m_bFFT = false;
    bool m_bLatest = false;
    bool m_bAutoCreated = false;
    bool m_bStoredRun = false;
    bool m_bPrediction = false;
    bool m_bVideoAnalysis = false;
    bool m_bGraphMatch = false;
};
