#pragma once
// The power meter's record assembler: bytes from the line become records, the text between a "#" and
// the next ";" without carriage returns and line feeds, split at every "," into fields. It keeps the
// partial record between reads, looks at one byte at a time and needs no look-ahead. The meter's
// records are short, so a record that grows past kMaxRecordChars without its ";" is line noise: it is
// dropped (traced) and the assembler waits for the next "#". A "#" inside a record starts a new one:
// the record before it never got its ";" and is dropped (traced).
//
// Also the reading of one data report's fields. Not locked: its owner serialises the calls.

#include "collect/powermeter/SWattsUpReading.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class GWattsUpRecordAssembler {
public:
    using Fields = std::vector<std::string>;
    // The longest record kept (a full data report is under 200 characters).
    enum : size_t { kMaxRecordChars = 1024 };
    // Fields of a data report.
    enum : size_t { kDataReportFields = 21 };

    // Feeds the bytes; each record completed by them is appended to records as its field list.
    void Feed(const uint8_t* bytes, size_t count, std::vector<Fields>* records);
    // Empties the partial record and clears the in-record flag.
    void Reset();

    const std::string& GetPartialRecord() const { return fPartial; }
    bool IsInRecord() const { return fInRecord; }
    // Records dropped for growing past kMaxRecordChars.
    uint32_t GetOverlongRecords() const { return fOverlong; }

    // The text split at every ","; empty fields stay, a text without commas is one field.
    static void SplitRecord(const std::string& text, Fields* fields);
    // A data report's fields as a reading: false (reading untouched) without exactly 21 fields; a field
    // "_" or one that is no number gives NaN; watts, volts and volt-amps come in tenths, amps in
    // thousandths.
    static bool ParseDataReport(const Fields& fields, SWattsUpReading* reading);
    // Whether the record is a data report (field 0 exactly "d").
    static bool IsDataReport(const Fields& fields) { return !fields.empty() && fields[0] == "d"; }

private:
    std::string fPartial;
    bool fInRecord = false;
    uint32_t fOverlong = 0;
};
