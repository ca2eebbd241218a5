#pragma once
// The serial ports that refused to open, shared by every thread: a line another program holds (its
// exclusive lock, or the terminal opened for exclusive use), or a port that is no terminal (it
// vanished, or names something else). Each refusal is told in the trace in words that name the
// cause; the probe of the USB-serial adapters, which asks again by itself, tells one only once, until
// the port opens or refuses for another cause, and asks such a port again only once kRetryMS has
// passed since it refused: a port held for hours, or one that comes and goes many times a second,
// costs one open every few seconds and one line.

#include <cstdint>
#include <string>

class GSerialPortRefusals {
public:
    enum class ECause : int32_t { kHeld, kRefused };
    // How long a port that refused waits before it is asked again.
    static constexpr int32_t kRetryMS = 5000;

    // Notes that the port refused for the cause and tells it (a trace line); within an StToldOnce,
    // only when the port had not refused, or refused for another cause. True when it was told.
    static bool NoteRefused(const std::wstring& port, ECause cause);
    // For its lifetime the refusals on this thread are told once (the adapters' probe).
    class StToldOnce {
    public:
        StToldOnce();
        ~StToldOnce();
        StToldOnce(const StToldOnce&) = delete;
        StToldOnce& operator=(const StToldOnce&) = delete;
    };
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
