#include "page/GPageObjectFactory.h"

#include "core/GObjectTypes.h"
#include "page/GPage.h"
#include "page/GUIArrowhead.h"
#include "page/GUIOval.h"
#include "page/GUIRect.h"
#include "page/GUITextAnnotation.h"

GStdObject* CreateObjectOfType(int32_t typeCode, GStdObject* owner) {
    GUIObject* object = nullptr;
    switch (typeCode) {
    case kTypePage:
        return new GPage(owner);
    case kTypePageRectangle:
        object = new GUIRect(owner);
        break;
    case kTypePageOval:
        object = new GUIOval(owner);
        break;
    case kTypePageTextAnnotation:
        object = new GUITextAnnotation(owner);
        break;
    case kTypePageArrowHead:
        object = new GUIArrowhead(owner);
        break;
    default:
        // The other page objects ('F' to '^') come with their classes; until then, and for every
        // code outside the table, nothing is made.
        break;
    }
    OSPageElementCreated(object, owner);
    return object;
}
