/*
 * Builds a point from defaults or from another GMob, and wraps the shared child elements in its
 * own element.
 */
#include "core/GPoint.h"

#include "core/GFileIO.h"

GPoint::GPoint() {
    m_name = L"P0";
    m_color = GetStandardColor(46);
}

GPoint::GPoint(const GMob& mob) : GMob() {
    GMob::operator=(mob);
}

void GPoint::WriteToXKDXStream(std::wostream& stream) {
    WriteStartTag(stream, kTagAnimatedMeterPoint, false);
    WriteMobTags(stream);
    WriteEndTag(stream, kTagAnimatedMeterPoint, false);
}
