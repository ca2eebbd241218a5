#pragma once
// The base of every object on a document page. It joins the object model (GStdObject: type, ID,
// parent, listeners, messages, document I/O) with the page element (GXPageElement: bounds, areas,
// mouse, drawing) and adds selection, keyboard focus, editing in place, the text style, the
// background, the owner of a subordinate object, the X and Y link lists, the default placement of
// new objects, copying and the page-object elements of the document.
//
// Subordinates: an object S is subordinate to its owner O when both are children of the same page,
// S's owner ID is O's ID and O broadcasts to S. In the page's child list each subordinate follows
// its owner and the owner's earlier subordinates. Walks over subordinates stop at an object already
// seen, so an ownership cycle read from a damaged document cannot recurse.
//
// The type number of a page object is the character code of its type letter ('R' rectangle, ...).
// GUI thread only.

#include "core/GFontSpec.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GXColor.h"
#include "page/draw/GXPageElement.h"

#include <cstdint>
#include <string>
#include <vector>

class GPage;
class GFileIO;
class GXPlatformDlg;
struct SPlatformWidget;

// Messages page objects handle.
enum : int32_t {
    kMsgObjectCopy = 14,               // the Copy command ("ECpy")
    kMsgObjectClearAutoCreated = 18,   // no data
    kMsgObjectValidateLinks = 52,      // no data
    kMsgObjectRestoreMaximized = 88,   // data: uint8_t* flag; a maximized table takes its old bounds
    kMsgObjectDataChanged = 149,       // no data: the data the object shows may have changed (meters
                                       // re-link, graphs and curve-fit boxes refresh)
    kMsgObjectSetUpNew = 258,          // sent by the page to an object it has just inserted; data: the
                                       // insert command's data, or none
    kMsgObjectSetUpFromVideo = 259,    // the same for an object inserted from a video capture
    kMsgObjectSelect = 455,            // no data
    kMsgObjectFocusTaken = 470,        // data: the GUIObject* taking the focus
    kMsgObjectConstrainToPage = 472,   // no data
    kMsgObjectSelectDeep = 562,        // data: bool*
    kMsgObjectBeginEdit = 580,         // no data
    kMsgObjectEndEdit = 581,           // data: uint32_t* the ID of the object starting its own edit
    kMsgObjectHoverReset = 585,        // no data
    kMsgObjectBeginEditWithText = 603, // data: std::wstring*
    kMsgObjectMovedByMouse = 264,      // broadcast; data: uint32_t* the moved object's ID
    kMsgObjectDelayedInvalidate = 622, // to the application: redraw the current page once
};

class GUIObject : public GStdObject, public GXPageElement {
public:
    // Places the object at the page's insertion point with the default size 2 by 1.
    GUIObject(int32_t typeCode, GStdObject* parent);
    ~GUIObject() override;

    // ---- Document elements: Bounds, SubordinateToID, SubordinateOffset, BackgroundTransparent,
    // BackgroundColor, AddNewData, Locked, AutoCreated, GraphLinkedIDs, YLinkedIDs and Font after the
    // object's base elements. A derived writer opens its own block, calls WriteCommonElements, then
    // writes its own elements.
    void WriteToXKDXStream(std::wostream& out) override;
    bool ProcessTag(GFileIO& reader, int32_t tag) override;
    void WriteCommonElements(std::wostream& out);
    void SetVisible(bool visible) override;
    int32_t Message(int32_t messageID, void* data) override;
    bool IsEnabledForMessage(int32_t messageID) override;
    void DebugTrace() override;

