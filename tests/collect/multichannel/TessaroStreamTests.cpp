// The older interface's input streams over the scripted interface: pulling bytes into the fixed
// buffer, text records (also those that do not parse), and the real-time and non-real-time binary
// records with their converters, record sizes and oversampling.
#include "collect/multichannel/GKDXInputStream.h"
#include "collect/multichannel/GKDXTessaroNRTBinaryInputStream.h"
#include "collect/multichannel/GKDXTessaroRTBinaryInputStream.h"
#include "collect/multichannel/GKDXTessaroTextInputStream.h"
#include "devices/GKDXInputStreamBinaryConverter.h"

#include "TessaroHandlerFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using Values = std::vector<double>;

// Feed delivers bytes through the device, Unread shows what is still buffered, and Next consumes
// one record. Together they let a test check both the values read and exactly how many bytes each
// read used up.
class TessaroStreamTest : public TessaroHandlerFixture {
protected:
    // The device's bytes pulled into the stream.
    void Feed(GKDXInputStream& stream, const std::string& bytes) {
        fDevice->PushInput(bytes);
        stream.AppendAvailableBytes();
    }
    std::string Unread(const GKDXInputStream& stream) {
        // Built with an explicit length, so zero bytes in the buffer are shown too and do not cut
        // the text short.
        return std::string(reinterpret_cast<const char*>(stream.GetDataStart()), stream.GetDataLength());
    }
    // Starts from an empty list on each call, so an empty result means that the record gave no
    // values.
    Values Next(GKDXInputStream& stream) {
        Values values;
        stream.ProcessNextRecord(&values);
        return values;
    }
};

// Big-endian bytes of a 12-bit reading of volts on the 0-5 V scale.
std::string Volts5(double volts) {
    // Adding 0.5 rounds to the nearest step. 1 V gives 819 and 2 V gives 1638, both exact on this
    // scale, so they read back without error. The shift puts the 12 bits at the top: 819 = 0x333
    // becomes 0x3330.
    const auto raw = static_cast<uint32_t>(volts * 4095.0 / 5.0 + 0.5) << 4;
    return {static_cast<char>(raw >> 8), static_cast<char>(raw & 0xFF)};
}
std::string Volts10(double volts) {
    // The scale starts at -10 V, hence the offset: -10 V is 0 and +10 V is 4095. 1 V comes to
    // 2252.25 and is sent as 2252, which reads back as about 0.9988 V, so the tests need a
    // tolerance here.
    const auto raw = static_cast<uint32_t>((volts + 10.0) * 4095.0 / 20.0 + 0.5) << 4;
    return {static_cast<char>(raw >> 8), static_cast<char>(raw & 0xFF)};
}
std::string Four(uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>((value >> 16) & 0xFF),
            static_cast<char>((value >> 8) & 0xFF), static_cast<char>(value & 0xFF)};
}
// A time increment in 0.1 ms ticks.
std::string Ticks(double seconds) {
    // The 0.5 keeps a product that falls just below a whole tick from losing it: 0.05 s must be
    // 500 ticks, not 499.
    return Four(static_cast<uint32_t>(seconds * 10000.0 + 0.5));
}

// An interface that has bytes waiting but whose reads fail once told to, as a line closed between the
// count and the read.
class ReadFailingDevice : public TessaroTestDevice {
public:
    void FailReads() { fFail = true; }

protected:
    int32_t OSRead(uint8_t* buffer, int32_t* count, int32_t timeoutMS) override {
        // The scripted input is not touched, so the bytes still count as waiting although none can
        // be had. The stream therefore does attempt the read and has to cope with its failure.
        if (fFail) {
            *count = 0;
            return -1;
        }
        return TessaroTestDevice::OSRead(buffer, count, timeoutMS);
    }

private:
    bool fFail = false;
};

} // namespace

