#pragma once
// The record of the select-names dialog: the user picks one or more names from a list. The dialog
// edits the caller's record; on OK the chosen indices hold the choice and the name list only the
// chosen names.

#include <cstdint>
#include <string>
#include <vector>

struct SSelectNamesDlgOptions {
    std::vector<std::wstring> m_names;
    int32_t m_kind = 0; // 28: the dialog shows no hidden button
    bool m_bSingleChoice = false;
    std::wstring m_title; // shown when not empty
    std::wstring m_instructions;
    std::vector<int32_t> m_chosen; // preset by the caller
    int32_t m_helpTopic = 0;       // the help page of the help button, 0: none
    int32_t m_reserved2 = 0;
};

// Shows the dialog modally; true when the user confirmed.
bool OSSelectNamesDialog(SSelectNamesDlgOptions& options);
