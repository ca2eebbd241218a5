// A source's firmware answers and its firmware update on a worker thread.
#include "collect/GKDXSource.h"

#include "core/GKRXThread.h"
#include "core/GMessenger.h"
#include "core/GTextUtils_Format.h"
#include "core/GUtils.h"
#include "devices/GDeviceIO.h"

#include <locale>
#include <sstream>

namespace {

constexpr char kSourceFile[] = "GKDXSource_Firmware.cpp";
// The worker's wait for the device lock: 1000 tries 1 ms apart.
constexpr int32_t kFirmwareLockTries = 1000;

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

double GKDXSource::GetNewestFirmwareVersion() const {
    return 0.0;
}

bool GKDXSource::IsFirmwareVersionOK() const {
    return GetRequiredFirmwareVersion() <= m_versionNumber;
}

bool GKDXSource::IsNewerFirmwareAvailable() const {
    return GetNewestFirmwareVersion() > m_versionNumber;
}

void GKDXSource::UpdateChannelsInUse() {}

bool GKDXSource::RunFirmwareUpdater() {
    return false;
}

void GKDXSource::SetVersion(double number) {
    // Six significant digits, as the device's own text would give them.
    std::wostringstream written;
    written.imbue(std::locale::classic());
    written << number;
    std::wistringstream read(written.str());
    read.imbue(std::locale::classic());
    double kept = number;
    if (!(read >> kept))
        kept = number;
    m_versionNumber = kept;
    m_versionText = FormatNumber(kept, 3, 0);
}

int GKDXSource::FirmwareThreadLock(void* user) {
    auto* source = static_cast<GKDXSource*>(user);
    GDeviceIO* device = source->GetDeviceIO();
    if (device != nullptr && device->Lock(kFirmwareLockTries))
        return 1;
    Trace(L"The firmware worker could not have the device; no update runs", kSourceFile, "FirmwareThreadLock",
          __LINE__);
    // No update runs, and the device was not touched: the source goes back to idle (312) and the
    // queue delivers again, as after any update's end.
    PostAsyncMessageNoData(source->GetID(), kMsgSourceFirmwareUpdateDone, kSourceFile, "FirmwareThreadLock",
                           __LINE__);
    gMessageDeliveryEnabled = true;
    return 0;
}

int GKDXSource::FirmwareThreadUnlock(void* user) {
    GDeviceIO* device = static_cast<GKDXSource*>(user)->GetDeviceIO();
    if (device != nullptr)
        device->Unlock();
    return 1;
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
    // The work runs until it answers -1; the worker holds the device lock from its init to its exit.
    m_firmwareThread = std::make_unique<GKRXThread>(FirmwareThreadMain, nullptr, nullptr, FirmwareThreadLock,
                                                    FirmwareThreadUnlock, this, 0, false);
    Assert(GetDeviceIO() != nullptr, kSourceFile, "StartFirmwareUpdate", __LINE__,
           L"A firmware update needs the source's device");
    // The user-interface side takes the device lock only for the length of each transfer, so it holds
    // none here that it could hand over: the worker simply takes it.
    m_firmwareUpdating = true;
    if (!m_firmwareThread->OSStartThread()) {
        // No worker: nothing will end the update, so it ends here, as a failed one.
        Trace(L"The firmware thread could not be started", kSourceFile, "StartFirmwareUpdate", __LINE__);
        m_firmwareThread.reset();
        m_firmwareUpdating = false;
        gMessageDeliveryEnabled = true;
    }
}

void GKDXSource::FinishFirmwareUpdate() {
    if (!m_firmwareThread)
        return;
    m_firmwareThread->OSStopThread();
    m_firmwareThread.reset();
    Assert(GetDeviceIO() != nullptr, kSourceFile, "FinishFirmwareUpdate", __LINE__,
           L"A firmware update ended without the source's device");
    // The worker gave the device lock back as it ended; the user-interface side's transfers take it
    // again each time (holding it from here on would shut the collection worker out of the device).
    m_firmwareUpdating = false;
}
