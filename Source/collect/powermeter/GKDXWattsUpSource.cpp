// The power-meter source: construction, document element, collect handler, channels and their
// sensors, sample periods, live readings and the free meters' ports.
#include "collect/powermeter/GKDXWattsUpSource.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GOffThreadExchange.h"
#include "collect/powermeter/GKDXCollectHandlerWattsUp.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/StLowerBroadcastLevel.h"
#include "devices/GFTDISerialDevice.h"
#include "devices/GPortRef.h"
#include "devices/GSerialDevice.h"
#include "devices/GUSBDevices.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {
const char* const kSourceFile = "GKDXWattsUpSource";

// One row per channel 1 to 4: the sensor, the quantity's place in the meter's report, the setting
// that switches the channel on at the start.
struct SMeterChannel {
    const wchar_t* sensorIDName;
    // Zero-based place among the 18 quantities of the meter's selection command. The selection
    // reply carries three fields ahead of them, so place 17 is read from field 20 in
    // ReadChannelSelection.
    int32_t reportValue;
    const wchar_t* defaultKey;
};
// Row n belongs to channel n + 1. The same order holds for fActive, for the arguments of
// SendChannelSelection and for the switch in QueryForLiveData, so a row moved here has to move in
// all of them.
const SMeterChannel kMeterChannels[GKDXWattsUpSource::kChannels] = {
    {L"WU_W", 0, L"IDSX_WU_DEFAULT_WATTS"},
    {L"WU_V", 1, L"IDSX_WU_DEFAULT_VOLTS"},
    {L"WU_A", 2, L"IDSX_WU_DEFAULT_AMPS"},
    {L"WU_VA", 17, L"IDSX_WU_DEFAULT_VOLTAMPS"},
};

// Guards the table lookups: channels count from 1, and channel - kFirstChannel is a valid row only
// when this is true.
bool IsChannelNumber(int32_t channel) {
    return channel >= GKDXWattsUpSource::kFirstChannel && channel <= GKDXWattsUpSource::kLastChannel;
}

// Without a brain no port counts as in use, so the port list can still be built.
bool IsMeterPortInUse(const std::wstring& name) {
    const GKDXBrain* brain = FindKDXBrain();
    return brain != nullptr && brain->IsPortNameInUse(name);
}
} // namespace

GKDXWattsUpSource::GKDXWattsUpSource(GStdObject* parent)
    : GKDXSource(kTypeSourceKDXWattsUp, parent),
      fInfoText(GetStringByKey(L"IDSX_WU_NO_DEVICE_CONNECTED_INFO_TXT")) {
    // Only the exact text "on" switches a channel on; any other text leaves it off.
    for (size_t i = 0; i < kChannels; ++i)
        fActive[i] = GetStringByKey(kMeterChannels[i].defaultKey) == L"on";
}

// The deletion cannot be left to the base class: its destructor runs after this class's members,
// the queues and their lock among them, are already destroyed.
GKDXWattsUpSource::~GKDXWattsUpSource() {
    // The workers use the queues: they end before the queues go.
    DeleteCollectHandlers();
}

// ---- Document element.

void GKDXWattsUpSource::WriteToXKDXStream(std::wostream& out) {
    WriteStartTag(out, kTagKDXWattsUpSource, true);
    GKDXSource::WriteToXKDXStream(out);
    WriteEndTag(out, kTagKDXWattsUpSource, true);
}

bool GKDXWattsUpSource::ProcessTag(GFileIO& reader, int32_t tag) {
    // Reading the element changes nothing that others must hear of.
    StLowerBroadcastLevel quiet(this);
    return GKDXSource::ProcessTag(reader, tag);
}

// ---- Device.

bool GKDXWattsUpSource::InitDevice(const GPortRef& port) {
    SetPortRef(port);
    // The previous device goes before the new port is judged, so a false answer leaves the source
    // without a device rather than with the old one.
    DeleteDevice();
    if (port.GetPortType() == GPortRef::kPortOffline || port.GetLocation().empty())
        return false;
    m_deviceIO = std::make_unique<GSerialDevice>(kBaudRate);
    return true;
}

void GKDXWattsUpSource::ConfigureSerialDevice(GDeviceIO* device) {
    // The cast gives null for a null device as well as for one of another type, so both end in the
    // trace below.
    auto* serial = dynamic_cast<GSerialDevice*>(device);
    if (serial == nullptr) {
        Trace(L"The power meter needs a serial line", kSourceFile, "ConfigureSerialDevice", __LINE__);
        return;
    }
    // The line's own read buffer is the system's; the meter's set-up is its speed and time-out.
    serial->SetReadTimeout(kIOTimeoutMS);
    if (serial->SetBaudRate(kBaudRate) != 0)
        Trace(L"The serial line refused the power meter's speed", kSourceFile, "ConfigureSerialDevice",
              __LINE__);
}

