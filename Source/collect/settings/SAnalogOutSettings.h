#pragma once
// The analog-output settings of a source: the waveform (0: the output is off), its frequency and
// amplitude, and whether frequency and amplitude follow the document's constants. Read and written as
// a whole.

#include <cstdint>

struct SAnalogOutSettings {
    int32_t m_waveform = 0;
    double m_frequency = 1.0;
    double m_amplitude = 2.0;
    bool m_createConstant = false;
};

// Runs the analog-out dialog on the record; true when the user confirmed (the record then holds the
// choices, which the dialog has checked). Platform side (Source/Linux).
bool OSAnalogOutDialog(SAnalogOutSettings& settings);
