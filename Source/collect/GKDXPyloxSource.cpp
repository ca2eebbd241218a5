#include "collect/GKDXPyloxSource.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Escapes.h"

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