TEST_F(TessaroStreamTest, AFailedReadKeepsWhatTheStreamHoldsAndDoesNotEndTheProgram) {
    auto owned = std::make_unique<ReadFailingDevice>();
    // Taken before the ownership moves on to the source. It is good for as long as the brain keeps
    // that source.
    ReadFailingDevice* device = owned.get();
    auto* source = static_cast<TessaroTestSource*>(
        fBrain.AddSource(std::make_unique<TessaroTestSource>(&fBrain, std::move(owned))));
    const GPortRef port(GPortRef::kPortUSB, L"tessaro-b", L"tessaro-b", GPortRef::kMakerVendorID, 2);
    source->SetPortRef(port);
    source->OpenDevice(port);
    ASSERT_TRUE(source->IsDeviceOpen());

    GKDXTessaroTextInputStream stream(source);
    // One whole block and the start of a second, so the failure meets a stream that holds both a
    // countable record and an unfinished one.
    device->PushInput("{1}{2");
    stream.AppendAvailableBytes();
    ASSERT_EQ(stream.GetNumRecordsAvailable(), 1);
    device->PushInput("}{3}");
    device->FailReads();
    StRecordAssertions assertions;
    TraceCapture traces;
    // The failure is told by the return value and a trace. An assertion is kept for a caller's
    // mistake, which a lost line is not.
    EXPECT_EQ(stream.AppendAvailableBytes(), -1);
    EXPECT_EQ(assertions.Count(), 0u) << "a device's failure is no broken invariant";
    EXPECT_NE(traces.Text().find(L"could not be read"), std::wstring::npos);
    EXPECT_EQ(Unread(stream), "{1}{2");
    EXPECT_EQ(stream.GetNumRecordsAvailable(), 1);
    // The block that arrived before the failure can still be read.
    EXPECT_EQ(Next(stream), Values{1});
    fBrain.DestroyKDXSource(source->GetID(), false);
}

// The count is the number of closed blocks in the buffer, and each read removes one of them. The
// bytes of a following block stay untouched, which the unread text after the first read shows.
TEST_F(TessaroStreamTest, TextRecordsAreReadOneBlockAtATime) {
    GKDXTessaroTextInputStream stream(fSource);
    Feed(stream, "{1,2}{3}");
    EXPECT_EQ(stream.GetNumRecordsAvailable(), 2);
    EXPECT_EQ(Next(stream), (Values{1, 2}));
    EXPECT_EQ(Unread(stream), "{3}");
    EXPECT_EQ(stream.GetNumRecordsAvailable(), 1);
    EXPECT_EQ(Next(stream), Values{3});
    EXPECT_EQ(stream.GetDataLength(), 0u);
    EXPECT_EQ(stream.GetNumRecordsAvailable(), 0);

    // Text after the last block goes with it.
    Feed(stream, "{1,2} junk");
    EXPECT_EQ(Next(stream), (Values{1, 2}));
    EXPECT_EQ(stream.GetDataLength(), 0u);

    // An open block waits for its end.
    Feed(stream, "{1,2");
    EXPECT_EQ(stream.GetNumRecordsAvailable(), 0);
    EXPECT_EQ(Unread(stream), "{1,2");
    Feed(stream, "}");
    EXPECT_EQ(stream.GetNumRecordsAvailable(), 1);
    EXPECT_EQ(Next(stream), (Values{1, 2}));
}

// Text before a block is no record: it goes with the block, which is the record counted. Where the
// interface's text is cut between pulls makes no difference to the records read from it.
TEST_F(TessaroStreamTest, TextBeforeABlockGoesWithItAndCutsDoNotChangeTheRecords) {
    GKDXTessaroTextInputStream stream(fSource);
    Feed(stream, "ab{5}");
    EXPECT_EQ(stream.GetNumRecordsAvailable(), 1);
    EXPECT_EQ(Next(stream), Values{5});
    EXPECT_EQ(stream.GetDataLength(), 0u);

    // Feeds the text in two pieces to a new stream and drains it after each one. Whatever the
    // first drain consumes is gone when the second piece comes, so a wrong guess about a cut block
    // would lose or add a record.
    auto read = [&](const std::string& text, size_t cut) {
        GKDXTessaroTextInputStream pulled(fSource);
        std::vector<Values> records;
        for (const std::string& piece : {text.substr(0, cut), text.substr(cut)}) {
            Feed(pulled, piece);
            std::vector<Values> some;
            pulled.ProcessAllRecords(&some);
            records.insert(records.end(), some.begin(), some.end());
        }
        return records;
    };
    // A closing brace without an opening one starts nothing, so the first text holds a single
    // empty block and then an open one that is not counted. In the third, a space separates values
    // as a comma does.
    const struct {
        const char* text;
        std::vector<Values> records;
    } cases[] = {
        {"}{}{", {Values{}}},
        {"x{}}", {Values{}}},
        {"\r\n{1}\r\n{2 3}", {Values{1}, Values{2, 3}}},
        {"{1}junk{2}", {Values{1}, Values{2}}},
    };
    for (const auto& c : cases) {
        const std::string text = c.text;
        // Includes 0 and the full length, where one of the pieces is empty and that pull brings
        // nothing new.
        for (size_t cut = 0; cut <= text.size(); ++cut)
            EXPECT_EQ(read(text, cut), c.records) << c.text << " cut at " << cut;
    }
}

