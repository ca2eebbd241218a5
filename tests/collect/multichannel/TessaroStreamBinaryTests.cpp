// The older interface's binary streams as tables: record sizes by sensors and port, record counting
// with oversampling and the single first record, records split over any pulls with every byte kept,
// and non-real-time blocks bounded by what the interface stores and the buffer holds.
#include "collect/multichannel/GKDXInputStream.h"
#include "collect/multichannel/GKDXTessaroNRTBinaryInputStream.h"
#include "collect/multichannel/GKDXTessaroRTBinaryInputStream.h"
#include "devices/GKDXInputStreamBinaryConverter.h"

#include "TessaroHandlerFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using Values = std::vector<double>;

// Feed plays the interface's part and ReadAll the reader's. Pushed bytes reach the stream when it
// pulls them, and ReadAll takes out every record that is complete by then. An incomplete tail
// stays in the buffer for a later Feed.
class TessaroStreamBinaryTest : public TessaroHandlerFixture {
protected:
    // Catalogue sensors on channels 1, 2, ... of the current source (not added to the brain: the
    // streams read only their types and channel kinds).
    std::vector<GKDXSensor*> MakeSensors(const std::vector<std::wstring>& idNames) {
        // This destroys the sensors of the previous call, so pointers from an earlier list must
        // not be used afterwards. The tests ask for a new list when they set up a new stream.
        fSensors.clear();
        std::vector<GKDXSensor*> list;
        int32_t channel = 1;
        for (const std::wstring& idName : idNames) {
            fSensors.push_back(CatalogueSensor(idName, fSource->GetID(), channel++));
            list.push_back(fSensors.back().get());
        }
        return list;
    }
    void Feed(GKDXInputStream& stream, const std::string& bytes) {
        fDevice->PushInput(bytes);
        stream.AppendAvailableBytes();
    }
    std::vector<Values> ReadAll(GKDXInputStream& stream) {
        std::vector<Values> records;
        stream.ProcessAllRecords(&records);
        return records;
    }

    // Owns the sensors. The lists handed to the streams hold plain pointers into it, so it has to
    // outlive their use.
    std::vector<std::unique_ptr<GKDXSensor>> fSensors;
};

// High byte first: 0x1230 becomes the bytes 0x12, 0x30. The braces build the string from a list of
// characters, so a zero byte counts as a character and does not end the string.
std::string Two(uint32_t value) {
    return {static_cast<char>((value >> 8) & 0xFF), static_cast<char>(value & 0xFF)};
}
std::string Four(uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>((value >> 16) & 0xFF),
            static_cast<char>((value >> 8) & 0xFF), static_cast<char>(value & 0xFF)};
}

} // namespace

// A record is as wide as its columns together, plus the time's 4 bytes. DVP, Voltage10V and MD
// columns take 2 bytes each, KPG, RM and RMS take 4. Two DVP, a Voltage10V and an MD therefore
// give 2 + 2 + 2 + 2 + 4 = 12.
TEST_F(TessaroStreamBinaryTest, RecordSizeFollowsTheSensorsAndThePort) {
    const struct {
        std::vector<std::wstring> sensors;
        std::vector<int32_t> types; // the columns' converter types, the time column last
        // The size without the trailing byte. A serial port adds one byte per record, however many
        // columns it has, so 12 becomes 13.
        uint32_t usbSize;
    } cases[] = {
        {{}, {1}, 4},
        {{L"DVP", L"Voltage10V"}, {2, 3, 1}, 8},
        {{L"KPG"}, {7, 1}, 8},
        {{L"MD"}, {6, 1}, 6},
        {{L"RM", L"RMS"}, {10, 11, 1}, 12},
        // Outputs take no column.
        {{L"DVP", L"Pylox", L"HP"}, {2, 1}, 6},
        {{L"DVP", L"DVP", L"Voltage10V", L"MD"}, {2, 2, 3, 6, 1}, 12},
    };
    for (const int32_t portType : {GPortRef::kPortUSB, GPortRef::kPortSerial}) {
        // The port has to be open before the stream is made: the stream is given the current
        // source, and its trailing byte depends on that source's port.
        OpenSource(portType);
        const bool serial = portType == GPortRef::kPortSerial;
        for (const auto& c : cases) {
            GKDXTessaroRTBinaryInputStream stream(fSource);
            stream.ConfigureForSensors(MakeSensors(c.sensors));
            std::vector<int32_t> types;
            for (size_t column = 0; column < stream.CountConverters(); ++column)
                types.push_back(stream.GetConverter(column)->GetType());
            EXPECT_EQ(types, c.types) << c.usbSize << " serial " << serial;
            EXPECT_EQ(stream.HasTrailingByte(), serial);
            EXPECT_EQ(stream.GetRecordSize(), c.usbSize + (serial ? 1 : 0)) << "serial " << serial;
        }
    }
}

