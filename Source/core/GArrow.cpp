/*
 * Gives an arrow its default name and colour and stores it in the document stream as a tagged
 * element, with the shared mob tags first and then its scale factor and vector flag. ProcessTag
 * reads those two back and passes other tags to ProcessMobTag.
 */
#include "core/GArrow.h"

#include "core/GFileIO.h"
#include "core/GTextUtils_Convert.h"

#include <ostream>

GArrow::GArrow() {
    m_name = L"A";
    m_color = GetStandardColor(2);
}

void GArrow::WriteToXKDXStream(std::wostream& stream) {
    WriteStartTag(stream, kTagAnimatedMeterArrow, false);
    WriteMobTags(stream);
    WriteStartTag(stream, kTagAnimateMeterScaleFactor, false);
    stream << RealToDocumentText(m_scaleFactor);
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
        // Only the number 1 sets the flag; any other number clears it.
        m_vectorDefined = StringToInt(reader.GetTagContent(tag)) == 1;
        return true;
    }
    return ProcessMobTag(reader, tag);
}