// A buffer filled by text that holds no whole block can never give a record: the text goes, and the
// blocks after it are read.
TEST_F(TessaroStreamTest, AFullBufferWithoutAWholeBlockIsDroppedAndTheStreamGoesOn) {
    GKDXTessaroTextInputStream stream(fSource);
    TraceCapture traces;
    // The opening brace makes the text look like a block still under way. Waiting for its end
    // would be hopeless, because the buffer is full before the text ends and has no room for a
    // closing brace.
    Feed(stream, "{" + std::string(GKDXInputStream::kCapacity + 1000, 'x'));
    Feed(stream, "{4}");
    std::vector<Values> records;
    // The part that did not fit is still at the device, ahead of the good block, so more than one
    // pull may be needed. The limit of 4 makes a stalled stream fail the test and not hang it.
    for (int32_t pull = 0; pull < 4 && records.empty(); ++pull) {
        stream.ProcessAllRecords(&records);
        if (records.empty())
            stream.AppendAvailableBytes();
    }
    EXPECT_EQ(records, std::vector<Values>{Values{4}});
    EXPECT_NE(traces.Text().find(L"no whole record"), std::wstring::npos);
}

TEST_F(TessaroStreamTest, BlocksThatDoNotParseAreConsumedAndTheStreamMovesOn) {
    // Left in the buffer, such a block would come back on every call: the stream would stall.
    for (const std::string& bad : {"{}", "{ }", "{ 1.0 x }", "{ nonsense }"}) {
        GKDXTessaroTextInputStream stream(fSource);
        Feed(stream, bad + "{7}");
        ASSERT_EQ(stream.GetNumRecordsAvailable(), 2) << bad;
        EXPECT_TRUE(Next(stream).empty()) << bad;
        EXPECT_EQ(Unread(stream), "{7}") << bad;
        EXPECT_EQ(Next(stream), Values{7}) << bad;
        EXPECT_EQ(stream.GetDataLength(), 0u) << bad;
    }
    GKDXTessaroTextInputStream stream(fSource);
    Feed(stream, "{}{}{4}");
    std::vector<Values> records;
    // Empty blocks are counted and keep their place in the list, so the number returned matches
    // the number of records available before.
    EXPECT_EQ(stream.ProcessAllRecords(&records), 3);
    EXPECT_EQ(records, (std::vector<Values>{{}, {}, {4}}));
}

TEST_F(TessaroStreamTest, NulBytesFromTheLineDoNotHideTheBlocksAfterThem) {
    GKDXTessaroTextInputStream stream(fSource);
    // The length is given because the text contains zero bytes. An octal escape takes at most
    // three digits, so the one in the second block is a zero byte followed by the character 3. The
    // twelfth byte is the literal's own terminator, which leaves a zero after the last block as
    // well.
    Feed(stream, std::string("\0{1}\0{2,\0003}", 12));
    EXPECT_EQ(stream.GetNumRecordsAvailable(), 2);
    EXPECT_EQ(Next(stream), Values{1});
    EXPECT_EQ(Next(stream), (Values{2, 3}));
    EXPECT_EQ(stream.GetDataLength(), 0u);
}

TEST_F(TessaroStreamTest, APullTakesWhatFitsAndLeavesTheRestAtTheDevice) {
    GKDXTessaroTextInputStream stream(fSource);
    // Consumed bytes at the front are moved out of the way when the room is short.
    Feed(stream, "{1}" + std::string(49936, 'x'));
    EXPECT_EQ(Next(stream), Values{1});
    EXPECT_EQ(stream.GetStartOffset(), 0u) << "text after the block went with it";
    Feed(stream, std::string(49939, 'x'));
    ASSERT_EQ(stream.GetFreeSpace(), 60u);
    // Of these 100 bytes 60 fit and 40 stay at the device, to be fetched by a later pull.
    fDevice->PushInput(std::string(100, 'y'));
    stream.AppendAvailableBytes();
    EXPECT_EQ(stream.GetDataLength(), 49999u);
    EXPECT_EQ(stream.GetFreeSpace(), 0u);
    EXPECT_EQ(fSource->KDXBytesAvailableFromInterface(), 40);
    // The byte after the data is zero even when no space is left, so the free space must not
    // include the place for it.
    EXPECT_EQ(stream.GetDataEnd()[0], 0);
    // Full, with no whole record in it: the buffer's text goes and the waiting bytes come in.
    TraceCapture traces;
    // The result is 0 although 40 bytes came in, so 0 does not mean that the buffer is unchanged.
    EXPECT_EQ(stream.AppendAvailableBytes(), 0);
    EXPECT_EQ(Unread(stream), std::string(40, 'y'));
    EXPECT_EQ(stream.GetDataEnd()[0], 0);
    EXPECT_EQ(fSource->KDXBytesAvailableFromInterface(), 0);
}

