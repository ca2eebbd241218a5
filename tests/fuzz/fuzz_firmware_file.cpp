// The older interface's firmware file as the updater reads it: the text header, the flash-file
// headers and the Intel HEX lines. Nothing crashes or asserts; a file read whole keeps every image
// line a well-formed record with a good checksum, ends each announced image with its end record, and
// holds no byte the file does not; the progress counts grow and stay within the file.
#include "FuzzSupport.h"

#include "collect/multichannel/GFirmwareUpdaterTessaro.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

using Updater = GFirmwareUpdaterTessaro;

void CheckImage(const std::string& image, bool announced, size_t fileSize) {
    if (!announced) {
        if (!image.empty())
            FuzzFail("an image the versions do not announce was read", static_cast<long long>(image.size()),
                     0);
        return;
    }
    if (image.size() > fileSize)
        FuzzFail("an image larger than the file", static_cast<long long>(image.size()),
                 static_cast<long long>(fileSize));
    size_t at = 0;
    size_t lastStart = 0;
    while (at < image.size()) {
        const size_t newline = image.find('\n', at);
        const size_t end = newline == std::string::npos ? image.size() : newline + 1;
        size_t length = end - at;
        if (length > 0 && image[at + length - 1] == '\n')
            --length;
        if (length > 0 && image[at + length - 1] == '\r')
            --length;
        if (!Updater::IsIntelHexRecord(image.data() + at, length))
            FuzzFail("an image line that is no Intel HEX record", static_cast<long long>(at),
                     static_cast<long long>(length));
        lastStart = at;
        at = end;
    }
    if (image.empty() || image.compare(lastStart, 11, ":00000001FF") != 0)
        FuzzFail("an image without its end record last", static_cast<long long>(image.size()), 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUpOnce();
    FuzzAbortOnFailedAssertions();
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    size_t lines = 0;
    size_t lastBytes = 0;
    Updater::SFirmwareFile file;
    std::wstring problem;
    const bool read = Updater::ParseFirmwareFile(bytes, &file, &problem, [&](size_t line, size_t imageBytes) {
        if (line != lines + 1 || imageBytes <= lastBytes || imageBytes > size)
            FuzzFail("progress out of order", static_cast<long long>(line),
                     static_cast<long long>(imageBytes));
        lines = line;
        lastBytes = imageBytes;
    });
    if (!read && problem.empty())
        FuzzFail("a refused file without a reason", 0, 0);
    if (read) {
        CheckImage(file.tabuloImage, file.tabuloVersion != 0.0, size);
        CheckImage(file.operatingCodeImage, file.firmwareVersion != 0.0, size);
        if (lastBytes != file.tabuloImage.size() + file.operatingCodeImage.size())
            FuzzFail("progress does not end at the image bytes", static_cast<long long>(lastBytes), 0);
        (void)Updater::CheckFlashHeader(file.tabuloHeader);
        (void)Updater::FlashDataSize(file.operatingCodeHeader);
    }

    // Single lines through the record check and the Tabulo version reader.
    (void)Updater::IsIntelHexRecord(bytes.data(), bytes.size());
    (void)Updater::ParseTabuloVersion(bytes.substr(0, 16));
    return 0;
}
