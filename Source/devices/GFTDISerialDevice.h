#pragma once
// A USB-serial adapter (USB parent 0403:6001): on Linux the adapter's driver makes it a terminal
// device (ttyUSB*), so it is the serial-line transport under its own device kind; the line is set up
// as a serial port is.
//
// Also here: telling the adapters among the serial ports and what each holds. An adapter's terminal
// hangs below the adapter's USB device in sysfs; a newly plugged one is asked once whether it holds
// the power meter (then it is remembered as one), else it is remembered as a balance (GPortRef's
// IdentifyUSBSerialDevice answers for both afterwards). The asking may run on a worker; the kinds
// remembered are shared by all threads.

#include "devices/GSerialDevice.h"

#include <cstdint>
#include <string>
#include <vector>

class GFTDISerialDevice : public GSerialDevice {
public:
    // The power meter's line speed, at which a new adapter is asked.
    enum : int32_t { kPowerMeterBaudRate = 115200 };

    explicit GFTDISerialDevice(int32_t baud = kTessaroBaudRate) : GSerialDevice(baud) {}
    ~GFTDISerialDevice() override = default;
};

// The sysfs folder the adapters are looked up in ("/sys"; tests give a tree of their own). Returns the
// one it replaces.
std::string SetUSBSerialSysfsRoot(const std::string& root);
std::string GetUSBSerialSysfsRoot();
// Whether the terminal of the port name (a path; its last part names the terminal) hangs below a USB
// device with vendor 0403 and product 6001.
bool IsUSBSerialAdapterPort(const std::wstring& portName);
// The product name the USB device above the port's terminal gives in sysfs (its "product" file), for
// menu texts beside the path: printable ASCII only, at most kMaxProductNameLength characters; empty
// when the terminal hangs below no USB device or the kernel knows no name.
enum : size_t { kMaxProductNameLength = 64 };
std::wstring GetUSBSerialProductName(const std::wstring& portName);
// A serial port as a person is shown it: its path, and beside it the adapter's product name where the
// kernel knows one. A name that is no path stands as it is.
std::wstring GetSerialPortText(const std::wstring& portName);
// Asks the adapter on the port whether it holds the power meter: opened at 115200 baud, "#V,R,0;\n\r"
// written, up to seven reads 100 ms apart for a reply beginning "#v,-,8,". Remembers and answers
// kUSBSerialPowerMeter on such a reply, else kUSBSerialBalance; kUSBSerialUnknown (nothing remembered)
// when the port does not open.
int32_t ProbeUSBSerialAdapter(const std::wstring& portName);
// Each adapter among the port names that has no remembered kind is asked (ProbeUSBSerialAdapter),
// but for one that refused to open less than GSerialPortRefusals' retry time ago.
void PollUSBSerialAdapters(const std::vector<std::wstring>& portNames);
