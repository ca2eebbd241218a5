/*
 * Keeps a threshold value, a flag and a constant's name, and carries them to and from the XML
 * document. The writer puts the three as elements inside the source's own element, and ProcessTag
 * takes them back one tag at a time, leaving other tags to the base class.
 */
#include "collect/GKDXPyloxSource.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Escapes.h"
#include "core/GUtils.h"

#include <cmath>
#include <ostream>

GKDXPyloxSource::GKDXPyloxSource(GStdObject* parent) : GDataSource(kTypeSourceKDXPylox, parent) {}

void GKDXPyloxSource::WriteToXKDXStream(std::wostream& out) {
    if (!IsWriteOn())
        return;
    WriteStartTag(out, kTagKDXPyloxSource, true);
    GStdObject::WriteToXKDXStream(out);
    WriteValueElement(out, kTagKDXPyloxSourceValue, RealToDocumentText(m_value));
    WriteValueElement(out, kTagKDXPyloxSourceUseConstant, FlagToDocumentText(m_useConstant));
    WriteValueElement(out, kTagKDXPyloxSourceConstantName, CopyWithCharactersEscaped(m_constantName, true));
    WriteEndTag(out, kTagKDXPyloxSource, true);
}

bool GKDXPyloxSource::ProcessTag(GFileIO& reader, int32_t tag) {
    switch (tag) {
    case kTagKDXPyloxSourceValue: {
        // The decimal separator is fixed to a point. Text that is no number keeps the previous
        // value, yet the tag still counts as handled.
        const double value = StringToDoubleWithPoint(reader.GetTagContent(tag), L'.');
        if (std::isnan(value))
            Trace(L"A digital-out line threshold that is no number is ignored", "GKDXPyloxSource",
                  "ProcessTag", __LINE__);
        else
            m_value = value;
        return true;
    }
    case kTagKDXPyloxSourceUseConstant:
        // Only the integer 1 sets the flag; 0 or 2 clears it.
        m_useConstant = reader.GetTagInteger(tag) == 1;
        return true;
    case kTagKDXPyloxSourceConstantName:
        // Reverses the escaping applied when the name was written.
        m_constantName = CopyWithCharacterEscapesReplaced(reader.GetTagContent(tag));
        return true;
    default:
        return GDataSource::ProcessTag(reader, tag);
    }
}
