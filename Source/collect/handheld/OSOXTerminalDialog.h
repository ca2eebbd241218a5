#pragma once
// The handheld unit's terminal as its source opens it: the platform's dialog on one handheld source,
// the choice of the handheld that comes first, and the work on the chosen one. The dialog goes to
// the dialog responder as "OSOXTerminalDialog" (the GTK shell shows its window); it has no OK, so
// its window answers false.
// The choice belongs to the dialogs layer (it may ask the user), which the shell installs here;
// without one no handheld is chosen.
//
// GUI thread only.

#include <functional>
#include <string>

class GKDXOmbrixBaseSource;
class GKDXOmbrixSource;

bool OSOXTerminalDialog(GKDXOmbrixSource* source);

// (title, instructions, handhelds, mini interfaces) -> the chosen source or null. A source it opened
// only for the choice is marked for destroying (GKDXSource::IsMarkedForDestroy).
using OmbrixChooser = std::function<GKDXOmbrixBaseSource*(
    const std::wstring& title, const std::wstring& instructions, bool handhelds, bool minis)>;
// Installs the choice and returns the previous one.
OmbrixChooser SetOmbrixChooser(OmbrixChooser chooser);
// The installed choice's answer; null without one.
GKDXOmbrixBaseSource* ChooseOmbrixThroughHook(const std::wstring& title, const std::wstring& instructions,
                                              bool handhelds, bool minis);
// Runs work (a handheld window and what follows it) on the chosen handheld. A source opened only for
// the choice is held while the work runs, so that an automatic set-up arriving through the window's
// message loop leaves it alone, and is removed again afterwards (GKDXBrain::RemoveInterface).
void WorkOnChosenHandheld(GKDXOmbrixBaseSource& source, const std::function<void()>& work);
