#pragma once
// The shell's answers behind the platform's seams: GTK message boxes (run through the main window's
// RunModalDialog), GTK file choosers, GTK's colour chooser, the event pump, the display's bell, the
// progress windows and the web browser that shows help pages.

#include "core/GFileChooser.h"
#include "core/GXColor.h"
#include "core/OSServices.h"

#include <any>
#include <string>

// GTK's colour-selection dialog preset with the colour; true on OK with the chosen red, green and blue.
bool RunColorSelection(GXColor& color);
// A GTK message dialog for the request over the main window; the GTK response (custom boxes: the
// button's index).
int RunMessageBox(const SMessageBoxRequest& request);
// A GTK file chooser for the request over the main window.
SFileChooserAnswer RunFileChooser(const SFileChooserRequest& request);
// Handles every GTK event that is waiting.
void PumpPendingEvents();
// Sounds the default display's bell.
void SoundDisplayBell();
// The answer of a dialog that has no window yet: false (cancelled).
bool AnswerDialogWithoutWindow(const std::string& dialog, std::any record);
// The dialog responder: runs the shell's window of the dialogs that have one (the select-names window
// and those of the dialog table, LXDialogTable.h) and answers whether the user confirmed; the others
// answer as above.
bool RunShellDialog(const std::string& dialog, std::any record);
// The hold on the windows while long work runs (GLongWork's hold hook): the open dialogs, the menus'
// and the tool bar's entries greyed, and as before once it ended.
void HoldDialogsForLongWork(bool holding);
// Installs all of them behind the platform's seams, with the shell's data browser window.
void InstallShellResponders();
