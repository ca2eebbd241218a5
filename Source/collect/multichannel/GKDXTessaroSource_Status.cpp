// The older interface's status request and the answers read from its status record: the battery, the
// device number and whether its firmware predates the faster remote runs.
#include "collect/multichannel/GKDXTessaroSource.h"

#include "core/GUtils.h"
#include "core/OSThreads.h"
#include "devices/GDeviceIO.h"
#include "devices/GPortRef.h"
#include "devices/GTessaroCommon.h"

#include <array>
#include <cmath>
#include <locale>
#include <sstream>
#include <string>

namespace {
const char* const kStatusFile = "GKDXTessaroSource_Status";
// The reply to "s{7}\r": one block of 17 numbers in 243 bytes.
constexpr int32_t kStatusReplyBytes = 243;
constexpr int32_t kStatusReadTimeoutMS = 3000;
constexpr int32_t kStatusLockTries = 10000;
// Value 3 of every good record.
constexpr size_t kStatusMarkerPosition = 3;
constexpr double kStatusMarker = 8888.0;
constexpr size_t kStatusBatteryPosition = 2;
constexpr size_t kStatusDeviceNumberPosition = 16;
constexpr size_t kStatusVersionPosition = 0;
// The first firmware whose remote runs take the newer set-up.
constexpr double kNewerRemoteFirmware = 6.0627;

// The number as six significant digits write it, read back.
double RoundToSixDigits(double value) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(6);
    out << value;
    std::istringstream in(out.str());
    in.imbue(std::locale::classic());
    double rounded = std::nan("");
    in >> rounded;
    return in.fail() ? std::nan("") : rounded;
}
} // namespace

bool GKDXTessaroSource::GetStatus() {
    SetLastStatusRecord({});
    GDeviceIO* device = GetDeviceIO();
    if (device == nullptr)
        return false;
    if (!device->IsOpen() && (device->Open(GetPortRef()) != 0 || !device->IsOpen()))
        return false;
    device->ClearIO();
    SendBareCommand();
    bool textMode = true;
    device->Message(kMsgDeviceIOModeFlag, &textMode);
    KDXCommandToInterface(kTessaroStatusRequest, GetCommandPause());
    device->SetReadTimeout(kStatusReadTimeoutMS);

    // One byte more than the reply keeps the NUL that ends the text.
    std::array<uint8_t, kStatusReplyBytes + 1> reply{};
    int32_t count = kStatusReplyBytes;
    int32_t error = device->Read(reply.data(), &count, kStatusReplyBytes);
    if (count != kStatusReplyBytes) {
        Trace(L"Num bytes returned in GetStatus() was 0! Sending another GetStatus.", kStatusFile,
              "GetStatus", __LINE__);
        KDXCommandToInterface(kTessaroStatusRequest, GetCommandPause());
        reply.fill(0);
        count = kStatusReplyBytes;
        error = device->Read(reply.data(), &count, kStatusReplyBytes);
    }
    if (error != 0 || count != kStatusReplyBytes) {
        Trace(L"nError bad or nBytes != kNum... in GetStatus", kStatusFile, "GetStatus", __LINE__);
        return false;
    }
    if (!OSTryLockMutex(fStatusLock, kStatusLockTries)) {
        Trace(L"Error trying to lock status", kStatusFile, "GetStatus", __LINE__);
        return false;
    }
    reply[kStatusReplyBytes] = 0;
    const char* text = reinterpret_cast<const char*>(reply.data());
    const char* start = FindStartOfBlock(text);
    std::vector<double> values;
    // A record counts only when its block was read to its closing brace.
    const bool complete = start != nullptr && ParseTessaroBlock(start, &values) != start;
    if (!complete || values.size() != kTessaroStatusValues ||
        values[kStatusMarkerPosition] != kStatusMarker) {
        Trace(L"Bad Status", kStatusFile, "GetStatus", __LINE__);
        values.clear();
    }
    fStatusRecord = values;
    const bool held = fStatusRecord.size() == kTessaroStatusValues;
    OSUnlockMutex(fStatusLock);
    return held;
}

bool GKDXTessaroSource::IsBatteryStatusOK() {
    // On a serial line the request's pause and reply (seconds when nothing answers) are waited for
    // off the GUI thread.
    bool held = false;
    RunOffGUIThread(
        [this, &held] {
            held = GetStatus();
            return 0;
        },
        2 * kStatusReadTimeoutMS);
    if (!held)
        return true;
    return GetLastStatusValue(kStatusBatteryPosition) == 0.0;
}

std::wstring GKDXTessaroSource::GetDeviceID() const {
    // Every held record carries the marker; NaN means none is held.
    if (std::isnan(GetLastStatusValue(kStatusMarkerPosition)))
        // The request refreshes the record; the source itself stays as it was.
        const_cast<GKDXTessaroSource*>(this)->GetStatus();
    std::wostringstream out;
    out.imbue(std::locale::classic());
    out.precision(12);
    out << GetLastStatusValue(kStatusDeviceNumberPosition);
    return out.str();
}

bool GKDXTessaroSource::HasOlderRemoteFirmware() const {
    return RoundToSixDigits(kNewerRemoteFirmware) >
           RoundToSixDigits(GetLastStatusValue(kStatusVersionPosition));
}
