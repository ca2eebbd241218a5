#pragma once
// GTK for the GUI tests: started once for the whole program, on the Xvfb display.

#include <gtkmm/main.h>

#include <chrono>
#include <thread>

inline void StartGtk() {
    static Gtk::Main* kit = [] {
        int argc = 0;
        char** argv = nullptr;
        return new Gtk::Main(argc, argv);
    }();
    (void)kit;
}

// Runs GTK's main loop for the time given, handling every event that comes.
inline void RunMainLoopFor(int milliseconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
        while (Gtk::Main::events_pending())
            Gtk::Main::iteration(false);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}
