#pragma once
// The sensor-setup window of the handheld interface and its mini sibling. Its native window comes
// from the window host (the normal or the small-screen form, chosen once); a refresh request, new
// live readings and the start and end of a collection bring a shown window up to date, a sensor
// change redraws its channel buttons and then the rest (a hidden window is refreshed when it is
// shown). It also switches the handheld's built-in channels (the temperature sensor, channel 7,
// and the microphone, channel 8) on and off from their check boxes and refreshes the window's
// device controls by what the device can do.

#include "app/GKDXInterface.h"

#include <cstdint>

class GKDXOmbrixBaseSource;

class GKDXOmbrixInterface : public GKDXInterface {
public:
    // The family's own controls.
    enum : int32_t {
        kIDTemperatureCheck = 2591,
        kIDConfigureTemperature = 2589,
        kIDMicrophoneCheck = 2590,
        kIDConfigureMicrophone = 2588,
        kIDChannel4Frame = 2636,
        kIDFunctionGeneratorFirst = 2249,
        kIDFunctionGeneratorSecond = 2250,
        kTemperatureChannel = 7,
        kMicrophoneChannel = 8,
    };

    GKDXOmbrixInterface(GStdObject* mainWindow, uint32_t sourceID);
    ~GKDXOmbrixInterface() override;

    // 337 redraws the channel buttons, then refreshes the window, and answers 0; every other message
    // is the family window's.
    int32_t Message(int32_t messageID, void* data) override;
    // The native window of the family (the handheld and the mini sibling alike).
    bool OSInitialize() override;
    void OSUpdateControls() override;
    // The window's sensitivity follows from its refresh.
    void OSEnable() override;
    void OSDisable() override;
    // The window's two sensor lists take the analog and the digital sensors the handheld supports
    // (the mini sibling's window the same).
    void OSUpdateSensorCatalogs() override;
    // The channel buttons redraw their sensors while the window is shown.
    void OnSensorSetupChanged() override;
    void OnLiveDataChanged() override;
    void ShowHelp() override;

    // The built-in channels' check boxes were clicked.
    void OnTemperatureCheck();
    void OnMicrophoneCheck();
    // Turns the built-in channel on or off as its check box (of that id) says and enables its
    // configure button (of that id) to match: on, the sensor the device reports there is put on the
    // channel (the channel goes off again when that fails); off, the channel's sensor is removed.
    // Then the undo and redo steps go and a shown window is brought up to date. Nothing while a
    // collection runs, or when the source is gone or not of the family.
    void OnBuiltInSensorCheck(int32_t channel, int32_t checkID, int32_t configureID);
    // The window's device controls: the built-in channels' boxes and buttons (checked, enabled and
    // shown by what the device has and the channels hold), Identify (the mini sibling only), the
    // channel-4 frame (four analog channels only), the firmware button (when the resources allow
    // it), the function generator's controls. Nothing when the source is gone or not of the family.
    void UpdateDeviceControls();

private:
    // The window's source when it is of the family; null (traced) when it is gone or not.
    GKDXOmbrixBaseSource* FindFamilySource(const char* function) const;

    int8_t fFirmwareAllowed = -1; // the resources' answer, read at the first refresh
};
