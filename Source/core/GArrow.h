#pragma once
// A vector (arrow) of an animated display, drawn from its components times a scale factor.

#include "core/GMob.h"

class GArrow : public GMob {
public:
    // Named "A", in standard colour 2, scale factor 1, not yet defined, not hidden.
    GArrow();
    GArrow(const GArrow& other) = default;
    GArrow& operator=(const GArrow& other) = default;
    ~GArrow() override = default;

    // The "AnimatedMeterArrow" element.
    void WriteToXKDXStream(std::wostream& stream) override;
    // The arrow's own two elements, then the shared ones.
    bool ProcessTag(GFileIO& reader, int32_t tag) override;

    double m_scaleFactor = 1.0;
    bool m_vectorDefined = false;
};
