// The older interface source's channel model, the limits of its sampling, the identification of the
// sensors on its channels and the choice of collect handler for a run.
#include "collect/multichannel/GKDXTessaroSource.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/brain/StStopKDXActivity.h"
#include "collect/framework/GOffThreadExchange.h"
#include "collect/multichannel/GTessaroSensorCommands.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "collect/sensors/KDXSensorIDNames.h"
#include "collect/sensors/SSensorRecord.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "devices/GDeviceIO.h"
#include "devices/GPortRef.h"
#include "devices/GTessaroCommon.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <limits>
#include <mutex>
#include <optional>

namespace {
const char* const kChannelsFile = "GKDXTessaroSource_Channels";
constexpr int32_t kChannelCount = 6;
constexpr double kFastSamplingLimit = 0.004;
constexpr int32_t kSamplesInDevice = 12287;
constexpr int32_t kChannelQueryReplyBytes = 47;
constexpr int32_t kAutoIDReplyBytes = 89;
constexpr int32_t kMemoryReplyBytes = 2048;
constexpr int32_t kMemoryReplyTimeoutMS = 1000;
constexpr int32_t kMemoryReadPauseMS = 20;
constexpr int32_t kQueryTimeoutMS = 750;
// How long a channel query may take at most (the progress bar's length).
constexpr int32_t kQueryExpectedMS = 1000;
// How long a memory read may take at most (the progress bar's length): the channel query, the memory
// reply and the set-up restored with its status.
constexpr int32_t kMemoryReadExpectedMS = 6000;
// How long the identification of every channel may take at most (the progress bar's length): the
// wake-up, the query's reply and the sensors' set-up.
constexpr int32_t kAutoIDExpectedMS = 2000;
// How long one zeroing reading may take at most beyond its command's pause: the checks for its reply.
constexpr int32_t kZeroReadingExpectedMS = 300;
constexpr int32_t kMaxOversample = 1000;
// Each zeroing reading takes a command and a reply: the count is bounded.
constexpr double kMaxZeroReadings = 1000.0;
// The refused sensor names are a short run of texts; a run beyond this is a broken resource file.
constexpr uint32_t kMaxRefusedPollingNames = 100;
// A start latency beyond a minute is no latency the interface has: the resource is not used.
constexpr double kMaxSynchronizationDelayMS = 60000.0;

// A reply number as an integer: a number that is not finite or does not fit is none (0).
int32_t ReplyNumberToInt(double number) {
    if (!std::isfinite(number) || number < -2147483648.0 || number > 2147483647.0)
        return 0;
    return static_cast<int32_t>(number);
}

// The first block of a reply of at most capacity bytes read after a query, as numbers.
std::vector<double> ReadReplyBlock(GKDXTessaroSource& source, int32_t capacity,
                                   int32_t timeoutMS = kQueryTimeoutMS) {
    std::vector<uint8_t> reply(static_cast<size_t>(capacity) + 1, 0);
    int32_t got = capacity;
    std::vector<double> numbers;
    if (source.KDXRawBytesFromInterface(reply.data(), &got, capacity, timeoutMS) < 0 || got <= 0)
        return numbers;
    reply[static_cast<size_t>(std::min(got, capacity))] = 0;
    ParseNextTessaroBlock(reinterpret_cast<const char*>(reply.data()), &numbers);
    return numbers;
}

void ClearInput(GKDXTessaroSource& source) {
    if (GDeviceIO* device = source.GetDeviceIO())
        device->ClearIO();
}

// Read once a process: "1" in IDSX_TURN_OFF_TESSARO_AUTOID switches the identification off.
bool IsAutoIDSwitchedOff() {
    static std::once_flag once;
    static std::atomic<bool> off{false};
    std::call_once(once, [] { off = GetStringByKey(L"IDSX_TURN_OFF_TESSARO_AUTOID") == L"1"; });
    return off;
}
} // namespace

