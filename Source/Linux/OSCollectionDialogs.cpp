// The collection dialogs of the platform, answered by the dialog responder.
#include "collect/brain/OSCollectionDialogs.h"
#include "collect/brain/SRemoteDataDetectedRecord.h"
#include "collect/brain/SRemoteRetrieveRecord.h"
#include "collect/calibration/SCalibrateDlgRecord.h"
#include "collect/calibration/SDropCounterCalibration.h"
#include "collect/settings/SEventEntryValues.h"

#include "core/OSDialogs.h"

#include <any>

bool OSDataCollectionDialog(GCollectionRecord* record) {
    return record != nullptr && AnswerDialog("LXDataCollectionDlg", std::any(record));
}

bool OSEventsWithEntryDialog(SEventEntryValues& record) {
    return AnswerDialog("OSEventsWithEntryDialog", std::any(&record));
}

void OSRemoteDataDetectedDialog(SRemoteDataDetectedRecord& record) {
    // A showing the responder does not confirm counts as the dialog closed.
    if (!AnswerDialog("OSRemoteDataDetectedDialog", std::any(&record)))
        record.m_answer = 2;
}

bool OSRemoteRetrieveDialog(SRemoteRetrieveRecord& record) {
    return AnswerDialog("OSRemoteRetrieveDialog", std::any(&record));
}

bool OSCalibrateDropCounterDialog(SDropCounterCalibration& record) {
    return AnswerDialog("OSCalibrateDropCounterDialog", std::any(&record));
}

// ---- The sensor calibration dialog. Its window, titled with "IDSX_CALIBRATION_DIALOG_TITLE", does not
// exist yet: the responder plays it on the record.
bool OSCalibrateDialog(SCalibrateDlgRecord& record) {
    return AnswerDialog(kCalibrateDialogName, std::any(&record));
}
