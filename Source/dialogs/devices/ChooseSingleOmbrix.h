#pragma once
// The choice of one handheld for the handheld commands: among the open handheld sources (and the open
// mini interfaces when asked), the only one, or the one the user picks from a list of their names
// (none when the user cancels). When none is open and only handhelds are asked for, the first
// connected handheld that no source uses is opened as a new source, marked as opened only for this
// (GKDXSource::IsMarkedForDestroy), and chosen; none when there is no such handheld either.
//
// GUI thread only.

#include <string>

class GKDXOmbrixBaseSource;

GKDXOmbrixBaseSource* ChooseSingleOmbrix(const std::wstring& title, const std::wstring& instructions,
                                         bool handhelds, bool minis);
