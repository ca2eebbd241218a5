// Image files decoded by GdkPixbuf into cairo image surfaces.
#include "Linux/gtk/LXImageLoader.h"

#include "Linux/gtk/LXCairoDrawingTarget.h"
#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"
#include "page/draw/GXBitmap.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gdk/gdkcairo.h>

// Decodes an image file with GdkPixbuf and paints it into a cairo ARGB32 surface held by the
// returned image; InstallImageLoader makes this function the one that bitmaps load through. The
// two sizes start at 0 and are set only after the surface has proved good, so a caller that gets
// null also gets 0 by 0.
std::shared_ptr<GXOffscreenImage> LoadImageFile(const std::wstring& path, int32_t& width, int32_t& height) {
    width = 0;
    height = 0;
    GError* error = nullptr;
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file(WideToUTF8String(path).c_str(), &error);
    if (!pixbuf) {
        GTRACE(L"The image " + path + L" could not be read: " +
               UTF8ToWideString(error ? error->message : ""));
        if (error)
            g_error_free(error);
        return nullptr;
    }
    const int w = gdk_pixbuf_get_width(pixbuf);
    const int h = gdk_pixbuf_get_height(pixbuf);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    auto image = std::make_shared<LXCairoImage>(surface);
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        cairo_t* cr = cairo_create(surface);
        gdk_cairo_set_source_pixbuf(cr, pixbuf, 0.0, 0.0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
    }
    g_object_unref(pixbuf);
    // Cairo answers a failed creation with a surface in an error state, not with null, so the
    // status tells the failure. The pixbuf is released above this check, so that both outcomes
    // free it.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        GTRACE(L"The image " + path + L" is too large.");
        return nullptr;
    }
    width = w;
    height = h;
    return image;
}

void InstallImageLoader() {
    SetImageLoader(LoadImageFile);
}
