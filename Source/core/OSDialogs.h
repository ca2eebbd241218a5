#pragma once
// Modal dialogs run by the platform layer. Each dialog function of the platform (OS...Dialog) hands
// its record to AnswerDialog until its window exists; tests install a responder that plays the user:
// it receives the dialog's name and a pointer to its record (std::any holding Record*), may change
// the record, and answers whether the user confirmed. Without a responder every dialog is cancelled.
//
// GUI thread only.

#include "core/GXColor.h"

#include <any>
#include <functional>
#include <string>

using DialogResponder = std::function<bool(const std::string& dialog, std::any record)>;

// Installs the responder and returns the previous one.
DialogResponder SetDialogResponder(DialogResponder responder);

// The responder's answer for the dialog; false (cancelled) without one.
bool AnswerDialog(const std::string& dialog, std::any record);
// Whether a responder is installed (a dialog can be shown at all).
bool HasDialogResponder();

// The colour chooser preset with the colour's red, green and blue; on OK the colour holds the choice,
// opaque, standard index 0, and the answer is true. The shell installs its chooser; without one the
// dialog responder answers for "OSChooseColor".
bool OSChooseColor(GXColor& color);
using ColorChooser = std::function<bool(GXColor& color)>;
ColorChooser SetColorChooser(ColorChooser chooser);

// Handles the GUI events that are waiting (long operations keep the window alive); the shell
// installs the pump, without one nothing happens.
void OSProcessPendingEvents();
using EventPump = std::function<void()>;
EventPump SetEventPump(EventPump pump);

// Dialogs this platform does not offer: each refuses with a trace and answers false.
bool OSGCPeakIntegrationDialog();
bool OSHelperPhotoDistanceOptionsDialog();
bool OSSelectWavelengthsDialog();
bool OSSpectrometerCalibrationDialog();
bool OSTIImport();
bool OSVAScaleDialog();
bool OSVideoCaptureOptionsDialog();