int32_t GKDXTessaroSource::KDXGetChannelType(int32_t channel) const {
    if (IsTessaroAnalogChannel(channel))
        return kChannelKindAnalogIn;
    if (IsTessaroDigitalChannel(channel))
        return kChannelKindDigitalIn;
    Assert(false, kChannelsFile, "KDXGetChannelType", __LINE__, L"A channel 1 to 6");
    return kChannelKindAnalogIn;
}

int32_t GKDXTessaroSource::GetDigitalIndexFromChannelIndex(int32_t channel) const {
    if (IsTessaroDigitalChannel(channel))
        return channel - 5;
    Assert(false, kChannelsFile, "GetDigitalIndexFromChannelIndex", __LINE__, L"A digital channel 5 or 6");
    return 0;
}

bool GKDXTessaroSource::IsAnalogChannel(int32_t channel) const {
    return IsTessaroAnalogChannel(channel);
}

bool GKDXTessaroSource::IsDigitalChannel(int32_t channel) const {
    return IsTessaroDigitalChannel(channel);
}

int32_t GKDXTessaroSource::GetSensorOrder(const GKDXSensor* sensor) const {
    if (sensor == nullptr) {
        Assert(false, kChannelsFile, "GetSensorOrder", __LINE__, L"A sensor");
        return 0;
    }
    const int32_t channel = sensor->GetChannelIndex();
    // A sensor a document put on a channel the interface does not have sorts by its index.
    if (!IsTessaroProbeChannel(channel))
        return channel;
    const uint32_t index = static_cast<uint32_t>(channel);
    if (IsTessaroDigitalChannel(channel) && sensor->GetSensorIDName() != kSensorIDMotionDetector)
        return static_cast<int32_t>(ConvertChannelIndexToDigitalChannelID(index));
    return static_cast<int32_t>(ConvertChannelIndexToID(index));
}

bool GKDXTessaroSource::IsHighSpeedDeltaT(double deltaT) const {
    return deltaT < kFastSamplingLimit;
}

int32_t GKDXTessaroSource::GetMaximumSamplesInDevice() const {
    return kSamplesInDevice;
}

uint32_t GKDXTessaroSource::GetSynchronizationDelay() const {
    constexpr double kDefaultDelayMS = 510.0;
    const double delay = GetStringNumberByKey(L"IDSX_SYNCHRONIZATION_TESSARO", kDefaultDelayMS);
    if (!std::isfinite(delay) || delay < 0.0 || delay > kMaxSynchronizationDelayMS)
        return static_cast<uint32_t>(kDefaultDelayMS);
    return static_cast<uint32_t>(delay);
}

int32_t GKDXTessaroSource::GetEventsOversampleCount(double samplePeriod) const {
    const double count = samplePeriod * 100.0;
    if (!(count >= 1.0))
        return 1;
    return static_cast<int32_t>(std::min(count, static_cast<double>(kMaxOversample)));
}

bool GKDXTessaroSource::QueryChannelForID(int32_t channel, int32_t* autoID) {
    if (autoID == nullptr) {
        Assert(false, kChannelsFile, "QueryChannelForID", __LINE__, L"An out number");
        return false;
    }
    if (GetPortType() == GPortRef::kPortOffline || !IsTessaroProbeChannel(channel))
        return false;
    const GKDXBrain* brain = FindKDXBrain();
    if (!IsDeviceOpen() || (brain != nullptr && brain->IsCollecting()))
        return false;
    std::vector<double> numbers;
    {
        // The live readouts are held stopped on the GUI thread; a caller off it (the memory read's
        // worker) runs within the guard its caller took there.
        std::optional<StStopKDXActivity> stopActivity;
        if (GOffThreadExchange::IsOnGUIThread())
            stopActivity.emplace();
        // On a serial line the reply, which takes the whole read time-out, is waited for off the GUI
        // thread; within an exchange already off it, there.
        auto query = [this, channel, &numbers] {
            ClearInput(*this);
            SendBareCommand();
            ClearInput(*this);
            KDXCommandToInterface(MakeChannelQueryCommand(channel, 0), GetCommandPause());
            numbers = ReadReplyBlock(*this, kChannelQueryReplyBytes);
            ClearInput(*this);
            return 0;
        };
        RunOffGUIThread(query, kQueryExpectedMS);
    }
    if (numbers.empty())
        return false;
    *autoID = ReplyNumberToInt(numbers[0]);
    return true;
}

