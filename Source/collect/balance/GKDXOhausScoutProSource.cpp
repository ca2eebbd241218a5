// The balance source: construction, document element, port and transport, collect handler, channel
// and sample-period answers.
#include "collect/balance/GKDXOhausScoutProSource.h"

#include "collect/balance/GKDXCollectHandlerOhausScoutPro.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GOffThreadExchange.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "collect/sensors/KDXSensorIDNames.h"
#include "collect/sensors/SSensorRecord.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "core/StLowerBroadcastLevel.h"
#include "devices/GDeviceIO.h"
#include "devices/GFTDISerialDevice.h"
#include "devices/GSerialDevice.h"
#include "devices/GUSBDevices.h"

#include <algorithm>
#include <cmath>

namespace {

const char* const kSourceFile = "GKDXOhausScoutProSource";
constexpr double kShortestPeriod = 1.0;
constexpr double kDefaultSynchronizationMS = 500.0;
constexpr double kMaxSynchronizationMS = 60000.0;

bool IsPortInUse(const std::wstring& name) {
    const GKDXBrain* brain = FindKDXBrain();
    return brain != nullptr && brain->IsPortNameInUse(name);
}

} // namespace

GKDXOhausScoutProSource::GKDXOhausScoutProSource(GStdObject* parent)
    : GKDXSource(kTypeSourceKDXOhausScoutPro, parent), fSensorIDName(kSensorIDBalance) {
    SetVersion(-1.0, std::wstring());
}

GKDXOhausScoutProSource::~GKDXOhausScoutProSource() {
    // The collect worker reads through this source: it ends before the source's members go.
    DeleteCollectHandlers();
}

// ---- Document element.

void GKDXOhausScoutProSource::WriteToXKDXStream(std::wostream& out) {
    WriteStartTag(out, kTagKDXOhausScoutProSource, true);
    GKDXSource::WriteToXKDXStream(out);
    WriteEndTag(out, kTagKDXOhausScoutProSource, true);
}

bool GKDXOhausScoutProSource::ProcessTag(GFileIO& reader, int32_t tag) {
    // Reading the element changes nothing that others must hear of.
    StLowerBroadcastLevel quiet(this);
    return GKDXSource::ProcessTag(reader, tag);
}

// ---- Port and transport.

void GKDXOhausScoutProSource::GetUnusedPorts(std::vector<std::wstring>* names, std::vector<int32_t>* kinds) {
    if (!Assert(names != nullptr, kSourceFile, "GetUnusedPorts", __LINE__, L""))
        return;
    names->clear();
    if (kinds != nullptr)
        kinds->clear();
    const std::vector<std::wstring> ports = OSGetPortNames();
    // A newly plugged adapter is told apart first, so that it is never offered as a plain port.
    GOffThreadExchange::IdentifyNewUSBSerialAdapters(ports);
    for (const std::wstring& name : ports) {
        // A USB-serial adapter is listed by what it holds, below, once that is known; one that
        // refused to open (another program holds it) is listed as a plain port meanwhile, as the
        // other families list it, so that choosing it tells the refusal.
        if (IdentifyUSBSerialDevice(name) != kUSBSerialUnknown || IsPortInUse(name) ||
            GOffThreadExchange::IsUSBSerialAdapterBeingAsked(name))
            continue;
        names->push_back(name);
        if (kinds != nullptr)
            kinds->push_back(kSerialPortKind);
    }
    for (const std::wstring& name : ports) {
        if (IdentifyUSBSerialDevice(name) != kUSBSerialBalance || IsPortInUse(name))
            continue;
        names->push_back(name);
        if (kinds != nullptr)
            kinds->push_back(kUSBAdapterKind);
    }
}

bool GKDXOhausScoutProSource::InitDevice(const GPortRef& port) {
    SetPortRef(port);
    DeleteDevice();
    if (port.GetPortType() == GPortRef::kPortOffline || port.GetLocation().empty())
        return true;
    switch (port.GetPortType()) {
    case GPortRef::kPortUSB:
        m_deviceIO = std::make_unique<GFTDISerialDevice>(kBaudRate);
        break;
    case GPortRef::kPortSerial:
        m_deviceIO = std::make_unique<GSerialDevice>(kBaudRate);
        break;
    default:
        Trace(L"A balance takes no port of this type", kSourceFile, "InitDevice", __LINE__);
        break;
    }
    return true;
}