// With k whole records waiting and groups of n, the count is k / n rounded down. When the first
// record stands alone and is still unread, it is 1 + (k - 1) / n for k of at least 1. For n = 3,
// 23 bytes hold 3 whole records and count 1 + 2 / 3 = 1, while 24 bytes hold 4 and count 1 + 3 / 3
// = 2.
TEST_F(TessaroStreamBinaryTest, RecordsAreCountedInGroupsWithTheFirstAloneWhenAsked) {
    // One -10 to +10 V column and the time: 6 bytes a record on USB.
    const struct {
        // Zero is a valid entry here and counts as no grouping: 6 bytes are one record, 5 are
        // none.
        uint32_t oversample;
        bool sampleAtZero;
        // Once the single first record has been read, the rest is counted in full groups, so 6
        // bytes that counted 1 before now count 0 with groups of 3.
        bool firstAlreadyRead;
        uint32_t bytes;
        int32_t records;
    } cases[] = {
        {0, true, false, 5, 0},   {0, true, false, 6, 1},   {1, false, false, 17, 2}, {1, true, false, 18, 3},
        {3, false, false, 17, 0}, {3, false, false, 18, 1}, {3, false, false, 36, 2}, {3, true, false, 5, 0},
        {3, true, false, 6, 1},   {3, true, false, 23, 1},  {3, true, false, 24, 2},  {3, true, true, 6, 0},
        {3, true, true, 18, 1},   {2, true, false, 18, 2},  {2, false, false, 18, 1}, {5, true, true, 29, 0},
        {5, true, true, 30, 1},   {1, true, false, 0, 0},
    };
    const std::vector<GKDXSensor*> sensors = MakeSensors({L"Voltage10V"});
    for (const auto& c : cases) {
        GKDXTessaroRTBinaryInputStream stream(fSource);
        stream.ConfigureForSensors(sensors);
        stream.SetOversampling(c.oversample, c.sampleAtZero);
        stream.Restart();
        if (c.firstAlreadyRead) {
            // Six bytes are one record, far short of a group of 3 or 5. That it can be read shows
            // it was taken as the single first one.
            Feed(stream, std::string(6, '\x01'));
            ASSERT_EQ(ReadAll(stream).size(), 1u);
        }
        Feed(stream, std::string(c.bytes, '\x01'));
        EXPECT_EQ(stream.GetNumRecordsAvailable(), c.records)
            << c.oversample << (c.sampleAtZero ? " at zero " : " ") << (c.firstAlreadyRead ? "read " : "")
            << c.bytes;
    }
}

