#pragma once
// A math-constant control on a page (type '^'). So far it holds the elements every page object has.
//
// GUI thread only.

#include "page/GUIObject.h"

class GUIConstant : public GUIObject {
public:
    explicit GUIConstant(GStdObject* parent);

    // Its own block holding the elements every page object writes.
    void WriteToXKDXStream(std::wostream& out) override;
    bool IsEmpty() const override { return false; }
};
