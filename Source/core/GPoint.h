#pragma once
// The moving point of an animated display.

#include "core/GMob.h"

class GPoint : public GMob {
public:
    // Named "P0", in standard colour 46.
    GPoint();
    // Every field of the given object.
    explicit GPoint(const GMob& mob);
    GPoint(const GPoint& other) = default;
    GPoint& operator=(const GPoint& other) = default;
    ~GPoint() override = default;

    // The "AnimatedMeterPoint" element.
    void WriteToXKDXStream(std::wostream& stream) override;
};