    // ---- Object behaviour.
    virtual void Copy(GUIObject* source);
    virtual void CopyFromMostRecentlyCreated(GUIObject* /*source*/) {}
    bool IsSelected() const override { return fSelected; }
    virtual bool IsLocalEditActive() const { return fLocalEdit; }
    virtual bool MovesWithOwner() const { return true; }
    virtual GRect GetBounds() const { return GetXBounds(); }
    virtual void ResizeInternalObjects(const GRect& oldBounds, const GRect& newBounds);
    // Rescaling: whether the object keeps its proportions (with margins that do not scale), and
    // whether its bounds count in the union of a page's objects (arrowheads do not).
    virtual bool KeepsProportions() const { return false; }
    virtual GRect GetProportionMargins() const { return GRect(); }
    bool CountsForBounds() const { return GetType() != kTypePageArrowHead; }
    virtual void MoveBy(double dx, double dy);
    virtual void SetSize(double width, double height);
    virtual bool IsLayoutObject() const { return true; }
    // Margins (left, top, right, bottom) left out when a resize keeps the aspect ratio.
    virtual GRect GetContentInsets() const { return GRect(); }
    virtual bool KeepsAspectRatio() const { return false; }
    virtual GRealPoint GetDefaultSize() const { return GRealPoint(2.0, 1.0); }
    virtual bool IsResizable() const { return true; }
    // Width (x) and height (y) of everything the object shows, as it last measured it (a table's
    // ideal size); 0 by 0 until then.
    virtual GRealPoint GetContentSize() const { return fContentSize; }
    virtual void Invalidate();
    virtual bool GetTransparent() const { return fTransparent; }
    bool IsTransparent() const override { return GetTransparent(); }
    virtual bool CopiesTextToClipboard(int32_t /*count*/) const { return false; }
    // The text a copy of the object puts on the clipboard (a table's selected cells); none by default.
    virtual std::wstring GetSelectedTabText() { return {}; }
    virtual bool CopiesPictureToClipboard(int32_t /*count*/) const { return true; }
    virtual bool HasValueScale() const { return false; }
    virtual bool IsEmpty() const { return false; }
    virtual bool IsAutoArranged() const { return true; }
    // The widths of the columns a table shows, in order; none for other objects.
    virtual std::vector<double> GetShownColumnWidths() const { return {}; }
    bool IsSubordinate() const { return fOwnerID != 0; }
    virtual double GetYLinkMin() const;
    virtual void SetYLinkMin(double /*value*/) {}
    virtual double GetYLinkMax() const;
    virtual void SetYLinkMax(double /*value*/) {}
    virtual bool GetYLinkLog() const { return false; }
    virtual void SetYLinkLog(bool /*logarithmic*/) {}
    virtual void OptionsChanged() { Invalidate(); }
    virtual void UserCreated() {}
    // A vanished owner is forgotten; the link lists drop vanished, repeated and own IDs.
    virtual void ValidateLinks();
    virtual void DoneReadingFromFile() {}
    virtual void PlaceAtDefaultPosition();
    virtual bool ShowsColumn(uint32_t /*columnID*/) const { return false; }
    // The press of a double click on the object: by default the options of the page's selected
    // objects of this type. True when a part of the object took the click instead (a column's
    // marker or heading, say).
    virtual bool HandleDoubleClick(const GXMouseEvent& event);
    // What a screen reader says for the object: its type name, ":", its pixel rectangle as
    // "left,top,right,bottom" and "|".
    virtual std::wstring GetJAWSText() const;
    // An object a dialog shows in a drawing widget of its own (a preview graph); none for an object on
    // a page.
    void SetHost(GXPlatformDlg* dialog, SPlatformWidget* widget) {
        fHostDialog = dialog;
        fHostWidget = widget;
    }
    GXPlatformDlg* GetHostDialog() const { return fHostDialog; }
    SPlatformWidget* GetHostWidget() const { return fHostWidget; }

    // ---- Selection, focus, editing in place.
    void SetSelected(bool selected);
    bool IsFocused() const { return fFocused; }
    void SetFocused(bool focused);
    void BeginLocalEdit(const std::wstring& text);
    void EndLocalEdit(bool accept);
    void SetTransparent(bool transparent);
    bool IsLocked() const { return fLocked; }
    void SetLocked(bool locked) { fLocked = locked; }
    bool IsAutoCreated() const { return fAutoCreated; }
    void SetAutoCreated(bool autoCreated) { fAutoCreated = autoCreated; }
    bool GetAddNewData() const { return fAddNewData; }
    void SetAddNewData(bool addNewData) { fAddNewData = addNewData; }
    const GXColor& GetBackgroundColor() const { return fBackgroundColor; }
    void SetBackgroundColor(const GXColor& color) { fBackgroundColor = color; }
    const GFontSpec& GetTextStyle() const { return fTextStyle; }
    void SetTextStyle(const GFontSpec& style) { fTextStyle = style; }
    // The page the object lies on (following the parents), or null.
    GPage* GetPage() const;
    bool IsOnCurrentPage() const;
    bool IsSelectedOrOwnerSelected() const;
    // A copy of the text style, scaled down for a context in which the page is under 400 device
    // units high.
    GFontSpec GetTextStyleForContext(const GXDrawingContext* context) const;
    // The screen pixels of 0.07 inch; 6 when that is under 7.
    int32_t GetMinimumPixelMargin() const;

