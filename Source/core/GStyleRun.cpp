#include "core/GStyleRun.h"

#include "core/GFileIO.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"

#include <ostream>

bool GStyleRun::operator==(const GStyleRun& other) const {
    return m_start == other.m_start && m_end == other.m_end && m_font == other.m_font;
}

void GStyleRun::WriteToXKDXStream(std::wostream& stream) {
    // A text holds a run for every change of style: the blank is looked up once per thread.
    thread_local std::wstring spaceText;
    thread_local uint64_t spaceGeneration = 0;
    const std::wstring& space = GetStringByKeyCached(L"IDSX_SPACE", spaceText, spaceGeneration);
    auto position = [&stream, &space](int tag, uint32_t value) {
        WriteValueElementWith(stream, tag, [&](std::wstring& text) {
            text += space;
            AppendIntegerText(text, value);
            text += space;
        });
    };
    WriteStartTag(stream, kTagStyleRun, true);
    position(kTagStart, m_start);
    position(kTagEnd, m_end);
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
