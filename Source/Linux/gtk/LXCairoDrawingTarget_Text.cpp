// The cairo drawing target's text: plain strings as single lines (in cairo's font calls where they
// show them whole, else laid out by Pango), styled text through Pango laid out at its width.
#include "Linux/gtk/LXCairoDrawingTarget.h"

#include "Linux/gtk/LXPangoText.h"
#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"
#include "page/draw/GXDrawingContext.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

struct SDevice {
    double x = 0.0;
    double y = 0.0;
    double w = 0.0;
    double h = 0.0;
    bool finite = false;
};

SDevice Map(const GXDrawingContext& context, const GRect& rect) {
    const SDeviceFloatRect mapped = OSWorldToDeviceRect(context, rect);
    SDevice d;
    d.x = mapped.x;
    d.y = mapped.y;
    d.w = mapped.w;
    d.h = mapped.h;
    d.finite = std::isfinite(d.x) && std::isfinite(d.y) && std::isfinite(d.w) && std::isfinite(d.h);
    return d;
}

// A layout on the context holding the text, each run at its exact size on the target, at the device
// width (Pango units). The width is rounded to the nearest Pango unit: a box sized to its measured text
// comes back from page units a hair narrower than the text, and cut off there its last letter would
// wrap. Off the screen each glyph stands where its exact advance puts it: text printed small, each
// position rounded to a whole unit of the sheet, came out several percent wider or narrower than its
// share of the page on the screen, by the size it happened to have.
PangoLayout* MakeLayout(cairo_t* cr, const GXDrawingContext& context, const GStyledText& text,
                        double deviceWidth) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    if (!context.IsOnScreen()) {
        pango_context_set_round_glyph_positions(pango_layout_get_context(layout), FALSE);
        pango_layout_context_changed(layout);
    }
    const double width = deviceWidth * PANGO_SCALE;
    pango_layout_set_width(layout,
                           width >= 0.0 && width < INT_MAX ? static_cast<int>(std::lround(width)) : -1);
    ApplyStyleRunsToLayout(layout, text, context.GetRunSizeCorrections());
    return layout;
}

// Whether cairo's own font calls show the text whole in the font selected on the context: no
// character of a script that needs shaping or the line's direction (from Hebrew on), no combining
// mark, and a glyph of the font for every character.
bool CairoShowsWhole(cairo_t* cr, const std::wstring& text, const std::string& utf8) {
    for (wchar_t c : text)
        if (c >= 0x0590 || (c >= 0x0300 && c < 0x0370) || (c >= 0x0483 && c < 0x048A))
            return false;
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    if (cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(cr), 0.0, 0.0, utf8.c_str(),
                                         static_cast<int>(utf8.size()), &glyphs, &count, nullptr, nullptr,
                                         nullptr) != CAIRO_STATUS_SUCCESS)
        return false;
    bool whole = true;
    for (int i = 0; i < count && whole; ++i)
        whole = glyphs[i].index != 0;
    cairo_glyph_free(glyphs);
    return whole;
}

