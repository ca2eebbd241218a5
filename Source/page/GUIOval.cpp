// An oval on a page (type 'S'), the ellipse filling its bounds, with an edge and an interior. It always
// counts as transparent to the page, since its corners show what lies below.
#include "page/GUIOval.h"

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

// Keeps an edge thickness, two colors and a transparency flag, and carries them between the
// options record, the document and the pen. The constructor and CopyFromMostRecentlyCreated both
// go through SetSGUIOvalDlgOptions, which limits the thickness and reports a change of
// transparency; ProcessTag sets the fields directly, with the same limit but without that report.
// Drawing and saving read the fields as they stand. Messages and tags not handled here go on to
// GUIObject.
GUIOval::GUIOval(GStdObject* parent) : GUIObject(kTypePageOval, parent) {
    SetSGUIOvalDlgOptions(GetDefaultSGUIOvalDlgOptions());
    CreateStandardElementAreas();
    // The qualified call goes straight to GStdObject's handler, past the overrides of Message here
    // and in GUIObject.
    GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr);
}

// The m_bSet flags are not touched, so what the setter takes over from this record rests on the
// struct's own initial values for them.
SGUIOvalAndRectDlgOptions GUIOval::GetDefaultSGUIOvalDlgOptions() {
    SGUIOvalAndRectDlgOptions options;
    options.m_bIsRectangle = false;
    options.m_thickness = 3;
    options.m_edgeColor = GetStandardColor(46);
    options.m_contentColor = GetStandardColor(41);
    options.m_bContentTransparent = true;
    return options;
}

SGUIOvalAndRectDlgOptions GUIOval::GetSGUIOvalDlgOptions() const {
    SGUIOvalAndRectDlgOptions options;
    options.m_bIsRectangle = false;
    options.m_thickness = m_EdgeThickness;
    options.m_edgeColor = m_EdgeColor;
    options.m_contentColor = m_ContentColor;
    options.m_bContentTransparent = m_ContentTransparent;
    return options;
}

// Takes over just the groups whose m_bSet flag is on. Interior color and transparency share one
// flag, so a caller changing one must also fill in the other. m_bIsRectangle is not looked at.
void GUIOval::SetSGUIOvalDlgOptions(const SGUIOvalAndRectDlgOptions& options) {
    StSuspendBroadcasts suspend(this);
    if (options.m_bSetThickness)
        m_EdgeThickness = std::clamp(options.m_thickness, int32_t{0}, kLargestEdgeThickness);
    if (options.m_bSetEdgeColor)
        m_EdgeColor = options.m_edgeColor;
    if (options.m_bSetContent) {
        m_ContentColor = options.m_contentColor;
        // The comparison needs the old value, so the assignment has to stay below it; the other
        // way round no change would ever be seen.
        if (m_ContentTransparent != options.m_bContentTransparent)
            SetTransparencyChanged();
        m_ContentTransparent = options.m_bContentTransparent;
    }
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
    // The divisor must stay a floating-point number: a thickness of 3 gives about 0.0417, where
    // integer division would give 0.
    GXStPen pen(context, m_EdgeColor, m_EdgeThickness / 72.0, 1, m_ContentColor, m_ContentTransparent);
    pen.OSOval(GetBackgroundRect());
}

int32_t GUIOval::Message(int32_t messageID, void* data) {
    switch (messageID) {
    case kMsgDebugTrace:
        DebugTrace();
        return 0;
    case kMsgPageWriteToStream:
        // Null data writes nothing but still counts as handled. The pointer must have been a
        // std::wostream* when it became void*, since the cast back adjusts nothing.
        if (data != nullptr)
            WriteToXKDXStream(*static_cast<std::wostream*>(data));
        return 0;
    default:
        return GUIObject::Message(messageID, data);
    }
}

void GUIOval::DebugTrace() {
    GUIObject::DebugTrace();
    Trace(L"    Edge Thickness: " + std::to_wstring(m_EdgeThickness) + L" edgeColor: " +
          ColorToString(m_EdgeColor) + L"\r" + L"    Interior Color: " + ColorToString(m_ContentColor) +
          L" " + L"is Interior Transparent:" + L" " + (m_ContentTransparent ? L"true" : L"false") + L"\r");
}

void GUIOval::WriteToXKDXStream(std::wostream& out) {
    if (!IsWriteOn())
        return;
    const std::wstring space = GetStringByKey(L"IDSX_SPACE");
    WriteStartTag(out, kTagPageOval, true);
    // The inherited elements go inside the oval's own block, so this call has to stay between the
    // start and end tags.
    GUIObject::WriteToXKDXStream(out);
    WriteValueElement(out, kTagEdgeThickness, std::to_wstring(m_EdgeThickness) + space);
    WriteValueElement(out, kTagEdgeColor, ColorToString(m_EdgeColor));
    WriteValueElement(out, kTagContentColor, ColorToString(m_ContentColor));
    WriteValueElement(out, kTagContentTransparent, FlagToDocumentText(m_ContentTransparent) + space);
    WriteEndTag(out, kTagPageOval, true);
}

bool GUIOval::ProcessTag(GFileIO& reader, int32_t tag) {
    StLowerBroadcastLevel lower(this);
    switch (tag) {
    case kTagEdgeThickness:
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
        // Just the number 1 means transparent; 0, 2 or -1 all give a filled interior.
        m_ContentTransparent = StringToInt(reader.GetTagContent(tag)) == 1;
        return true;
    default:
        return GUIObject::ProcessTag(reader, tag);
    }
}
