// The collection dialogs of the platform, answered by the dialog responder.
#include "collect/OSCollectionDialogs.h"
#include "collect/SEventEntryValues.h"

#include "core/OSDialogs.h"

#include <any>

bool OSDataCollectionDialog(GCollectionRecord* record) {
    return record != nullptr && AnswerDialog("LXDataCollectionDlg", std::any(record));
}

bool OSEventsWithEntryDialog(SEventEntryValues& record) {
    return AnswerDialog("OSEventsWithEntryDialog", std::any(&record));
}
