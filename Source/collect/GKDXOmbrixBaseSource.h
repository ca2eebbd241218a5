#pragma once
// The source of the handheld interface family (object type kTypeSourceKDXOmbrix for the handheld unit,
// kTypeSourceKDXOmbrixMini for its small USB sibling). So far it answers the measurement tick that
// the handheld motion calibration scales raw echo times by; the family's device work comes with it.
//
// GUI thread only.

#include "collect/GKDXSource.h"

#include <cstdint>
#include <iosfwd>

class GKDXOmbrixBaseSource : public GKDXSource {
public:
    GKDXOmbrixBaseSource(int32_t interfaceKind, GStdObject* parent);
    ~GKDXOmbrixBaseSource() override = default;

    // The KDXOmbrixSource or KDXOmbrixMiniSource element around the source's common part.
    void WriteToXKDXStream(std::wostream& out) override;

    // The device's measurement tick of the channel in seconds; NaN while the source has no device.
    virtual double GetMeasurementTick(int32_t channelIndex) const;
};
