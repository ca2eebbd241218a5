// The document text stream against the plain C and zlib calls on the same UTF-8 bytes: writing and
// reading a document-sized text, plain and gzip-compressed.
#include "core/GKRXStream.h"
#include "core/GTextUtils_Convert.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// 65,536 units per call: bytes for the plain calls, wide characters for the stream's block reads.
constexpr size_t kBlock = 1 << 16;

// About 4 MB of UTF-8 in lines like a document's: markup, numbers, some accented letters, units and
// the odd character outside the basic plane. A writer formats its lines as it goes, so the lines
// come from a small pool that stays in the cache, as the one string of the plain calls does.
const std::vector<std::wstring>& LinePool() {
    static const std::vector<std::wstring> pool = [] {
        const std::wstring pieces[] = {L"<ColumnName>Temp\u00E9rature</ColumnName>",
                                       L"12.3456\t0.000125\t-7.5e-3",
                                       L"<Units>\u00B0C</Units>",
                                       L"<Value>0.000125</Value>",
                                       L"\u00B5s \u20AC \U0001F600",
                                       L"<DataSet ID=\"42\" Name=\"Run 1\">"};
        // A fixed seed gives the same random sequence in every run, so figures from different runs
        // are for the same text.
        std::mt19937 random(1);
        std::vector<std::wstring> result;
        // Each line gets up to 7 leading spaces, one of the six pieces and its own index, which
        // keeps the 256 lines from being plain repeats of six.
        for (int i = 0; i < 256; ++i)
            result.push_back(std::wstring(random() % 8, L' ') + pieces[random() % 6] + std::to_wstring(i) +
                             L"\n");
        return result;
    }();
    return pool;
}

// The document as indices into the pool; 16 bits are ample for 256 lines. Writing by line and
// DocumentText both follow this order, so they produce the same text.
const std::vector<uint16_t>& DocumentLineOrder() {
    static const std::vector<uint16_t> order = [] {
        std::mt19937 random(2);
        std::vector<uint16_t> result;
        size_t size = 0;
        // Counts wide characters, not bytes, and stops with the line that reaches 4,000,000. The
        // UTF-8 form is larger: é is one character but two bytes, € three.
        while (size < 4000000) {
            result.push_back(static_cast<uint16_t>(random() % LinePool().size()));
            size += LinePool()[result.back()].size();
        }
        return result;
    }();
    return order;
}

const std::wstring& DocumentText() {
    static const std::wstring text = [] {
        std::wstring result;
        for (const uint16_t line : DocumentLineOrder())
            result += LinePool()[line];
        return result;
    }();
    return text;
}

// The bytes the plain calls write. Their number is also what CheckWritten expects and what the
// rates are based on.
const std::string& DocumentBytes() {
    static const std::string bytes = WideToUTF8String(DocumentText());
    return bytes;
}

// Declared ahead because ScratchFolder registers it for exit, while its body calls ScratchFolder
// in turn.
void RemoveScratchFolder();

const std::string& ScratchFolder() {
    static const std::string folder = [] {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array. It is
        // local, hence the copy into a string.
        char pattern[] = "/tmp/bench_stream-XXXXXX";
        if (!mkdtemp(pattern))
            std::abort();
        return std::string(pattern);
    }();
    // Registered after the name exists, so it runs before the name goes.
    static const bool removeAtExit = std::atexit(RemoveScratchFolder) == 0;
    (void)removeAtExit;
    return folder;
}

void RemoveScratchFolder() {
    // rmdir removes only an empty folder, so any new scratch file has to be added to this list.
    // Names that a filtered run never wrote simply fail to unlink, which is ignored.
    for (const char* name : {"write-plain-stream", "write-plain-fwrite", "write-gzip-stream",
                             "write-gzip-gzwrite", "read-plain", "read-gzip"})
        unlink((ScratchFolder() + "/" + name).c_str());
    rmdir(ScratchFolder().c_str());
}

