#pragma once
// The GTK windows of the dialogs, each under the name its launcher asks for (AnswerDialog's dialog
// name). The shell's dialog responder runs the window entered under a name; a name without a window
// is answered as before (AnswerDialogWithoutWindow). RegisterDialogWindows enters every window at
// start; a window type is entered with the record type its launcher passes.
//
// GUI thread only.

#include "Linux/gtk/LXLaunch.h"

#include <any>
#include <functional>
#include <string>

using DialogWindowRunner = std::function<bool(std::any& record)>;

// Enters (or replaces) the window run for the dialog name.
void RegisterDialogWindow(const std::string& dialog, DialogWindowRunner runner);

// The window TDialog, built on the record the launcher passes as TRecord*; a missing or mistyped
// record is refused (false) without a window.
template <class TDialog, class TRecord> void RegisterDialogWindow(const std::string& dialog) {
    RegisterDialogWindow(dialog, [](std::any& record) {
        auto* const* typed = std::any_cast<TRecord*>(&record);
        return typed != nullptr && *typed != nullptr && LaunchDialog<TDialog>(**typed);
    });
}

// Whether a window is entered for the dialog name.
bool HasDialogWindow(const std::string& dialog);
// Runs the window entered for the name: true when the user confirmed. false when none is entered.
bool RunDialogWindow(const std::string& dialog, std::any& record);
// Enters every dialog window of the program.
void RegisterDialogWindows();
