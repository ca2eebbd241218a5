// The GPS receiver source's ports and transport, its connection test and the question whether the
// receiver holds stored data.
#include "collect/gps/GKDXGPSGarminSource.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/gps/GKDXGPSCoreGarmin.h"
#include "collect/gps/GKDXGPSCoreNMEA.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "devices/GDeviceIO.h"
#include "devices/GPortRef.h"
#include "devices/GSerialDevice.h"
#include "devices/GUSBDevices.h"

namespace {

const char* const kConnectionFile = "GKDXGPSGarminSource";

bool Contains(const std::wstring& name, const std::wstring& part) {
    return !part.empty() && name.find(part) != std::wstring::npos;
}

bool IsPortInUse(const std::wstring& name) {
    const GKDXBrain* brain = FindKDXBrain();
    return brain != nullptr && brain->IsPortNameInUse(name);
}

} // namespace

std::vector<std::wstring> GKDXGPSGarminSource::GetUSBReceiverNames() {
    // The receiver's USB link has no transport on this platform, so no receiver is listed.
    return {};
}

void GKDXGPSGarminSource::GetUnusedPorts(bool asMenuText, std::vector<std::wstring>* names,
                                         std::vector<int32_t>* kinds) {
    if (!Assert(names != nullptr, kConnectionFile, "GetUnusedPorts", __LINE__, L""))
        return;
    names->clear();
    if (kinds != nullptr)
        kinds->clear();
    // The older interface's USB adapter and the balances have serial ports of their own.
    const std::wstring tessaro = GetStringByKey(L"IDSX_TESSARO_USB");
    const std::wstring balance = GetStringByKey(L"IDSX_TYPE_NAME_SOURCE_KDX_OHAUSSCOUTPRO");
    for (const std::wstring& name : OSGetPortNames()) {
        if (IsPortInUse(name) || Contains(name, tessaro) || Contains(name, balance))
            continue;
        names->push_back(name);
        if (kinds != nullptr)
            kinds->push_back(kSerialPortKind);
    }
    for (const std::wstring& name : GetUSBReceiverNames()) {
        if (IsPortInUse(name))
            continue;
        names->push_back(asMenuText ? GetStringByKey(L"IDSX_CONNECT_GPSGARMIN") : name);
        if (kinds != nullptr)
            kinds->push_back(kUSBPortKind);
    }
}

bool GKDXGPSGarminSource::InitDevice(const GPortRef& port) {
    GPortRef chosen = port;
    // The connect menu names every USB receiver by one text: the first one no source uses is meant.
    const std::wstring menuText = GetStringByKey(L"IDSX_CONNECT_GPSGARMIN");
    if (!menuText.empty() && port.GetLocation() == menuText) {
        for (const std::wstring& name : GetUSBReceiverNames())
            if (!IsPortInUse(name)) {
                chosen = GPortRef(port.GetPortType(), name, name, port.GetNumber1(), port.GetNumber2());
                break;
            }
    }
    SetPortRef(chosen);
    DeleteDevice();
    if (chosen.GetPortType() == GPortRef::kPortOffline || chosen.GetLocation().empty())
        return true;
    switch (chosen.GetPortType()) {
    case GPortRef::kPortSerial: {
        const GKDXGPSCore* core = GPSCore();
        m_deviceIO = std::make_unique<GSerialDevice>(core != nullptr ? core->GetBaudRate() : 9600);
        break;
    }
    case GPortRef::kPortUSB:
        // A document or a menu may name a USB receiver; its link has no transport here.
        Trace(L"The GPS receiver's USB link has no transport on this platform: " + chosen.GetLocation(),
              kConnectionFile, "InitDevice", __LINE__);
        break;
    default:
        Trace(L"A GPS receiver takes no port of this type", kConnectionFile, "InitDevice", __LINE__);
        break;
    }
    return true;
}

