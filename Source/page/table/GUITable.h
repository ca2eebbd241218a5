#pragma once
// The data table on a page (type 'I'): chosen data columns side by side under their data-set names,
// column names and units, one row per cell index, with row numbers and two scroll bars. The table
// shows columns only by ID and owns none: an ID that no longer names a visible column is passed over.
//
// Sources by responsibility: GUITable.cpp (column list, widths, messages), GUITable_File.cpp (the
// document element and diagnostic text), GUITable_Layout.cpp (areas, geometry, scrolling),
// GUITable_Drawing.cpp (drawing), GUITable_Selection.cpp (the selection and its link with graphs),
// GUITable_Clipboard.cpp (copy and paste text), GUITable_Mouse.cpp and GUITable_Drops.cpp (presses,
// drags and drops), GUITable_Commands.cpp (maximize, examine highlights), GUITable_Print.cpp.
//
// Lengths are page units, font sizes points. GUI thread only.

#include "core/OSThreads.h"
#include "page/GUIObject.h"
#include "page/draw/GXEdit.h"
#include "page/draw/GXScrollBar.h"
#include "page/graph/GUIGraph2D.h"
#include "page/table/SGUITableDlgOptions.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class GColumn;
class GXDataTablePrinter;
struct SColumnDisplayFormat;
class GTableCopyText;
struct STableClipCells;
class GTablePasteRun;

// Whether copied table text holds any cell's text (not only tabs and line feeds).
bool HoldsCells(const std::wstring& text);

// A number's text in the column's format that the test finds fitting: the format's own text, else
// fewer places, else scientific notation, else a mark that the number does not fit (empty when not
// even the mark fits). The table's cells show numbers through it.
std::wstring FitNumberText(double value, const SColumnDisplayFormat& format,
                           const std::function<bool(const std::wstring&)>& fits);

// A cell of a table: column ID and row (-1 for none).
struct STableCellRef {
    uint32_t m_columnID = 0;
    int32_t m_row = -1;
    bool operator==(const STableCellRef& other) const {
        return m_columnID == other.m_columnID && m_row == other.m_row;
    }
};

// The table's selection is the record a graph sends with its own selection (kMsgGraphSelectedRows): an active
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
    kMsgTableAutoScroll = 584,     // data: GRealPoint* the last drag point (table coordinates)
    kMsgTableTellKeptValues = 590, // no data: the pause timer of the typed values' message
    kMsgTableRestoreSize = 88,     // data: optional char, nonzero: remember the maximized bounds
    kMsgTableToggleMaximize = 89,
    kMsgTableRemaximize = 90,
    kMsgTableExamineOff = 247,
};

// The table's element areas, by name.
namespace table_areas {
inline constexpr const wchar_t* kAreaDataSetNames = L"GXE_TableDataSetNames";
inline constexpr const wchar_t* kAreaColumnNames = L"GXE_TableColumnNames";
inline constexpr const wchar_t* kAreaRowNumbers = L"GXE_TableRowNumbers";
inline constexpr const wchar_t* kAreaCells = L"GXE_TableCells";
inline constexpr const wchar_t* kAreaVerticalBar = L"GXE_TableVerticalScrollbar";
inline constexpr const wchar_t* kAreaHorizontalBar = L"GXE_TableHorizontalScrollbar";
} // namespace table_areas

