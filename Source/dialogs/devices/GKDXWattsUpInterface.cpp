// The sensor-setup window of the power meter: channel boxes, meter info and the user settings.
#include "dialogs/devices/GKDXWattsUpInterface.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/brain/StStopKDXActivity.h"
#include "collect/powermeter/GKDXWattsUpSource.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "core/GHelpTopics.h"
#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr uint32_t kHelpTopic = 150;
// The rate field shows currency units with up to seven places.
constexpr int kRatePlaces = 7;
constexpr int kRateFormatKind = 1;
// A rate typed in currency units becomes thousandths; the tolerance keeps a value such as 1.001,
// whose product with 1000 falls a hair below 1001, from losing a thousandth to the rounding down.
constexpr double kRateTolerance = 1e-6;

bool IsCollecting() {
    const GKDXBrain* brain = FindKDXBrain();
    return brain != nullptr && brain->IsCollecting();
}
} // namespace

GKDXWattsUpInterface::GKDXWattsUpInterface(GStdObject* mainWindow, uint32_t sourceID)
    : GKDXInterface(mainWindow, sourceID) {
    // The native window first: the boxes, the settings and the title below go to its controls.
    GKDXWattsUpInterface::OSInitialize();
    for (int32_t box = 0; box < kChannelBoxes; ++box)
        fBoxIDs.push_back(kIDFirstChannelBox + box);
    if (GKDXWattsUpSource* meter = FindMeter()) {
        fNames.clear();
        for (int32_t channel = meter->GetFirstChannel(); channel <= meter->GetLastChannel(); ++channel) {
            int32_t autoID = 0;
            SSensorRecord record;
            // A number no catalogue record holds finds the unknown-sensor record: that names no box.
            if (meter->QueryChannelForID(channel, &autoID) &&
                FindSensorRecordByAutoID(autoID, false, &record) && !record.m_Unknown)
                fNames.push_back(record.m_LocalName);
        }
        UpdateChannelControls();
    }
    LoadUserSettings();
    UpdateTitle();
}

GKDXWattsUpInterface::~GKDXWattsUpInterface() {
    EndUserSettingsRead();
    OSTeardown();
}

GKDXWattsUpSource* GKDXWattsUpInterface::FindMeter() const {
    GKDXBrain* brain = FindKDXBrain();
    return brain != nullptr ? dynamic_cast<GKDXWattsUpSource*>(brain->GetSourceByID(GetSourceID())) : nullptr;
}

bool GKDXWattsUpInterface::GetChannelFlag(int32_t index) const {
    return index >= 0 && index < kChannels && fFlags[static_cast<size_t>(index)];
}

int32_t GKDXWattsUpInterface::Message(int32_t messageID, void* data) {
    if (messageID == kMsgTimerTick && data == &fSettingsTimer) {
        PollUserSettings();
        return 0;
    }
    if (messageID == kMsgSetupCollectionStarts || messageID == kMsgSetupCollectionStops)
        UpdateChannelControls();
    return GKDXInterface::Message(messageID, data);
}

void GKDXWattsUpInterface::OSShow() {
    GKDXInterface::OSShow();
    UpdateChannelControls();
}

void GKDXWattsUpInterface::OSEnable() {
    GKDXInterface::OSEnable();
    UpdateMeterInfo();
}

void GKDXWattsUpInterface::OSDisable() {
    GKDXInterface::OSDisable();
    UpdateMeterInfo();
}

bool GKDXWattsUpInterface::OSInitialize() {
    return CreateNativeWindow(kTypeSourceKDXWattsUp);
}

void GKDXWattsUpInterface::OSUpdateControls() {
    UpdateShownWindow();
}

void GKDXWattsUpInterface::OSTeardown() {
    DestroyNativeWindow();
}

void GKDXWattsUpInterface::OnSensorSetupChanged() {
    UpdateMeterInfo();
}

void GKDXWattsUpInterface::OnLiveDataChanged() {
    UpdateMeterInfo();
}

void GKDXWattsUpInterface::ShowHelp() {
    OSDisplayHTMLHelpPage(kHelpTopic);
}

