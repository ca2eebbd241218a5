#pragma once
// The examine and tangent readout box (type 'T') of a graph, made while examine or tangent is on. So
// far it is a subordinate page object with its element.
//
// GUI thread only.

#include "page/GUIObject.h"

class GUIHelperPointsTangent : public GUIObject {
public:
    explicit GUIHelperPointsTangent(GStdObject* parent);

    void WriteToXKDXStream(std::wostream& out) override;
    // The size a new box takes beside its graph's top-left corner.
    void SetInitialBounds();
};