TEST_F(TessaroStreamTest, MovingTheStartOfDataConsumesAndEmpties) {
    GKDXTessaroTextInputStream stream(fSource);
    Feed(stream, "abc{1}");
    // Moves past the three letters. The data stays where it is in the buffer and the start offset
    // grows to 3.
    stream.SetStartOfDataPointer(stream.GetDataStart() + 3, 0);
    EXPECT_EQ(Unread(stream), "{1}");
    EXPECT_EQ(stream.GetStartOffset(), 3u);
    // A start at the very end means that nothing is left, and the offset goes back to 0 so that
    // the whole buffer is free again.
    stream.SetStartOfDataPointer(stream.GetDataEnd(), 1);
    EXPECT_EQ(stream.GetStartOffset(), 0u);
    EXPECT_EQ(stream.GetDataLength(), 0u);
    EXPECT_EQ(stream.GetNumRecordsAvailable(), 0);

    Feed(stream, "{2}");
    StRecordAssertions assertions;
    // One past the end is out of range. The call raises an assertion and leaves the data as it
    // was.
    stream.SetStartOfDataPointer(stream.GetDataEnd() + 1, 1);
    EXPECT_EQ(assertions.Count(), 1u);
    EXPECT_EQ(Unread(stream), "{2}");
}

// The base class knows no record format. Reading a record and counting blocks each raise an
// assertion and give 0, so a derived stream has to supply both.
TEST_F(TessaroStreamTest, TheBaseStreamReadsNoRecords) {
    GKDXInputStream stream(fSource);
    StRecordAssertions assertions;
    Values values{1};
    EXPECT_EQ(stream.ProcessNextRecord(&values), 0);
    EXPECT_EQ(stream.CountBlocks(), 0);
    EXPECT_EQ(assertions.Count(), 2u);
    // Without a source nothing is pulled.
    GKDXTessaroTextInputStream orphan(nullptr);
    EXPECT_EQ(orphan.AppendAvailableBytes(), 0);
}

TEST_F(TessaroStreamTest, RecordSizeFollowsTheConvertersAndThePort) {
    std::vector<GKDXSensor*> sensors = {AddSensor(L"ACC", 1), AddSensor(L"Voltage10V", 2)};
    {
        // Lives in its own block so that it is gone before the source it was made with is replaced
        // below.
        GKDXTessaroRTBinaryInputStream stream(fSource);
        stream.ConfigureForSensors(sensors);
        EXPECT_EQ(stream.CountConverters(), 3u);
        EXPECT_FALSE(stream.HasTrailingByte());
        EXPECT_EQ(stream.GetRecordSize(), 8u);
        EXPECT_EQ(stream.DataSize(2), 4u);
        StRecordAssertions assertions;
        // Columns are 0 to 2 with the time at 2. A column beyond them has size 0 and raises an
        // assertion.
        EXPECT_EQ(stream.DataSize(3), 0u);
        EXPECT_EQ(assertions.Count(), 1u);
    }
    // A serial interface (its sensors went with the first source).
    OpenSource(GPortRef::kPortSerial);
    GKDXTessaroRTBinaryInputStream serial(fSource);
    // 2 + 2 + 4 bytes as on USB, and one trailing byte for the record, hence 9. The sensors are
    // added again for the new source.
    serial.ConfigureForSensors({AddSensor(L"ACC", 1), AddSensor(L"Voltage10V", 2)});
    EXPECT_TRUE(serial.HasTrailingByte());
    EXPECT_EQ(serial.GetRecordSize(), 9u);
}

