// The page object: construction, selection, focus, editing in place, placement, copying and its
// messages. Document elements are in GUIObject_File.cpp, subordinates and links in
// GUIObject_Links.cpp.
#include "page/GUIObject.h"

#include "core/GMessageIDs.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "core/GUtils_Numeric.h"
#include "page/GPage.h"
#include "page/GPageHost.h"
#include "page/draw/GDrawing.h"
#include "page/draw/GXDrawingContext.h"

#include <cmath>
#include <limits>
#include <sstream>

// Keeps a page object's selection, focus, edit and placement states in step with each other and
// with the page. Selecting can lead to focus, focus is announced through the current page, and
// deselecting ends a running edit before it drops the focus. Most commands from outside arrive in
// Message, which turns them into calls of these methods and leaves the rest to GStdObject.
// Construction ends by placing the object on the host's current page, so without a page or the
// application object the bounds stay as they were.
GUIObject::GUIObject(int32_t typeCode, GStdObject* parent) : GStdObject(typeCode, parent) {
    // White background: the standard colour of that name.
    fBackgroundColor = GetStandardColor(41);
    PlaceAtDefaultPosition();
}

GUIObject::~GUIObject() {
    // Redrawing is asked for just while the application object is still registered; when it is
    // gone, as at the end of the program, nothing is left to redraw for.
    if (GetObjectByID(kTypeAppBrain) != nullptr) {
        SetCachedBitmapStale();
        OSInvalidate();
    }
}

GUIObject* GetPageObjectByID(uint32_t id) {
    // The cast gives null both for an unknown ID and for an object that is not a page object, so
    // callers have one test to make.
    return dynamic_cast<GUIObject*>(GetObjectByID(id));
}

GPage* GUIObject::GetPage() const {
    // The walk begins at the parent, so a page asked for its own page does not find itself.
    for (GStdObject* object = GetParent(); object != nullptr; object = object->GetParent())
        if (object->GetType() == kTypePage)
            return dynamic_cast<GPage*>(object);
    return nullptr;
}

bool GUIObject::IsOnCurrentPage() const {
    GPage* page = GetPage();
    return page != nullptr && page == GetHostCurrentPage();
}

bool GUIObject::IsSelectedOrOwnerSelected() const {
    // The walk goes up the parent chain, starting with the object itself; fOwnerID is not
    // consulted.
    for (const GStdObject* object = this; object != nullptr; object = object->GetParent()) {
        const auto* pageObject = dynamic_cast<const GUIObject*>(object);
        if (pageObject != nullptr && pageObject->IsSelected())
            return true;
    }
    return false;
}

void GUIObject::SetSelected(bool selected) {
    if (selected == fSelected)
        return;
    // The flag is set before the focus and edit calls, so code reached from them already sees the
    // new state.
    fSelected = selected;
    if (selected) {
        GPage* page = GetPage();
        // Focus comes with selection when the object lies directly on the page and nothing else
        // there is selected; in a multiple selection it is left as it was.
        if (page != nullptr && GetParent() == page && !page->HasOtherSelectedObject(this))
            SetFocused(true);
    } else {
        // The edit is closed first, and its text accepted, while the object still has the focus.
        EndLocalEdit(true);
        SetFocused(false);
    }
    OSSelectionChanged(selected);
    Invalidate();
}

void GUIObject::SetFocused(bool focused) {
    if (focused && GetObjectByID(kTypeAppBrain) != nullptr) {
        if (GPage* page = GetHostCurrentPage()) {
            // Objects that receive this message drop their focus unless they are the one passed as
            // data. They do so through SetFocused(false), which announces nothing, so the exchange
            // ends there.
            page->Message(kMsgObjectFocusTaken, this);
            OSSetFocus(true);
        }
    }
    fFocused = focused;
}

void GUIObject::BeginLocalEdit(const std::wstring& text) {
    uint32_t id = GetID();
    // The end message must go out before the new edit starts. Its handler ends the edit of
    // whichever object receives it without comparing the ID, so sent later it could close the edit
    // just opened here.
    SendAppMessage(kMsgObjectEndEdit, &id);
    SetFocused(true);
    if (ActivateLocalEdit(text))
        fLocalEdit = true;
}

void GUIObject::EndLocalEdit(bool accept) {
    // The flag is set only after ActivateLocalEdit succeeded, so a failed start is not deactivated
    // and a second call does nothing.
    if (fLocalEdit)
        DeactivateLocalEdit(accept);
    fLocalEdit = false;
}

void GUIObject::SetTransparent(bool transparent) {
    if (transparent == fTransparent)
        return;
    SetTransparencyChanged();
    fTransparent = transparent;
}