bool GKDXWattsUpInterface::MayUseChannelBoxes() const {
    const GKDXBrain* brain = FindKDXBrain();
    if (brain != nullptr && (brain->IsCollecting() || brain->IsAnyFirmwareUpdateRunning()))
        return false;
    // A connected meter that has not confirmed the channel selection keeps them disabled.
    const GKDXWattsUpSource* meter = FindMeter();
    return meter == nullptr || meter->GetPortType() == -1 || meter->IsSelectionConfirmed();
}

void GKDXWattsUpInterface::UpdateChannelControls() {
    SPlatformDialog* dialog = GetPlatformDialog();
    const bool enable = MayUseChannelBoxes();
    fBoxesUsable = enable;
    for (size_t box = 0; box < fBoxIDs.size(); ++box) {
        const size_t channel = box + static_cast<size_t>(fOffset);
        const bool shown = channel < fNames.size();
        if (shown) {
            OSSetCheckState(dialog, fBoxIDs[box], channel < fFlags.size() && fFlags[channel]);
            OSSetControlText(dialog, fBoxIDs[box], fNames[channel]);
            OSEnableControl(dialog, fBoxIDs[box], enable);
        }
        OSShowControl(dialog, fBoxIDs[box], shown);
    }
}

void GKDXWattsUpInterface::OnChannelCheckBox(int32_t box) {
    GKDXWattsUpSource* meter = FindMeter();
    if (meter == nullptr)
        return;
    const int32_t index = box + fOffset;
    if (index < 0 || index >= kChannels)
        return;
    StStopKDXActivity stopActivity;
    bool& flag = fFlags[static_cast<size_t>(index)];
    const bool wasOn = flag;
    flag = !flag;
    if (std::none_of(fFlags.begin(), fFlags.end(), [](bool on) { return on; })) {
        flag = true;
        MessageBox(GetStringByKey(L"IDSX_WU_ONE_CHANNEL_WARNING"));
        UpdateChannelControls();
        return;
    }
    const int32_t channel = index + 1;
    const bool send = !IsCollecting();
    GKDXBrain* brain = FindKDXBrain();
    if (wasOn) {
        meter->DeactivateChannel(channel, send);
        if (brain != nullptr)
            brain->UserRemoveSensor(GetSourceID(), channel);
    } else {
        meter->ActivateChannel(channel, send);
        DragSensorToChannel(GetSourceID(), channel, meter->GetSensorIDNameForChannel(channel));
    }
}

void GKDXWattsUpInterface::UpdateMeterInfo() {
    const GKDXWattsUpSource* meter = FindMeter();
    if (meter == nullptr)
        return;
    OSSetControlText(GetPlatformDialog(), kIDInfo, meter->GetInfoText());
    std::array<bool, kChannels> active{};
    for (int32_t channel = 1; channel <= kChannels; ++channel)
        active[static_cast<size_t>(channel - 1)] = meter->IsChannelActive(channel);
    // The boxes follow the flags, and become usable once the meter has taken the selection (the
    // live readouts send it after the window opened).
    const bool usable = MayUseChannelBoxes();
    if (active != fFlags || usable != fBoxesUsable) {
        fFlags = active;
        UpdateChannelControls();
    }
}

bool GKDXWattsUpInterface::ValidateUserSettings(int32_t* rate, int32_t* secondValue,
                                                int32_t* currency) const {
    SPlatformDialog* dialog = GetPlatformDialog();
    std::wstring text;
    OSGetControlText(dialog, kIDRate, text);
    const double thousandths = std::floor(StringToDouble(text) * 1000.0 + kRateTolerance);
    OSGetControlText(dialog, kIDSecondValue, text);
    const int32_t second = StringToInt(text);
    // NaN fails both comparisons: a rate that is no number is refused.
    const bool valid =
        thousandths >= 0.0 && thousandths <= kMaxRate && second >= 0 && second <= kMaxSecondValue;
    if (valid) {
        if (rate != nullptr)
            *rate = static_cast<int32_t>(thousandths);
        if (secondValue != nullptr)
            *secondValue = second;
        if (currency != nullptr)
            // No row selected reads as the first currency: the meter knows only 0 and 1.
            *currency = std::max(OSGetPopupIndex(dialog, kIDCurrency), 0);
    }
    return valid && !IsCollecting();
}