void GKDXWattsUpSource::GetUnusedPorts(bool asMenuText, std::vector<std::wstring>* names,
                                       std::vector<int32_t>* kinds) {
    if (!Assert(names != nullptr, kSourceFile, "GetUnusedPorts", __LINE__, L""))
        return;
    // Emptied before the search, so a caller that finds no meter gets empty lists and not those of
    // its last call.
    names->clear();
    if (kinds != nullptr)
        kinds->clear();
    const std::wstring tessaro = GetStringByKey(L"IDSX_TESSARO_USB");
    const std::vector<std::wstring> ports = OSGetPortNames();
    // A meter plugged in since the last listing is known only once its adapter has been asked.
    GOffThreadExchange::IdentifyNewUSBSerialAdapters(ports);
    for (const std::wstring& name : ports) {
        if (IdentifyUSBSerialDevice(name) != kUSBSerialPowerMeter)
            continue;
        // The empty test is needed because find() reports an empty text at position 0 of every
        // name, which would drop every port from the list.
        if (IsMeterPortInUse(name) || (!tessaro.empty() && name.find(tessaro) != std::wstring::npos))
            continue;
        names->push_back(asMenuText ? GetStringByKey(L"IDSX_TYPE_NAME_SOURCE_KDX_WATTSUP") : name);
        // Added only together with a name, which keeps the two lists parallel: kinds[n] describes
        // names[n].
        if (kinds != nullptr)
            kinds->push_back(kUSBSerialPortKind);
    }
}

// ---- Collect handler and sensors.

void GKDXWattsUpSource::KDXCreateCollectHandler() {
    // Data generation stops before the handlers are deleted, and the old handlers go before the
    // new one is added, so the source never holds two generations of them.
    StopDataGeneration();
    DeleteCollectHandlers();
    KDXAddCollectHandler(std::make_unique<GKDXCollectHandlerWattsUp>(this));
}

void GKDXWattsUpSource::ConnectIdentifiedSensors() {
    GKDXBrain* brain = FindKDXBrain();
    if (brain == nullptr)
        return;
    for (int32_t channel = kFirstChannel; channel <= kLastChannel; ++channel) {
        const std::wstring name = GetSensorIDNameFromChannelIndex(channel);
        if (IsChannelActive(channel) && !name.empty())
            brain->ConnectSensorToChannel(GetID(), channel, name, 0, false);
    }
}

int32_t GKDXWattsUpSource::KDXStartLiveReadouts() {
    // Set before the base class starts the readouts, so that the first QueryForLiveData already
    // finds it and sends the selection.
    fSelectionPending = true;
    return GKDXSource::KDXStartLiveReadouts();
}

void GKDXWattsUpSource::KDXStopLiveReadouts() {
    GKDXSource::KDXStopLiveReadouts();
}

int32_t GKDXWattsUpSource::KDXZeroSensors(const std::vector<int32_t>& /*channels*/) {
    return 0;
}

void GKDXWattsUpSource::FullIdentifyAllChannels(std::vector<SAutoIDValue>* values) {
    AutoIDAll(values, false);
}

void GKDXWattsUpSource::AutoIDAllChannels(std::vector<SAutoIDValue>* values) {
    AutoIDAll(values, true);
}

void GKDXWattsUpSource::AutoIDAll(std::vector<SAutoIDValue>* values, bool activeOnly) {
    if (!Assert(values != nullptr, kSourceFile, "AutoIDAll", __LINE__, L""))
        return;
    values->clear();
    for (int32_t channel = kFirstChannel; channel <= kLastChannel; ++channel) {
        if (activeOnly && !IsChannelActive(channel))
            continue;
        SAutoIDValue value;
        value.m_channel = channel;
        value.m_sensorIDName = GetSensorIDNameFromChannelIndex(channel);
        // The answer needs no check: the loop stays within channels 1 to 4, for which the number
        // is always filled in.
        QueryChannelForID(channel, &value.m_autoID);
        values->push_back(value);
    }
}

bool GKDXWattsUpSource::QueryChannelForID(int32_t channel, int32_t* autoID) {
    if (autoID != nullptr && IsChannelNumber(channel))
        *autoID = kAutoIDBase + kMeterChannels[channel - kFirstChannel].reportValue;
    return true;
}

void GKDXWattsUpSource::SensorRemovedFromChannel(int32_t channel) {
    // Sending is asked for here, but SetChannel leaves the write out when the meter already took
    // the same selection.
    DeactivateChannel(channel, true);
}

void GKDXWattsUpSource::UpdateChannelsInUse() {
    const GKDXBrain* brain = FindKDXBrain();
    if (brain == nullptr)
        return;
    // All four channels are looked up before any flag changes, because the case of no sensor at
    // all must leave the flags alone. With sensors on channels 1 and 3 only, watts and amps end up
    // on, volts and volt-amps off.
    std::array<bool, kChannels> held{};
    for (int32_t channel = kFirstChannel; channel <= kLastChannel; ++channel)
        held[static_cast<size_t>(channel - kFirstChannel)] =
            brain->GetSensorForChannelIndex(GetID(), channel) != nullptr;
    if (std::none_of(held.begin(), held.end(), [](bool on) { return on; }))
        return;
    // The selection goes to the meter before its next live reading.
    for (int32_t channel = kFirstChannel; channel <= kLastChannel; ++channel)
        SetChannel(channel, held[static_cast<size_t>(channel - kFirstChannel)], false, "UpdateChannelsInUse");
}

