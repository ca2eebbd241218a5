#pragma once
// The Cartesian graph (type 'F'), the 2-D graph of the page: its document element is a
// PageGraphCartesian block around the graph's elements, and a new one draws major grid lines in
// black and no minor ones.
//
// GUI thread only.

#include "page/GUIGraph2D.h"

class GUIGraphCartesian : public GUIGraph2D {
public:
    explicit GUIGraphCartesian(GStdObject* owner);

    void WriteToXKDXStream(std::wostream& out) override;
};
