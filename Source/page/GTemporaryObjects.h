#pragma once
// The container (object type and ID 14) of the objects that belong to no page, such as the preview
// graphs of dialogs. Its children are those objects; the application controller owns it.
//
// GUI thread only.

#include "core/GStdObject.h"

class GTemporaryObjects : public GStdObject {
public:
    explicit GTemporaryObjects(GStdObject* parent);
};
