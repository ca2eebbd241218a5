#pragma once
// The record of the select-names dialog: the user picks one or more names from a list. The dialog
// edits the caller's record; on OK the chosen indices hold the indices the chosen names had in the
// list as offered, ascending, and the name list only the chosen names.

#include <cstdint>
#include <string>
#include <vector>

// An extra button of the dialog: pressing it ends the dialog with OK and leaves the list as it was.
struct SSelectNamesHiddenButton {
    std::wstring m_label;
    bool m_bPressed = false;
};

struct SSelectNamesDlgOptions {
    std::vector<std::wstring> m_names;
    uint32_t m_helpTopic = 0; // the help button's topic; 28 hides the button
    bool m_bSingleChoice = false;
    std::wstring m_title; // shown when not empty
    std::wstring m_instructions;
    std::vector<int32_t> m_chosen;                       // preset by the caller; -1 chooses none
    SSelectNamesHiddenButton* m_pHiddenButton = nullptr; // not owned; none hides the button
    bool m_bAllowEmptyChoice = false;
};

// Shows the dialog modally; true when the user confirmed.
bool OSSelectNamesDialog(SSelectNamesDlgOptions& options);
