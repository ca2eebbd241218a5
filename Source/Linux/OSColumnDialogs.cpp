// The column dialogs of the platform. Until their windows exist the records go to the dialog
// responder (tests play the user through it; without one every dialog is cancelled).

#include "core/OSDialogs.h"
#include "data/SCalcColumnDlgOptions.h"
#include "data/SColumnOptions.h"

bool OSCalculatedColumnDialog(SCalcColumnDlgOptions& options) {
    return AnswerDialog("OSCalculatedColumnDialog", &options);
}

bool OSManualColumnDialog(SColumnOptions& options) {
    return AnswerDialog("OSManualColumnDialog", &options);
}

bool OSFFTHistColumnOptionsDialog(SColumnDisplayOptions& options) {
    return AnswerDialog("OSFFTHistColumnOptionsDialog", &options);
}
