/*
 * Copies, compares, writes and reads the fields that the objects of an animated display share.
 * WriteMobTags puts out one child element for each field or pair of fields, and ProcessMobTag
 * takes them back by tag, so a change to one needs its match in the other. ReadFromFile drives the
 * reading: it fetches a tag, offers it to the virtual ProcessTag and flushes what that refuses,
 * which lets a derived class take further tags without a loop of its own.
 */
#include "core/GMob.h"

#include "core/GAutoPool.h"
#include "core/GFileIO.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Escapes.h"
#include "core/GTextUtils_Resources.h"

#include <locale>
#include <ostream>
#include <sstream>

namespace {

// The first and second white-space separated words of a text (empty when missing).
void SplitTwoWords(const std::wstring& text, std::wstring& first, std::wstring& second) {
    std::wistringstream in(text);
    // At the end of the text >> leaves its target as it was, so clearing first keeps an old word
    // from passing as read.
    first.clear();
    second.clear();
    in >> first >> second;
}

// The rows of the data column registered under the ID; -1 when the ID names no column. Data columns
// are not part of the object model yet, so no ID names one.
int32_t ColumnRowCount(int32_t /*columnID*/) {
    return -1;
}

} // namespace

GMob& GMob::operator=(const GMob& other) {
    if (this == &other)
        return *this;
    // A new field must be added to this list by hand; the copy constructor is defaulted and picks
    // it up by itself.
    m_name = other.m_name;
    m_fixedX = other.m_fixedX;
    m_fixedY = other.m_fixedY;
    m_fixedXValue = other.m_fixedXValue;
    m_fixedYValue = other.m_fixedYValue;
    m_xComponentID = other.m_xComponentID;
    m_yComponentID = other.m_yComponentID;
    m_color = other.m_color;
    m_hidden = other.m_hidden;
    return *this;
}

bool GMob::IsEqual(const GMob& other) const {
    return m_fixedX == other.m_fixedX && m_fixedY == other.m_fixedY && m_fixedXValue == other.m_fixedXValue &&
           m_fixedYValue == other.m_fixedYValue && m_xComponentID == other.m_xComponentID &&
           m_yComponentID == other.m_yComponentID && AreColorsEqual(m_color, other.m_color) &&
           m_name == other.m_name;
}

int32_t GMob::GetNumberOfRows() const {
    if (!m_fixedX)
        return ColumnRowCount(m_xComponentID);
    if (!m_fixedY)
        return ColumnRowCount(m_yComponentID);
    return -1;
}

void GMob::WriteMobTags(std::wostream& stream) const {
    // ProcessMobTag splits the pairs at white space, so this text must be white space.
    const std::wstring space = GetStringByKey(L"IDSX_SPACE");
    auto writeElement = [&stream](int tag, const std::wstring& content) {
        WriteStartTag(stream, tag, false);
        stream << content;
        WriteEndTag(stream, tag, false);
    };
    writeElement(kTagAnimatedMeterComponents,
                 UnsignedLongToString(static_cast<uint32_t>(m_xComponentID)) + space +
                     UnsignedLongToString(static_cast<uint32_t>(m_yComponentID)));
    writeElement(kTagAnimatedMeterColor, ColorToString(m_color));
    writeElement(kTagAnimatedMeterName, CopyWithCharactersEscaped(m_name, true));
    writeElement(kTagAnimatedMeterFixedXandY,
                 FlagToDocumentText(m_fixedX) + space + FlagToDocumentText(m_fixedY));
    writeElement(kTagAnimatedMeterXY,
                 RealToDocumentText(m_fixedXValue) + space + RealToDocumentText(m_fixedYValue));
    writeElement(kTagAnimatedMeterHidden, FlagToDocumentText(m_hidden));
}

bool GMob::ProcessMobTag(GFileIO& reader, int32_t tag) {
    std::wstring first, second;
    switch (tag) {
    case kTagAnimatedMeterComponents:
        SplitTwoWords(reader.GetTagContent(tag), first, second);
        m_xComponentID = StringToInt(first);
        m_yComponentID = StringToInt(second);
        return true;
    case kTagAnimatedMeterColor:
        m_color = StringToColor(reader.GetTagContent(tag));
        return true;
    case kTagAnimatedMeterName:
        m_name = CopyWithCharacterEscapesReplaced(reader.GetTagContent(tag));
        return true;
    case kTagAnimatedMeterFixedXandY:
        SplitTwoWords(reader.GetTagContent(tag), first, second);
        // Only a word that converts to 1 sets a flag.
        m_fixedX = StringToInt(first) == 1;
        m_fixedY = StringToInt(second) == 1;
        return true;
    case kTagAnimatedMeterXY: {
        std::wistringstream in(reader.GetTagContent(tag));
        // A new stream takes the global locale, where the decimal sign may be a comma; the classic
        // one reads "1.5" as 1.5 everywhere.
        in.imbue(std::locale::classic());
        // With the text "1.5" the second read fails and y stays 0, so no older value survives.
        double x = 0.0, y = 0.0;
        in >> x >> y;
        m_fixedXValue = x;
        m_fixedYValue = y;
        return true;
    }
    case kTagAnimatedMeterHidden:
        SplitTwoWords(reader.GetTagContent(tag), first, second);
        m_hidden = StringToInt(first) == 1;
        return true;
    // Counted as handled so that ReadFromFile does not flush it.
    case kTagClose:
        return true;
    default:
        return false;
    }
}

bool GMob::ProcessTag(GFileIO& reader, int32_t tag) {
    return ProcessMobTag(reader, tag);
}

void GMob::ReadFromFile(GFileIO& reader) {
    for (;;) {
        const GAutoPool pool;
        int tag = reader.GetNextTag();
        if (!ProcessTag(reader, tag))
            reader.FlushTag(tag);
        // Tested after ProcessTag, so the closing tag passes through a derived class too.
        if (tag == kTagEndOfFile || tag == kTagClose)
            return;
    }
}
