#pragma once
// The serial ports that refused to open, shared by every thread: a line another program holds (its
// exclusive lock, or the terminal opened for exclusive use), a port that vanished, one that is no
// terminal or refused its settings. A refusal is told once in the trace, in words that name the
// cause, until the port opens or refuses for another cause; the probe of the USB-serial adapters
// asks such a port again only once kRetryMS has passed since it refused, so a port held for hours,
// or one that comes and goes many times a second, costs one open every few seconds.

#include <cstdint>
#include <string>

class GSerialPortRefusals {
public:
    enum class ECause : int32_t { kHeld, kGone, kRefused };
    // How long a port that refused waits before it is asked again.
    static constexpr int32_t kRetryMS = 5000;

    // Notes that the port refused for the cause. Tells it (a trace line) when the port had not
    // refused, or refused for another cause; true then.
    static bool NoteRefused(const std::wstring& port, ECause cause);
    // The port opened: a later refusal is told again.
    static void NoteOpened(const std::wstring& port);
    // Whether the port refused less than the retry time ago: it is not asked yet.
    static bool IsWaitingForRetry(const std::wstring& port);
    // Whether the port's last opening was refused.
    static bool HasRefused(const std::wstring& port);
    // The words that tell the cause, naming the port.
    static std::wstring DescribeRefusal(const std::wstring& port, ECause cause);

    // For tests: the retry time in place of kRetryMS (returns the one it replaces); Forget clears
    // every record.
    static int32_t SetRetryMS(int32_t milliseconds);
    static void Forget();
};
