// The single-sensor USB link: its transport over the device library, its commands, measurement
// period and raw measurements.
#include "collect/usblink/GKDXZandleSource.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "collect/sensors/KDXSensorIDNames.h"
#include "collect/sensors/SAutoIDValue.h"
#include "collect/sensors/SSensorRecord.h"
#include "collect/settings/GCollectionRecord.h"
#include "collect/usblink/GKDXCollectHandlerZandleBase.h"
#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "devices/GPortRef.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace {

const char* const kSourceFile = "GKDXZandleSource";
// Tries of the device lock for a command, 1 ms apart.
constexpr int32_t kCommandLockTries = 100;
// The device's version and serial texts, and a device name, in bytes with the terminator.
constexpr int32_t kInfoBytes = 64;
constexpr int32_t kNameBytes = 256;
// Devices of one list taken at most.
constexpr int32_t kMaxDevices = 64;
constexpr uint32_t kZandleProduct = 3;
constexpr int32_t kZandleConnectionKind = 3;
// The longest period the 4-byte tick count holds.
constexpr double kLongestPeriod = 4294967295.0 * kZedIOPeriodTick;

} // namespace

// ---- Transport.

GZedIODevice::~GZedIODevice() {
    // Closing has to happen while this class's part exists, since a base destructor no longer
    // reaches a derived class's overrides.
    Close();
}

int32_t GZedIODevice::OSOpen(const GPortRef& port) {
    ZedIODeviceHandle device = 0;
    // A handle of 0 counts as a failure even when the call reports success, because 0 stands for
    // "no device" throughout this class.
    if (ZedIO_OpenDevice(WideToUTF8String(port.GetLocation()).c_str(), &device) != 0 || device == 0)
        return -1;
    fDevice = device;
    return 0;
}

void GZedIODevice::OSClose() {
    // The handle is taken and zeroed in one step, so a repeated call finds 0 and does not close
    // the same device twice.
    const ZedIODeviceHandle device = fDevice.exchange(0);
    if (device != 0) {
        // Sent while the handle is still valid, so the device is told to stop measuring before it
        // is closed. Neither the result nor an answer is waited for, and closing goes on
        // regardless.
        ZedIO_SendCmd(device, GKDXZandleSource::kCmdStopMeasurements, nullptr, 0);
        ZedIO_CloseDevice(device);
    }
}

int32_t GZedIODevice::OSClearIO() {
    // Read once, so the test and the call use the same handle.
    const ZedIODeviceHandle device = fDevice;
    return device != 0 ? ZedIO_ClearIO(device) : -1;
}

// ---- Source.

GKDXZandleSource::GKDXZandleSource(GStdObject* parent) : GKDXSource(kTypeSourceKDXZandle, parent) {}

GKDXZandleSource::GKDXZandleSource(int32_t interfaceKind, GStdObject* parent)
    : GKDXSource(interfaceKind, parent) {}

GKDXZandleSource::~GKDXZandleSource() {
    // The handler's worker reads through this source: it ends before the source's own part goes.
    DeleteCollectHandlers();
}

void GKDXZandleSource::WriteToXKDXStream(std::wostream& out) {
    // The derived sources share this writer and differ only in the enclosing element, chosen by
    // object type. A further derived type without a branch here would be written as the plain
    // link.
    int32_t tag = kTagKDXZandleSource;
    if (GetType() == kTypeSourceKDXTervola)
        tag = kTagKDXTervolaSource;
    else if (GetType() == kTypeSourceKDXVantrel)
        tag = kTagKDXVantrelSource;
    WriteStartTag(out, tag, true);
    GKDXSource::WriteToXKDXStream(out);
    WriteEndTag(out, tag, true);
}

bool GKDXZandleSource::InitDevice(const GPortRef& /*port*/) {
    // Only the transport object is made here; the port is not needed until OSOpen, which takes the
    // device's name from it.
    m_deviceIO = std::make_unique<GZedIODevice>();
    return true;
}

