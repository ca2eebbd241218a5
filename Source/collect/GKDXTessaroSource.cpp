// The older multi-channel interface's source: its enhanced-timing flag, its element, its ports and its
// channel numbers.
#include "collect/GKDXTessaroSource.h"

#include "collect/GKDXBrain.h"
#include "collect/GKDXSensor.h"
#include "collect/SSensorRecord.h"
#include "collect/StStopKDXActivity.h"
#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "devices/GPortRef.h"
#include "devices/GUSBDevices.h"

#include <algorithm>
#include <string>

namespace {
// Builds and maintains the older interface's source: its command pause, its status lock, its
// document element and the lists of ports it could connect to. The constructor makes the lock that
// guards the last status record, and the destructor disposes of it, so no status call may still be
// running then.
constexpr int32_t kSerialConnectionKind = 0;
constexpr int32_t kUSBConnectionKind = 2;
constexpr int32_t kMaxSerialPauseMS = 1000;
} // namespace

GKDXTessaroSource::GKDXTessaroSource(GStdObject* parent)
    : GKDXSource(kTypeSourceKDXTessaro, parent), fStatusLock(OSNewMutex()) {
    // The pause after each command on a serial line, at most a second.
    const int32_t pause = StringToInt(GetStringByKey(L"IDSX_TESSARO_SERIAL_MS_TIMEOUT"));
    // A text of 2500 gives 1000 and a negative one gives 0, so a bad resource can neither stall
    // the line for long nor yield a negative wait.
    fSerialCommandPause = std::clamp(pause, 0, kMaxSerialPauseMS);
}

GKDXTessaroSource::~GKDXTessaroSource() {
    OSDisposeMutex(fStatusLock);
}

bool GKDXTessaroSource::IsAnalogOutChannel(int32_t channel) const {
    return channel == kAnalogOutSharedChannel;
}

void GKDXTessaroSource::WriteToXKDXStream(std::wostream& out) {
    WriteStartTag(out, kTagKDXTessaroSource, true);
    GKDXSource::WriteToXKDXStream(out);
    WriteEndTag(out, kTagKDXTessaroSource, true);
}

void GKDXTessaroSource::TakeSettingsFromSource(uint32_t sourceID) {
    // A missing object or a source of another kind fails the cast and leaves the flag as it was.
    if (const auto* donor = dynamic_cast<const GKDXTessaroSource*>(GetObjectByID(sourceID)))
        m_bEnhancedTiming = donor->m_bEnhancedTiming;
}

void GKDXTessaroSource::GetUnusedPorts(bool /*asMenuText*/, std::vector<std::wstring>* names,
                                       std::vector<int32_t>* kinds) {
    if (names == nullptr)
        return;
    // Without a brain no port can be checked for use, so every port found is listed.
    const GKDXBrain* brain = FindKDXBrain();
    auto add = [&](const std::vector<std::wstring>& ports, int32_t kind) {
        for (const std::wstring& name : ports) {
            if (brain != nullptr && brain->IsPortNameInUse(name))
                continue;
            // Names and kinds grow together, so entry i of one describes entry i of the other if
            // both lists came in equally long. Neither is cleared first.
            names->push_back(name);
            if (kinds != nullptr)
                kinds->push_back(kind);
        }
    };
    add(OSGetPortNames(), kSerialConnectionKind);
    add(OSGetVendorUSBDevices(), kUSBConnectionKind);
}

int32_t ConvertFromOld31ChannelNumToIndex(int32_t channelNumber) {
    // Old channels 11 and 12 become 5 and 6. Both 0 and 1 give 1, so the index cannot be turned
    // back into the old number.
    if (channelNumber == 0)
        return 1;
    return channelNumber > 10 ? channelNumber - 6 : channelNumber;
}
