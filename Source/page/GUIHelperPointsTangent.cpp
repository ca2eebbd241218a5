// The examine and tangent readout box.
#include "page/GUIHelperPointsTangent.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"

// Writes the box as a tagged block of the common page-object elements, and sizes and places a new
// one from its owner's bounds.
GUIHelperPointsTangent::GUIHelperPointsTangent(GStdObject* parent)
    : GUIHelper(kTypePageHelperPointsTangent, parent) {}

void GUIHelperPointsTangent::WriteToXKDXStream(std::wostream& out) {
    if (!IsWriteOn())
        return;
    WriteStartTag(out, kTagPageHelperPointsTangent, true);
    GUIObject::WriteToXKDXStream(out);
    WriteEndTag(out, kTagPageHelperPointsTangent, true);
}

std::wstring GUIHelperPointsTangent::GetRMBMenuName() const {
    return GetStringByKey(L"IDSX_RMB_HELPER_EXAMINE");
}

void GUIHelperPointsTangent::SetInitialBounds() {
    GRect place = GetXBounds();
    // With an owner at left 2, top 1 the box becomes (2.5, 1.5, 4.0, 2.1). Without one it keeps
    // its own corner and just takes the size 1.5 by 0.6.
    if (GUIObject* owner = GetOwner()) {
        const GRect graph = owner->GetXBounds();
        place = GRect(graph.left + 0.5, graph.top + 0.5, graph.left + 0.5, graph.top + 0.5);
    }
    SetXBounds(GRect(place.left, place.top, place.left + 1.5, place.top + 0.6));
}
