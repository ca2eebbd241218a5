#pragma once
// The application's clipboard object: plain text and pictures go through the X11 clipboard
// selection, so other programs read what the program copies and the program pastes what they copy.
// The clipboard is claimed only when the program copies, never at start-up, so the user's clipboard
// survives a start. The page-object and data-object markups stay inside the process (see
// data/OSClipboard.h).
//
// GUI thread only. The reads wait for the clipboard's owner in a nested main loop.

#include "data/OSClipboard.h"
#include "page/OSPictureClipboard.h"

#include <cairo.h>
#include <gtk/gtk.h>

#include <string>

class LXClipboard : public OSTextClipboard {
public:
    // Installs itself as the text clipboard of the common classes.
    LXClipboard();
    ~LXClipboard() override;
    LXClipboard(const LXClipboard&) = delete;
    LXClipboard& operator=(const LXClipboard&) = delete;

    bool SetText(const std::wstring& text) override;
    // Invalid UTF-8 from another program decodes as U+FFFD.
    bool GetText(std::wstring& text) override;
    bool IsTextAvailable() override;
    void ClearText() override;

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

private:
    static void OnGetText(GtkClipboard* clipboard, GtkSelectionData* data, guint info, gpointer self);
    static void OnClear(GtkClipboard* clipboard, gpointer self);

    OSTextClipboard* fPrevious;
    PictureClipboard fPreviousPictures;
    // The text offered while this program owns the clipboard.
    std::string fText;
    bool fOwned = false;
    GdkPixbuf* fPicture = nullptr;
};
