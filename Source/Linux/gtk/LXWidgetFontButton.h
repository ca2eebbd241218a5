#pragma once
// GTK's font button with the five definite flags of a font edited for several objects at once
// (family, size, bold, italic, underline): a flag is false when the objects differ in it. The font
// travels as the button's font name: the family, the style words of IDSX_LINUX_BOLD,
// IDSX_LINUX_ITALIC and IDSX_LINUX_UNDERLINE (each text carries its own leading blank), one blank and
// the size; a font with any mixed property shows IDSX_LINUX_FONT_INDETERMINATE and no size or style.

#include "core/OSDialogControls.h"

#include <gtkmm/fontbutton.h>

class LXWidgetFontButton : public Gtk::FontButton {
public:
    LXWidgetFontButton() = default;

    void SetFont(const SFontButtonFont& font);
    // The font read back from the button's font name with the stored definite flags.
    SFontButtonFont GetFont() const;

    // Family, size, bold, italic, underline.
    bool m_definite[5] = {true, true, true, true, true};

protected:
    // The user picked a font in the chooser: every property is known again, and the button shows
    // its size and style.
    void on_font_set() override;
    // Opens the chooser; its OK takes the size its size field shows, as typed, however the field was
    // left (GTK's chooser takes a typed size only on Enter). A size the field does not take (letters,
    // none, a fraction, one past the largest a text draws) is refused with a word naming the field and
    // what it takes, at OK and when the field is left with Enter or Tab, the chooser staying open on it.
    void on_clicked() override;

public:
    // The largest size in points the size field takes: the largest a text draws.
    static constexpr double kLargestTypedSize = 4096.0;

private:
    static GtkWidget* SizeEntry(GtkWidget* chooser);
    // What is told of the size field's text; empty when the field takes it.
    static std::wstring SizeRefusal(GtkWidget* chooser, GtkWidget* entry);
    // Tells it and puts the focus on the field; false when the field takes its text.
    static bool SizeRefused(GtkWidget* chooser, GtkWidget* entry);
    // The field left: a size it takes becomes the chooser's; any other text stays as typed.
    static void TakeSizeOnLeaving(GtkWidget* chooser, GtkWidget* entry);
    void OnChooserOK(GtkWidget* chooser);
    void TakeTypedSize(GtkWidget* chooser);
    bool fTakingTypedSize = false;
    bool fTakingChooserOK = false;
    gulong fChooserOK = 0; // the button's own handler of the chooser's OK
};

// The font name for the font (all properties definite) and the font read from a name. A name
// without a blank has no size part: all of it is the family and the size reads 0.
std::wstring ComposeFontButtonName(const SFontButtonFont& font);
SFontButtonFont ParseFontButtonName(const std::wstring& name);
