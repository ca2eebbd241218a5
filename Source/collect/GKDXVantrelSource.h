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

    // The free devices of the family (kind 6); with asMenuText named by the connect text.
    static void GetUnusedPorts(bool asMenuText, std::vector<std::wstring>* names,
                               std::vector<int32_t>* kinds);
};
