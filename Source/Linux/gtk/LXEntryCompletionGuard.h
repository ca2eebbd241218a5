#pragma once
// Keeps an entry's inline completion off while its completion has no list to complete from. GTK 2's
// file chooser entry turns inline completion on when the folder of a typed path cannot be read (a
// folder that does not exist): each character typed then logs a critical as the completion looks for
// the common prefix in a list that is not there. Installed once, for every entry of the program.

void InstallEntryCompletionGuard();
