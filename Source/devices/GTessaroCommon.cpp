// The older interface's command texts, channel numbering, sensor-type table and reply-block parsing.
#include "devices/GTessaroCommon.h"

#include "core/GUtils.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <locale>
#include <sstream>

namespace {

const char* const kCommonFile = "GTessaroCommon";

// Flags A to D by sensor type 0 to 13.
struct SProbeFlags {
    bool a, b, c, d;
};
constexpr std::array<SProbeFlags, 14> kProbeFlags = {{
    {false, false, false, false}, // 0 no sensor
    {true, false, true, false},   // 1 the time column
    {true, false, true, false},   // 2 Analog5V
    {true, false, true, false},   // 3 Analog10V
    {false, false, true, false},  // 4 HeatPulser
    {false, false, true, false},  // 5 AnalogOut
    {true, false, true, false},   // 6 MD
    {false, true, false, true},   // 7 Photogate
    {false, true, false, true},   // 8
    {false, true, false, true},   // 9
    {true, false, true, false},   // 10 DigitalCount
    {true, false, true, false},   // 11 Rotary
    {false, false, false, false}, // 12 DigitalOut
    {false, false, false, false}, // 13 InternalMic
}};

const SProbeFlags* FlagsOf(int32_t sensorType) {
    if (sensorType < 0 || sensorType >= static_cast<int32_t>(kProbeFlags.size()))
        return nullptr;
    return &kProbeFlags[static_cast<size_t>(sensorType)];
}

bool IsBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

} // namespace

const char* const kTessaroBareCommand = "s\r";
const char* const kTessaroStopSamplingCommand = "s{6,0}\r";
const char* const kTessaroBinaryOutputOn = "s{4,0,-1}\r";
const char* const kTessaroBinaryOutputOff = "s{4,0,0}\r";

std::string MakeTessaroCommand(const std::vector<double>& values) {
    if (values.empty())
        return kTessaroBareCommand;
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(6);
    out << "s{";
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            out << ',';
        out << values[i];
    }
    out << "}\r";
    return out.str();
}

uint32_t ConvertChannelIndexToID(uint32_t index) {
    Assert(index >= 1 && index <= 6, kCommonFile, "ConvertChannelIndexToID", __LINE__,
           L"A channel index 1 to 6");
    return index < 5 ? index : index + 6;
}

uint32_t ConvertChannelIDToIndex(uint32_t id) {
    const uint32_t index = id > 10 ? id - 6 : id;
    Assert(index >= 1 && index <= 6, kCommonFile, "ConvertChannelIDToIndex", __LINE__,
           L"A channel ID of 1 to 6");
    return index;
}

uint32_t ConvertChannelIndexToDigitalChannelID(uint32_t index) {
    Assert(index == 5 || index == 6, kCommonFile, "ConvertChannelIndexToDigitalChannelID", __LINE__,
           L"A digital channel index");
    return index == 5 ? 41 : 42;
}

bool IsTessaroAnalogChannel(int32_t index) {
    return index >= 1 && index <= 4;
}

bool IsTessaroDigitalChannel(int32_t index) {
    return index == 5 || index == 6;
}

bool IsTessaroProbeChannel(int32_t index) {
    return index >= 1 && index <= 6;
}

bool GetTessaroOperationFlagA(int32_t sensorType) {
    const SProbeFlags* flags = FlagsOf(sensorType);
    return flags != nullptr && flags->a;
}

bool GetTessaroOperationFlagB(int32_t sensorType) {
    const SProbeFlags* flags = FlagsOf(sensorType);
    return flags != nullptr && flags->b;
}

bool GetTessaroOperationFlagC(int32_t sensorType) {
    const SProbeFlags* flags = FlagsOf(sensorType);
    return flags != nullptr && flags->c;
}

bool GetTessaroOperationFlagD(int32_t sensorType) {
    const SProbeFlags* flags = FlagsOf(sensorType);
    return flags != nullptr && flags->d;
}

const char* FindStartOfBlock(const char* text) {
    if (text == nullptr) {
        Assert(false, kCommonFile, "FindStartOfBlock", __LINE__, L"A text");
        return nullptr;
    }
    for (; *text != '\0'; ++text)
        if (*text == '{')
            return text;
    return nullptr;
}

const char* FindEndOfBlock(const char* text) {
    if (text == nullptr) {
        Assert(false, kCommonFile, "FindEndOfBlock", __LINE__, L"A text");
        return nullptr;
    }
    for (; *text != '\0'; ++text)
        if (*text == '}')
            return text;
    return nullptr;
}

const char* FindFullBlockEnd(const char* text) {
    if (text == nullptr) {
        Assert(false, kCommonFile, "FindFullBlockEnd", __LINE__, L"A text");
        return nullptr;
    }
    const char* start = FindStartOfBlock(text);
    return start != nullptr ? FindEndOfBlock(start + 1) : nullptr;
}

bool FullBlockAvailable(const char* text) {
    if (text == nullptr) {
        Assert(false, kCommonFile, "FullBlockAvailable", __LINE__, L"A text");
        return false;
    }
    return FindFullBlockEnd(text) != nullptr;
}

int32_t CountFullBlocksAvailable(const char* text) {
    if (text == nullptr) {
        Assert(false, kCommonFile, "CountFullBlocksAvailable", __LINE__, L"A text");
        return 0;
    }
    int32_t count = 0;
    for (const char* end = FindFullBlockEnd(text); end != nullptr; end = FindFullBlockEnd(end + 1))
        ++count;
    return count;
}

