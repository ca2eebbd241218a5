// The older interface's handler base: its input stream, the mode switches, packing, undersampling and
// the sensors by type.
#include "collect/multichannel/GKDXCollectHandlerTessaro.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXSource.h"
#include "collect/framework/GOffThreadExchange.h"
#include "collect/multichannel/GKDXInputStream.h"
#include "collect/multichannel/GKDXTessaroNRTBinaryInputStream.h"
#include "collect/multichannel/GKDXTessaroRTBinaryInputStream.h"
#include "collect/multichannel/GKDXTessaroSource.h"
#include "collect/multichannel/GKDXTessaroTextInputStream.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/KDXSensorIDNames.h"
#include "collect/sensors/SSensorRecord.h"
#include "core/GKRXThread.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "devices/GDeviceIO.h"
#include "devices/GPortRef.h"
#include "devices/GTessaroCommon.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Keeps the interface, the device I/O object and the input stream in the same data format for the
// older interface's collect handlers. ResetInputStream makes the stream and records the mode; the
// mode switches then tell the device I/O what to expect and turn the interface's binary output on
// or off. Sensor counts by type, taken afresh from the brain, decide whether motion detectors are
// undersampled. PrepareTessaroRun holds the checks a handler's own PrepareForStart makes first.
// Live readouts wait for the wake-up and for the end of a cycle through GOffThreadExchange.
const char* const kHandlerFile = "GKDXCollectHandlerTessaro";
constexpr int32_t kMotionDetectorType = 6;
constexpr int32_t kPhotogateType = 7;
constexpr int32_t kFirstCountedType = 2;
// Motion detectors keep up with 31 samples a second; faster runs undersample them.
constexpr double kMotionDetectorRate = 31.0;
constexpr int32_t kMaxUndersampleFactor = 1024;
// How long the wake-up before live readouts and the end of a live cycle may take at most (the
// progress bar's length while they are waited for).
constexpr int32_t kLiveStartExpectedMS = 200;
constexpr int32_t kLiveCycleExpectedMS = 1500;

} // namespace

GKDXCollectHandlerTessaro::GKDXCollectHandlerTessaro(GKDXSource* source) : GKDXCollectHandler(source) {}

GKDXCollectHandlerTessaro::~GKDXCollectHandlerTessaro() {
    // The worker reads the stream: it ends before the stream goes, a live cycle cut short.
    fLiveEnding = true;
    StopRetrievalThread();
    fStream.reset();
}

std::wstring GKDXCollectHandlerTessaro::CheckConfigForCollect(const GCollectionRecord& record) {
    return CheckDigitalConfigForCollect(record);
}

// SetRealTimeBetweenSamples must have run first. With averaging the value is the device's period,
// not the time between points: in the real-time handler, points 0.1 s apart averaged from 10
// readings give 0.01.
double GKDXCollectHandlerTessaro::GetRealDeltaT() {
    Assert(fRealTimeBetweenSamples > 0.0, kHandlerFile, "GetRealDeltaT", __LINE__,
           L"The real time between samples is not set");
    return fRealTimeBetweenSamples;
}

bool GKDXCollectHandlerTessaro::NeedsSettingsRestart() const {
    return true;
}

bool GKDXCollectHandlerTessaro::StartLiveReadouts() {
    GKDXSource* source = GetSource();
    if (!IsDeviceReadyForIO() || IsCollecting() || IsLive())
        return false;
    auto wake = [this, source] {
        if (auto* tessaro = dynamic_cast<GKDXTessaroSource*>(source))
            tessaro->SendBareCommand();
        else
            source->KDXCommandToInterface(kTessaroBareCommand, 0);
        SendDeviceMessage(kMsgDeviceIOSubPacketMode, nullptr);
        EnterTextMode();
        return 0;
    };
    // On a serial line the bare command's pause passes off the GUI thread.
    GOffThreadExchange::RunOnSerialLine(source->GetDeviceIO(), wake, source->GetPortRef().GetDisplayName(),
                                        kLiveStartExpectedMS);
    fLiveEnding = false;
    return GKDXCollectHandler::StartLiveReadouts();
}