std::string ScratchPath(const char* name) {
    return ScratchFolder() + "/" + name;
}

// Widens byte by byte, which is right for ASCII only; the folder pattern and the file names are
// ASCII.
std::wstring Wide(const std::string& path) {
    return std::wstring(path.begin(), path.end());
}

// A document writer hands the stream its text in small pieces; the whole text in one call is the
// like of the single fwrite or the large gzwrite blocks.
void WriteWithStream(const std::string& path, bool compress, bool byLine = true) {
    // The stream is made and opened on each call, so every pass also pays for opening and closing,
    // as the plain calls do.
    GKRXStream stream(compress);
    if (!stream.Open(Wide(path), std::ios::out))
        std::abort();
    if (byLine) {
        const std::vector<std::wstring>& pool = LinePool();
        for (const uint16_t line : DocumentLineOrder())
            stream << pool[line];
    } else {
        stream << DocumentText();
    }
    // The state is checked after closing, so an error the stream reports while finishing the file
    // stops the program as well.
    stream.Close();
    if (!stream.good())
        std::abort();
}

// Both sides of a comparison must have written the same bytes.
void CheckWritten(const std::string& path) {
    // Compares the size, not the contents. It suits the plain files only: a gzip file's size
    // depends on how it was compressed, so the gzip benchmarks do not call it.
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || static_cast<size_t>(info.st_size) != DocumentBytes().size())
        std::abort();
}

void WriteWithGzwrite(const std::string& path) {
    const std::string& bytes = DocumentBytes();
    // The 1 in the mode asks zlib for its fastest compression level.
    gzFile file = gzopen(path.c_str(), "wb1");
    // Full blocks and then the rest: 150,000 bytes would go out as 65,536, 65,536 and 18,928.
    for (size_t at = 0; at < bytes.size(); at += kBlock)
        gzwrite(file, bytes.data() + at, static_cast<unsigned>(std::min(kBlock, bytes.size() - at)));
    gzclose(file);
}

// Uses the uncompressed size for gzip too, so all rates are in bytes of document text and can be
// compared across the benchmarks.
void SetBytes(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * DocumentBytes().size()));
}

void BM_WritePlain_Stream(benchmark::State& state) {
    const std::string path = ScratchPath("write-plain-stream");
    // Called for its effect: the text, the pool and the line order are built here, before the
    // timing, and not in the first pass.
    DocumentText();
    for (auto _ : state)
        WriteWithStream(path, false, state.range(0) != 0);
    // Each pass writes the same path again, so this looks at the file of the last pass, outside
    // the timing.
    CheckWritten(path);
    SetBytes(state);
}
// Argument 0 writes the whole text in one call, 1 line by line.
BENCHMARK(BM_WritePlain_Stream)->Arg(0)->Arg(1)->ArgName("byLine")->Unit(benchmark::kMillisecond);

