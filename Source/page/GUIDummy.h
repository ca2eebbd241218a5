#pragma once
// A placeholder on a page in the place of an object this system does not show: a movie ('J'), a
// picture ('K') or a photogate-distance box ('['). It keeps its place and the elements every page
// object has, and writes them back under the element it was read from.
//
// GUI thread only.

#include "page/GUIObject.h"

class GUIDummy : public GUIObject {
public:
    // typeCode is 'J', 'K' or '['.
    GUIDummy(int32_t typeCode, GStdObject* parent);

    void WriteToXKDXStream(std::wostream& out) override;
};
