#pragma once
// Tool tips and modal dialogs: a tool tip of the window a modal dialog blocks is taken off the screen
// when the dialog opens, and none of that window shows while the dialog is open (the dialog's own
// tool tips still show). GTK keeps a tip shown while the pointer rests on its button, and brings it
// back a moment after the click that opened the dialog.
//
// GUI thread only.

// Watches every window that opens, once per process; later calls do nothing.
void GuardToolTipsFromModalDialogs();

// Hides every tool tip GTK shows at the moment.
void HideShownToolTips();