TEST_F(TessaroStreamTest, OnlyInputSensorsAndForTimeBasedDataOnlySampledOnesGetColumns) {
    GKDXSensor* analog = AddSensor(L"ACC", 1);
    GKDXSensor* gate = AddSensor(L"KPG", 5);
    GKDXSensor* output = AddSensor(L"Pylox", 6);
    GKDXTessaroRTBinaryInputStream stream(fSource);
    stream.ConfigureForSensors({analog, gate, output});
    ASSERT_EQ(stream.CountConverters(), 3u);
    EXPECT_EQ(stream.GetConverter(0)->GetType(), 2);
    EXPECT_EQ(stream.GetConverter(1)->GetType(), 7);
    EXPECT_EQ(stream.GetConverter(2)->GetType(), 1);
    // Sets the columns up afresh and does not add to the earlier ones. The gate loses its column
    // and a leading voltage takes a place, so the count stays 3 and the types have to tell the two
    // layouts apart.
    stream.ConfigureForTimeBasedSensors({analog, gate, output}, true);
    ASSERT_EQ(stream.CountConverters(), 3u);
    EXPECT_EQ(stream.GetConverter(0)->GetType(), 2) << "the leading voltage";
    EXPECT_EQ(stream.GetConverter(1)->GetType(), 2);
    EXPECT_EQ(stream.GetConverter(2)->GetType(), 1);
}

TEST_F(TessaroStreamTest, RealTimeRecordsWithTheTimeFirst) {
    GKDXTessaroRTBinaryInputStream stream(fSource);
    stream.ConfigureForSensors({AddSensor(L"ACC", 1), AddSensor(L"DVP", 2)});
    stream.SetTimeFirst(true);
    stream.Restart();
    // The bytes keep the interface's order, voltages and then time. Putting the time first applies
    // to the values handed out, not to the bytes.
    Feed(stream, Volts5(1.0) + Volts5(2.0) + Ticks(0.05) + Volts5(3.0));
    EXPECT_EQ(stream.GetNumRecordsAvailable(), 1);
    const Values values = Next(stream);
    ASSERT_EQ(values.size(), 3u);
    EXPECT_DOUBLE_EQ(values[0], 0.05);
    EXPECT_DOUBLE_EQ(values[1], 1.0);
    EXPECT_DOUBLE_EQ(values[2], 2.0);
    EXPECT_EQ(stream.GetDataLength(), 2u) << "the next record's first bytes wait";
}

// A group's voltages are averaged, (1 + 2 + 6) / 3 = 3, and its times added, 0.01 + 0.01 + 0.02 =
// 0.04 s. The unequal numbers keep a mean from being mistaken for the first, middle or last
// reading.
TEST_F(TessaroStreamTest, OversampledGroupsAverageTheChannelsAndSumTheTime) {
    GKDXSensor* analog = AddSensor(L"Voltage10V", 1);
    const std::string records =
        Volts10(1.0) + Ticks(0.01) + Volts10(2.0) + Ticks(0.01) + Volts10(6.0) + Ticks(0.02);
    {
        GKDXTessaroRTBinaryInputStream stream(fSource);
        stream.ConfigureForSensors({analog});
        stream.SetOversampling(3, false);
        stream.Restart();
        // Two whole records of 6 bytes, one short of the group of 3, so nothing may be counted
        // yet.
        Feed(stream, records.substr(0, 12));
        EXPECT_EQ(stream.GetNumRecordsAvailable(), 0);
        Feed(stream, records.substr(12));
        EXPECT_EQ(stream.GetNumRecordsAvailable(), 1);
        const Values values = Next(stream);
        ASSERT_EQ(values.size(), 2u);
        // A step on this scale is 20 / 4095, about 0.0049 V, and each reading is rounded by up to
        // half of it, so the mean stays within the tolerance.
        EXPECT_NEAR(values[0], 3.0, 0.005);
        EXPECT_NEAR(values[1], 0.04, 1e-12);
    }
    // With the first record alone: one record counts before any was read, three afterwards.
    GKDXTessaroRTBinaryInputStream stream(fSource);
    stream.ConfigureForSensors({analog});
    stream.SetOversampling(3, true);
    stream.Restart();
    EXPECT_TRUE(stream.IsSingleFirstRecord());
    Feed(stream, Volts10(5.0) + Ticks(0.0));
    EXPECT_EQ(stream.GetNumRecordsAvailable(), 1);
    Values first = Next(stream);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_NEAR(first[0], 5.0, 0.005);
    // The same 6 bytes that would have counted as the first record now have to wait for two more.
    Feed(stream, records.substr(0, 6));
    EXPECT_EQ(stream.GetNumRecordsAvailable(), 0);
    Feed(stream, records.substr(6));
    EXPECT_EQ(stream.GetNumRecordsAvailable(), 1);
    EXPECT_NEAR(Next(stream)[0], 3.0, 0.005);
    // A restart reads the first record alone again.
    stream.Restart();
    Feed(stream, records.substr(0, 6));
    EXPECT_EQ(stream.GetNumRecordsAvailable(), 1);
}

