#pragma once
// What a point and an arrow of an animated display share: where the x and y components come from
// (two data columns, or two fixed numbers), a name, a colour and a hidden flag.

#include "core/GFileIOObject.h"
#include "core/GXColor.h"

#include <cstdint>
#include <iosfwd>
#include <string>

class GFileIO;

class GMob : public GFileIOObject {
public:
    // Both components fixed at 0, empty name, opaque black; component IDs 0, not hidden.
    GMob() = default;
    GMob(const GMob& other) = default;
    ~GMob() override = default;
    GMob& operator=(const GMob& other);

    // Fixed flags and values, component IDs, colours (red, green and blue) and names equal. Hidden and
    // what a derived class adds are not compared; a NaN fixed value equals nothing.
    bool IsEqual(const GMob& other) const;

    // The rows of the column that drives the object: the X component's column unless X is fixed, else
    // the Y component's unless Y is fixed; -1 when both are fixed or the ID names no column.
    int32_t GetNumberOfRows() const;

    // The shared child elements, in document order.
    void WriteMobTags(std::wostream& stream) const;
    // One shared child element; true when handled (the closing tag included).
    bool ProcessMobTag(GFileIO& reader, int32_t tag);

    // Reads the child elements up to and including the element's closing tag (or to the end of the
    // input), each through ProcessTag; the owner has read the start tag.
    void ReadFromFile(GFileIO& reader) override;
    bool ProcessTag(GFileIO& reader, int32_t tag) override;

    int32_t m_xComponentID = 0;
    int32_t m_yComponentID = 0;
    std::wstring m_name;
    GXColor m_color;
    bool m_fixedX = true;
    bool m_fixedY = true;
    double m_fixedXValue = 0.0;
    double m_fixedYValue = 0.0;
    bool m_hidden = false;
};
