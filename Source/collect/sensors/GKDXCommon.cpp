// The smart-sensor memory record: its units texts, checksum, verification, byte order and batch code.
#include "collect/sensors/GKDXCommon.h"

#include "KRXDate.h"
#include "collect/brain/SDeviceFamily.h"
#include "collect/sensors/GKDXSensor.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSServices.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

namespace {

enum : int32_t {
    kBatchYearOffset = 5,
    kBatchWeekOffset = 6,
    kHighestPageOffset = 68,
    kChecksumOffset = 127,
    kHighestPageIndex = kDDSNumPages - 1,
};

// The 32-bit reals and the 16-bit numbers outside the pages, and the reals of a page.
constexpr int32_t kRealOffsets[] = {44, 48, 59, 63};
constexpr int32_t kShortOffsets[] = {52, 54};
constexpr int32_t kPageRealOffsets[] = {0, 4, 8};

// The number at the offset, read least significant byte first, stored back in host byte order.
template <typename T> void LittleEndianToHost(uint8_t* bytes) {
    T value = 0;
    for (size_t i = sizeof(T); i-- > 0;)
        value = static_cast<T>((value << 8) | bytes[i]);
    std::memcpy(bytes, &value, sizeof(T));
}

// The number at the offset, held in host byte order, stored back least significant byte first.
template <typename T> void HostToLittleEndian(uint8_t* bytes) {
    T value = 0;
    std::memcpy(&value, bytes, sizeof(T));
    for (size_t i = 0; i < sizeof(T); ++i) {
        bytes[i] = static_cast<uint8_t>(value & 0xFFu);
        value = static_cast<T>(value >> 8);
    }
}

// Reorders every multi-byte number of the valid pages and the record, capping the page index first.
void ReorderNumbers(DDSRecord& record, bool toHost) {
    auto reorder32 = toHost ? LittleEndianToHost<uint32_t> : HostToLittleEndian<uint32_t>;
    auto reorder16 = toHost ? LittleEndianToHost<uint16_t> : HostToLittleEndian<uint16_t>;
    for (int32_t offset : kRealOffsets)
        reorder32(record.data() + offset);
    for (int32_t offset : kShortOffsets)
        reorder16(record.data() + offset);
    record[kHighestPageOffset] = std::min<uint8_t>(record[kHighestPageOffset], kHighestPageIndex);
    const int32_t pages = GetDDSNumValidPages(record);
    for (int32_t page = 0; page < pages; ++page)
        for (int32_t offset : kPageRealOffsets)
            reorder32(record.data() + kDDSFirstPageOffset + page * kDDSPageSize + offset);
}

uint8_t ToBCD(int32_t value) {
    return static_cast<uint8_t>(((value / 10) % 10) << 4 | (value % 10));
}

uint8_t BitReversed(uint8_t value) {
    uint8_t reversed = 0;
    for (int32_t bit = 0; bit < 8; ++bit)
        if (value & (1u << bit))
            reversed = static_cast<uint8_t>(reversed | (0x80u >> bit));
    return reversed;
}

bool IsUniform(const DDSRecord& record) {
    return std::all_of(record.begin(), record.end(), [&record](uint8_t b) { return b == record[0]; });
}

bool HasWellFormedBatchCode(const DDSRecord& record) {
    const uint8_t year = record[kBatchYearOffset];
    const uint8_t week = record[kBatchWeekOffset];
    return (year >> 4) <= 9 && (year & 0x0F) <= 9 && (week >> 4) <= 5 && (week & 0x0F) <= 9;
}

std::wstring LowerHex(uint8_t value) {
    wchar_t text[8];
    std::swprintf(text, 8, L"%x", static_cast<unsigned>(value));
    return text;
}

} // namespace

void StringToDDSTextField(const std::wstring& units, uint8_t* field, int32_t fieldSize) {
    if (!GASSERT(field != nullptr, L"StringToDDSTextField needs a field") || fieldSize <= 0)
        return;
    std::wstring kept;
    for (wchar_t c : units)
        if (c >= 32 && c <= 126)
            kept += c;
    std::wstring text;
    if (kept.size() <= 5)
        text = L"(" + kept + L")";
    else if (kept.size() == 6)
        text = GetStringByKey(L"IDSX_SPACE") + kept;
    else
        text = kept;
    const std::string bytes = WideToUTF8String(text);
    for (int32_t i = 0; i < fieldSize; ++i)
        field[i] =
            static_cast<size_t>(i) < bytes.size() ? static_cast<uint8_t>(bytes[static_cast<size_t>(i)]) : 0;
}

std::wstring DDSTextFieldToString(const uint8_t* field, int32_t fieldSize) {
    if (field == nullptr || fieldSize <= 0)
        return std::wstring();
    int32_t start = field[0] == '(' || field[0] == ' ' ? 1 : 0;
    int32_t end = start;
    while (end < fieldSize && field[end] != 0 && field[end] != ')')
        ++end;
    return UTF8ToWideString(
        std::string(reinterpret_cast<const char*>(field) + start, static_cast<size_t>(end - start)));
}

int32_t GetDDSNumValidPages(const DDSRecord& record) {
    return std::min<int32_t>(record[kHighestPageOffset], kHighestPageIndex) + 1;
}

uint8_t CalculateDDSDataChecksum(const DDSRecord* record) {
    if (!GASSERT(record != nullptr, L"CalculateDDSDataChecksum needs a record"))
        return 0;
    uint8_t checksum = 0;
    for (int32_t i = 0; i < kChecksumOffset; ++i)
        checksum = static_cast<uint8_t>(checksum ^ (*record)[i]);
    return checksum;
}

bool VerifyDDSChecksum(const DDSRecord& record, bool strict) {
    const uint8_t expected = CalculateDDSDataChecksum(&record);
    const uint8_t stored = record[kChecksumOffset];
    const bool uniform = IsUniform(record);
    bool passed;
    if (strict)
        passed = !uniform && stored == expected;
    else
        passed = (!uniform &&
                  (stored == expected || stored == (expected ^ 0xFF) || stored == BitReversed(expected))) ||
                 HasWellFormedBatchCode(record);
    if (!passed)
        Trace(L"DDS CHECKSUM FAILED\nmy checksum value : 0x" + LowerHex(expected) +
              L"\nSensors's checksum value : 0x" + LowerHex(stored) + L"\n");
    return passed;
}

void ConvertDDSRecordFromSensor(DDSRecord& held, const DDSRecord& wire) {
    held = wire;
    ReorderNumbers(held, true);
}

uint8_t PrepareDDSRecordForBurn(DDSRecord& wire, const DDSRecord& held, bool stamp) {
    wire = held;
    ReorderNumbers(wire, false);
    if (stamp)
        StampDDSBatchCode(wire[kBatchWeekOffset], wire[kBatchYearOffset]);
    wire[kChecksumOffset] = CalculateDDSDataChecksum(&wire);
    return wire[kChecksumOffset];
}

void StampDDSBatchCode(uint8_t& week, uint8_t& year) {
    const std::tm today = OSLocalTime(static_cast<int64_t>(OSGetCurrentTime()));
    year = ToBCD((today.tm_year + 1900) % 100);
    week = ToBCD(today.tm_yday / 7 + 1);
}

bool DDSRecordNeedsConversion(const GKDXSensor* sensor) {
    if (sensor == nullptr)
        return true;
    const SDeviceFamily* family = FindDeviceFamily(GetObjectTypeFromID(sensor->GetSourceID()));
    return family == nullptr || !family->handsOverHeldSensorRecords;
}
