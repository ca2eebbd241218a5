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

#include "core/GRealPoint.h"
#include "core/GStdObject.h"
#include "core/GXColor.h"
#include "data/GCellStore.h"
#include "data/STraceIDPair.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <iosfwd>
#include <list>
#include <string>
#include <utility>
#include <vector>

class GColumn;
class GDataSet;
class GFunctionModel;
class GKRXData;

// ---- Trace point queries (GDataWorld_Trace.cpp).

// What the trace queries take from the graph that shows a trace: its logarithmic axes, the start
// time of its clock-time x column, whether it is a Cartesian graph, and which y columns it plots
// against which y axis.
struct STraceGraph {
    bool m_logXAxis = false;        // LogXAxis
    bool m_logYAxis = false;        // LogYAxis
    bool m_logRightYAxis = false;   // LogRightYAxis
    bool m_cartesian = true;        // not a graph of bins
    int32_t m_xColumnStartTime = 0; // whole seconds; 0 unless the x column holds clock times
    std::vector<uint32_t> m_leftYColumnIDs;
    std::vector<uint32_t> m_rightYColumnIDs;

    int32_t GetXColumnStartTime() const { return m_xColumnStartTime; }
    bool IsLeftYAxisColumn(uint32_t columnID) const;
    bool IsRightYAxisColumn(uint32_t columnID) const;
    // The y axis the column is plotted against is logarithmic.
    bool IsLogYAxisOfColumn(uint32_t columnID) const;
};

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
    // The column a column-menu text stands for: "data set", the list separator and the column name,
    // or a bare column name (the first data set that has it). Compared whole, so names holding the
    // separator still resolve; null when no column has the text.
    GColumn* GetColumnByMenuName(const std::wstring& menuName) const;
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

    // ---- Trace point queries (GDataWorld_Trace.cpp). A row is usable in a column when it holds a
    // valid number, or a valid text in a text column; a text column's value of row r is r + 1. A
    // time-of-day x column is shifted by its own start time less the graph's. No graph: null.
    // The points of the rows usable in both columns; rows, when given, receives each point's row.
    std::vector<GRealPoint> GetValidPoints(uint32_t xID, uint32_t yID, std::vector<int32_t>* rows,
                                           const STraceGraph* graph) const;
    // The same from firstRow on, before endRow, appended to points; rows receives only the rows of
    // this call.
    void AppendValidPoints(uint32_t xID, uint32_t yID, uint32_t firstRow, std::vector<GRealPoint>& points,
                           std::vector<int32_t>* rows, const STraceGraph* graph,
                           uint32_t endRow = UINT32_MAX) const;
    // The plotted point nearest to x (row -1 and (0, 0) when none); bisection over an ascending x
    // column, else a scan that stops at the first row within 1e-8.
    bool GetTracePointAtX(const STraceIDPair& trace, double x, GRealPoint* point, int32_t* row,
                          int32_t startTime) const;
    // The ranges (min, max) of the traces' points, with their error bars; stacked traces rest on the
    // sums of the earlier ones at the same x. False when no point was found.
    bool GetTracesExtents(const std::vector<STraceIDPair>& traces, std::pair<double, double>& xRange,
                          std::pair<double, double>& yRange, bool xErrors, bool yErrors, bool stack,
                          const STraceGraph* graph) const;
    bool IsTraceRowInXRange(const GColumn* x, const GColumn* y, uint32_t row, double a, double b,
                            int32_t startTime) const;
    // Appends the runs (first row, last row) of the rows usable in both columns whose x lies between a
    // and b as IsTraceRowInXRange decides.
    void GetTraceRowRunsInXRange(uint32_t xID, uint32_t yID, double a, double b, int32_t startTime,
                                 std::vector<uint32_t>& starts, std::vector<uint32_t>& ends) const;
    // Appends the points whose x lies between a and b (either order, ends included).
    void GetValidPointsInRange(std::vector<GRealPoint>* points, uint32_t xID, uint32_t yID, double a,
                               double b, int32_t startTime) const;
    // The points of [min, max] in order of rising x, between two end points interpolated onto min and
    // max: in row order when the rows' x never falls, else sorted by x (rows of equal x in row order),
    // as the rows of a data set sorted by another column are.
    void GetValidPointsInRangeWithEndPoints(std::vector<GRealPoint>* points, uint32_t xID, uint32_t yID,
                                            double min, double max, const STraceGraph* graph) const;
    // The same points handed to visit one by one in that order, none kept.
    void ForEachValidPointInRangeWithEndPoints(uint32_t xID, uint32_t yID, double min, double max,
                                               const STraceGraph* graph,
                                               const std::function<void(const GRealPoint&)>& visit) const;
    // The trapezoid sum along those points, (y0 + y1) * 0.5 * (x1 - x0) added from the first pair to
    // the last (equal x adds nothing; 0 for fewer than two points), the integral over x: without
    // keeping them when the rows' x never falls (two passes over the rows for the whole trace, three
    // for a range). reordered, when given, tells whether the points had to be sorted by x.
    double GetTrapezoidAreaInRangeWithEndPoints(uint32_t xID, uint32_t yID, double min, double max,
                                                const STraceGraph* graph, bool* reordered = nullptr) const;
    // The first run of usable rows whose x lies between a and b; -1 and -1 when none.
    void GetValidIndexRange(uint32_t xID, uint32_t yID, double a, double b, int32_t* first, int32_t* last,
                            int32_t startTime) const;
    void GetValidIndexRange2Traces(uint32_t xID, uint32_t yID, uint32_t y2ID, double a, double b,
                                   int32_t* first, int32_t* last) const;
    // Appends the rows of that run that are usable in all three columns.
    void GetValidRowsInRange2Traces(uint32_t xID, uint32_t yID, uint32_t y2ID, double a, double b,
                                    std::vector<int32_t>& rows) const;
    // Keeps the traces whose y is a data object here and whose x is a column (any x for a function
    // model's trace).
    void RemoveInvalidTraces(std::vector<STraceIDPair>& traces) const;

    // Deletes every data set (the document does so before it reads another one).
    void DeleteAllDataSets();

    // ---- Data sets in documents (GDataWorld_File.cpp).
    // The name, else the default data-set name, with separator texts blanked and numbered (" 2",
    // " 3", ...) while a data set has it. Nothing is reserved.
    std::wstring MakeUniqueDataSetName(const std::wstring& name) const;
    // A new data set of that name (made unique), appended; no message.
    GDataSet* CreateDataSet(const std::wstring& name);
    // Appends a data set read from a document under its name made unique.
    GDataSet* AddDataSet(GDataSet* dataSet);
    // The document's step for a DataSet element: a new data set reads the element and is added.
    GDataSet* ReadDataSet(GFileIO& reader);

    // ---- The autosave's binary column file: per column with rows that no source computes, its
    // qualified name and its cells; no header. Writing answers whether a block was written and its
    // writes succeeded (false: the caller deletes the file). Reading restores the rows of each named
    // column and stops at a name that matches no column or a block cut short (that column is left
    // without rows).
    bool SaveColumnsAsBinaryData(FILE* file) const;
    bool ReadColumnsFromBinaryData(FILE* file) const;
    // The rows SaveColumnsAsBinaryData writes, copied with their qualified names (GUI thread), and the
    // same file written from such a copy on any thread.
    using BinaryColumns = std::vector<std::pair<std::wstring, GCellStore>>;
    BinaryColumns CopyColumnsForBinaryData() const;
    static bool WriteBinaryColumns(FILE* file, const BinaryColumns& columns);

    // ---- Text, CSV and GIS export (GDataWorld_Export.cpp). Every line ends with CR LF. Without a
    // list the data world's data sets (or, for the column table, every column below it) in order.
    // The program's own text: per data set with columns a header block and tab-separated rows at
    // full precision, a blank for a missing text; a file stream starts with the byte-order mark.
    void TextExportDataSets(std::wostream& out, const std::vector<uint32_t>* dataSetIDs = nullptr);
    // The column names, short names, units, an empty line and the rows; unknown IDs are passed over.
    void TextExportColumns(std::wostream& out, const std::vector<uint32_t>* columnIDs = nullptr);
    // The visible, non-empty data sets shown in the data browser (no histogram, FFT or prediction
    // sets), one tab-separated table each in the display form, "-999" for a missing value; latitude
    // and longitude are written in decimal degrees. The list is filtered in place.
    void GISExportDataSets(std::wostream& out, std::vector<uint32_t>* dataSetIDs = nullptr);
    // The visible, non-empty data sets shown in the data browser as one comma-separated table in the
    // display form: quoted names, valid texts quoted with their quotes doubled, missing values empty.
    // The list is filtered in place.
    void CSVExportDataSets(std::wostream& out, std::vector<uint32_t>* dataSetIDs = nullptr);

    // ---- Data-set management (GDataWorld_Manage.cpp). Lookups that find nothing do nothing.
    // A data set of the default name with an x and a y column, marked auto-created; the data browser
    // is asked to rebuild. Its ID, 0 when it could not be made.
    uint32_t NewDefaultDataSet();
    // A data set of the default name without columns; its ID, 0 when it could not be made.
    uint32_t NewEmptyDataSet();
    // Deletes the first auto-created data set that is deletable and still empty.
    bool RemoveEmptyAutoCreatedDataSet();
    // Sets the data set's visibility and its children's.
    void ShowOrHideDataSet(const std::wstring& name, bool show, bool recordUndo);
    // Deletes the first deletable data set of that name. The undo step, when asked, is recorded first,
    // whether or not such a data set exists.
    void DeleteDataSet(const std::wstring& name, bool recordUndo);
    // The options and sort dialogs of the data set whose ID is the vector's first element.
    void EditDataSet(const std::vector<uint32_t>* ids);
    void SortDataSet(const std::vector<uint32_t>* ids);
    void DeleteDataObjectInDataSet(const std::wstring& dataSetName, const std::wstring& objectName);
    // Only a name holding the separator: data-set name before its first occurrence, object name after.
    void DeleteDataObjectByQualifiedName(const std::wstring& name);
    // Tells the views, the main window and the data browser that the data set changed.
    void NotifyDataSetChanged(uint32_t dataSetID);

    // ---- Clear All Data (GDataWorld_Clear.cpp): one undo step; deletable data sets go, the others
    // are emptied, and the latest run takes the colours of the stored run it replaces.
    void HandleClearAllData();

    // ---- Commands on data sets and columns (GDataWorld_Messages.cpp).
    // Answers 0 for every command carried out here; see kMsgDW... below.
    int32_t Message(int32_t messageID, void* data) override;
    // New Data Set: a copy of the first ordinary data set's structure, or the default data set. The
    // new data set (the last child), or null.
    GDataSet* NewDataSet();
    // Deletes what may be deleted of the listed data sets and columns, in one undo step; each refusal
    // is explained in a message box. What goes beyond the choice (the columns computed from deleted
    // ones; with byName, the chosen name's columns of the data sets after the first) is named in a
    // question first, and No deletes nothing.
    void DeleteDataObjects(const std::vector<uint32_t>* ids, bool byName = false);
    // The columns that go when the given columns go: those computed from them, directly or through
    // other computed columns, that are not themselves given; in the order of the data sources.
    std::vector<uint32_t> GetColumnsComputedFrom(const std::vector<uint32_t>& columnIDs) const;
    // Asks (the question of the key, its {COLUMNS} replaced by the columns' full names) before a
    // command changes the columns beyond what was chosen; true without a question for an empty list.
    static bool ConfirmChangingAlso(const wchar_t* questionKey, const std::vector<uint32_t>& columnIDs);

    // ---- New, moved and renamed columns, pasted data objects (GDataWorld_Columns.cpp, _Paste.cpp).
    // Runs the manual-column dialog for the targets (null: the ordinary data sets) in one undo step.
    void NewManualColumn(const std::vector<uint32_t>* targetIDs);
    // The colour and point style a new column of the data set gets; both unchanged for an unknown ID.
    void GetNewColumnLook(GXColor& color, int32_t& pointStyle, uint32_t dataSetID) const;
    // The point style 1 to 16 fewest columns have (the lowest on a tie).
    int32_t GetLeastUsedPointStyle() const;
    GColumn* AddNewColumn(const std::wstring& dataSetName, const std::wstring& columnName);
    void MoveColumn(const std::wstring& columnName, const std::wstring& fromDataSet,
                    const std::wstring& toDataSet);
    // Renames a data set or a data object after checking the name with the user; true when renamed.
    bool ChangeObjectName(const std::wstring& name, GStdObject* object);
    // Reads copied data sets and their sources into the document as one undo step; answers 0.
    int32_t DataObjectsFromTextMarkup(const std::wstring& markup, const std::wstring& undoName);
    // Reads one block of copied data objects from pasted markup: the data sets up to a Stop element,
    // then their sources up to the next Stop element or the end. Object IDs read are remapped as
    // the caller's remapping holds them; the caller relinks afterwards.
    void ReadPastedDataObjects(GFileIO& reader);
    // Links pasted filter sources with their columns; drops the pasted histogram and FFT sets that
    // no graph shows. The data sets named (those that stood before the paste) stay whatever shows
    // them.
    void RelinkAfterPaste(const std::vector<uint32_t>& keptSets = {});

    // ---- New calculated column (GDataWorld_NewCalc.cpp). Answers 0.
    int32_t NewCalculatedColumn();
    // The other data sets of the same kind that hold every column name the data set holds.
    std::vector<uint32_t> GetSimilarDataSets(const uint32_t* dataSetID) const;

    // ---- Copying data objects (GDataWorld_Copy.cpp). -1 without a list or when nothing was stored.
    int32_t CopyDataObjects(const std::vector<uint32_t>* ids);
    int32_t DataObjectsToTextMarkup(const std::vector<uint32_t>& ids, std::wstring& markup);
    std::wstring DataObjectsToTextMarkup(const std::vector<uint32_t>& ids);
    // The text export of the selection onto the system clipboard; 0 when the clipboard took it.
    int32_t DataObjectsToTextExport(const std::vector<uint32_t>& ids);

    // ---- Editing columns through their dialogs (GDataWorld_EditColumns.cpp). Calculated columns
    // open the calculated-column dialog, FFT and histogram columns the FFT/histogram dialog, every
    // other column the manual-column dialog; several columns share one dialog and one undo step.
    void EditColumn(const uint32_t* columnID);
    void EditColumns(const std::vector<uint32_t>* columnIDs);
    void EditManualColumns(const std::vector<uint32_t>* columnIDs);
    void EditCalculatedColumns(const std::vector<uint32_t>* columnIDs);
    void EditFFTHistColumns(const std::vector<uint32_t>* columnIDs);

