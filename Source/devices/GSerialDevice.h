#pragma once
// The serial-line transport: a terminal device (a serial port, a USB-serial adapter, a pseudo-terminal)
// opened in raw mode at a fixed baud rate. Only terminals are opened: a port name from a document or
// the preferences that names anything else (a file, a pipe, a disk) is refused before any byte moves.
// A reply crosses the line in pieces, so a read gathers until the count asked for has come or the
// time-out has passed (poll), and hands over what came; the bytes waiting come from FIONREAD; clearing
// flushes both directions with tcflush.
//
// The hooks run with the device lock held (see GDeviceIO), so the descriptor is only touched there.

#include "devices/GDeviceIO.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class GSerialDevice : public GDeviceIO {
public:
    // The transport's device kind and the older multi-channel interface's line speed.
    enum : int32_t { kDeviceKindSerial = 47, kTessaroBaudRate = 38400 };
    // Port names listed at most (the folder is outside input).
    enum : size_t { kMaxPortNames = 64 };
    // The least time a write waits for the line to take its bytes, whatever the read time-out.
    enum : int32_t { kMinWriteTimeoutMS = 500 };

    // baud: one of the rates SetBaudRate accepts; another is traced and 38400 used.
    explicit GSerialDevice(int32_t baud = kTessaroBaudRate);
    ~GSerialDevice() override;

    int32_t GetDeviceKind() const { return kDeviceKindSerial; }
    int32_t GetBaudRate() const { return fBaud; }
    // 2400, 4800, 9600, 19200, 38400, 57600 or 115200; applied at once when the line is open. 0, or
    // -1 for another rate (nothing changes) or when the open line refuses it.
    int32_t SetBaudRate(int32_t baud);

    // Whether the path names a terminal: a character device that opens as a tty. Nothing is written.
    static bool IsTerminalPath(const std::string& path);
    // The serial devices in the folder ("/dev" on a real machine): the entries named ttyS*, ttyUSB*
    // and ttyACM* that are terminal devices by their numbers (none is opened: the list is made at
    // every menu refresh, and opening a line disturbs what is attached), leaving out legacy ports
    // with no hardware; as full paths in name order, at most maxNames.
    static std::vector<std::wstring> ListTerminalPorts(const std::string& folder,
                                                       size_t maxNames = kMaxPortNames);

protected:
    // Opens the port's location (a path) when it is a terminal that no other program holds (an
    // exclusive lock on the line, taken without waiting): raw mode, 8 data bits, no parity, receiver
    // on, modem lines ignored, the baud rate. 0 or -1 (traced).
    int32_t OSOpen(const GPortRef& port) override;
    void OSClose() override;
    // 0 with what arrived by the count or the time-out (maybe nothing); -1 when the line hung up or
    // failed before a byte came. A line found hung up or failed marks the transport gone. The read
    // and the write give up early, as at their time-out, once the work the calling thread runs (a
    // device exchange, GLongWork) was asked to stop.
    int32_t OSRead(uint8_t* buffer, int32_t* count, int32_t timeoutMS) override;
    // Every byte within the read time-out (at least kMinWriteTimeoutMS), else -1; a write refused by
    // a line that hung up or failed marks the transport gone, one that only timed out does not.
    int32_t OSWrite(const uint8_t* bytes, int32_t count) override;
    // The bytes waiting (FIONREAD); -1 once the line hung up with nothing left to read.
    int32_t OSBytesAvailable() override;
    int32_t OSClearIO() override;

private:
    int fFD = -1;
    std::atomic<int32_t> fBaud{kTessaroBaudRate};
};

// The folder the platform lists its serial ports from (OSGetPortNames): "/dev", or the folder that
// DP_SERIAL_PORT_FOLDER names when it is an existing folder as the program starts (read once, said in
// a trace line). Tests set a folder of links to pseudo-terminals instead; empty puts the start-up
// folder back. Returns the folder it replaces.
std::string OSSetSerialPortFolder(const std::string& folder);
std::string OSGetSerialPortFolder();
// The start-up folder for the variable's value (null when unset): the value when it names an existing
// folder, else "/dev"; either way said in a trace line when a value was given.
std::string OSChooseSerialPortFolder(const char* value);