// Ends live readouts in two steps: it flags the end and waits until the worker has run out, then
// lets the base clean up. When nothing is live or the call is not on the GUI thread, the wait is
// left out and the base's stop runs directly.
void GKDXCollectHandlerTessaro::StopLiveReadouts() {
    GKRXThread* thread = GetThread();
    GKDXSource* source = GetSource();
    if (IsLive() && thread != nullptr && source != nullptr && GOffThreadExchange::IsOnGUIThread()) {
        fLiveEnding = true;
        // A second stop can arrive while the first still waits. It waits as well but returns
        // before the base's stop, which is left to the first call.
        const bool first = !fWaitingForLiveEnd;
        fWaitingForLiveEnd = true;
        // The thread object stays until the first stop has waited: only that one reaps it.
        auto ended = [thread] {
            while (thread->IsAlive())
                OSSleepMilliseconds(1);
            return 0;
        };
        GOffThreadExchange::RunOnSerialLine(source->GetDeviceIO(), ended,
                                            source->GetPortRef().GetDisplayName(), kLiveCycleExpectedMS);
        if (!first)
            return;
        fWaitingForLiveEnd = false;
    }
    GKDXCollectHandler::StopLiveReadouts();
    fLiveEnding = false;
}

// ---- Modes.

int32_t GKDXCollectHandlerTessaro::CountInputChannels() {
    const GKDXBrain* brain = FindKDXBrain();
    if (brain == nullptr || GetSource() == nullptr)
        return 0;
    return static_cast<int32_t>(
        brain->GetSensorPtrVector(GKDXBrain::kSensorsInput, GetSource()->GetID()).size());
}

void GKDXCollectHandlerTessaro::EnterTextMode() {
    if (GetSource() == nullptr)
        return;
    // The interface is switched first and the device I/O second, the reverse of the two binary
    // modes, where the device I/O is set before the interface is told to send binary data.
    GetSource()->KDXCommandToInterface(kTessaroBinaryOutputOff, 0);
    bool textMode = true;
    SendDeviceMessage(kMsgDeviceIOModeFlag, &textMode);
}

void GKDXCollectHandlerTessaro::EnterRealTimeBinaryMode(int32_t count) {
    GKDXSource* source = GetSource();
    if (source == nullptr)
        return;
    if (source->GetDeviceIO() != nullptr) {
        bool textMode = false;
        SendDeviceMessage(kMsgDeviceIOModeFlag, &textMode);
        int32_t valuesPerRecord = 1;
        SendDeviceMessage(kMsgDeviceIOSubPacketValues, &valuesPerRecord);
        // Two bytes per value, computed in 64 bits so that doubling cannot overflow. 100 values
        // give 200 bytes; 20000 would give 40000 and are capped at 32767, the most the int16_t
        // message value holds. A count of 0 or less takes the other branch.
        const int64_t bytes = 2 * static_cast<int64_t>(count);
        if (bytes > 1) {
            auto expected =
                static_cast<int16_t>(std::min<int64_t>(bytes, std::numeric_limits<int16_t>::max()));
            SendDeviceMessage(kMsgDeviceIOExpectSubPackets, &expected);
        } else {
            SendDeviceMessage(kMsgDeviceIOIgnoreSubPackets, nullptr);
        }
        bool subPackets = false;
        SendDeviceMessage(kMsgDeviceIOSubPacketMode, &subPackets);
    }
    source->KDXCommandToInterface(kTessaroBinaryOutputOn, 0);
}

