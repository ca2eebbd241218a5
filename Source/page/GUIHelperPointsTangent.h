#pragma once
// The examine and tangent readout box (type 'T') of a graph, made while examine or tangent is on. So
// far it is an analysis box with its element, placed beside its graph's top-left corner.
//
// GUI thread only.

#include "page/GUIHelper.h"

class GUIHelperPointsTangent : public GUIHelper {
public:
    explicit GUIHelperPointsTangent(GStdObject* parent);

    void WriteToXKDXStream(std::wostream& out) override;
    std::wstring GetRMBMenuName() const override;
    // The size a new box takes beside its graph's top-left corner.
    void SetInitialBounds() override;
};
