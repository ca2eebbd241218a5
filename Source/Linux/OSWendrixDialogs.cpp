// The wireless dynamics sensor's run retrieval and remote set-up dialogs, through the dialog responder.
#include "collect/wireless/OSWendrixDialogs.h"

#include "core/OSDialogs.h"

#include <any>

bool OSWendrixRetrieveRemoteDataDialog(SWendrixRetrieveDlgRecord* record) {
    return record != nullptr && AnswerDialog("OSWendrixRetrieveRemoteDataDialog", std::any(record));
}

bool OSWendrixRemoteSetupDialog(GKDXWendrixSource* source) {
    return source != nullptr && AnswerDialog("OSWendrixRemoteSetupDialog", std::any(source));
}
