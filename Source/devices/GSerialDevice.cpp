// The serial-line transport over termios: terminals only, raw mode, poll time-outs, FIONREAD, tcflush.
#include "devices/GSerialDevice.h"

#include "core/GDeviceOpenCheck.h"
#include "core/GLongWork.h"
#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"
#include "devices/GFTDISerialDevice.h"
#include "devices/GPortRef.h"
#include "devices/GSerialPortRefusals.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <dirent.h>
#include <exception>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

namespace {

speed_t SpeedOf(int32_t baud) {
    switch (baud) {
    case 2400:
        return B2400;
    case 4800:
        return B4800;
    case 9600:
        return B9600;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    case 115200:
        return B115200;
    default:
        return B0;
    }
}

// Opens the path without making it the controlling terminal and without waiting for a carrier, but
// only when it is a character device that is a terminal and the device check lets it be opened; -1
// otherwise (errno EBUSY: a line another program opened for exclusive use).
int OpenTerminal(const std::string& path) {
    if (path.empty() || !IsDeviceOpenAllowed(path)) {
        errno = ENOENT;
        return -1;
    }
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISCHR(info.st_mode))
        return -1;
    const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (!isatty(fd)) {
        close(fd);
        return -1;
    }
    return fd;
}

bool ApplyLineSettings(int fd, speed_t speed) {
    termios settings{};
    if (tcgetattr(fd, &settings) != 0)
        return false;
    cfmakeraw(&settings);
    settings.c_cflag |= CLOCAL | CREAD;
    settings.c_cflag &= ~static_cast<tcflag_t>(CSTOPB | CRTSCTS);
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    if (cfsetispeed(&settings, speed) != 0 || cfsetospeed(&settings, speed) != 0)
        return false;
    return tcsetattr(fd, TCSANOW, &settings) == 0;
}

// Whether the character device's number is one the kernel's terminal drivers own (/proc/tty/drivers:
// name, device path, major, minor or minor range, type). Read without opening the device: opening a
// serial line raises its modem lines, which some attached devices take as a reset.
bool IsTerminalNumber(dev_t device) {
    std::ifstream drivers("/proc/tty/drivers");
    std::string line;
    for (int32_t lines = 0; lines < 256 && std::getline(drivers, line); ++lines) {
        std::istringstream fields(line);
        std::string name, path, minors;
        unsigned long major = 0;
        if (!(fields >> name >> path >> major >> minors))
            continue;
        unsigned long first = 0, last = 0;
        const size_t dash = minors.find('-');
        try {
            first = std::stoul(minors.substr(0, dash));
            last = dash == std::string::npos ? first : std::stoul(minors.substr(dash + 1));
        } catch (const std::exception&) {
            continue;
        }
        if (major == major(device) && minor(device) >= first && minor(device) <= last)
            return true;
    }
    return false;
}

// A serial port the kernel knows has no hardware behind it (a legacy port's UART type 0), read in the
// same device tree as the adapters.
bool IsEmptySerialPort(const std::string& name) {
    std::ifstream type(GetUSBSerialSysfsRoot() + "/class/tty/" + name + "/type");
    int32_t value = -1;
    return type >> value && value == 0;
}

bool HasPortPrefix(const std::string& name) {
    for (const char* prefix : {"ttyS", "ttyUSB", "ttyACM"})
        if (name.rfind(prefix, 0) == 0 && name.size() > std::char_traits<char>::length(prefix))
            return true;
    return false;
}

// The longest a read or a write waits on the line before it looks whether the wait was stopped.
constexpr int64_t kStopLookMS = 20;

// Whether the work the calling thread runs (a device exchange on its worker) was asked to stop.
bool IsWaitStopped() {
    const GLongWork::Progress* progress = GLongWork::Current();
    return progress != nullptr && progress->IsCancelled();
}

} // namespace

GSerialDevice::GSerialDevice(int32_t baud) {
    if (SetBaudRate(baud) != 0)
        GTRACE(L"Serial line with an unknown baud rate; 38400 is used");
}

GSerialDevice::~GSerialDevice() {
    Close();
}

int32_t GSerialDevice::SetBaudRate(int32_t baud) {
    const speed_t speed = SpeedOf(baud);
    if (speed == B0)
        return -1;
    if (!Lock(100)) {
        GTRACE(L"Serial baud rate without the device lock");
        return -1;
    }
    int32_t result = 0;
    if (fFD >= 0 && !ApplyLineSettings(fFD, speed)) {
        GTRACE(L"The serial line refused the baud rate");
        result = -1;
    } else {
        fBaud = baud;
    }
    Unlock();
    return result;
}

bool GSerialDevice::IsTerminalPath(const std::string& path) {
    const int fd = OpenTerminal(path);
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

std::vector<std::wstring> GSerialDevice::ListTerminalPorts(const std::string& folder, size_t maxNames) {
    std::vector<std::string> candidates;
    if (DIR* dir = opendir(folder.c_str())) {
        // The folder may hold anything: look at a bounded number of matching names.
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (HasPortPrefix(name) && candidates.size() < 4 * maxNames)
                candidates.push_back(name);
        }
        closedir(dir);
    }
    std::sort(candidates.begin(), candidates.end());
    std::vector<std::wstring> ports;
    for (const std::string& name : candidates) {
        if (ports.size() >= maxNames)
            break;
        const std::string path = folder + "/" + name;
        struct stat info {};
        if (stat(path.c_str(), &info) == 0 && S_ISCHR(info.st_mode) && IsTerminalNumber(info.st_rdev) &&
            !IsEmptySerialPort(name))
            ports.push_back(UTF8ToWideString(path));
    }
    return ports;
}

