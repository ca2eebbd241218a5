// Arbitrary bytes decoded by the document text stream, from a plain or a gzip file, in each input
// encoding, with and without a byte-order mark expected, and with the encoding switched part way.
// The text must not depend on the read chunk's length nor on reading it in blocks, and must write
// and read back unchanged, whether written at once or in runs.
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
#include <vector>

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

// The same through sgetn in blocks of the given size. The encoding switch comes after a first read
// that goes one character past the switch point and puts that character back.
std::wstring DecodeInBlocks(const std::string& path, uint32_t chunk, const SOptions& options, size_t block) {
    GKRXStreambuf buffer(chunk);
    buffer.SetEncoding(options.encoding);
    if (!buffer.Open(Wide(path), std::ios::in))
        std::abort();
    if (options.expectMark)
        buffer.ExpectByteOrderMark();
    std::vector<wchar_t> characters(std::max(block, options.switchAt + 1));
    std::wstring text;
    if (options.switchAt > 0) {
        const auto want = static_cast<std::streamsize>(options.switchAt + 1);
        const std::streamsize got = buffer.sgetn(characters.data(), want);
        text.append(characters.data(), static_cast<size_t>(got));
        if (got == want) {
            if (buffer.sungetc() != static_cast<std::wint_t>(text.back()))
                std::abort();
            text.pop_back();
        }
        buffer.SetEncoding(options.switchTo);
    }
    std::streamsize got = 0;
    while ((got = buffer.sgetn(characters.data(), static_cast<std::streamsize>(block))) > 0)
        text.append(characters.data(), static_cast<size_t>(got));
    return text;
}

// Writes the text in runs of varied length, single characters among them.
void WriteInRuns(const std::string& path, uint32_t chunk, bool compress, const std::wstring& text) {
    static const size_t kRuns[] = {1, 3, 300, 1, 17, 1000, 2};
    GKRXStreambuf buffer(chunk);
    buffer.SetCompress(compress);
    if (!buffer.Open(Wide(path), std::ios::out))
        std::abort();
    for (size_t at = 0, run = 0; at < text.size(); ++run) {
        const size_t count = std::min(kRuns[run % 7], text.size() - at);
        if (count == 1) {
            if (buffer.sputc(text[at]) == WEOF)
                std::abort();
        } else if (buffer.sputn(text.data() + at, static_cast<std::streamsize>(count)) !=
                   static_cast<std::streamsize>(count)) {
            std::abort();
        }
        at += count;
    }
    if (buffer.Close() != 0)
        std::abort();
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
    // Every other length repeats the bytes, so that short inputs make files long enough for reads
    // that go straight into the caller's memory.
    const bool longFile = (size / 6) % 2 == 1;
    std::string payload(reinterpret_cast<const char*>(data + 2), size - 2);
    if (longFile)
        for (int i = 0; i < 5; ++i)
            payload += payload;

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

    // Read in blocks, directly into the caller's memory or through the buffer, with the switch point
    // also beyond the first block.
    static const size_t kBlocks[] = {1, 7, 255, 256, 300, 4096};
    SOptions far = options;
    if (far.switchAt > 0 && longFile)
        far.switchAt += 256;
    const std::wstring farText = Decode(path, chunk, far);
    for (const uint32_t blockChunk : {chunk, GKRXStreambuf::kDefaultChunkLength})
        if (DecodeInBlocks(path, blockChunk, far, kBlocks[size % 6]) != farText)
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
    WriteInRuns(out, chunk, packed, text);
    if (Decode(out, chunk, SOptions{1, false, 0, 1}) != expected)
        std::abort();
    return 0;
}
