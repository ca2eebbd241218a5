#pragma once
// The source of the USB motion detector (object type kTypeSourceKDXVantrel): a device of the single-sensor
// device library (USB product 4) whose one sensor, "USB_MD", is built in on channel 1.
//
// GUI thread only, as its base.

#include "collect/usblink/GKDXZandleSource.h"

#include <cstdint>
#include <string>
#include <vector>

class GKDXVantrelSource : public GKDXZandleSource {
public:
    explicit GKDXVantrelSource(GStdObject* parent);
    ~GKDXVantrelSource() override = default;

    std::wstring GetBuiltInSensorIDName() const override;
    // Stops the source, deletes its old handler and gives it a motion-detector handler.
    void KDXCreateCollectHandler() override;
    // The detector's one measurement, whatever the channel: the mean of a short burst of live
    // readings in the sensor's input units (the echo time in seconds). False with NaN when fewer than
    // kLiveReadingsNeeded answered.
    bool QueryForLiveData(int32_t channel, double* value) override;

    // Live readings a query takes, and how many of them must answer.
    enum : int32_t { kLiveReadings = 5, kLiveReadingsNeeded = 3 };
    // A raw count of the detector in the sensor's input units: count x 1e-6 plus the detector's fixed
    // offset (IDSX_VANTREL_ADJUST, read once). The probe type and the calibrated flag leave the detector's
    // conversion as it is.
    static double ConvertRawMeasurement(int32_t count, int32_t probeType, bool calibrated);

    // ---- Remote collection (GKDXVantrelSource_Remote.cpp): the detector takes a run on its own,
    // once unplugged, with the collection settings sent to it beforehand.
    // The set-up command: the period in ticks and the number of measurements (4 bytes each, least
    // significant byte first).
    enum : uint8_t { kCmdSetRemoteCollection = 50 };
    // An open device can be set up.
    bool IsRemoteSetupOK() const override;
    // The remote set-up dialog, which sends the set-up itself; true when the user confirmed it.
    bool RunRemoteSetupDialog() override;
    // The run the settings give: rate, length and number of points in the settings' time unit, one
    // line each; the no-description text for event-based collections.
    std::wstring GetDescriptionForRemoteSettings() const;
    // Sends the settings' period and number of points to the device; false while the source shows
    // live readings or collects, and when the device does not take the command.
    bool DoRemoteSetup() override;

    // The free devices of the family (kind 6); with asMenuText named by the connect text.
    static void GetUnusedPorts(bool asMenuText, std::vector<std::wstring>* names,
                               std::vector<int32_t>* kinds);
};
