// The data-collection dialog of the platform, answered by the dialog responder.
#include "collect/OSCollectionDialogs.h"

#include "core/OSDialogs.h"

#include <any>

bool OSDataCollectionDialog(GCollectionRecord* record) {
    return record != nullptr && AnswerDialog("LXDataCollectionDlg", std::any(record));
}