void GKDXTessaroSource::AutoIDAllChannels(std::vector<SAutoIDValue>* values) {
    AutoIDAllChannels(values, false);
}

void GKDXTessaroSource::AddDefaultSensors() {
    ConnectDefaultSensor(1, kSensorIDTemperature);
}

std::vector<std::string> GKDXTessaroSource::SensorSetups() const {
    std::vector<std::string> setups;
    if (const GKDXBrain* brain = FindKDXBrain())
        for (const GKDXSensor* sensor : brain->GetSensorPtrVector(GKDXBrain::kSensorsAll, GetID()))
            setups.push_back(MakeSetupCommandForSensor(sensor, false));
    return setups;
}

void GKDXTessaroSource::NoteRetrievalStarting() {
    std::vector<std::string> setups = SensorSetups();
    std::lock_guard<std::mutex> lock(fWorkerSetupsLock);
    fWorkerSetups = std::move(setups);
}

void GKDXTessaroSource::AutoIDAllChannels(std::vector<SAutoIDValue>* values, bool prepare) {
    if (values == nullptr) {
        Assert(false, kChannelsFile, "AutoIDAllChannels", __LINE__, L"An out list");
        return;
    }
    values->clear();
    for (int32_t channel = 1; channel <= kChannelCount; ++channel) {
        SAutoIDValue value;
        value.m_channel = channel;
        values->push_back(value);
    }
    if (IsAutoIDSwitchedOff())
        return;
    // The query leaves the channels unconfigured: every sensor's set-up follows it, made here. A
    // collect handler's worker never reads the brain, whose objects the GUI thread changes meanwhile:
    // it takes the set-ups copied as it started.
    std::vector<std::string> setups;
    if (GOffThreadExchange::IsOnGUIThread()) {
        setups = SensorSetups();
    } else {
        std::lock_guard<std::mutex> lock(fWorkerSetupsLock);
        setups = fWorkerSetups;
    }
    std::vector<double> numbers;
    if (GOffThreadExchange::IsOnGUIThread()) {
        // The live readouts are held stopped here, on the calling thread, for the whole exchange; on
        // a serial line the reply, which takes the read's whole time when short, is waited for off it.
        StStopKDXActivity stopActivity;
        RunOffGUIThread(
            [&] {
                numbers = QueryAllChannelsOnInterface(prepare, setups);
                return 0;
            },
            kAutoIDExpectedMS);
    } else {
        // A collect handler's worker asks in its own cycle.
        numbers = QueryAllChannelsOnInterface(prepare, setups);
    }
    // Only a reply for every channel says which channel holds what.
    if (numbers.size() == static_cast<size_t>(kChannelCount)) {
        for (size_t i = 0; i < numbers.size(); ++i)
            (*values)[i].m_autoID = ReplyNumberToInt(numbers[i]);
    } else {
        values->clear();
    }
    for (SAutoIDValue& value : *values) {
        value.m_sensorIDName.clear();
        SSensorRecord record;
        if (FindSensorRecordByAutoID(value.m_autoID, IsTessaroDigitalChannel(value.m_channel), &record)) {
            value.m_sensorIDName = record.m_IDName;
            if (value.m_sensorIDName.empty())
                value.m_autoID = 0;
        }
    }
}

std::vector<double> GKDXTessaroSource::QueryAllChannelsOnInterface(bool prepare,
                                                                   const std::vector<std::string>& setups) {
    if (prepare) {
        SendBareCommand();
        if (!HasRemoteData())
            ResetInterface();
        PowerAlwaysOn();
    }
    ClearInput(*this);
    KDXCommandToInterface(MakeAutoIDQueryCommand(0), GetCommandPause());
    std::vector<double> numbers = ReadReplyBlock(*this, kAutoIDReplyBytes);
    ClearInput(*this);
    for (const std::string& setup : setups)
        if (!setup.empty())
            KDXCommandToInterface(setup, GetCommandPause());
    return numbers;
}

