#pragma once
// One step of the undo and redo stacks: its name as the Undo and Redo items show it, and the
// snapshot that restores the document to the state before the step.

#include <string>

struct SUndoRecord {
    std::wstring name;
    std::wstring snapshot;
    bool dataIncluded = false;
    bool modified = false;
};
