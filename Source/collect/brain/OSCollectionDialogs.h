#pragma once
// The platform's data-collection dialog (titled by IDSX_DATA_COLLECT_CAPTION): it edits the record
// and answers true when the user confirmed it. Until its window exists the record goes to the
// dialog responder as "LXDataCollectionDlg".
//
// GUI thread only.

class GCollectionRecord;

bool OSDataCollectionDialog(GCollectionRecord* record);
