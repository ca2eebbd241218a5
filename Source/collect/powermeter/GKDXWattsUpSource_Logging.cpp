// Setting the power meter up to log into its own memory: the checks before the dialog, the set-up the
// dialog starts from and keeps, and the commands that hand it to the meter.
#include "collect/powermeter/GKDXWattsUpSource.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GOffThreadExchange.h"
#include "collect/powermeter/OSWattsUpRemoteSetupDialog.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GUtils.h"

#include <algorithm>
#include <cmath>
#include <string>

bool GKDXWattsUpSource::IsRemoteSetupOK() const {
    return IsDeviceOpen() && !IsTroubleReported();
}

SWattsUpLoggingSetup GKDXWattsUpSource::MakeDefaultLoggingSetup() const {
    SWattsUpLoggingSetup setup;
    for (int32_t channel = kFirstChannel; channel <= kLastChannel; ++channel)
        setup.m_channels[static_cast<size_t>(channel - kFirstChannel)] = IsChannelActive(channel);
    // The period a collection would have on the meter: whole seconds, at least 1.
    if (const GKDXBrain* brain = FindKDXBrain())
        setup.m_intervalSeconds = static_cast<int32_t>(GetRealSamplePeriod(brain->GetCollectionRecord()));
    return setup;
}

void GKDXWattsUpSource::SetLoggingSetup(const SWattsUpLoggingSetup& setup) {
    fLoggingSetup = setup;
    fLoggingSetup.m_intervalSeconds = std::max(setup.m_intervalSeconds, 1);
    if (setup.m_memoryFullHandling < SWattsUpLoggingSetup::kFullStop ||
        setup.m_memoryFullHandling > SWattsUpLoggingSetup::kFullAutoCondense) {
        GTRACE(L"GKDXWattsUpSource: unknown memory-full handling " +
               std::to_wstring(setup.m_memoryFullHandling) + L", the meter stops on a full memory");
        fLoggingSetup.m_memoryFullHandling = SWattsUpLoggingSetup::kFullStop;
    }
}

bool GKDXWattsUpSource::RunRemoteSetupDialog() {
    SetLoggingSetup(MakeDefaultLoggingSetup());
    // The dialog may end the source (a meter that stops answering): nothing of it is used after.
    return OSWattsUpRemoteSetupDialog(this);
}

bool GKDXWattsUpSource::DoRemoteSetup() {
    const std::array<bool, kChannels>& channels = fLoggingSetup.m_channels;
    if (std::none_of(channels.begin(), channels.end(), [](bool on) { return on; })) {
        GTRACE(L"GKDXWattsUpSource: a logging set-up without a channel is not sent");
        return false;
    }
    // The selection first: the meter's memory holds records of the quantities chosen when logging
    // starts, and the interval command starts it. The meter's acknowledgement may take its whole
    // reply time-out: the exchange runs off the GUI thread, which goes on meanwhile.
    const SWattsUpLoggingSetup setup = fLoggingSetup;
    auto send = [this, setup] {
        const std::array<bool, kChannels>& on = setup.m_channels;
        return SendChannelSelection(on[0], on[1], on[2], on[3]) &&
                       WriteOSetting(setup.m_memoryFullHandling) && SendLoggingModeI(setup.m_intervalSeconds)
                   ? 0
                   : -1;
    };
    return GOffThreadExchange::Run(send, GetPortRef().GetDisplayName(), kReplyTimeoutMS) == 0;
}

void GKDXWattsUpSource::CancelRemoteSetup() {
    fSelectionPending = true;
}
