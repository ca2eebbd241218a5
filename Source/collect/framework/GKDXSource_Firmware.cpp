// A source's firmware answers, the lookup of its firmware file and the update on a worker thread.
#include "collect/framework/GKDXSource.h"

#include "collect/framework/GFirmwareUpdater.h"

#include "core/GFileRef.h"
#include "core/GKRXThread.h"
#include "core/GMessenger.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Names.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "devices/GDeviceIO.h"

#include <algorithm>
#include <atomic>
#include <locale>
#include <sstream>

namespace {

constexpr char kSourceFile[] = "GKDXSource_Firmware.cpp";
// The worker's wait for the device lock: 1000 tries 1 ms apart.
constexpr int32_t kFirmwareLockTries = 1000;
// The support folder holds a handful of firmware files; a listing beyond this is looked at no further.
constexpr size_t kMaxFirmwareFileNames = 1000;
// Firmware workers started and not yet at their end, over every source: the message queue, held back
// while updates run, delivers again only when the last one ends.
std::atomic<int32_t> gFirmwareWorkersRunning{0};

void FirmwareWorkerEnded() {
    if (gFirmwareWorkersRunning.fetch_sub(1) == 1)
        gMessageDeliveryEnabled = true;
}

} // namespace

bool GKDXSource::SupportsFirmwareUpdate() const {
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

std::wstring GKDXSource::FindNewestFirmwareFile(const std::wstring& pattern) {
    if (std::count(pattern.begin(), pattern.end(), L'*') != 1)
        Trace(L"The firmware file pattern '" + pattern + L"' has no single '*' for the version number",
              kSourceFile, "FindNewestFirmwareFile", __LINE__);
    std::vector<std::wstring> names =
        GetMatchingFileNames(GFileRef(GetRuntimeSupportFolder()), pattern, false);
    if (names.size() > kMaxFirmwareFileNames) {
        Trace(L"Too many firmware files match '" + pattern + L"'; only the first " +
                  std::to_wstring(kMaxFirmwareFileNames) + L" are looked at",
              kSourceFile, "FindNewestFirmwareFile", __LINE__);
        names.resize(kMaxFirmwareFileNames);
    }
    std::wstring newest;
    double best = 0.0;
    for (const std::wstring& name : names) {
        const double version = VersionFromFileName(name, pattern);
        if (!(version > 0.0)) {
            Trace(L"The firmware file '" + name + L"' holds no version number", kSourceFile,
                  "FindNewestFirmwareFile", __LINE__);
            continue;
        }
        // An equal version keeps the file listed first.
        if (version > best) {
            best = version;
            newest = name;
        }
    }
    return newest;
}

double GKDXSource::GetNewestFirmwareVersion(const std::wstring& pattern) const {
    const double version = VersionFromFileName(GetFirmwareFilePath(), pattern);
    // The number as six significant digits write it.
    std::wostringstream text;
    text.imbue(std::locale::classic());
    text.precision(6);
    text << version;
    std::wistringstream reader(text.str());
    reader.imbue(std::locale::classic());
    double rounded = 0.0;
    if (!(reader >> rounded))
        return 0.0;
    return rounded;
}

bool GKDXSource::IsFirmwareVersionOK() const {
    return GetRequiredFirmwareVersion() <= GetVersionNumber();
}

bool GKDXSource::IsNewerFirmwareAvailable() const {
    return GetFirmwareFileVersion() > GetVersionNumber();
}

void GKDXSource::UpdateChannelsInUse() {}

std::unique_ptr<GFirmwareUpdater> GKDXSource::CreateFirmwareUpdater() {
    return nullptr;
}

bool GKDXSource::RunFirmwareUpdater() {
    std::unique_ptr<GFirmwareUpdater> updater = CreateFirmwareUpdater();
    if (updater == nullptr) {
        Trace(L"The source has no firmware updater", kSourceFile, "RunFirmwareUpdater", __LINE__);
        return false;
    }
    return updater->UpdateFirmware();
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
    SetVersion(kept, FormatNumber(kept, 3, 0));
}

void GKDXSource::SetVersion(double number, const std::wstring& text) {
    std::lock_guard<std::mutex> lock(m_versionLock);
    m_versionNumber = number;
    m_versionText = text;
}

double GKDXSource::GetVersionNumber() const {
    std::lock_guard<std::mutex> lock(m_versionLock);
    return m_versionNumber;
}

std::wstring GKDXSource::GetVersionText() const {
    std::lock_guard<std::mutex> lock(m_versionLock);
    return m_versionText;
}

int GKDXSource::FirmwareThreadLock(void* user) {
    auto* source = static_cast<GKDXSource*>(user);
    GDeviceIO* device = source->GetDeviceIO();
    source->m_firmwareHoldsDevice = device != nullptr && device->Lock(kFirmwareLockTries);
    if (source->m_firmwareHoldsDevice)
        return 1;
    Trace(L"The firmware worker could not have the device; no update runs", kSourceFile, "FirmwareThreadLock",
          __LINE__);
    // No update runs, and the device was not touched: the source goes back to idle (312) and the
    // queue delivers again, as after any update's end.
    PostAsyncMessageNoData(source->GetID(), kMsgSourceFirmwareUpdateDone, kSourceFile, "FirmwareThreadLock",
                           __LINE__);
    FirmwareWorkerEnded();
    // The thread goes on to its end, where the work sees no device and does nothing: a worker whose
    // set-up fails counts as a broken program.
    return 1;
}

int GKDXSource::FirmwareThreadUnlock(void* user) {
    auto* source = static_cast<GKDXSource*>(user);
    GDeviceIO* device = source->GetDeviceIO();
    if (device != nullptr && source->m_firmwareHoldsDevice)
        device->Unlock();
    source->m_firmwareHoldsDevice = false;
    return 1;
}

int GKDXSource::FirmwareThreadMain(void* user) {
    auto* source = static_cast<GKDXSource*>(user);
    if (!source->m_firmwareHoldsDevice)
        return -1; // the lock callback has already ended the update
    const bool succeeded = source->RunFirmwareUpdater();
    const uint32_t id = source->GetID();
    PostAsyncMessageNoData(id, kMsgSourceFirmwareUpdateDone, kSourceFile, "FirmwareThreadMain", __LINE__);
    if (!succeeded)
        PostAsyncMessage(
            SAsyncMessage(kBrainObjectID, kMsgSourceTrouble, new int32_t(static_cast<int32_t>(id)), true),
            kSourceFile, "FirmwareThreadMain", __LINE__);
    // The brain held queued messages back while the updates ran.
    FirmwareWorkerEnded();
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
    ++gFirmwareWorkersRunning;
    if (!m_firmwareThread->OSStartThread()) {
        // No worker: nothing will end the update, so it ends here, as a failed one.
        Trace(L"The firmware thread could not be started", kSourceFile, "StartFirmwareUpdate", __LINE__);
        m_firmwareThread.reset();
        m_firmwareUpdating = false;
        FirmwareWorkerEnded();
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
