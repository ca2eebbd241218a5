#pragma once
// The application's clipboard object on the X11 clipboard selection. One copy offers everything it
// put there at once: its plain text (the text targets, UTF8_STRING first), its styled text
// ("text/richtext", the program's own form), a picture of a page object (the image targets) and the
// page-object markup (kPageObjectsTarget), so that a text editor pastes the text, an image program
// the picture and another running copy of this program the objects. The clipboard is claimed only
// when the program copies, never at start-up, so the user's clipboard survives a start. The markups
// are also kept inside the process (the page's and the data world's own clipboards): a paste takes
// them from there unless another program has taken the clipboard with markup of its own.
//
// What another program offers is outside input: text that is not UTF-8 decodes as U+FFFD, and
// markup larger than a read may take (GMemoryBudget) is refused before it is decoded.
//
// GUI thread only. While this program holds the clipboard, its reads and availability tests answer
// from what it put there; otherwise they wait for the clipboard's owner in a nested main loop.

#include "data/OSClipboard.h"
#include "page/OSPageObjectsClipboard.h"
#include "page/OSPictureClipboard.h"

#include <cairo.h>
#include <gtk/gtk.h>

#include <cstddef>
#include <string>

class LXClipboard : public OSTextClipboard, public OSPageMarkupClipboard {
public:
    // The target of page-object markup (UTF-8).
    static constexpr const char* kPageObjectsTarget = "application/x-datrionpro-page-objects";
    static constexpr const char* kRichTextTarget = "text/richtext";

    // Installs itself as the text, picture and page-markup clipboard of the common classes.
    LXClipboard();
    ~LXClipboard() override;
    LXClipboard(const LXClipboard&) = delete;
    LXClipboard& operator=(const LXClipboard&) = delete;

    bool SetText(const std::wstring& text) override;
    bool SetTextUTF8(std::string&& text) override;
    // Invalid UTF-8 from another program decodes as U+FFFD.
    bool GetText(std::wstring& text) override;
    bool GetTextUTF8(std::string& text) override;
    bool IsTextAvailable() override;
    // Ends this copy's offer: the text, the styled text, the picture and the markup are no longer
    // offered (the kept markups and the last picture stay).
    void ClearText() override;
    bool SetRichText(const std::wstring& text) override;
    bool GetRichText(std::wstring& text) override;
    bool IsRichTextAvailable() override;

    void OfferPageObjectsMarkup() override;
    bool IsForeignMarkupAvailable() override;
    EClipMarkupRead GetForeignMarkup(std::wstring& markup) override;

    // Puts the picture (a 32-bit cairo image surface) on the clipboard as an image, in the colours
    // it shows: cairo's premultiplied pixels become a pixbuf of straight red, green, blue and alpha
    // that owns its pixels. True when the clipboard took it; other surfaces are refused.
    bool SetImage(cairo_surface_t* surface);
    // The clipboard's image, or null when it offers none (the caller owns the reference).
    GdkPixbuf* GetImage();
    bool IsImageAvailable();
    // The pixbuf of the last picture copied, or null (held until the next copy).
    GdkPixbuf* GetCopiedImage() const { return fPicture; }
    // A new pixbuf with the surface's pixels, un-premultiplied; null for another kind of surface.
    static GdkPixbuf* PixbufFromSurface(cairo_surface_t* surface);
    // Whether this program holds the clipboard with a copy of its own.
    bool IsOwner() const { return fOwned; }
    // How many times a reader, this program or another, was handed what this program offers.
    size_t GetServedRequests() const { return fServed; }

private:
    enum : guint { kInfoText = 1, kInfoRichText, kInfoImage, kInfoMarkup };
    // Claims the clipboard with the targets of everything this copy holds.
    bool Publish();
    static void OnGet(GtkClipboard* clipboard, GtkSelectionData* data, guint info, gpointer self);
    static void OnClear(GtkClipboard* clipboard, gpointer self);
    // The bytes the clipboard's owner offers for the target; false when it offers none.
    static bool ReadTarget(const char* target, std::string& bytes);

    OSTextClipboard* fPrevious;
    OSPageMarkupClipboard* fPreviousMarkup;
    PictureClipboard fPreviousPictures;
    // What the copy offers while this program owns the clipboard.
    bool fHasText = false;
    std::string fText;
    std::string fRichText;
    bool fOffersPicture = false;
    bool fOffersMarkup = false;
    bool fOwned = false;
    // Set while this program claims the clipboard again: the claim ends the previous one, whose
    // clear handler must keep what the new claim offers.
    bool fClaiming = false;
    GdkPixbuf* fPicture = nullptr;
    size_t fServed = 0;
};
