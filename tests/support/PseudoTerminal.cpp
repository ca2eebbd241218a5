// Making the scripted devices' pseudo-terminal and reading back how the transport set its line.
#include "PseudoTerminal.h"

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

// Opens a pseudo-terminal pair for scripted devices and reads or changes the line settings on its
// slave end. On success the caller owns both descriptors and must close them; on failure both are
// -1, which the other two functions turn away.
bool OpenPseudoTerminal(int* master, int* slave, std::string* slavePath) {
    char name[256] = {};
    if (openpty(master, slave, name, nullptr, nullptr) != 0) {
        *master = *slave = -1;
        return false;
    }
    *slavePath = name;
    // Only the master becomes non-blocking: a read with nothing waiting returns at once.
    fcntl(*master, F_SETFL, fcntl(*master, F_GETFL) | O_NONBLOCK);
    fcntl(*master, F_SETFD, FD_CLOEXEC);
    fcntl(*slave, F_SETFD, FD_CLOEXEC);
    return true;
}

int32_t PseudoTerminalBaudRate(int slave) {
    termios settings{};
    if (slave < 0 || tcgetattr(slave, &settings) != 0)
        return 0;
    // The B constants are codes, not necessarily the rates themselves, hence the mapping; an
    // unlisted speed gives 0, as does a failed query.
    switch (cfgetispeed(&settings)) {
    case B2400:
        return 2400;
    case B4800:
        return 4800;
    case B9600:
        return 9600;
    case B19200:
        return 19200;
    case B38400:
        return 38400;
    case B57600:
        return 57600;
    case B115200:
        return 115200;
    default:
        return 0;
    }
}

bool MakePseudoTerminalRaw(int slave) {
    termios settings{};
    if (slave < 0 || tcgetattr(slave, &settings) != 0)
        return false;
    cfmakeraw(&settings);
    return tcsetattr(slave, TCSANOW, &settings) == 0;
}
