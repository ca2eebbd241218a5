#include "page/GPageObjectFactory.h"

#include "core/GObjectTypes.h"
#include "page/GPage.h"

GStdObject* CreateObjectOfType(int32_t typeCode, GStdObject* owner) {
    if (typeCode == kTypePage)
        return new GPage(owner);
    // The page objects ('F' to '^') come with their classes; until then, and for every code outside
    // the table, nothing is made and the platform hears of no element.
    OSPageElementCreated(nullptr, owner);
    return nullptr;
}