int32_t GKDXTessaroSource::KDXReadSensorDDSMemoryBlock(int32_t channel, DDSRecord& bytes, int32_t /*extra*/) {
    // The live readouts are held stopped here, on the calling thread, for the whole read.
    StStopKDXActivity stopActivity;
    // On a serial line the replies, the commands' pauses and the set-up's settling are waited out off
    // the GUI thread.
    auto read = [this, channel, &bytes] { return ReadSensorMemoryOnInterface(channel, bytes); };
    return RunOffGUIThread(read, kMemoryReadExpectedMS);
}

int32_t GKDXTessaroSource::ReadSensorMemoryOnInterface(int32_t channel, DDSRecord& bytes) {
    int32_t autoID = 0;
    if (!QueryChannelForID(channel, &autoID))
        return -1;
    SSensorRecord record;
    if (!FindSensorRecordByAutoID(autoID, IsTessaroDigitalChannel(channel), &record) || !record.m_DDS)
        return -1;
    if (GDeviceIO* device = GetDeviceIO()) {
        bool textMode = true;
        device->Message(kMsgDeviceIOModeFlag, &textMode);
        device->ClearIO();
    }
    SendBareCommand();
    PowerAlwaysOn();
    // The memory commands name the channel by its index, not by its command ID.
    const double index = channel;
    int32_t result = KDXCommandToInterface(MakeTessaroCommand({1, index, 0}), GetCommandPause());
    if (result == 0)
        result = KDXCommandToInterface(MakeTessaroCommand({1, index, 1, 0}),
                                       std::max(GetCommandPause(), kMemoryReadPauseMS));
    if (result == 0) {
        KDXCommandToInterface(MakeTessaroCommand({110, index, -1}), GetCommandPause());
        const std::vector<double> numbers = ReadReplyBlock(*this, kMemoryReplyBytes, kMemoryReplyTimeoutMS);
        // Every byte of the memory is an integer 0 to 255; a reply with any other is no memory.
        const bool whole =
            numbers.size() == bytes.size() && std::all_of(numbers.begin(), numbers.end(), [](double number) {
                return number >= 0.0 && number <= 255.0 && std::floor(number) == number;
            });
        if (whole)
            for (size_t i = 0; i < bytes.size(); ++i)
                bytes[i] = static_cast<uint8_t>(numbers[i]);
        else
            result = -1;
    }
    RestoreInterfaceSetup();
    return result;
}

int32_t GKDXTessaroSource::KDXZeroSensors(const std::vector<int32_t>& channels) {
    StStopKDXActivity stopActivity;
    // Read at each zeroing; an unreadable text takes one reading.
    const double wanted = StringToDouble(GetStringByKey(L"IDSX_AVERAGE_9_COMMANDS_ZERO"));
    const int32_t rounds =
        std::isfinite(wanted) && wanted >= 1.0 ? static_cast<int32_t>(std::min(wanted, kMaxZeroReadings)) : 1;
    std::vector<double> sums(channels.size(), 0.0);
    // On a serial line the readings' pauses and replies are waited for off the GUI thread; the
    // sensors are zeroed on it afterwards.
    auto read = [this, rounds, &channels, &sums] {
        SendBareCommand();
        for (int32_t round = 0; round < rounds; ++round)
            for (size_t i = 0; i < channels.size(); ++i) {
                double value = 0.0;
                ReadChannelInputValue(channels[i], &value, 1);
                if (std::isfinite(value))
                    sums[i] += value;
            }
        return 0;
    };
    const int64_t readings = int64_t{rounds} * static_cast<int64_t>(channels.size());
    RunOffGUIThread(
        read, static_cast<int32_t>(std::min<int64_t>(readings * (GetCommandPause() + kZeroReadingExpectedMS),
                                                     std::numeric_limits<int32_t>::max())));
    const GKDXBrain* brain = FindKDXBrain();
    for (size_t i = 0; i < channels.size() && brain != nullptr; ++i) {
        GKDXSensor* sensor = brain->GetSensorForChannelIndex(GetID(), channels[i]);
        if (sensor == nullptr)
            continue;
        const double mean = sums[i] / static_cast<double>(rounds);
        // A motion detector's reading is a distance already: only its unit conversion applies.
        const double zero = sensor->GetSensorIDName() == kSensorIDMotionDetector
                                ? sensor->ApplyCurrentConversion(mean)
                                : sensor->CalibrateValue(mean);
        sensor->ZeroCalibration(zero);
    }
    return static_cast<int32_t>(channels.size());
}