// A plain string in the font selected on the context, drawn as one line: by cairo's own font calls
// where they show it whole, else laid out by Pango as the text objects' runs are (the font's family,
// then the generic family of its kind, and for a character neither holds a font of the desktop's
// that has it, with the shaping and the direction its script needs), at the size cairo's calls give
// the font in device units, in the context's source colour. Cairo's calls alone draw such characters
// as empty boxes.
class SPlainLine {
public:
    SPlainLine(cairo_t* cr, const GXDrawingContext& context, const GFontSpec& font, const std::wstring& text)
        : fUTF8(CairoTextUTF8(text)) {
        if (CairoShowsWhole(cr, text, fUTF8))
            return;
        fLayout = pango_cairo_create_layout(cr);
        if (!context.IsOnScreen()) {
            pango_context_set_round_glyph_positions(pango_layout_get_context(fLayout), FALSE);
            pango_layout_context_changed(fLayout);
        }
        pango_layout_set_single_paragraph_mode(fLayout, TRUE);
        pango_layout_set_text(fLayout, fUTF8.c_str(), static_cast<int>(fUTF8.size()));
        PangoFontDescription* description = pango_font_description_new();
        pango_font_description_set_family(description, StyledTextFamily(font).c_str());
        pango_font_description_set_absolute_size(
            description, ClampFontSize(font.m_size * context.GetTextSizeCorrection()) * PANGO_SCALE);
        pango_font_description_set_weight(
            description, font.m_styles[GFontSpec::kStyleBold] ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_font_description_set_style(
            description, font.m_styles[GFontSpec::kStyleItalic] ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
        pango_layout_set_font_description(fLayout, description);
        pango_font_description_free(description);
    }
    ~SPlainLine() {
        if (fLayout != nullptr)
            g_object_unref(fLayout);
    }
    SPlainLine(const SPlainLine&) = delete;
    SPlainLine& operator=(const SPlainLine&) = delete;
    // The ink's width and height, and its left bearing from the line's start, in device units;
    // false (and a trace) when cairo could not measure it.
    bool InkExtents(cairo_t* cr, double& width, double& height, double* bearing) const {
        if (fLayout == nullptr) {
            cairo_text_extents_t extents;
            cairo_text_extents(cr, fUTF8.c_str(), &extents);
            if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
                GTRACE(L"The text could not be measured: " + UTF8ToWideString(fUTF8));
                return false;
            }
            width = extents.width;
            height = extents.height;
            if (bearing)
                *bearing = extents.x_bearing;
            return true;
        }
        PangoRectangle ink;
        pango_layout_line_get_extents(pango_layout_get_line_readonly(fLayout, 0), &ink, nullptr);
        width = ink.width / double(PANGO_SCALE);
        height = ink.height / double(PANGO_SCALE);
        if (bearing)
            *bearing = ink.x / double(PANGO_SCALE);
        return true;
    }
    // Draws the line with its baseline starting at the current point.
    void Show(cairo_t* cr) const {
        if (fLayout == nullptr)
            cairo_show_text(cr, fUTF8.c_str());
        else
            pango_cairo_show_layout_line(cr, pango_layout_get_line_readonly(fLayout, 0));
    }

private:
    std::string fUTF8;
    PangoLayout* fLayout = nullptr;
};

// The character position of a byte offset in the text's UTF-8 form.
uint32_t CharacterAt(const std::vector<int>& offsets, int byteIndex) {
    uint32_t position = 0;
    while (position + 1 < offsets.size() && offsets[position + 1] <= byteIndex)
        ++position;
    return position;
}

} // namespace