void GUIObject::SetVisible(bool visible) {
    if (visible == IsVisible())
        return;
    GStdObject::SetVisible(visible);
    OSVisibilityChanged(visible);
    Invalidate();
}

void GUIObject::Invalidate() {
    SetCachedBitmapStale();
    OSInvalidate();
}

void GUIObject::MoveBy(double dx, double dy) {
    GRect b = GetXBounds();
    b.Offset(dx, dy);
    SetXBounds(b);
}

void GUIObject::SetSize(double width, double height) {
    const GRealPoint minimum = GetMinimumSize();
    const GRect b = GetXBounds();
    // The top-left corner stays put and a size under the minimum is raised to it: with a minimum
    // of 1 by 0.5, asking for 0.2 by 3 gives 1 by 3.
    SetXBounds(
        GRect(b.left, b.top, b.left + std::max(width, minimum.x), b.top + std::max(height, minimum.y)));
}

double GUIObject::GetYLinkMin() const {
    // Not a number stands for "no Y range here". It compares unequal even to itself, so callers
    // have to test for it with isnan and not with ==.
    return std::numeric_limits<double>::quiet_NaN();
}

double GUIObject::GetYLinkMax() const {
    return std::numeric_limits<double>::quiet_NaN();
}

void GUIObject::PlaceAtDefaultPosition() {
    // The constructor calls this while the object is still a plain GUIObject, so GetDefaultSize
    // gives 2 by 1 there even for a derived class that overrides it.
    GPage* page = GetHostCurrentPage();
    if (GetObjectByID(kTypeAppBrain) == nullptr || page == nullptr)
        return;
    const GRect p = page->GetXBounds();
    const GRealPoint at = page->GetNextInsertionPoint();
    const GRealPoint size = GetDefaultSize();
    GRect r(at.x, at.y, at.x + size.x, at.y + size.y);
    // On a page of 10 by 8 with the insertion point at (8.5, 1), the right edge would be 10.5, so
    // the object goes to (0.3, 0.3, 2.3, 1.3) and the next insertion point becomes (0.6, 0.6).
    if (r.right > p.right || r.bottom > p.bottom)
        r = GRect(0.3, 0.3, 0.3 + size.x, 0.3 + size.y);
    // This matters on a page too small even for the corner position: the object is cut to the
    // page's edges.
    r.right = std::min(r.right, p.right);
    r.bottom = std::min(r.bottom, p.bottom);
    SetXBounds(r);
    page->SetNextInsertionPoint(GRealPoint(r.left + 0.3, r.top + 0.3));
}

GFontSpec GUIObject::GetTextStyleForContext(const GXDrawingContext* context) const {
    GFontSpec style = fTextStyle;
    GPage* page = GetPage();
    if (context == nullptr || page == nullptr)
        return style;
    // A page 200 device units high gives 0.5, so size 12 becomes 6; adding 0.5 before the cast
    // rounds to the nearest whole size. At 400 units or more the size is unchanged, as text is not
    // enlarged here.
    const double factor = context->ToDevice(page->GetXBounds()).GetHeight() / 400.0;
    if (factor < 1.0)
        style.m_size = static_cast<int32_t>(factor * style.m_size + 0.5);
    return style;
}

int32_t GUIObject::GetMinimumPixelMargin() const {
    const int32_t pixels = RealLengthToPixels(0.07);
    return pixels < 7 ? 6 : pixels;
}

void GUIObject::Copy(GUIObject* source) {
    if (!GASSERT(source != nullptr, L""))
        return;
    SetSelected(source->IsSelected());
    SetFocused(source->IsFocused());
    // Just the owner's ID is taken over. The owner gets no new listener, so GetSubordinateObjects
    // does not list the copy until AddSubordinateObject or another AddListener call joins the two.
    SetOwnerID(source->fOwnerID);
    fBackgroundColor = source->fBackgroundColor;
    SetTransparent(source->GetTransparent());
    fAddNewData = source->fAddNewData;
    fLocked = source->fLocked;
    SetSubordinateOffset(source->GetSubordinateOffset());
    fAutoCreated = source->fAutoCreated;
    SetXBounds(source->GetXBounds());
}

bool GUIObject::IsEnabledForMessage(int32_t messageID) {
    // A subordinate is not copied on its own. Other messages are decided by the page, and an
    // object on no page has them all disabled.
    if (messageID == kMsgObjectCopy && GetOwner() != nullptr)
        return false;
    GPage* page = GetPage();
    return page != nullptr && page->IsEnabledForMessage(messageID);
}

