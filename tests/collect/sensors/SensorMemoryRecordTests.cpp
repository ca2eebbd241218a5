// The smart-sensor memory record: checksum verification in both modes, the wire and held forms, the
// page-index cap, the batch-code stamp and the units texts of the pages.
#include "collect/sensors/GKDXCommon.h"

#include "TestSupport.h"
#include "collect/brain/SDeviceFamily.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/SSensorRecord.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <functional>
#include <sstream>
#include <string>

namespace {

// A record from a fixture of hexadecimal bytes ('#' starts a comment line).
DDSRecord ReadRecord(const std::string& name) {
    // A file with too few or too many bytes fails the test but doesn't stop it. The helper returns
    // a value, so it can use only the EXPECT forms, not the ASSERT ones, which need a function
    // returning void.
    std::istringstream text(ReadTestFile(FixturePath("sensors/dds/" + name)));
    DDSRecord record{};
    size_t count = 0;
    std::string line;
    while (std::getline(text, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream bytes(line);
        unsigned value = 0;
        while (bytes >> std::hex >> value) {
            EXPECT_LT(count, record.size()) << name;
            // Surplus bytes are counted but not stored, which keeps the write inside the array and
            // lets the check at the end report the real total.
            if (count < record.size())
                record[count] = static_cast<uint8_t>(value);
            ++count;
        }
    }
    EXPECT_EQ(count, record.size()) << name;
    return record;
}

// Works out the checksum apart from the code under test. Byte 127 holds the stored value and must
// stay out of the sum.
uint8_t Xor(const DDSRecord& record) {
    uint8_t x = 0;
    for (size_t i = 0; i < 127; ++i)
        x = static_cast<uint8_t>(x ^ record[i]);
    return x;
}

// Mirrors the bits of a byte, so that bit 0 moves to 0x80: 0x0A, 00001010, becomes 0x50, 01010000.
uint8_t Reversed(uint8_t value) {
    uint8_t r = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (value & (1 << bit))
            r = static_cast<uint8_t>(r | (0x80 >> bit));
    return r;
}

// Fields such as those at 59 and 63 are not aligned for a float, so the bytes are copied; reading
// through a cast pointer would be undefined. The held form is in the byte order of the machine.
float HeldReal(const DDSRecord& record, size_t offset) {
    float value = 0;
    std::memcpy(&value, record.data() + offset, sizeof value);
    return value;
}

uint16_t HeldShort(const DDSRecord& record, size_t offset) {
    uint16_t value = 0;
    std::memcpy(&value, record.data() + offset, sizeof value);
    return value;
}

// On a wide stream a uint8_t is promoted to int and printed as a number, which is what the hex
// setting needs. There is no padding, so 0x0A prints as "a".
std::wstring FailureTrace(uint8_t mine, uint8_t sensors) {
    std::wostringstream text;
    text << std::hex << L"DDS CHECKSUM FAILED\nmy checksum value : 0x" << mine
         << L"\nSensors's checksum value : 0x" << sensors << L"\n";
    return text.str();
}

class StFixedClock {
public:
    // The clock is shared by the whole process, so the destructor sets it to 0 again and a fixed
    // time doesn't reach later tests.
    explicit StFixedClock(time_t when) { OSSetClockForTesting(when); }
    ~StFixedClock() { OSSetClockForTesting(0); }
    // A copy's destructor would reset the clock while the original is still in scope.
    StFixedClock(const StFixedClock&) = delete;
    StFixedClock& operator=(const StFixedClock&) = delete;
};

// Strict mode accepts only the plain XOR of the first 127 bytes. Lenient mode also takes its
// complement, its bit-reversed form, or a wrong checksum next to a well-formed batch code. A
// record of 128 equal bytes is refused by its checksum even though it matches: 127 is odd, so the
// XOR of 127 bytes 0x09 is 0x09 again. Lenient mode then decides by the batch code, which is why
// 0x00 and 0x09 pass and 0xFF doesn't.
TEST(SensorMemoryRecord, ChecksumInBothModes) {
    const DDSRecord valid = ReadRecord("temperature-probe.hex");
    // The checksum forms alone, without a well-formed batch code to fall back on.
    auto badBatch = [&valid](std::function<uint8_t(uint8_t)> stored) {
        DDSRecord record = valid;
        // 0xB0 is no pair of decimal digits, so the batch code can't make lenient mode accept the
        // record. It is set before the XOR is taken, because it is one of the bytes summed.
        record[5] = 0xB0;
        const uint8_t e = Xor(record);
        // The three accepted forms differ for this record.
        EXPECT_TRUE(e != Reversed(e) && Reversed(e) != (e ^ 0xFF));
        record[127] = stored(e);
        return record;
    };
    auto wrongWithBatch = [&valid](uint8_t year, uint8_t week) {
        DDSRecord record = valid;
        record[5] = year;
        record[6] = week;
        const uint8_t e = Xor(record);
        // The stored value must match none of the three accepted forms, so that the batch code
        // alone decides. One flipped bit can't give the complement, which differs in all eight,
        // and if it gave the bit-reversed form a second bit is flipped too.
        record[127] = static_cast<uint8_t>(e ^ 0x01) == Reversed(e) ? static_cast<uint8_t>(e ^ 0x03)
                                                                    : static_cast<uint8_t>(e ^ 0x01);
        return record;
    };
    auto uniform = [](uint8_t value) {
        DDSRecord record;
        record.fill(value);
        return record;
    };
    // 0xA0 ^ 0xAA is 0x0A. The complement 0xF5 and the reversed 0x50 both differ from the stored
    // 0xFF, and the year 0xA0 is not decimal, so both modes refuse it.
    DDSRecord traced{}; // checksum 0x0A, stored 0xFF
    traced[5] = 0xA0;
    traced[7] = 0xAA;
    traced[127] = 0xFF;

    // The batch rows try each way a code can be malformed: a digit above 9 in the upper or lower
    // half of the year or in the week, and a week of 0x60, which is decimal but too high. Year 09
    // with week 53 is accepted.
    struct Case {
        const char* name;
        DDSRecord record;
        bool strict;
        bool lenient;
    };
    const Case cases[] = {
        {"valid", valid, true, true},
        {"complement", badBatch([](uint8_t e) { return static_cast<uint8_t>(e ^ 0xFF); }), false, true},
        {"bit-reversed", badBatch([](uint8_t e) { return Reversed(e); }), false, true},
        {"wrong, year 0xA0", wrongWithBatch(0xA0, 0x17), false, false},
        {"wrong, year 0x9A", wrongWithBatch(0x9A, 0x17), false, false},
        {"wrong, batch 09 53", wrongWithBatch(0x09, 0x53), false, true},
        {"wrong, week 0x60", wrongWithBatch(0x24, 0x60), false, false},
        {"wrong, week 0x5A", wrongWithBatch(0x24, 0x5A), false, false},
        {"128 zero bytes", uniform(0x00), false, true},
        {"128 bytes 0xFF", uniform(0xFF), false, false},
        {"128 bytes 0x09", uniform(0x09), false, true},
        {"checksum 0x0A, stored 0xFF", traced, false, false},
    };
    for (const Case& c : cases) {
        for (bool strict : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (strict ? ", strict" : ", lenient"));
            const bool expected = strict ? c.strict : c.lenient;
            TraceCapture trace;
            EXPECT_EQ(VerifyDDSChecksum(c.record, strict), expected);
            // Success leaves no trace at all, and a refusal leaves the full text with the computed
            // and the stored value. This includes strict refusals of records that lenient mode
            // accepts.
            EXPECT_EQ(trace.Text(), expected ? std::wstring() : FailureTrace(Xor(c.record), c.record[127]));
        }
    }
    TraceCapture trace;
    VerifyDDSChecksum(traced, true);
    // Spelled out in full so that the wording is checked without the helper that builds it for the
    // table.
    EXPECT_EQ(trace.Text(),
              L"DDS CHECKSUM FAILED\nmy checksum value : 0xa\nSensors's checksum value : 0xff\n");

    StRecordAssertions assertions;
    // A null record yields 0 and one recorded assertion.
    EXPECT_EQ(CalculateDDSDataChecksum(nullptr), 0);
    EXPECT_EQ(assertions.Count(), 1u);
}

// Reads a few fields from the held form, then converts back and expects each byte unchanged. The
// page offsets come from 70 + 19 * page, with the units at 12 within a page.
TEST(SensorMemoryRecord, WireToHeldToWireIsByteIdentical) {
    const DDSRecord wire = ReadRecord("temperature-probe.hex");
    ASSERT_TRUE(VerifyDDSChecksum(wire, true));
    DDSRecord held{};
    ConvertDDSRecordFromSensor(held, wire);
    // Numbers read least significant byte first.
    EXPECT_EQ(HeldReal(held, 44), 0.1f);
    EXPECT_EQ(HeldReal(held, 48), 1.0f);
    EXPECT_EQ(HeldShort(held, 52), 180);
    EXPECT_EQ(HeldShort(held, 54), 300);
    EXPECT_EQ(HeldReal(held, 59), -10.0f);
    EXPECT_EQ(HeldReal(held, 63), 110.0f);
    EXPECT_EQ(HeldReal(held, 70 + 19 * 1 + 4), 1.8f);
    EXPECT_EQ(DDSTextFieldToString(held.data() + 70 + 19 * 2 + 12), L"K");

    DDSRecord again{};
    // With false the batch code is kept. Stamping the date would change bytes 5 and 6 and with
    // them the checksum, and the round trip could not be identical.
    EXPECT_EQ(PrepareDDSRecordForBurn(again, held, false), wire[127]);
    EXPECT_EQ(again, wire);
}

// Byte 68 is the index of the last valid page, so the page count is that value plus one. Three
// pages of 19 bytes fill bytes 70 to 126, so an index above 2 would send a reader past the end of
// the record. The fixture stores 5, which must become 2 while all three pages still convert.
TEST(SensorMemoryRecord, PageIndexIsCappedForEveryReader) {
    const DDSRecord wire = ReadRecord("page-index-5.hex");
    DDSRecord held{};
    ConvertDDSRecordFromSensor(held, wire);
    EXPECT_EQ(held[68], 2);
    EXPECT_EQ(GetDDSNumValidPages(held), 3);
    const float coefficients[3][3] = {
        {1.02119e-3f, 2.22468e-4f, 1.33342e-7f}, {-459.67f, 1.8f, 0.0f}, {273.15f, 1.0f, 0.0f}};
    for (size_t page = 0; page < 3; ++page)
        for (size_t k = 0; k < 3; ++k)
            EXPECT_EQ(HeldReal(held, 70 + 19 * page + 4 * k), coefficients[page][k]) << page << " " << k;

    // A held record that was never converted (its source hands over the held form) is capped on its
    // way back to a sensor.
    DDSRecord out{};
    PrepareDDSRecordForBurn(out, wire, false);
    EXPECT_EQ(out[68], 2);
    // Passing in strict mode shows that the checksum is taken after the cap; a sum over the old
    // index would not match.
    EXPECT_TRUE(VerifyDDSChecksum(out, true));

    struct Case {
        uint8_t index;
        int32_t pages;
    };
    // The value 255 matters most: adding one within a byte would wrap round to 0 pages, so the
    // limit has to apply to the index.
    for (const Case& c : {Case{0, 1}, Case{1, 2}, Case{2, 3}, Case{3, 3}, Case{255, 3}}) {
        DDSRecord record{};
        record[68] = c.index;
        EXPECT_EQ(GetDDSNumValidPages(record), c.pages) << int(c.index);
    }
}

// Week and year are stored as decimal digits in hexadecimal places. The week is the day of the
// year, counted from 0, divided by 7, plus 1: day 73 gives 10 + 1 = 11, stored as 0x11, and days
// 364 and 365 both give 53. The year keeps its last two digits, so 2009 is 0x09.
TEST(SensorMemoryRecord, BatchStampFromTheLocalDate) {
    struct Case {
        const char* date;
        time_t when;
        uint8_t week;
        uint8_t year;
    };
    // The dates in the names are the UTC readings of the times. The first and third rows are one
    // hour apart, across the New Year.
    const Case cases[] = {
        {"2024-01-01 00:00, day 0", 1704067200, 0x01, 0x24},
        {"2024-12-31 12:00, day 365", 1735646400, 0x53, 0x24},
        {"2023-12-31 23:00, day 364", 1704063600, 0x53, 0x23},
        {"2009-03-15 06:00, day 73", 1237096800, 0x11, 0x09},
    };
    const DDSRecord held = ReadRecord("temperature-probe.hex");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        StFixedClock clock(c.when);
        uint8_t week = 0, year = 0;
        // The week comes first among the arguments, but in the record the year is at byte 5 and
        // the week at byte 6.
        StampDDSBatchCode(week, year);
        EXPECT_EQ(week, c.week);
        EXPECT_EQ(year, c.year);

        DDSRecord wire{};
        const uint8_t checksum = PrepareDDSRecordForBurn(wire, held, true);
        EXPECT_EQ(wire[6], c.week);
        EXPECT_EQ(wire[5], c.year);
        // The returned checksum is the one stored, and the strict check that follows shows it was
        // taken after the stamp.
        EXPECT_EQ(checksum, wire[127]);
        EXPECT_TRUE(VerifyDDSChecksum(wire, true));
    }
    StFixedClock clock(1704067200);
    DDSRecord wire{};
    PrepareDDSRecordForBurn(wire, held, false);
    // With false, the batch code the record came with is kept whatever the clock says.
    EXPECT_EQ(wire[5], held[5]);
    EXPECT_EQ(wire[6], held[6]);
}