void GKDXGPSGarminSource::ConfigureSerialDevice(GDeviceIO* device) {
    auto* serial = dynamic_cast<GSerialDevice*>(device);
    if (serial == nullptr)
        return;
    GKDXGPSCore* core = GPSCore();
    if (core == nullptr)
        return;
    // The cores read with time-outs of their own; the line's own one does not wait.
    serial->SetReadTimeout(0);
    if (serial->SetBaudRate(core->GetBaudRate()) != 0)
        Trace(L"The serial line refused the receiver's speed", kConnectionFile, "ConfigureSerialDevice",
              __LINE__);
    serial->ClearIO();
    core->ResetReceiveState();
}

int32_t GKDXGPSGarminSource::KDXTestConnection() {
    // The collect worker reads the core: it stops before the core is replaced.
    if (GetCollectHandler(0) != nullptr)
        StopDataGeneration();
    GDeviceIO* device = GetDeviceIO();
    if (device == nullptr || (!device->IsOpen() && (device->Open(GetPortRef()) != 0 || !device->IsOpen()))) {
        InstallBaseCore();
        return -1;
    }
    device->ClearIO();
    SetGPSCore(MakeConnectionCore());
    double version = -1.0;
    int32_t answer = GPSCore()->TestConnection(&fDescription, &version);
    // Many receivers on a serial line speak only NMEA 0183: they are asked next, so that such a
    // receiver connects instead of being reported as silent.
    if (answer == -1 && GetPortType() == GPortRef::kPortSerial && device->IsOpen()) {
        Trace(L"No Garmin link answer; the NMEA 0183 sentences are tried", kConnectionFile,
              "KDXTestConnection", __LINE__);
        device->ClearIO();
        SetGPSCore(MakeSentenceConnectionCore());
        version = -1.0;
        answer = GPSCore()->TestConnection(&fDescription, &version);
    }
    if (answer != 0) {
        InstallBaseCore();
        return answer;
    }
    SetVersion(version);
    KDXCreateCollectHandler();
    // Whether the receiver holds stored data is asked now, as part of the test (off the GUI thread
    // on a serial line): the menus that list the receivers with stored data take the kept answer
    // instead of waiting for the receiver's reports.
    CheckRemoteDataAvailable();
    return 0;
}

int32_t GKDXGPSGarminSource::WatchIdleConnection() {
    GKDXGPSCore* core = GPSCore();
    if (dynamic_cast<GKDXGPSCoreNMEA*>(core) == nullptr)
        return 0;
    GIdleWatch::SLook look;
    look.silentMS = kSilentMS;
    look.listen = [this, core] {
        const int32_t waiting = KDXBytesAvailableFromInterface();
        if (waiting > 0) {
            // What the receiver sent only tells that it is there; the core reads afresh after it.
            if (GDeviceIO* device = GetDeviceIO())
                device->ClearIO();
            core->ResetReceiveState();
        }
        return waiting;
    };
    look.name = L"The GPS receiver";
    return fIdleWatch.Look(GetCollectHandler(0), look);
}

int32_t GKDXGPSGarminSource::KDXPollConnection() {
    GDeviceIO* device = GetDeviceIO();
    if (device == nullptr || !device->IsOpen() || IsTroubleReported())
        return -1;
    const int32_t waiting = KDXBytesAvailableFromInterface();
    if (waiting < 0)
        return -1;
    GKDXGPSCore* core = GPSCore();
    if (waiting > 0) {
        // What the receiver sent only tells that it is there; the core reads afresh after it.
        device->ClearIO();
        if (core != nullptr)
            core->ResetReceiveState();
    }
    return fPoll.Look(waiting > 0, [core] {
        if (auto* garmin = dynamic_cast<GKDXGPSCoreGarmin*>(core))
            return garmin->SendGarminCommand(GKDXGPSCoreGarmin::kCmdSendPosition) == 0;
        // An NMEA receiver sends its sentences by itself; a carriage return wakes one that waits.
        if (auto* nmea = dynamic_cast<GKDXGPSCoreNMEA*>(core))
            return nmea->SendCarriageReturn() == 0;
        return core != nullptr;
    });
}

void GKDXGPSGarminSource::CheckRemoteDataAvailable() {
    SetRemoteDataAnswer(false, true);
    GKDXGPSCore* core = GPSCore();
    SetRemoteDataAnswer(core != nullptr && core->HasRemoteData(), true);
}
