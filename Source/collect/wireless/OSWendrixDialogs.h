#pragma once
// The platform's dialogs of the wireless dynamics sensor that its source opens: the retrieval of the
// runs logged in its memory (on the source's record of them) and the remote set-up. Each answers true
// when the user confirmed it. They go to the dialog responder as "OSWendrixRetrieveRemoteDataDialog"
// and "OSWendrixRemoteSetupDialog" (the GTK shell shows their windows; tests play the user).
//
// GUI thread only.

class GKDXWendrixSource;
struct SWendrixRetrieveDlgRecord;

bool OSWendrixRetrieveRemoteDataDialog(SWendrixRetrieveDlgRecord* record);
bool OSWendrixRemoteSetupDialog(GKDXWendrixSource* source);
