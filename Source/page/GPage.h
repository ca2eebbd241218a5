#pragma once
// One page of the document (object type 'E', 69; its parent is the document). It owns the page
// objects shown on it as its children, in display order (the last child lies on top), keeps its own
// settings (title, colour, page information, graph paper) and the replay window's place for while it
// is shown, and writes and reads its Page block of the document.
//
// The page draws its background and graph paper, then its visible objects in display order; it
// receives every page-level command (GPage_Messages.cpp), selects and deletes its objects
// (GPage_Selection.cpp) and routes mouse events to them. Every child of a page is a GUIObject.
//
// Its parts: the settings and the replay window's place with their accessors (GPageSettings.h), the
// page rectangle and the rectangle arithmetic of carrying objects between rectangles
// (GPageGeometry.h), the graph-match command (GPageGraphMatch.h); the options edits, one a kind,
// live in page/options. Each GPage_*.cpp holds the section it names.
//
// GUI thread only.

#include "core/GIntRect.h"
#include "core/GMessageIDs.h"
#include "core/GRect.h"
#include "core/GStdObject.h"
#include "core/GXColor.h"
#include "core/OSThreads.h"
#include "page/GPageClipboard.h"
#include "page/GPageGeometry.h"
#include "page/GPageMessages.h"
#include "page/GPageSettings.h"
#include "page/SGPageDlgOptions.h"
#include "page/draw/GXDrawingContext.h"
#include "page/draw/GXDrawingContextClient.h"
#include "page/draw/GXMouseEvent.h"
#include "page/draw/GXMouseResponder.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class GColumn;
class GFileIO;
class GUIObject;
struct SPlatformMenu;

