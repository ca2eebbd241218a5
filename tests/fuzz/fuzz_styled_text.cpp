// A styled text from arbitrary input (its text on the first line, then its "StyleRun" elements) laid
// out, measured and drawn off screen through cairo and Pango: no crash, no hang, no failed internal
// check, whatever the runs, fonts, sizes and rotations hold.

#include "FuzzSupport.h"

#include "Linux/gtk/LXCairoDrawingTarget.h"
#include "core/GFileIO.h"
#include "core/GStyledText.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "page/draw/GXDrawingContext.h"
#include "page/draw/GXStPen.h"
#include "page/draw/GXStTextPen.h"

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUpOnce();
    FuzzAbortOnFailedAssertions();
    const std::wstring input = UTF8ToWideString(std::string(reinterpret_cast<const char*>(data), size));
    const size_t lineEnd = input.find(L'\n');
    GStyledText text;
    text.m_text = input.substr(0, lineEnd == std::wstring::npos ? input.size() : lineEnd);
    if (text.m_text.size() > 300)
        return 0;
    if (lineEnd != std::wstring::npos) {
        std::wistringstream in(input.substr(lineEnd + 1));
        GFileIO reader(in);
        for (int tag = reader.GetNextTag(); tag != kTagEndOfFile; tag = reader.GetNextTag())
            text.ProcessTag(reader, tag);
    }
    text.ExtendLastRun();

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 120, 80);
    cairo_t* cr = cairo_create(surface);
    {
        GXDrawingContext context;
        context.SetTarget(std::make_shared<LXCairoDrawingTarget>(cr));
        context.SetTransformation(GRect(0.0, 0.0, 1.2, 0.8), GRect(0.0, 0.0, 120.0, 80.0));
        const GRect rect(0.05, 0.05, 1.1, 0.75);
        GFontSpec font = text.m_runs.empty() ? GFontSpec() : text.m_runs.front().m_font;
        GXStTextPen pen(context, font);
        pen.OSGetStyledTextExtent(text, rect);
        pen.OSDrawStyledText(text, rect, rect);
        pen.OSGetStringExtent(text.m_text);
        pen.OSDrawStringInRect(text.m_text, rect);
        pen.OSDrawRotatedString(text.m_text, GRealPoint(0.5, 0.5), rect);
        // Cairo's errors are sticky: drawing must still work afterwards.
        if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
            std::abort();
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return 0;
}
