// The older interface's command language: command texts and builders, channel numbering, the
// sensor-type table, reply blocks, and the binary sample converters.
#include "devices/GKDXInputStreamBinaryConverter.h"
#include "devices/GKDXInputStreamBinaryConverterTwoBytesToMeters.h"
#include "devices/GKDXInputStreamBinaryConverterUndersample.h"
#include "devices/GTessaroCommon.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Checks the text protocol of an older interface and the decoding of its binary samples, mostly by
// tables of input and expected output. Commands are built from number lists into "s{...}" texts
// ending in a carriage return. Replies come back as blocks in braces, which the parser turns into
// values while it answers where the block ended. Parse wraps that parser for the tests: it returns
// the values and, if asked, the end position. That position points into the caller's string, which
// must stay alive while it is used.
std::vector<double> Parse(const std::string& text, const char** end = nullptr) {
    std::vector<double> values;
    const char* result = ParseNextTessaroBlock(text.c_str(), &values);
    if (end != nullptr)
        *end = result;
    return values;
}

} // namespace

TEST(TessaroCommandTest, NumbersAreWrittenWithSixDigitsInTheClassicForm) {
    const struct {
        std::vector<double> values;
        const char* text;
    } cases[] = {
        {{}, "s\r"},
        {{4, 0, -1, 2}, "s{4,0,-1,2}\r"},
        {{3, 0.00002, 100, 0}, "s{3,2e-05,100,0}\r"},
        {{3, 0.0005, 500, 0}, "s{3,0.0005,500,0}\r"},
        {{2011, 1234567}, "s{2011,1.23457e+06}\r"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MakeTessaroCommand(c.values), c.text);
    // The process locale does not reach the command text.
    std::locale saved = std::locale::global(CommaLocale());
    // Commas separate the numbers, so a decimal comma would turn 0.05 into two entries and shift
    // the ones after it.
    EXPECT_EQ(MakeTessaroCommand({3, 0.05, -1, 0}), "s{3,0.05,-1,0}\r");
    // The global locale belongs to the whole process, so it is put back for the tests that follow.
    // The check above is an EXPECT, which lets this line run even when it fails.
    std::locale::global(saved);
}

TEST(TessaroCommandTest, BuildersNameChannelsByTheirIDs) {
    EXPECT_EQ(MakeChannelSetupCommand(2, 14), "s{1,2,14}\r");
    // Channels 1 to 4 keep their number in a command, while 5 and 6 are sent as 11 and 12. The
    // operation left out here is sent as 0.
    EXPECT_EQ(MakeChannelSetupCommand(5), "s{1,11,0}\r");
    EXPECT_EQ(MakeDigitalCountSetupCommand(6), "s{1,12,15}\r");
    EXPECT_EQ(MakeRotaryMotionSetupCommand(6, 1, 0), "s{1,12,16,1,0}\r");
    EXPECT_EQ(MakeBinaryModeWithPackingCmd(3), "s{4,0,-1,3}\r");
    EXPECT_EQ(MakeMotionDetectorUndersampleCommand(5, 4), "s{106,11,4}\r");
    EXPECT_EQ(MakeReadChannelCommand(1), "s{9,1}\r");
    EXPECT_EQ(MakeRealTimeSamplingCommand(0.1), "s{3,0.1,-1,0}\r");
    const struct {
        int32_t operation;
        bool flag;
        const char* text;
    } photogates[] = {{1001, false, "s{1,11,20}\r"},   {0, false, "s{1,11,20}\r"},
                      {1002, false, "s{1,11,20,1}\r"}, {1004, false, "s{1,11,20,0}\r"},
                      {1008, true, "s{1,11,15}\r"},    {1008, false, "s{1,11,20}\r"}};
    for (const auto& c : photogates)
        EXPECT_EQ(MakeSetupDigitalPhotogateCollectCommand(5, c.operation, c.flag), c.text) << c.operation;
}

TEST(TessaroCommandTest, OutOfRangeArgumentsAreReportedAndStillBuilt) {
    // Must stand before the calls, so that their three reports are recorded and can be counted.
    StRecordAssertions assertions;
    EXPECT_EQ(MakeBinaryModeWithPackingCmd(5), "s{4,0,-1,5}\r");
    EXPECT_EQ(MakeMotionDetectorUndersampleCommand(5, 2000), "s{106,11,2000}\r");
    // The unknown operation 42 is sent as 10, not as the 20 that operation 0 gets.
    EXPECT_EQ(MakeSetupDigitalPhotogateCollectCommand(6, 42, false), "s{1,12,10}\r");
    EXPECT_EQ(assertions.Count(), 3u);
}

TEST(TessaroCommandTest, ChannelNumbering) {
    EXPECT_EQ(ConvertChannelIndexToID(3), 3u);
    EXPECT_EQ(ConvertChannelIndexToID(5), 11u);
    EXPECT_EQ(ConvertChannelIndexToID(6), 12u);
    EXPECT_EQ(ConvertChannelIDToIndex(11), 5u);
    EXPECT_EQ(ConvertChannelIDToIndex(12), 6u);
    EXPECT_EQ(ConvertChannelIDToIndex(3), 3u);
    EXPECT_EQ(ConvertChannelIndexToDigitalChannelID(5), 41u);
    EXPECT_EQ(ConvertChannelIndexToDigitalChannelID(6), 42u);
    // Runs past both ends, so 0 and 7, the nearest numbers outside 1 to 6, are covered.
    for (int32_t channel = -1; channel <= 8; ++channel)
        EXPECT_EQ(IsTessaroProbeChannel(channel), channel >= 1 && channel <= 6) << channel;
    StRecordAssertions assertions;
    // Index 7 is reported once but still converted, with the same step of 6 that takes 5 to 11.
    EXPECT_EQ(ConvertChannelIndexToID(7), 13u);
    EXPECT_EQ(assertions.Count(), 1u);
}

TEST(TessaroCommandTest, SensorTypeTable) {
    // A, B, C, D by type 0 to 13.
    const char* rows[] = {"0000", "1010", "1010", "1010", "0010", "0010", "1010",
                          "0101", "0101", "0101", "1010", "1010", "0000", "0000"};
    for (int32_t type = 0; type < 14; ++type) {
        const char* row = rows[type];
        EXPECT_EQ(GetTessaroOperationFlagA(type), row[0] == '1') << type;
        EXPECT_EQ(GetTessaroOperationFlagB(type), row[1] == '1') << type;
        EXPECT_EQ(GetTessaroOperationFlagC(type), row[2] == '1') << type;
        EXPECT_EQ(GetTessaroOperationFlagD(type), row[3] == '1') << type;
    }
    // Types off either end of the table have no flags set, so a caller needs no range check first.
    for (int32_t type : {-1, 14, 1000})
        EXPECT_FALSE(GetTessaroOperationFlagA(type) || GetTessaroOperationFlagB(type) ||
                     GetTessaroOperationFlagC(type) || GetTessaroOperationFlagD(type));
}

TEST(TessaroReplyBlockTest, BlocksAreCountedAndParsed) {
    EXPECT_EQ(CountFullBlocksAvailable("{1}{2}{3"), 2);
    // A closing brace counts only after an opening one, so this text has two braces and no block.
    EXPECT_EQ(CountFullBlocksAvailable("}{"), 0);
    EXPECT_EQ(CountFullBlocksAvailable(""), 0);
    EXPECT_EQ(CountFullBlocksAvailable("{}"), 1);

    const std::string text = "{ 1.00000E+00, -2.50000E+00 }junk";
    const char* end = nullptr;
    EXPECT_EQ(Parse(text, &end), (std::vector<double>{1.0, -2.5}));
    ASSERT_NE(end, nullptr);
    // The answer points at the closing brace, not past it, and what follows the block doesn't
    // matter.
    EXPECT_EQ(*end, '}');
    EXPECT_EQ(Parse("{  -9.99900E+02 }"), std::vector<double>{-999.9});
    EXPECT_EQ(Parse("{1 2\t3\n}"), (std::vector<double>{1, 2, 3}));
}

TEST(TessaroReplyBlockTest, IncompleteOrBadBlocksGiveNoValues) {
    const struct {
        const char* text;
    } cases[] = {{"{ 1.0, 2.0"}, {"{ 1.0 x }"}, {"{ 1.0 x }{2}"}, {"no block"}, {""}};
    for (const auto& c : cases) {
        // The vector starts with a value in it to show that a failed parse clears it and leaves no
        // old numbers behind.
        std::vector<double> values{42.0};
        // Getting the text itself back means that nothing was consumed. In the third case the good
        // block {2} isn't reached past the bad one.
        EXPECT_EQ(ParseNextTessaroBlock(c.text, &values), c.text) << c.text;
        EXPECT_TRUE(values.empty()) << c.text;
    }
    StRecordAssertions assertions;
    EXPECT_EQ(CountFullBlocksAvailable(nullptr), 0);
    EXPECT_EQ(FindStartOfBlock(nullptr), nullptr);
}

TEST(TessaroReplyBlockTest, BlockGrammar) {
    // The position the parse answers: the closing brace's offset, or -1 for the text itself.
    const struct {
        const char* text;
        std::vector<double> values;
        int32_t end;
    } cases[] = {
        {"{}", {}, 1},
        {"{ }", {}, 2},
        {"{{ \r\n}{5}", {}, 5},
        {"{ , }", {}, 4},
        {"{1,,2}", {1, 2}, 5},
        {"{ +3.5E+00  -1e-2\t}", {3.5, -0.01}, 18},
        {"{  -9.99900E+02 }", {-999.9}, 16},
        {"{1}{2}", {1}, 2},
        {"{0x10}", {}, -1},
        {"{1 2", {}, -1},
        {"1}", {}, -1},
    };
    for (const auto& c : cases) {
        std::vector<double> values{42.0};
        const char* end = ParseNextTessaroBlock(c.text, &values);
        EXPECT_EQ(values, c.values) << c.text;
        // An empty block and a failed parse both give no values, so the position alone tells them
        // apart.
        EXPECT_EQ(end == c.text ? -1 : static_cast<int32_t>(end - c.text), c.end) << c.text;
    }
}

TEST(TessaroReplyBlockTest, AnEmptyBlockIsConsumedSoAReaderMovesOn) {
    // A reader that takes block after block from where the last one ended gets every record, the
    // empty ones as empty records, and never stalls on "{}".
    const std::string text = "{1}{}{ }{2,3}";
    std::vector<std::vector<double>> records;
    const char* at = text.c_str();
    // The guard bounds the loop at ten rounds, so a parser that stops moving fails the test rather
    // than hanging it.
    for (int32_t guard = 0; guard < 10 && FullBlockAvailable(at); ++guard) {
        std::vector<double> values;
        const char* end = ParseNextTessaroBlock(at, &values);
        ASSERT_NE(end, at);
        records.push_back(values);
        // The end is the closing brace itself, so the next search has to begin one character
        // later.
        at = end + 1;
    }
    EXPECT_EQ(records, (std::vector<std::vector<double>>{{1}, {}, {}, {2, 3}}));
}

TEST(TessaroCommandTest, SensorMemoryNumbersAreBytesOrMinusOne) {
    const struct {
        double value;
        int32_t byte;
    } cases[] = {{0.0, 0},   {255.0, 255},       {17.0, 17},  {-1.0, -1},   {256.0, -1},    {12.5, -1},
                 {-0.5, -1}, {std::nan(""), -1}, {1e300, -1}, {-1e300, -1}, {HUGE_VAL, -1}, {254.999999, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(ConvertTessaroMemoryNumber(c.value), c.byte) << c.value;
}

TEST(TessaroReplyBlockTest, ParsingIgnoresTheProcessLocaleAndLeavesTheBufferAlone) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // A copy is needed, because the text setlocale returns may be overwritten by the next call to
    // it.
    const std::string saved = previous != nullptr ? previous : "C";
    bool comma = false;
    // Takes the first locale that is installed. With none of them the test still runs in the
    // current locale, and the failure message tells which case it was.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"})
        if (std::setlocale(LC_NUMERIC, name) != nullptr) {
            comma = std::strcmp(std::localeconv()->decimal_point, ",") == 0;
            break;
        }
    char buffer[] = "{ 1.5, 2.25 }";
    std::vector<double> values;
    ParseNextTessaroBlock(buffer, &values);
    // The locale is restored before the checks, so it is back in place whatever they find.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(values, (std::vector<double>{1.5, 2.25}))
        << (comma ? "comma locale" : "no comma locale installed");
    // The buffer is a writable array, so a parser that cut the text into pieces in place would
    // show here.
    EXPECT_STREQ(buffer, "{ 1.5, 2.25 }");
}

TEST(TessaroConverterTest, ConvertersUndoTheWireEncoding) {
    const double nan = std::nan("");
    const struct {
        int32_t type;
        std::vector<uint8_t> bytes;
        bool timeFlag;
        double expected;
    } cases[] = {
        {2, {0xFF, 0xF0}, false, 5.0},
        {2, {0x00, 0x0F}, false, 0.0},
        {2, {0x80, 0x00}, false, 2048.0 * 5.0 / 4095.0},
        {3, {0xFF, 0xF0}, false, 10.0},
        {3, {0x00, 0x00}, false, -10.0},
        {6, {0x12, 0x34}, false, 0x1234},
        {1, {0x00, 0x00, 0x27, 0x10}, false, 1.0},
        {1, {0xFF, 0xFF, 0xFF, 0xFF}, false, -0.0001},
        {7, {0x00, 0x00, 0x00, 0x01}, false, 1.0},
        {7, {0x00, 0x00, 0x00, 0x01}, true, 0.0000004},
        {7, {0xFF, 0xFF, 0xFF, 0xFF}, false, 4294967295.0},
        {7, {0xFF, 0xFF, 0xFF, 0xFF}, true, nan},
        {10, {0xFF, 0xFF, 0xFF, 0xFE}, false, 4294967294.0},
        {11, {0xFF, 0xFF, 0xFF, 0xFE}, false, -2.0},
    };
    for (const auto& c : cases) {
        std::unique_ptr<GKDXInputStreamBinaryConverter> converter = MakeInputStreamBinaryConverter(c.type);
        // An ASSERT, because the lines below use the pointer.
        ASSERT_NE(converter, nullptr) << c.type;
        EXPECT_EQ(converter->GetType(), c.type);
        EXPECT_EQ(converter->GetDataSize(), c.bytes.size()) << c.type;
        converter->SetTimeFlag(c.timeFlag);
        const double value = converter->Convert(c.bytes.data());
        // NaN never equals NaN, so the expected NaN needs a branch of its own.
        if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(value)) << c.type;
        else
            EXPECT_DOUBLE_EQ(value, c.expected) << c.type;
    }
    StRecordAssertions assertions;
    // These types have no converter, and asking for one is reported once for each.
    for (int32_t type : {0, 8, 9, 12, 13})
        EXPECT_EQ(MakeInputStreamBinaryConverter(type), nullptr) << type;
    EXPECT_EQ(assertions.Count(), 5u);
}

TEST(TessaroConverterTest, UndersampledMotionReadingsOutsideTheLegalRangeAreMissing) {
    GKDXInputStreamBinaryConverterUndersample wrapper(
        std::make_unique<GKDXInputStreamBinaryConverterTwoBytesToMeters>(6), 4);
    EXPECT_EQ(wrapper.GetType(), 6);
    EXPECT_EQ(wrapper.GetDataSize(), 2u);
    const struct {
        uint32_t raw;
        bool missing;
    } cases[] = {{19, true}, {20, false}, {60000, false}, {60001, true}, {1000, false}};
    for (const auto& c : cases) {
        const uint8_t bytes[2] = {static_cast<uint8_t>(c.raw >> 8), static_cast<uint8_t>(c.raw & 0xFF)};
        const double value = wrapper.Convert(bytes);
        EXPECT_EQ(std::isnan(value), c.missing) << c.raw;
        if (!c.missing)
            EXPECT_EQ(value, c.raw);
    }
    // The count runs modulo the factor and a reset starts it again.
    EXPECT_EQ(wrapper.GetCount(), 1u);
    wrapper.Reset();
    EXPECT_EQ(wrapper.GetCount(), 0u);
}

TEST(TessaroCommandTest, SamplePeriodsAreRoundedToWhatTheInterfaceRuns) {
    const struct {
        double in, out;
    } cases[] = {{0.00001, 0.00002}, {0.000034, 0.00003}, {0.000056, 0.0001}, {0.00012, 0.0001},
                 {0.00126, 0.0013},  {0.05, 0.05},        {0.0, 0.00002},     {-1.0, 0.00002}};
    for (const auto& c : cases)
        EXPECT_NEAR(RoundTessaroSamplePeriod(c.in), c.out, 1e-12) << c.in;
}
