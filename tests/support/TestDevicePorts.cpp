// Keeps every test to the ports it makes.
#include "TestDevicePorts.h"

#include "core/GDeviceOpenCheck.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

bool IsUnderDev(const std::string& path) {
    return path == "/dev" || path.rfind("/dev/", 0) == 0;
}

// Whether the resolved path is the slave of a pseudo-terminal one of this process's descriptors is
// the master of.
bool IsOwnPseudoTerminal(const std::string& resolved) {
    const std::string prefix = "/dev/pts/";
    if (resolved.rfind(prefix, 0) != 0)
        return false;
    const std::string number = resolved.substr(prefix.size());
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos)
        return false;
    DIR* fds = opendir("/proc/self/fd");
    if (fds == nullptr)
        return false;
    bool own = false;
    while (dirent* entry = readdir(fds)) {
        char target[PATH_MAX];
        const std::string link = std::string("/proc/self/fd/") + entry->d_name;
        const ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
        if (length <= 0)
            continue;
        target[length] = '\0';
        const std::string master(target);
        if (master != "/dev/ptmx" && master != "/dev/pts/ptmx")
            continue;
        unsigned int index = 0;
        if (ioctl(std::atoi(entry->d_name), TIOCGPTN, &index) == 0 && std::to_string(index) == number) {
            own = true;
            break;
        }
    }
    closedir(fds);
    return own;
}

} // namespace

bool IsOwnTestDevicePath(const std::string& path) {
    // The one device every machine has alike, and no port: a test of what a character device that is
    // no terminal gets.
    if (path == "/dev/null")
        return true;
    char resolvedPath[PATH_MAX];
    const bool exists = realpath(path.c_str(), resolvedPath) != nullptr;
    const std::string resolved = exists ? resolvedPath : std::string();
    if (exists && IsOwnPseudoTerminal(resolved))
        return true;
    if (IsUnderDev(path) || (exists && IsUnderDev(resolved)))
        return false;
    struct stat info {};
    return !exists || stat(resolved.c_str(), &info) != 0 || !(S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode));
}

bool IsolateTestPorts(const std::string& folder) {
    const std::string ports = folder + "/ports", sysfs = folder + "/sysfs";
    std::error_code error;
    std::filesystem::create_directories(ports, error);
    if (!error)
        std::filesystem::create_directories(sysfs, error);
    if (error)
        return false;
    // Read by the platform layer at its first look for ports, which comes after this.
    setenv("DP_SERIAL_PORT_FOLDER", ports.c_str(), 1);
    setenv("DP_SYSFS_ROOT", sysfs.c_str(), 1);
    SetDeviceOpenCheck([](const std::string& path) {
        if (IsOwnTestDevicePath(path))
            return true;
        ADD_FAILURE() << "A test tried to open " << path
                      << ", a device of the machine: tests list their ports from a folder of their own and "
                         "open only the pseudo-terminals they made";
        return false;
    });
    return true;
}
