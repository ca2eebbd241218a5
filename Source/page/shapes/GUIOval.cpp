// An oval on a page (type 'S'), the ellipse filling its bounds, with an edge and an interior. It always
// counts as transparent to the page, since its corners show what lies below.
#include "page/shapes/GUIOval.h"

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

GUIOval::GUIOval(GStdObject* parent) : GUIShape(kTypePageOval, parent) {
    SetSGUIOvalDlgOptions(GetDefaultSGUIOvalDlgOptions());
    CreateStandardElementAreas();
    GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr);
}

SGUIOvalAndRectDlgOptions GUIOval::GetDefaultSGUIOvalDlgOptions() {
    return GetDefaultShapeOptions(false);
}

SGUIOvalAndRectDlgOptions GUIOval::GetSGUIOvalDlgOptions() const {
    return GetShapeOptions(false);
}

void GUIOval::SetSGUIOvalDlgOptions(const SGUIOvalAndRectDlgOptions& options) {
    SetShapeOptions(options);
}

void GUIOval::CopyFromMostRecentlyCreated(GUIObject* source) {
    // Another object of the type code (a stand-in of the same letter) has no shape options to copy.
    if (auto* other = dynamic_cast<GUIOval*>(source))
        SetSGUIOvalDlgOptions(other->GetSGUIOvalDlgOptions());
}

std::wstring GUIOval::GetRMBMenuName() const {
    return GetStringByKey(L"IDSX_RMB_OVAL");
}

void GUIOval::XDrawSelf(GXDrawingContext& context) {
    GXStPen pen(context, m_EdgeColor, m_EdgeThickness / 72.0, 1, m_ContentColor, m_ContentTransparent);
    pen.OSOval(GetBackgroundRect());
}

void GUIOval::WriteToXKDXStream(std::wostream& out) {
    if (!IsWriteOn())
        return;
    const std::wstring space = GetStringByKey(L"IDSX_SPACE");
    WriteStartTag(out, kTagPageOval, true);
    GUIObject::WriteToXKDXStream(out);
    WriteValueElement(out, kTagEdgeThickness, std::to_wstring(m_EdgeThickness) + space);
    WriteValueElement(out, kTagEdgeColor, ColorToString(m_EdgeColor));
    WriteValueElement(out, kTagContentColor, ColorToString(m_ContentColor));
    WriteValueElement(out, kTagContentTransparent, FlagToDocumentText(m_ContentTransparent) + space);
    WriteEndTag(out, kTagPageOval, true);
}
