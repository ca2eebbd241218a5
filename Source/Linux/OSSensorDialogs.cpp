// The dialogs of single sensor settings on this platform. Until their windows exist each hands its
// record to the dialog responder (tests play the user through it; without one it is cancelled).
#include "core/OSDialogs.h"
#include "dialogs/collection/SPhotogateDistanceRecord.h"
#include "dialogs/sensors/SBurnSmartSensorRecord.h"

#include <any>

bool OSSetDistanceLengthDialog(SPhotogateDistanceRecord& record) {
    return AnswerDialog("OSSetDistanceLengthDialog", std::any(&record));
}

bool OSBurnSmartSensorDialog(SBurnSmartSensorRecord& record) {
    return AnswerDialog("OSBurnSmartSensorDialog", std::any(&record));
}
