// Arbitrary bytes decoded by the document text stream, from a plain or a gzip file, in each input
// encoding, with and without a byte-order mark expected, and with the encoding switched part way.
// The text must not depend on the read chunk's length, and must write and read back unchanged.
#include "FuzzSupport.h"

#include "core/GKRXStream.h"
#include "core/GKRXStreambuf.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

std::string gScratch;

void RemoveScratch() {
    unlink(gScratch.c_str());
    unlink((gScratch + ".out").c_str());
}

const std::string& ScratchPath() {
    if (gScratch.empty()) {
        char pattern[] = "/tmp/fuzz_krxstream-XXXXXX";
        const int fd = mkstemp(pattern);
        if (fd < 0)
            std::abort();
        close(fd);
        gScratch = pattern;
        std::atexit(RemoveScratch);
    }
    return gScratch;
}

std::wstring Wide(const std::string& path) {
    return std::wstring(path.begin(), path.end());
}

struct SOptions {
    int32_t encoding;
    bool expectMark;
    size_t switchAt; // 0: no switch
    int32_t switchTo;
};

std::wstring Decode(const std::string& path, uint32_t chunk, const SOptions& options) {
    GKRXStreambuf buffer(chunk);
    buffer.SetEncoding(options.encoding);
    if (!buffer.Open(Wide(path), std::ios::in))
        std::abort();
    if (options.expectMark)
        buffer.ExpectByteOrderMark();
    std::wistream in(&buffer);
    std::wstring text;
    if (options.switchAt > 0) {
        for (std::wint_t c = 0; text.size() < options.switchAt && (c = in.get()) != WEOF;)
            text += static_cast<wchar_t>(c);
        buffer.SetEncoding(options.switchTo);
    }
    text.append(std::istreambuf_iterator<wchar_t>(in), std::istreambuf_iterator<wchar_t>());
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUpOnce();
    if (size < 2)
        return 0;
    const uint8_t flags = data[0];
    const SOptions options{flags % 3, (flags & 0x04) != 0, static_cast<size_t>(data[1] & 0x3F),
                           static_cast<int32_t>((data[1] >> 6) % 3)};
    const bool packed = (flags & 0x08) != 0;
    const uint32_t chunk = 8 + (flags >> 4) * 3;
    const std::string payload(reinterpret_cast<const char*>(data + 2), size - 2);

    const std::string& path = ScratchPath();
    if (packed) {
        gzFile file = gzopen(path.c_str(), "wb1");
        if (!file)
            return 0;
        gzwrite(file, payload.data(), static_cast<unsigned>(payload.size()));
        gzclose(file);
    } else {
        FILE* file = std::fopen(path.c_str(), "wb");
        if (!file)
            return 0;
        std::fwrite(payload.data(), 1, payload.size(), file);
        std::fclose(file);
    }

    const std::wstring text = Decode(path, chunk, options);
    if (Decode(path, GKRXStreambuf::kDefaultChunkLength, options) != text)
        std::abort();
    if (std::find(text.begin(), text.end(), static_cast<wchar_t>(WEOF)) != text.end())
        std::abort();
    // Every byte gives at most one character (a gzip file may hold more bytes than it takes).
    if (!packed && text.size() > payload.size())
        std::abort();

    // Written out and read back, the text is the same (the character 0 writes nothing).
    std::wstring expected = text;
    expected.erase(std::remove(expected.begin(), expected.end(), L'\0'), expected.end());
    const std::string out = path + ".out";
    {
        GKRXStream stream(packed);
        if (!stream.Open(Wide(out), std::ios::out))
            std::abort();
        stream << text;
        stream.Close();
        if (!stream.good())
            std::abort();
    }
    if (Decode(out, chunk, SOptions{1, false, 0, 1}) != expected)
        std::abort();
    return 0;
}