void GKDXZandleSource::KDXCreateCollectHandler() {
    // Data generation ends before the old handler is destroyed, and the old handler goes before
    // the new one is added, so the new one is found at index 0.
    StopDataGeneration();
    DeleteCollectHandlers();
    KDXAddCollectHandler(std::make_unique<GKDXCollectHandlerZandleBase>(this));
    Assert(GetCollectHandler(0) != nullptr, kSourceFile, "KDXCreateCollectHandler", __LINE__);
}

int32_t GKDXZandleSource::KDXTestConnection() {
    const ZedIODeviceHandle device = GetDeviceHandle();
    if (device == 0)
        return -1;
    // The device's texts are outside input: bounded by the buffers, decoded leniently, and a version
    // that is no usable number leaves the source as one that has not answered.
    char version[kInfoBytes] = {};
    char serial[kInfoBytes] = {};
    if (ZedIO_GetDeviceInfo(device, version, int32_t(sizeof version), serial, int32_t(sizeof serial)) != 0) {
        Trace(L"The device reports no version", kSourceFile, "KDXTestConnection", __LINE__);
        return -1;
    }
    return TakeReportedDeviceInfo(version, serial);
}

void GKDXZandleSource::AutoIDAllChannels(std::vector<SAutoIDValue>* values) {
    if (values == nullptr)
        return;
    // At most one value is appended, for channel 1, and entries already in the list are kept.
    SAutoIDValue value;
    value.m_channel = 1;
    const std::wstring builtIn = GetBuiltInSensorIDName();
    if (!builtIn.empty()) {
        SSensorRecord record;
        value.m_sensorIDName = builtIn;
        // A built-in sensor without a record is still reported by name, with the ID 0.
        value.m_autoID = FindSensorRecordByIDName(builtIn, &record) ? record.m_BaseAutoID : 0;
        values->push_back(value);
        return;
    }
    uint8_t response[8] = {};
    int32_t length = static_cast<int32_t>(sizeof response);
    // A failed command or an answer shorter than two bytes appends nothing. That differs from an
    // answered ID of 0, which is appended with an empty sensor name.
    if (SendCmdAndGetResponse(kCmdGetSensorID, nullptr, 0, response, &length, kCommandTimeoutMS) != 0 ||
        length < 2)
        return;
    // The ID is the second byte of the answer, hence the minimum length of 2.
    value.m_autoID = response[1];
    if (value.m_autoID != 0)
        value.m_sensorIDName = GetSensorIDNameFromAutoID(value.m_autoID, false);
    values->push_back(value);
}

void GKDXZandleSource::AddDefaultSensors() {
    // A source with a built-in sensor is left alone; its sensor comes from AutoIDAllChannels.
    if (GetBuiltInSensorIDName().empty())
        ConnectDefaultSensor(1, kSensorIDTemperature);
}

std::wstring GKDXZandleSource::GetDeviceID() const {
    const ZedIODeviceHandle device = GetDeviceHandle();
    char version[kInfoBytes] = {};
    char serial[kInfoBytes] = {};
    // The open device is asked on each call; the stored serial number serves when it is closed or
    // does not answer.
    if (device == 0 ||
        ZedIO_GetDeviceInfo(device, version, int32_t(sizeof version), serial, int32_t(sizeof serial)) != 0)
        return GetSerialNumber();
    return UTF8ToWideString(serial);
}

void GKDXZandleSource::GetUnusedPortsOfProduct(uint32_t productID, int32_t kind,
                                               const std::wstring& connectText, bool asMenuText,
                                               std::vector<std::wstring>* names,
                                               std::vector<int32_t>* kinds) {
    if (names == nullptr)
        return;
    const GKDXBrain* brain = FindKDXBrain();
    for (const std::wstring& name : GetZedIODeviceNames(GPortRef::kMakerVendorID, productID)) {
        if (brain != nullptr && brain->IsPortNameInUse(name))
            continue;
        // With asMenuText the entries are not distinct: two free devices give the same text twice.
        // The kind is pushed in step with the name, so lists that start out empty match index by
        // index.
        names->push_back(asMenuText ? connectText : name);
        if (kinds != nullptr)
            kinds->push_back(kind);
    }
}

