#pragma once
// New files of the temporary folder. Platform side (Source/Linux).

#include <string>

// Creates a new empty file of that name in the temporary folder (OSGetTempFolder), or, while a file of
// the name exists, of the name with "-2", "-3"... added; created exclusively, never through a link,
// readable by the user only. Its path, or empty (traced) when none could be made.
std::wstring OSCreateTemporaryFile(const std::wstring& name);

// The temporary folder is shared by the copies of the program that run at once (a second copy may be
// started after the question that one runs already). Each copy holds it from its start to its end,
// through a shared lock on a file beside the folder, which ends with the copy however it ends.
class GTemporaryFolderHold {
public:
    GTemporaryFolderHold();
    ~GTemporaryFolderHold();
    GTemporaryFolderHold(const GTemporaryFolderHold&) = delete;
    GTemporaryFolderHold& operator=(const GTemporaryFolderHold&) = delete;

    // True when no other copy holds the folder: from then on this copy holds it alone, so that no copy
    // starting meanwhile writes there, until the hold ends. False while another copy runs.
    bool TakeAlone();

private:
    int fDescriptor = -1;
};