TEST_F(TessaroStreamBinaryTest, EveryByteIsKeptAndRecordsSplitOverAnyPullsReadAlike) {
    // Records of all-zero bytes (0 V on the 0-5 V scale, no time passed), records of bytes that look
    // like anything, trailing bytes of any value: none is taken for padding, so no record boundary
    // drifts.
    const std::vector<uint32_t> raws = {0, 0, 0xFFF0, 0, 0x8000, 0x0010, 0, 0};
    for (const int32_t portType : {GPortRef::kPortUSB, GPortRef::kPortSerial}) {
        OpenSource(portType);
        const bool serial = portType == GPortRef::kPortSerial;
        std::string bytes;
        for (size_t i = 0; i < raws.size(); ++i) {
            // A zero reading also gets a zero time, which makes the whole record zero bytes. The
            // others get 100 ticks of 0.1 ms, read back as 0.01 s.
            bytes += Two(raws[i]) + Four(raws[i] == 0 ? 0 : 100);
            if (serial)
                bytes += (i % 2 == 0) ? '\0' : '\xFF';
        }
        const std::vector<GKDXSensor*> sensors = MakeSensors({L"DVP"});
        // A record is 6 bytes on USB and 7 on serial. Pieces of 5 cut across records on both
        // ports, pieces of 7 match a serial record exactly but drift against the USB ones, and
        // pieces of 1 leave every record incomplete until its last byte.
        for (const size_t piece : {bytes.size(), size_t{1}, size_t{5}, size_t{7}}) {
            GKDXTessaroRTBinaryInputStream stream(fSource);
            stream.ConfigureForSensors(sensors);
            stream.Restart();
            std::vector<Values> rows;
            for (size_t at = 0; at < bytes.size(); at += piece) {
                Feed(stream, bytes.substr(at, piece));
                for (Values& row : ReadAll(stream))
                    rows.push_back(row);
            }
            // Checked with ASSERT because the loop below indexes rows by the positions in raws.
            ASSERT_EQ(rows.size(), raws.size()) << "serial " << serial << " piece " << piece;
            for (size_t i = 0; i < raws.size(); ++i) {
                EXPECT_NEAR(rows[i][0], static_cast<double>(raws[i] >> 4) * 5.0 / 4095.0, 1e-12) << i;
                EXPECT_NEAR(rows[i][1], raws[i] == 0 ? 0.0 : 0.01, 1e-12) << i;
            }
            EXPECT_EQ(stream.GetDataLength(), 0u);
        }
    }
}

// Two bounds meet here. DVP stops at 12287 points although its 24574 bytes leave much of the
// buffer empty, so the point limit holds regardless of the width. With 4-byte columns the same
// limit gives 49148 bytes, or 49149 with the serial byte, which still fits the buffer.
TEST_F(TessaroStreamBinaryTest, BlockPointsAreBoundedByWhatTheInterfaceStoresAndTheBufferHolds) {
    const struct {
        const wchar_t* sensor;
        int32_t portType;
        uint32_t asked;
        uint32_t points;
        uint32_t recordSize;
        // A trace is expected exactly when fewer points are granted than were asked: 12287 passes
        // silently, 12288 is cut by one and reported.
        bool traced;
    } cases[] = {
        {L"KPG", GPortRef::kPortUSB, 100, 100, 400, false},
        {L"KPG", GPortRef::kPortSerial, 100, 100, 401, false},
        {L"DVP", GPortRef::kPortUSB, 12287, 12287, 24574, false},
        {L"KPG", GPortRef::kPortUSB, 12287, 12287, 49148, false},
        {L"KPG", GPortRef::kPortSerial, 12287, 12287, 49149, false},
        {L"KPG", GPortRef::kPortUSB, 12288, 12287, 49148, true},
        {L"DVP", GPortRef::kPortUSB, 40000, 12287, 24574, true},
        {L"RMS", GPortRef::kPortSerial, 4000000000u, 12287, 49149, true},
        {L"DVP", GPortRef::kPortUSB, 1, 1, 2, false},
    };
    for (const auto& c : cases) {
        OpenSource(c.portType);
        GKDXTessaroNRTBinaryInputStream stream(fSource);
        stream.ConfigureForSensors(MakeSensors({c.sensor}));
        // The column is chosen before the points because a block's size is the points times the
        // width of that column, plus one trailing byte on serial.
        stream.SetColumn(0);
        TraceCapture traces;
        stream.SetBlockPoints(c.asked);
        EXPECT_EQ(stream.GetBlockPoints(), c.points) << c.asked;
        EXPECT_EQ(stream.GetRecordSize(), c.recordSize) << c.asked;
        EXPECT_EQ(traces.Text().find(L"A block of") != std::wstring::npos, c.traced) << c.asked;
        // The block the stream now waits for is counted once it is all there, and read whole.
        std::string block;
        // A block carries one column and no time between the points. On serial the extra byte
        // follows the whole block, not each point.
        for (uint32_t i = 0; i < c.points; ++i)
            block += stream.DataSize(0) == 2 ? Two(0x1230) : Four(i);
        if (c.portType == GPortRef::kPortSerial)
            block += '\0';
        // Holds back the last byte. On serial that is the trailing byte, so a block whose points
        // are all there still does not count until it arrives.
        Feed(stream, block.substr(0, block.size() - 1));
        EXPECT_EQ(stream.GetNumRecordsAvailable(), 0) << c.asked;
        Feed(stream, block.substr(block.size() - 1));
        ASSERT_EQ(stream.GetNumRecordsAvailable(), 1) << c.asked;
        Values values;
        // The return value is the number of values read, which is one per point.
        EXPECT_EQ(stream.ProcessNextRecord(&values), static_cast<int32_t>(c.points));
        EXPECT_EQ(stream.GetDataLength(), 0u);
    }
}

