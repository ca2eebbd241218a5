// A source's firmware answers and its firmware update on a worker thread.
#include "collect/GKDXSource.h"

#include "core/GKRXThread.h"
#include "core/GMessenger.h"
#include "core/GUtils.h"

namespace {

constexpr char kSourceFile[] = "GKDXSource_Firmware.cpp";

} // namespace

bool GKDXSource::CanUpdateFirmware() const {
    return false;
}

double GKDXSource::GetRequiredFirmwareVersion() const {
    return 0.0;
}

std::wstring GKDXSource::GetFirmwareFilePattern() const {
    return {};
}

std::wstring GKDXSource::GetFirmwareFilePath() const {
    return {};
}

double GKDXSource::GetFirmwareFileVersion() const {
    return 0.0;
}

bool GKDXSource::IsFirmwareVersionOK() const {
    return GetRequiredFirmwareVersion() <= m_versionNumber;
}

bool GKDXSource::IsNewerFirmwareAvailable() const {
    return GetFirmwareFileVersion() > m_versionNumber;
}

void GKDXSource::UpdateChannelsInUse() {}

bool GKDXSource::RunFirmwareUpdater() {
    return false;
}

int GKDXSource::FirmwareThreadMain(void* user) {
    auto* source = static_cast<GKDXSource*>(user);
    const bool succeeded = source->RunFirmwareUpdater();
    const uint32_t id = source->GetID();
    PostAsyncMessageNoData(id, kMsgSourceFirmwareUpdateDone, kSourceFile, "FirmwareThreadMain", __LINE__);
    if (!succeeded)
        PostAsyncMessage(
            SAsyncMessage(kBrainObjectID, kMsgSourceTrouble, new int32_t(static_cast<int32_t>(id)), true),
            kSourceFile, "FirmwareThreadMain", __LINE__);
    // The brain held queued messages back while the update ran.
    gMessageDeliveryEnabled = true;
    return -1;
}

void GKDXSource::StartFirmwareUpdate() {
    if (m_firmwareUpdating)
        return;
    m_firmwareUpdating = true;
    m_firmwareThread =
        std::make_unique<GKRXThread>(FirmwareThreadMain, nullptr, nullptr, nullptr, nullptr, this, 0, true);
    if (!m_firmwareThread->OSStartThread()) {
        // No worker: nothing will end the update, so it ends here, as a failed one.
        Trace(L"The firmware thread could not be started", kSourceFile, "StartFirmwareUpdate", __LINE__);
        m_firmwareThread.reset();
        m_firmwareUpdating = false;
        gMessageDeliveryEnabled = true;
    }
}

void GKDXSource::FinishFirmwareUpdate() {
    if (m_firmwareThread) {
        m_firmwareThread->OSStopThread();
        m_firmwareThread.reset();
    }
    m_firmwareUpdating = false;
}
