// Style runs as Pango attributes, and the installed font families.
#include "Linux/gtk/LXPangoText.h"

#include "Linux/gtk/LXCairoDrawingTarget.h"
#include "Linux/gtk/LXMainWindow.h"
#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdint>

// Turns styled text into what Pango needs: a cleaned UTF-8 string, byte ranges for its style runs,
// and lists of font families. ApplyStyleRunsToLayout joins the text half, taking the string from
// CairoTextUTF8 and the positions from Utf8Offsets. Both replace characters through
// CairoCharacter, and they must keep doing so alike, or attributes would land on the wrong bytes.
// Separately, GetSystemFontFamilies fills a list kept for the run, which InstallSystemFontFamilies
// passes on.
std::string StyledTextFamily(const GFontSpec& font) {
    std::string family = CairoTextUTF8(font.m_name);
    switch (font.m_family) {
    case 0:
    case 3:
        return family + ",Sans";
    case 1:
        return family + ",Monospace";
    case 2:
        return family + ",Serif";
    default:
        return family;
    }
}

namespace {

bool IsNoncharacter(wchar_t c) {
    const auto code = static_cast<uint32_t>(c);
    // The mask drops the plane bits and the lowest bit, so one test covers both end codes of a
    // plane: 0x1FFFE and 0x1FFFF both give 0xFFFE.
    return (code >= 0xFDD0 && code <= 0xFDEF) || ((code & 0xFFFE) == 0xFFFE && code <= 0x10FFFF);
}

wchar_t CairoCharacter(wchar_t c) {
    return IsNoncharacter(c) ? L'\xFFFD' : c;
}

} // namespace

std::string CairoTextUTF8(const std::wstring& text) {
    if (std::none_of(text.begin(), text.end(), IsNoncharacter))
        return WideToUTF8String(text);
    // One character replaces one character, so run positions counted in the wide text stay valid
    // for the result.
    std::wstring drawable(text.size(), L'\0');
    std::transform(text.begin(), text.end(), drawable.begin(), CairoCharacter);
    return WideToUTF8String(drawable);
}

// The result has one entry more than the text has characters, so a run's end may index it even at
// the text's end. For "aé€" it is 0, 1, 3, 6.
std::vector<int> Utf8Offsets(const std::wstring& text) {
    std::vector<int> offsets;
    offsets.reserve(text.size() + 1);
    int offset = 0;
    for (wchar_t c : text) {
        offsets.push_back(offset);
        // The replacement comes before measuring because it can change the length: U+1FFFF would
        // take four bytes, U+FFFD takes three.
        offset += static_cast<int>(WideToUTF8String(std::wstring(1, CairoCharacter(c))).size());
    }
    offsets.push_back(offset);
    return offsets;
}

void ApplyStyleRunsToLayout(PangoLayout* layout, const GStyledText& text,
                            const std::vector<double>& sizeCorrections) {
    const std::string utf8 = CairoTextUTF8(text.m_text);
    pango_layout_set_text(layout, utf8.c_str(), static_cast<int>(utf8.size()));
    const std::vector<int> offsets = Utf8Offsets(text.m_text);
    const uint32_t length = static_cast<uint32_t>(text.m_text.size());
    PangoAttrList* list = pango_attr_list_new();
    for (size_t i = 0; i < text.m_runs.size(); ++i) {
        const GStyleRun& run = text.m_runs[i];
        const double correction = i < sizeCorrections.size() ? sizeCorrections[i] : 1.0;
        const uint32_t start = std::min(run.m_start, length);
        // With a text of 5 characters, a run 3 to 9 becomes 3 to 5, a run 7 to 9 becomes 5 to 5,
        // and a reversed run 4 to 2 becomes 4 to 4, which styles nothing.
        const uint32_t end = std::min(std::max(run.m_end, start), length);
        const guint byteStart = static_cast<guint>(offsets[start]);
        const guint byteEnd = static_cast<guint>(offsets[end]);
        const GFontSpec& font = run.m_font;
        PangoAttribute* attributes[] = {
            pango_attr_family_new(StyledTextFamily(font).c_str()),
            pango_attr_size_new(static_cast<int>(ClampFontSize(font.m_size * correction) * PANGO_SCALE)),
            pango_attr_weight_new(font.m_styles[GFontSpec::kStyleBold] ? PANGO_WEIGHT_BOLD
                                                                       : PANGO_WEIGHT_NORMAL),
            pango_attr_style_new(font.m_styles[GFontSpec::kStyleItalic] ? PANGO_STYLE_ITALIC
                                                                        : PANGO_STYLE_NORMAL),
            pango_attr_underline_new(font.m_styles[GFontSpec::kStyleUnderline] ? PANGO_UNDERLINE_SINGLE
                                                                               : PANGO_UNDERLINE_NONE),
            pango_attr_strikethrough_new(font.m_styles[5]),
            pango_attr_foreground_new(font.m_color.red, font.m_color.green, font.m_color.blue),
        };
        for (PangoAttribute* attribute : attributes) {
            // A new attribute covers the whole text until its indices are set, and these count
            // bytes, not characters.
            attribute->start_index = byteStart;
            attribute->end_index = byteEnd;
            // The list takes ownership of the attribute, so it is not freed here.
            pango_attr_list_insert(list, attribute);
        }
    }
    pango_layout_set_attributes(layout, list);
    // The layout holds its own reference to the list; this drops ours.
    pango_attr_list_unref(list);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
}

std::vector<std::wstring> GetSystemFontFamilies() {
    // Made on the first call that finds families and kept for the run.
    static std::vector<std::wstring> names;
    if (!names.empty())
        return names;
    LXMainWindow* window = LXMainWindow::Get();
    PangoFontMap* map = window != nullptr ? pango_context_get_font_map(window->get_pango_context()->gobj())
                                          : pango_cairo_font_map_get_default();
    PangoFontFamily** families = nullptr;
    int count = 0;
    pango_font_map_list_families(map, &families, &count);
    for (int i = 0; i < count; ++i)
        names.push_back(UTF8ToWideString(pango_font_family_get_name(families[i])));
    // Only the array is ours to free; the families belong to the font map.
    g_free(families);
    std::sort(names.begin(), names.end());
    return names;
}

void InstallSystemFontFamilies() {
    const std::vector<std::wstring> families = GetSystemFontFamilies();
    if (families.empty())
        GTRACE(L"No font families are installed.");
    SetSystemFontFamilies(families);
}
