#pragma once
// The source of the direct-USB temperature probe (object type kTypeSourceKDXTervola): a device of the
// single-sensor device library (USB product 2) whose one sensor, "USB_TMP", is built in on channel 1.
//
// GUI thread only, as its base.

#include "collect/usblink/GKDXZandleSource.h"

#include <cstdint>
#include <string>
#include <vector>

class GKDXTervolaSource : public GKDXZandleSource {
public:
    explicit GKDXTervolaSource(GStdObject* parent);
    ~GKDXTervolaSource() override = default;

    std::wstring GetBuiltInSensorIDName() const override;

    // The free devices of the family (kind 5); with asMenuText named by the connect text.
    static void GetUnusedPorts(bool asMenuText, std::vector<std::wstring>* names,
                               std::vector<int32_t>* kinds);
};
