#pragma once
// A request to import a text or comma-separated file as data (messages 495 and 496 to the
// application). The caller makes it; the source server sets the file kind from the message and the
// text import reads the file's text into it and builds the data from that text.

#include <cstdint>
#include <memory>
#include <string>

class GFileIOProgress;

// The file-dialog kinds of an import.
enum : int32_t {
    kImportFileKindText = 1,
    kImportFileKindCSV = 5,
};

struct STextImportRequest {
    std::wstring text;       // the file's whole text once it is read
    std::wstring path;       // the file to import; empty: ask the user
    int32_t fileKind = 1;    // the file-dialog kind: 1 text files, 5 comma-separated files
    bool recordUndo = false; // record an undo step before the data changes
    // The import's progress window once the data sets are made, so that the caller can keep it
    // showing while it puts the data on the page and draws it; it closes with its last holder.
    std::shared_ptr<GFileIOProgress> progress;
};
