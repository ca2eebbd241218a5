#pragma once
// The launch pattern of every dialog: build the GTK dialog in the launcher's scope with the caller's
// arguments, run it modally, destroy it (also when the run throws), and answer true exactly when it
// ended with OK (-5). Cancel (-6), closing the window and any other response answer false.

#include <gtkmm/dialog.h>

#include <utility>

template <class TDialog, class... TArgs> bool LaunchDialog(TArgs&&... args) {
    TDialog dialog(std::forward<TArgs>(args)...);
    return dialog.run() == Gtk::RESPONSE_OK;
}
