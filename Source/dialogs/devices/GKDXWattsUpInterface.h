#pragma once
// The sensor-setup window of the power meter: the meter's description, one check box per channel
// (watts, volts, amps, volt-amps; never all four off) and three of the meter's user settings, the
// money rate, a second value and the currency, read from the meter and written back on Apply. The
// settings read never waits on the GUI thread: the window asks, and a 50 ms timer takes the answer
// (live activity stays stopped meanwhile) until the meter's reply time-out.
//
// The boxes are usable only while nothing collects, no firmware update runs and the meter has
// confirmed the channel selection (or the source has no port). Meter commands run with live activity
// stopped; while the brain collects the settings are neither read nor written, and a channel change
// reaches the meter with the next start of live readouts.
//
// The window asks the window host for its native window first, as it is built, so that the boxes,
// the user settings it loads and its title reach the native controls.
//
// GUI thread only.

#include "app/GKDXInterface.h"
#include "collect/brain/StStopKDXActivity.h"
#include "core/OSThreads.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GKDXWattsUpSource;

class GKDXWattsUpInterface : public GKDXInterface {
public:
    enum : int32_t {
        kIDFirstChannelBox = 2835, // to 2839
        kIDCurrency = 2841,
        kIDInfo = 2842,
        kIDRate = 2843,
        kIDApply = 2845,
        kIDSecondValue = 2846,
    };
    // Check boxes, the meter's channels; the limits of the user settings as the meter holds them (the
    // rate in thousandths of a currency unit).
    enum : int32_t { kChannelBoxes = 5, kChannels = 4, kMaxRate = 65500, kMaxSecondValue = 5000 };
    // What the window shows when the meter does not answer the settings read.
    enum : int32_t { kDefaultRate = 100, kDefaultSecondValue = 1000, kDefaultCurrency = 0 };
    // The settings timer's period.
    static constexpr int32_t kSettingsPollMS = 50;

    GKDXWattsUpInterface(GStdObject* mainWindow, uint32_t sourceID);
    ~GKDXWattsUpInterface() override;

    // Collection start and stop refresh the boxes first.
    int32_t Message(int32_t messageID, void* data) override;
    void OSShow() override;
    void OSEnable() override;
    void OSDisable() override;
    // Asks the window host for the meter's native window.
    bool OSInitialize() override;
    // The shown native window refreshes its controls.
    void OSUpdateControls() override;
    void OnSensorSetupChanged() override;
    void OnLiveDataChanged() override;
    void ShowHelp() override;

    // The user clicked check box k (0..4): its channel goes on or off on the meter and in the brain.
    void OnChannelCheckBox(int32_t box);
    // A settings control changed: Apply is enabled exactly when the settings may be written.
    void OnUserSettingEdited();
    void ApplyUserSettings();
    // The info text and, when the source's channel flags changed, the boxes.
    void UpdateMeterInfo();
    // Shows the defaults and asks the meter for its settings (nothing asked while collecting); an
    // answer already there is shown at once, a later one at a tick of the settings timer. Apply
    // disabled. The constructor runs it once.
    void LoadUserSettings();
    // One tick of the settings timer: the meter's answer into the controls, the question asked again
    // when another command dropped its answer, or the wait given up once the meter's reply time-out
    // passed (the defaults stay).
    void PollUserSettings();
    bool IsReadingUserSettings() const;
    // Whether the controls hold settings the meter takes and nothing collects; the outputs given get
    // the rate (thousandths), the second value and the currency index when the values are valid.
    bool ValidateUserSettings(int32_t* rate, int32_t* secondValue, int32_t* currency) const;

    const std::vector<int32_t>& GetChannelBoxIDs() const { return fBoxIDs; }
    const std::vector<std::wstring>& GetChannelNames() const { return fNames; }
    bool GetChannelFlag(int32_t index) const;

private:
    void UpdateChannelControls();
    bool MayUseChannelBoxes() const;
    GKDXWattsUpSource* FindMeter() const;
    // Takes the native window down.
    void OSTeardown();
    void ShowUserSettings(int32_t rate, int32_t second, int32_t currency);
    // Stops the settings timer and lets live activity run again.
    void EndUserSettingsRead();

    std::vector<int32_t> fBoxIDs;
    int32_t fOffset = 0;
    std::array<bool, kChannels> fFlags{};
    // Whether the boxes were last shown usable.
    bool fBoxesUsable = false;
    std::vector<std::wstring> fNames;
    // The settings read under way: its timer, the live activity it keeps stopped, when it asked.
    GKRXTimer fSettingsTimer;
    std::vector<std::unique_ptr<StStopKDXActivity>> fSettingsActivity;
    std::chrono::steady_clock::time_point fSettingsAskedAt;
    // The meter's command count just after the question.
    uint32_t fSettingsQuestion = 0;
};