void GKDXZandleSource::GetUnusedPorts(bool asMenuText, std::vector<std::wstring>* names,
                                      std::vector<int32_t>* kinds) {
    GetUnusedPortsOfProduct(kZandleProduct, kZandleConnectionKind, GetStringByKey(L"IDSX_CONNECT_ZANDLE"),
                            asMenuText, names, kinds);
}

std::vector<std::wstring> GetZedIODeviceNames(uint32_t vendorID, uint32_t productID) {
    std::vector<std::wstring> names;
    // The names are fetched by their index in the list this call refreshes, so it has to come
    // first. A negative count makes the loop run zero times.
    const int32_t count = ZedIO_UpdateListOfAvailableDevices(vendorID, productID);
    char buffer[kNameBytes];
    // A device whose name cannot be read is skipped, so the result may be shorter than the count.
    for (int32_t i = 0; i < std::min(count, kMaxDevices); ++i)
        if (ZedIO_GetNthAvailableDeviceName(i, buffer, int32_t(sizeof buffer)) == 0)
            names.push_back(UTF8ToWideString(buffer));
    return names;
}

double GKDXZandleSource::GetShortestSamplePeriod(double, bool, bool) const {
    // The arguments play no part: the link has one fixed shortest period.
    return kZedIOStandInShortestPeriod;
}

double GKDXZandleSource::GetRealSamplePeriod(const GCollectionRecord& record) const {
    const double deltaT = record.m_deltaT;
    // NaN, infinity, zero and negative values are caught before the arithmetic below, and give the
    // shortest period.
    if (!std::isfinite(deltaT) || deltaT <= 0.0)
        return kZedIOStandInShortestPeriod;
    // The result is the period in whole ticks: a delta t of 2.4 ticks becomes 2, one of 2.6
    // becomes 3. Capping first keeps the count within the four bytes SetMeasurementPeriod sends.
    const double ticks = std::round(std::min(deltaT, kLongestPeriod) / kZedIOPeriodTick);
    // Rounding may give 0 ticks for a very small delta t; the lower bound lifts that to the
    // shortest period.
    return std::max(ticks * kZedIOPeriodTick, kZedIOStandInShortestPeriod);
}

ZedIODeviceHandle GKDXZandleSource::GetDeviceHandle() const {
    // The cast gives null both for no device and for one of another class, so callers need to test
    // only for a handle of 0.
    auto* device = dynamic_cast<GZedIODevice*>(GetDeviceIO());
    return device != nullptr && device->IsOpen() ? device->GetHandle() : 0;
}

// On true the device lock is held, and the caller has to unlock it once its library call is done.
// On false nothing is held and nothing may be unlocked.
bool GKDXZandleSource::LockForCommand() {
    GDeviceIO* device = GetDeviceIO();
    if (device == nullptr || !device->IsOpen())
        return false;
    // The tries make a busy device cost the caller about 100 ms before the command is given up.
    if (device->Lock(kCommandLockTries))
        return true;
    Trace(L"The link's device is busy; the command is not sent", kSourceFile, "LockForCommand", __LINE__);
    return false;
}

int32_t GKDXZandleSource::SendCmdAndGetResponse(uint8_t command, const uint8_t* parameters, int32_t length,
                                                uint8_t* response, int32_t* responseLength,
                                                int32_t timeoutMS) {
    if (!LockForCommand())
        return -1;
    // A caller that wants only the outcome passes null for both response pointers, and the answer
    // lands here. The length goes in as the buffer's room, so a response passed without a length
    // must hold at least 8 bytes.
    uint8_t ignored[8];
    int32_t ignoredLength = static_cast<int32_t>(sizeof ignored);
    const int32_t result = ZedIO_SendCmdAndGetResponse(
        GetDeviceHandle(), command, parameters, length, response != nullptr ? response : ignored,
        responseLength != nullptr ? responseLength : &ignoredLength, timeoutMS);
    // The lock is held from sending until the answer or the timeout, so other commands that take
    // it cannot come in between.
    GetDeviceIO()->Unlock();
    return result == 0 ? 0 : -1;
}

