// A text annotation on a page (type 'Q'), subordinate to the object it comments on, with its arrowheads as
// its own subordinates. So far it carries the elements every page object has and makes its arrowheads.
#include "page/GUITextAnnotation.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"
#include "page/GPageObjectFactory.h"

GUITextAnnotation::GUITextAnnotation(GStdObject* parent) : GUIObject(kTypePageTextAnnotation, parent) {
    GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr);
}

void GUITextAnnotation::WriteToXKDXStream(std::wostream& out) {
    if (!IsWriteOn())
        return;
    WriteStartTag(out, kTagPageTextAnnotation, true);
    GUIObject::WriteToXKDXStream(out);
    WriteEndTag(out, kTagPageTextAnnotation, true);
}

GUIObject* GUITextAnnotation::CreateNewArrowhead(int32_t /*kind*/) {
    auto* arrowhead = dynamic_cast<GUIObject*>(CreateObjectOfType(kTypePageArrowHead, GetParent()));
    if (arrowhead == nullptr)
        return nullptr;
    AddSubordinateObject(arrowhead);
    return arrowhead;
}
