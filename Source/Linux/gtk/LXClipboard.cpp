// The application's clipboard object on the X11 clipboard selection: one offer per copy.
#include "Linux/gtk/LXClipboard.h"

#include "Linux/gtk/LXCairoDrawingTarget.h"
#include "core/GMemoryBudget.h"
#include "core/GTextUtils_Convert.h"
#include "page/GPage.h"

#include <gtkmm/clipboard.h>

#include <algorithm>
#include <cstdint>
#include <utility>

// Every setter stores its form of the copy (text, styled text, a pixbuf or the markup flag) and
// calls Publish(), which claims the CLIPBOARD selection anew with targets for everything held. No
// bytes move then: GTK calls OnGet() when a reader asks for a target and OnClear() when a claim
// ends. While fOwned is set, most readers answer from the members; otherwise they ask the
// selection's owner through GTK. The constructor registers the object as the process's text,
// markup and picture clipboard and keeps what was registered before, which the destructor puts
// back.
LXClipboard::LXClipboard()
    : fPrevious(SetTextClipboard(this)), fPreviousMarkup(SetPageMarkupClipboard(this)) {
    // The lambda captures this object, so the destructor has to replace it. A picture that is not
    // an LXCairoImage is refused with false.
    fPreviousPictures = SetPictureClipboard([this](const GXOffscreenImage& picture) {
        const auto* image = dynamic_cast<const LXCairoImage*>(&picture);
        return image != nullptr && SetImage(image->GetSurface());
    });
}

LXClipboard::~LXClipboard() {
    // The claim goes first, while the members are still whole: GTK holds this object as the
    // callback data of OnGet() and OnClear().
    ClearText();
    SetPictureClipboard(std::move(fPreviousPictures));
    // ClearText() withdraws only the offer, so the reference to the last pixbuf is still held
    // here.
    if (fPicture != nullptr)
        g_object_unref(fPicture);
    SetPageMarkupClipboard(fPreviousMarkup);
    SetTextClipboard(fPrevious);
}

// A new claim replaces the old one entirely, so the list is rebuilt from all the members each
// time: SetText() followed by SetRichText() ends with both kinds of target on offer. Returns false
// when there is nothing to offer or GTK refuses the claim.
bool LXClipboard::Publish() {
    GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
    GtkTargetList* list = gtk_target_list_new(nullptr, 0);
    // The flag, not the string, decides, so an empty text still counts as text. Styled text has no
    // flag and is offered only when it is not empty.
    if (fHasText)
        gtk_target_list_add_text_targets(list, kInfoText);
    if (!fRichText.empty())
        gtk_target_list_add(list, gdk_atom_intern_static_string(kRichTextTarget), 0, kInfoRichText);
    // TRUE limits the targets to image formats that gdk-pixbuf can write, since OnGet() has to
    // encode the picture in whichever one is asked for.
    if (fOffersPicture && fPicture != nullptr)
        gtk_target_list_add_image_targets(list, kInfoImage, TRUE);
    if (fOffersMarkup)
        gtk_target_list_add(list, gdk_atom_intern_static_string(kPageObjectsTarget), 0, kInfoMarkup);
    gint count = 0;
    GtkTargetEntry* targets = gtk_target_table_new_from_list(list, &count);
    bool taken = false;
    if (count > 0) {
        // The flag surrounds just this call because GTK runs the earlier claim's OnClear() inside
        // it.
        fClaiming = true;
        taken = gtk_clipboard_set_with_data(clipboard, targets, static_cast<guint>(count), &OnGet, &OnClear,
                                            this) != FALSE;
        fClaiming = false;
    }
    gtk_target_table_free(targets, count);
    gtk_target_list_unref(list);
    fOwned = taken;
    // Null with a count of zero lets a clipboard manager store all the targets offered.
    if (taken)
        gtk_clipboard_set_can_store(clipboard, nullptr, 0);
    return taken;
}

