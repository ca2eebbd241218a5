// The curve-fit box: its model's ID in the document beside the column and range.
#include "page/GUIHelperDataCurveFit.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/StLowerBroadcastLevel.h"

// Adds the function model's ID to the document block of a column-bound box, and reads it back.
GUIHelperDataCurveFit::GUIHelperDataCurveFit(GStdObject* parent)
    : GUIHelperData(kTypePageHelperDataCurveFit, kTagPageHelperDataCurveFit, parent) {}

void GUIHelperDataCurveFit::WriteToXKDXStream(std::wostream& out) {
    if (!IsWriteOn())
        return;
    WriteStartTag(out, m_ElementTag, true);
    GUIObject::WriteToXKDXStream(out);
    // The base's elements are added without calling GUIHelperData::WriteToXKDXStream, which would
    // open a second block with the same element tag.
    WriteHelperDataElements(out);
    WriteValueElement(out, kTagCurveFitFunctionID, std::to_wstring(m_FunctionModelID));
    WriteEndTag(out, m_ElementTag, true);
}

bool GUIHelperDataCurveFit::ProcessTag(GFileIO& reader, int32_t tag) {
    // Other tags go up to the base, which handles the column and range.
    if (tag != kTagCurveFitFunctionID)
        return GUIHelperData::ProcessTag(reader, tag);
    StLowerBroadcastLevel lower(this);
    m_FunctionModelID = static_cast<uint32_t>(StringToInt(reader.GetTagContent(tag)));
    return true;
}