// With oversampling, a block of 2 points holds 2 x 2 samples, here 16 bytes. Neighbouring samples
// form a point: (10 + 20) / 2 = 15 and (30 + 50) / 2 = 40. In the time column they are added
// instead, because each is the time elapsed since the sample before.
TEST_F(TessaroStreamBinaryTest, OversampledBlocksAverageTheSamplesAndSumTheTimes) {
    GKDXTessaroNRTBinaryInputStream stream(fSource);
    stream.ConfigureForSensors(MakeSensors({L"RM"}));
    stream.SetOversampling(2, false);
    stream.SetColumn(0);
    stream.SetBlockPoints(2);
    Feed(stream, Four(10) + Four(20) + Four(30) + Four(50));
    ASSERT_EQ(stream.GetNumRecordsAvailable(), 1);
    Values values;
    stream.ProcessNextRecord(&values);
    EXPECT_EQ(values, (Values{15, 40}));

    // Column 1 is the time, which follows the one sensor column. 1000 + 2000 ticks of 0.1 ms are
    // 0.3 s, and 3000 + 4000 are 0.7 s.
    stream.SetColumn(1);
    stream.SetBlockPoints(2);
    Feed(stream, Four(1000) + Four(2000) + Four(3000) + Four(4000));
    ASSERT_EQ(stream.GetNumRecordsAvailable(), 1);
    stream.ProcessNextRecord(&values);
    ASSERT_EQ(values.size(), 2u);
    EXPECT_NEAR(values[0], 0.3, 1e-12);
    EXPECT_NEAR(values[1], 0.7, 1e-12);
}

TEST_F(TessaroStreamBinaryTest, PhotogateColumnsReadTimesOnceTheFlagIsSet) {
    GKDXTessaroRTBinaryInputStream stream(fSource);
    stream.ConfigureForSensors(MakeSensors({L"KPG", L"DVP"}));
    stream.SetColumnTimeFlag(0, true);
    stream.Restart();
    // Two records of 4 + 2 + 4 bytes. With the flag set, 2500000 counts read as 1 s, so a count is
    // 0.4 microseconds. All bits set marks that no event happened and must come out as NaN, not as
    // a long time.
    Feed(stream, Four(2500000) + Two(0xFFF0) + Four(40) + Four(0xFFFFFFFFu) + Two(0) + Four(40));
    const std::vector<Values> rows = ReadAll(stream);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NEAR(rows[0][0], 1.0, 1e-12);
    EXPECT_NEAR(rows[0][1], 5.0, 1e-12);
    EXPECT_TRUE(std::isnan(rows[1][0])) << "no event";
    EXPECT_NEAR(rows[1][2], 0.004, 1e-12);
    StRecordAssertions assertions;
    // The columns are 0 to 2, the time being the last, so column 3 does not exist and raises an
    // assertion.
    stream.SetColumnTimeFlag(3, true);
    EXPECT_EQ(assertions.Count(), 1u);
}

