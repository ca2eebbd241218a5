// An arrowhead on a page (type ']'): its anchor on the grandparent, its re-placement when the
// grandparent changes, its options record, its element in the document and its head.
#include "page/text/GUIArrowhead.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "core/StLowerBroadcastLevel.h"
#include "data/GColumn.h"
#include "data/GDataHost.h"
#include "data/SUnitConversionRequest.h"
#include "page/GPage.h"
#include "page/draw/GXStPen.h"
#include "page/graph/GUIGraph2D.h"
#include "page/text/GUITextAnnotation.h"

#include <cmath>
#include <cwchar>
#include <sstream>

namespace {

// Ties a small head to an anchor stored relative to the annotated object and converts both ways: a
// drag turns the head's centre into an anchor, and Replace turns the anchor back into a centre. A
// graph does both conversions itself; for other objects they are done here from the bounds. Layout
// and change messages end in Replace, and moves pass through SetXBounds, which can silently refuse
// them. Drawing takes the direction and colour from the owning annotation, so it needs both the
// owner and the owner's owner.
constexpr double kCreatedSize = 0.2;
constexpr double kHeadSide = 0.1;
constexpr double kHeadAngle = M_PI / 8;

// The number of a word, 0 when it does not read as one or is not finite.
double ReadWord(std::wistream& in) {
    std::wstring word;
    // Taking a whole word first keeps the stream usable after a bad number: "abc 0.5" gives 0 and
    // then 0.5, where reading doubles directly would fail for both. A missing word gives 0.
    if (!(in >> word))
        return 0.0;
    wchar_t* end = nullptr;
    const double value = std::wcstod(word.c_str(), &end);
    return end != word.c_str() && std::isfinite(value) ? value : 0.0;
}

} // namespace

GUIArrowhead::GUIArrowhead(GStdObject* parent) : GUIObject(kTypePageArrowHead, parent) {
    const GRect place = GetXBounds();
    // The head keeps the corner it was given and starts 0.2 wide and high; the first drawing of a
    // visible head brings it to the minimum size.
    SetXBounds(GRect(place.left, place.top, place.left + kCreatedSize, place.top + kCreatedSize));
    SetSGUIArrowheadOptions(GetDefaultSGUIArrowheadOptions());
    SetTransparent(true);
    GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr);
}

GUIArrowhead::~GUIArrowhead() {
    EndLocalEdit(true);
}

GUIObject* GUIArrowhead::GetGrandParent(bool mustExist) const {
    // Both links are IDs looked up on every call, not kept pointers, so a break at either step
    // gives null and callers have to test for it.
    GUIObject* owner = GetPageObjectByID(GetOwnerID());
    GUIObject* grandParent = owner != nullptr ? GetPageObjectByID(owner->GetOwnerID()) : nullptr;
    // Documents can bring an arrowhead whose owner or annotated object is gone: that is traced, not
    // treated as a broken invariant.
    if (mustExist && grandParent == nullptr)
        Trace(L"GUIArrowhead: the arrowhead points at no object");
    return grandParent;
}

SGUIArrowheadOptions GUIArrowhead::GetSGUIArrowheadOptions() const {
    SGUIArrowheadOptions options;
    options.m_bRightYAxis = m_RightYAxis;
    options.m_pointerType = m_PointerType;
    auto* graph = dynamic_cast<GUIGraph2D*>(GetGrandParent(false));
    // These two flags are worked out from the present grandparent and are ignored when options are
    // set.
    options.m_bOwnerIsGraph = graph != nullptr;
    options.m_bGraphHasRightYAxis = graph != nullptr && graph->IsRightYAxisShown();
    return options;
}

void GUIArrowhead::SetSGUIArrowheadOptions(const SGUIArrowheadOptions& options) {
    StSuspendBroadcasts suspend(this);
    // An option is taken when its own set flag is on; otherwise the member keeps its value.
    if (options.m_bSetRightYAxis)
        m_RightYAxis = options.m_bRightYAxis;
    if (options.m_bSetPointerType)
        m_PointerType = options.m_pointerType;
}

