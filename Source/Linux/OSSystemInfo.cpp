// System information, the two- and four-byte conversions of the device protocols, the little-endian
// reads of files and packets, and the small hooks that do little or nothing on Linux.

#include "Linux/LXStartup.h"
#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"
#include "core/OSServices.h"

#include <glib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sys/utsname.h>
#include <unistd.h>

namespace {
// Release files are a few lines; more than this is not a release file.
constexpr std::streamsize kMaxReleaseFileBytes = 64 * 1024;

// Gives empty text for a file that cannot be opened, so the callers treat a missing file and an
// empty one alike.
std::string ReadReleaseFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::string();
    std::string text(static_cast<size_t>(kMaxReleaseFileBytes), '\0');
    in.read(&text[0], kMaxReleaseFileBytes);
    // Cuts the buffer to the bytes really read; otherwise the zero bytes that filled it would stay
    // at the end of the text.
    text.resize(static_cast<size_t>(in.gcount()));
    return text;
}

// The value of a "KEY=value" line of an os-release file, its quotes removed; empty when missing.
std::string ReleaseValue(const std::string& text, const std::string& key) {
    std::string prefix = key + "=";
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        // The key has to stand at the start of a line, directly before the equals sign: a search
        // for NAME passes over a PRETTY_NAME line.
        if (text.compare(start, prefix.size(), prefix) == 0) {
            std::string value = text.substr(start + prefix.size(), end - start - prefix.size());
            while (!value.empty() && (value.back() == '\r' || value.back() == ' ' || value.back() == '\t'))
                value.pop_back();
            // The length test keeps a lone quote from counting as both the opening and the closing
            // one. A quoted value of eight characters comes out as the six between the quotes.
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                value.back() == value.front())
                value = value.substr(1, value.size() - 2);
            return value;
        }
        // After a last line without a newline this lands one past the end of the text, which ends
        // the loop.
        start = end + 1;
    }
    return std::string();
}

// The lsb-release description: the quoted text after DISTRIB_DESCRIPTION=, else the whole file.
std::string LsbDescription(const std::string& text) {
    const std::string marker = "DISTRIB_DESCRIPTION=\"";
    size_t at = text.find(marker);
    if (at == std::string::npos)
        return text;
    size_t start = at + marker.size();
    size_t end = text.find('"', start);
    // Without a closing quote the description runs to the end of the text.
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Writes the lowest byte first on a host of either byte order, because shifts work on the value
// and not on its layout in memory: 0x12345678 gives 78, 56, 34, 12.
void WriteBytes(uint32_t bits, uint8_t* b0, uint8_t* b1, uint8_t* b2, uint8_t* b3) {
    *b0 = static_cast<uint8_t>(bits);
    *b1 = static_cast<uint8_t>(bits >> 8);
    *b2 = static_cast<uint8_t>(bits >> 16);
    *b3 = static_cast<uint8_t>(bits >> 24);
}

constexpr bool kHostIsBigEndian = __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__;

uint32_t JoinBytes(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3) {
    // Each byte is widened to unsigned before its shift; as a plain int, a b3 of 0x80 or more
    // would be shifted into the sign bit.
    return uint32_t(b0) | uint32_t(b1) << 8 | uint32_t(b2) << 16 | uint32_t(b3) << 24;
}
} // namespace

// The folder must end with a slash, since the file names are appended to it directly. When neither
// file gives a description, the result still holds the colon and the kernel release.
std::wstring OSDescriptionFrom(const std::string& etcFolder, const std::string& kernelRelease) {
    std::string description = ReleaseValue(ReadReleaseFile(etcFolder + "os-release"), "PRETTY_NAME");
    if (description.empty())
        description = LsbDescription(ReadReleaseFile(etcFolder + "lsb-release"));
    return UTF8ToWideString(description + ": " + kernelRelease);
}

std::wstring OSGetOSDescription() {
    struct utsname names;
    std::string release;
    if (uname(&names) == 0)
        release = std::string(names.release) + "\n";
    return OSDescriptionFrom("/etc/", release);
}

std::wstring OSGetUserName() {
    const char* name = g_get_user_name();
    return name ? UTF8ToWideString(name) : std::wstring();
}

std::wstring OSGetExtraVersionText() {
    return std::wstring();
}

// Takes the kernel's estimate of available memory, falls back to all physical memory when there is
// none, and lowers either figure to what the control group has left.
uint64_t OSGetAvailableMemoryBytes() {
    uint64_t available = 0;
    std::ifstream meminfo("/proc/meminfo");
    // Stops at the first value that is not zero. The file counts in kilobytes and the number
    // starts after the 13 characters of the label, so an entry of 2048 kB becomes 2097152 bytes.
    for (std::string line; available == 0 && std::getline(meminfo, line);)
        if (line.compare(0, 13, "MemAvailable:") == 0)
            available = std::strtoull(line.c_str() + 13, nullptr, 10) * 1024;
    if (available == 0) {
        const long pages = sysconf(_SC_PHYS_PAGES);
        const long pageSize = sysconf(_SC_PAGESIZE);
        if (pages > 0 && pageSize > 0)
            available = static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize);
    }
    // A control group's limit ("max" when there is none) less what the group already uses.
    uint64_t groupLimit = 0, groupUsed = 0;
    std::ifstream limitFile("/sys/fs/cgroup/memory.max"), usedFile("/sys/fs/cgroup/memory.current");
    // The word "max" fails to read as a number, which leaves the figure uncapped. Usage at or
    // above the limit gives 0, where a bare unsigned subtraction would wrap to a huge value.
    if (limitFile >> groupLimit && usedFile >> groupUsed)
        available = std::min(available, groupLimit > groupUsed ? groupLimit - groupUsed : 0);
    return available;
}

