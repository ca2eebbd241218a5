#pragma once
// The pseudo-terminal the scripted devices sit on: the test's peer keeps the master, the transport
// under test opens the slave's path as a serial port.

#include <cstdint>
#include <string>

// A new pseudo-terminal, as a new terminal starts (canonical, echoing): the master non-blocking, both
// ends closed on exec. False (both -1) when none could be made.
bool OpenPseudoTerminal(int* master, int* slave, std::string* slavePath);
// The line's input baud rate as its terminal settings hold it; 0 when unknown.
int32_t PseudoTerminalBaudRate(int slave);
// The line as a serial device's: raw bytes, no echo, none of the terminal's own handling (what the
// peer writes is not echoed back to it before a transport opens the slave). False when it could not
// be set.
bool MakePseudoTerminalRaw(int slave);
