// GTK's colour chooser and the event pump.
#include "Linux/gtk/LXShellResponders.h"

#include "Linux/gtk/LXLaunch.h"
#include "Linux/gtk/LXPageViewServices.h"
#include "core/OSDialogs.h"
#include "core/OSServices.h"

#include <gtkmm/colorselection.h>
#include <gtkmm/main.h>

namespace {
class LXColorSelection : public Gtk::ColorSelectionDialog {
public:
    explicit LXColorSelection(GXColor& color) : fColor(color) {
        Gdk::Color preset;
        preset.set_rgb(color.red, color.green, color.blue);
        get_colorsel()->set_current_color(preset);
        signal_response().connect([this](int response) {
            if (response == Gtk::RESPONSE_OK) {
                const Gdk::Color chosen = get_colorsel()->get_current_color();
                fColor.red = chosen.get_red();
                fColor.green = chosen.get_green();
                fColor.blue = chosen.get_blue();
            }
        });
    }

private:
    GXColor& fColor;
};
} // namespace

bool RunColorSelection(GXColor& color) {
    return LaunchDialog<LXColorSelection>(color);
}

void PumpPendingEvents() {
    while (Gtk::Main::events_pending())
        Gtk::Main::iteration(false);
}

void SoundDisplayBell() {
    if (GdkDisplay* display = gdk_display_get_default())
        gdk_display_beep(display);
}

void InstallShellResponders() {
    SetColorChooser(RunColorSelection);
    SetEventPump(PumpPendingEvents);
    SetDisplayBell(SoundDisplayBell);
    SetPageViewServices(&ShellPageViewServices());
}
