// A rectangle on a page (type 'R') filling its bounds, with an edge and an interior; it is transparent
// to the page when its interior is.
#include "page/GUIRect.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "core/StLowerBroadcastLevel.h"
#include "page/GPage.h"
#include "page/GXStPen.h"

#include <algorithm>

// Holds the look of the shape in four fields that the options record, the document and the pen
// share. Option changes pass through SetSGUIRectDlgOptions with broadcasts suspended, while
// reading a document fills the fields one tag at a time through ProcessTag; both paths keep the
// thickness between 0 and kLargestEdgeThickness. Writing nests the inherited elements in the
// rectangle's own block, and XDrawSelf hands the current values to a pen for each drawing.
GUIRect::GUIRect(GStdObject* parent) : GUIObject(kTypePageRectangle, parent) {
    // The default interior is transparent, as the field's initializer already is, so this call
    // does not reach SetTransparencyChanged.
    SetSGUIRectDlgOptions(GetDefaultSGUIRectDlgOptions());
    CreateStandardElementAreas();
    GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr);
}

SGUIOvalAndRectDlgOptions GUIRect::GetDefaultSGUIRectDlgOptions() {
    SGUIOvalAndRectDlgOptions options;
    options.m_bIsRectangle = true;
    options.m_thickness = 3;
    options.m_edgeColor = GetStandardColor(46);
    options.m_contentColor = GetStandardColor(41);
    options.m_bContentTransparent = true;
    return options;
}

// Returns a separate copy with the rectangle mark set, so editing the result changes nothing here
// until it is passed to SetSGUIRectDlgOptions.
SGUIOvalAndRectDlgOptions GUIRect::GetSGUIRectDlgOptions() const {
    SGUIOvalAndRectDlgOptions options;
    options.m_bIsRectangle = true;
    options.m_thickness = m_EdgeThickness;
    options.m_edgeColor = m_EdgeColor;
    options.m_contentColor = m_ContentColor;
    options.m_bContentTransparent = m_ContentTransparent;
    return options;
}

void GUIRect::SetSGUIRectDlgOptions(const SGUIOvalAndRectDlgOptions& options) {
    StSuspendBroadcasts suspend(this);
    // An out-of-range thickness is pulled to the nearest limit, not refused: -2 becomes 0. With
    // the flag off the old thickness stays.
    if (options.m_bSetThickness)
        m_EdgeThickness = std::clamp(options.m_thickness, int32_t{0}, kLargestEdgeThickness);
    if (options.m_bSetEdgeColor)
        m_EdgeColor = options.m_edgeColor;
    if (options.m_bSetContent) {
        m_ContentColor = options.m_contentColor;
        // Setting the same transparency again reports nothing; a new color alone does not count as
        // a transparency change.
        if (m_ContentTransparent != options.m_bContentTransparent)
            SetTransparencyChanged();
        m_ContentTransparent = options.m_bContentTransparent;
    }
}

// A null source also fails the cast and leaves this rectangle as it was. The copy covers the shape
// options, not position or size.
void GUIRect::CopyFromMostRecentlyCreated(GUIObject* source) {
    // Another object of the type code (a stand-in of the same letter) has no shape options to copy.
    if (auto* other = dynamic_cast<GUIRect*>(source))
        SetSGUIRectDlgOptions(other->GetSGUIRectDlgOptions());
}

std::wstring GUIRect::GetRMBMenuName() const {
    return GetStringByKey(L"IDSX_RMB_RECTANGLE");
}

void GUIRect::XDrawSelf(GXDrawingContext& context) {
    // A thickness of 36 becomes a pen width of 0.5, and 0 stays 0.
    GXStPen pen(context, m_EdgeColor, m_EdgeThickness / 72.0, 1, m_ContentColor, m_ContentTransparent);
    pen.OSRectangle(GetBackgroundRect());
}

int32_t GUIRect::Message(int32_t messageID, void* data) {
    switch (messageID) {
    case kMsgDebugTrace:
        DebugTrace();
        return 0;
    case kMsgPageWriteToStream:
        if (data != nullptr)
            WriteToXKDXStream(*static_cast<std::wostream*>(data));
        return 0;
    default:
        return GUIObject::Message(messageID, data);
    }
}

void GUIRect::DebugTrace() {
    GUIObject::DebugTrace();
    Trace(L"    Edge Thickness: " + std::to_wstring(m_EdgeThickness) + L" edgeColor: " +
          ColorToString(m_EdgeColor) + L"\r" + L"    Interior Color: " + ColorToString(m_ContentColor) +
          L" " + L"is Interior Transparent:" + L" " + (m_ContentTransparent ? L"true" : L"false") + L"\r");
}

void GUIRect::WriteToXKDXStream(std::wostream& out) {
    // With writing off not even the tags come out, so no empty block is left in the document.
    if (!IsWriteOn())
        return;
    WriteStartTag(out, kTagPageRectangle, true);
    GUIObject::WriteToXKDXStream(out);
    // The numbers get a space on both sides here, whereas the oval adds one from a string resource
    // after the number only; changing either alters the document text.
    WriteValueElement(out, kTagEdgeThickness, L" " + std::to_wstring(m_EdgeThickness) + L" ");
    WriteValueElement(out, kTagEdgeColor, ColorToString(m_EdgeColor));
    WriteValueElement(out, kTagContentColor, ColorToString(m_ContentColor));
    WriteValueElement(out, kTagContentTransparent,
                      std::wstring(L" ") + FlagToDocumentText(m_ContentTransparent) + L" ");
    WriteEndTag(out, kTagPageRectangle, true);
}

bool GUIRect::ProcessTag(GFileIO& reader, int32_t tag) {
    // Lives until the function returns, so it also covers the tags passed on to GUIObject.
    StLowerBroadcastLevel lower(this);
    switch (tag) {
    case kTagEdgeThickness:
        // The limit is applied again on reading because the text in a document need not have come
        // from the setter.
        m_EdgeThickness =
            std::clamp(StringToInt(reader.GetTagContent(tag)), int32_t{0}, kLargestEdgeThickness);
        return true;
    case kTagEdgeColor:
        m_EdgeColor = StringToColor(reader.GetTagContent(tag));
        return true;
    case kTagContentColor:
        m_ContentColor = StringToColor(reader.GetTagContent(tag));
        return true;
    case kTagContentTransparent:
        m_ContentTransparent = StringToInt(reader.GetTagContent(tag)) == 1;
        return true;
    // The base class's answer is returned unchanged, so the caller learns whether the tag was
    // taken there.
    default:
        return GUIObject::ProcessTag(reader, tag);
    }
}
