#pragma once
// Keeps every test to the ports it makes: the serial ports are listed from a folder of the run's own
// and the USB-serial adapters looked up in a device tree of its own (both empty until a test fills
// them), and a transport that tries to open a device of the machine (anything in /dev but the
// pseudo-terminals this process made) is refused, and the test that asked fails.

#include <string>

// Points the program's port folder and device tree below the folder (made here) and installs the
// device check. False when the folders could not be made.
bool IsolateTestPorts(const std::string& folder);
// Whether the path names no device of the machine: a path outside /dev that reaches no device there,
// the slave of a pseudo-terminal whose master this process holds, or /dev/null.
bool IsOwnTestDevicePath(const std::string& path);
