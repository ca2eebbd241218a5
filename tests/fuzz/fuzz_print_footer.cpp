// A printed sheet's footer and layout from arbitrary input: the sheet's size and the content bounds
// from the first bytes, the footer text (any bytes, read as UTF-8) from the rest, drawn onto a cairo
// recording surface. No crash or failed internal check; the footer band lies at the sheet's bottom
// and takes at most a third of it; the fitted content lies in the rest.

#include "FuzzSupport.h"

#include "Linux/gtk/LXCairoDrawingTarget.h"
#include "Linux/gtk/LXPrintOperation.h"
#include "core/GTextUtils_Convert.h"
#include "page/draw/GXDrawingContext.h"

#include <cairo.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// A length from two bytes: 0 to 6553.5 points, so that empty and huge sheets both occur.
double Length(FuzzInput& in) {
    return ((in.Byte() << 8) | in.Byte()) / 10.0;
}

// Cairo's errors are sticky: after an error every later drawing on the context is lost.
void CheckCairo(cairo_t* cr, const char* after) {
    const cairo_status_t status = cairo_status(cr);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "fuzz_print_footer: cairo failed after %s: %s\n", after,
                     cairo_status_to_string(status));
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUpOnce();
    FuzzAbortOnFailedAssertions();
    if (size > 20000)
        return 0;
    FuzzInput in(data, size);
    const double width = Length(in);
    const double height = Length(in);
    const double left = Length(in) - 3000.0;
    const double top = Length(in) - 3000.0;
    const GRect content(left, top, left + Length(in), top + Length(in));
    const size_t textStart = size < 12 ? size : 12;
    const std::wstring footer =
        UTF8ToWideString(std::string(reinterpret_cast<const char*>(data) + textStart, size - textStart));

    cairo_surface_t* surface = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* cr = cairo_create(surface);
    {
        GXDrawingContext context;
        context.SetTarget(std::make_shared<LXCairoDrawingTarget>(cr));
        const GRect sheet(0.0, 0.0, width, height);
        GRect rest = sheet;
        LXPrintOperation::DrawPrintFooter(footer, context, rest);
        CheckCairo(cr, "the footer");
        const double band = sheet.bottom - rest.bottom;
        if (rest.top != 0.0 || rest.left != 0.0 || rest.right != width || band < 0.0 ||
            band > height / 3.0 + 1e-9)
            FuzzFail("footer band", static_cast<long long>(band), static_cast<long long>(height));
        const GRect fitted = LXPrintOperation::LayOutSheet(context, width, height, footer, content);
        if (!fitted.IsEmpty() && (fitted.top < -1e-6 || fitted.left < -1e-6 || fitted.right > width + 1e-6 ||
                                  fitted.bottom > rest.bottom + 1e-6))
            FuzzFail("fitted content", static_cast<long long>(fitted.bottom),
                     static_cast<long long>(rest.bottom));
        if (context.GetSavedStateCount() != 0)
            FuzzFail("saved states", static_cast<long long>(context.GetSavedStateCount()), 0);
        CheckCairo(cr, "the layout");
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return 0;
}