private:
    // The children that are data sets, in order; any other child is reported and passed over.
    std::vector<GDataSet*> DataSets(const char* function, int line) const;
    // The data sets an export writes: the given IDs (every data set when none are given, then held in
    // all) less those the data browser does not show, the empty and the hidden ones, and with
    // skipDerived the histogram, spectrum and prediction sets. Answers the list kept.
    std::vector<uint32_t>* KeepExportedDataSets(std::vector<uint32_t>* dataSetIDs, std::vector<uint32_t>& all,
                                                bool skipDerived, const char* function) const;
};

// Among the data world's descendants, else in the registry.
GColumn* GetColumnFromID(uint32_t id);
std::vector<uint32_t> GetColumnIDsBelow(const GStdObject* object);
std::vector<uint32_t> GetFunctionModelIDsBelow(const GStdObject* object);
// The factory of data-set content: data sets (65), function models (67) and columns (68); null for
// any other type.
GStdObject* NewDataObjectOfType(int32_t type, GStdObject* parent);

// ---- Commands the data world handles (GDataWorld::Message).
enum : int32_t {
    kMsgDWDeleteAndRebuild = 40,     // data: std::vector<uint32_t>* data sets and columns
    kMsgDWNewDataSet = 62,           // data: optional GDataSet** that receives the new data set
    kMsgDWNewManualColumn = 63,      // data: optional std::vector<uint32_t>* target data sets
    kMsgDWNewCalculatedColumn = 64,  // no data
    kMsgDWEditColumn = 65,           // data: uint32_t* column ID
    kMsgDWEditColumns = 66,          // data: std::vector<uint32_t>* column IDs
    kMsgDWSortDataSet = 70,          // data: std::vector<uint32_t>* holding the data set's ID
    kMsgDWEditDataSet = 71,          // data: std::vector<uint32_t>* holding the data set's ID
    kMsgDWClearAllData = 72,         // no data
    kMsgDWNewDataSetUnchecked = 108, // no data
    kMsgDWDeleteDataObjects = 109,   // data: std::vector<uint32_t>* data sets and columns
    kMsgDWCopyDataObjects = 112,     // data: std::vector<uint32_t>*; answers the copy's answer
    kMsgDWPasteDataObjects = 113,    // no data; -1 when the clipboard holds no data objects
    kMsgDWTextExport = 155,          // data: the GKRXStream* opened for writing
    kMsgDWGISExport = 156,           // data: the GKRXStream* opened for writing
    kMsgDWCSVExport = 158,           // data: the GKRXStream* opened for writing
    kMsgDWHideDataSet = 194,         // data: std::wstring* data-set name
    kMsgDWShowDataSet = 195,         // data: std::wstring* data-set name
};