// What the current press in a table does.
enum : int32_t {
    kTableMouseNone = 0,
    kTableMouseDataSetName = 1,
    kTableMouseColumnName = 2,
    kTableMouseColumnBorder = 3,
    kTableMouseRowNumbers = 4,
    kTableMouseCells = 5,
    kTableMouseHorizontalBar = 7,
    kTableMouseVerticalBar = 8,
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
    // The widths of the columns the table draws (the visible shown ones), left to right.
    std::vector<double> GetShownColumnWidths() const override;
    // The text of IDSX_RMB_TABLE, which names the table's menu in the menu definitions.
    std::wstring GetRMBMenuName() const override;
    // Message 95 (new rows of a shown column, data the row range): the table is redrawn.
    void OSInvalidateWithData(const void* data);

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
    void XScrollBarChanged(int32_t scrollBarID) override { ScrollBarChanged(scrollBarID); }
    // Scrolls by rows (or columns), stopping at the first row and at the start that shows the last
    // row.
    void ScrollByWheel(int32_t steps, bool horizontal);
    // A wheel notch scrolls the rows by the page's size to the power 2/3 (at least one row), one
    // column sideways.
    void XScrollBy(int32_t notches, bool horizontal) override;
    // The largest first shown row: the one that shows the last row at the bottom.
    uint32_t GetLastStartIndex() const;
    GRealPoint GetIdealSize();
    // Widens the table, as far as the page allows, until every shown column fits beside the row
    // numbers; a table already wide enough keeps its width.
    void WidenToShowEveryColumn();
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
    // The column of the selection's first (last) entry; 0 without a selection.
    uint32_t GetFirstSelectedColumnID() const;
    uint32_t GetLastSelectedColumnID() const;
    bool IsColumnInSelection(uint32_t columnID) const;
    // Whether a record of the column covers it whole from row 0.
    bool IsWholeColumnInSelection(uint32_t columnID) const;

    // ---- Editing and edit commands (GUITable_Edit.cpp).
    bool ActivateLocalEdit(const std::wstring& initialText) override;
    void DeactivateLocalEdit(bool accept) override;
    // The text typed so far into the open cell editor goes into its cell (one undo step when it
    // changes the cell), and what was kept otherwise is told; the editor stays open. Before a save.
    void StoreLocalEditText();
    // A key the cell editor passes on: Enter moves down or right as the preferences say.
    void HandleLocalEditKey(int32_t code);
    // Moves the active cell by a key code; true when handled.
    bool DoKeyCommand(int32_t code);
    const STableCellRef& GetEditedCell() const { return fEditedCell; }
    GXEdit& GetEditor() { return m_editor; }
    void DoEditStrikeThroughOrRestore(bool strike);
    bool DoEditClearOrDelete(bool clear);
    // Clears the cell the editor is open on: the editor closes without storing its text, and the
    // cell stays selected.
    bool ClearEditedCell();
    // Tells at once what typed cells kept otherwise and waits for a pause in the typing to tell, and
    // stops the pause timer.
    void TellKeptValues();
    bool DoEditCut();
    // Whether a field of the lines pasted from the anchor column falls on a new column or on one that
    // takes typed values.
    bool AnyFieldPastes(const STableClipCells& cells, uint32_t anchorColumn) const;
    // Clears or deletes the selected cells; a column left without cells is deleted.
    void ClearOrDeleteSelectedCells(bool clear);
    // The columns ClearOrDeleteSelectedCells would delete; and whether the person agrees to what goes
    // with them (the columns computed from them), asked only when anything does.
    std::vector<uint32_t> ColumnsRemovedBy(bool clear) const;
    bool ConfirmColumnsRemovedBy(bool clear) const;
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
    // The selected text into text, and the selected cells when asked for.
    void CopySelectedCells(STableClipCells* cells, GTableCopyText& text);
    // Every row of every shown column: what a copy without a selection copies.
    STableCellSelection WholeTableSelection() const;
    // Puts the selected text on the clipboard and keeps the cells, so that a paste within the program
    // gives them back exactly; false when there was nothing to copy.
    bool DoEditCopy();
    // Lets go of the cells this table's last copy kept (as the table goes with its document).
    void ForgetOwnCopy();
    // Pastes the clipboard's text; false when it holds none.
    bool DoEditPaste(bool restrictToEditable);
    // Writes tab-separated text into the table from the paste anchor on (one undo step). A text whose
    // new columns would need far more blank rows than the text is long is refused with a message
    // before anything changes (false).
    bool PasteClipData(const std::wstring& text, bool restrictToEditable);
    // Writes the cells into the table from the paste anchor on (GUITable_Paste.cpp); as PasteClipData.
    // Many rows are written as part of the run given, or of one of their own.
    bool PasteCells(const STableClipCells& cells, bool restrictToEditable, GTablePasteRun* run = nullptr);
    // Pastes the text (UTF-8): the cells of this program's last copy while the text is the one it
    // went out with, else the text read into cells; as PasteClipData.
    bool PasteUTF8(std::string text, bool restrictToEditable);
    // Reads the text (UTF-8) into cells and writes them, many lines in one run with progress and
    // Cancel; as PasteClipData.
    bool PasteText(std::string text, bool restrictToEditable);
    // The visible column after the one given; none after the last.
    uint32_t GetNextColumnID(uint32_t columnID) const;