// A record of all columns would be 4 + 2 + 4 = 10 bytes on USB and 11 on serial, against 400 and
// 401 for the block. The 12 bytes fed after the first block lie between the two, so counting by
// the wrong size would show as 1 instead of 0.
TEST_F(TessaroStreamBinaryTest, BytesAfterABlockAreCountedInBlocksOfItsSize) {
    // A drained stream must not count what follows in records shorter than a block: a block's points
    // would then be read past the bytes that are there.
    for (const int32_t portType : {GPortRef::kPortUSB, GPortRef::kPortSerial}) {
        OpenSource(portType);
        const std::string trailing = portType == GPortRef::kPortSerial ? std::string(1, '\0') : "";
        GKDXTessaroNRTBinaryInputStream stream(fSource);
        stream.ConfigureForSensors(MakeSensors({L"KPG", L"DVP"}));
        stream.SetColumn(0);
        stream.SetBlockPoints(100);
        std::string block;
        for (uint32_t i = 0; i < 100; ++i)
            block += Four(7 * i);
        block += trailing;
        Feed(stream, block);
        ASSERT_EQ(ReadAll(stream).size(), 1u);
        // Made after the first block was read, so that it covers the critical part: the partial
        // block and its completion.
        StRecordAssertions assertions;
        // More bytes than a record of all columns, fewer than a block.
        Feed(stream, block.substr(0, 12));
        EXPECT_EQ(stream.GetNumRecordsAvailable(), 0) << portType;
        Feed(stream, block.substr(12));
        const std::vector<Values> blocks = ReadAll(stream);
        ASSERT_EQ(blocks.size(), 1u) << portType;
        ASSERT_EQ(blocks[0].size(), 100u);
        for (uint32_t i = 0; i < 100; ++i)
            EXPECT_EQ(blocks[0][i], 7.0 * i) << i;
        EXPECT_EQ(assertions.Count(), 0u);
        EXPECT_EQ(stream.GetRecordSize(), block.size());
    }
}