std::wstring GKDXWattsUpSource::GetSensorIDNameFromChannelIndex(int32_t channel) {
    if (!Assert(IsChannelNumber(channel), kSourceFile, "GetSensorIDNameFromChannelIndex", __LINE__, L""))
        return std::wstring();
    return kMeterChannels[channel - kFirstChannel].sensorIDName;
}

// ---- Sample periods.

double GKDXWattsUpSource::GetShortestSamplePeriod(double /*duration*/, bool /*sampleAtZero*/,
                                                  bool /*triggered*/) const {
    return 1.0;
}

double GKDXWattsUpSource::GetRealSamplePeriod(const GCollectionRecord& record) const {
    const double shortest = GetShortestSamplePeriod(0.0, false, false);
    // The settings come from documents and the user: a period that is no number is the shortest,
    // and one beyond what the interval command carries is held there.
    const double period = std::ceil(record.m_deltaT);
    // Written as a negation so that NaN, which fails every comparison, also gives the shortest
    // period. After rounding up, 0.2 gives 1, 2.3 gives 3, and 1e12 is held at 2147483647.
    if (!(period >= shortest))
        return shortest;
    return std::min(period, static_cast<double>(std::numeric_limits<int32_t>::max()));
}

// ---- Channels.

size_t GKDXWattsUpSource::ChannelIndex(int32_t channel, const char* function) {
    // The caller's name is passed in so that the trace points to the public method. kChannels is
    // the answer for a bad channel, one past the last index, and callers must test for it before
    // indexing.
    if (!Assert(IsChannelNumber(channel), kSourceFile, function, __LINE__, L"operator[]"))
        return kChannels;
    return static_cast<size_t>(channel - kFirstChannel);
}

bool GKDXWattsUpSource::IsChannelActive(int32_t channel) const {
    const size_t index = ChannelIndex(channel, "IsChannelActive");
    return index < kChannels && fActive[index].load();
}

bool GKDXWattsUpSource::SetChannel(int32_t channel, bool on, bool send, const char* function) {
    const size_t index = ChannelIndex(channel, function);
    if (index >= kChannels)
        return false;
    // The flag changes before any write, since the selection sent below is built from the flags.
    fActive[index] = on;
    // A change made without sending leaves fSelectionConfirmed as it was. That is why the test
    // below also compares the bits: watts and amps on give 1 + 4 = 5, which must equal the
    // selection last written.
    if (!send)
        return true;
    // Removing a channel's sensor after the window switched the channel off asks again: the meter
    // has the selection already.
    if (fSelectionConfirmed &&
        fSentSelection == SelectionBits(fActive[0], fActive[1], fActive[2], fActive[3]))
        return true;
    // The command carries the whole selection, so all four flags go out even when one changed.
    return SendChannelSelection(fActive[0], fActive[1], fActive[2], fActive[3]);
}

bool GKDXWattsUpSource::ActivateChannel(int32_t channel, bool send) {
    return SetChannel(channel, true, send, "ActivateChannel");
}

bool GKDXWattsUpSource::DeactivateChannel(int32_t channel, bool send) {
    return SetChannel(channel, false, send, "DeactivateChannel");
}

// ---- Live readings.

void GKDXWattsUpSource::TakeLiveReadings() {
    // Input is read first so that reports just arrived are in the queue. The loop then empties it
    // and keeps the newest; with nothing queued, fLatest stays as it was.
    ReadMeterInput();
    SWattsUpReading reading;
    while (TakeOldestReading(&reading))
        fLatest = reading;
}

bool GKDXWattsUpSource::QueryForLiveData(int32_t channel, double* value) {
    if (IsTroubleReported())
        return false;
    // Whichever channel is asked first sends for all four: the selection, then the 1 s report
    // interval.
    if (fSelectionPending) {
        SendChannelSelection(fActive[0], fActive[1], fActive[2], fActive[3]);
        SendLoggingModeE(1);
        fSelectionPending = false;
    }
    TakeLiveReadings();
    // Tested only after the readings were taken, so a call without an output or with another
    // channel still empties the queue.
    if (value == nullptr || !IsChannelNumber(channel))
        return true;
    switch (channel) {
    case 1:
        *value = fLatest.m_watts;
        break;
    case 2:
        *value = fLatest.m_volts;
        break;
    case 3:
        *value = fLatest.m_amps;
        break;
    // Only channel 4 gets here, as the range was checked above.
    default:
        *value = fLatest.m_voltAmps;
        break;
    }
    // True does not mean a new report came: between reports the latest values are answered again.
    // One report serves all four channels this way, although the first query takes it out of the
    // queue.
    return true;
}
