// The colour chooser, the event pump and the dialogs this platform does not offer.
#include "core/GUtils.h"
#include "core/OSDialogs.h"

namespace {
ColorChooser gChooser;
EventPump gPump;

bool NotOffered(const wchar_t* name) {
    GTRACE(std::wstring(name) + L" is not offered on this platform.");
    return false;
}
} // namespace

ColorChooser SetColorChooser(ColorChooser chooser) {
    ColorChooser previous = std::move(gChooser);
    gChooser = std::move(chooser);
    return previous;
}

bool OSChooseColor(GXColor& color) {
    GXColor chosen = color;
    const bool ok = gChooser ? gChooser(chosen) : AnswerDialog("OSChooseColor", &chosen);
    if (!ok)
        return false;
    color.red = chosen.red;
    color.green = chosen.green;
    color.blue = chosen.blue;
    color.alpha = 0xFFFF;
    color.standardIndex = 0;
    return true;
}

EventPump SetEventPump(EventPump pump) {
    EventPump previous = std::move(gPump);
    gPump = std::move(pump);
    return previous;
}

void OSProcessPendingEvents() {
    if (gPump)
        gPump();
}

bool OSGCPeakIntegrationDialog() {
    return NotOffered(L"OSGCPeakIntegrationDialog");
}

bool OSHelperPhotoDistanceOptionsDialog() {
    return NotOffered(L"OSHelperPhotoDistanceOptionsDialog");
}

bool OSSelectWavelengthsDialog() {
    return NotOffered(L"OSSelectWavelengthsDialog");
}

bool OSSpectrometerCalibrationDialog() {
    return NotOffered(L"OSSpectrometerCalibrationDialog");
}

bool OSTIImport() {
    return NotOffered(L"OSTIImport");
}

bool OSVAScaleDialog() {
    return NotOffered(L"OSVAScaleDialog");
}

bool OSVideoCaptureOptionsDialog() {
    return NotOffered(L"OSVideoCaptureOptionsDialog");
}
