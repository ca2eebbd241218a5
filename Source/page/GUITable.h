#pragma once
// The data table on a page (type 'I'): chosen data columns side by side under their data-set names,
// column names and units, one row per cell index, with row numbers and two scroll bars. The table
// shows columns only by ID and owns none: an ID that no longer names a visible column is passed over.
//
// Sources by responsibility: GUITable.cpp (column list, widths, messages), GUITable_File.cpp (the
// document element and diagnostic text), GUITable_Layout.cpp (areas, geometry, scrolling),
// GUITable_Drawing.cpp (drawing), GUITable_Selection.cpp (the selection and its link with graphs),
// GUITable_Clipboard.cpp (copy and paste text).
//
// Lengths are page units, font sizes points. GUI thread only.

#include "page/GUIGraph2D.h"
#include "page/GUIObject.h"
#include "page/GXEdit.h"
#include "page/GXScrollBar.h"
#include "page/SGUITableDlgOptions.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class GColumn;
class GXDataTablePrinter;

// Whether copied table text holds any cell's text (not only tabs and line feeds).
bool HoldsCells(const std::wstring& text);

// A cell of a table: column ID and row (-1 for none).
struct STableCellRef {
    uint32_t m_columnID = 0;
    int32_t m_row = -1;
    bool operator==(const STableCellRef& other) const {
        return m_columnID == other.m_columnID && m_row == other.m_row;
    }
};

// The table's selection is the record a graph sends with its own selection (message 123): an active
// flag and, per column, runs of rows as (anchor, end) pairs in the order the user made them.
using STableCellSelection = SSelectedRows;
using SColumnSelection = SColumnRowRuns;

// Messages the table handles besides those of every page object.
enum : int32_t {
    kMsgTableCut = 13,
    kMsgTableCopy = 14,
    kMsgTablePaste = 15,
    kMsgTablePasteUnrestricted = 16, // also posted by the cell editor after a line feed was typed
    kMsgTableClear = 20,
    kMsgTableDelete = 21,
    kMsgTableSelectAll = 24,
    kMsgTableSelectNone = 25,
    kMsgTableStrike = 26,
    kMsgTableRestore = 27,
    kMsgTableDeselectAll = 34,
    kMsgTableNewDataObjects = 85,
    kMsgTableMaximize = 87,
    kMsgTableEmptyColumnList = 99,
    kMsgTableScrollToFirstColumn = 101,
    kMsgTableSelectionFromTable = 122, // broadcast by a column; data: STableSelection*
    kMsgTableFollowColumnList = 559,   // no data: register with the shown columns after a read
    kMsgTableShowRow = 582,            // data: uint32_t[2] data-set ID and row
    kMsgTableShowColumn = 583,         // data: uint32_t* column ID
    kMsgTableKey = 595,                // data: int32_t* key code
    kMsgTableAddAllColumns = 258,
    kMsgTableMoveColumnsToFront = 604, // data: std::vector<uint32_t>*
    kMsgTableHighlightExamine = 248,
    kMsgTableClearHighlights = 213,
    kMsgTableScrollRow = 596,
    kMsgTableScrollRowDown = 597,
    kMsgTableScrollColumn = 598,
    kMsgTableScrollColumnRight = 599,
    kMsgTableRedraw = 196,
    kMsgTableDeselect = 579,
};

class GUITable : public GUIObject {
public:
    explicit GUITable(GStdObject* parent);
    ~GUITable() override;

    // ---- Object operations.
    void WriteToXKDXStream(std::wostream& out) override;
    bool ProcessTag(GFileIO& reader, int32_t tag) override;
    void PrepareToRead() override { m_columnIDs.clear(); }
    int32_t Message(int32_t messageID, void* data) override;
    bool IsEnabledForMessage(int32_t messageID) override;
    void DebugTrace() override;
    void ValidateLinks() override;
    void ResizeInternalObjects(const GRect& oldBounds, const GRect& newBounds) override;
    GRealPoint GetDefaultSize() const override { return GRealPoint(3.0, 7.0); }
    GRealPoint GetMinimumSize() const override;
    bool IsEmpty() const override { return GetVisibleColumnIDs().empty(); }
    bool ShowsColumn(uint32_t columnID) const override { return IsColumnShown(columnID); }
    std::wstring GetRMBMenuName() const override { return L"IDSX_RMB_TABLE"; }

    // ---- Shown columns.
    // Replaces the list; with registration the table listens to each new column and its data set.
    void SetColumnList(const std::vector<uint32_t>& ids, bool registerListener);
    bool IsColumnShown(uint32_t id) const;
    bool RemoveColumn(uint32_t id);
    void RemoveColumnAndScroll(uint32_t id);
    const std::vector<uint32_t>& GetColumnIDVector() const { return m_columnIDs; }
    std::vector<uint32_t> GetVisibleColumnIDs() const;
    uint32_t GetVisibleColumnIDAt(size_t index) const;
    uint32_t GetFirstVisibleColumnID() const;
    uint32_t GetLastVisibleColumnID() const;
    int32_t GetVisibleColumnIndex(uint32_t id) const;
    uint32_t CountVisibleColumnsBefore(uint32_t id) const;
    uint32_t GetMaxRowCount() const;
    std::vector<uint32_t> GetShownDataSetIDs() const;
    bool IsDataSetShown(uint32_t dataSetID) const;