TEST(SensorMemoryRecord, UnitsTextOfAPage) {
    // The texts may already have been loaded by another test in the same process, so they are
    // loaded only when this key can't be found.
    std::wstring space;
    if (!FindStringByKey(L"IDSX_SPACE", space))
        OSInitResourceStrings();
    // Five characters are the most that fit between parentheses. "counts" has six and gets a
    // leading blank, "rev/min" fills the field, and "drops/mL" loses its last letter. Characters
    // outside ASCII go before the length is taken, so "µS/cm" is treated as four. Reading stops at
    // the first closing parenthesis, so "(V)" is written as "((V))" and comes back as "(V".
    struct Case {
        const wchar_t* units;
        std::string bytes; // the 7 bytes written
        const wchar_t* readBack;
    };
    const Case cases[] = {
        {L"m", std::string("(m)\0\0\0\0", 7), L"m"},
        {L"kPa", std::string("(kPa)\0\0", 7), L"kPa"},
        {L"mm Hg", "(mm Hg)", L"mm Hg"},
        {L"", std::string("()\0\0\0\0\0", 7), L""},
        {L"°C", std::string("(C)\0\0\0\0", 7), L"C"},
        {L"µS/cm", std::string("(S/cm)\0", 7), L"S/cm"},
        {L"counts", " counts", L"counts"},
        {L"rev/min", "rev/min", L"rev/min"},
        {L"drops/mL", "drops/m", L"drops/m"},
        {L"(V)", std::string("((V))\0\0", 7), L"(V"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bytes.begin(), c.bytes.end()));
        uint8_t field[7];
        // A pattern that is not zero, so padding the call failed to write would show in the
        // comparison.
        std::memset(field, 0xEE, sizeof field);
        StringToDDSTextField(c.units, field);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(field), 7), c.bytes);
        EXPECT_EQ(DDSTextFieldToString(field), c.readBack);
    }

    struct Read {
        std::string bytes;
        const wchar_t* text;
    };
    // These fields are read without having been written by the code above, so they also cover
    // forms it doesn't make, such as UTF-8 text and a parenthesis that is never closed. In the
    // latter the field's seven bytes are the only end.
    const Read reads[] = {
        {std::string("  V\0\0\0\0", 7), L" V"}, // one leading blank passed over
        {std::string("m)xyz\0\0", 7), L"m"},    // up to the parenthesis
        {std::string("\0abcdef", 7), L""},      //
        {"(abcdef", L"abcdef"},                 // no end but the field's
        {std::string("\xC2\xB0"
                     "C)\0\0\0",
                     7),
         L"°C"}, // UTF-8
    };
    for (const Read& r : reads) {
        // The reader gets a bare pointer to a field of seven bytes, so a shorter text would make
        // it read past the end. That is why this stops the test.
        ASSERT_EQ(r.bytes.size(), 7u);
        EXPECT_EQ(DDSTextFieldToString(reinterpret_cast<const uint8_t*>(r.bytes.data())), r.text);
    }
}

