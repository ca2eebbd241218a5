// The page's own dialogs on this platform. Until their windows exist the texts go to the dialog
// responder (tests play the user through it; without one every dialog is cancelled).

#include "core/OSDialogs.h"
#include "page/GPage.h"

bool OSPageShowInfoDialog(const std::wstring& text) {
    std::wstring shown = text;
    return AnswerDialog("OSPageShowInfoDialog", &shown);
}
