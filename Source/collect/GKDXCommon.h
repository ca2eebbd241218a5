#pragma once
// The smart-sensor memory record: 128 bytes that identify a smart sensor and hold up to three
// calibration pages, its checksum, and the conversions between the bytes that travel to and from a
// sensor and the record the program holds.

#include <array>
#include <cstdint>
#include <string>

enum : int32_t {
    kDDSRecordSize = 128,
    kDDSNumPages = 3,
    kDDSPageSize = 19,
    kDDSFirstPageOffset = 70,
    kDDSUnitsFieldSize = 7,
};

using DDSRecord = std::array<uint8_t, kDDSRecordSize>;

// The units text of a calibration page: printable ASCII, in parentheses when short, cut to 7 bytes
// and padded with zero bytes.
void StringToDDSTextField(const std::wstring& units, uint8_t* field, int32_t fieldSize = kDDSUnitsFieldSize);
// The units text a page's 7 bytes hold.
std::wstring DDSTextFieldToString(const uint8_t* field, int32_t fieldSize = kDDSUnitsFieldSize);
