#pragma once
// An off-screen cairo image of the given size in pixels, with a drawing context over it whose page
// units are pixelsPerUnit pixels; shared by the benchmarks that draw page objects.

#include "Linux/gtk/LXCairoDrawingTarget.h"
#include "core/GRect.h"
#include "page/draw/GXDrawingContext.h"

#include <cairo.h>
#include <memory>

namespace bench {

struct SCairoCanvas {
    SCairoCanvas(int width, int height, double pixelsPerUnit) {
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        cr = cairo_create(surface);
        context.SetTarget(std::make_shared<LXCairoDrawingTarget>(cr));
        context.SetTransformation(GRect(0.0, 0.0, width / pixelsPerUnit, height / pixelsPerUnit),
                                  GRect(0.0, 0.0, width, height));
    }
    ~SCairoCanvas() {
        context.SetTarget(nullptr);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    SCairoCanvas(const SCairoCanvas&) = delete;
    SCairoCanvas& operator=(const SCairoCanvas&) = delete;
    // Paints the whole image white.
    void Clear() {
        cairo_save(cr);
        cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
        cairo_paint(cr);
        cairo_restore(cr);
    }

    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    GXDrawingContext context;
};

} // namespace bench
