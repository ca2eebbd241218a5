// Checks that the layers stay one-way: every source folder includes only the folders below it, and
// no platform-neutral file includes a GUI header.
//
// The stack: Common + core <- data <- page, collect (devices under collect) <- app <- dialogs <-
// Linux/gtk. The platform layer (Source/Linux) holds the headless bodies of the OS functions that any
// layer declares, so it may include every layer but the GTK shell. The stand-in for the closed
// device libraries sits under everything, as those libraries would.
#include "SourceTree.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Folder prefixes (relative to the source tree, then to the include root) and their layers, the
// more specific prefix first. A library's rooms (Source/page/graph, Source/Linux/gtk/dialogs) belong
// to its layer, so they include one another freely.
const std::vector<std::pair<std::string, std::string>> kFolderLayers = {
    {"Common/", "core"},
    {"Source/core/", "core"},
    {"Source/devices/standin/", "standin"},
    {"Source/devices/", "devices"},
    {"Source/data/", "data"},
    {"Source/page/", "page"},
    {"Source/collect/", "collect"},
    {"Source/app/", "app"},
    {"Source/dialogs/", "dialogs"},
    {"Source/Linux/gtk/", "gtk"},
    {"Source/Linux/", "platform"},
};

const std::vector<std::pair<std::string, std::string>> kIncludeLayers = {
    {"core/", "core"},     {"devices/standin/", "standin"}, {"devices/", "devices"}, {"data/", "data"},
    {"page/", "page"},     {"collect/", "collect"},         {"app/", "app"},         {"dialogs/", "dialogs"},
    {"Linux/gtk/", "gtk"}, {"Linux/", "platform"},
};

// The layers each layer may include (itself included).
const std::map<std::string, std::set<std::string>> kAllowed = {
    {"standin", {"standin"}},
    {"core", {"core", "standin"}},
    {"data", {"core", "standin", "data"}},
    {"devices", {"core", "standin", "data", "devices"}},
    {"page", {"core", "standin", "data", "page"}},
    {"collect", {"core", "standin", "data", "devices", "collect"}},
    {"app", {"core", "standin", "data", "devices", "page", "collect", "app"}},
    {"dialogs", {"core", "standin", "data", "devices", "page", "collect", "app", "dialogs"}},
    {"platform", {"core", "standin", "data", "devices", "page", "collect", "app", "dialogs", "platform"}},
    {"gtk", {"core", "standin", "data", "devices", "page", "collect", "app", "dialogs", "platform", "gtk"}},
};

std::string LayerOf(const std::string& path, const std::vector<std::pair<std::string, std::string>>& table) {
    for (const auto& [prefix, layer] : table)
        if (path.compare(0, prefix.size(), prefix) == 0)
            return layer;
    return std::string();
}

// The layer of a quoted include in a file of the layer: a folder-prefixed path names its folder's
// layer; a bare name is a header of Common/include or one beside the file (or generated for it).
std::string IncludedLayer(const std::string& include, const std::string& fileLayer) {
    const std::string layer = LayerOf(include, kIncludeLayers);
    if (!layer.empty())
        return layer;
    if (include.find('/') == std::string::npos &&
        fs::exists(fs::path(SourceDir()) / "Common" / "include" / include))
        return "core";
    return fileLayer;
}

// Why the include breaks the layering; empty when the file may include it.
std::string Violation(const std::string& relativeFile, const std::string& include) {
    const std::string fileLayer = LayerOf(relativeFile, kFolderLayers);
    if (fileLayer.empty())
        return std::string();
    const std::string target = IncludedLayer(include, fileLayer);
    if (kAllowed.at(fileLayer).count(target))
        return std::string();
    return "the " + fileLayer + " layer includes the " + target + " layer above it";
}

// The device families of the collection layer, one room each (its source, collect handler, protocol
// and window logic). A family includes the framework every family shares, the brain, the sensors,
// the calibrations and the collection settings, never another family. The motion detector and the
// temperature probe are devices of the single-sensor USB family, built on its source and handler.
const std::set<std::string> kCollectFamilies = {"balance",     "gps",          "handheld",
                                                "motion",      "multichannel", "powermeter",
                                                "temperature", "usblink",      "wireless"};
const std::map<std::string, std::set<std::string>> kFamilyBases = {{"motion", {"usblink"}},
                                                                   {"temperature", {"usblink"}}};

// The room of a collection-layer path ("Source/collect/gps/GKDXGPSSource.cpp" or an include
// "collect/gps/GKDXGPSSource.h"); empty outside the collection layer's rooms.
std::string CollectRoom(const std::string& path) {
    for (const std::string prefix : {"Source/collect/", "collect/"}) {
        if (path.compare(0, prefix.size(), prefix) != 0)
            continue;
        const size_t slash = path.find('/', prefix.size());
        return slash == std::string::npos ? std::string() : path.substr(prefix.size(), slash - prefix.size());
    }
    return std::string();
}

