#pragma once
// The integral box (type 'U'): the area under its column over its range. So far it is the column-bound box
// and its element.
//
// GUI thread only.

#include "page/GUIHelperData.h"

class GUIHelperDataIntegral : public GUIHelperData {
public:
    explicit GUIHelperDataIntegral(GStdObject* parent);

    // Its result comes with its calculation.
    void UpdateCalculation() override {}
};