// A sensor whose source hands over the held form needs no conversion. Without a source, or without
// a sensor, the wire form is assumed and conversion is needed.
TEST(SensorMemoryRecord, OnlySingleSensorUSBSourcesHandOverTheHeldForm) {
    struct Case {
        int32_t sourceType; // 0: no source
        bool converts;
    };
    const Case cases[] = {{0, true},
                          {kTypeSourceKDXTessaro, true},
                          {kTypeSourceKDXZandle, false},
                          {kTypeSourceKDXChromix, false},
                          {kTypeSourceKDXTervola, false},
                          {kTypeSourceKDXVantrel, false},
                          {kTypeSourceKDXOhausScoutPro, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sourceType);
        // For the row without a source, an object is still made, of a type that hands over the
        // held form. The sensor gets ID 0 and so must not pick it up.
        GStdObject source(c.sourceType == 0 ? kTypeSourceKDXZandle : c.sourceType, nullptr);
        SSensorRecord record;
        record.m_IDName = L"TMP";
        GKDXSensor sensor(record, c.sourceType == 0 ? 0 : source.GetID(), -1, {});
        EXPECT_EQ(DDSRecordNeedsConversion(&sensor), c.converts);
    }
    EXPECT_TRUE(DDSRecordNeedsConversion(nullptr));
    // Every family exchanges the form its row says, and the rows say what the cases above say.
    int held = 0;
    for (const SDeviceFamily& family : DeviceFamilies()) {
        SCOPED_TRACE(family.name);
        GStdObject source(family.type, nullptr);
        GKDXSensor sensor(SSensorRecord(), source.GetID(), -1, {});
        EXPECT_EQ(DDSRecordNeedsConversion(&sensor), !family.handsOverHeldSensorRecords);
        const auto c = std::find_if(std::begin(cases), std::end(cases),
                                    [&](const Case& each) { return each.sourceType == family.type; });
        // Families that the cases don't list are checked against their own row only.
        if (c != std::end(cases))
            EXPECT_EQ(c->converts, !family.handsOverHeldSensorRecords);
        held += family.handsOverHeldSensorRecords ? 1 : 0;
    }
    // Equals the number of cases above that expect no conversion. A further family that hands over
    // the held form makes this fail until the count is raised.
    EXPECT_EQ(held, 4);
}

} // namespace
