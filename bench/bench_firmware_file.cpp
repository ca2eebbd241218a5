// Reading and checking the older interface's firmware file (about 650 KB: the text header, a flash-file
// header and Intel HEX lines, every line's form and checksum checked) against reading the same file
// line by line with std::getline and nothing else.
#include "collect/multichannel/GFirmwareUpdaterTessaro.h"
#include "core/GTextUtils_Convert.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Builds one synthetic firmware file on first use and times two ways of reading it, so both
// benchmarks work on the same bytes. FirmwareFile joins the text header, a binary block and the
// lines made by Record, then hands out the path. If reading or parsing refuses the file, the
// checking benchmark ends with an error instead of a time.
constexpr size_t kFileBytes = 650 * 1024;

// The buffer holds at most 25 data bytes: 9 characters before them, 2 for each, 4 after and the
// terminator make 64.
std::string Record(uint32_t address, const uint8_t* data, int count) {
    char text[64];
    // Address bits above the low 16 add only multiples of 256, so the check byte still fits the
    // four printed digits: 0x10010 prints as 0010 and adds 0x10.
    uint32_t sum = static_cast<uint32_t>(count) + (address >> 8) + (address & 0xFF);
    int at = std::snprintf(text, sizeof text, ":%02X%04X00", count, address & 0xFFFF);
    for (int i = 0; i < count; ++i) {
        at += std::snprintf(text + at, sizeof text - static_cast<size_t>(at), "%02X", data[i]);
        sum += data[i];
    }
    // The check byte brings the record's sum to 0 modulo 256. The first record sums to 16 + 1560 =
    // 0x628, which gives D8. The outer mask turns 0x100 into 00 when the low byte is already 0.
    std::snprintf(text + at, sizeof text - static_cast<size_t>(at), "%02X\r\n",
                  (0x100 - (sum & 0xFF)) & 0xFF);
    return text;
}

// The synthetic file, written once to a temporary file whose path it answers.
const std::string& FirmwareFile() {
    static const std::string path = [] {
        std::string bytes =
            "// synthetic\r\na\r\nb\r\nc\r\nFirmwareVersion:6.1\r\nTabuloVersion: 00.00.00\r\n"
            "FirmwareOSSizeBytes:665600\r\nTabuloSizeBytes:0\r\n";
        std::string header(78, '\0');
        header.replace(0, 8, "**TIFL**");
        header[10] = '\x01';
        header[11] = '\x88';
        header[48] = 'B';
        header[49] = '#';
        bytes += header;
        uint8_t data[16];
        for (uint32_t address = 0; bytes.size() < kFileBytes; address += 16) {
            // The cast keeps the low byte: address 16 with i = 2 gives 112 + 26 = 0x8A.
            for (int i = 0; i < 16; ++i)
                data[i] = static_cast<uint8_t>(address * 7 + static_cast<uint32_t>(i) * 13);
            bytes += Record(address, data, 16);
        }
        bytes += ":00000001FF\r\n";
        // mkstemp replaces the X's in place, so the name must be a writable array.
        char name[] = "/tmp/bench_firmware_XXXXXX";
        const int fd = mkstemp(name);
        if (fd >= 0)
            close(fd);
        // The temporary stream is flushed and closed at the end of this statement, before the path
        // is returned.
        std::ofstream(name, std::ios::binary) << bytes;
        return std::string(name);
    }();
    return path;
}

void BM_ReadAndCheckFirmwareFile(benchmark::State& state) {
    const std::wstring path = UTF8ToWideString(FirmwareFile());
    size_t bytes = 0;
    for (auto _ : state) {
        std::string content;
        bool opened = false;
        GFirmwareUpdaterTessaro::SFirmwareFile file;
        std::wstring problem;
        if (!GFirmwareUpdaterTessaro::ReadFileBytes(path, &content, &opened) ||
            !GFirmwareUpdaterTessaro::ParseFirmwareFile(content, &file, &problem)) {
            state.SkipWithError("the synthetic firmware file was refused");
            return;
        }
        bytes = content.size();
        benchmark::DoNotOptimize(file.operatingCodeImage.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_ReadAndCheckFirmwareFile)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The floor: the file's lines read with std::getline and kept nowhere.
void BM_GetlineFirmwareFile(benchmark::State& state) {
    size_t bytes = 0;
    for (auto _ : state) {
        std::ifstream in(FirmwareFile(), std::ios::binary);
        std::string line;
        size_t total = 0;
        // getline drops the newline but keeps the carriage return, so adding 1 a line brings the
        // total to the file's size.
        while (std::getline(in, line))
            total += line.size() + 1;
        bytes = total;
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_GetlineFirmwareFile)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
