/*
 * Compares, writes and reads one style run. Both ways of writing go through AppendElements, so the
 * markup is the same whether it goes to a stream or into a larger text. ProcessTag takes the child
 * elements back one by one, in whatever order they come.
 */
#include "core/GStyleRun.h"

#include "core/GFileIO.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"

#include <ostream>

bool GStyleRun::operator==(const GStyleRun& other) const {
    return m_start == other.m_start && m_end == other.m_end && m_font == other.m_font;
}

void GStyleRun::WriteToXKDXStream(std::wostream& stream) {
    StMarkupWriter writer(stream);
    AppendElements(writer.Text());
}

void GStyleRun::AppendElements(std::wstring& out) const {
    // A text holds a run for every change of style: the blank is looked up once per thread.
    thread_local std::wstring spaceText;
    thread_local uint64_t spaceGeneration = 0;
    const std::wstring& space = GetStringByKeyCached(L"IDSX_SPACE", spaceText, spaceGeneration);
    AppendStartTag(out, kTagStyleRun, true);
    AppendPaddedIntegerElement(out, kTagStart, m_start, space);
    AppendPaddedIntegerElement(out, kTagEnd, m_end, space);
    m_font.AppendElements(out);
    AppendEndTag(out, kTagStyleRun, true);
}

bool GStyleRun::ProcessTag(GFileIO& reader, int32_t tag) {
    switch (tag) {
    case kTagFont:
        m_font.ReadFromFile(reader);
        return true;
    case kTagStart:
        // Start and end are taken as they are read; GStyledText::AddReadRun later fits the run to
        // the length of its text.
        m_start = static_cast<uint32_t>(reader.GetTagInteger(tag));
        return true;
    case kTagEnd:
        m_end = static_cast<uint32_t>(reader.GetTagInteger(tag));
        return true;
    case kTagClose:
        return true;
    default:
        return false;
    }
}
