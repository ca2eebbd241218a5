#pragma once
// The handheld unit's terminal as its source opens it: the platform's dialog on one handheld source,
// and the choice of the handheld that comes first. The dialog goes to the dialog responder as
// "OSOXTerminalDialog" (the GTK shell shows its window); it has no OK, so its window answers false.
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
