#pragma once
// The file choosers: a file to open, a name to save under, a folder. The GTK shell shows them
// through the responder it installs; tests install a script. Without a responder there is no main
// window to show them over.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class GFileRef;

// A filter: its name first, then each of its patterns.
using FileFilter = std::vector<std::wstring>;

enum class EFileChooserKind { kOpenFile, kSaveFile, kSelectFolder };

struct SFileChooserRequest {
    EFileChooserKind kind = EFileChooserKind::kOpenFile;
    std::wstring title;
    std::wstring folder; // the folder to start in; empty: none set
    std::wstring name;   // the proposed file name (saving)
    std::vector<FileFilter> filters;
    bool confirmOverwrite = false; // ask before an existing file is replaced
};

// The GTK response the chooser ended with (-5 OK, -6 Cancel, -4 closed otherwise) and the chosen
// file or folder name.
struct SFileChooserAnswer {
    int response = -6;
    std::wstring path;
};

using FileChooserResponder = std::function<SFileChooserAnswer(const SFileChooserRequest&)>;
// Installs the responder and returns the previous one.
FileChooserResponder SetFileChooserResponder(FileChooserResponder responder);

// The filters of a file kind (0 documents, 1 text export, 2 handheld interface files, 3 movies,
// 4 images, 5 CSV export; any other kind has none) from its resource text: pairs of a name and its
// ';'-separated patterns, each followed by '|'. A name shorter than two characters ends the list.
std::vector<FileFilter> GetFileFilters(int32_t fileKind, bool opening);

// Asks for a file to open, filtered by the kind; starts in the reference's folder, else in the
// folder of the last file opened (at first the top-level folder's "Experiments"). On OK the
// reference points at the chosen file and true is returned. The first argument is not used here.
bool OSUserSelectFile(const std::wstring& unusedFolder, GFileRef* fileRef, const std::wstring& title,
                      int32_t fileKind);
// Asks for a name to save under, confirming before an existing file is replaced; titled by the
// prompt (or the save prompt text), starting with the reference's folder and name, or the kind's
// default name. On OK the reference is set to the chosen path with kind 0 and true is returned.
bool OSUserPutNewFile(const std::wstring& unused, int32_t fileKind, GFileRef* fileRef,
                      const std::wstring* prompt);
// Asks for a folder. On OK the reference holds the folder's path with a final '/' and its folder mark.
bool OSUserSelectDirectory(GFileRef* fileRef);
