#pragma once
// The platform's remote set-up dialog of an older multi-channel interface: it summarizes the run that
// will be set up on the source and only informs; true when the user confirmed it. Until its window
// exists the source goes to the dialog responder as "LXTessaroRemoteSetupDlg".
//
// GUI thread only.

class GKDXTessaroSource;

bool OSTessaroRemoteSetupDialog(GKDXTessaroSource* source);