    // The cell whose edit was active when the document was saved (no column when none was).
    const STableCellRef& GetSavedEditCell() const { return fReadEdit; }

    // ---- Printing every row (GUITable_Print.cpp): the print job asks for the page count, which makes
    // the printer and plans the pages, then has the pages drawn; EndPrinting drops the printer.
    int32_t XPrGetNumberOfPages(GXDrawingContext& context, const GRect& page);
    void XPrDrawPage(int32_t pageNumber, GXDrawingContext& context, const GRect& page);
    void EndPrinting();
    // Prints every row of the table through the platform's print job, after asking the user when
    // it takes more than two pages; tells the user when there is nothing to print. Answers the page
    // count handed to the print job, 0 when nothing was printed.
    int32_t PrintTableData();
    // Plans the print-out on the context over the printable page and answers its page count.
    int32_t EstimatePrintedPages(GXDrawingContext& context);
    // True for two pages or fewer, else the user's answer to printing that many.
    static bool ConfirmPrintTablePages(int32_t pages);
    GXDataTablePrinter* GetPrinter() const { return m_printer.get(); }

    // The column of the ID when it names one, else null.
    static GColumn* ColumnOf(uint32_t id);

    // ---- Mouse (GUITable_Mouse.cpp). Points of the page's events are page units; the table works in
    // its own coordinates.
    // A press in one of the table's areas: cells, row numbers, column names or borders, data-set
    // names or a scroll bar.
    void XMouseDown(const GXMouseEvent& event) override;
    // Extends the selection, resizes a column, drags columns or scrolls; answers 9.
    int32_t XMouseMoveWhileDown(const GXMouseEvent& event, const GRealPoint& point, const GRealPoint& start,
                                bool firstMove) override;
    // Ends the gesture: a click on a column name selects it (Shift collects several), a click on a row
    // number selects the row, a still click on a cell opens the editor on it.
    void XMouseUp(const GXMouseEvent& event, const GRealPoint& point, const GRealPoint& start) override;
    // The horizontal resize arrows (7) over a column border in the column names, else 0.
    int32_t XGetCursorType(const GXMouseEvent& event) override;
    std::wstring GetToolTipForArea(const GXMouseEvent& event) override;
    // One step of scrolling while a drag is outside the cells, at the tick `now` (ms); `point` is the
    // last drag point in table coordinates.
    void AutoScrollSelection(const GRealPoint& point, uint32_t now);
    int32_t GetMouseMode() const { return m_mouseMode; }
    const GKRXTimer& GetAutoScrollTimer() const { return m_autoScrollTimer; }
    const GKRXTimer& GetKeptValuesTimer() const { return fToldTimer; }
    const STableCellRef& GetAnchorCell() const { return fAnchorCell; }

    // ---- Maximize, examine highlights and settings copied between tables (GUITable_Commands.cpp).
    // Grows the table to show every column and row as far as the page allows, scrolls to row 0 and
    // brings it to the front, focused and selected. A table that already shows everything keeps its
    // bounds and is not marked maximized.
    void DoMaximizeTable();
    // Returns a maximized table to its bounds before; with remember, kMsgTableRemaximize maximizes it again
    // to the bounds it had.
    void RestoreFromMaximized(bool remember);
    bool IsLargeEnough();
    bool IsMaximized() const { return m_maximized; }
    // Marks the rows a graph's examine line passes through in the columns shown (data: the graph's
    // ID first) and scrolls to them.
    void HighlightGraphExamineCells(const void* data);
    const std::vector<STableCellRef>& GetHighlightedCells() const { return m_highlightedCells; }
    void CopyFromMostRecentlyCreated(GUIObject* source) override;

