#pragma once
// The handheld browser commands of the File menu: "OXBO" opens a document stored on a handheld,
// "OXBA" saves the current document onto one, "OXBD" chooses files to delete on one and "OXBI"
// imports the data sets of a document stored on one into the current document. Each chooses one
// handheld (ChooseSingleOmbrix), runs the file-transfer dialog in its mode from the handheld's
// remembered folder, keeps the folder the dialog ended in, and does the work when the user
// confirmed. A handheld source opened only for the command is removed afterwards.
//
// GUI thread only.

#include <string>

class GOmbrixBrowser {
public:
    // Carries out the command of the menu code; false for a code that is none of the four.
    static bool DoCommand(const std::wstring& code);
    // The file-transfer mode of the code; -1 for another code.
    static int32_t ModeOfCode(const std::wstring& code);
};
