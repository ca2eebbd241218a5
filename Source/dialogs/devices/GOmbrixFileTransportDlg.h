#pragma once
// The logic of the handheld file-transfer dialog: one folder of the handheld as a list of names
// (folders first, then files, each by character code), the levels of that folder in a pop-up, Up,
// and a file name that may also be a whole handheld path. OK enters a folder it names, else checks
// the choice by the record's mode (open, save as, delete, import, browse) and writes it into the
// record. A folder that cannot be listed shows a message and ends the dialog with Cancel.
//
// GUI thread only; every listing talks to the handheld and waits for it.

#include "collect/handheld/SOmbrixFolderEntry.h"
#include "core/GXPlatformDlg.h"
#include "dialogs/devices/SOmbrixTransportRecord.h"

#include <cstdint>
#include <string>
#include <vector>

class GOmbrixFileTransportDlg : public GXPlatformDlg {
public:
    enum : int32_t {
        kFileList = 2244,
        kFileName = 2245,
        kFolderPopup = 2246,
        kNewFolder = 2247,
        kUp = 2248,
        kOK = 10000,
    };
    static constexpr uint32_t kHelpPage = 149;

    GOmbrixFileTransportDlg() = default;
    // Asserts that the dialog, the record and its source are given.
    void Initialize(SPlatformDialog* dialog, SOmbrixTransportRecord* record);

    // Lists the current folder; false (message shown, dialog ended with Cancel) when that failed.
    bool FillFileList();
    void OnFileNameChanged();
    void OnUp();
    void OnFolderPopup();
    void OnFileSelected();
    void OnNewFolder();
    // The record's selected path: the current folder and the file name, or the file name alone when
    // it holds a "/".
    void ComposeSelectedPath();
    bool OnOK() override;
    // Mode 2: the paths to delete into the record; false (with a message) when none is a file.
    bool CollectFilesToDelete();
    void OnHelp() override;

    // The folder on show, in the list's order.
    const std::vector<SOmbrixFolderEntry>& GetEntries() const { return m_entries; }
    // The levels of a folder: "/", then each folder name with its "/".
    static std::vector<std::wstring> FolderLevels(const std::wstring& folder);
    // Folders (entries without the file bit) first, then by character code.
    static void SortEntries(std::vector<SOmbrixFolderEntry>& entries);
    // A file name for the temporary folder made of any text: no "/" or "\", no control characters,
    // no leading ".", bounded; never empty.
    static std::wstring SafeFileName(const std::wstring& text);

private:
    // The entry of that name in the listing of the folder, or null.
    static const SOmbrixFolderEntry* FindEntry(const std::vector<SOmbrixFolderEntry>& entries,
                                               const std::wstring& name);
    // Makes the record's local file for modes 0 and 3: a new empty file of the temporary folder
    // named from the handheld's description and the verb, created exclusively; false when none
    // could be made.
    bool MakeLocalFile(const wchar_t* verb);

    SOmbrixTransportRecord* m_record = nullptr; // not owned
    std::vector<SOmbrixFolderEntry> m_entries;
};
