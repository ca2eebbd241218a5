// The integral box (type 'U'): the area under its column over its range.
#include "page/GUIHelperDataIntegral.h"

#include "core/GFileIO_Tags.h"
#include "core/GObjectTypes.h"

GUIHelperDataIntegral::GUIHelperDataIntegral(GStdObject* parent)
    : GUIHelperData(kTypePageHelperDataIntegral, kTagPageHelperDataIntegral, parent) {}