// The lock is released as soon as the command is sent. The answer is fetched separately by
// GetCmdResponse with the same command byte.
int32_t GKDXZandleSource::SendCmd(uint8_t command, const uint8_t* parameters, int32_t length) {
    if (!LockForCommand())
        return -1;
    const int32_t result = ZedIO_SendCmd(GetDeviceHandle(), command, parameters, length);
    GetDeviceIO()->Unlock();
    return result == 0 ? 0 : -1;
}

int32_t GKDXZandleSource::GetCmdResponse(uint8_t command, int32_t timeoutMS) {
    if (!LockForCommand())
        return -1;
    // The content of the answer is dropped; only its arrival within the timeout counts.
    uint8_t response[8];
    int32_t length = static_cast<int32_t>(sizeof response);
    const int32_t result = ZedIO_GetCmdResponse(GetDeviceHandle(), command, response, &length, timeoutMS);
    GetDeviceIO()->Unlock();
    return result == 0 ? 0 : -1;
}

int32_t GKDXZandleSource::SetMeasurementPeriod(double seconds) {
    // The upper limit keeps the tick count within 32 bits, where the conversion below is defined.
    if (!std::isfinite(seconds) || seconds <= 0.0 || seconds > kLongestPeriod) {
        Trace(L"A measurement period the link cannot take", kSourceFile, "SetMeasurementPeriod", __LINE__);
        return -1;
    }
    const auto ticks = static_cast<uint32_t>(std::round(seconds / kZedIOPeriodTick));
    // The count is sent lowest byte first: 1000 ticks, hexadecimal 3E8, go out as E8, 03, 00, 00.
    const uint8_t parameters[4] = {static_cast<uint8_t>(ticks), static_cast<uint8_t>(ticks >> 8),
                                   static_cast<uint8_t>(ticks >> 16), static_cast<uint8_t>(ticks >> 24)};
    return SendCmdAndGetResponse(kCmdSetMeasurementPeriod, parameters, 4, nullptr, nullptr,
                                 kCommandTimeoutMS);
}

int32_t GKDXZandleSource::ReadRawMeasurements(int32_t count, std::vector<int32_t>* counts) {
    const ZedIODeviceHandle device = GetDeviceHandle();
    if (device == 0 || counts == nullptr)
        return -1;
    // A negative count asks for one full batch of 4096.
    const int32_t capacity = count < 0 ? GKDXCollectHandlerZandleBase::kBatchSamples : count;
    // New measurements go behind those already in the vector, which stay untouched even when the
    // read fails.
    const size_t before = counts->size();
    counts->resize(before + static_cast<size_t>(capacity));
    int32_t read = 0;
    const int32_t result = ZedIO_ReadRawMeasurements(device, counts->data() + before, capacity, &read);
    // The vector is cut back to what arrived. With 10 values before and a capacity of 4096 it
    // grows to 4106, and a read of 100 leaves 110; a failed read leaves the 10. The clamp keeps a
    // reported number outside 0 to capacity from giving a wrong size.
    counts->resize(before + static_cast<size_t>(result == 0 ? std::clamp(read, 0, capacity) : 0));
    return result == 0 ? 0 : -1;
}

bool GKDXZandleSource::StopAndClear() {
    // The stop comes first so that no new measurements follow the clearing. Clearing is tried even
    // if the stop failed, and the result is true only when both succeeded.
    const bool stopped =
        SendCmdAndGetResponse(kCmdStopMeasurements, nullptr, 0, nullptr, nullptr, kCommandTimeoutMS) == 0;
    GDeviceIO* device = GetDeviceIO();
    const bool cleared = device != nullptr && device->ClearIO() == 0;
    return stopped && cleared;
}
