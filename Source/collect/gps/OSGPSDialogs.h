#pragma once
// The platform's GPS retrieval dialog: the user chooses waypoints, a route or a track of the record's
// names; true when the user confirmed (the record then holds the kind and the chosen indexes). Until
// its window exists the record goes to the dialog responder as "LXGPSGarminRetrieveRemoteDataDlg".
//
// GUI thread only.

struct SGPSRetrievalChoice;

bool OSGPSRetrievalDialog(SGPSRetrievalChoice* choice);
