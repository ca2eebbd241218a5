#include "core/GStyleRun.h"

#include "core/GFileIO.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"

#include <ostream>

bool GStyleRun::operator==(const GStyleRun& other) const {
    return m_start == other.m_start && m_end == other.m_end && m_font == other.m_font;
}

void GStyleRun::WriteToXKDXStream(std::wostream& stream) {
    const std::wstring space = GetStringByKey(L"IDSX_SPACE");
    WriteStartTag(stream, kTagStyleRun, true);
    WriteStartTag(stream, kTagStart, false);
    stream << space << UnsignedLongToString(m_start) << space;
    WriteEndTag(stream, kTagStart, false);
    WriteStartTag(stream, kTagEnd, false);
    stream << space << UnsignedLongToString(m_end) << space;
    WriteEndTag(stream, kTagEnd, false);
    m_font.WriteToXKDXStream(stream);
    WriteEndTag(stream, kTagStyleRun, true);
}

bool GStyleRun::ProcessTag(GFileIO& reader, int32_t tag) {
    switch (tag) {
    case kTagFont:
        m_font.ReadFromFile(reader);
        return true;
    case kTagStart:
        m_start = static_cast<uint32_t>(StringToInt(reader.GetTagContent(tag)));
        return true;
    case kTagEnd:
        m_end = static_cast<uint32_t>(StringToInt(reader.GetTagContent(tag)));
        return true;
    case kTagClose:
        return true;
    default:
        return false;
    }
}