    // ---- Widths, rows, highlights.
    double GetColumnWidth(uint32_t id) const;
    void SetColumnWidth(uint32_t id, double width);
    double SumColumnWidths(const std::vector<uint32_t>& ids) const;
    uint32_t GetStartIndex() const { return m_startIndex; }
    void SetStartIndex(uint32_t index);
    uint32_t GetFirstColumnIndex() const { return m_firstColumnIndex; }
    void SetFirstColumnIndex(uint32_t index) { m_firstColumnIndex = index; }
    bool GetDisplayBlackAndWhite() const { return m_displayBlackAndWhite; }
    void SetDisplayBlackAndWhite(bool blackAndWhite) { m_displayBlackAndWhite = blackAndWhite; }
    bool IsCellHighlighted(int32_t row, uint32_t columnID) const;
    void SetHighlightedCells(const std::vector<STableCellRef>& cells) { m_highlightedCells = cells; }
    void ClearHighlightedCells();

    // ---- Layout (GUITable_Layout.cpp).
    void ResizeElementAreas(GXDrawingContext& context) override;
    double GetRowHeight() const { return m_rowHeight; }
    int32_t GetVisibleRowCount() const;
    // The visible columns that fit the cells area; false (both -1) without a visible column.
    bool GetVisibleIndexRange(uint32_t& first, uint32_t& last) const;
    void EnsureRowIsVisible(uint32_t rowNumber);
    void EnsureColumnIsVisible(uint32_t columnID);
    GRect GetCellRect(int32_t row, uint32_t columnID) const;
    uint32_t GetColumnAtPoint(const GRealPoint& point, bool* onBorder = nullptr,
                              int32_t* side = nullptr) const;
    int32_t GetRowAtPoint(const GRealPoint& point) const;
    double GetCellsAreaWidth() const;
    double GetRowNumbersWidth() const;
    void ScrollBarChanged(int32_t messageID);
    void ScrollByWheel(int32_t steps, bool horizontal);
    GRealPoint GetIdealSize();
    GXScrollBar& GetVerticalScrollBar() { return m_verticalScrollBar; }
    GXScrollBar& GetHorizontalScrollBar() { return m_horizontalScrollBar; }

    // ---- Drawing (GUITable_Drawing.cpp).
    void XDrawSelf(GXDrawingContext& context) override;
    void XDrawDataSetNames(GXDrawingContext& context);
    void XDrawColumnNamesAndUnits(GXDrawingContext& context);
    void XDrawRowNumbers(GXDrawingContext& context);
    void XDrawCellValues(GXDrawingContext& context);
    void XDrawGridLines(GXDrawingContext& context);

    // ---- Selection (GUITable_Selection.cpp).
    const STableCellSelection& GetSelection() const { return m_selection; }
    uint32_t GetTrueEndSelection(const SColumnSelection& column, size_t run, bool allowBeyondEnd) const;
    bool GetNormalizedStartAndEnd(const SColumnSelection& column, size_t run, uint32_t& start,
                                  uint32_t& end) const;
    bool IsCellSelected(uint32_t row, uint32_t columnID) const;
    int64_t GetFirstSelectedRow() const;
    int64_t GetLastSelectedRow() const;
    bool IsWholeColumnSelected() const;
    bool IsAnyCellUnselected() const;
    bool IsAnySelectedCellStruckOutOrNot(bool struckOut) const;
    bool IsSelectionClearableOrDeletable(bool forDelete) const;
    bool IsSelectionADeletableColumn() const;
    void SetSelection(const STableCellSelection& selection, uint32_t originatorID);
    void BroadcastNewSelection(uint32_t originatorID);
    void UpdateSelectionFromGraph(const SSelectedRows& rows, uint32_t graphID);
    void ScrollToSelection();
    void SelectCell(uint32_t columnID, int32_t row);
    void SelectRows(uint32_t first, uint32_t last);
    void SelectRow(uint32_t row) { SelectRows(row, row); }
    void SelectWholeColumns(const std::vector<uint32_t>& ids);
    void SelectRectangle(int32_t anchorRow, int32_t endRow, uint32_t anchorColumn, uint32_t endColumn,
                         uint32_t originatorID);
    void SelectAllCells(bool select);
    void ClearSelection();
    bool GetPasteAnchor(uint32_t& row, uint32_t& columnID, bool allowBeyondEnd) const;
    bool GetFirstSelectedCell(int32_t& row, uint32_t& columnID) const;
    bool IsColumnInSelection(uint32_t columnID) const;