// Why a family's include of another family breaks the rooms; empty when it may include it.
std::string FamilyViolation(const std::string& relativeFile, const std::string& include) {
    const std::string from = CollectRoom(relativeFile);
    const std::string to = CollectRoom(include);
    if (!kCollectFamilies.count(from) || !kCollectFamilies.count(to) || from == to)
        return std::string();
    const auto bases = kFamilyBases.find(from);
    if (bases != kFamilyBases.end() && bases->second.count(to))
        return std::string();
    return "the " + from + " family includes the " + to + " family";
}

struct SIncludeLine {
    int line = 0;
    std::string path;
};

// The quoted includes of a text, with their line numbers.
std::vector<SIncludeLine> QuotedIncludes(const std::string& text) {
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<SIncludeLine> includes;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::smatch match;
        if (line.find("include") != std::string::npos && std::regex_search(line, match, include))
            includes.push_back({number, match[1].str()});
    }
    return includes;
}

std::string RelativeToTree(const fs::path& file) {
    return fs::relative(file, fs::path(SourceDir())).generic_string();
}

} // namespace

// The rule itself, on includes the tree must never gain and on ones it relies on.
TEST(SourceLayering, RuleRefusesUpwardIncludes) {
    const struct {
        const char* file;
        const char* include;
        bool allowed;
    } cases[] = {
        {"Source/data/GColumn.cpp", "app/GDocument.h", false},
        {"Source/data/GColumn.cpp", "page/GPage.h", false},
        {"Source/data/GColumn.cpp", "core/GUtils.h", true},
        {"Source/data/GColumn.cpp", "KRXDate.h", true},
        {"Source/data/GMathEngine_Parse.cpp", "EquationGrammar.h", true},
        {"Source/core/GUtils.cpp", "data/GColumn.h", false},
        {"Source/core/GUtils.cpp", "devices/standin/QuinIO.h", true},
        {"Common/src/KRXDate.cpp", "core/GUtils.h", true},
        {"Common/src/KRXDate.cpp", "data/GCell.h", false},
        {"Source/page/GPage.cpp", "collect/brain/GKDXBrain.h", false},
        {"Source/page/GPage.cpp", "data/GDataWorld.h", true},
        {"Source/page/graph/GAxis.cpp", "page/text/GUIText.h", true},
        {"Source/page/graph/GAxis.cpp", "page/GPage.h", true},
        {"Source/page/draw/GXBitmap.cpp", "collect/brain/GKDXBrain.h", false},
        {"Source/page/table/GUITable.cpp", "app/GDocument.h", false},
        {"Source/collect/brain/GKDXBrain.cpp", "devices/GDeviceFamily.h", true},
        {"Source/collect/brain/GKDXBrain.cpp", "app/GApplicationBrain.h", false},
        {"Source/devices/GDeviceFamily.cpp", "collect/brain/GKDXBrain.h", false},
        {"Source/devices/standin/QuinIO.cpp", "core/GUtils.h", false},
        {"Source/app/GDocument.cpp", "page/GPage.h", true},
        {"Source/app/GDocument.cpp", "dialogs/GDialogBase.h", false},
        {"Source/dialogs/GDialogBase.cpp", "app/GDocument.h", true},
        {"Source/dialogs/analysis/GCurveFitDlg_Fit.cpp", "collect/brain/GKDXBrain.h", true},
        {"Source/dialogs/analysis/GCurveFitDlg_Fit.cpp", "Linux/gtk/dialogs/analysis/LXCurveFitDlg.h", false},
        {"Source/dialogs/GDialogBase.cpp", "Linux/gtk/GtkShell.h", false},
        {"Source/Linux/OSDocument.cpp", "app/GDocument.h", true},
        {"Source/Linux/OSDocument.cpp", "Linux/gtk/GtkShell.h", false},
        {"Source/Linux/gtk/main.cpp", "dialogs/GDialogBase.h", true},
        {"Source/Linux/gtk/dialogs/LXDialog.cpp", "Linux/gtk/LXWindow.h", true},
        {"Source/dialogs/GDialogBase.cpp", "Linux/gtk/dialogs/LXDialog.h", false},
        {"Source/Linux/OSDocument.cpp", "Linux/gtk/dialogs/LXDialog.h", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Violation(c.file, c.include).empty(), c.allowed) << c.file << " includes " << c.include;
}

TEST(SourceLayering, EveryFolderIncludesOnlyTheFoldersBelowIt) {
    const std::vector<fs::path> sources = SourceFiles();
    ASSERT_FALSE(sources.empty());
    for (const fs::path& source : sources) {
        const std::string relative = RelativeToTree(source);
        for (const SIncludeLine& include : QuotedIncludes(ReadWhole(source))) {
            const std::string why = Violation(relative, include.path);
            if (!why.empty())
                ADD_FAILURE() << relative << ":" << include.line << ": includes \"" << include.path
                              << "\": " << why;
        }
    }
}

// The family rule itself, on includes the tree must never gain and on ones it relies on.
TEST(SourceLayering, FamilyRuleRefusesIncludesOfAnotherFamily) {
    const struct {
        const char* file;
        const char* include;
        bool allowed;
    } cases[] = {
        {"Source/collect/gps/GKDXGPSSource.cpp", "collect/balance/GKDXOhausScoutProSource.h", false},
        {"Source/collect/handheld/GKDXOmbrixSource.cpp", "collect/multichannel/GKDXTessaroSource.h", false},
        {"Source/collect/usblink/GKDXZandleSource.cpp", "collect/motion/GKDXVantrelSource.h", false},
        {"Source/collect/motion/GKDXVantrelSource.cpp", "collect/usblink/GKDXZandleSource.h", true},
        {"Source/collect/temperature/GKDXTervolaSource.h", "collect/usblink/GKDXZandleSource.h", true},
        {"Source/collect/gps/GKDXGPSSource.cpp", "collect/framework/GKDXSource.h", true},
        {"Source/collect/gps/GKDXGPSSource.cpp", "collect/brain/GKDXBrain.h", true},
        {"Source/collect/powermeter/GKDXWattsUpSource.cpp", "collect/sensors/GKDXSensor.h", true},
        {"Source/collect/brain/GKDXSourceFactory.cpp", "collect/gps/GKDXGPSGarminSource.h", true},
        {"Source/collect/gps/GKDXGPSSource.cpp", "collect/gps/GKDXGPSCore.h", true},
        {"Source/dialogs/devices/GKDXTessaroInterface.cpp", "collect/handheld/GKDXOmbrixSource.h", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FamilyViolation(c.file, c.include).empty(), c.allowed)
            << c.file << " includes " << c.include;
}

TEST(SourceLayering, NoDeviceFamilyIncludesAnother) {
    size_t familyFiles = 0;
    for (const fs::path& source : SourceFiles()) {
        const std::string relative = RelativeToTree(source);
        if (!kCollectFamilies.count(CollectRoom(relative)))
            continue;
        ++familyFiles;
        for (const SIncludeLine& include : QuotedIncludes(ReadWhole(source))) {
            const std::string why = FamilyViolation(relative, include.path);
            if (!why.empty())
                ADD_FAILURE() << relative << ":" << include.line << ": includes \"" << include.path
                              << "\": " << why;
        }
    }
    // Every family has its room: the rule is not passed over for want of files.
    EXPECT_GT(familyFiles, kCollectFamilies.size());
    for (const std::string& family : kCollectFamilies)
        EXPECT_TRUE(fs::is_directory(fs::path(SourceDir()) / "Source" / "collect" / family)) << family;
}

// GTK and its C++ bindings, the drawing libraries beneath them, their signal library and X11.
static const std::regex& GuiInclude() {
    static const std::regex guiInclude(
        R"(#\s*include\s*[<"](gtk|gdk|glibmm|atkmm|atk/|cairo|pango|sigc\+\+|X11/)[^>"]*[>"])");
    return guiInclude;
}

TEST(SourceLayering, GuiHeadersAreRecognised) {
    const struct {
        const char* line;
        bool gui;
    } cases[] = {
        {"#include <gtkmm.h>", true},        {"#include <gdk/gdkx.h>", true},
        {"#include <cairo.h>", true},        {"#include <pango/pangocairo.h>", true},
        {"#include <atkmm/object.h>", true}, {"#include <sigc++/sigc++.h>", true},
        {"#include <X11/Xlib.h>", true},     {"#  include \"glibmm/ustring.h\"", true},
        {"#include <glib.h>", false},        {"#include \"core/GUtils.h\"", false},
        {"#include <atomic>", false},        {"#include \"page/draw/GXDrawingTarget.h\"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::regex_search(std::string(c.line), GuiInclude()), c.gui) << c.line;
}

TEST(SourceLayering, NoGuiHeaderOutsideTheShell) {
    const std::regex& guiInclude = GuiInclude();
    const std::string commonLinux = "Common/src/linux/";
    for (const fs::path& source : SourceFiles()) {
        const std::string relative = RelativeToTree(source);
        if (LayerOf(relative, kFolderLayers) == "gtk" ||
            relative.compare(0, commonLinux.size(), commonLinux) == 0)
            continue;
        std::istringstream in(ReadWhole(source));
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch match;
            if (line.find("include") != std::string::npos && std::regex_search(line, match, guiInclude))
                ADD_FAILURE() << relative << ":" << number << ": includes " << match.str();
        }
    }
}
