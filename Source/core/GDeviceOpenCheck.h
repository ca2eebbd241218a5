#pragma once
// The check a device's path passes before a transport opens it. In the program every path passes; a
// test set-up installs a check that keeps the tests to the ports they made themselves, so that no test
// opens, probes or writes to a device of the machine it runs on (a lab's balance, a modem, a
// microcontroller on a serial line).

#include <functional>
#include <string>

using DeviceOpenCheck = std::function<bool(const std::string& path)>;

// Installs the check, for every thread; returns the one it replaces (empty: every path passes).
DeviceOpenCheck SetDeviceOpenCheck(DeviceOpenCheck check);
// Whether the path may be opened: true where no check is installed.
bool IsDeviceOpenAllowed(const std::string& path);