// Checks all four pointers before writing, so a refused call leaves no byte changed.
bool OSConvertIntToBytes(int32_t value, uint8_t* b0, uint8_t* b1, uint8_t* b2, uint8_t* b3) {
    if (!b0 || !b1 || !b2 || !b3)
        return false;
    WriteBytes(static_cast<uint32_t>(value), b0, b1, b2, b3);
    return true;
}

bool OSConvertFloatToBytes(float value, uint8_t* b0, uint8_t* b1, uint8_t* b2, uint8_t* b3) {
    if (!b0 || !b1 || !b2 || !b3)
        return false;
    uint32_t bits;
    static_assert(sizeof bits == sizeof value, "a float is four bytes");
    // Copies the bit pattern; a cast would convert the number instead, turning 1.5 into 1. For 1.0
    // the bytes are 00, 00, 80, 3F.
    std::memcpy(&bits, &value, sizeof bits);
    WriteBytes(bits, b0, b1, b2, b3);
    return true;
}

// The inverse of OSConvertIntToBytes: four bytes of FF give -1.
bool OSConvertBytesToInt(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3, int32_t* value) {
    if (!value)
        return false;
    *value = static_cast<int32_t>(JoinBytes(b0, b1, b2, b3));
    return true;
}

bool OSConvertBytesToFloat(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3, float* value) {
    if (!value)
        return false;
    uint32_t bits = JoinBytes(b0, b1, b2, b3);
    std::memcpy(value, &bits, sizeof bits);
    return true;
}

bool OSConvertShortToBytes(int16_t value, uint8_t* low, uint8_t* high) {
    if (!low || !high)
        return false;
    // Going through the unsigned type keeps the shift free of sign bits: -2 is 0xFFFE, so low is
    // FE and high is FF.
    const auto bits = static_cast<uint16_t>(value);
    *low = static_cast<uint8_t>(bits);
    *high = static_cast<uint8_t>(bits >> 8);
    return true;
}

// The joined bits are read as signed: low 00 with high 80 gives -32768.
bool OSConvertBytesToShort(uint8_t low, uint8_t high, int16_t* value) {
    if (!value)
        return false;
    *value = static_cast<int16_t>(static_cast<uint16_t>(low | high << 8));
    return true;
}

// The result is sign-extended although the parameter is unsigned, so 0xFFFF comes back as -1. The
// swap has to come first, as the sign bit is in the other byte until then.
int32_t OSLittleToHost16(uint16_t value) {
    if (kHostIsBigEndian)
        value = __builtin_bswap16(value);
    return static_cast<int16_t>(value);
}

uint32_t OSLittleToHost32(uint32_t value) {
    return kHostIsBigEndian ? __builtin_bswap32(value) : value;
}

float OSLittleToHostFloat(float value) {
    if (!kHostIsBigEndian)
        return value;
    uint32_t bits;
    static_assert(sizeof bits == sizeof value, "a float is four bytes");
    std::memcpy(&bits, &value, sizeof bits);
    // The swap is done on an integer copy of the bits, since the builtin takes integers.
    bits = __builtin_bswap32(bits);
    std::memcpy(&value, &bits, sizeof bits);
    return value;
}

double OSLittleToHostDouble(double value) {
    if (!kHostIsBigEndian)
        return value;
    uint64_t bits;
    static_assert(sizeof bits == sizeof value, "a double is eight bytes");
    std::memcpy(&bits, &value, sizeof bits);
    bits = __builtin_bswap64(bits);
    std::memcpy(&value, &bits, sizeof bits);
    return value;
}

void OSGiveTimeToSystem() {}

void OSBeep() {
    GTRACE(L"Implement me!");
}

namespace {
DisplayBell gDisplayBell;
} // namespace

// Hands back the bell it replaces, so that a caller can put it back later.
DisplayBell SetDisplayBell(DisplayBell bell) {
    DisplayBell previous = std::move(gDisplayBell);
    gDisplayBell = std::move(bell);
    return previous;
}

// Stays silent while no bell is set.
void OSDisplayBeep() {
    if (gDisplayBell)
        gDisplayBell();
}

bool OSWriteBitmapToFile(const std::wstring& /*path*/) {
    GASSERT(false, L"Writing a bitmap to a file is not offered on this platform.");
    return false;
}

// A fixed answer: OSSetThreadPriority ignores its argument, so a priority set there does not show
// here.
int OSGetThreadPriority() {
    return 1;
}

void OSSetThreadPriority(int) {}