// The info number is the one Publish() attached to the requested target; it selects the member to
// send. A case that sets nothing leaves the request unanswered.
void LXClipboard::OnGet(GtkClipboard* /*clipboard*/, GtkSelectionData* data, guint info, gpointer self) {
    auto* clipboard = static_cast<LXClipboard*>(self);
    ++clipboard->fServed;
    // The 8 is the unit size in bits. GTK copies the bytes during the call, so a temporary string
    // may be passed.
    const auto give = [data](const std::string& bytes) {
        gtk_selection_data_set(data, gtk_selection_data_get_target(data), 8,
                               reinterpret_cast<const guchar*>(bytes.data()),
                               static_cast<gint>(bytes.size()));
    };
    switch (info) {
    case kInfoText:
        // GTK converts the UTF-8 text to the encoding of whichever text target was requested.
        gtk_selection_data_set_text(data, clipboard->fText.c_str(),
                                    static_cast<gint>(clipboard->fText.size()));
        break;
    case kInfoRichText:
        give(clipboard->fRichText);
        break;
    case kInfoImage:
        if (clipboard->fPicture != nullptr)
            gtk_selection_data_set_pixbuf(data, clipboard->fPicture);
        break;
    case kInfoMarkup:
        // Made when asked: most copies are never pasted into another program.
        give(GetPageObjectsMarkupUTF8OnClipboard());
        break;
    default:
        break;
    }
}

// Runs when a claim ends, for instance because another program copied. It drops the offer but
// keeps fPicture, which GetCopiedImage() still returns.
void LXClipboard::OnClear(GtkClipboard* /*clipboard*/, gpointer self) {
    auto* clipboard = static_cast<LXClipboard*>(self);
    if (clipboard->fClaiming)
        return;
    clipboard->fOwned = false;
    clipboard->fHasText = false;
    clipboard->fText.clear();
    clipboard->fRichText.clear();
    clipboard->fOffersPicture = false;
    clipboard->fOffersMarkup = false;
}

// Stored as UTF-8, the form OnGet() sends. Other forms already on offer stay beside the new text
// until ClearText() or OnClear() drops them.
bool LXClipboard::SetText(const std::wstring& text) {
    fText = WideToUTF8String(text);
    fHasText = true;
    return Publish();
}

// Takes over the caller's string without converting or checking it.
bool LXClipboard::SetTextUTF8(std::string&& text) {
    fText = std::move(text);
    fHasText = true;
    return Publish();
}

// On failure the caller's bytes stay unchanged. An empty answer with a valid data pointer is a
// success and gives an empty string.
bool LXClipboard::ReadTarget(const char* target, std::string& bytes) {
    // With no owner of the clipboard there is no selection data at all (GTK answers null).
    GtkSelectionData* data = gtk_clipboard_wait_for_contents(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD),
                                                             gdk_atom_intern(target, FALSE));
    if (data == nullptr)
        return false;
    // GTK marks a conversion the owner refused with a negative length, so the sign is tested
    // before the cast to size_t.
    const gint length = gtk_selection_data_get_length(data);
    const guchar* raw = gtk_selection_data_get_data(data);
    const bool read = length >= 0 && raw != nullptr;
    if (read)
        bytes.assign(reinterpret_cast<const char*>(raw), static_cast<size_t>(length));
    gtk_selection_data_free(data);
    return read;
}

bool LXClipboard::GetText(std::wstring& text) {
    // While this program holds the clipboard, the text it offers is the one it put there.
    if (fOwned && fHasText) {
        text = UTF8ToWideString(fText);
        return true;
    }
    // The raw bytes of UTF8_STRING: GTK's own text reading drops a text that is not valid UTF-8.
    std::string bytes;
    if (ReadTarget("UTF8_STRING", bytes)) {
        text = UTF8ToWideString(bytes);
        return true;
    }
    // Reached when the owner has no UTF8_STRING; GTK then tries the other text targets and
    // converts the result to UTF-8.
    Glib::RefPtr<Gtk::Clipboard> clipboard = Gtk::Clipboard::get(GDK_SELECTION_CLIPBOARD);
    if (!clipboard->wait_is_text_available())
        return false;
    text = UTF8ToWideString(clipboard->wait_for_text());
    return true;
}

// Follows the same steps as GetText() but does not decode, so invalid UTF-8 read through
// ReadTarget() reaches the caller as it is.
bool LXClipboard::GetTextUTF8(std::string& text) {
    if (fOwned && fHasText) {
        text = fText;
        return true;
    }
    if (ReadTarget("UTF8_STRING", text))
        return true;
    Glib::RefPtr<Gtk::Clipboard> clipboard = Gtk::Clipboard::get(GDK_SELECTION_CLIPBOARD);
    if (!clipboard->wait_is_text_available())
        return false;
    text = clipboard->wait_for_text();
    return true;
}

bool LXClipboard::IsTextAvailable() {
    if (fOwned)
        return fHasText;
    return Gtk::Clipboard::get(GDK_SELECTION_CLIPBOARD)->wait_is_text_available();
}

