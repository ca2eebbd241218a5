// A rectangle on a page (type 'R') filling its bounds, with an edge and an interior; it is transparent
// to the page when its interior is.
#include "page/shapes/GUIRect.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "core/StLowerBroadcastLevel.h"
#include "page/GPage.h"
#include "page/draw/GXStPen.h"

#include <algorithm>

GUIRect::GUIRect(GStdObject* parent) : GUIShape(kTypePageRectangle, parent) {
    SetSGUIRectDlgOptions(GetDefaultSGUIRectDlgOptions());
    CreateStandardElementAreas();
    GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr);
}

SGUIOvalAndRectDlgOptions GUIRect::GetDefaultSGUIRectDlgOptions() {
    return GetDefaultShapeOptions(true);
}

SGUIOvalAndRectDlgOptions GUIRect::GetSGUIRectDlgOptions() const {
    return GetShapeOptions(true);
}

void GUIRect::SetSGUIRectDlgOptions(const SGUIOvalAndRectDlgOptions& options) {
    SetShapeOptions(options);
}

void GUIRect::CopyFromMostRecentlyCreated(GUIObject* source) {
    // Another object of the type code (a stand-in of the same letter) has no shape options to copy.
    if (auto* other = dynamic_cast<GUIRect*>(source))
        SetSGUIRectDlgOptions(other->GetSGUIRectDlgOptions());
}

std::wstring GUIRect::GetRMBMenuName() const {
    return GetStringByKey(L"IDSX_RMB_RECTANGLE");
}

void GUIRect::XDrawSelf(GXDrawingContext& context) {
    GXStPen pen(context, m_EdgeColor, m_EdgeThickness / 72.0, 1, m_ContentColor, m_ContentTransparent);
    pen.OSRectangle(GetBackgroundRect());
}

void GUIRect::WriteToXKDXStream(std::wostream& out) {
    if (!IsWriteOn())
        return;
    WriteStartTag(out, kTagPageRectangle, true);
    GUIObject::WriteToXKDXStream(out);
    WriteValueElement(out, kTagEdgeThickness, L" " + std::to_wstring(m_EdgeThickness) + L" ");
    WriteValueElement(out, kTagEdgeColor, ColorToString(m_EdgeColor));
    WriteValueElement(out, kTagContentColor, ColorToString(m_ContentColor));
    WriteValueElement(out, kTagContentTransparent,
                      std::wstring(L" ") + FlagToDocumentText(m_ContentTransparent) + L" ");
    WriteEndTag(out, kTagPageRectangle, true);
}
