/*
 * Checks the operating system services that turn numbers into bytes and back, describe the system,
 * name the user, ring the bell and refuse to write a bitmap. The conversions run from tables that
 * give each value beside its bytes, so both directions are held to the same fixed layout and not
 * merely to each other. The system description is tested on release files written for each case,
 * then once on the real machine, where only its ending can be foreseen.
 */
#include "support/TestSupport.h"

#include "Linux/LXStartup.h"
#include "core/OSServices.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>
#include <vector>

namespace {
// 305419896 is 0x12345678, so its bytes come out as 78 56 34 12. Negative values use two's
// complement: -2 is 0xFFFFFFFE and starts with FE.
TEST(SystemInfoTest, IntegersTravelLeastSignificantByteFirst) {
    struct Case {
        int32_t value;
        uint8_t bytes[4];
    } cases[] = {
        {305419896, {0x78, 0x56, 0x34, 0x12}}, {1, {0x01, 0x00, 0x00, 0x00}},
        {-1, {0xFF, 0xFF, 0xFF, 0xFF}},        {-2, {0xFE, 0xFF, 0xFF, 0xFF}},
        {INT32_MIN, {0x00, 0x00, 0x00, 0x80}}, {INT32_MAX, {0xFF, 0xFF, 0xFF, 0x7F}},
    };
    for (const Case& c : cases) {
        uint8_t b[4] = {};
        ASSERT_TRUE(OSConvertIntToBytes(c.value, &b[0], &b[1], &b[2], &b[3]));
        EXPECT_EQ(0, memcmp(c.bytes, b, 4)) << c.value;
        int32_t back = 0;
        ASSERT_TRUE(OSConvertBytesToInt(c.bytes[0], c.bytes[1], c.bytes[2], c.bytes[3], &back));
        EXPECT_EQ(c.value, back);
    }
}

// The bytes are those of the IEEE pattern, lowest first: -2.5 is 0xC0200000 and gives 00 00 20 C0.
// 1e-45f rounds to the smallest subnormal, pattern 1, which would be lost if tiny values were
// flushed to zero.
TEST(SystemInfoTest, FloatsTravelAsTheirBitPattern) {
    struct Case {
        float value;
        uint8_t bytes[4];
    } cases[] = {
        {1.0f, {0x00, 0x00, 0x80, 0x3F}},
        {-2.5f, {0x00, 0x00, 0x20, 0xC0}},
        {0.0f, {0x00, 0x00, 0x00, 0x00}},
        {1e-45f, {0x01, 0x00, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        uint8_t b[4] = {};
        ASSERT_TRUE(OSConvertFloatToBytes(c.value, &b[0], &b[1], &b[2], &b[3]));
        EXPECT_EQ(0, memcmp(c.bytes, b, 4)) << c.value;
        // Starts at a value no case uses. Starting at 0 would let the 0.0f case pass even if the
        // output were never written.
        float back = 7.0f;
        ASSERT_TRUE(OSConvertBytesToFloat(c.bytes[0], c.bytes[1], c.bytes[2], c.bytes[3], &back));
        EXPECT_EQ(c.value, back);
    }
}

// Each output pointer is left out in turn. The outputs must be checked before the first write,
// otherwise a missing last one would leave three bytes already changed.
TEST(SystemInfoTest, AMissingOutputWritesNothing) {
    for (int missing = 0; missing < 4; ++missing) {
        // 0xAA occurs in the bytes of neither value used below, so any write at all would show.
        uint8_t b[4] = {0xAA, 0xAA, 0xAA, 0xAA};
        uint8_t* out[4] = {&b[0], &b[1], &b[2], &b[3]};
        out[missing] = nullptr;
        EXPECT_FALSE(OSConvertIntToBytes(305419896, out[0], out[1], out[2], out[3]));
        EXPECT_FALSE(OSConvertFloatToBytes(1.0f, out[0], out[1], out[2], out[3]));
        for (uint8_t byte : b)
            EXPECT_EQ(0xAA, byte) << "missing output " << missing;
    }
    EXPECT_FALSE(OSConvertBytesToInt(1, 2, 3, 4, nullptr));
    EXPECT_FALSE(OSConvertBytesToFloat(1, 2, 3, 4, nullptr));
}

// Passing the two bytes in the other order reads them as big-endian. -2 is stored as FE FF;
// swapped, the pair reads as 0xFEFF, which is -257. The sign has to come from whichever byte is
// passed as high, as 0x00FF shows by turning into -256.
TEST(SystemInfoTest, ShortsTravelLowByteFirstAndReadBigEndianWithTheBytesSwapped) {
    struct Case {
        int16_t value;
        uint8_t low, high;
        int16_t swapped; // the same two bytes read as a big-endian value
    } cases[] = {
        {0x1234, 0x34, 0x12, 0x3412},  {0, 0x00, 0x00, 0},         {-1, 0xFF, 0xFF, -1},
        {-2, 0xFE, 0xFF, -257},        {0x00FF, 0xFF, 0x00, -256}, {INT16_MIN, 0x00, 0x80, 0x0080},
        {INT16_MAX, 0xFF, 0x7F, -129},
    };
    for (const Case& c : cases) {
        uint8_t low = 0xAA, high = 0xAA;
        ASSERT_TRUE(OSConvertShortToBytes(c.value, &low, &high));
        EXPECT_EQ(low, c.low) << c.value;
        EXPECT_EQ(high, c.high) << c.value;
        int16_t back = 7;
        ASSERT_TRUE(OSConvertBytesToShort(low, high, &back));
        EXPECT_EQ(back, c.value);
        ASSERT_TRUE(OSConvertBytesToShort(high, low, &back));
        EXPECT_EQ(back, c.swapped) << c.value;
    }
    uint8_t byte = 0xAA;
    EXPECT_FALSE(OSConvertShortToBytes(0x1234, &byte, nullptr));
    EXPECT_FALSE(OSConvertShortToBytes(0x1234, nullptr, &byte));
    // Covers both failed calls above: the one output that was given must stay untouched whichever
    // one is missing.
    EXPECT_EQ(byte, 0xAA);
    EXPECT_FALSE(OSConvertBytesToShort(1, 2, nullptr));
}

TEST(SystemInfoTest, SamplesOfAByteRunReadInEitherOrderAndAnOddByteIsLeft) {
    // A run of samples as a device sends them, read pair by pair the way the readers call the
    // conversion: little-endian passes the bytes in order, big-endian swaps them.
    struct Case {
        std::vector<uint8_t> run;
        bool bigEndian;
        std::vector<int16_t> samples;
    } cases[] = {
        {{}, false, {}},
        {{0x01}, false, {}},
        {{0x01, 0x02}, false, {0x0201}},
        {{0x01, 0x02}, true, {0x0102}},
        {{0x01, 0x02, 0xFF}, true, {0x0102}},
        {{0xFE, 0xFF, 0x00, 0x80, 0x7F}, false, {-2, INT16_MIN}},
        {{0xFE, 0xFF, 0x00, 0x80, 0x7F, 0xFF}, true, {-257, 0x0080, 0x7FFF}},
    };
    for (const Case& c : cases) {
        std::vector<int16_t> samples;
        // Written as i + 1 < size because size() - 1 would wrap to a huge number for an empty run.
        // With five bytes the loop takes i = 0 and i = 2 and stops at 4, leaving the odd last byte
        // unread.
        for (size_t i = 0; i + 1 < c.run.size(); i += 2) {
            int16_t sample = 0;
            const uint8_t first = c.run[i], second = c.run[i + 1];
            ASSERT_TRUE(c.bigEndian ? OSConvertBytesToShort(second, first, &sample)
                                    : OSConvertBytesToShort(first, second, &sample));
            samples.push_back(sample);
        }
        EXPECT_EQ(samples, c.samples) << c.run.size() << " bytes, big-endian " << c.bigEndian;
    }
}

// The results are compared as 32-bit integers so that the sign shows: FE FF must give -2, where an
// unsigned result would give 65534.
TEST(SystemInfoTest, LittleEndianValuesReadAsTheHostsAndShortsExtendTheirSign) {
    // Each value as its bytes lie in a little-endian file, taken into a variable unchanged.
    const uint8_t shortBytes[][2] = {{0xFE, 0xFF}, {0x34, 0x12}, {0x00, 0x80}};
    const int32_t shorts[] = {-2, 0x1234, -32768};
    for (size_t i = 0; i < 3; ++i) {
        uint16_t raw;
        // Copied with memcpy because a byte array need not be aligned for a wider type, and
        // reading it through a cast pointer would break the aliasing rules.
        std::memcpy(&raw, shortBytes[i], sizeof raw);
        EXPECT_EQ(OSLittleToHost16(raw), shorts[i]);
    }
    const uint8_t intBytes[] = {0x78, 0x56, 0x34, 0x12};
    uint32_t rawInt;
    std::memcpy(&rawInt, intBytes, sizeof rawInt);
    EXPECT_EQ(OSLittleToHost32(rawInt), 0x12345678u);
    const uint8_t floatBytes[] = {0x00, 0x00, 0x20, 0xC0};
    float rawFloat;
    std::memcpy(&rawFloat, floatBytes, sizeof rawFloat);
    EXPECT_EQ(OSLittleToHostFloat(rawFloat), -2.5f);
    const uint8_t doubleBytes[] = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F};
    double rawDouble;
    std::memcpy(&rawDouble, doubleBytes, sizeof rawDouble);
    EXPECT_EQ(OSLittleToHostDouble(rawDouble), 1.0);
}

// PRETTY_NAME from os-release comes first, and an empty one counts as missing. The key must begin
// its line, so NOT_PRETTY_NAME is passed over. From lsb-release the description is taken; without
// a closing quote it runs to the end of the text, newline included, and without a description the
// whole file is used. The literal for the accented name is split because a hex escape would
// otherwise swallow the following b as another digit.
TEST(SystemInfoTest, DescriptionComesFromTheReleaseFiles) {
    struct Case {
        const char* osRelease;  // nullptr: no such file
        const char* lsbRelease; // nullptr: no such file
        const wchar_t* expected;
    } cases[] = {
        {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n", nullptr,
         L"Debian GNU/Linux 12 (bookworm): 6.1.0-9\n"},
        {"PRETTY_NAME='Single Quoted'\n", nullptr, L"Single Quoted: 6.1.0-9\n"},
        {"PRETTY_NAME=Arch Linux", nullptr, L"Arch Linux: 6.1.0-9\n"},
        {"NOT_PRETTY_NAME=\"Wrong\"\nPRETTY_NAME=\"D\xc3\xa9"
         "bian\"\r\n",
         nullptr, L"D\u00e9bian: 6.1.0-9\n"},
        // Without a pretty name the lsb-release description is used.
        {"NAME=Foo\n", "DISTRIB_ID=Ubuntu\nDISTRIB_DESCRIPTION=\"Ubuntu 22.04 LTS\"\n",
         L"Ubuntu 22.04 LTS: 6.1.0-9\n"},
        {nullptr, "DISTRIB_DESCRIPTION=\"Open ended\n", L"Open ended\n: 6.1.0-9\n"},
        {nullptr, "DISTRIB_ID=Plain\n", L"DISTRIB_ID=Plain\n: 6.1.0-9\n"},
        {"PRETTY_NAME=\"\"\n", "DISTRIB_DESCRIPTION=\"From lsb\"", L"From lsb: 6.1.0-9\n"},
        {nullptr, nullptr, L": 6.1.0-9\n"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets a folder of its own, so a file written for an earlier case cannot stand
        // in for one that should be absent.
        std::string etc = MakeTestFolder("etc" + std::to_string(++n)) + "/";
        if (c.osRelease)
            WriteTestFile(etc + "os-release", c.osRelease);
        if (c.lsbRelease)
            WriteTestFile(etc + "lsb-release", c.lsbRelease);
        EXPECT_EQ(c.expected, OSDescriptionFrom(etc, "6.1.0-9\n")) << "case " << n;
    }
}

// The distribution's name differs from machine to machine, so only the tail is compared. The size
// is checked first because substr would throw if the subtraction wrapped.
TEST(SystemInfoTest, SystemDescriptionEndsWithTheKernelRelease) {
    struct utsname names;
    ASSERT_EQ(0, uname(&names));
    std::string release = names.release;
    std::wstring tail = L": " + std::wstring(release.begin(), release.end()) + L"\n";
    std::wstring description = OSGetOSDescription();
    ASSERT_GE(description.size(), tail.size());
    EXPECT_EQ(tail, description.substr(description.size() - tail.size()));
}

TEST(SystemInfoTest, UserNameIsTheLoginName) {
    struct passwd* entry = getpwuid(getuid());
    ASSERT_NE(nullptr, entry);
    // Copied at once: getpwuid returns shared storage that a later lookup, perhaps the one under
    // test, may overwrite.
    std::string name = entry->pw_name;
    EXPECT_EQ(std::wstring(name.begin(), name.end()), OSGetUserName());
}
} // namespace

TEST(SystemInfoTest, DisplayBellAndBitmapWritingHooks) {
    OSDisplayBeep(); // no bell installed: nothing
    int rings = 0;
    // The bell captures rings by reference, so the previous bell must be put back before this
    // function returns.
    const DisplayBell previous = SetDisplayBell([&rings] { ++rings; });
    OSDisplayBeep();
    EXPECT_EQ(rings, 1);
    SetDisplayBell(previous);

    // Refusing to write the bitmap also raises one assertion, which is recorded here so that it
    // can be counted.
    StRecordAssertions assertions;
    EXPECT_FALSE(OSWriteBitmapToFile(L"/tmp/never.bmp"));
    EXPECT_EQ(assertions.Count(), 1u);
}
