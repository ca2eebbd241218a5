// The older interface's fixed command texts, its channel names and the builders of its sampling,
// output, query, identify, sensor-memory and data-list commands.
#include "devices/GTessaroCommon.h"

#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"

#include <algorithm>
#include <cmath>

namespace {

const char* const kCommonFile = "GTessaroCommon";

// The interface runs a period below 0.1 ms only when told so by the sampling command's last field.
constexpr double kFastPeriodLimit = 0.0001;
// The most values one data-list write carries.
constexpr size_t kDataListValuesPerCommand = 40;
// The numbers the interface expects immediately before a data-list deletion and creation.
constexpr double kDataListDeleteGuard = 0.91101;
constexpr double kDataListCreateGuard = 0.94101;
// Eight memory bytes travel in each of the sixteen sensor-memory block commands.
constexpr size_t kMemoryBytesPerBlock = 8;
constexpr int32_t kMemoryBlocks = 16;

double ID(int32_t channel) {
    return static_cast<double>(ConvertChannelIndexToID(static_cast<uint32_t>(channel)));
}

double DigitalID(int32_t channel) {
    return static_cast<double>(ConvertChannelIndexToDigitalChannelID(static_cast<uint32_t>(channel)));
}

double D(int32_t value) {
    return static_cast<double>(value);
}

} // namespace

const char* const kTessaroStatusRequest = "s{7}\r";
const char* const kTessaroRemoteDataRead = "g{x}\r";
const char* const kTessaroResetCommand = "s{0}\r";
const char* const kTessaroPowerAlwaysOn = "s{102,-1}\r";
const char* const kTessaroPowerSaving = "s{102,0}\r";
const char* const kTessaroRepeatStart = "s{3,-1}\r";
const char* const kTessaroFirmwareStart = "s{201,1,0,0,83.1}\r";
const char* const kTessaroFirmwareDownload = "s{201,955,3,2}\r";
const char* const kTessaroProtectRemoteData = "s{5, -2}\r";
const char* const kTessaroClearRemoteData = "s{5, 0, 0, 0, 0, 0}\r";
const char* const kTessaroDataListCountQuery = "s{201,1,0,0}\r";
const char* const kTessaroBareRead = "g\r";

namespace {
// The six names of a kind follow the first one's key in the string table.
std::wstring ChannelName(const wchar_t* firstKey, int32_t index) {
    if (!IsTessaroProbeChannel(index))
        return std::wstring();
    return GetStringByIndex(GetStringIndexByKey(firstKey) + static_cast<uint32_t>(index - 1));
}
} // namespace

std::wstring GetTessaroChannelShortName(int32_t index) {
    return ChannelName(L"IDSX_TESSARO_SHORT_NAMES_CH1", index);
}

std::wstring GetTessaroChannelFullName(int32_t index) {
    return ChannelName(L"IDSX_TESSARO_FULL_NAMES_CH1", index);
}

int32_t ConvertTessaroMemoryNumber(double value) {
    // Checked before any conversion: NaN and numbers out of range never reach the cast.
    if (!(value >= 0.0 && value <= 255.0) || std::floor(value) != value)
        return -1;
    return static_cast<int32_t>(value);
}

std::string MakeSamplingCommand(double deltaT, int32_t samples) {
    std::vector<double> numbers{3.0, deltaT, D(samples), 0.0};
    if (deltaT < kFastPeriodLimit)
        numbers.insert(numbers.end(), {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0});
    return MakeTessaroCommand(numbers);
}

std::string MakeTriggeredSamplingCommand(double deltaT, int32_t samples, int32_t triggerType,
                                         int32_t triggerChannel, double threshold, double prestore,
                                         bool digital) {
    std::vector<double> numbers{3.0, deltaT, D(samples), D(triggerType)};
    if (digital && IsTessaroDigitalChannel(triggerChannel)) {
        numbers.push_back(DigitalID(triggerChannel));
        return MakeTessaroCommand(numbers);
    }
    numbers.insert(numbers.end(), {ID(triggerChannel), threshold, std::floor(prestore + 0.5), 0.0, 0.0, 0.0});
    if (deltaT < kFastPeriodLimit)
        numbers.push_back(1.0);
    return MakeTessaroCommand(numbers);
}

std::string MakeContinuousTriggeredSamplingCommand(double deltaT, int32_t triggerType, int32_t triggerChannel,
                                                   double threshold, double prestore) {
    return MakeTessaroCommand({3.0, deltaT, -1.0, D(triggerType), ID(triggerChannel), threshold,
                               std::floor(prestore + 0.5), 0.0, 0.0, 0.0});
}

std::string MakeAnalogOutCommand(int32_t waveform, double frequency, double amplitude) {
    double period = frequency != 0.0 ? 1000.0 / frequency : 0.0;
    double counts = 0.0;
    double offset = 0.0;
    if (waveform == 0) {
        period = 0.0;
    } else if (waveform >= 1 && waveform <= 5) {
        counts = amplitude / 0.0024;
    } else if (waveform == 6) {
        // The level waveform: amplitude 0 to 4 picks one of five fixed outputs.
        const double level = std::clamp(std::floor(amplitude + 0.5), 0.0, 4.0);
        if (level >= 4.0) {
            offset = 3072.0;
        } else if (level >= 2.0) {
            counts = 1.0;
            offset = 1536.0;
        } else if (level >= 1.0) {
            counts = 2.0;
            offset = 768.0;
        } else {
            waveform = 1;
        }
    } else {
        // The waveform comes from a document or the dialog: no command exists for it, send nothing.
        Trace(L"No analog-output command for waveform " + std::to_wstring(waveform), kCommonFile,
              "MakeAnalogOutCommand", __LINE__);
        return std::string();
    }
    // The comparisons keep NaN out of the conversions: it takes the lower bound.
    counts = counts > 0.0 ? std::min(counts, 4095.0) : 0.0;
    offset = offset > 0.0 ? std::min(offset, 4095.0) : 0.0;
    period = period > 5.0 ? std::min(period, 2000.0) : 5.0;
    return MakeTessaroCommand(
        {401.0, D(waveform), std::trunc(counts), std::trunc(offset), std::trunc(period)});
}

