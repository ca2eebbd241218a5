// The analog-out and digital-out dialogs of the interfaces' outputs. Until their windows exist they
// hand their records to the dialog responder (tests play the user through it).
#include "collect/settings/SAnalogOutSettings.h"
#include "collect/settings/SDigitalOutSettings.h"
#include "core/OSDialogs.h"

bool OSAnalogOutDialog(SAnalogOutSettings& settings) {
    return AnswerDialog("OSAnalogOutDialog", &settings);
}

bool OSDigitalOutDialog(SDigitalOutSettings& settings) {
    return AnswerDialog("OSDigitalOutDialog", &settings);
}