void GKDXWattsUpInterface::OnUserSettingEdited() {
    OSEnableControl(GetPlatformDialog(), kIDApply, ValidateUserSettings(nullptr, nullptr, nullptr));
}

void GKDXWattsUpInterface::LoadUserSettings() {
    EndUserSettingsRead();
    GKDXWattsUpSource* meter = FindMeter();
    if (meter == nullptr) {
        OSEnableControl(GetPlatformDialog(), kIDApply, false);
        return;
    }
    ShowUserSettings(kDefaultRate, kDefaultSecondValue, kDefaultCurrency);
    if (IsCollecting())
        return;
    fSettingsActivity.push_back(std::make_unique<StStopKDXActivity>());
    if (!meter->AskUserSettings()) {
        EndUserSettingsRead();
        return;
    }
    fSettingsAskedAt = std::chrono::steady_clock::now();
    fSettingsQuestion = meter->GetCommandsWritten();
    fSettingsTimer.Init(kSettingsPollMS, this, kMsgTimerTick, &fSettingsTimer);
    OSStartTimer(&fSettingsTimer);
    PollUserSettings();
}

void GKDXWattsUpInterface::PollUserSettings() {
    if (!IsReadingUserSettings())
        return;
    // Live readouts that started since the question (an outer guard's end) share the line: they are
    // stopped again before the meter is read.
    const GKDXBrain* brain = FindKDXBrain();
    if (brain != nullptr && brain->AreLiveReadoutsRunning())
        // The guards so far stay until the read ends: one that had stopped them would start them
        // again as it went.
        fSettingsActivity.push_back(std::make_unique<StStopKDXActivity>());
    GKDXWattsUpSource* meter = FindMeter();
    int32_t rate = 0;
    int32_t second = 0;
    int32_t currency = 0;
    if (meter != nullptr && meter->TakeUserSettings(&rate, &second, &currency)) {
        ShowUserSettings(rate, second, currency);
        EndUserSettingsRead();
        return;
    }
    const auto waited = std::chrono::steady_clock::now() - fSettingsAskedAt;
    if (meter == nullptr || meter->IsTroubleReported() ||
        waited >= std::chrono::milliseconds(GKDXWattsUpSource::kReplyTimeoutMS)) {
        EndUserSettingsRead();
        return;
    }
    // Another command written since (live readouts starting) dropped the answer: ask again, within
    // the same time.
    if (meter->GetCommandsWritten() != fSettingsQuestion) {
        if (!meter->AskUserSettings())
            EndUserSettingsRead();
        else
            fSettingsQuestion = meter->GetCommandsWritten();
    }
}

bool GKDXWattsUpInterface::IsReadingUserSettings() const {
    return !fSettingsActivity.empty();
}

void GKDXWattsUpInterface::EndUserSettingsRead() {
    fSettingsTimer.Stop();
    // The newest guard first: the one that stopped live readouts last lets them run again.
    while (!fSettingsActivity.empty())
        fSettingsActivity.pop_back();
}

void GKDXWattsUpInterface::ShowUserSettings(int32_t rate, int32_t second, int32_t currency) {
    SPlatformDialog* dialog = GetPlatformDialog();
    OSSetControlText(dialog, kIDRate, FormatNumber(rate / 1000.0, kRatePlaces, kRateFormatKind));
    OSSetControlText(dialog, kIDSecondValue, std::to_wstring(static_cast<uint32_t>(second)));
    OSSetPopupItems(
        dialog, kIDCurrency,
        {GetStringByKey(L"IDSX_WU_CURRENCY_US_DOLLARS"), GetStringByKey(L"IDSX_WU_CURRENCY_EUROS")}, L"",
        currency);
    OSEnableControl(dialog, kIDApply, false);
}

void GKDXWattsUpInterface::ApplyUserSettings() {
    int32_t rate = 0;
    int32_t second = 0;
    int32_t currency = 0;
    bool written = false;
    if (ValidateUserSettings(&rate, &second, &currency) && !IsCollecting()) {
        if (GKDXWattsUpSource* meter = FindMeter()) {
            {
                StStopKDXActivity stopActivity;
                written = meter->WriteUserSettings(rate, second, currency);
            }
            if (written)
                LoadUserSettings();
        }
    }
    OSEnableControl(GetPlatformDialog(), kIDApply, !written);
}
