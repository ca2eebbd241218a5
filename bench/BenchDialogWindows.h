#pragma once
// What the benchmarks of dialog windows share: a run folder with the dialogs' layout files beside the
// resource texts, and the columns of the bare tree store the column trees are measured against.

#include "BenchAppFolder.h"
#include "BenchSupport.h"

#include <filesystem>
#include <gtkmm/treemodelcolumn.h>
#include <string>

namespace bench {

// The run folder (see MakeAppFolder) with the layout files where the program finds them, and the
// string tables read; returns the folder.
inline std::string MakeDialogAppFolder() {
    const std::string folder = MakeAppFolder();
    std::filesystem::create_directories(folder + "/top/Linux/Support");
    std::filesystem::copy(std::string(DP_SOURCE_DIR) + "/Source/Linux/Support/Languages",
                          folder + "/top/Linux/Support/Languages", std::filesystem::copy_options::recursive);
    ReadEnglishStringFiles({"EnglishStrings.txt", "LocalizableStrings.txt", "UserSettings.txt"});
    return folder;
}

// A column tree's row as a bare tree store holds it: checked, title and object id.
struct STreeRowColumns : public Gtk::TreeModelColumnRecord {
    STreeRowColumns() {
        add(ticked);
        add(title);
        add(objectID);
    }
    Gtk::TreeModelColumn<bool> ticked;
    Gtk::TreeModelColumn<Glib::ustring> title;
    Gtk::TreeModelColumn<unsigned int> objectID;
};

} // namespace bench
