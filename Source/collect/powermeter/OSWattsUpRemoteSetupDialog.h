#pragma once
// The platform's logging set-up dialog of a power meter: the user chooses what the meter logs into
// its own memory, how often and what it does when the memory is full; true when the user confirmed,
// and the source then holds the confirmed set-up (GKDXWattsUpSource::SetLoggingSetup). It goes to the
// dialog responder as "OSWattsUpRemoteSetupDialog" (the GTK shell shows its window; tests play the
// user).
//
// GUI thread only.

class GKDXWattsUpSource;

bool OSWattsUpRemoteSetupDialog(GKDXWattsUpSource* source);
