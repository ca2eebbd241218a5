// The older multi-channel interface's source: construction, its ports and its channel numbers.
#include "collect/multichannel/GKDXTessaroSource.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/brain/StStopKDXActivity.h"
#include "collect/framework/GOffThreadExchange.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/SSensorRecord.h"
#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "devices/GPortRef.h"
#include "devices/GUSBDevices.h"

#include <algorithm>
#include <string>

namespace {
constexpr int32_t kSerialConnectionKind = 0;
constexpr int32_t kUSBConnectionKind = 2;
constexpr int32_t kMaxSerialPauseMS = 1000;
} // namespace

GKDXTessaroSource::GKDXTessaroSource(GStdObject* parent)
    : GKDXSource(kTypeSourceKDXTessaro, parent), fStatusLock(OSNewMutex()) {
    // The pause after each command on a serial line, at most a second.
    const int32_t pause = StringToInt(GetStringByKey(L"IDSX_TESSARO_SERIAL_MS_TIMEOUT"));
    fSerialCommandPause = std::clamp(pause, 0, kMaxSerialPauseMS);
}

GKDXTessaroSource::~GKDXTessaroSource() {
    // The handlers' workers use the transport and the status lock: they end first. Then the
    // interface is put into power saving while its transport is still there.
    DeleteCollectHandlers();
    DeleteDevice();
    OSDisposeMutex(fStatusLock);
}

int32_t GKDXTessaroSource::RunOffGUIThread(const std::function<int32_t()>& exchange, int32_t expectedMS) {
    return GOffThreadExchange::RunOnSerialLine(GetDeviceIO(), exchange, GetPortRef().GetDisplayName(),
                                               expectedMS);
}

bool GKDXTessaroSource::IsAnalogOutChannel(int32_t channel) const {
    return channel == kAnalogOutSharedChannel;
}

void GKDXTessaroSource::GetUnusedPorts(bool asMenuText, std::vector<std::wstring>* names,
                                       std::vector<int32_t>* kinds) {
    if (names == nullptr) {
        Assert(false, "GKDXTessaroSource", "GetUnusedPorts", __LINE__, L"An out list of names");
        return;
    }
    names->clear();
    const GKDXBrain* brain = FindKDXBrain();
    auto inUse = [brain](const std::wstring& name) {
        return brain != nullptr && brain->IsPortNameInUse(name);
    };
    // A balance's serial port is the balance's.
    const std::wstring balance = GetStringByKey(L"IDSX_TYPE_NAME_SOURCE_KDX_OHAUSSCOUTPRO");
    for (const std::wstring& name : OSGetPortNames()) {
        if (inUse(name) || (!balance.empty() && name.find(balance) != std::wstring::npos))
            continue;
        names->push_back(name);
        if (kinds != nullptr)
            kinds->push_back(kSerialConnectionKind);
    }
    for (const std::wstring& name : OSGetVendorUSBDevices()) {
        if (inUse(name))
            continue;
        names->push_back(asMenuText ? GetStringByKey(L"IDSX_CONNECT_TESSARO") : name);
        if (kinds != nullptr)
            kinds->push_back(kUSBConnectionKind);
    }
}

int32_t ConvertFromOld31ChannelNumToIndex(int32_t channelNumber) {
    if (channelNumber == 0)
        return 1;
    return channelNumber > 10 ? channelNumber - 6 : channelNumber;
}
