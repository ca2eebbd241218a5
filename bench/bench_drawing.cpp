// Drawing on cairo through the page layer's pens and text pens against bare cairo and Pango calls
// on the same image surface: a 1,000,000-point polyline, 100,000 string measurements and 10,000
// styled texts.
#include "BenchSupport.h"

#include "Linux/gtk/LXCairoDrawingTarget.h"
#include "core/GFontSpec.h"
#include "core/GStyledText.h"
#include "page/draw/GXDrawingContext.h"
#include "page/draw/GXStPen.h"
#include "page/draw/GXStTextPen.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <memory>

namespace {

// Times each page-layer drawing path beside a loop of bare cairo or Pango calls, so the gap
// between the two results shows what the layer costs. Every benchmark sets up its own surface
// before the timed loop, while the pens are made and destroyed inside it and so count towards the
// time. Nothing clears the surface between iterations, so new output lands on top of the old. The
// side serves as both pixel size and page extent, which keeps page units and pixels equal.
constexpr int kSide = 1000;
constexpr int kPoints = 1000000;

struct SSurface {
    SSurface() {
        // The default text style reads its settings from the string tables.
        static const bool kStrings = [] {
            // Runs as the initialiser of a function-local static, so the first surface in the
            // process reads the files and later ones skip it.
            bench::ReadEnglishStringFiles(
                {"EnglishStrings.txt", "LocalizableStrings.txt", "UserSettings.txt"});
            return true;
        }();
        (void)kStrings;
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSide, kSide);
        cr = cairo_create(surface);
        context.SetTarget(std::make_shared<LXCairoDrawingTarget>(cr));
        // Page units of 1/100 inch at 100 pixels per inch: one device unit each.
        context.SetTransformation(GRect(0.0, 0.0, kSide, kSide), GRect(0.0, 0.0, kSide, kSide));
    }
    ~SSurface() {
        // The context is a member and is destroyed only after this body ends, so it lets go of its
        // target here, while the cairo context under it still exists.
        context.SetTarget(nullptr);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    cairo_surface_t* surface;
    cairo_t* cr;
    GXDrawingContext context;
};

// Swings between 100 and 900, inside the 1000-pixel side. One wave takes about 6283 points, so the
// full trace has about 159 waves; point 1571 is close to the first crest, at 900.
double TraceY(int i) {
    return 500.0 + 400.0 * std::sin(i * 0.001);
}

GFontSpec Font() {
    GFontSpec font;
    font.m_name = L"DejaVu Sans";
    font.m_size = 12;
    return font;
}

void BM_PolylineThroughPen(benchmark::State& state) {
    SSurface s;
    for (auto _ : state) {
        // The pen's scope ends within the iteration, so the work of its destructor is timed too;
        // no call here strokes the line explicitly, as the bare loop does.
        GXStPen pen(s.context, GXColor(0, 0, 65535), 0.0, 1, GXColor(), true);
        pen.OSMoveTo(0.0, TraceY(0));
        // Starts at 1 because point 0 was the move. The step is 1000 / 1000000 = 0.001, so point
        // 500000 is at x = 500; without the cast to double the integer division would give 0.
        for (int i = 1; i < kPoints; ++i)
            pen.OSLineTo(i * (double(kSide) / kPoints), TraceY(i));
    }
}
BENCHMARK(BM_PolylineThroughPen)->Unit(benchmark::kMillisecond);

void BM_PolylineBareCairo(benchmark::State& state) {
    SSurface s;
    for (auto _ : state) {
        cairo_save(s.cr);
        cairo_set_source_rgb(s.cr, 0.0, 0.0, 1.0);
        cairo_set_line_width(s.cr, 1.0);
        cairo_move_to(s.cr, 0.0, static_cast<float>(TraceY(0)));
        for (int i = 1; i < kPoints; ++i)
            cairo_line_to(s.cr, static_cast<float>(i * (double(kSide) / kPoints)),
                          static_cast<float>(TraceY(i)));
        // Stroking also empties the current path. Without that, each iteration would add another
        // million points to the path of the one before.
        cairo_stroke(s.cr);
        cairo_restore(s.cr);
    }
}
BENCHMARK(BM_PolylineBareCairo)->Unit(benchmark::kMillisecond);

void BM_StringExtentThroughTextPen(benchmark::State& state) {
    SSurface s;
    for (auto _ : state) {
        GXStTextPen pen(s.context, Font());
        for (int i = 0; i < 100000; ++i)
            benchmark::DoNotOptimize(pen.OSGetStringExtent(L"Temperature (°C)"));
    }
}
BENCHMARK(BM_StringExtentThroughTextPen)->Unit(benchmark::kMillisecond);

void BM_StringExtentBareCairo(benchmark::State& state) {
    SSurface s;
    // The font is chosen once, outside the timed loop, whereas the text pen benchmark builds its
    // font and pen in every iteration and spreads that over 100,000 measurements.
    cairo_select_font_face(s.cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(s.cr, 12.0);
    cairo_text_extents_t extents;
    for (auto _ : state)
        for (int i = 0; i < 100000; ++i) {
            cairo_text_extents(s.cr, "Temperature (°C)", &extents);
            benchmark::DoNotOptimize(extents.width);
        }
}
BENCHMARK(BM_StringExtentBareCairo)->Unit(benchmark::kMillisecond);

void BM_StyledTextThroughTextPen(benchmark::State& state) {
    SSurface s;
    GStyledText text;
    text.SetText(L"Velocity of the cart on the ramp, first run", Font());
    const GRect rect(10.0, 10.0, 210.0, 110.0);
    for (auto _ : state) {
        GXStTextPen pen(s.context, Font());
        for (int i = 0; i < 10000; ++i)
            pen.OSDrawStyledText(text, rect, rect);
    }
}
BENCHMARK(BM_StyledTextThroughTextPen)->Unit(benchmark::kMillisecond);

void BM_StyledTextBarePango(benchmark::State& state) {
    SSurface s;
    for (auto _ : state)
        for (int i = 0; i < 10000; ++i) {
            PangoLayout* layout = pango_cairo_create_layout(s.cr);
            pango_layout_set_text(layout, "Velocity of the cart on the ramp, first run", -1);
            // Pango takes widths in its own units, PANGO_SCALE to a device unit; 200 matches the
            // rectangle of the text pen benchmark, which runs from 10 to 210.
            pango_layout_set_width(layout, 200 * PANGO_SCALE);
            PangoFontDescription* description = pango_font_description_from_string("DejaVu Sans 12");
            pango_layout_set_font_description(layout, description);
            // The layout keeps its own copy of the description, so this one can be freed before
            // the text is shown.
            pango_font_description_free(description);
            cairo_move_to(s.cr, 10.0, 10.0);
            pango_cairo_show_layout(s.cr, layout);
            // Drops the sole reference to the layout; otherwise every iteration would leave 10,000
            // of them behind.
            g_object_unref(layout);
        }
}
BENCHMARK(BM_StyledTextBarePango)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
