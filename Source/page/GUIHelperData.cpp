// The column-bound analysis box: its column and range, and its element in the document.
#include "page/GUIHelperData.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GTextUtils.h"
#include "core/StLowerBroadcastLevel.h"

#include <cmath>

// Keeps the column and X range of an analysis box and carries them to and from the document.
// Writing puts them after the page-object elements inside one block, and reading takes the same
// tags one at a time, leaving other tags to GUIObject.
GUIHelperData::GUIHelperData(int32_t typeCode, int32_t elementTag, GStdObject* parent)
    : GUIObject(typeCode, parent), m_ElementTag(elementTag) {}

void GUIHelperData::WriteToXKDXStream(std::wostream& out) {
    if (!IsWriteOn())
        return;
    WriteStartTag(out, m_ElementTag, true);
    GUIObject::WriteToXKDXStream(out);
    WriteValueElement(out, kTagGUIHelperRangeMin, RealToDocumentText(m_RangeFrom));
    WriteValueElement(out, kTagGUIHelperRangeMax, RealToDocumentText(m_RangeTo));
    WriteValueElement(out, kTagGUIHelperTraceColumnID, std::to_wstring(m_ColumnID));
    WriteEndTag(out, m_ElementTag, true);
}

bool GUIHelperData::ProcessTag(GFileIO& reader, int32_t tag) {
    StLowerBroadcastLevel lower(this);
    switch (tag) {
    case kTagGUIHelperTraceColumnID:
        // The column alone marks the box as set. It is written after both range ends, so reading
        // in that order has the range in place by then.
        m_ColumnID = static_cast<uint32_t>(StringToInt(reader.GetTagContent(tag)));
        m_RangeAndTraceSet = true;
        return true;
    case kTagGUIHelperRangeMin:
    case kTagGUIHelperRangeMax: {
        const double value = StringToDouble(reader.GetTagContent(tag));
        // A value that is not finite is consumed but leaves the range end as it was.
        if (std::isfinite(value))
            (tag == kTagGUIHelperRangeMin ? m_RangeFrom : m_RangeTo) = value;
        return true;
    }
    default:
        return GUIObject::ProcessTag(reader, tag);
    }
}

void GUIHelperData::SetInitialBounds() {
    const GRect b = GetXBounds();
    SetXBounds(GRect(b.left, b.top, b.left + 1.5, b.top + 0.75));
}

void GUIHelperData::SetRangeAndTrace(double from, double to, uint32_t columnID) {
    // The ends are stored as given, not sorted.
    m_RangeFrom = from;
    m_RangeTo = to;
    m_ColumnID = columnID;
    m_RangeAndTraceSet = true;
}
