// The older interface's binary sample converters at the edges of their encodings: the big-endian
// reads, sign and nibble handling of every converter the factory makes, and the undersampling wrapper
// around converters other than the motion detector's.
#include "devices/GKDXInputStreamBinaryConverter.h"
#include "devices/GKDXInputStreamBinaryConverterFourBytesToPhotogate.h"
#include "devices/GKDXInputStreamBinaryConverterTwoBytesToMeters.h"
#include "devices/GKDXInputStreamBinaryConverterUndersample.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

TEST(TessaroConverterEdgeTest, BigEndianReadsTakeTheMostSignificantByteFirst) {
    const struct {
        std::vector<uint8_t> bytes;
        uint32_t unsignedValue;
        int32_t signedValue;
    } fours[] = {
        {{0x01, 0x02, 0x03, 0x04}, 0x01020304u, 0x01020304},
        {{0x80, 0x00, 0x00, 0x00}, 0x80000000u, INT32_MIN},
        {{0x7F, 0xFF, 0xFF, 0xFF}, 0x7FFFFFFFu, INT32_MAX},
        {{0xFF, 0xFF, 0xFF, 0xFF}, 0xFFFFFFFFu, -1},
        {{0x00, 0x00, 0x00, 0xFF}, 0xFFu, 255},
    };
    for (const auto& c : fours) {
        EXPECT_EQ(PtrToUnsignedInt(c.bytes.data()), c.unsignedValue) << c.unsignedValue;
        EXPECT_EQ(PtrToInteger(c.bytes.data()), c.signedValue) << c.unsignedValue;
    }
    const struct {
        std::vector<uint8_t> bytes;
        uint32_t value;
    } twos[] = {
        {{0x12, 0x34}, 0x1234u}, {{0xFF, 0xFF}, 0xFFFFu}, {{0x00, 0x80}, 0x80u}, {{0x80, 0x00}, 0x8000u}};
    for (const auto& c : twos)
        EXPECT_EQ(PtrToUnsignedShort(c.bytes.data()), c.value) << c.value;
}

TEST(TessaroConverterEdgeTest, EveryFactoryConverterDecodesItsExtremes) {
    const struct {
        int32_t type;
        std::vector<uint8_t> bytes;
        bool timeFlag;
        double expected;
    } cases[] = {
        // 0-5 V scales: the low nibble is below the 12-bit reading.
        {2, {0x7F, 0xFF}, false, 2047.0 * 5.0 / 4095.0},
        {4, {0xFF, 0xFF}, false, 5.0},
        {5, {0x00, 0x10}, false, 5.0 / 4095.0},
        // -10 to +10 V.
        {3, {0x80, 0x00}, false, 2048.0 * 20.0 / 4095.0 - 10.0},
        {3, {0xFF, 0xFF}, false, 10.0},
        // The motion detector's raw reading, all 16 bits.
        {6, {0xFF, 0xFF}, false, 65535.0},
        {6, {0x00, 0x00}, false, 0.0},
        // Times and counts: signed where they may be negative, unsigned where not.
        {1, {0x80, 0x00, 0x00, 0x00}, false, -214748.3648},
        {1, {0x7F, 0xFF, 0xFF, 0xFF}, false, 214748.3647},
        {10, {0x80, 0x00, 0x00, 0x00}, false, 2147483648.0},
        {11, {0x80, 0x00, 0x00, 0x00}, false, -2147483648.0},
        {11, {0x7F, 0xFF, 0xFF, 0xFF}, false, 2147483647.0},
        // A photogate time one tick short of "no event" is a time.
        {7, {0xFF, 0xFF, 0xFF, 0xFE}, true, 4294967294.0 * 0.0000004},
        // The time flag belongs to the photogate only.
        {10, {0xFF, 0xFF, 0xFF, 0xFF}, true, 4294967295.0},
        {1, {0x00, 0x00, 0x27, 0x10}, true, 1.0},
    };
    for (const auto& c : cases) {
        std::unique_ptr<GKDXInputStreamBinaryConverter> converter = MakeInputStreamBinaryConverter(c.type);
        ASSERT_NE(converter, nullptr) << c.type;
        EXPECT_EQ(converter->GetType(), c.type);
        ASSERT_EQ(converter->GetDataSize(), c.bytes.size()) << c.type;
        converter->SetTimeFlag(c.timeFlag);
        EXPECT_NEAR(converter->Convert(c.bytes.data()), c.expected, 1e-9 * (1.0 + std::fabs(c.expected)))
            << c.type;
    }
}

