/*
 * Keeps one responder for the whole program, which SetDialogResponder swaps and AnswerDialog
 * calls.
 */
#include "core/OSDialogs.h"

#include <utility>

namespace {
DialogResponder& Responder() {
    static DialogResponder responder;
    return responder;
}
} // namespace

DialogResponder SetDialogResponder(DialogResponder responder) {
    DialogResponder previous = std::move(Responder());
    Responder() = std::move(responder);
    return previous;
}

bool HasDialogResponder() {
    return static_cast<bool>(Responder());
}

bool AnswerDialog(const std::string& dialog, std::any record) {
    const DialogResponder& responder = Responder();
    // The test comes first because calling an empty std::function throws.
    return responder ? responder(dialog, std::move(record)) : false;
}