int32_t GUIObject::Message(int32_t messageID, void* data) {
    switch (messageID) {
    case kMsgObjectClearAutoCreated:
        if (fSelected)
            fAutoCreated = false;
        return 0;
    case kMsgDeleteSelf:
        if (GPage* page = dynamic_cast<GPage*>(GetParent())) {
            // The object may be gone once the page has deleted it, so the case returns at once and
            // touches no member afterwards.
            page->DeleteGUIObjects({GetID()});
            return 0;
        }
        break;
    case kMsgObjectValidateLinks:
        ValidateLinks();
        return 0;
    case kMsgDebugTrace:
        DebugTrace();
        return 0;
    case kMsgObjectSelect:
        SetSelected(true);
        return 0;
    case kMsgObjectFocusTaken:
        if (data != this)
            SetFocused(false);
        return 0;
    case kMsgObjectConstrainToPage:
        ConstrainToPage();
        return 0;
    case kMsgPageWriteToStream:
        if (data != nullptr)
            WriteToXKDXStream(*static_cast<std::wostream*>(data));
        return 0;
    case kMsgReplaceListenerID: {
        // The base class handles the message first; RemapIDs then changes the owner and link IDs
        // kept here, so that listeners and lists name the same object.
        GStdObject::Message(messageID, data);
        if (!GASSERT(data != nullptr, L""))
            return 0;
        const auto* pair = static_cast<const ObjectIDPair*>(data);
        RemapIDs(pair->first, pair->second);
        return 0;
    }
    case kMsgObjectSelectDeep:
        if (data != nullptr)
            SelectDeepSubordinates(*static_cast<bool*>(data));
        return 0;
    case kMsgPageInvalidateAll:
        Invalidate();
        return 0;
    case kMsgObjectBeginEdit:
        BeginLocalEdit(std::wstring());
        return 0;
    case kMsgObjectEndEdit:
        EndLocalEdit(true);
        return 0;
    case kMsgObjectHoverReset:
        SetHoverPoint(GRealPoint(-1.0, -1.0));
        XMouseHover();
        return 0;
    case kMsgObjectBeginEditWithText:
        if (data != nullptr)
            BeginLocalEdit(*static_cast<std::wstring*>(data));
        return 0;
    default:
        break;
    }
    return GStdObject::Message(messageID, data);
}

void GUIObject::RemapIDs(uint32_t oldID, uint32_t newID) {
    // The test for 0 keeps an object without an owner from gaining one. The link lists are changed
    // in place and not sorted again: 5, 9 with 9 replaced by 3 becomes 5, 3 until
    // NormalizeIDVector next runs.
    if (fOwnerID != 0 && fOwnerID == oldID)
        fOwnerID = newID;
    for (uint32_t& id : fXLinkIDs)
        if (id == oldID)
            id = newID;
    for (uint32_t& id : fYLinkIDs)
        if (id == oldID)
            id = newID;
}

void GUIObject::DebugTrace() {
    GStdObject::DebugTrace();
    const GRect b = GetXBounds();
    std::wostringstream text;
    text << L"    Position(m_bounds-RealRect): (" << b.left << L", " << b.top << L") (" << b.right << L", "
         << b.bottom << L")\r";
    text << L"\t   Size: {W:" << b.GetWidth() << L" H:" << b.GetHeight() << L"    Focused: " << fFocused
         << L" EditActive " << fLocalEdit << L"\r";
    // The trace works on copies, so the stored lists keep their order and content.
    std::vector<uint32_t> x = fXLinkIDs, y = fYLinkIDs;
    text << L"    Link IDs " << IDVectorToString(x, true, false) << L"\r";
    text << L"    YLink IDs " << IDVectorToString(y, true, false) << L"\r";
    if (IsSubordinate())
        text << L"    Subordinate to: " << fOwnerID << L" Offset: " << GetSubordinateOffset().x << L" "
             << GetSubordinateOffset().y << L"\r";
    Trace(text.str());
}

bool GUIObject::HandleDoubleClick(const GXMouseEvent& /*event*/) {
    // Only an object on the page being shown is double-clicked; without one nothing opens.
    if (GPage* page = GetHostCurrentPage())
        page->EditSelectedObjectsOfType(GetType(), false, false);
    // False tells the caller that no part of the object took the click, even when the options were
    // opened.
    return false;
}

std::wstring GUIObject::GetJAWSText() const {
    const GIntRect r = RealRectToPixelRect(GetXBounds());
    return GetStdTypeName(GetType()) + L":" + std::to_wstring(r.left) + L"," + std::to_wstring(r.top) + L"," +
           std::to_wstring(r.right) + L"," + std::to_wstring(r.bottom) + L"|";
}
