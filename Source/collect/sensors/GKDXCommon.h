#pragma once
// The smart-sensor memory record: 128 bytes that identify a smart sensor and hold up to three
// calibration pages, its checksum, and the conversions between the bytes that travel to and from a
// sensor and the record the program holds.
//
// Multi-byte numbers travel least significant byte first; the held record keeps the same layout with
// its numbers in host byte order, and never counts a page beyond the third. Byte 127 is the XOR of
// bytes 0 to 126.

#include <array>
#include <cstdint>
#include <string>

class GKDXSensor;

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

// The number of calibration pages the record holds (1 to 3): its highest page index (byte 68) plus
// one, that index counted as 2 when larger. Every reader of pages goes by it.
int32_t GetDDSNumValidPages(const DDSRecord& record);

// The XOR of bytes 0 to 126 (0 without a record, which is asserted).
uint8_t CalculateDDSDataChecksum(const DDSRecord* record);
// Whether the record passes its checksum. Strict: byte 127 is the checksum and the 128 bytes are not
// all equal. Lenient: a record not all equal passes with the checksum, its complement or its
// bit-reversed form in byte 127; any record passes with a well-formed batch code (BCD year in byte 5,
// week in byte 6 with tens at most 5). A failure is traced.
bool VerifyDDSChecksum(const DDSRecord& record, bool strict);
// The held record of the bytes read from a sensor.
void ConvertDDSRecordFromSensor(DDSRecord& held, const DDSRecord& wire);
// The bytes to write to a sensor from a held record, with today's batch code when stamp is set; byte
// 127 gets the checksum, which is returned.
uint8_t PrepareDDSRecordForBurn(DDSRecord& wire, const DDSRecord& held, bool stamp);
// Today's batch code (local date): BCD week of the year (day of the year from 0, divided by 7, plus 1)
// and BCD year modulo 100.
void StampDDSBatchCode(uint8_t& week, uint8_t& year);
// Whether the sensor's source exchanges its memory record as wire bytes: all but those whose family
// row says their device library hands over the held form (the single-sensor USB sources).
bool DDSRecordNeedsConversion(const GKDXSensor* sensor);
