#pragma once
// The transport of a device on the multi-channel device library: OSOpen opens the device the port's
// location names, through the library handle of the program.

#include "devices/GDeviceIO.h"
#include "devices/standin/QuinIO.h"

#include <atomic>
#include <string>

class GQuinIODevice : public GDeviceIO {
public:
    GQuinIODevice() = default;
    ~GQuinIODevice() override;
    // The open device's handle; 0 while closed.
    QuinIODeviceHandle GetHandle() const { return fDevice; }

protected:
    int32_t OSOpen(const GPortRef& port) override;
    void OSClose() override;
    // Discards the device's waiting replies.
    int32_t OSClearIO() override;

private:
    std::atomic<QuinIODeviceHandle> fDevice{0};
};

// The program's multi-channel device library's version, its major and minor numbers in decimal joined
// by "."; empty when the library does not answer (not started).
std::wstring GetQuinIOVersionText();
