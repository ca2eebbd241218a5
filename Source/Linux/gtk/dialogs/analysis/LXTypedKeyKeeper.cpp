// The keys typed into a held window: kept while the hold lasts, handed on once it ended.
#include "Linux/gtk/dialogs/analysis/LXTypedKeyKeeper.h"

#include "Linux/gtk/dialogs/LXDialog.h"
#include "Linux/gtk/dialogs/LXProgressDlg.h"
#include "core/GLongWork.h"

#include <gdk/gdkkeysyms.h>
#include <glibmm/main.h>
#include <gtk/gtk.h>
#include <gtkmm/editable.h>
#include <gtkmm/entry.h>

namespace {
// How soon a hand-on that found the window held again asks again.
constexpr unsigned kAskAgainMS = 50;
} // namespace

LXTypedKeyKeeper::LXTypedKeyKeeper(Gtk::Window& window) : fWindow(window) {
    fSnooper = gtk_key_snooper_install(&LXTypedKeyKeeper::Snoop, this);
    fFocusWatch = fWindow.signal_set_focus().connect(sigc::mem_fun(*this, &LXTypedKeyKeeper::OnFocus));
    if (auto* dialog = dynamic_cast<Gtk::Dialog*>(&fWindow))
        fHoldWatch =
            dialog->get_vbox()->signal_state_changed().connect([this](Gtk::StateType) { OnHoldChanged(); });
}

LXTypedKeyKeeper::~LXTypedKeyKeeper() {
    gtk_key_snooper_remove(fSnooper);
    fFocusWatch.disconnect();
    fHoldWatch.disconnect();
    fHandOnIdle.disconnect();
    for (GdkEvent* event : fKept)
        gdk_event_free(event);
}

bool LXTypedKeyKeeper::IsHeld() const {
    const auto* dialog = dynamic_cast<const Gtk::Dialog*>(&fWindow);
    const bool greyed = dialog != nullptr && !dialog->get_vbox()->is_sensitive();
    return greyed || GLongWork::IsRunning() || fHandOnPosted;
}

bool LXTypedKeyKeeper::IsForThisWindow(const GdkEventKey* event) const {
    if (event->window == nullptr)
        return false;
    gpointer owner = nullptr;
    gdk_window_get_user_data(gdk_window_get_toplevel(event->window), &owner);
    if (owner == nullptr || !GTK_IS_WIDGET(owner))
        return false;
    Gtk::Widget* top = Glib::wrap(GTK_WIDGET(owner));
    // The progress window of the work that holds this window, or this window itself.
    return top == &fWindow || dynamic_cast<LXProgressDlg*>(top) != nullptr;
}

gint LXTypedKeyKeeper::Snoop(GtkWidget* /*grab*/, GdkEventKey* event, gpointer self) {
    auto* keeper = static_cast<LXTypedKeyKeeper*>(self);
    // Keys are kept for a field only: typed while the field had the focus, and the window visible.
    if (keeper->fReplaying || keeper->fField == nullptr || !keeper->fWindow.get_visible())
        return FALSE;
    if (event->type != GDK_KEY_PRESS || event->keyval == GDK_Escape || !keeper->IsHeld() ||
        !keeper->IsForThisWindow(event))
        return FALSE;
    keeper->fKept.push_back(gdk_event_copy(reinterpret_cast<GdkEvent*>(event)));
    // Work too short to grey the window ends without a change of its state: the keeper looks again
    // a moment later.
    if (!keeper->fHandOnPosted) {
        keeper->fHandOnPosted = true;
        keeper->fHandOnIdle =
            Glib::signal_timeout().connect(sigc::mem_fun(*keeper, &LXTypedKeyKeeper::HandOn), kAskAgainMS);
    }
    return TRUE;
}

void LXTypedKeyKeeper::OnFocus(Gtk::Widget* widget) {
    // A focus taken by the hold (none) leaves the field as it was.
    if (widget != nullptr)
        fField = dynamic_cast<Gtk::Editable*>(widget) != nullptr ? widget : nullptr;
}

void LXTypedKeyKeeper::OnHoldChanged() {
    const auto* dialog = dynamic_cast<const Gtk::Dialog*>(&fWindow);
    if (dialog == nullptr || !dialog->get_vbox()->is_sensitive() || fHandOnPosted)
        return;
    // The hold ended inside the work's run: the keys go on once it returned to the main loop.
    fHandOnPosted = true;
    fHandOnIdle = Glib::signal_idle().connect(sigc::mem_fun(*this, &LXTypedKeyKeeper::HandOn));
}

bool LXTypedKeyKeeper::HandOn() {
    const auto* dialog = dynamic_cast<const Gtk::Dialog*>(&fWindow);
    if (GLongWork::IsRunning() || (dialog != nullptr && !dialog->get_vbox()->is_sensitive())) {
        // Still held, by work that came meanwhile: asked again a moment later. (An idle asked again
        // at once would keep the main loop's pump, which runs until nothing is pending, from ending.)
        fHandOnIdle =
            Glib::signal_timeout().connect(sigc::mem_fun(*this, &LXTypedKeyKeeper::HandOn), kAskAgainMS);
        return false;
    }
    fHandOnPosted = false;
    // The field has the focus again, its caret and selection as the hold found them.
    if (fField != nullptr && fWindow.get_focus() == nullptr && fField->is_visible() &&
        fField->is_sensitive()) {
        auto* editable = dynamic_cast<Gtk::Editable*>(fField);
        int start = 0;
        int end = 0;
        const bool selected = editable->get_selection_bounds(start, end);
        const int caret = editable->get_position();
        fField->grab_focus();
        if (selected)
            editable->select_region(start, end);
        else
            editable->select_region(caret, caret);
    }
    if (fKept.empty())
        return false;
    std::deque<GdkEvent*> keys;
    keys.swap(fKept);
    fReplaying = true;
    GdkWindow* target = fWindow.get_window() ? fWindow.get_window()->gobj() : nullptr;
    for (GdkEvent* event : keys) {
        if (target != nullptr) {
            if (event->key.window != nullptr)
                g_object_unref(event->key.window);
            event->key.window = GDK_WINDOW(g_object_ref(target));
            gtk_main_do_event(event);
        }
        gdk_event_free(event);
    }
    fReplaying = false;
    if (fAfterReplay)
        fAfterReplay();
    return false;
}
