#include "collect/GKDXBrain.h"

#include "collect/GKDXSensor.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GUtils.h"

#include <ostream>

namespace {

constexpr char kSourceFile[] = "GKDXBrain.cpp";
constexpr int32_t kMsgAppAutoSaveRecovery = 370;

} // namespace

GKDXBrain::GKDXBrain(GStdObject* parent) : GStdObject(kTypeKDXBrain, parent) {
    GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr);
}

GKDXBrain::~GKDXBrain() {
    StopOpenAutoIDFileTimer();
}

void GKDXBrain::Initialize() {
    PostAsyncMessageNoData(kTypeAppBrain, kMsgAppAutoSaveRecovery, kSourceFile, "Initialize", __LINE__);
}

void GKDXBrain::WriteToXKDXStream(std::wostream& out) {
    if (!IsWriteOn())
        return;
    WriteStartTag(out, kTagKDXBrain, true);
    GStdObject::WriteToXKDXStream(out);
    WriteEndTag(out, kTagKDXBrain, true);
}

bool GKDXBrain::ProcessTag(GFileIO& reader, int32_t tag) {
    return GStdObject::ProcessTag(reader, tag);
}

int32_t GKDXBrain::Message(int32_t messageID, void* data) {
    switch (messageID) {
    case kMsgKDXIsCollecting:
        if (data == nullptr)
            return -1;
        *static_cast<bool*>(data) = m_bCollecting;
        return 0;
    case kMsgKDXOpenAutoIDFile:
        return 0;
    case kMsgKDXStopOpenAutoIDFileTimer:
        StopOpenAutoIDFileTimer();
        return 0;
    case kMsgKDXUSBUnplugged:
        Trace(L"GMsg::kUSBUnplugMessage received", kSourceFile, "Message", __LINE__);
        return 0;
    case kMsgKDXReadBlock:
        if (data == nullptr)
            return -1;
        ReadFromFile(*static_cast<GFileIO*>(data));
        return 0;
    case kMsgKDXWriteBlock:
        if (data == nullptr)
            return -1;
        WriteToXKDXStream(*static_cast<std::wostream*>(data));
        return 0;
    default:
        return GStdObject::Message(messageID, data);
    }
}

void GKDXBrain::StartOpenAutoIDFileTimer() {
    StopOpenAutoIDFileTimer();
    m_openAutoIDFileTimer = std::make_unique<GKRXTimer>();
    m_openAutoIDFileTimer->Init(kOpenAutoIDFilePeriodMS, this, kMsgKDXOpenAutoIDFile, nullptr);
    OSStartTimer(m_openAutoIDFileTimer.get());
}

void GKDXBrain::StopOpenAutoIDFileTimer() {
    if (m_openAutoIDFileTimer)
        m_openAutoIDFileTimer->Stop();
    m_openAutoIDFileTimer.reset();
}

void GKDXBrain::HandleSleepDemand() {}

void GKDXBrain::HandleWakeup() {}
