#pragma once
// Command lines run on a handheld-family device and the deletion of its files, as the program calls
// them, and the test side of the command lines.

#include "devices/standin/QuinIO.h"

#include <cstdint>
#include <string>
#include <vector>

// Runs the command with its arguments (both UTF-8, terminated; the arguments as typed, a leading blank
// included) on the device, looked up along the device's command path when searchPath is not 0, each
// exchange with the device waiting up to timeoutMS. 0 with *exitCode and the output: its first bytes in
// output (outputSize bytes of room, not terminated) and *outputLength the whole output's length,
// which may exceed the room. kQuinIOErrorNoAnswer for an unknown or closed handle or a device that does
// not answer, kQuinIOErrorBadArgument for a missing argument or output, kQuinIOErrorRefused when the
// device does not run the command.
int32_t QuinIO_Device_ExecuteCommand(QuinIODeviceHandle device, const char* command, const char* arguments,
                                     int32_t searchPath, int32_t timeoutMS, int32_t* exitCode, char* output,
                                     int32_t outputSize, int32_t* outputLength);

// Deletes the file at the device path (UTF-8, a final "/" ignored). kQuinIOErrorRefused for a folder,
// a path that names nothing and while the file calls are refused.
int32_t QuinIO_Device_DeleteFile(QuinIODeviceHandle device, const char* path);

// ---- Test side. Scripts belong to the device of that name as it is now; a device added again under
// the name starts without them.
// What the command (by its name) prints and its exit code. An unscripted command prints nothing and
// ends with kQuinIOStandInCommandNotFound.
enum : int32_t { kQuinIOStandInCommandNotFound = 127 };
void QuinIOStandIn_SetCommandResult(const std::string& name, const std::string& command,
                                    const std::string& output, int32_t exitCode);
// The device does not run the command (refused), or stops answering when it is run (silent).
void QuinIOStandIn_SetCommandRefusedToRun(const std::string& name, const std::string& command, bool refused);
void QuinIOStandIn_SetCommandSilent(const std::string& name, const std::string& command, bool silent);
// The command lines the device was asked to run, in order.
struct SQuinIOStandInCommandLine {
    std::string command;
    std::string arguments;
    bool searchPath = false;
    int32_t timeoutMS = 0;
};
std::vector<SQuinIOStandInCommandLine> QuinIOStandIn_CommandLines(const std::string& name);
