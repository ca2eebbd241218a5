// The older interface's firmware file: its text header, flash-file headers and Intel HEX lines, all
// checked before anything goes to the interface.
#include "collect/multichannel/GFirmwareUpdaterTessaro.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <locale>
#include <sstream>

namespace {

constexpr char kEndRecord[] = ":00000001FF";
constexpr size_t kEndRecordLength = sizeof(kEndRecord) - 1;

// Reads lines from a byte buffer: each line with its line end, the last one perhaps without.
class LineReader {
public:
    explicit LineReader(const std::string& bytes) : fBytes(bytes) {}
    bool AtEnd() const { return fAt >= fBytes.size(); }
    size_t Offset() const { return fAt; }
    // The next line, line end included (empty at the end).
    std::pair<const char*, size_t> NextLine() {
        const char* start = fBytes.data() + fAt;
        const size_t left = fBytes.size() - fAt;
        const void* end = std::memchr(start, '\n', left);
        const size_t length =
            end == nullptr ? left : static_cast<size_t>(static_cast<const char*>(end) - start) + 1;
        fAt += length;
        return {start, length};
    }
    // The next count bytes; false (nothing taken) when fewer are left.
    bool Take(uint8_t* out, size_t count) {
        if (fBytes.size() - fAt < count)
            return false;
        std::memcpy(out, fBytes.data() + fAt, count);
        fAt += count;
        return true;
    }

private:
    const std::string& fBytes;
    size_t fAt = 0;
};

// The line without its "\n" and a "\r" before it.
std::string Trimmed(std::pair<const char*, size_t> line) {
    size_t length = line.second;
    if (length > 0 && line.first[length - 1] == '\n')
        --length;
    if (length > 0 && line.first[length - 1] == '\r')
        --length;
    return std::string(line.first, length);
}

// Every occurrence of the label removed.
std::string WithoutLabel(std::string text, const std::string& label) {
    for (size_t at = text.find(label); at != std::string::npos; at = text.find(label, at))
        text.erase(at, label.size());
    return text;
}

double ReadDecimal(const std::string& text) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    double value = 0.0;
    if (!(in >> value))
        return 0.0;
    return value;
}

// Decimal, "0x" hexadecimal or leading-0 octal; nothing readable, a negative or an oversized number
// gives 0.
uint32_t ReadSize(const std::string& text) {
    const char* start = text.c_str();
    while (*start == ' ' || *start == '\t')
        ++start;
    if (*start == '-')
        return 0;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(start, &end, 0);
    if (end == start || value > UINT32_MAX)
        return 0;
    return static_cast<uint32_t>(value);
}

// The value of each hexadecimal digit, kNotHex for every other byte.
constexpr uint8_t kNotHex = 0x10;
struct HexTable {
    uint8_t value[256];
    constexpr HexTable() : value() {
        for (int c = 0; c < 256; ++c)
            value[c] = kNotHex;
        for (int c = '0'; c <= '9'; ++c)
            value[c] = static_cast<uint8_t>(c - '0');
        for (int c = 'A'; c <= 'F'; ++c)
            value[c] = static_cast<uint8_t>(c - 'A' + 10);
        for (int c = 'a'; c <= 'f'; ++c)
            value[c] = static_cast<uint8_t>(c - 'a' + 10);
    }
};
constexpr HexTable kHex;

bool BeginsWith(const char* text, size_t length, const char* prefix, size_t prefixLength) {
    return length >= prefixLength && std::memcmp(text, prefix, prefixLength) == 0;
}

} // namespace

bool GFirmwareUpdaterTessaro::IsIntelHexRecord(const char* text, size_t length) {
    // ":" and at least count, two address bytes, type and checksum.
    if (length < 11 || text[0] != ':' || (length - 1) % 2 != 0)
        return false;
    // Without a branch per digit: a byte that is no digit leaves kNotHex in bad.
    const auto* digits = reinterpret_cast<const unsigned char*>(text + 1);
    const size_t pairs = (length - 1) / 2;
    uint32_t sum = 0;
    uint32_t bad = 0;
    for (size_t i = 0; i < pairs; ++i) {
        const uint32_t high = kHex.value[digits[2 * i]];
        const uint32_t low = kHex.value[digits[2 * i + 1]];
        bad |= high | low;
        sum += high * 16 + low;
    }
    if ((bad & kNotHex) != 0)
        return false;
    const size_t declared = kHex.value[digits[0]] * 16u + kHex.value[digits[1]];
    return pairs == declared + 5 && (sum & 0xFFu) == 0;
}