bool GKDXTessaroSource::IsSensorPollingAllowed() const {
    if (!GKDXSource::IsSensorPollingAllowed())
        return false;
    const double oldest = StringToDouble(GetStringByKey(L"IDSX_MIN_TESSARO_OS_VERSION_FOR_SENSOR_POLLING"));
    if (!(oldest > GetVersionNumber()))
        return true;
    const uint32_t first = GetStringIndexByKey(L"IDSX_SENSOR_POLLING_BAD_SENSOR1");
    const uint32_t end = GetStringIndexByKey(L"IDSX_SENSOR_POLLING_LAST_BAD_SENSOR");
    std::vector<std::wstring> refused;
    for (uint32_t index = first; index < end && index - first < kMaxRefusedPollingNames; ++index)
        refused.push_back(GetStringByIndex(index));
    const GKDXBrain* brain = FindKDXBrain();
    if (brain == nullptr)
        return true;
    for (const GKDXSensor* sensor : brain->GetSensorPtrVector(GKDXBrain::kSensorsAll, GetID()))
        if (std::find(refused.begin(), refused.end(), sensor->GetSensorIDName()) != refused.end())
            return false;
    return true;
}

int32_t GKDXTessaroSource::ChooseCollectHandlerKind() const {
    const GKDXBrain* brain = FindKDXBrain();
    if (brain == nullptr)
        return kTessaroHandlerRT;
    const GCollectionRecord& record = brain->GetCollectionRecord();
    int32_t kind = kTessaroHandlerRT;
    if (record.m_collectionMode == GCollectionRecord::kModeTime) {
        const bool hasCO2 =
            !brain->GetSensorFamilyPtrVector(GetStringByKey(L"IDSX_SENSORMAP_FAMILY_CO2"), GetID()).empty();
        const double threshold = hasCO2 ? GetStringNumberByKey(L"IDSX_SLOW_COLLECTION_PERIOD_CO2", 4.0)
                                        : GetStringNumberByKey(L"IDSX_SLOW_COLLECTION_PERIOD", 0.5);
        if (record.m_deltaT >= threshold)
            kind = kTessaroHandlerSlowRT;
    }
    bool digitalEvents = false;
    for (const GKDXSensor* sensor : brain->GetSensorPtrVector(GKDXBrain::kSensorsInput, GetID())) {
        const std::wstring& name = sensor->GetSensorIDName();
        digitalEvents = digitalEvents || name == kSensorIDPhotogate || name == kSensorIDRotaryMotion ||
                        name == kSensorIDRadiationMonitor || name == kSensorIDStudentRadiationMonitor ||
                        name == kSensorIDDropCounter;
    }
    if (record.m_collectionMode == GCollectionRecord::kModeDigitalEvents || digitalEvents)
        return kTessaroHandlerDigitalRT;
    if (record.m_collectionMode == GCollectionRecord::kModeTime) {
        const double period =
            std::max(record.m_deltaT, GetShortestSamplePeriod(record.m_maxDuration, record.m_bSampleAtZero,
                                                              record.m_bTriggerEnabled));
        if (period < kFastSamplingLimit)
            return kTessaroHandlerNRT;
    }
    return kind;
}

std::wstring GKDXTessaroSource::GetChannelFullName(int32_t channel) const {
    return GetTessaroChannelFullName(channel);
}

std::wstring GKDXTessaroSource::GetChannelShortName(int32_t channel) const {
    return GetTessaroChannelShortName(channel);
}