TEST_F(TessaroStreamBinaryTest, RowsHoldWhatEachColumnsConverterReadsInEveryLayout) {
    // Every kind of column, bare or wrapped, with and without the time first and oversampling: each
    // value of a row is its converter's reading of its bytes (the mean of the group's, the time the sum).
    // Mixed columns, and analog columns only (read by the stream without a choice per column).
    const struct {
        std::vector<std::wstring> names;
        // One entry per column in the order of the names, then one more for the time, which has no
        // name. The second set's time is close to the 32-bit limit: three of them add up to about
        // 1288490 s, which a 32-bit sum of ticks could not hold.
        std::vector<std::vector<uint8_t>> samples;
    } sets[] = {
        {{L"DVP", L"Voltage10V", L"MD", L"KPG", L"RM", L"RMS"},
         {{0x12, 0x30},
          {0xAB, 0xC0},
          {0x00, 0x13},
          {0x00, 0x01, 0x00, 0x00},
          {0xFF, 0xFF, 0xFF, 0xFE},
          {0xFF, 0xFF, 0xFF, 0xF0},
          {0x00, 0x00, 0x00, 0x28}}},
        {{L"DVP", L"Voltage10V", L"DVP"},
         {{0xFF, 0xFF}, {0x80, 0x0F}, {0x00, 0x1F}, {0xFF, 0xFF, 0xFF, 0xFB}}},
    };
    const struct {
        bool timeFirst;
        uint32_t oversample;
        bool wrapMotion;
        bool gateTimes;
    } layouts[] = {
        {false, 1, false, false}, {true, 1, false, true}, {true, 2, true, false}, {false, 3, true, true}};
    for (const auto& set : sets)
        for (const auto& layout : layouts) {
            const std::vector<std::vector<uint8_t>>& samples = set.samples;
            GKDXTessaroRTBinaryInputStream stream(fSource);
            stream.ConfigureForSensors(MakeSensors(set.names));
            ASSERT_EQ(stream.CountConverters(), samples.size());
            stream.SetOversampling(layout.oversample, false);
            stream.SetTimeFirst(layout.timeFirst);
            if (layout.wrapMotion)
                stream.WrapConvertersOfType(6, 2);
            // In the larger set column 3 is the KPG. In the smaller one column 3 is the time, so
            // the flag must be left alone there.
            if (set.names.size() > 3)
                stream.SetColumnTimeFlag(3, layout.gateTimes);
            stream.Restart();
            std::string record;
            Values expected;
            for (size_t column = 0; column < samples.size(); ++column) {
                record.append(samples[column].begin(), samples[column].end());
                // Asked of the stream's own converter after the wrapping and the flags are in
                // place, so the expected value passes through the same wrapper and flag as the
                // row's.
                const double one = stream.GetConverter(column)->Convert(samples[column].data());
                const bool time = column + 1 == samples.size();
                // The group repeats one record, so its mean equals the single reading while its
                // times add up to that reading times the group size.
                expected.push_back(time ? one * layout.oversample : one);
            }
            if (layout.timeFirst)
                std::rotate(expected.rbegin(), expected.rbegin() + 1, expected.rend());
            std::string group;
            for (uint32_t i = 0; i < layout.oversample; ++i)
                group += record;
            Feed(stream, group);
            const std::vector<Values> rows = ReadAll(stream);
            ASSERT_EQ(rows.size(), 1u);
            ASSERT_EQ(rows[0].size(), expected.size());
            for (size_t i = 0; i < expected.size(); ++i) {
                // NaN is unequal to everything, itself included, so a dropped reading needs its
                // own check.
                if (std::isnan(expected[i]))
                    EXPECT_TRUE(std::isnan(rows[0][i])) << i;
                else
                    EXPECT_NEAR(rows[0][i], expected[i], 1e-9 * (1.0 + std::fabs(expected[i])))
                        << i << " time first " << layout.timeFirst << " oversample " << layout.oversample;
            }
        }
}

TEST_F(TessaroStreamBinaryTest, AWrappedColumnIsReadThroughItsWrapperFromThenOn) {
    // A column wrapped after the stream was set up must not keep the plain reading of its type.
    GKDXTessaroRTBinaryInputStream stream(fSource);
    stream.ConfigureForSensors(MakeSensors({L"DVP", L"DVP"}));
    stream.Restart();
    const std::string record = Two(0x8000) + Two(0xFFF0) + Four(40);
    // Reading one record first makes the stream use its plain reading of the type, so a choice
    // kept from then would show after the wrapping.
    Feed(stream, record);
    std::vector<Values> rows = ReadAll(stream);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NEAR(rows[0][0], 2048.0 * 5.0 / 4095.0, 1e-12);
    // Both DVP columns have type 2 and get wrapped, the time has type 1 and does not. There is no
    // Restart in between: the change has to work on the running stream, where the same bytes now
    // give NaN twice and an unchanged 0.004 s.
    stream.WrapConvertersOfType(2, 3);
    Feed(stream, record);
    rows = ReadAll(stream);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(std::isnan(rows[0][0]));
    EXPECT_TRUE(std::isnan(rows[0][1]));
    EXPECT_NEAR(rows[0][2], 0.004, 1e-12);
}