class GPage : public GStdObject,
              public GXMouseResponder,
              public GXDrawingContextClient,
              public GPageGeometry,
              public GPageSettings {
public:
    // Pages are made through the page-object factory (CreateObjectOfType('E', document)). The page
    // asks its parent for its page number and the recorded screen rectangle by message.
    explicit GPage(GStdObject* parent);
    ~GPage() override;

    // The Page block: the object's base elements, the settings, the replay window's place, then the
    // page objects. Nothing without the write-on flag.
    void WriteToXKDXStream(std::wostream& out) override;
    bool ProcessTag(GFileIO& reader, int32_t tag) override;
    // The page's visibility is whether it is the one being shown.
    bool IsVisible() const override { return m_bShown; }
    void SetVisible(bool visible) override { m_bShown = visible; }
    int32_t Message(int32_t messageID, void* data) override;
    // The message for the page itself or for its descendant with the ID (0 when there is none).
    int32_t MessageToObject(uint32_t objectID, int32_t messageID, void* data) override;
    bool IsEnabledForMessage(int32_t messageID) override;
    void DebugTrace() override;
    bool AcceptsDataKind(int32_t kind) const override;
    // Whether the page (its own ID) or its page object with the ID accepts dragged or pasted data of
    // the kind; false for ID 0 and for an ID that names none of them.
    bool AcceptsDataForID(uint32_t id, int32_t kind, const void* data) const;
    // Whether commands go to this page itself: it is the current page and nothing on it is selected.
    bool IsCommandTarget() const;

    // ---- The page rectangle (page units, inches).
    void SetPageBounds(const GRect& bounds);
    GRect GetXBounds() const override { return GetPageBounds(); }
    void SetXBounds(const GRect& bounds) override { SetPageBounds(bounds); }

    // ---- Drawing.
    // The background (when the context erases it) and the graph paper.
    void XDraw(GXDrawingContext& context) override;
    // A whole drawing pass: a pending arrangement, XDraw, then the visible objects in display order.
    void DrawPage(GXDrawingContext& context);
    // A page shown in its view lays out at its drawing what changed since (a box sized from its
    // text, an arrangement asked for): the drawing is done now, so that what is written of the page
    // meanwhile holds the bounds the page shows. Nothing without a view or with nothing to lay out.
    void DrawPendingLayoutNow();
    // A page not shown lays its objects out now as its next drawing would, so that what is written of
    // it holds what it shows once shown: a box that follows its owner at the size of lines built anew
    // meanwhile (a data set renamed from another page), a table from its first row once its rows fit.
    void LayOutAsShown();
    GXDrawingContext& GetDrawingContext() { return m_drawingContext; }
    const GXDrawingContext& GetDrawingContext() const { return m_drawingContext; }
    // Queues the rectangle (page units) on the program-wide redraw queue (GPageRedrawQueue).
    void OS_XInvalidateRect(const GRect& rect);
    void OS_XInvalidateFrame();
    // The flush timer's message (621): hands the queue to the view once it has rested.
    void OSFlushInvalidations();
    // Whether the draw time-out has passed since the view last finished drawing.
    bool OSDrawTimeoutElapsed() const;
    // Written by the view at the end of every drawing (the redraw queue's clock).
    void SetLastDrawTime(uint32_t milliseconds) { m_lastDrawTime = milliseconds; }
    uint32_t GetLastDrawTime() const { return m_lastDrawTime; }
    void RequestAutoArrange() {
        m_bAutoArrangePending = true;
        InvalidateAll();
    }
    bool IsAutoArrangePending() const { return m_bAutoArrangePending; }
    // The arrangement a request asked for (see GPage_AutoArrange.cpp); clears the request.
    void DoAutoArrange();
    // The cell of object index of count in a region: a vertical stack; two rows of 4, 6 or 8 side by
    // side, else one row; two columns of 4, 6 or 8, else one column. Each cell is inset.
    static GRect HRegionPackStackOnly(size_t count, size_t index, const GRect& region);
    static GRect VRegionPack(size_t count, size_t index, const GRect& region);
    static GRect HRegionPack(size_t count, size_t index, const GRect& region);
    // Message 88 with the flag to every table.
    void RestoreMaximizedTables(bool flag);

    // ---- Mouse.
    // An event from the platform: handed to the element under the pointer, or to the page's own
    // handling when there is none.
    void XHandleMouseEvent(const GXMouseEvent& event) override;
    // An event an element filled in: its own mouse operations (mode 9), or moving and resizing the
    // selected objects.
    void XHandleElementMouseEvent(const GXMouseEvent& event);
    // The press, move or release of an element event on the object; false when it closed the object
    // (its close box), which is then gone.
    bool RunElementGesture(GUIObject& object, const GXMouseEvent& event);
    // The mouse wheel turned by the notches at the page point: the object under it scrolls; nothing
    // while a button is held.
    void XScrollWheel(const GRealPoint& point, int32_t notches, bool horizontal);
    // A press on an object: without Shift it alone stays selected; an object it selects comes to
    // the front, or with frontLater answers true for the caller to bring it there. A press never
    // deselects the object pressed.
    bool SelectOnMouseDown(GUIObject& object, const GXMouseEvent& event, bool frontLater = false);
    // Every object but the one under the mouse forgets its hover point (kMsgObjectHoverReset).
    void ForgetHoverPoints(const GUIObject* under);
    // One step of a drag applied to every listed object: mode -1 moves, 0 to 7 resize by that
    // handle. A locked object stays, except a locked subordinate under a move. With recordUndo the
    // step is recorded first.
    void XMoveOrResizeInMouseEvent(int32_t mode, const GRealPoint& newPoint, const GRealPoint& oldPoint,
                                   const std::vector<GUIObject*>& objects, bool modifier, bool recordUndo);
    // The close box of an object was pressed: one undo step, then the application forgets the box
    // (252) and deletes it (23).
    void CloseObjectFromItsBox(uint32_t objectID);
    // The cursor and the delayed tooltip for an event over the object (null: the background). The
    // cursor stays as the press set it while a button is held.
    void UpdateCursorAndToolTip(const GXMouseEvent& event, GUIObject* object);
    // The page object holding the mouse while a gesture runs (its element's mouse-down flag), the
    // first in display order; null otherwise.
    GUIObject* GetMouseCaptureObject() const;

    // ---- Right-button menus (GPage_ContextMenu.cpp).
    // A right-button press: the menu of the page object under the mouse (on a Cartesian graph's axis
    // title, that axis' column menu), or the page's own on the background, popped up at the pointer.
    void OSShowContextMenu(const GXMouseEvent& event);
    // The page's own right-button menu (named by IDSX_RMB_PAGE); null without a view host.
    SPlatformMenu* OSGetContextMenu();

    // ---- Objects and selection (display order).
    std::vector<GUIObject*> GetUIObjectList() const;
    GUIObject* FindObjectAtPoint(const GRealPoint& point) const;
    GUIObject* GetFirstObject() const;
    // The first selected table; null when none is.
    GUIObject* GetSelectedTable() const;
    std::vector<GUIObject*> GetObjectsAfter(const GUIObject* object) const;
    // The first selected object; null when nothing is selected.
    GUIObject* GetFirstSelectedObject() const;
    // Its ID, or the page's own when nothing is selected.
    uint32_t GetFirstSelectedObjectID() const;
    std::vector<GUIObject*> GetListOfSelected(int32_t typeCode = 0) const;
    std::vector<uint32_t> GetSelectedObjectIDs() const;
    // Whether some page object other than the one given is selected; looks from the front of the
    // page back, so that the objects just selected there (a paste's) are found at once.
    bool HasOtherSelectedObject(const GUIObject* object) const;
    std::vector<uint32_t> GetSelectedUnlockedObjectIDs() const;
    std::vector<uint32_t> GetSelectedLockedObjectIDs() const;
    void SelectAll(bool selected);
    void SelectObjectIDs(const std::vector<uint32_t>& ids);
    void DeselectAllButOneObject(uint32_t objectID);
    // Selects every object lying inside the rectangle, edges included; redraws when one was.
    void SelectInRect(const GRect& rect);
    void SelectMissingSubordinates();
    // To each selected object in display order; unless toAll, stops at the first non-zero answer.
    int32_t SendMessageToSelection(int32_t messageID, void* data, bool toAll);
    // Deletes the selected unlocked objects, each after its deep subordinates.
    void DeleteSelectedUnlockedObjects();
    // The IDs of the data the objects own (kMsgGraphCollectUsedData), each once.
    std::vector<uint32_t> CollectDataIDsForCopy(const std::vector<GUIObject*>& objects, bool ownData);

    // ---- Commands whose work other parts of the page carry out.
    void AutoArrangeCommand();
    // ---- Clipboard (GPage_Clipboard.cpp).
    // A copy of the list to PageObjectsToClipboard, so that the caller's list stays as it was.
    bool CopyObjectsToClipboard(const std::vector<GUIObject*>& objects);
    // The objects' text, a picture of the first and their markup, as the objects ask; subordinates
    // whose owner is not listed are dropped from the list. False when the user cancelled the
    // writing of the markup: the clipboard is as it was.
    bool PageObjectsToClipboard(std::vector<GUIObject*>& objects);
    // The objects' selected texts joined by newlines on the clipboard; true when there was none.
    bool PutObjectTextsOnClipboard(const std::vector<GUIObject*>& objects);
    // The page rectangle, the document's file ID, the objects, and the data blocks they need.
    void MakeClipboardMarkup(const std::vector<GUIObject*>& objects, std::wostream& out);
    void PasteFromClipboard();
    // Page-object markup (kind 7) read back as new objects with new IDs, fitted into this page and
    // moved off the objects they lie on; they alone end selected. Data come along from another
    // document. True when the markup was taken.
    bool AcceptClipData(int32_t kind, const std::wstring& data) override;
    // A page-object element of pasted markup; false for anything else.
    bool ReadPastedObjectTag(GFileIO& reader, int32_t tag);
    // Columns or data sets (kind 2) dropped on the background: a new table showing their columns,
    // alone selected and on top, its top-left corner at the drop point (view pixels) and kept inside
    // the page. The table's answer to taking the columns; false, with nothing changed, for any other
    // kind or when no listed object is data.
    bool AcceptDragData(int32_t kind, const std::vector<uint32_t>* ids, const GIntPoint& dropPoint) override;
    // The Insert menu's entry: the object with its undo step, then its UserCreated (text
    // annotations go to the graphs and pictures instead). Answers 0.
    int32_t OnInsertCommand(int32_t command, void* data);
    // Every command of the Insert menu's table with the type of the object it makes, in table order.
    static std::vector<std::pair<int32_t, int32_t>> InsertCommandTypes();
    // The undo step of the insert command, then CreateNewUIObject; the new object's ID or 0.
    uint32_t InsertObjectWithUndo(int32_t command, void* data);
    // Works out ahead, on a context of the page's view, what the next draw of the graphs needs of
    // their rows (GUIGraph2D::PrepareToDraw), as part of the work under way: within an insert
    // command a Cancel counts for the command's watch. Nothing without a view.
    void PrepareGraphsToDraw(const std::vector<uint32_t>& ids);
    // A new object for the insert command on top of the page, set up, selected and redrawn; its ID,
    // or 0 when none was made. No undo step.
    uint32_t CreateNewUIObject(int32_t command, void* data);
    // A text annotation on every selected graph and picture (all of them when none is selected).
    void HandleNewTextAnnotation();
    // A toggle (214, 217, 224, 237) as the on or off command for the graphs concerned; other
    // messages unchanged.
    int32_t ReturnAnalyzeMessage(int32_t message) const;
    // An analysis command to the selected graphs, or when none is selected to every graph (the
    // on/off commands and autoscale) or the topmost one; statistics never go to FFT graphs.
    int32_t RouteAnalysisCommand(int32_t messageID, void* data);
    void EditObjectOptions(int32_t messageID, void* data);

    // ---- Options edits (one module a kind). Each takes the objects in page order and answers
    // whether the list held one, the user confirmed the dialog and the options were applied.
    // The selected objects of the type (in page order), or the one object given, through the edit.
    void ForObjectOrSelection(bool (GPage::*edit)(const std::vector<GUIObject*>&), int32_t typeCode,
                              GUIObject* object);
    // The double-click route: the selected objects of the type through their kind's edit; the fit
    // flags pick the curve-fit dialog. Types without an edit do nothing.
    void EditSelectedObjectsOfType(int32_t typeCode, bool linearFit, bool automaticFit);
    bool EditGraphCartesianOptions(const std::vector<GUIObject*>& objects);
    bool EditGraphXAxisOptions(const std::vector<GUIObject*>& objects);
    bool EditGraphYAxisOptions(const std::vector<GUIObject*>& objects, bool bothAxes = false);
    bool EditGraphHistogramOptions(const std::vector<GUIObject*>& objects);
    bool EditGraphFFTOptions(const std::vector<GUIObject*>& objects);
    bool EditHelperLegendOptions(const std::vector<GUIObject*>& objects);
    // The curve-fit boxes of one kind: linear or not, automatic or manual, by the flags.
    bool EditHelperDataCurveFitOptions(const std::vector<GUIObject*>& objects, bool linearFit,
                                       bool automaticFit);
    bool EditHelperExamineOptions(const std::vector<GUIObject*>& objects);
    bool EditHelperDataStatisticsOptions(const std::vector<GUIObject*>& objects);
    bool EditHelperDataIntegralOptions(const std::vector<GUIObject*>& objects);
    bool EditHelperDataInterpCalcOptions(const std::vector<GUIObject*>& objects, bool recordUndo);
    bool EditDigitalMeterOptions(const std::vector<GUIObject*>& objects);
    bool EditThermometerOptions(const std::vector<GUIObject*>& objects);
    bool EditGaugeOptions(const std::vector<GUIObject*>& objects);
    bool EditConstantOptions(const std::vector<GUIObject*>& objects);
    bool EditAnimatedMeterOptions(const std::vector<GUIObject*>& objects);
    bool EditTextOptions(const std::vector<GUIObject*>& objects);
    bool EditTextAnnotationOptions(const std::vector<GUIObject*>& objects);
    bool EditOvalOptions(const std::vector<GUIObject*>& objects);
    bool EditRectOptions(const std::vector<GUIObject*>& objects);
    bool EditTableOptions(const std::vector<GUIObject*>& objects);
    // The page's own options through the page options dialog (message 419, a double click on the
    // background): one undo step, the settings applied, the page redrawn and the main window's display
    // updated. The pending page information is dropped whatever the answer; true on OK.
    bool EditPageOptions();
    void ApplyReplayWindowState();
    // The object after the first selected one (before the last selected one), wrapping; it alone
    // is selected and comes to the front.
    void SelectNextObject(bool forward);
    // Messages 423 to 432 on the selected objects.
    void AlignObjects(int32_t messageID);
    // Messages 433 (to front) to 436 (to back) on the selected objects; subordinates stay right
    // behind their owners and move only within their owner's group.
    void LayerSelectedObjects(int32_t messageID, bool recordUndo = true);
    // The same on the objects listed, without an undo step; the selection stays as it was.
    void MoveObjectsToBack(const std::vector<uint32_t>& ids);
    void MoveObjectsToFront(const std::vector<uint32_t>& ids);
    // Drops from the list every subordinate whose owner is not in it.
    void RemoveDanglingSubordinates(std::vector<uint32_t>& ids) const;
    // Moves each untagged object lying exactly on another of its type 0.25 right and down.
    void ResetIdenticalBounds();
    void LockSelection(bool locked);
    // Every table of the page with its cell editor open stores the text typed so far in its cell
    // (before a save); the editors stay open.
    void EndTableCellEdits();
    void XLinkObjects(const std::vector<uint32_t>& ids);
    void YLinkObjects(const std::vector<uint32_t>& ids);
    void UnlinkObjects(const std::vector<uint32_t>& ids);
    // The graphs of the page; the selected ones (all when none is and allWhenNone is set).
    std::vector<uint32_t> GetGraphIDs() const;
    std::vector<uint32_t> GetSelectedGraphIDs(bool allWhenNone) const;
    std::vector<uint32_t> GetLockedObjectIDs() const;
    // The selected objects with a value scale (graphs and meters); with allWhenNone and nothing
    // selected, every such object of the page.
    std::vector<uint32_t> GetYLinkableIDs(bool allWhenNone) const;
    // ---- Object-ID queries (GPage_Queries.cpp), in display order. A type vector lists type letters.
    std::vector<uint32_t> GetSelectedIDsOfType(int32_t typeCode) const;
    // The selected objects of the listed types; with none selected and allWhenNone, every object of
    // those types.
    std::vector<uint32_t> GetSelectedIDsByTypeVector(const std::vector<int32_t>& typeCodes,
                                                     bool allWhenNone) const;
    std::vector<uint32_t> GetObjectIDsByTypeVector(const std::vector<int32_t>& typeCodes) const;
    std::vector<uint32_t> GetObjectIDsByTaggedFlag(bool tagged) const;
    std::vector<uint32_t> GetObjectIDsInLocalEdit() const;
    // Every object whose bounds hold the point (edges included), hidden ones too.
    std::vector<uint32_t> GetObjectIDsUnderPoint(const GRealPoint& point) const;
    // The first 2-D graph in examine mode that plots a Y column of the data set; 0 when none does or
    // the ID names no data set.
    uint32_t FindExaminedGraphForDataSet(uint32_t dataSetID) const;
    bool DeleteEmptyAutoCreatedObjects();
    bool DeleteAutoCreatedText();
    std::vector<uint32_t> GetGraphIDsWithXColumn(uint32_t columnID) const;
    void OnSetTableActive();
    // ---- Rescaling (GPage_Rescale.cpp). Page objects carried from one rectangle into another in
    // proportion, their subordinates following.
    // The objects' visible union mapped onto target, and each object with it.
    void MapObjectsToRect(const GRect& target, const std::vector<GUIObject*>& objects);
    // The objects scaled about the page origin from oldPageRect to the page's rectangle; nothing for
    // an empty or unusable oldPageRect (pasted markup may bring one).
    void FitObjectsIntoPossibleResizedWindow(const GRect& oldPageRect, const std::vector<uint32_t>& ids);
    // Message 459: the objects of a document recorded on the screen rectangle are scaled to the page.
    void HandleSizeObjectsToNewScreen(const GRect& screen);
    // The selected graphs (all when none is) get the forced size in device pixels.
    void OnForceGraphSize();
    // Every object fitted into the page less a quarter on the right and bottom.
    void FitAllObjectsToPage();
    void NewDefaultUIObjects(const uint32_t* dataSetID);
    // SetPageBounds when any edge differs.
    void ChangePageBounds(const GRect& bounds);

    // ---- Showing.
    // Shows the page and its widget, starts the redraw timer, offers the page information (once)
    // and marks everything for redrawing.
    void ShowPage();
    void HidePage();
    // The page information, in the platform's dialog, the first time the page is shown with its
    // display flag set.
    void ShowPageInfoOnce();
    void OSShow();
    void OSHide();
    const GKRXTimer& GetRedrawTimer() const { return m_redrawTimer; }

    // ---- Tooltip. A text for a point (page units) shows 500 ms later unless another request comes
    // first; a request for the point already asked about stops the wait.
    void SetToolTip(const GRealPoint& point, const std::wstring& text);
    // Takes a shown or pending tooltip away at once, the anchor kept: a press, and the menu or window
    // it opens, leave no tip behind to come back where the pointer then is.
    void HideToolTip();
    // Message 56: the waiting text appears.
    void OnToolTipTimer();
    void OS_XShowTooltip(const std::wstring& text);
    void OS_XHideTooltip();
    const GKRXTimer& GetToolTipTimer() const { return m_tooltipTimer; }
    // Marks every object of the page for redrawing and invalidates the page's window.
    void InvalidateAll();
    // The platform's hook after the page's objects changed (nothing on Linux).
    void OSObjectsChanged();
    // The platform's hook after the page's rectangle was set (nothing on Linux).
    void OSPageRectChanged();

    // ---- Page objects.
    // For a screen reader: each page object's spoken text and whether it is selected, in display
    // order, appended to the two lists.
    void GetJAWSStrings(std::vector<std::wstring>* texts, std::vector<bool>* selectedFlags) const;
    // The IDs of the page's objects of the type (0: all), in page order.
    std::vector<uint32_t> GetObjectIDsOfType(int32_t type) const;
    // Deletes those of the listed objects that the page holds.
    void DeleteGUIObjects(const std::vector<uint32_t>& ids);
    // Deletes the objects a command just made and the data only they own (a fit's model, a graph's
    // spectrum), as Delete does: a command whose work was cancelled takes them back.
    void TakeBackNewObjects(const std::vector<uint32_t>& ids);

    // ---- The replay window's place while this page is shown (GPageSettings keeps it).
    // Stores the flag and, when there is a replay window, where it stands now.
    void SetReplayWindowState(bool shown);
    // Inverts the flag, stores where the window stands, marks the document modified; the new flag.
    bool ToggleReplayWindowState();
    // Moves the stored rectangle, keeping its size, so that it ends inside the page widget's
    // rectangle at the right and bottom; a page without a widget keeps it as it is.
    bool ClampReplayWindowRect();

    // ---- Copying: the data sets, columns and data sources among the IDs, each part ended by a Stop
    // element. Every data set writes all its objects again afterwards.
    void WriteDataObjectsForIDs(std::wostream& out, const std::vector<uint32_t>& ids);

private:
    static const wchar_t* AnalysisUndoName(int32_t message);
    void PackGraphs(const std::vector<GUIObject*>& graphs, const GRect& band);
    void PackTables(const std::vector<GUIObject*>& tables, const GRect& band);
    void PackOtherObjects(const std::vector<GUIObject*>& others, const GRect& band);
    void PackFreeThermometers(const std::vector<GUIObject*>& thermometers, const GRect& band);
    void PlaceThermometers(const std::vector<GUIObject*>& thermometers);
    // How many thermometers like the first stand one above the other in the height; at least one.
    static size_t ThermometersPerColumn(const GUIObject& first, double height);
    void ReadReplayWindowPosition(const std::wstring& text);
    int32_t ForwardToFirstSelected(int32_t messageID, void* data);
    void OwnEditHandling(int32_t messageID, void* data);
    int32_t HandleSelectAll(int32_t messageID, void* data);
    int32_t HandleKey(void* data);
    // Deletes the objects, each after its deep subordinates.
    void DeleteObjectsSubordinatesFirst(const std::vector<GUIObject*>& objects);
    // LayerSelectedObjects on the objects listed, the selection kept.
    void LayerObjectIDs(const std::vector<uint32_t>& ids, int32_t messageID);

    GXDrawingContext m_drawingContext;

    bool m_bShown = false;
    std::vector<uint32_t> m_readGraphIDs;
    uint32_t m_lastDrawTime = 0;
    bool m_bAutoArrangePending = false;
    GKRXTimer m_redrawTimer;
    GRealPoint m_tooltipAnchor;
    std::wstring m_strTooltip;
    GKRXTimer m_tooltipTimer;
    // The mouse gesture under way.
    bool fMouseDown = false;
    bool fFirstMove = true;
    GXMouseEvent fPressEvent;
    uint32_t fPressObjectID = 0;
    GRealPoint fLastPoint;
};

// Deletes the page's selected unlocked objects with the data they own, after one undo step.
void DoEditDelete(GPage* page);

// The page-information dialog, run modally with the text; true when the user confirmed.
bool OSPageShowInfoDialog(const std::wstring& text);

// Makes and reads one page object of the type letter from the element being read, and appends it to
// the page; null (the caller drops the element) when the factory makes nothing for the letter.
GStdObject* CreateGUIObjectFromFile(GPage* page, int32_t typeCode, GFileIO& reader);

// The type letter of a page-object element's tag; 0 for any other tag.
int32_t PageObjectTypeOfElementTag(int32_t tag);