// Needs a binary stream that already knows its sensors, because the record size is read from it
// here: the real-time handler calls ResetInputStream and ConfigureForSensors first.
void GKDXCollectHandlerTessaro::EnterRecordBinaryMode() {
    GKDXSource* source = GetSource();
    if (source == nullptr)
        return;
    if (source->GetDeviceIO() != nullptr) {
        Assert(fBinaryMode, kHandlerFile, "EnterRecordBinaryMode", __LINE__,
               L"The handler is not in binary mode");
        bool textMode = false;
        SendDeviceMessage(kMsgDeviceIOModeFlag, &textMode);
        const GKDXTessaroBinaryInputStream* stream =
            dynamic_cast<GKDXTessaroBinaryInputStream*>(fStream.get());
        const uint32_t recordSize = stream != nullptr ? stream->GetRecordSize() : 0;
        // A record is 4 bytes plus 2 per value, so 10 bytes hold 3 values. The test for 4 keeps
        // the unsigned subtraction from wrapping when there is no binary stream and the size is 0.
        int32_t valuesPerRecord = recordSize >= 4 ? static_cast<int32_t>((recordSize - 4) / 2) : 0;
        SendDeviceMessage(kMsgDeviceIOSubPacketValues, &valuesPerRecord);
        auto expected =
            static_cast<int16_t>(std::min<uint32_t>(recordSize, std::numeric_limits<int16_t>::max()));
        SendDeviceMessage(kMsgDeviceIOExpectSubPackets, &expected);
        bool subPackets = true;
        SendDeviceMessage(kMsgDeviceIOSubPacketMode, &subPackets);
    }
    source->KDXCommandToInterface(kTessaroBinaryOutputOn, 0);
}

// ---- The input stream.

int32_t GKDXCollectHandlerTessaro::ResetInputStream(bool binary, bool nonRealTime) {
    Assert(!nonRealTime || binary, kHandlerFile, "ResetInputStream", __LINE__,
           L"A non-real-time stream is a binary stream");
    // The old stream goes here, so pointers taken from the getters below dangle afterwards and the
    // worker must not be reading it. The two mode flags follow the new stream's type and are what
    // the getters assert.
    fStream.reset();
    fBinaryMode = binary;
    fNonRealTimeBinary = binary && nonRealTime;
    if (!binary)
        fStream = std::make_unique<GKDXTessaroTextInputStream>(GetSource());
    else if (fNonRealTimeBinary)
        fStream = std::make_unique<GKDXTessaroNRTBinaryInputStream>(GetSource());
    else
        fStream = std::make_unique<GKDXTessaroRTBinaryInputStream>(GetSource());
    fStream->Reset();
    return 0;
}

GKDXTessaroBinaryInputStream* GKDXCollectHandlerTessaro::GetBinaryInputStream() const {
    Assert(fBinaryMode, kHandlerFile, "GetBinaryInputStream", __LINE__, L"The handler is not in binary mode");
    return dynamic_cast<GKDXTessaroBinaryInputStream*>(fStream.get());
}

GKDXTessaroNRTBinaryInputStream* GKDXCollectHandlerTessaro::GetNRTBinaryInputStream() const {
    Assert(fNonRealTimeBinary, kHandlerFile, "GetNRTBinaryInputStream", __LINE__,
           L"The handler is not in non-real-time binary mode");
    return dynamic_cast<GKDXTessaroNRTBinaryInputStream*>(fStream.get());
}

// ---- Sensors by type.

void GKDXCollectHandlerTessaro::CountProbeTypes(ProbeTypeCounts* counts) const {
    if (counts == nullptr)
        return;
    // Zeroed before the returns below, so without a brain or source every count reads 0.
    // HasOnlyDigitalProbes and HasNoAnalogOrMotionProbes then answer true.
    counts->fill(0);
    const GKDXBrain* brain = FindKDXBrain();
    if (brain == nullptr) {
        Assert(false, kHandlerFile, "CountProbeTypes", __LINE__, L"No data-collection brain");
        return;
    }
    if (GetSource() == nullptr)
        return;
    for (const GKDXSensor* sensor : brain->GetSensorPtrVector(GKDXBrain::kSensorsAll, GetSource()->GetID())) {
        const int32_t type = sensor->GetSensorType();
        if (type >= 0 && type < kProbeTypeCount)
            ++(*counts)[static_cast<size_t>(type)];
    }
}

int32_t GKDXCollectHandlerTessaro::GetProbeTypeCount(int32_t sensorType) const {
    if (sensorType < 0 || sensorType >= kProbeTypeCount)
        return 0;
    ProbeTypeCounts counts{};
    CountProbeTypes(&counts);
    return counts[static_cast<size_t>(sensorType)];
}

