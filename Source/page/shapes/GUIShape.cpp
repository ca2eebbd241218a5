/*
 * Keeps a shape's edge and interior in four fields that are filled by two paths: an options record
 * through SetShapeOptions, and document elements through ProcessTag. Both hold the thickness to
 * the same range and work under a broadcast guard. GetShapeOptions gives the fields back as a
 * record whose set flags stay true, so applying it to another shape copies the thickness, the
 * colours and the transparency. Message hands a stream to the virtual WriteToXKDXStream, so a
 * derived shape writes its own block, and leaves messages it does not know to GUIObject.
 */
#include "page/shapes/GUIShape.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GMessageIDs.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "core/StLowerBroadcastLevel.h"
#include "page/GPage.h"

#include <algorithm>

GUIShape::GUIShape(int32_t typeCode, GStdObject* parent) : GUIObject(typeCode, parent) {}

SGUIOvalAndRectDlgOptions GUIShape::GetDefaultShapeOptions(bool isRectangle) {
    SGUIOvalAndRectDlgOptions options;
    options.m_bIsRectangle = isRectangle;
    options.m_thickness = 3;
    options.m_edgeColor = GetStandardColor(46);
    options.m_contentColor = GetStandardColor(41);
    options.m_bContentTransparent = true;
    return options;
}

SGUIOvalAndRectDlgOptions GUIShape::GetShapeOptions(bool isRectangle) const {
    SGUIOvalAndRectDlgOptions options;
    options.m_bIsRectangle = isRectangle;
    options.m_thickness = m_EdgeThickness;
    options.m_edgeColor = m_EdgeColor;
    options.m_contentColor = m_ContentColor;
    options.m_bContentTransparent = m_ContentTransparent;
    return options;
}

void GUIShape::SetShapeOptions(const SGUIOvalAndRectDlgOptions& options) {
    StSuspendBroadcasts suspend(this);
    if (options.m_bSetThickness)
        m_EdgeThickness = std::clamp(options.m_thickness, int32_t{0}, kLargestEdgeThickness);
    if (options.m_bSetEdgeColor)
        m_EdgeColor = options.m_edgeColor;
    if (options.m_bSetContent) {
        m_ContentColor = options.m_contentColor;
        // Compared before the new value is stored; after the assignment the two would be equal and
        // SetTransparencyChanged would never be called.
        if (m_ContentTransparent != options.m_bContentTransparent)
            SetTransparencyChanged();
        m_ContentTransparent = options.m_bContentTransparent;
    }
}

int32_t GUIShape::Message(int32_t messageID, void* data) {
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

void GUIShape::DebugTrace() {
    GUIObject::DebugTrace();
    Trace(L"    Edge Thickness: " + std::to_wstring(m_EdgeThickness) + L" edgeColor: " +
          ColorToString(m_EdgeColor) + L"\r" + L"    Interior Color: " + ColorToString(m_ContentColor) +
          L" " + L"is Interior Transparent:" + L" " + (m_ContentTransparent ? L"true" : L"false") + L"\r");
}

bool GUIShape::ProcessTag(GFileIO& reader, int32_t tag) {
    StLowerBroadcastLevel lower(this);
    switch (tag) {
    case kTagEdgeThickness:
        // A document's 5000 becomes 1000 and its -2 becomes 0.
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
        // The number 1 alone means transparent; another number makes the interior opaque.
        m_ContentTransparent = StringToInt(reader.GetTagContent(tag)) == 1;
        return true;
    // The object's background flag is written from the interior's, so a shape whose element holds no
    // interior of its own takes its background's: the interior tags, written after these, override them.
    case kTagBackgroundTransparent:
        // The base reads the tag first, then its result is copied. GetTransparent has to be
        // qualified: the override in this class returns m_ContentTransparent, so a plain call
        // would assign the field to itself.
        GUIObject::ProcessTag(reader, tag);
        m_ContentTransparent = GUIObject::GetTransparent();
        return true;
    case kTagBackgroundColor:
        GUIObject::ProcessTag(reader, tag);
        m_ContentColor = GetBackgroundColor();
        return true;
    default:
        return GUIObject::ProcessTag(reader, tag);
    }
}