    // ---- Subordinates.
    uint32_t GetOwnerID() const { return fOwnerID; }
    // An ID equal to the object's own is refused (an object cannot own itself).
    void SetOwnerID(uint32_t ownerID);
    GUIObject* GetOwner() const;
    void AddSubordinateObject(GUIObject* object);
    void TagSubordinate(uint32_t id);
    void TagAllSubordinates();
    std::vector<GUIObject*> GetSubordinateObjects(int32_t typeCode = 0) const;
    std::vector<uint32_t> GetSubordinateObjectIDs(int32_t typeCode = 0) const;
    std::vector<GUIObject*> GetStraySubordinates() const;
    // Every deep subordinate once, also when ownership forms a cycle.
    void GetDeepSubordinateObjects(std::vector<GUIObject*>& objects) const;
    void GetDeepSubordinateObjectIDs(std::vector<uint32_t>& ids) const;
    size_t AddAllSubordinateObjects(std::vector<uint32_t>& ids) const;
    void BuildTempSubordinateList();
    void CollapseTempSubordinateList(std::vector<GUIObject*>& flat);
    void SelectDeepSubordinates(bool selected);

    // ---- Links.
    void SetXLinkIDs(const std::vector<uint32_t>& ids);
    void SetYLinkIDs(const std::vector<uint32_t>& ids);
    std::vector<uint32_t> GetXLinkIDs() const { return fXLinkIDs; }
    // Normalises the stored list first (vanished dropped, ascending, once each).
    std::vector<uint32_t> GetYLinkIDs();
    void AddXLinkIDs(const std::vector<uint32_t>& ids);
    void AddYLinkIDs(const std::vector<uint32_t>& ids);
    void AddXLinkID(uint32_t id) { AddXLinkIDs({id}); }
    void AddYLinkID(uint32_t id) { AddYLinkIDs({id}); }
    void RemoveXLinkIDs(const std::vector<uint32_t>& ids);
    void RemoveYLinkIDs(const std::vector<uint32_t>& ids);
    void RemoveXLinkID(uint32_t id) { RemoveXLinkIDs({id}); }
    void RemoveYLinkID(uint32_t id) { RemoveYLinkIDs({id}); }
    void UnlinkX();
    void UnlinkY();
    static void GetAllXLinks(GUIObject* object, std::vector<uint32_t>& ids);
    static void GetAllYLinks(GUIObject* object, std::vector<uint32_t>& ids);
    bool IsColumnInYLinks(uint32_t columnID) const;

    // Makes a text annotation subordinate to this object at the next free spot of its diagonal,
    // selects it and queues the start of its editing.
    GUIObject* AddTextAnnotationWithOffset();

protected:
    void SetContentSize(const GRealPoint& size) { fContentSize = size; }

private:
    void WriteIDList(std::wostream& out, int32_t tag, std::vector<uint32_t> ids);
    void RemapIDs(uint32_t oldID, uint32_t newID);

    GRealPoint fContentSize;
    bool fSelected = false;
    bool fFocused = false;
    bool fLocalEdit = false;
    GFontSpec fTextStyle;
    bool fTransparent = false;
    GXColor fBackgroundColor;
    bool fAddNewData = false;
    bool fLocked = false;
    uint32_t fOwnerID = 0;
    std::vector<GUIObject*> fTempSubordinates;
    bool fBuildingTempList = false;
    bool fAutoCreated = false;
    std::vector<uint32_t> fXLinkIDs;
    std::vector<uint32_t> fYLinkIDs;
    GXPlatformDlg* fHostDialog = nullptr;   // not owned
    SPlatformWidget* fHostWidget = nullptr; // not owned
};

// Vanished IDs dropped, ascending, each once.
std::vector<uint32_t> NormalizeIDVector(const std::vector<uint32_t>& ids);
// The page object with the ID, or null.
GUIObject* GetPageObjectByID(uint32_t id);