bool GKDXCollectHandlerTessaro::HasProbeType(int32_t sensorType) const {
    return GetProbeTypeCount(sensorType) != 0;
}

// Types 0 and 1 are not looked at: a source with only those has no other probe types.
bool GKDXCollectHandlerTessaro::HasOtherProbeTypes(int32_t sensorType) const {
    ProbeTypeCounts counts{};
    CountProbeTypes(&counts);
    for (int32_t type = kFirstCountedType; type < kProbeTypeCount; ++type)
        if (type != sensorType && counts[static_cast<size_t>(type)] != 0)
            return true;
    return false;
}

// True also when no sensor of type 2 or above is present, because nothing then contradicts it.
bool GKDXCollectHandlerTessaro::HasOnlyDigitalProbes() const {
    ProbeTypeCounts counts{};
    CountProbeTypes(&counts);
    for (int32_t type = kFirstCountedType; type < kProbeTypeCount; ++type)
        if (counts[static_cast<size_t>(type)] != 0 && !GetTessaroOperationFlagD(type))
            return false;
    return true;
}

bool GKDXCollectHandlerTessaro::HasNoAnalogOrMotionProbes() const {
    ProbeTypeCounts counts{};
    CountProbeTypes(&counts);
    return counts[2] == 0 && counts[3] == 0 && counts[kMotionDetectorType] == 0;
}

bool GKDXCollectHandlerTessaro::CollectsNonPhotogateProbes() const {
    const GKDXBrain* brain = FindKDXBrain();
    return brain != nullptr && brain->CollectsTime() && HasOtherProbeTypes(kPhotogateType);
}

bool GKDXCollectHandlerTessaro::IsNonRealTimeDigitalChannel(int32_t channel) const {
    const GKDXBrain* brain = FindKDXBrain();
    if (brain == nullptr || GetSource() == nullptr)
        return false;
    const GKDXSensor* sensor = brain->GetSensorForChannelIndex(GetSource()->GetID(), channel);
    return sensor != nullptr && sensor->GetSensorRecord().m_ChannelKind == kChannelKindDigitalIn &&
           GetTessaroOperationFlagB(sensor->GetSensorType());
}

// ---- Packing and undersampling.

int32_t GKDXCollectHandlerTessaro::ConvertDeltaTToPacking(double deltaT) {
    if (!(deltaT > 0.0)) {
        Assert(false, kHandlerFile, "ConvertDeltaTToPacking", __LINE__, L"A time between samples above 0");
        return 1;
    }
    // Faster runs pack more: 0.05 s is 20 a second and gives 1, 0.02 s gives 50 and 2, 0.015 s
    // gives 66 and 3, 0.01 s gives 100 and 4.
    const double rate = std::floor(1.0 / deltaT);
    if (rate >= 80.0)
        return 4;
    if (rate >= 60.0)
        return 3;
    if (rate >= 40.0)
        return 2;
    return 1;
}

// True only when a packing command was passed to the source. Packing 1 needs no command, and
// fPacking falls back to 1 when none could be sent, so the field does not claim a packing the
// interface was not told about.
bool GKDXCollectHandlerTessaro::SetPackingForDeltaT(double deltaT) {
    fPacking = ConvertDeltaTToPacking(deltaT);
    if (fPacking < 1 || fPacking > 4) {
        fPacking = 1;
        return false;
    }
    if (fPacking == 1)
        return false;
    const std::string command = MakeBinaryModeWithPackingCmd(fPacking);
    if (command.empty() || GetSource() == nullptr) {
        fPacking = 1;
        return false;
    }
    GetSource()->KDXCommandToInterface(command, 0);
    return fPacking > 1;
}

