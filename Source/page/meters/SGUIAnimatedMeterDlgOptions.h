#pragma once
// The options of animated displays as their options dialog and its point and vector panels edit them.
// A set flag precedes each entry: false when the selected displays differ in it (nothing is applied
// then). The vectors carry six field flags each (X, Y, name, scale factor, colour, hidden).

#include "core/GArrow.h"
#include "core/GPoint.h"
#include "core/GXColor.h"

#include <cstdint>
#include <string>
#include <vector>

struct SGUIAnimatedMeterDlgOptions {
    // The field flags of one vector.
    struct SVectorFlags {
        bool m_bX = true;
        bool m_bY = true;
        bool m_bName = true;
        bool m_bScaleFactor = true;
        bool m_bColor = true;
        bool m_bHidden = true;
    };

    // The column names the dialogs offer, the fixed-number choice last; never merged.
    std::vector<std::wstring> m_columnMenuNames;
    bool m_bPointXSet = true;
    bool m_bPointYSet = true;
    GPoint m_point;
    GArrow m_vectors[3];
    bool m_bSetBackground = true;
    GXColor m_backgroundColor;
    bool m_bTransparent = false;
    bool m_bSetShowNames = true;
    bool m_bShowNames = false;
    bool m_bSetShowComponents = true;
    bool m_bShowComponents = false;
    bool m_bSetShowXYValues = true;
    bool m_bShowXYValues = false;
    bool m_bSetShowAxes = true;
    bool m_bShowAxes = false;
    bool m_bSetVerticalMin = true;
    double m_verticalMin = -50.0;
    bool m_bSetVerticalMax = true;
    double m_verticalMax = 50.0;
    bool m_bSetHorizontalMin = true;
    double m_horizontalMin = -50.0;
    bool m_bSetHorizontalMax = true;
    double m_horizontalMax = 50.0;
    bool m_bSetEqualSpacing = true;
    bool m_bEqualSpacing = true;
    bool m_bSetShowFootprints = true;
    bool m_bShowFootprints = false;
    bool m_bSetFootprintInterval = true;
    int32_t m_footprintInterval = 10;
    bool m_bSetTrace = true;
    bool m_bTrace = false;
    bool m_bSetMovieLink = true;
    bool m_bMovieLinked = false;
    // A pair the display neither fills nor reads.
    bool m_bSetSpare = true;
    std::wstring m_spare;
    SVectorFlags m_vectorFlags[3];
};

// The point and vector dialogs opened from the options dialog, editing the same record (the vector
// numbered 1 to 3); true on OK. Each runs on a copy of the record, written back on OK, through the
// dialog responder ("OSAnimatedPointDialog", "OSAnimatedVectorDialog" with an SAnimatedVectorRequest).
struct SAnimatedVectorRequest {
    SGUIAnimatedMeterDlgOptions* record = nullptr;
    int32_t vector = 1;
};
bool OSAnimatedPointDialog(SGUIAnimatedMeterDlgOptions& record);
bool OSAnimatedVectorDialog(SGUIAnimatedMeterDlgOptions& record, int32_t vector);
