#pragma once
// One run of a styled text: the character positions start <= position < end drawn in one font.

#include "core/GFileIOObject.h"
#include "core/GFontSpec.h"

#include <cstdint>
#include <iosfwd>
#include <string>

class GFileIO;

class GStyleRun : public GFileIOObject {
public:
    // The empty run [0, 0) in the default font.
    GStyleRun() = default;
    GStyleRun(uint32_t start, uint32_t end, const GFontSpec& font)
        : m_start(start), m_end(end), m_font(font) {}
    GStyleRun(const GStyleRun& other) = default;
    GStyleRun& operator=(const GStyleRun& other) = default;
    GStyleRun(GStyleRun&& other) noexcept = default;
    GStyleRun& operator=(GStyleRun&& other) noexcept = default;
    ~GStyleRun() override = default;

    bool operator==(const GStyleRun& other) const;
    bool operator!=(const GStyleRun& other) const { return !(*this == other); }

    // The "StyleRun" element: its start, its end and its font.
    void WriteToXKDXStream(std::wostream& stream) override;
    // The same element appended to a text of gathered markup.
    void AppendElements(std::wstring& out) const;
    // One child of the "StyleRun" element; true when handled (the closing tag included).
    bool ProcessTag(GFileIO& reader, int32_t tag) override;

    uint32_t m_start = 0;
    uint32_t m_end = 0;
    GFontSpec m_font;
};
