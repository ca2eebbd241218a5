#pragma once
// GTK for the GUI tests: started once for the whole program, on the Xvfb display.

#include <gtkmm/main.h>

inline void StartGtk() {
    static Gtk::Main* kit = [] {
        int argc = 0;
        char** argv = nullptr;
        return new Gtk::Main(argc, argv);
    }();
    (void)kit;
}