const char* ParseTessaroBlock(const char* text, std::vector<double>* values) {
    if (values != nullptr)
        values->clear();
    if (text == nullptr || values == nullptr)
        return text;
    const char* p = text;
    while (*p == '{' || IsBlank(*p))
        ++p;
    // A block without numbers ("{}") is a complete, empty record: answering its end lets a reader move
    // past it instead of meeting it again on every pull.
    if (*p == '}')
        return p;
    const char* result = text;
    while (*p != '}' && *p != '\0') {
        while (IsBlank(*p) || *p == ',')
            ++p;
        if (*p == '}')
            return p;
        if (*p == '\0')
            return text;
        // The interface writes "." whatever the computer's locale: read in the classic form, in place,
        // without touching the caller's buffer.
        const char* number = *p == '+' ? p + 1 : p;
        const char* last = number;
        while (*last != '\0' && *last != '}' && *last != ',' && !IsBlank(*last))
            ++last;
        double value = 0.0;
        const auto [end, error] = std::from_chars(number, last, value, std::chars_format::general);
        if (error != std::errc() || end == number)
            return text;
        values->push_back(value);
        p = end;
        if (*p == '}')
            result = p;
    }
    return result;
}

const char* ParseNextTessaroBlock(const char* text, std::vector<double>* values) {
    if (values != nullptr)
        values->clear();
    if (text == nullptr || values == nullptr || !FullBlockAvailable(text))
        return text;
    const char* end = ParseTessaroBlock(text, values);
    if (end == text)
        values->clear();
    return end;
}

double RoundTessaroSamplePeriod(double seconds) {
    if (seconds >= 0.0001)
        return std::floor(seconds * 10000.0 + 0.5) / 10000.0;
    if (seconds < 0.00002)
        return 0.00002;
    const double rounded = std::floor(seconds * 100000.0 + 0.5) / 100000.0;
    if (rounded > 0.00005)
        return 0.0001;
    return rounded < 0.00002 ? 0.00002 : rounded;
}

std::string MakeChannelSetupCommand(int32_t channel, int32_t operation) {
    return MakeTessaroCommand({1.0,
                               static_cast<double>(ConvertChannelIndexToID(static_cast<uint32_t>(channel))),
                               static_cast<double>(operation)});
}

std::string MakeChannelSetupCommand(int32_t channel) {
    return MakeChannelSetupCommand(channel, 0);
}

std::string MakeDigitalCountSetupCommand(int32_t channel) {
    return MakeChannelSetupCommand(channel, 15);
}

std::string MakeRotaryMotionSetupCommand(int32_t channel, int32_t resetOnCollect, int32_t x4ModeOff) {
    return MakeTessaroCommand({1.0,
                               static_cast<double>(ConvertChannelIndexToID(static_cast<uint32_t>(channel))),
                               16.0, static_cast<double>(resetOnCollect), static_cast<double>(x4ModeOff)});
}

std::string MakeSetupDigitalPhotogateCollectCommand(int32_t channel, int32_t operation, bool flag) {
    std::vector<double> numbers{1.0,
                                static_cast<double>(ConvertChannelIndexToID(static_cast<uint32_t>(channel)))};
    switch (operation) {
    case 0:
    case 1001:
        numbers.push_back(20.0);
        break;
    case 1002:
    case 1005:
        numbers.insert(numbers.end(), {20.0, 1.0});
        break;
    case 1003:
    case 1004:
        numbers.insert(numbers.end(), {20.0, 0.0});
        break;
    case 1006:
        Assert(false, kCommonFile, "MakeSetupDigitalPhotogateCollectCommand", __LINE__, L"Operation 1006");
        numbers.push_back(15.0);
        break;
    case 1007:
        Assert(false, kCommonFile, "MakeSetupDigitalPhotogateCollectCommand", __LINE__, L"Operation 1007");
        numbers.insert(numbers.end(), {16.0, 0.0});
        break;
    case 1008:
        numbers.push_back(flag ? 15.0 : 20.0);
        break;
    default:
        Assert(false, kCommonFile, "MakeSetupDigitalPhotogateCollectCommand", __LINE__,
               L"An unknown photogate operation");
        numbers.push_back(10.0);
        break;
    }
    return MakeTessaroCommand(numbers);
}

std::string MakeBinaryModeWithPackingCmd(int32_t packing) {
    Assert(packing >= 1 && packing <= 4, kCommonFile, "MakeBinaryModeWithPackingCmd", __LINE__,
           L"A packing of 1 to 4");
    return MakeTessaroCommand({4.0, 0.0, -1.0, static_cast<double>(packing)});
}

std::string MakeMotionDetectorUndersampleCommand(int32_t channel, int32_t factor) {
    Assert(factor >= 1 && factor <= 1024, kCommonFile, "MakeMotionDetectorUndersampleCommand", __LINE__,
           L"A factor of 1 to 1024");
    return MakeTessaroCommand({106.0,
                               static_cast<double>(ConvertChannelIndexToID(static_cast<uint32_t>(channel))),
                               static_cast<double>(factor)});
}

std::string MakeReadChannelCommand(int32_t channel) {
    return MakeTessaroCommand(
        {9.0, static_cast<double>(ConvertChannelIndexToID(static_cast<uint32_t>(channel)))});
}

std::string MakeRealTimeSamplingCommand(double deltaT) {
    return MakeTessaroCommand({3.0, deltaT, -1.0, 0.0});
}
