#pragma once
// The analog-output dialog logic: the waveform (0 leaves the output off, 1 is a level without a
// frequency), its frequency (0.5 to 166) and amplitude (0 to 4 V), and whether document constants
// follow them; edited in the caller's record and checked at OK.
//
// GUI thread only.

#include "collect/settings/SAnalogOutSettings.h"
#include "core/GXPlatformDlg.h"

#include <cstdint>

class GAnalogOutDlg : public GXPlatformDlg {
public:
    enum : int32_t {
        kAmplitude = 1331,
        kAmplitudeRange = 1332,
        kCreateConstants = 1333,
        kFrequency = 1334,
        kFrequencyRange = 1335,
        kWaveformPopup = 1336,
    };
    static constexpr uint32_t kHelpPage = 78;
    static constexpr double kMinFrequency = 0.5;
    static constexpr double kMaxFrequency = 166.0;
    static constexpr double kMinAmplitude = 0.0;
    static constexpr double kMaxAmplitude = 4.0;

    GAnalogOutDlg() = default;
    void Initialize(SPlatformDialog* dialog, SAnalogOutSettings* settings);

    // The waveform chosen: the two edits show the record's values again, enabled as it allows.
    void OnWaveform();
    // Frequency (waveforms that have one), then amplitude; the first failure shows its message and
    // selects its field. The constants box is read in every case.
    bool OnOK() override;
    void OnHelp() override;

private:
    // A field's range and the messages of its three failures (the _SUB keys take the limit).
    struct SRangeCheck {
        double low;
        double high;
        const wchar_t* badKey;
        const wchar_t* smallKey;
        const wchar_t* smallSubKey;
        const wchar_t* bigKey;
        const wchar_t* bigSubKey;
    };
    // False, with the message shown and the field selected, when the text is no number in the range.
    bool ReadInRange(int32_t id, const SRangeCheck& check, double& value);

    SAnalogOutSettings* fSettings = nullptr; // not owned
};