void BM_WritePlain_Fwrite(benchmark::State& state) {
    const std::string path = ScratchPath("write-plain-fwrite");
    const std::string& bytes = DocumentBytes();
    for (auto _ : state) {
        // Mode wb empties the file, so each pass writes all of it. fclose hands the bytes to the
        // system without waiting for the disk.
        FILE* file = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    CheckWritten(path);
    SetBytes(state);
}
BENCHMARK(BM_WritePlain_Fwrite)->Unit(benchmark::kMillisecond);

void BM_WriteGzip_Stream(benchmark::State& state) {
    const std::string path = ScratchPath("write-gzip-stream");
    // Builds the text ahead of the timing, as in the plain benchmark.
    DocumentText();
    for (auto _ : state)
        WriteWithStream(path, true, state.range(0) != 0);
    SetBytes(state);
}
BENCHMARK(BM_WriteGzip_Stream)->Arg(0)->Arg(1)->ArgName("byLine")->Unit(benchmark::kMillisecond);

void BM_WriteGzip_Gzwrite(benchmark::State& state) {
    const std::string path = ScratchPath("write-gzip-gzwrite");
    for (auto _ : state)
        WriteWithGzwrite(path);
    SetBytes(state);
}
BENCHMARK(BM_WriteGzip_Gzwrite)->Unit(benchmark::kMillisecond);

// Reading: the stream hands out characters in blocks (sgetn) or line by line (getline); the plain
// calls hand out bytes in blocks.
void ReadWithStream(benchmark::State& state, const std::string& path, bool byLine) {
    // The block and the line live outside the loop, so their memory is reused and later passes
    // hardly allocate for them.
    std::vector<wchar_t> block(kBlock);
    std::wstring line;
    for (auto _ : state) {
        // No compression flag is given for reading; the same code serves the plain file and the
        // gzip file.
        GKRXStream stream;
        if (!stream.Open(Wide(path), std::ios::in))
            std::abort();
        size_t characters = 0;
        if (byLine) {
            // getline drops the line end, so one is added back. Every line of the text ends in
            // one, so both ways of reading arrive at the same count.
            while (std::getline(stream, line))
                characters += line.size() + 1;
        } else {
            std::streamsize got = 0;
            // sgetn may return less than a full block near the end; only a result of 0 ends the
            // loop.
            while ((got = stream.rdbuf()->sgetn(block.data(), kBlock)) > 0)
                characters += static_cast<size_t>(got);
        }
        benchmark::DoNotOptimize(characters);
        stream.Close();
    }
    SetBytes(state);
}

void BM_ReadPlain_Stream(benchmark::State& state) {
    const std::string path = ScratchPath("read-plain");
    // The file is written anew before the timing. The fread benchmark prepares its file with the
    // same call, so both read the same bytes.
    WriteWithStream(path, false);
    ReadWithStream(state, path, state.range(0) != 0);
}
BENCHMARK(BM_ReadPlain_Stream)->Arg(0)->Arg(1)->ArgName("byLine")->Unit(benchmark::kMillisecond);

void BM_ReadPlain_Fread(benchmark::State& state) {
    const std::string path = ScratchPath("read-plain");
    WriteWithStream(path, false);
    std::vector<char> block(kBlock);
    for (auto _ : state) {
        FILE* file = std::fopen(path.c_str(), "rb");
        size_t bytes = 0;
        size_t got = 0;
        // A short last block is still counted; the next call then returns 0 and ends the loop.
        while ((got = std::fread(block.data(), 1, kBlock, file)) > 0)
            bytes += got;
        benchmark::DoNotOptimize(bytes);
        std::fclose(file);
    }
    SetBytes(state);
}
BENCHMARK(BM_ReadPlain_Fread)->Unit(benchmark::kMillisecond);

void BM_ReadGzip_Stream(benchmark::State& state) {
    const std::string path = ScratchPath("read-gzip");
    // Both gzip readers get a file made by gzwrite, so they decompress the same data whatever the
    // stream's own compression does.
    WriteWithGzwrite(path);
    ReadWithStream(state, path, state.range(0) != 0);
}
BENCHMARK(BM_ReadGzip_Stream)->Arg(0)->Arg(1)->ArgName("byLine")->Unit(benchmark::kMillisecond);

void BM_ReadGzip_Gzread(benchmark::State& state) {
    const std::string path = ScratchPath("read-gzip");
    WriteWithGzwrite(path);
    std::vector<char> block(kBlock);
    for (auto _ : state) {
        gzFile file = gzopen(path.c_str(), "rb");
        size_t bytes = 0;
        // Signed because gzread returns -1 on an error; the test for more than 0 stops on that as
        // well as at the end of the file.
        int got = 0;
        while ((got = gzread(file, block.data(), kBlock)) > 0)
            bytes += static_cast<size_t>(got);
        benchmark::DoNotOptimize(bytes);
        gzclose(file);
    }
    SetBytes(state);
}
BENCHMARK(BM_ReadGzip_Gzread)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
