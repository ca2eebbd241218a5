// The simple-edit dialog of the platform: the record goes to the dialog responder, behind which the
// shell runs its window (tests play the user through it; without one the dialog is cancelled).
#include "core/OSDialogs.h"
#include "dialogs/GSimpleEditDlg.h"

bool OSSimpleEditDialog(SSimpleEditDlgOptions& record) {
    return AnswerDialog("OSSimpleEditDialog", &record);
}
