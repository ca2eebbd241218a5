#pragma once
// The record of the handheld file-transfer dialog, made by its caller: what the dialog is for, on
// which handheld, where it starts, and what it hands back (the chosen path; in modes 0 and 3 the
// computer file the handheld file is to be copied into, in mode 2 the files to delete, in mode 4 the
// path browsed to).

#include "core/GFileRef.h"

#include <cstdint>
#include <string>
#include <vector>

class GKDXOmbrixSource;

struct SOmbrixTransportRecord {
    enum : int32_t { kModeOpen = 0, kModeSaveAs = 1, kModeDelete = 2, kModeImport = 3, kModeBrowse = 4 };

    int32_t m_mode = kModeOpen;
    GKDXOmbrixSource* m_source = nullptr; // not owned
    std::wstring m_currentFolder = L"/";
    // A caller may preset it; the dialog shows it as the file name.
    std::wstring m_selectedPath;
    // Modes 0 and 3: a new empty file of the temporary folder, made for the copy.
    GFileRef m_localFile;
    // Mode 2.
    std::vector<std::wstring> m_deleteList;
    // Mode 4.
    std::wstring m_browseResult;
};

// Runs the file-transfer dialog on the record; true when the user's choice was accepted (the record
// then holds it). A dialog whose first listing failed ends before it shows: false at once. Platform
// side (Source/Linux).
bool OSOmbrixFileTransportDialog(SOmbrixTransportRecord& record);
