// The GPS retrieval dialog of the platform, answered by the dialog responder.
#include "collect/gps/OSGPSDialogs.h"

#include "core/OSDialogs.h"

#include <any>

bool OSGPSRetrievalDialog(SGPSRetrievalChoice* choice) {
    return choice != nullptr && AnswerDialog("LXGPSGarminRetrieveRemoteDataDlg", std::any(choice));
}
