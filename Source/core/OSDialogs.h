#pragma once
// Modal dialogs run by the platform layer. Each dialog function of the platform (OS...Dialog) hands
// its record to AnswerDialog until its window exists; tests install a responder that plays the user:
// it receives the dialog's name and a pointer to its record (std::any holding Record*), may change
// the record, and answers whether the user confirmed. Without a responder every dialog is cancelled.
//
// GUI thread only.

#include <any>
#include <functional>
#include <string>

using DialogResponder = std::function<bool(const std::string& dialog, std::any record)>;

// Installs the responder and returns the previous one.
DialogResponder SetDialogResponder(DialogResponder responder);

// The responder's answer for the dialog; false (cancelled) without one.
bool AnswerDialog(const std::string& dialog, std::any record);
