#pragma once
// The options record of ovals and rectangles, passed between the objects, the page and their options
// dialog: a set flag before each value says whether applying the record changes it.

#include "core/GXColor.h"

#include <cstdint>

struct SGUIOvalAndRectDlgOptions {
    bool m_bIsRectangle = false; // chooses the dialog's title and help page; not applied
    bool m_bSetThickness = true;
    int32_t m_thickness = 3; // points; 0 a hairline
    bool m_bSetEdgeColor = true;
    GXColor m_edgeColor;
    bool m_bSetContent = true; // the interior colour and its transparency together
    GXColor m_contentColor;
    bool m_bContentTransparent = true;
};

// Edge thicknesses from outside (documents) are kept within these points.
constexpr int32_t kLargestEdgeThickness = 1000;