std::string MakeDigitalOutControlNibble(int32_t channel, int32_t nibble) {
    if (channel == 5)
        return MakeTessaroCommand({2011.0, D(nibble)});
    if (channel == 6)
        return MakeTessaroCommand({2012.0, D(nibble) * 16.0});
    Assert(false, kCommonFile, "MakeDigitalOutControlNibble", __LINE__, L"A digital channel 5 or 6");
    return std::string();
}

std::string MakeDigitalOutZeroAllLinesCommand(int32_t channel) {
    if (channel == 5)
        return MakeTessaroCommand({2011.0, 0.0});
    if (channel == 6)
        return MakeTessaroCommand({2012.0, 0.0});
    Assert(false, kCommonFile, "MakeDigitalOutZeroAllLinesCommand", __LINE__, L"A digital channel 5 or 6");
    return std::string();
}

std::string MakeChannelQueryCommand(int32_t channel, int32_t mode) {
    return MakeTessaroCommand({8.0, ID(channel), D(mode)});
}

std::string MakeAutoIDQueryCommand(int32_t n) {
    return MakeTessaroCommand({80.0, D(n)});
}

std::string MakeDeviceIDCommand(double number) {
    return MakeTessaroCommand({6.0, 5.0, number});
}

std::string MakeRemoteChannelDataRequest(int32_t channel, int32_t first, int32_t last) {
    return MakeTessaroCommand({5.0, ID(channel), 0.0, D(first), D(last)});
}

std::string MakeDigitalQueryCommand(int32_t channel, int32_t a, int32_t b) {
    return MakeDigitalQueryCommand(channel, -2, a, b);
}

std::string MakeDigitalQueryCommand(int32_t channel, int32_t mode, int32_t a, int32_t b) {
    return MakeTessaroCommand({12.0, DigitalID(channel), D(mode), D(a), D(b)});
}

std::string MakeDigitalQueryCommand(int32_t channel) {
    return MakeTessaroCommand({12.0, DigitalID(channel), 0.0});
}

std::string MakeSensorMemoryBlockCommand(int32_t channel, int32_t block, const uint8_t* image, size_t size) {
    if (image == nullptr || block < 0 || block >= kMemoryBlocks ||
        size < (static_cast<size_t>(block) + 1) * kMemoryBytesPerBlock) {
        Assert(false, kCommonFile, "MakeSensorMemoryBlockCommand", __LINE__,
               L"A memory block 0 to 15 in the image");
        return std::string();
    }
    std::vector<double> numbers{111.0, ID(channel), D(block)};
    const uint8_t* bytes = image + static_cast<size_t>(block) * kMemoryBytesPerBlock;
    for (size_t i = 0; i < kMemoryBytesPerBlock; ++i)
        numbers.push_back(static_cast<double>(bytes[i]));
    return MakeTessaroCommand(numbers);
}

std::string MakeIdentifyColourCommand(int32_t pass) {
    const double f = 200.0 + 5.0 * pass;
    const double g = 150.0 + 15.0 * pass;
    return MakeTessaroCommand({1999.0, 2.0 * f - 300.0, 255.0, g, 255.0, f, 255.0});
}

std::string MakeIdentifyLampCommand(int32_t lamp, int32_t on) {
    return MakeTessaroCommand({1998.0, D(lamp), D(on)});
}

std::string MakeDataListValuesRequest(int32_t list) {
    return MakeTessaroCommand({201.0, 945.0, D(list), 1.0, 0.0});
}

std::string MakeDataListSizeRequest(int32_t list) {
    return MakeTessaroCommand({201.0, 944.0, D(list)});
}

std::string MakeFinishDataListCommand(int32_t list) {
    return MakeTessaroCommand({201.0, 943.0, D(list)});
}

std::string MakeSetDataListValuesCommand(int32_t list, size_t first, const std::vector<double>& values) {
    std::vector<double> numbers{201.0, 942.0, D(list), static_cast<double>(first) + 1.0};
    const size_t last = std::min(values.size(), first + kDataListValuesPerCommand);
    for (size_t i = first; i < last; ++i)
        numbers.push_back(values[i]);
    return MakeTessaroCommand(numbers);
}

std::string MakeCreateDataListCommand(int32_t count, double headerA, double headerB) {
    return MakeTessaroCommand({201.0, 941.0, D(count), 0.0, headerA, headerB});
}

std::string MakeDeleteDataListCommand(int32_t list) {
    return MakeTessaroCommand({201.0, 11.0, 911.0, D(list)});
}

std::string MakeDataListHeaderRequest(int32_t list) {
    return MakeTessaroCommand({201.0, 2.0, 911.0, D(list)});
}

std::string MakeDataListDeleteGuardCommand() {
    return MakeTessaroCommand({201.0, 0.0, 0.0, 0.0, kDataListDeleteGuard});
}

std::string MakeDataListCreateGuardCommand() {
    return MakeTessaroCommand({201.0, 0.0, 0.0, 0.0, kDataListCreateGuard});
}