int32_t GSerialDevice::OSOpen(const GPortRef& port) {
    const std::string path = WideToUTF8String(port.GetLocation());
    using ECause = GSerialPortRefusals::ECause;
    // Each refusal is told by its cause; the adapters' probe, which tries again by itself, tells it
    // once until the port opens.
    auto refuse = [&port](ECause cause) {
        GSerialPortRefusals::NoteRefused(port.GetLocation(), cause);
        return -1;
    };
    errno = 0;
    const int fd = OpenTerminal(path);
    if (fd < 0) {
        // A line opened for exclusive use elsewhere refuses a second opening.
        if (errno == EBUSY)
            return refuse(ECause::kHeld);
        return refuse(ECause::kRefused);
    }
    // Two programs on one line garble each other's replies: a line another program holds is left.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return refuse(ECause::kHeld);
    }
    if (!ApplyLineSettings(fd, SpeedOf(fBaud))) {
        GTRACE(L"Serial port refused its line settings: " + port.GetLocation());
        close(fd);
        return refuse(ECause::kRefused);
    }
    tcflush(fd, TCIOFLUSH);
    fFD = fd;
    GSerialPortRefusals::NoteOpened(port.GetLocation());
    return 0;
}

void GSerialDevice::OSClose() {
    if (fFD >= 0)
        close(fFD);
    fFD = -1;
}

int32_t GSerialDevice::OSRead(uint8_t* buffer, int32_t* count, int32_t timeoutMS) {
    const int32_t wanted = std::max(*count, 0);
    *count = 0;
    if (fFD < 0)
        return -1;
    // A reply crosses a serial line in pieces: gather until the count has come or the time is up.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(timeoutMS, 0));
    int32_t got = 0;
    bool gone = false;
    bool hungUp = false;
    while (got < wanted && !gone) {
        const ssize_t n = read(fFD, buffer + got, static_cast<size_t>(wanted - got));
        if (n > 0) {
            got += static_cast<int32_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // A raw terminal with nothing waiting reads 0 bytes, as does one that has hung up: only a
        // failed read, or nothing read after poll reported the hang-up, means the line is gone.
        if ((n < 0 && errno != EAGAIN) || hungUp) {
            gone = true;
            break;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        // In slices, so that a wait that was stopped (quitting) gives up at once.
        if (IsWaitStopped())
            break;
        pollfd wait{fFD, POLLIN, 0};
        const int ready = poll(&wait, 1, static_cast<int>(std::min<int64_t>(left.count() + 1, kStopLookMS)));
        if (ready < 0 && errno != EINTR)
            gone = true;
        else if (ready > 0 && (wait.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0)
            hungUp = true;
    }
    *count = got;
    if (gone) {
        GTRACE(L"The serial line hung up");
        MarkGone();
    }
    // What came before a hang-up is still handed over; the next read reports the loss.
    return gone && got == 0 ? -1 : 0;
}

int32_t GSerialDevice::OSWrite(const uint8_t* bytes, int32_t count) {
    if (fFD < 0)
        return -1;
    // A line set to hand reads over at once still gets time to take a command in.
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(std::max<int32_t>(GetReadTimeout(), kMinWriteTimeoutMS));
    int32_t written = 0;
    while (written < count) {
        const ssize_t n = write(fFD, bytes + written, static_cast<size_t>(count - written));
        if (n > 0) {
            written += static_cast<int32_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN) {
            // A line that fails a write is gone (the adapter unplugged, the line hung up).
            GTRACE(L"Serial write failed");
            MarkGone();
            return -1;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd wait{fFD, POLLOUT, 0};
        const int ready = left.count() > 0
                              ? poll(&wait, 1, static_cast<int>(std::min<int64_t>(left.count(), kStopLookMS)))
                              : 0;
        if (ready > 0 && (wait.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
            GTRACE(L"Serial write found the line hung up");
            MarkGone();
            return -1;
        }
        if (ready == 0 && left.count() > kStopLookMS && !IsWaitStopped())
            continue;
        if (ready <= 0) {
            GTRACE(L"Serial write timed out");
            return -1;
        }
    }
    return 0;
}

int32_t GSerialDevice::OSBytesAvailable() {
    int waiting = 0;
    if (fFD < 0 || ioctl(fFD, FIONREAD, &waiting) != 0)
        return -1;
    if (waiting > 0)
        return waiting;
    // Nothing waiting on a line that hung up (the adapter unplugged) means nothing ever will.
    pollfd line{fFD, POLLIN, 0};
    if (poll(&line, 1, 0) > 0 && (line.revents & (POLLHUP | POLLERR)) != 0)
        return -1;
    return 0;
}

int32_t GSerialDevice::OSClearIO() {
    if (fFD < 0)
        return -1;
    return tcflush(fFD, TCIOFLUSH) == 0 ? 0 : -1;
}