void GKDXOhausScoutProSource::ConfigureSerialDevice(GDeviceIO* device) {
    // An adapter is a serial line too; both are set up alike.
    auto* serial = dynamic_cast<GSerialDevice*>(device);
    if (serial == nullptr)
        return;
    // The line reads take their own time-outs.
    serial->SetReadTimeout(0);
    if (serial->SetBaudRate(kBaudRate) != 0)
        Trace(L"The serial line refused the balance's speed", kSourceFile, "ConfigureSerialDevice", __LINE__);
    serial->ClearIO();
}

// ---- Collect handler, channel, sensor.

void GKDXOhausScoutProSource::KDXCreateCollectHandler() {
    StopDataGeneration();
    DeleteCollectHandlers();
    KDXAddCollectHandler(std::make_unique<GKDXCollectHandlerOhausScoutPro>(this));
    Assert(GetCollectHandler(0) != nullptr, kSourceFile, "KDXCreateCollectHandler", __LINE__, L"");
}

int32_t GKDXOhausScoutProSource::KDXGetChannelType(int32_t /*channel*/) const {
    return 2;
}

void GKDXOhausScoutProSource::AutoIDAllChannels(std::vector<SAutoIDValue>* values) {
    if (values == nullptr)
        return;
    values->clear();
    SAutoIDValue value;
    value.m_channel = 1;
    value.m_sensorIDName = fSensorIDName;
    value.m_autoID = 0;
    values->push_back(value);
}

void GKDXOhausScoutProSource::ConnectIdentifiedSensors() {
    // Only a sensor the catalogue takes on a balance: any other is left to the automatic set-up,
    // which tells the user.
    GKDXBrain* brain = FindKDXBrain();
    if (brain != nullptr && brain->GetSensorForChannelIndex(GetID(), 1) == nullptr &&
        IsSensorSupportedBySource(fSensorIDName, GetType()))
        brain->ConnectSensorToChannel(GetID(), 1, fSensorIDName, 0, false);
}

bool GKDXOhausScoutProSource::QueryChannelForID(int32_t /*channel*/, int32_t* autoID) {
    SSensorRecord record;
    if (!FindSensorRecordByIDName(fSensorIDName, &record))
        return false;
    if (autoID != nullptr)
        *autoID = record.m_BaseAutoID;
    return true;
}

// ---- Sample periods.

double GKDXOhausScoutProSource::GetShortestSamplePeriod(double /*duration*/, bool /*sampleAtZero*/,
                                                        bool /*triggered*/) const {
    return kShortestPeriod;
}

double GKDXOhausScoutProSource::GetRealSamplePeriod(const GCollectionRecord& record) const {
    if (record.m_collectionMode == GCollectionRecord::kModeEventsWithEntry ||
        record.m_collectionMode == GCollectionRecord::kModeSelectedEvents)
        return kShortestPeriod;
    // A period that is no number takes the shortest one.
    return std::isfinite(record.m_deltaT) ? std::max(kShortestPeriod, record.m_deltaT) : kShortestPeriod;
}

uint32_t GKDXOhausScoutProSource::GetSynchronizationDelay() const {
    const double delay = GetStringNumberByKey(L"IDSX_SYNCHRONIZATION_OHAUS", kDefaultSynchronizationMS);
    if (!std::isfinite(delay) || delay < 0.0 || delay > kMaxSynchronizationMS)
        return static_cast<uint32_t>(kDefaultSynchronizationMS);
    return static_cast<uint32_t>(delay);
}

// ---- Waits.

void GKDXOhausScoutProSource::Pause(int32_t milliseconds) {
    if (milliseconds > 0)
        OSSleepMilliseconds(milliseconds);
}

void GKDXOhausScoutProSource::SendCommand(const std::string& command, int32_t waitMS) {
    fPrintAwaited = false;
    // What waits on the line is older than this command's answer (the rest of a flood, of a line too
    // long, an answer that came late): it would be taken for the answer.
    if (HeardBytes() > 0) {
        Trace(L"Bytes the balance sent before this command are dropped", kSourceFile, "SendCommand",
              __LINE__);
        if (GDeviceIO* device = GetDeviceIO())
            device->ClearIO();
    }
    KDXCommandToInterface(command, 0);
    Pause(waitMS);
}
