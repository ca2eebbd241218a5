// The application's clipboard object on the X11 clipboard selection.
#include "Linux/gtk/LXClipboard.h"

#include "Linux/gtk/LXCairoDrawingTarget.h"
#include "core/GTextUtils_Convert.h"

#include <gtkmm/clipboard.h>

#include <algorithm>
#include <cstdint>
#include <utility>

LXClipboard::LXClipboard() : fPrevious(SetTextClipboard(this)) {
    fPreviousPictures = SetPictureClipboard([this](const GXOffscreenImage& picture) {
        const auto* image = dynamic_cast<const LXCairoImage*>(&picture);
        return image != nullptr && SetImage(image->GetSurface());
    });
}

LXClipboard::~LXClipboard() {
    ClearText();
    SetPictureClipboard(std::move(fPreviousPictures));
    if (fPicture != nullptr)
        g_object_unref(fPicture);
    SetTextClipboard(fPrevious);
}

void LXClipboard::OnGetText(GtkClipboard* /*clipboard*/, GtkSelectionData* data, guint /*info*/,
                            gpointer self) {
    const std::string& text = static_cast<LXClipboard*>(self)->fText;
    gtk_selection_data_set_text(data, text.c_str(), static_cast<gint>(text.size()));
}

void LXClipboard::OnClear(GtkClipboard* /*clipboard*/, gpointer self) {
    auto* clipboard = static_cast<LXClipboard*>(self);
    clipboard->fOwned = false;
    clipboard->fText.clear();
}

bool LXClipboard::SetText(const std::wstring& text) {
    // Offered as UTF8_STRING and the other text targets until another owner takes the clipboard.
    GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
    GtkTargetList* list = gtk_target_list_new(nullptr, 0);
    gtk_target_list_add_text_targets(list, 0);
    gint count = 0;
    GtkTargetEntry* targets = gtk_target_table_new_from_list(list, &count);
    const bool taken = gtk_clipboard_set_with_data(clipboard, targets, static_cast<guint>(count), &OnGetText,
                                                   &OnClear, this) != FALSE;
    gtk_target_table_free(targets, count);
    gtk_target_list_unref(list);
    if (taken) {
        // Set after the claim: taking the clipboard from ourselves runs the clear handler first.
        fText = WideToUTF8String(text);
        fOwned = true;
        gtk_clipboard_set_can_store(clipboard, nullptr, 0);
    }
    return taken;
}

bool LXClipboard::GetText(std::wstring& text) {
    // The raw bytes of UTF8_STRING: GTK's own text reading drops a text that is not valid UTF-8.
    Glib::RefPtr<Gtk::Clipboard> clipboard = Gtk::Clipboard::get(GDK_SELECTION_CLIPBOARD);
    // With no owner of the clipboard there is no selection data at all (GTK answers null).
    if (GtkSelectionData* data = gtk_clipboard_wait_for_contents(
            clipboard->gobj(), gdk_atom_intern_static_string("UTF8_STRING"))) {
        const gint length = gtk_selection_data_get_length(data);
        const guchar* bytes = gtk_selection_data_get_data(data);
        const bool read = length >= 0 && bytes != nullptr;
        if (read)
            text = UTF8ToWideString(
                std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length)));
        gtk_selection_data_free(data);
        if (read)
            return true;
    }
    if (!clipboard->wait_is_text_available())
        return false;
    text = UTF8ToWideString(clipboard->wait_for_text());
    return true;
}

bool LXClipboard::IsTextAvailable() {
    return Gtk::Clipboard::get(GDK_SELECTION_CLIPBOARD)->wait_is_text_available();
}

void LXClipboard::ClearText() {
    // Only a clipboard this program holds is given up; another program's text stays.
    if (fOwned)
        gtk_clipboard_clear(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
    fOwned = false;
    fText.clear();
}

GdkPixbuf* LXClipboard::PixbufFromSurface(cairo_surface_t* surface) {
    if (surface == nullptr || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32)
        return nullptr;
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* pixels = cairo_image_surface_get_data(surface);
    if (pixels == nullptr || width <= 0 || height <= 0)
        return nullptr;
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, width, height);
    if (pixbuf == nullptr)
        return nullptr;
    guchar* out = gdk_pixbuf_get_pixels(pixbuf);
    const int outStride = gdk_pixbuf_get_rowstride(pixbuf);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(pixels + static_cast<size_t>(y) * stride);
        guchar* target = out + static_cast<size_t>(y) * outStride;
        for (int x = 0; x < width; ++x, target += 4) {
            // A native-endian word: alpha in the top byte, then red, green and blue, each already
            // multiplied by alpha.
            const uint32_t pixel = row[x];
            const uint32_t alpha = pixel >> 24;
            uint32_t channel[3] = {(pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF};
            for (uint32_t& c : channel)
                c = alpha == 0 ? 0 : std::min<uint32_t>(255, (c * 255 + alpha / 2) / alpha);
            target[0] = static_cast<guchar>(channel[0]);
            target[1] = static_cast<guchar>(channel[1]);
            target[2] = static_cast<guchar>(channel[2]);
            target[3] = static_cast<guchar>(alpha);
        }
    }
    return pixbuf;
}

bool LXClipboard::SetImage(cairo_surface_t* surface) {
    GdkPixbuf* pixbuf = PixbufFromSurface(surface);
    if (pixbuf == nullptr)
        return false;
    if (fPicture != nullptr)
        g_object_unref(fPicture);
    fPicture = pixbuf;
    // GTK serves the image in the formats it can write and becomes the clipboard's owner: the text
    // this program offered is given up.
    gtk_clipboard_set_image(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), fPicture);
    return true;
}

GdkPixbuf* LXClipboard::GetImage() {
    return gtk_clipboard_wait_for_image(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
}

bool LXClipboard::IsImageAvailable() {
    return gtk_clipboard_wait_is_image_available(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD)) != FALSE;
}