void LXCairoDrawingTarget::SelectFont(const GXDrawingContext& context, const GFontSpec& font) {
    cairo_select_font_face(
        fCairo, CairoTextUTF8(font.m_name).c_str(),
        font.m_styles[GFontSpec::kStyleItalic] ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
        font.m_styles[GFontSpec::kStyleBold] ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(fCairo, ClampFontSize(font.m_size * context.GetTextSizeCorrection()));
    cairo_set_source_rgba(fCairo, font.m_color.red / 65535.0, font.m_color.green / 65535.0,
                          font.m_color.blue / 65535.0, font.m_color.alpha / 65535.0);
}

GRealPoint LXCairoDrawingTarget::MeasureString(const GXDrawingContext& context, const GFontSpec& font,
                                               const std::wstring& text) {
    cairo_save(fCairo);
    SelectFont(context, font);
    double width = 10.0;
    double height = 10.0;
    SPlainLine(fCairo, context, font, text).InkExtents(fCairo, width, height, nullptr);
    cairo_restore(fCairo);
    // Ten device units of room in width; twice the ink height.
    const double w = context.DeviceLengthToWorld(width + 10.0);
    const double h = context.DeviceLengthToWorld(height) * 2.0;
    if (font.m_rotation == 0.0 || !std::isfinite(font.m_rotation))
        return GRealPoint(w, h);
    const double a = font.m_rotation * M_PI / 180.0;
    return GRealPoint(w * std::cos(a) - h * std::sin(a), w * std::sin(a) + h * std::cos(a));
}

void LXCairoDrawingTarget::DrawStringInRect(const GXDrawingContext& context, const GFontSpec& font,
                                            const std::wstring& text, const GRect& rect) {
    const SDevice r = Map(context, rect);
    if (!r.finite)
        return;
    PushClip(context, rect);
    SelectFont(context, font);
    // Of a text far longer than the rectangle could show, the part it shows: its start, end or
    // middle by the justification.
    const size_t most = static_cast<size_t>(std::clamp(4.0 * r.w, 256.0, 65536.0));
    std::wstring shown = text;
    if (shown.size() > most) {
        const size_t cut = shown.size() - most;
        shown = shown.substr(font.m_justification == 2 ? cut : font.m_justification == 1 ? cut / 2 : 0, most);
    }
    const SPlainLine line(fCairo, context, font, shown);
    double tw = 14.0;
    double th = 14.0;
    double bearing = 0.0;
    line.InkExtents(fCairo, tw, th, &bearing);
    double x = r.x;
    if (font.m_justification == 1)
        x = r.x + (r.w - tw) * 0.5;
    else if (font.m_justification == 2)
        x = r.x + r.w - tw - 4.0 - bearing; // the ink ends 4 device units before the edge
    double y = r.y + th;
    if (font.m_verticalJustification == 1)
        y = r.y + (r.h + th) * 0.5;
    else if (font.m_verticalJustification == 2)
        y = r.y + r.h;
    cairo_new_path(fCairo);
    cairo_move_to(fCairo, x, y);
    line.Show(fCairo);
    PopClip(context);
}

void LXCairoDrawingTarget::DrawRotatedString(const GXDrawingContext& context, const GFontSpec& font,
                                             const std::wstring& text, const GRealPoint& point,
                                             const GRect& clip) {
    const GRealPoint p = context.ToDevice(point);
    const double px = static_cast<float>(p.x);
    const double py = static_cast<float>(p.y);
    if (!std::isfinite(px) || !std::isfinite(py) || !std::isfinite(font.m_rotation))
        return;
    PushClip(context, clip);
    SelectFont(context, font);
    const SPlainLine line(fCairo, context, font, text);
    double tw = 12.0;
    double th = 12.0;
    line.InkExtents(fCairo, tw, th, nullptr);
    cairo_save(fCairo);
    cairo_new_path(fCairo);
    if (font.m_rotation == 0.0) {
        cairo_move_to(fCairo, px, py + th);
    } else {
        cairo_translate(fCairo, px + th, py);
        cairo_rotate(fCairo, -font.m_rotation * M_PI / 180.0);
        cairo_translate(fCairo, -(px + th), -py);
        cairo_move_to(fCairo, px + th, py);
    }
    line.Show(fCairo);
    cairo_restore(fCairo);
    PopClip(context);
}

SXFontMetrics LXCairoDrawingTarget::MeasureFont(const GXDrawingContext& context, const GFontSpec& font) {
    cairo_save(fCairo);
    SelectFont(context, font);
    cairo_font_extents_t extents;
    cairo_font_extents(fCairo, &extents);
    const bool measured = cairo_status(fCairo) == CAIRO_STATUS_SUCCESS;
    cairo_restore(fCairo);
    SXFontMetrics metrics;
    if (!measured) {
        GTRACE(L"The font could not be measured: " + font.m_name);
        return metrics;
    }
    metrics.ascent = context.DeviceLengthToWorld(extents.ascent);
    metrics.descent = context.DeviceLengthToWorld(extents.descent);
    metrics.leading =
        context.DeviceLengthToWorld(std::max(0.0, extents.height - extents.ascent - extents.descent));
    return metrics;
}

GRealPoint LXCairoDrawingTarget::MeasureStyledText(const GXDrawingContext& context, const GStyledText& text,
                                                   const GRect& rect) {
    const SDevice r = Map(context, rect);
    if (!r.finite)
        return GRealPoint();
    PangoLayout* layout = MakeLayout(fCairo, context, text, r.w);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    g_object_unref(layout);
    return GRealPoint(context.DeviceLengthToWorld(logical.width / double(PANGO_SCALE)),
                      context.DeviceLengthToWorld(logical.height / double(PANGO_SCALE)));
}

void LXCairoDrawingTarget::DrawStyledText(const GXDrawingContext& context, const GStyledText& text,
                                          const GRect& rect, const GRect& clip) {
    const SDevice r = Map(context, rect);
    if (!r.finite)
        return;
    PushClip(context, clip);
    PangoLayout* layout = MakeLayout(fCairo, context, text, r.w);
    GStyledText runs = text; // finding a run may stretch the last one
    const std::vector<int> offsets = Utf8Offsets(text.m_text);
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    double baseline = r.y;
    bool first = true;
    do {
        PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
        PangoRectangle logical;
        pango_layout_line_get_extents(line, nullptr, &logical);
        baseline += (first ? pango_layout_iter_get_baseline(iter) : logical.height) / double(PANGO_SCALE);
        first = false;
        const int32_t index = runs.FindRunIndex(CharacterAt(offsets, line->start_index));
        const int32_t justification = index >= 0 ? runs.m_runs[index].m_font.m_justification : 0;
        double x = r.x;
        if (justification == 1)
            x = r.x + r.w * 0.5 - logical.width / (2.0 * PANGO_SCALE);
        else if (justification == 2)
            x = r.x + r.w - logical.width / double(PANGO_SCALE);
        cairo_new_path(fCairo);
        cairo_move_to(fCairo, x, baseline);
        pango_cairo_show_layout_line(fCairo, line);
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    g_object_unref(layout);
    PopClip(context);
}
