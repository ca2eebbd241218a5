// The older interface source's transport and connection: making and deleting the transport for its
// port, the steps after a good connection test, the interface reset and its set-up again, and the
// firmware answers.
#include "collect/multichannel/GKDXTessaroSource.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/multichannel/GFirmwareUpdaterTessaro.h"
#include "collect/sensors/GKDXSensor.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "devices/GDeviceIO.h"
#include "devices/GPortRef.h"
#include "devices/GSerialDevice.h"
#include "devices/GTessaroCommon.h"
#include "devices/GUSBTessaroDevice.h"

#include <memory>
#include <mutex>

namespace {
const char* const kConnectionFile = "GKDXTessaroSource_Connection";
constexpr int32_t kShortPauseMS = 5;
constexpr int32_t kSerialDataListPauseMS = 500;
constexpr int32_t kResetPauseMS = 100;
constexpr int32_t kSerialSettleMS = 50;
// The serial line's set-up: reads return what has come, and the interface talks at 38400 baud.
constexpr int32_t kSerialReadTimeoutMS = 0;
const wchar_t* const kFirmwarePattern = L"base-tb*.hex";

// The transport for a port type: the serial line (0) or the USB bulk pipe (2); no other type has one.
std::unique_ptr<GDeviceIO> MakeTessaroTransport(int32_t portType) {
    if (portType == GPortRef::kPortSerial)
        return std::make_unique<GSerialDevice>(GSerialDevice::kTessaroBaudRate);
    if (portType == GPortRef::kPortUSB)
        return std::make_unique<GUSBTessaroDevice>();
    return nullptr;
}

// The firmware file and its version are looked up once for every source of the interface.
std::mutex gFirmwareLock;
std::wstring gFirmwarePath;
double gFirmwareVersion = 0.0;
} // namespace

bool GKDXTessaroSource::InitDevice(const GPortRef& port) {
    SetPortRef(port);
    // A new port means a new transport; the old one goes without the power-saving command, which
    // belongs to the port it was made for.
    GDeviceIOSource::DeleteDevice();
    if (port.GetPortType() != GPortRef::kPortOffline && !port.GetLocation().empty())
        m_deviceIO = MakeTessaroTransport(port.GetPortType());
    return true;
}

void GKDXTessaroSource::DeleteDevice() {
    // A closed or missing transport has nothing to power down, and that is no failure.
    if (IsDeviceOpen() && KDXCommandToInterface(MakeTessaroCommand({102, 0}), GetCommandPause()) != 0)
        Trace(L"Failure Powering down Tessaro", kConnectionFile, "DeleteDevice", __LINE__);
    GDeviceIOSource::DeleteDevice();
}

void GKDXTessaroSource::ConfigureSerialDevice(GDeviceIO* device) {
    auto* serial = dynamic_cast<GSerialDevice*>(device);
    if (serial == nullptr)
        return;
    serial->SetReadTimeout(kSerialReadTimeoutMS);
    serial->SetBaudRate(GSerialDevice::kTessaroBaudRate);
}

int32_t GKDXTessaroSource::KDXTestConnection() {
    if (!GetStatus())
        return -1;
    SetVersion(GetLastStatusValue(0));
    return 0;
}

void GKDXTessaroSource::PrepareDeviceForUse() {
    SendBareCommand();
    PowerAlwaysOn();
}

int32_t GKDXTessaroSource::GetDataListPause() const {
    if (GetDeviceIO() == nullptr || GetPortType() != GPortRef::kPortSerial)
        return kShortPauseMS;
    return kSerialDataListPauseMS;
}

void GKDXTessaroSource::ResetInterface() {
    KDXCommandToInterface(MakeTessaroCommand({0}), kResetPauseMS);
}

void GKDXTessaroSource::RestoreInterfaceSetup() {
    ResetInterface();
    if (const GKDXBrain* brain = FindKDXBrain())
        for (GKDXSensor* sensor : brain->GetSensorPtrVector(GKDXBrain::kSensorsAll, GetID()))
            SetupSensor(sensor);
    PowerAlwaysOn();
    SendAnalogOut();
    if (GetDeviceIO() != nullptr && GetPortType() == GPortRef::kPortSerial)
        OSSleepMilliseconds(kSerialSettleMS);
    GetStatus();
}

double GKDXTessaroSource::GetRequiredFirmwareVersion() const {
    return GetStringNumberByKey(L"IDSX_TESSARO_REQUIRED_FW_VERSION", 6.0626);
}

std::wstring GKDXTessaroSource::GetFirmwareFilePattern() const {
    return kFirmwarePattern;
}

std::wstring GKDXTessaroSource::GetFirmwareFilePath() const {
    std::lock_guard<std::mutex> lock(gFirmwareLock);
    if (gFirmwarePath.empty())
        gFirmwarePath = FindNewestFirmwareFile(kFirmwarePattern);
    return gFirmwarePath;
}

std::unique_ptr<GFirmwareUpdater> GKDXTessaroSource::CreateFirmwareUpdater() {
    return std::make_unique<GFirmwareUpdaterTessaro>(this);
}

double GKDXTessaroSource::GetFirmwareFileVersion() const {
    {
        std::lock_guard<std::mutex> lock(gFirmwareLock);
        if (gFirmwareVersion != 0.0)
            return gFirmwareVersion;
    }
    const double version = GetNewestFirmwareVersion(kFirmwarePattern);
    std::lock_guard<std::mutex> lock(gFirmwareLock);
    if (gFirmwareVersion == 0.0)
        gFirmwareVersion = version;
    return gFirmwareVersion;
}
