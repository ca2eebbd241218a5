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
#include <functional>
#include <string>
#include <utility>
#include <vector>

class GCellStore;
class GColumn;
class GDataSet;
class GFunctionModel;
class GKRXData;
class GXColor;
struct SCalcColumnDlgOptions;

// The reserved name of the hidden data set that holds the document's curve-fit models.
extern const wchar_t* const kCurveFitDataSetName;

// What the data-set options dialog shows and edits. The creation time is shown only, never applied.
struct SDataSetOptions {
    std::wstring m_name;
    std::wstring m_comments;
    std::wstring m_creationTime;
    std::wstring m_sourceName;
    bool m_bHidden = false;
    GDataSet* m_dataSet = nullptr; // the set the record was filled from; not owned
};

// Messages a data set handles or sends besides those of every object.
enum : int32_t {
    kMsgGetDataSetName = 73,         // data: std::wstring* filled with the name (74 alike)
    kMsgGetDataSetName2 = 74,        // data: std::wstring*
    kMsgAddSimilarDataObjects = 77,  // data: std::vector<uint32_t>* (see AddNewSimilarDataObjects)
    kMsgGetDataSetComments = 80,     // data: std::wstring*
    kMsgFindObjectIDByName = 100,    // data: SObjectIDForName*
    kMsgSetDataSetName = 116,        // data: std::wstring*; -1 without
    kMsgAppGetSelection = 117,       // application message; data: SDataBrowserSelection*
    kMsgAppSetSelection = 118,       // application message; data: SDataBrowserSelection*
    kMsgAppNewDataObjects = 85,      // application message; data: std::vector<uint32_t>* new IDs
    kMsgAppRebuildDataBrowser = 174, // application message; no data
};

// Message 100: the ID of the data set (by its own name) or of its child of that name.
struct SObjectIDForName {
    uint32_t m_id = 0;
    std::wstring m_name;
};

// The data browser's selection: fetched with kMsgAppGetSelection before a change of the data
// model, handed back with 118 after it.
struct SDataBrowserSelection {
    std::vector<uint32_t> m_objectIDs;
    std::vector<uint32_t> m_dataSetIDs;
    std::vector<uint32_t> m_otherIDs;
    int32_t m_value1 = 0;
    int32_t m_value2 = 0;
};

// ---- Column colours.
// The "ColorFamilySame" preference: new columns of successive data sets take related shades. The
// preferences keep it up to date; on until then.
bool GetColorFamilySame();
void SetColorFamilySame(bool same);
// How many sensors the data-collection brain lists over all sources (its sensors of any type but 2);
// the brain installs the query. Without one no sensor is listed.
using SensorCountQuery = int32_t (*)();
SensorCountQuery SetSensorCountQuery(SensorCountQuery query);
// The default colour of a new column: black for column 0; otherwise, with colour families, the
// family (set mod 4) entry at position (column - 1) mod 5, else the standard sequence entry set mod 15.
GXColor GetColumnColorForIndex(int32_t setNumber, int32_t columnNumber);
// The standard colours new columns take in turn: entry n mod kColumnColorSequenceLength.
constexpr uint32_t kColumnColorSequenceLength = 15;
GXColor GetColumnSequenceColor(uint32_t n);
// The number of point symbols a column can take.
constexpr int32_t kPointStyleCount = 17;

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

    // ---- Document element (GDataSet_File.cpp).
    // Nothing at all is written while the write-on flag is off.
    void WriteToXKDXStream(std::wostream& out) override;
    bool ProcessTag(GFileIO& reader, int32_t tag) override;

    // ---- Messages and dropped data (GDataSet_Copy.cpp).
    int32_t Message(int32_t messageID, void* data) override;
    // Dragged data sets, columns and function models become empty copies here.
    bool AcceptDragData(int32_t kind, const std::vector<uint32_t>* ids, const GIntPoint& dropPoint) override;
    // Empty copies (settings, colour, a unique name) of the listed data objects of other data sets,
    // derived columns left out; the list then holds the copies' IDs. -1 without a list or an
    // application, else 0.
    int32_t AddNewSimilarDataObjects(std::vector<uint32_t>* ids, bool recordUndo);
    // Copies of every child of the source set, with their rows when asked; true when every child
    // was copied.
    bool CopyColumnsFromDataSet(GDataSet* source, bool copyCells);

    // ---- Colour and point symbol of a new column (GDataSet_Colors.cpp). The column may already be
    // a child or about to become one.
    void ChooseColumnColor(GColumn* column);

    // ---- Children (GDataSet_Children.cpp).
    void AddGData(GKRXData* data);
    // Makes the name unique (the short name takes the same number suffix), appends the column, gives
    // it thick lines in the latest run, and a colour and symbol when asked.
    void AddColumn(GColumn* column, bool chooseColor);
    void AddNewFunctionModel(GFunctionModel* model, bool chooseColor);
    GColumn* CreateColumn(const std::wstring& name);
    GColumn* CreateDefaultColumn();
    GColumn* AddNewColumn(const std::wstring& name, const std::wstring& shortName, const std::wstring& units,
                          bool isProtected, bool userEditable);
    // A calculated column with its source, its colour and symbol chosen here.
    GColumn* NewColumnFromNames(const std::wstring& name, const std::wstring& shortName,
                                const std::wstring& units, const std::wstring& equation);
    // ---- New calculated column from the dialog's record (GDataWorld_NewCalc.cpp): the look chosen
    // here unless the record's flags say otherwise, then the record's definition and a new source.
    GColumn* NewCalculatedColumnFromOptions(const SCalcColumnDlgOptions& options);
    GFunctionModel* AddNewFunctionModel(const std::wstring& name);
    // Deletes the first child of that name unless it is a column the user may not delete.
    void DeleteDataObject(const std::wstring& name);
    void MoveDataObjectToFront(uint32_t id);
    void ClearAllColumns();
    void ClearColumnCells();
    // Reorders the rows of the listed columns together by the key column's cells.
    void Sort(uint32_t keyColumnID, const std::vector<uint32_t>& columnIDs, bool ascending);
    // The order of the rows that sorts the cells (stable for equal ones is not promised); reads only
    // the cells, so it may run on a worker over a copy. The step, when given, hears how far the sort
    // came every few thousand comparisons, and may throw to stop it.
    using SortStep = std::function<void(uint64_t done, uint64_t total)>;
    static std::vector<uint32_t> SortOrder(const GCellStore& key, bool ascending, const SortStep& step = {});
    // Moves the rows of the listed columns to the order SortOrder gave, and tells their listeners.
    void ReorderRows(const std::vector<uint32_t>& order, const std::vector<uint32_t>& columnIDs);
    // The same with the rows reordered apart (GColumn::ReorderCells on copies): each listed column
    // takes its own, and their listeners are told once all moved.
    void TakeReorderedRows(std::vector<std::pair<uint32_t, GCellStore>> columns);
    // Sets the time of each row whose stored number equals the value to NaN; answers the rows changed.
    int32_t EraseTimeForColAndValue(uint32_t columnID, double value);
    SDataSetOptions GetDataSetOptions();
    void SetDataSetOptions(const SDataSetOptions& options);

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

// The hidden curve-fit data set, or null (a failed assertion when it must exist).
GDataSet* GetCurveFitDataSet(bool mustExist);
GDataSet* GetOrCreateCurveFitDataSet();
// Deletes the hidden curve-fit data set when it holds nothing (a command taken back that made it).
void DeleteCurveFitDataSetIfEmpty();