// The members are reset here too, so the object ends up empty even when it owned nothing. fPicture
// stays.
void LXClipboard::ClearText() {
    // Only a clipboard this program holds is given up; another program's offer stays.
    if (fOwned)
        gtk_clipboard_clear(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
    fOwned = false;
    fHasText = false;
    fText.clear();
    fRichText.clear();
    fOffersPicture = false;
    fOffersMarkup = false;
}

// An empty text takes the styled target out of the next claim.
bool LXClipboard::SetRichText(const std::wstring& text) {
    fRichText = WideToUTF8String(text);
    return Publish();
}

// Empty styled text counts as none, whether it is this program's or another's.
bool LXClipboard::GetRichText(std::wstring& text) {
    std::string bytes;
    if (fOwned)
        bytes = fRichText;
    else if (!ReadTarget(kRichTextTarget, bytes))
        return false;
    if (bytes.empty())
        return false;
    text = UTF8ToWideString(bytes);
    return true;
}

bool LXClipboard::IsRichTextAvailable() {
    if (fOwned)
        return !fRichText.empty();
    return gtk_clipboard_wait_is_target_available(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD),
                                                  gdk_atom_intern_static_string(kRichTextTarget)) != FALSE;
}

// Only a flag is set; OnGet() fetches the markup at paste time, so a reader gets what the page
// clipboard holds at that moment.
void LXClipboard::OfferPageObjectsMarkup() {
    fOffersMarkup = true;
    Publish();
}

bool LXClipboard::IsForeignMarkupAvailable() {
    // While this program holds the clipboard, the markup it kept is the one offered.
    if (fOwned)
        return false;
    return gtk_clipboard_wait_is_target_available(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD),
                                                  gdk_atom_intern_static_string(kPageObjectsTarget)) != FALSE;
}

// The output is written only for kRead. No data, or an empty answer, gives kNone.
EClipMarkupRead LXClipboard::GetForeignMarkup(std::wstring& markup) {
    if (fOwned)
        return EClipMarkupRead::kNone;
    GtkSelectionData* data = gtk_clipboard_wait_for_contents(
        gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), gdk_atom_intern_static_string(kPageObjectsTarget));
    if (data == nullptr)
        return EClipMarkupRead::kNone;
    EClipMarkupRead read = EClipMarkupRead::kNone;
    const gint length = gtk_selection_data_get_length(data);
    const guchar* bytes = gtk_selection_data_get_data(data);
    if (length > 0 && bytes != nullptr) {
        // The decoded text takes a wide character for each byte at the most, beside the bytes.
        GMemoryBudget budget;
        // With the four-byte wchar_t of Linux, 1,000,000 bytes are charged as 5,000,000. Widening
        // to 64 bits first keeps the product from overflowing.
        if (!budget.Charge(static_cast<uint64_t>(length) * (1 + sizeof(wchar_t)))) {
            read = EClipMarkupRead::kTooLarge;
        } else {
            markup = UTF8ToWideString(
                std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length)));
            read = EClipMarkupRead::kRead;
        }
    }
    gtk_selection_data_free(data);
    return read;
}

GdkPixbuf* LXClipboard::PixbufFromSurface(cairo_surface_t* surface) {
    if (surface == nullptr || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32)
        return nullptr;
    // Drawing still pending in cairo must reach the pixel memory before it is read directly.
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
    // Rows may be padded in either buffer, so each one advances by its own stride and not by width
    // * 4.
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
            // Adding alpha / 2 rounds to nearest: alpha 128 with a stored red of 64 gives (16320 +
            // 64) / 128 = 128. Zero alpha would divide by zero, and the cap at 255 covers a
            // channel larger than its alpha.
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

// The new pixbuf is made before the old one is released, so a refused surface leaves the earlier
// picture and its offer as they were.
bool LXClipboard::SetImage(cairo_surface_t* surface) {
    GdkPixbuf* pixbuf = PixbufFromSurface(surface);
    if (pixbuf == nullptr)
        return false;
    if (fPicture != nullptr)
        g_object_unref(fPicture);
    fPicture = pixbuf;
    fOffersPicture = true;
    return Publish();
}

// Takes no shortcut through fPicture: even this program's own picture comes back through OnGet()
// as a new pixbuf.
GdkPixbuf* LXClipboard::GetImage() {
    return gtk_clipboard_wait_for_image(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
}

bool LXClipboard::IsImageAvailable() {
    if (fOwned)
        return fOffersPicture && fPicture != nullptr;
    return gtk_clipboard_wait_is_image_available(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD)) != FALSE;
}
