#pragma once
// A USB-serial adapter (USB parent 0403:6001): on Linux the adapter's driver makes it a terminal
// device (ttyUSB*), so it is the serial-line transport under its own device kind; the line is set up
// as a serial port is.

#include "devices/GSerialDevice.h"

#include <cstdint>

class GFTDISerialDevice : public GSerialDevice {
public:
    explicit GFTDISerialDevice(int32_t baud = kTessaroBaudRate) : GSerialDevice(baud) {}
    ~GFTDISerialDevice() override = default;
};