SGUIArrowheadOptions GUIArrowhead::GetDefaultSGUIArrowheadOptions() {
    return SGUIArrowheadOptions();
}

bool GUIArrowhead::SetAnchorFromPagePoint(const GRealPoint& point) {
    GUIObject* grandParent = GetGrandParent(true);
    if (grandParent == nullptr)
        return false;
    if (auto* graph = dynamic_cast<GUIGraph2D*>(grandParent))
        return graph->XSetArrowheadAnchorFromLogicalPoint(this, point);
    const GRect bounds = grandParent->GetBounds();
    const double width = bounds.right - bounds.left;
    const double height = bounds.bottom - bounds.top;
    // A flat or non-finite box would put an infinity or NaN into the anchor, so it is refused
    // before either coordinate is stored.
    if (width == 0.0 || height == 0.0 || !std::isfinite(width) || !std::isfinite(height))
        return false;
    // With bounds from 2 to 6, a point at x = 3 is stored as 0.25.
    m_AnchorX = (point.x - bounds.left) / width;
    m_AnchorY = (point.y - bounds.top) / height;
    return true;
}

void GUIArrowhead::Replace() {
    GUIObject* grandParent = GetGrandParent(true);
    if (grandParent == nullptr)
        return;
    if (auto* graph = dynamic_cast<GUIGraph2D*>(grandParent)) {
        graph->XSetArrowheadPositionFromAnchor(this);
        return;
    }
    // The inverse of SetAnchorFromPagePoint: an anchor of 0.25 on bounds from 2 to 6 gives 3, and
    // once the object has grown to reach from 2 to 10 it gives 4, so the head keeps its relative
    // place.
    const GRect bounds = grandParent->GetBounds();
    CentreOn(GRealPoint(bounds.left + m_AnchorX * (bounds.right - bounds.left),
                        bounds.top + m_AnchorY * (bounds.bottom - bounds.top)));
}

void GUIArrowhead::CentreOn(const GRealPoint& target) {
    // The anchor is the centre turned into data units (or fractions of the object) and back: where a
    // drag, a paste or a document left the head, the place it gives differs in the last digits. The
    // head moves only when its target moved, so that it is placed again where it stands.
    constexpr double kRounding = 1e-9;
    GRect mine = GetXBounds();
    const GRealPoint centre = mine.GetCenter();
    if (std::fabs(target.x - centre.x) <= kRounding && std::fabs(target.y - centre.y) <= kRounding)
        return;
    mine.Offset(target.x - centre.x, target.y - centre.y);
    SetXBounds(mine);
}

void GUIArrowhead::SetXBounds(const GRect& bounds) {
    // The grandparent is looked up only while the kTypeAppBrain object can be found; without it,
    // or without a grandparent, the bounds are set unchecked.
    GUIObject* grandParent = GetObjectByID(kTypeAppBrain) != nullptr ? GetGrandParent(false) : nullptr;
    if (grandParent != nullptr) {
        GRect area = grandParent->GetBounds();
        // Bounds may run right to left or bottom to top; they are put in order so that the
        // containment test works.
        area.Normalize();
        // A head already outside may move anywhere, so it can be brought back or follow an object
        // that has moved away. A refusal is not reported: a caller that needs the actual place has
        // to read the bounds again.
        if (!area.ContainsPoint(bounds.GetCenter()) && area.ContainsPoint(GetXBounds().GetCenter()))
            return;
    }
    GUIObject::SetXBounds(bounds);
}

void GUIArrowhead::XBoundsChangedByMouse(const GRect& /*oldBounds*/, const GRect& /*newBounds*/) {
    // The head takes the place its new anchor gives, which differs from where the mouse left it in
    // the last digits (page to data and back): placed again later with the same axes, it stays.
    if (SetAnchorFromPagePoint(GetXBounds().GetCenter()))
        Replace();
}

