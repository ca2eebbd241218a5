#include "core/GArrow.h"

#include "core/GFileIO.h"
#include "core/GTextUtils_Convert.h"

#include <charconv>
#include <ostream>

GArrow::GArrow() {
    m_name = L"A";
    m_color = GetStandardColor(2);
}

void GArrow::WriteToXKDXStream(std::wostream& stream) {
    WriteStartTag(stream, kTagAnimatedMeterArrow, false);
    WriteMobTags(stream);
    char buffer[64];
    std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, m_scaleFactor);
    WriteStartTag(stream, kTagAnimateMeterScaleFactor, false);
    stream << std::wstring(buffer, result.ptr);
    WriteEndTag(stream, kTagAnimateMeterScaleFactor, false);
    WriteStartTag(stream, kTagAnimatedMeterVectorDefined, false);
    stream << (m_vectorDefined ? L"1" : L"0");
    WriteEndTag(stream, kTagAnimatedMeterVectorDefined, false);
    WriteEndTag(stream, kTagAnimatedMeterArrow, false);
}

bool GArrow::ProcessTag(GFileIO& reader, int32_t tag) {
    if (tag == kTagAnimateMeterScaleFactor) {
        m_scaleFactor = StringToDouble(reader.GetTagContent(tag));
        return true;
    }
    if (tag == kTagAnimatedMeterVectorDefined) {
        m_vectorDefined = StringToInt(reader.GetTagContent(tag)) == 1;
        return true;
    }
    return ProcessMobTag(reader, tag);
}