    // ---- Dropping columns (GUITable_Drops.cpp). Drops come as drag kind 2, lists of object IDs.
    bool AcceptsDataKind(int32_t kind) const override { return kind == 2; }
    // Whether dropping the IDs (columns or data sets) at the point (table coordinates) moves or adds
    // any column.
    bool ValidateDragData(int32_t kind, const std::vector<uint32_t>* ids, const GRealPoint& point);
    // Inserts the dropped columns before the column under the point (one undo step) and selects the
    // table alone; answers 0.
    bool AcceptDragData(int32_t kind, const std::vector<uint32_t>* ids, const GIntPoint& dropPoint) override;
    void XDragEntered(const GDragInfo& drag) override;
    void XDragLeft() override;
    bool XDragAllowedInArea(const GDragInfo& drag, const std::wstring& area,
                            const GXMouseEvent& event) override;
    bool XDropInArea(const GDragInfo& drag, const std::wstring& area, const GXMouseEvent& event) override;
    void XEndDrag() override;
    // The insertion marker while columns are dragged over the names.
    void XDrawCurrentArea(GXDrawingContext& context) override;
    // The columns left and right of the insertion point of a column drag (0 for none).
    uint32_t GetDropLeftColumn() const { return fDropLeft; }
    uint32_t GetDropRightColumn() const { return fDropRight; }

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
    // Whether the table is drawn on the screen's grey with white cells: on screen, and on paper when
    // it is drawn black and white.
    bool ShowsScreenGrey(const GXDrawingContext& context) const;
    // The texts' style on the context: as the object's, and on paper scaled as the page was.
    GFontSpec TextStyleFor(const GXDrawingContext& context) const;
    // The editor's text, without line breaks, into the edited cell when it differs from the text
    // the edit began with.
    void StoreTypedText(const std::wstring& typed);
    // Records the step of an edit of the cells the table shows, a running replay ended first (it would
    // put its own copy of the cells back over the edit as it ends).
    void RecordCellsStep(const wchar_t* undoKey);
    // What was typed and kept otherwise is told once typing pauses, so that the message never takes
    // keys typed ahead: each tick of the pause timer that finds the user still typing waits another.
    void TellWhenTypingPauses(const std::wstring& told);
    void TellKeptValuesIfTypingPaused();

    GXEdit m_editor;
    STableCellRef fEditedCell;
    std::wstring fEditText;
    bool fPasteFromEditorPending = false;
    // A text the editor could not hold, to be pasted in its place once the editor's signal is over.
    std::string fEditorLongText; // UTF-8
    bool fEditorLongTextPending = false;
    std::vector<std::wstring> fToldTexts;
    // The cell the last of fToldTexts is about: a later text typed in it tells instead.
    STableCellRef fLastToldCell;
    std::wstring fToldEditorText;
    bool fTypedSinceTick = false;
    GKRXTimer fToldTimer;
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

    bool m_maximized = false;
    bool m_largeEnough = true;
    GRect m_savedBounds;
    GRect m_maximizedBounds;
    bool m_remaximizePending = false;

    // Mouse tracking.
    void StartAutoScroll(const GRealPoint& point);
    void StopAutoScroll();
    // Drags the columns: starts the page drag on the first move, then hands it to the object under
    // the pointer.
    void DragColumnNames(const GXMouseEvent& event, bool firstMove);
    int32_t m_mouseMode = kTableMouseNone;
    std::vector<STableCellRef> fDragCells;
    STableCellRef fAnchorCell;
    bool fClickFlag = false;
    int32_t fPendingRow = -1;
    uint32_t fDropLeft = 0;
    uint32_t fDropRight = 0;
    GKRXTimer m_autoScrollTimer;
    uint32_t fLastHorizontalStep = 0;
    uint32_t fLastVerticalStep = 0;
    bool fAutoScrollTimesSet = false;
};