std::wstring GUIArrowhead::GetRMBMenuName() const {
    return GetStringByKey(L"IDSX_RMB_ARROWHEAD");
}

void GUIArrowhead::WriteToXKDXStream(std::wostream& out) {
    if (!IsWriteOn())
        return;
    WriteStartTag(out, kTagPageArrowhead, true);
    GUIObject::WriteToXKDXStream(out);
    WriteValueElement(out, kTagArrowAnchorPoint,
                      RealToDocumentText(m_AnchorX) + L" " + RealToDocumentText(m_AnchorY));
    WriteValueElement(out, kTagArrowMoveWithParent, L"0");
    WriteValueElement(out, kTagArrowRightYAxis, FlagToDocumentText(m_RightYAxis));
    WriteValueElement(out, kTagArrowPointerType, std::to_wstring(m_PointerType));
    WriteEndTag(out, kTagPageArrowhead, true);
}

bool GUIArrowhead::ProcessTag(GFileIO& reader, int32_t tag) {
    StLowerBroadcastLevel lower(this);
    switch (tag) {
    case kTagArrowAnchorPoint: {
        std::wistringstream in(reader.GetTagContent(tag));
        m_AnchorX = ReadWord(in);
        m_AnchorY = ReadWord(in);
        // Documents of versions up to the change of arrow styles drew black heads without saying so.
        const std::wstring change = GetStringByKey(L"IDSX_VERSION_BLACKARROWS_CHANGE");
        // The type is set while the anchor is read. The writer puts the pointer type after the
        // anchor, so a type stated in the document still replaces this one.
        if (GetDataHost().IsFileVersionBefore(change, change, change))
            m_PointerType = 1;
        return true;
    }
    case kTagArrowRightYAxis:
        m_RightYAxis = StringToInt(reader.GetTagContent(tag)) == 1;
        return true;
    case kTagArrowPointerType:
        m_PointerType = StringToInt(reader.GetTagContent(tag));
        return true;
    case kTagArrowMoveWithParent:
        reader.GetTagContent(tag);
        return true;
    // Whatever the document says, the head stays transparent, as the constructor made it; the
    // content is fetched and dropped.
    case kTagBackgroundTransparent:
        reader.GetTagContent(tag);
        SetTransparent(true);
        return true;
    default:
        return GUIObject::ProcessTag(reader, tag);
    }
}

int32_t GUIArrowhead::Message(int32_t messageID, void* data) {
    switch (messageID) {
    case kMsgDebugTrace:
        DebugTrace();
        return 0;
    // These are fully handled by re-placing the head and are not passed on to GUIObject.
    case kMsgGraphBoundsSet:
    case kMsgGraphRangeChange:
    case kMsgGraphLaidOut:
    case kMsgChanged:
    case kMsgArrowPageScaled:
        Replace();
        return 0;
    case kMsgArrowUnitsChanged: {
        const auto* request = static_cast<const SUnitConversionRequest*>(data);
        if (!GASSERT(request != nullptr && request->m_conversion.m_tree != nullptr, L""))
            return 0;
        // Y alone is converted, whatever the grandparent is, so the sender must choose arrowheads
        // whose Y is in the column's units. The head is not moved here; that takes one of the
        // re-placing messages.
        m_AnchorY = ApplyUnitConversion(request->m_conversion, m_AnchorY);
        return 0;
    }
    case kMsgPageWriteToStream:
        if (data != nullptr)
            WriteToXKDXStream(*static_cast<std::wostream*>(data));
        return 0;
    default:
        return GUIObject::Message(messageID, data);
    }
}

void GUIArrowhead::DebugTrace() {
    GUIObject::DebugTrace();
    Trace(L"NOT IMPLEMENTED");
}

