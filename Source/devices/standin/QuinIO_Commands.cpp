// The stand-in's command lines: scripted outputs, exit codes and failures per device.
#include "devices/standin/QuinIO_Commands.h"

#include "devices/standin/QuinIO_FileTree.h"
#include "devices/standin/QuinIO_State.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

using namespace quinio_standin;

namespace {

struct SCommandResult {
    std::string output;
    int32_t exitCode = 0;
    bool refused = false;
    bool silent = false;
};

// The scripts of one device; owner tells whether the device of the name is still the one scripted.
struct SCommandScripts {
    std::weak_ptr<SMeasuringDevice> owner;
    std::map<std::string, SCommandResult> results;
    std::vector<SQuinIOStandInCommandLine> lines;
};

// By device name; under gMutex.
std::map<std::string, SCommandScripts>& Scripts() {
    static std::map<std::string, SCommandScripts> scripts;
    return scripts;
}

// The scripts of the named device as it is now (fresh ones for a device added again); null for an
// unknown name. Under gMutex.
SCommandScripts* ScriptsOf(const std::string& name) {
    const auto device = gMeasuring.find(name);
    if (device == gMeasuring.end())
        return nullptr;
    SCommandScripts& scripts = Scripts()[name];
    if (scripts.owner.lock() != device->second) {
        scripts = SCommandScripts();
        scripts.owner = device->second;
    }
    return &scripts;
}

// The name of the open device behind the handle; empty when there is none. Under gMutex.
std::string NameOfHandle(QuinIODeviceHandle handle) {
    const SMeasuringDevice* device = FindDevice(handle);
    if (device == nullptr)
        return {};
    for (const auto& [name, known] : gMeasuring)
        if (known.get() == device)
            return name;
    return {};
}

} // namespace

int32_t QuinIO_Device_ExecuteCommand(QuinIODeviceHandle device, const char* command, const char* arguments,
                                     int32_t searchPath, int32_t timeoutMS, int32_t* exitCode, char* output,
                                     int32_t outputSize, int32_t* outputLength) {
    std::lock_guard<std::mutex> lock(gMutex);
    const std::string name = NameOfHandle(device);
    const SMeasuringDevice* measuring = FindDevice(device);
    if (name.empty() || measuring == nullptr || measuring->silent)
        return kQuinIOErrorNoAnswer;
    if (command == nullptr || arguments == nullptr || exitCode == nullptr || outputLength == nullptr ||
        outputSize < 0 || (output == nullptr && outputSize > 0))
        return kQuinIOErrorBadArgument;
    SCommandScripts* scripts = ScriptsOf(name);
    scripts->lines.push_back({command, arguments, searchPath != 0, timeoutMS});
    const auto found = scripts->results.find(command);
    if (found == scripts->results.end()) {
        *exitCode = kQuinIOStandInCommandNotFound;
        *outputLength = 0;
        return 0;
    }
    const SCommandResult& result = found->second;
    if (result.silent)
        return kQuinIOErrorNoAnswer;
    if (result.refused)
        return kQuinIOErrorRefused;
    const size_t copied = std::min(result.output.size(), static_cast<size_t>(outputSize));
    if (copied > 0)
        std::memcpy(output, result.output.data(), copied);
    *outputLength = static_cast<int32_t>(std::min<size_t>(result.output.size(), INT32_MAX));
    *exitCode = result.exitCode;
    return 0;
}

int32_t QuinIO_Device_DeleteFile(QuinIODeviceHandle device, const char* path) {
    std::lock_guard<std::mutex> lock(gMutex);
    SMeasuringDevice* measuring = FindDevice(device);
    if (measuring == nullptr || measuring->silent || gAudioHandles.count(device) != 0)
        return kQuinIOErrorNoAnswer;
    if (path == nullptr)
        return kQuinIOErrorBadArgument;
    std::string at = path;
    while (at.size() > 1 && at.back() == '/')
        at.pop_back();
    SFileTree& tree = measuring->files;
    const auto node = tree.nodes.find(at);
    if (tree.fileCallsFail || node == tree.nodes.end() || (node->second.flags & 0x02) == 0 ||
        (node->second.flags & 0x04) != 0)
        return kQuinIOErrorRefused;
    tree.nodes.erase(node);
    return 0;
}

void QuinIOStandIn_SetCommandResult(const std::string& name, const std::string& command,
                                    const std::string& output, int32_t exitCode) {
    std::lock_guard<std::mutex> lock(gMutex);
    if (SCommandScripts* scripts = ScriptsOf(name)) {
        SCommandResult& result = scripts->results[command];
        result.output = output;
        result.exitCode = exitCode;
    }
}

void QuinIOStandIn_SetCommandRefusedToRun(const std::string& name, const std::string& command, bool refused) {
    std::lock_guard<std::mutex> lock(gMutex);
    if (SCommandScripts* scripts = ScriptsOf(name))
        scripts->results[command].refused = refused;
}

void QuinIOStandIn_SetCommandSilent(const std::string& name, const std::string& command, bool silent) {
    std::lock_guard<std::mutex> lock(gMutex);
    if (SCommandScripts* scripts = ScriptsOf(name))
        scripts->results[command].silent = silent;
}

std::vector<SQuinIOStandInCommandLine> QuinIOStandIn_CommandLines(const std::string& name) {
    std::lock_guard<std::mutex> lock(gMutex);
    const SCommandScripts* scripts = ScriptsOf(name);
    return scripts != nullptr ? scripts->lines : std::vector<SQuinIOStandInCommandLine>();
}
