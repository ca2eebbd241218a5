#pragma once
// For the benchmarks that build the GTK menus: the resource texts and the menu definitions of the
// source tree's support folder, and the program's main.

#include "app/GDynamicMenus.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"

#include <benchmark/benchmark.h>
#include <gtk/gtk.h>
#include <gtkmm/main.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace bench {

// Reads the English resource texts and the menu file; the definitions for a menu manager.
inline std::unique_ptr<GDynamicMenus> ReadShellTextsAndMenus() {
    const std::string folder = std::string(DP_SOURCE_DIR) + "/Source/Support/";
    for (const char* file :
         {"en-US/LocalizableStrings.txt", "en-US/EnglishStrings.txt", "en-US/UserSettings.txt"})
        ReadStringsFromFile(UTF8ToWideString(folder + file));
    std::ifstream in(folder + "LanguageIndependent/Menus.xml");
    std::stringstream bytes;
    bytes << in.rdbuf();
    auto definitions = std::make_unique<GDynamicMenus>();
    std::wistringstream stream(UTF8ToWideString(bytes.str()));
    definitions->ReadMenus(stream);
    return definitions;
}

// Runs the benchmarks under GTK; release lets go of what they built while GTK is still there.
// Without a display nothing is measured.
template <class Release> int RunGtkBenchmarks(int argc, char** argv, Release release) {
    if (!gtk_init_check(&argc, &argv))
        return 0;
    Gtk::Main kit(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    release();
    return 0;
}

} // namespace bench