void GUIArrowhead::CopyFromMostRecentlyCreated(GUIObject* source) {
    auto* other = dynamic_cast<GUIArrowhead*>(source);
    if (GASSERT(other != nullptr, L""))
        SetSGUIArrowheadOptions(other->GetSGUIArrowheadOptions());
}

void GUIArrowhead::XDrawSelf(GXDrawingContext& context) {
    // Other pointer types leave before the size correction below, so their bounds are not touched
    // by drawing.
    if (m_PointerType != 1)
        return;
    GUIObject* grandParent = GetGrandParent(true);
    if (grandParent == nullptr)
        return;
    GRect area = grandParent->GetBounds();
    area.Normalize();
    GRect bounds = GetXBounds();
    const GRealPoint minimum = GetMinimumSize();
    // The size is corrected about the centre, so the tip stays put: a new head 0.2 wide is scaled
    // by 0.33 / 0.2 = 1.65. A box without width or height cannot be scaled and is built anew
    // around its centre.
    if (bounds.GetWidth() != minimum.x || bounds.GetHeight() != minimum.y) {
        if (bounds.GetWidth() > 0.0 && bounds.GetHeight() > 0.0)
            bounds.ScaleAboutCenter(minimum.x / bounds.GetWidth(), minimum.y / bounds.GetHeight());
        else
            bounds = GRect(bounds.GetCenter().x - minimum.x / 2, bounds.GetCenter().y - minimum.y / 2,
                           bounds.GetCenter().x + minimum.x / 2, bounds.GetCenter().y + minimum.y / 2);
        SetXBounds(bounds);
        // Read back because SetXBounds may have kept the old bounds.
        bounds = GetXBounds();
    }
    // On a graph the anchor's data point is tested, not the head's centre. When the axes change so
    // that the point leaves the graph, SetXBounds may have refused to follow and left the head
    // inside; testing the centre would then draw it at a false place.
    GRealPoint tipTest = bounds.GetCenter();
    if (auto* graph = dynamic_cast<GUIGraph2D*>(grandParent))
        tipTest = graph->LocalToPagePoint(
            graph->DataPointToPagePoint(GRealPoint(m_AnchorX, m_AnchorY), m_RightYAxis));
    if (!area.ContainsPoint(tipTest))
        return;
    auto* annotation = dynamic_cast<GUITextAnnotation*>(GetOwner());
    if (annotation == nullptr) {
        Trace(L"GUIArrowhead: the owner is no text annotation; nothing is drawn");
        return;
    }
    GXStPen pen(context, annotation->m_EdgeColor, annotation->m_EdgeThickness / 72.0, 1,
                annotation->m_EdgeColor, false);
    const GRealPoint tip = bounds.GetCenter();
    const GRealPoint from = annotation->GetPointerAttachPoint(tip);
    // The angle runs from the annotation to the tip; adding pi turns it back, and the two rear
    // corners lie pi / 8 to either side of that line. From (0, 0) to a tip at (1, 0) the angle is
    // 0 and the corners are about (0.908, 0.038) and (0.908, -0.038). If both points coincide,
    // atan2 gives 0 and the head points along positive x.
    const double a = std::atan2(tip.y - from.y, tip.x - from.x);
    const GRealPoint one(tip.x + kHeadSide * std::cos(a + M_PI - kHeadAngle),
                         tip.y + kHeadSide * std::sin(a + M_PI - kHeadAngle));
    const GRealPoint two(tip.x + kHeadSide * std::cos(a + M_PI + kHeadAngle),
                         tip.y + kHeadSide * std::sin(a + M_PI + kHeadAngle));
    // The geometry is worked out in page coordinates, and the finished corners are converted for
    // the pen.
    const std::vector<GRealPoint> head = {PageToLocalPoint(tip), PageToLocalPoint(one),
                                          PageToLocalPoint(two)};
    pen.OSMoveTo(head[0].x, head[0].y);
    pen.OSPolygon(head);
}