    // ---- Editing and edit commands (GUITable_Edit.cpp).
    bool ActivateLocalEdit(const std::wstring& initialText) override;
    void DeactivateLocalEdit(bool accept) override;
    // A key the cell editor passes on: Enter moves down or right as the preferences say.
    void HandleLocalEditKey(int32_t code);
    // Moves the active cell by a key code; true when handled.
    bool DoKeyCommand(int32_t code);
    const STableCellRef& GetEditedCell() const { return fEditedCell; }
    GXEdit& GetEditor() { return m_editor; }
    void DoEditStrikeThroughOrRestore(bool strike);
    bool DoEditClearOrDelete(bool clear);
    bool DoEditCut();
    // Clears or deletes the selected cells; a column left without cells is deleted.
    void ClearOrDeleteSelectedCells(bool clear);
    uint32_t GetPreviousColumnID(uint32_t columnID) const;
    bool InsertColumnBefore(uint32_t columnID, uint32_t before, bool listen);
    bool AddDataSetColumns(uint32_t dataSetID, uint32_t before);
    void AddAllDataSetColumns();
    void MoveColumnsToFront(const std::vector<uint32_t>& ids);
    bool InsertColumns(const std::vector<uint32_t>& ids, uint32_t before);
    void AddNewDataObjects(const std::vector<uint32_t>& ids);

    // ---- Clipboard text (GUITable_Clipboard.cpp).
    // The selected cells as tab-separated lines, numbers at full precision, as the text export
    // writes them.
    std::wstring GetSelectedTabText() override;
    // Puts the selected text on the clipboard; false when there was nothing to copy.
    bool DoEditCopy();
    // Pastes the clipboard's text; false when it holds none.
    bool DoEditPaste(bool restrictToEditable);
    // Writes tab-separated text into the table from the paste anchor on (one undo step). A text whose
    // new columns would need far more blank rows than the text is long is refused with a message
    // before anything changes (false).
    bool PasteClipData(const std::wstring& text, bool restrictToEditable);
    // The visible column after the one given; none after the last.
    uint32_t GetNextColumnID(uint32_t columnID) const;

    // The cell whose edit was active when the document was saved (no column when none was).
    const STableCellRef& GetSavedEditCell() const { return fReadEdit; }

    // ---- Printing every row (GUITable_Print.cpp): the print job asks for the page count, which makes
    // the printer and plans the pages, then has the pages drawn; EndPrinting drops the printer.
    int32_t XPrGetNumberOfPages(GXDrawingContext& context, const GRect& page);
    void XPrDrawPage(int32_t pageNumber, GXDrawingContext& context, const GRect& page);
    void EndPrinting();
    // The print command's entry: a table without data says so ("IDSX_NO_DATA_FOR_TABLE"); the print job
    // itself comes with the platform's print unit.
    void PrintTableData();
    GXDataTablePrinter* GetPrinter() const { return m_printer.get(); }

    // The column of the ID when it names one, else null.
    static GColumn* ColumnOf(uint32_t id);

    // ---- Options (GUITable_Options.cpp).
    // Every flag set: the shown columns, the font's name, size, bold and italic, black and white and
    // adding new data.
    SGUITableDlgOptions GetSGUITableDlgOptions() const;
    // Applies the flagged values; a larger font grows the table so that its headings fit. A size
    // below 1 is refused and the size stays.
    void SetSGUITableDlgOptions(const SGUITableDlgOptions& options);
    // Every flag set, no columns, the default text style's font, in colour, adding new data.
    static SGUITableDlgOptions GetDefaultSGUITableDlgOptions();
    // With the columns set and none listed, asks whether a table without columns is wanted; true
    // when the user said No.
    static bool ConfirmNoColumnsToDisplay(const SGUITableDlgOptions& options);
    // A double click on a column's or a data set's heading opens its options; elsewhere the table
    // options of the selected tables.
    bool HandleDoubleClick(const GXMouseEvent& event) override;

private:
    bool HasSelectionRecord() const;
    void InitElementAreas();
    void Redraw();
    // The visible columns from the first shown one on.
    std::vector<GColumn*> ShownColumnsFromFirst() const;

    GXEdit m_editor;
    STableCellRef fEditedCell;
    std::wstring fEditText;
    bool fPasteFromEditorPending = false;
    GXScrollBar m_verticalScrollBar;
    GXScrollBar m_horizontalScrollBar;
    double m_rowHeight = 0.0;
    std::vector<uint32_t> m_columnIDs;
    std::vector<std::pair<uint32_t, double>> m_columnWidths;
    uint32_t m_startIndex = 0;
    uint32_t m_firstColumnIndex = 0;
    bool m_displayBlackAndWhite = false;
    STableCellSelection m_selection;
    std::vector<STableCellRef> m_highlightedCells;
    std::unique_ptr<GXDataTablePrinter> m_printer;
    uint32_t fPendingColumn = 0;
    // The cell of an edit that was active when the document was saved, as read.
    STableCellRef fReadEdit;
    std::vector<uint32_t> fDragColumns;
};