// Undersampling applies when motion detectors share a run with sensors of type 2 or 3 and the run
// is faster than 31 samples a second. The early returns leave *factor untouched, and a factor of 1
// is written yet answered with false, so callers must go by the result.
bool GKDXCollectHandlerTessaro::GetMotionUndersampleFactor(double deltaT, int32_t* factor) const {
    ProbeTypeCounts counts{};
    CountProbeTypes(&counts);
    if (IsLiveActive() || counts[kMotionDetectorType] == 0 || (counts[2] == 0 && counts[3] == 0))
        return false;
    if (!(deltaT > 0.0) || !(deltaT < 1.0 / kMotionDetectorRate))
        return false;
    const double rate = 1.0 / deltaT;
    // Rounds the division up for whole rates: 100 a second gives floor(130 / 31) = 4, so a
    // detector runs at 25 a second, and 32 already gives 2. The quotient is capped while still a
    // double, since a tiny deltaT could give one too large for an int32_t.
    const double wanted = std::floor((rate + kMotionDetectorRate - 1.0) / kMotionDetectorRate);
    // The interface takes factors up to 1024.
    const auto chosen = static_cast<int32_t>(std::min(wanted, static_cast<double>(kMaxUndersampleFactor)));
    if (factor != nullptr)
        *factor = chosen;
    return chosen > 1;
}

// Tells the interface only. The stream has to learn the same factor through
// ConfigureStreamForCrashMode, and the real-time handler's PrepareForStart passes it to both.
void GKDXCollectHandlerTessaro::SetMotionDetectorUndersample(int32_t factor) {
    const GKDXBrain* brain = FindKDXBrain();
    GKDXSource* source = GetSource();
    if (brain == nullptr || source == nullptr)
        return;
    for (const GKDXSensor* sensor : brain->GetSensorPtrVector(kSensorIDMotionDetector, source->GetID()))
        source->SetMotionDetectorUndersample(sensor->GetChannelIndex(), factor);
}

void GKDXCollectHandlerTessaro::ConfigureStreamForCrashMode(GKDXTessaroBinaryInputStream* stream,
                                                            int32_t factor) {
    if (stream == nullptr) {
        Assert(false, kHandlerFile, "ConfigureStreamForCrashMode", __LINE__, L"No input stream");
        return;
    }
    // The converters must exist already, so this follows ConfigureForSensors. The factor is raised
    // to at least 1 before the cast, because a negative one would turn into a huge unsigned value.
    stream->WrapConvertersOfType(kMotionDetectorType, static_cast<uint32_t>(std::max(factor, 1)));
}

// ---- Device.

bool GKDXCollectHandlerTessaro::IsDeviceReadyForIO() const {
    const GKDXSource* source = GetSource();
    return source != nullptr && source->GetPortType() != GPortRef::kPortOffline &&
           source->GetDeviceIO() != nullptr && source->GetDeviceIO()->IsOpen();
}

// Gives -1 without a source or device, which lets callers such as EnterTextMode send without
// checking for a device; otherwise the result is the device's own answer.
int32_t GKDXCollectHandlerTessaro::SendDeviceMessage(int32_t messageID, void* data) {
    GDeviceIO* device = GetSource() != nullptr ? GetSource()->GetDeviceIO() : nullptr;
    return device != nullptr ? device->Message(messageID, data) : -1;
}

// The device is checked before the base prepares anything. Use tessaro and brain only after a
// result of 0, since a failure may leave one of them set. The file argument labels the assertion
// with the calling handler.
int32_t GKDXCollectHandlerTessaro::PrepareTessaroRun(const char* file, GKDXTessaroSource*& tessaro,
                                                     GKDXBrain*& brain) {
    tessaro = nullptr;
    brain = nullptr;
    GKDXSource* source = GetSource();
    if (source == nullptr || source->GetDeviceIO() == nullptr || !IsDeviceReadyForIO())
        return -1;
    // The qualified name calls this class's version directly. A plain call would go by virtual
    // dispatch to the derived PrepareForStart, which calls this method, and the two would recurse
    // without end.
    if (GKDXCollectHandlerTessaro::PrepareForStart() != 0)
        return -1;
    tessaro = dynamic_cast<GKDXTessaroSource*>(source);
    brain = FindKDXBrain();
    if (tessaro == nullptr || brain == nullptr) {
        Assert(false, file, "PrepareForStart", __LINE__, L"An older interface's source in a brain");
        return -1;
    }
    return 0;
}
