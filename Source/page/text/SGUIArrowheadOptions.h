#pragma once
// The options record of an arrowhead, edited as a copy by the text annotation's options dialog: a set
// flag before each value says whether applying the record changes it.

#include <cstdint>

struct SGUIArrowheadOptions {
    bool m_bSetRightYAxis = true;
    bool m_bRightYAxis = false;
    bool m_bGraphHasRightYAxis = true; // for the dialog: the grandparent graph shows a right Y axis
    bool m_bOwnerIsGraph = false;      // for the dialog: the grandparent is a graph
    bool m_bSetPointerType = true;
    int32_t m_pointerType = 0;
};