bool GFirmwareUpdaterTessaro::CheckFlashHeader(const FlashHeader& header) {
    return std::memcmp(header.data(), "**TIFL**", 8) == 0 && header[10] == 0x01 && header[11] == 0x88 &&
           header[48] == 0x42 && (header[49] == 0x23 || header[49] == 0x29);
}

uint32_t GFirmwareUpdaterTessaro::FlashDataSize(const FlashHeader& header) {
    return static_cast<uint32_t>(header[74]) | static_cast<uint32_t>(header[75]) << 8 |
           static_cast<uint32_t>(header[76]) << 16 | static_cast<uint32_t>(header[77]) << 24;
}

double GFirmwareUpdaterTessaro::ParseTabuloVersion(const std::string& text) {
    if (text.size() < 8)
        return 0.0;
    std::string number = text.substr(6, 2) + ".";
    for (char c : text.substr(0, 5))
        if (c != '.')
            number += c;
    return ReadDecimal(number);
}

bool GFirmwareUpdaterTessaro::ParseFirmwareFile(const std::string& bytes, SFirmwareFile* file,
                                                std::wstring* problem, const ReadProgress& progress) {
    *file = SFirmwareFile();
    auto refuse = [problem](const std::wstring& why) {
        if (problem != nullptr)
            *problem = why;
        return false;
    };
    LineReader reader(bytes);
    // Comment lines, then three lines whose content is not used.
    std::pair<const char*, size_t> line = reader.NextLine();
    while (BeginsWith(line.first, line.second, "//", 2))
        line = reader.NextLine();
    // A file that ends inside its text header is cut short, not one without images.
    bool headerWhole = line.second > 0;
    auto headerLine = [&reader, &headerWhole]() {
        const std::pair<const char*, size_t> next = reader.NextLine();
        headerWhole = headerWhole && next.second > 0;
        return next;
    };
    for (int skipped = 0; skipped < 2; ++skipped)
        headerLine();
    file->firmwareVersion = ReadDecimal(WithoutLabel(Trimmed(headerLine()), "FirmwareVersion:"));
    std::string tabulo = WithoutLabel(Trimmed(headerLine()), "TabuloVersion:");
    tabulo.erase(0, std::min(tabulo.find_first_not_of(" \t"), tabulo.size()));
    file->tabuloVersion = ParseTabuloVersion(tabulo);
    file->operatingCodeSize = ReadSize(WithoutLabel(Trimmed(headerLine()), "FirmwareOSSizeBytes:"));
    file->tabuloSize = ReadSize(WithoutLabel(Trimmed(headerLine()), "TabuloSizeBytes:"));
    if (!headerWhole)
        return refuse(L"the file ends inside its text header");
    if (!(file->firmwareVersion == file->firmwareVersion) || !(file->tabuloVersion == file->tabuloVersion))
        return refuse(L"a version in the file's header is no number");

    size_t imageBytes = 0;
    size_t lineNumber = 0;
    // The images together are never larger than what is left of the file.
    const size_t left = bytes.size() - reader.Offset();
    auto readImage = [&](FlashHeader* header, std::string* image, const wchar_t* name) {
        header->fill(0);
        image->reserve(left);
        if (!reader.Take(header->data(), header->size()))
            return refuse(std::wstring(L"the ") + name + L" image's flash-file header is cut short");
        for (;;) {
            if (reader.AtEnd())
                return refuse(std::wstring(L"the ") + name + L" image ends before its end record");
            const std::pair<const char*, size_t> hexLine = reader.NextLine();
            size_t length = hexLine.second;
            if (length > 0 && hexLine.first[length - 1] == '\n')
                --length;
            if (length > 0 && hexLine.first[length - 1] == '\r')
                --length;
            if (!IsIntelHexRecord(hexLine.first, length))
                return refuse(std::wstring(L"line ") + std::to_wstring(lineNumber + 1) + L" of the " + name +
                              L" image is no Intel HEX record");
            image->append(hexLine.first, hexLine.second);
            imageBytes += hexLine.second;
            ++lineNumber;
            if (progress)
                progress(lineNumber, imageBytes);
            if (BeginsWith(hexLine.first, length, kEndRecord, kEndRecordLength))
                return true;
        }
    };
    if (file->tabuloVersion != 0.0 && !readImage(&file->tabuloHeader, &file->tabuloImage, L"Tabulo"))
        return false;
    if (file->firmwareVersion != 0.0 &&
        !readImage(&file->operatingCodeHeader, &file->operatingCodeImage, L"operating-code"))
        return false;
    return true;
}
