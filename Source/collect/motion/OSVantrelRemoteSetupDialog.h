#pragma once
// The platform's remote set-up dialog of a USB motion detector: it describes the run the detector is
// set up for, and sets it up; true when the user confirmed it. It goes to the dialog responder as
// "OSVantrelRemoteSetupDialog" (the GTK shell shows its window; tests play the user).
//
// GUI thread only.

class GKDXVantrelSource;

bool OSVantrelRemoteSetupDialog(GKDXVantrelSource* source);
