// The check a device's path passes before a transport opens it.
#include "core/GDeviceOpenCheck.h"

#include <memory>
#include <mutex>
#include <utility>

namespace {
std::mutex gCheckLock;
// Shared, so that a check running on one thread is not destroyed by another installing its successor.
std::shared_ptr<const DeviceOpenCheck> gCheck;
} // namespace

DeviceOpenCheck SetDeviceOpenCheck(DeviceOpenCheck check) {
    auto next = check ? std::make_shared<const DeviceOpenCheck>(std::move(check)) : nullptr;
    std::lock_guard<std::mutex> lock(gCheckLock);
    std::shared_ptr<const DeviceOpenCheck> previous = std::exchange(gCheck, std::move(next));
    return previous ? *previous : DeviceOpenCheck();
}

bool IsDeviceOpenAllowed(const std::string& path) {
    std::shared_ptr<const DeviceOpenCheck> check;
    {
        std::lock_guard<std::mutex> lock(gCheckLock);
        check = gCheck;
    }
    return !check || (*check)(path);
}