TEST_F(TessaroStreamTest, NonRealTimeBlocksHoldOneColumn) {
    GKDXSensor* gate = AddSensor(L"KPG", 5);
    GKDXTessaroNRTBinaryInputStream stream(fSource);
    stream.ConfigureForSensors({gate});
    stream.SetColumn(0);
    stream.SetBlockPoints(100);
    EXPECT_EQ(stream.GetRecordSize(), 400u);
    std::string block;
    for (uint32_t i = 0; i < 100; ++i)
        block += Four(1000 + i);
    // A block of 100 points at 4 bytes each, with no time among them. One byte short, it does not
    // count, and no part of it is offered early.
    Feed(stream, block.substr(0, 399));
    EXPECT_EQ(stream.GetNumRecordsAvailable(), 0);
    Feed(stream, block.substr(399));
    EXPECT_EQ(stream.GetNumRecordsAvailable(), 1);
    const Values values = Next(stream);
    ASSERT_EQ(values.size(), 100u);
    // The gate's time flag is not set here, so the values are the plain counts.
    EXPECT_EQ(values.front(), 1000.0);
    EXPECT_EQ(values.back(), 1099.0);
    EXPECT_EQ(stream.GetDataLength(), 0u);

    // The time column's block: samples in 0.1 ms ticks.
    stream.SetColumn(1);
    // The points are set again after the column changes. The new block is 2 x 4 = 8 bytes and
    // comes without the gate's column.
    stream.SetBlockPoints(2);
    Feed(stream, Ticks(0.5) + Ticks(0.25));
    EXPECT_EQ(Next(stream), (Values{0.5, 0.25}));
}

TEST_F(TessaroStreamTest, ABlockLargerThanTheBufferIsBoundedByIt) {
    GKDXTessaroNRTBinaryInputStream stream(fSource);
    stream.ConfigureForSensors({AddSensor(L"KPG", 5)});
    TraceCapture traces;
    // A count from the interface that no buffer holds: the block would never be counted.
    stream.SetBlockPoints(4000000000u);
    // Four bytes for each of the points asked would be 16000000000, more than 32 bits hold, so the
    // bound must not rest on a 32-bit product. What remains has to fit the buffer, consist of
    // whole 4-byte points and not be zero.
    EXPECT_LE(stream.GetRecordSize(), GKDXInputStream::kCapacity - 1);
    EXPECT_EQ(stream.GetRecordSize() % 4, 0u);
    EXPECT_GT(stream.GetBlockPoints(), 0u);
}

TEST_F(TessaroStreamTest, WrappingTouchesOnlyTheConvertersOfTheType) {
    GKDXTessaroRTBinaryInputStream stream(fSource);
    stream.ConfigureForSensors({AddSensor(L"ACC", 1), AddSensor(L"MD", 5), AddSensor(L"MD", 6)});
    // Kept to compare the address later: the same pointer after the wrapping shows that this
    // column's converter was neither wrapped nor replaced.
    GKDXInputStreamBinaryConverter* analog = stream.GetConverter(0);
    stream.WrapConvertersOfType(6, 4);
    EXPECT_EQ(stream.GetConverter(0), analog);
    for (size_t column : {1u, 2u}) {
        // A wrapper reports the type of what it wraps, so code that picks columns by type still
        // finds them.
        EXPECT_EQ(stream.GetConverter(column)->GetType(), 6);
        // The wrapper drops a reading out of the detector's range; the bare converter would not.
        const uint8_t low[2] = {0, 5};
        EXPECT_TRUE(std::isnan(stream.GetConverter(column)->Convert(low)));
    }
    // The wrappers keep the width of their columns: 2 + 2 + 2 and the time's 4. A different width
    // would shift the columns behind them.
    EXPECT_EQ(stream.GetRecordSize(), 10u);
}
