#pragma once
// The source of the USB motion detector (object type kTypeSourceKDXVantrel): a device of the single-sensor
// device library (USB product 4) whose one sensor, "USB_MD", is built in on channel 1.
//
// GUI thread only, as its base.

#include "collect/GKDXZandleSource.h"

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

    // The free devices of the family (kind 6); with asMenuText named by the connect text.
    static void GetUnusedPorts(bool asMenuText, std::vector<std::wstring>* names,
                               std::vector<int32_t>* kinds);
};