TEST(TessaroConverterEdgeTest, TheUndersamplingWrapperNeverLetsItsCountChangeAValue) {
    // Every reading the wrapper passes is the inner one, whatever the factor and however many came.
    for (uint32_t factor : {0u, 1u, 3u, 7u}) {
        GKDXInputStreamBinaryConverterUndersample wrapper(
            std::make_unique<GKDXInputStreamBinaryConverterTwoBytesToMeters>(6), factor);
        for (uint32_t i = 0; i < 20; ++i) {
            const uint32_t raw = 100 + 37 * i;
            const uint8_t bytes[2] = {static_cast<uint8_t>(raw >> 8), static_cast<uint8_t>(raw & 0xFF)};
            EXPECT_EQ(wrapper.Convert(bytes), raw) << factor << " " << i;
            EXPECT_LT(wrapper.GetCount(), factor == 0 ? 1u : factor);
        }
    }
}

TEST(TessaroConverterEdgeTest, TheUndersamplingWrapperKeepsItsTimeFlagToItself) {
    GKDXInputStreamBinaryConverterUndersample wrapper(
        std::make_unique<GKDXInputStreamBinaryConverterFourBytesToPhotogate>(7), 2);
    EXPECT_EQ(wrapper.GetType(), 7);
    EXPECT_EQ(wrapper.GetDataSize(), 4u);
    wrapper.SetTimeFlag(true);
    // The inner photogate still reads counts; out of the detector's range they are missing.
    const uint8_t count[4] = {0x00, 0x00, 0x01, 0x00};
    EXPECT_EQ(wrapper.Convert(count), 256.0);
    const uint8_t noEvent[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_TRUE(std::isnan(wrapper.Convert(noEvent)));

    // Without an inner converter the wrapper takes no bytes and gives nothing.
    StRecordAssertions assertions;
    GKDXInputStreamBinaryConverterUndersample empty(nullptr, 2);
    EXPECT_EQ(assertions.Count(), 1u);
    EXPECT_EQ(empty.GetDataSize(), 0u);
    EXPECT_EQ(empty.GetType(), 0);
    EXPECT_TRUE(std::isnan(empty.Convert(count)));
}

TEST(TessaroConverterEdgeTest, VoltageReadingsAreExactlyTheScaledTwelveBitValue) {
    // Every two-byte sample: the top 12 bits scaled, to the last bit, whatever the low nibble holds.
    const struct {
        int32_t type;
        double span;
        double offset;
    } scales[] = {{2, 5.0, 0.0}, {4, 5.0, 0.0}, {5, 5.0, 0.0}, {3, 20.0, -10.0}};
    for (const auto& scale : scales) {
        std::unique_ptr<GKDXInputStreamBinaryConverter> converter =
            MakeInputStreamBinaryConverter(scale.type);
        ASSERT_NE(converter, nullptr);
        uint32_t wrong = 0;
        for (uint32_t raw = 0; raw <= 0xFFFF; ++raw) {
            const uint8_t bytes[2] = {static_cast<uint8_t>(raw >> 8), static_cast<uint8_t>(raw & 0xFF)};
            // The scale as the interface defines it: reading x span / 4095, then the offset.
            const double exact = static_cast<double>(raw >> 4) * scale.span / 4095.0 + scale.offset;
            if (converter->Convert(bytes) != exact && wrong++ < 5)
                ADD_FAILURE() << "type " << scale.type << " raw " << raw;
        }
        EXPECT_EQ(wrong, 0u) << scale.type;
    }
}
