// Modal message boxes. The shell's responder shows them; without one (the program before its window
// exists) the message goes to standard error and the box counts as closed without a button.

#include "core/GTextUtils_Convert.h"
#include "core/OSServices.h"

#include <cstdio>
#include <mutex>

namespace {
// GTK response ids.
constexpr int kResponseClosed = -4;
constexpr int kResponseOK = -5;
constexpr int kResponseYes = -8;
constexpr int kResponseNo = -9;

std::mutex gResponderLock;
MessageBoxResponder gResponder;

int RunBox(const SMessageBoxRequest& request) {
    MessageBoxResponder responder;
    {
        std::lock_guard<std::mutex> hold(gResponderLock);
        responder = gResponder;
    }
    if (responder)
        return responder(request);
    std::string text;
    if (!request.title.empty())
        text = WideToUTF8String(request.title) + ": ";
    text += WideToUTF8String(request.message) + "\n";
    std::fputs(text.c_str(), stderr);
    return kResponseClosed;
}

SMessageBoxRequest MakeRequest(EMessageBoxKind kind, const std::wstring& message) {
    SMessageBoxRequest request;
    request.kind = kind;
    request.message = message;
    return request;
}
} // namespace

MessageBoxResponder SetMessageBoxResponder(MessageBoxResponder responder) {
    std::lock_guard<std::mutex> hold(gResponderLock);
    MessageBoxResponder previous = std::move(gResponder);
    gResponder = std::move(responder);
    return previous;
}

void MessageBox(const std::wstring& message) {
    RunBox(MakeRequest(EMessageBoxKind::kMessage, message));
}

void NoteBox(const std::wstring& message) {
    RunBox(MakeRequest(EMessageBoxKind::kNote, message));
}

void ErrorBox(const std::wstring& message) {
    RunBox(MakeRequest(EMessageBoxKind::kError, message));
}

bool YesNo(const std::wstring& message) {
    return RunBox(MakeRequest(EMessageBoxKind::kYesNo, message)) == kResponseYes;
}

bool OKCancel(const std::wstring& message) {
    return RunBox(MakeRequest(EMessageBoxKind::kOKCancel, message)) == kResponseOK;
}

bool OKCancel(const std::wstring& title, const std::wstring& message, const std::wstring& cancelLabel,
              const std::wstring& okLabel) {
    SMessageBoxRequest request = MakeRequest(EMessageBoxKind::kOKCancel, message);
    request.title = title;
    request.buttonLabels = {cancelLabel, okLabel};
    return RunBox(request) == kResponseOK;
}

int YesNoCancel(const std::wstring& message) {
    switch (RunBox(MakeRequest(EMessageBoxKind::kYesNoCancel, message))) {
    case kResponseYes:
        return 0;
    case kResponseNo:
        return 1;
    default:
        return 2; // Cancel, and closing the box: nothing is done that the user did not choose.
    }
}

int CustomMessageBox(const std::wstring& title, const std::wstring& message,
                     const std::vector<std::wstring>& buttonLabels, int) {
    SMessageBoxRequest request = MakeRequest(EMessageBoxKind::kCustom, message);
    request.title = title;
    request.buttonLabels = buttonLabels;
    int response = RunBox(request);
    // Only the buttons answer with an index; any other response closed the box.
    if (response < 0 || static_cast<size_t>(response) >= buttonLabels.size())
        return kResponseClosed;
    return response;
}
