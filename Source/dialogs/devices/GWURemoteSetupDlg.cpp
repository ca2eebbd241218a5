// The power meter's logging set-up dialog: channels, interval, memory-full handling and the summaries.
#include "dialogs/devices/GWURemoteSetupDlg.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/brain/StStopKDXActivity.h"
#include "collect/powermeter/GKDXWattsUpSource.h"
#include "collect/powermeter/SWattsUpLoggingSetup.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "collect/sensors/SSensorRecord.h"
#include "core/GHelpTopics.h"
#include "core/GMessageIDs.h"
#include "core/GObjectRegistry.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"
#include "dialogs/devices/SWURemoteSetupRecord.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {
const char* const kSourceFile = "GWURemoteSetupDlg";
constexpr int32_t kScrollPage = 5;

// The whole seconds of the interval as the field shows them (the fraction cut off).
std::wstring WholeSecondsText(double interval) {
    if (!std::isfinite(interval))
        return L"0";
    const double whole = std::trunc(std::clamp(interval, -2147483648.0, 2147483647.0));
    return std::to_wstring(static_cast<int64_t>(whole));
}
} // namespace

SWURemoteSetupRecord GWURemoteSetupDlg::MakeRecord(GKDXWattsUpSource& meter) {
    SWURemoteSetupRecord record;
    record.m_sourceID = meter.GetID();
    const SWattsUpLoggingSetup& setup = meter.GetLoggingSetup();
    record.m_memoryFullHandling = setup.m_memoryFullHandling;
    record.m_interval = setup.m_intervalSeconds;
    record.m_channelFlags = setup.m_channels;
    for (int32_t channel = meter.GetFirstChannel(); channel <= meter.GetLastChannel(); ++channel) {
        int32_t autoID = 0;
        SSensorRecord sensor;
        // A number no catalogue record holds finds the unknown-sensor record: that names no box.
        if (meter.QueryChannelForID(channel, &autoID) && FindSensorRecordByAutoID(autoID, false, &sensor) &&
            !sensor.m_Unknown)
            record.m_channelNames.push_back(sensor.m_LocalName);
    }
    return record;
}

bool GWURemoteSetupDlg::KeepRecordOnMeter(const SWURemoteSetupRecord& record) {
    auto* meter = dynamic_cast<GKDXWattsUpSource*>(GetObjectByID(record.m_sourceID));
    if (meter == nullptr)
        return false;
    SWattsUpLoggingSetup setup;
    setup.m_channels = record.m_channelFlags;
    setup.m_memoryFullHandling = record.m_memoryFullHandling;
    // The meter logs in whole seconds: a fraction asks for the next one, as a collection's period does.
    const double seconds = std::ceil(record.m_interval);
    setup.m_intervalSeconds = seconds >= 1.0 ? static_cast<int32_t>(std::min(seconds, 2147483647.0)) : 1;
    meter->SetLoggingSetup(setup);
    return true;
}

GWURemoteSetupDlg::GWURemoteSetupDlg() : m_timerTarget(*this) {}

GWURemoteSetupDlg::~GWURemoteSetupDlg() {
    EndCapacityRead();
}

GKDXWattsUpSource* GWURemoteSetupDlg::FindMeter() const {
    return m_record != nullptr ? dynamic_cast<GKDXWattsUpSource*>(GetObjectByID(m_record->m_sourceID))
                               : nullptr;
}

void GWURemoteSetupDlg::Initialize(SPlatformDialog* dialog, SWURemoteSetupRecord* record) {
    m_dialog = dialog;
    m_record = record;
    if (!Assert(m_record != nullptr, kSourceFile, "Initialize", __LINE__, L"No record"))
        return;
    OSSetControlText(m_dialog, kIDInfo, GetStringByKey(L"IDSX_WU_RS_INFO"));
    OSSetControlText(m_dialog, kIDIntervalPrefix, GetStringByKey(L"IDSX_WU_RS_INTERVAL_PREFIX"));
    OSSetControlText(m_dialog, kIDIntervalPostfix, GetStringByKey(L"IDSX_WU_RS_INTERVAL_POSTFIX"));
    OSSetControlText(m_dialog, kIDFullMemoryLabel, GetStringByKey(L"IDSX_WU_RS_FULL_MEM_LABEL"));
    OSSetControlText(m_dialog, kIDChannelBoxName, GetStringByKey(L"IDSX_WU_RS_CHANNEL_BOX_NAME"));
    OSSetControlText(m_dialog, kIDSettingsBoxName, GetStringByKey(L"IDSX_WU_RS_SETTINGS_BOX_NAME"));
    OSSetControlText(m_dialog, kIDOK, GetStringByKey(L"IDSX_WU_RS_OKAY_BUTTON_TITLE"));

    if (m_record->m_memoryFullHandling < SWURemoteSetupRecord::kFullStop ||
        m_record->m_memoryFullHandling > SWURemoteSetupRecord::kFullAutoCondense)
        m_record->m_memoryFullHandling = SWURemoteSetupRecord::kFullStop;
    OSSetPopupItems(m_dialog, kIDFullMemoryPopup,
                    {GetStringByKey(L"IDSX_WU_RS_FULL_MEM_STOP"),
                     GetStringByKey(L"IDSX_WU_RS_FULL_MEM_OVERWRITE"),
                     GetStringByKey(L"IDSX_WU_RS_FULL_MEM_AUTOCONDENSE")},
                    L"", m_record->m_memoryFullHandling);

    const int32_t names = static_cast<int32_t>(m_record->m_channelNames.size());
    OSSetScrollRange(m_dialog, kIDChannelScroll, 0, std::max(names - 1, 0), kScrollPage);
    OSSetScrollPosition(m_dialog, kIDChannelScroll, 1);

    m_boxIDs.clear();
    for (int32_t box = 0; box < kChannelBoxes; ++box)
        m_boxIDs.push_back(kIDFirstChannelBox + box);
    m_capacity = 0;
    m_initialIntervalPending = FindMeter() != nullptr;
    RefreshMemoryCapacity();
    OSSetControlText(m_dialog, kIDInterval, WholeSecondsText(m_record->m_interval));
    UpdateCollectionSettings();
    UpdateChannelControls();
}

void GWURemoteSetupDlg::UpdateChannelControls() {
    if (m_record == nullptr)
        return;
    const size_t names = m_record->m_channelNames.size();
    for (size_t box = 0; box < m_boxIDs.size(); ++box) {
        const size_t channel = box + static_cast<size_t>(m_offset);
        const bool shown = channel < names;
        if (shown) {
            if (channel < m_record->m_channelFlags.size())
                OSSetCheckState(m_dialog, m_boxIDs[box], m_record->m_channelFlags[channel]);
            OSSetControlText(m_dialog, m_boxIDs[box], m_record->m_channelNames[channel]);
        }
        OSShowControl(m_dialog, m_boxIDs[box], shown);
    }
}

void GWURemoteSetupDlg::OnChannelScroll() {
    if (m_record == nullptr)
        return;
    // The store keeps the position inside its range; a platform bar might not, and an offset below 0
    // would name no channel.
    const int32_t names = static_cast<int32_t>(m_record->m_channelNames.size());
    m_offset = std::clamp(OSGetScrollPosition(m_dialog, kIDChannelScroll), 0, std::max(names - 1, 0));
    UpdateChannelControls();
}

void GWURemoteSetupDlg::OnChannelCheckBox(int32_t box) {
    if (m_record == nullptr)
        return;
    const int32_t channel = box + m_offset;
    if (channel < 0 || channel >= static_cast<int32_t>(m_record->m_channelFlags.size()))
        return;
    bool& flag = m_record->m_channelFlags[static_cast<size_t>(channel)];
    flag = !flag;
    const auto& flags = m_record->m_channelFlags;
    if (std::none_of(flags.begin(), flags.end(), [](bool on) { return on; }))
        return; // nothing is sent: OK refuses a selection without channels
    bool written = false;
    if (GKDXWattsUpSource* meter = FindMeter()) {
        StStopKDXActivity stopActivity;
        written = meter->SendChannelSelection(flags[0], flags[1], flags[2], flags[3]);
    }
    if (!written) {
        ReportSetupFailure();
        return;
    }
    RefreshMemoryCapacity();
    UpdateCollectionSettings();
}

void GWURemoteSetupDlg::OnIntervalEdited() {
    if (m_record == nullptr)
        return;
    std::wstring text;
    OSGetControlText(m_dialog, kIDInterval, text);
    m_record->m_interval = StringToDouble(text);
    UpdateCollectionSettings();
}

void GWURemoteSetupDlg::OnMemoryFullHandlerPopup() {
    if (m_record == nullptr)
        return;
    int32_t handling = OSGetPopupIndex(m_dialog, kIDFullMemoryPopup);
    // A pop-up with no row selected (or one past the three) reads as the first handling: the summary
    // and the meter know only these three.
    if (handling < SWURemoteSetupRecord::kFullStop || handling > SWURemoteSetupRecord::kFullAutoCondense) {
        GTRACE(L"GWURemoteSetupDlg: memory-full pop-up without a valid row (" + std::to_wstring(handling) +
               L"), stop on a full memory");
        handling = SWURemoteSetupRecord::kFullStop;
    }
    m_record->m_memoryFullHandling = handling;
    UpdateCollectionSettings();
}

void GWURemoteSetupDlg::RefreshMemoryCapacity() {
    EndCapacityRead();
    GKDXWattsUpSource* meter = FindMeter();
    if (meter == nullptr) {
        ReportSetupFailure();
        return;
    }
    m_capacityActivity.push_back(std::make_unique<StStopKDXActivity>());
    if (!meter->AskMemoryCapacity()) {
        EndCapacityRead();
        ReportSetupFailure();
        return;
    }
    m_capacityAskedAt = std::chrono::steady_clock::now();
    m_capacityQuestion = meter->GetCommandsWritten();
    m_capacityTimer.Init(kCapacityPollMS, &m_timerTarget, kMsgTimerTick, nullptr);
    OSStartTimer(&m_capacityTimer);
    PollMemoryCapacity();
}

void GWURemoteSetupDlg::OnTimer() {
    PollMemoryCapacity();
}

void GWURemoteSetupDlg::PollMemoryCapacity() {
    if (!IsReadingCapacity())
        return;
    // Live readouts that started since the question (an outer guard's end) share the line: they are
    // stopped again before the meter is read.
    const GKDXBrain* brain = FindKDXBrain();
    if (brain != nullptr && brain->AreLiveReadoutsRunning())
        // The guards so far stay until the read ends: one that had stopped them would start them
        // again as it went.
        m_capacityActivity.push_back(std::make_unique<StStopKDXActivity>());
    GKDXWattsUpSource* meter = FindMeter();
    int32_t capacity = 0;
    if (meter != nullptr && meter->TakeMemoryCapacity(&capacity)) {
        m_capacity = capacity;
        if (m_initialIntervalPending) {
            m_initialIntervalPending = false;
            // Its acknowledgement is of no use: the next command written drops it.
            meter->WriteLoggingModeI(kInitialLoggingInterval);
        }
        EndCapacityRead();
        UpdateCollectionSettings();
        return;
    }
    const auto waited = std::chrono::steady_clock::now() - m_capacityAskedAt;
    if (meter == nullptr || meter->IsTroubleReported() ||
        waited >= std::chrono::milliseconds(GKDXWattsUpSource::kReplyTimeoutMS)) {
        EndCapacityRead();
        ReportSetupFailure();
        return;
    }
    // Another command written since (live readouts starting) dropped the answer: ask again, within
    // the same time.
    if (meter->GetCommandsWritten() != m_capacityQuestion) {
        if (!meter->AskMemoryCapacity()) {
            EndCapacityRead();
            ReportSetupFailure();
        } else {
            m_capacityQuestion = meter->GetCommandsWritten();
        }
    }
}

void GWURemoteSetupDlg::EndCapacityRead() {
    m_capacityTimer.Stop();
    // The newest guard first: the one that stopped live readouts last lets them run again.
    while (!m_capacityActivity.empty())
        m_capacityActivity.pop_back();
}

void GWURemoteSetupDlg::ReportSetupFailure() {
    MessageBox(GetStringByKey(L"IDSX_WU_REMOTE_SETUP_FAIL"));
    OSEndDialog(m_dialog, false);
}

void GWURemoteSetupDlg::UpdateCollectionSettings() {
    if (m_record == nullptr)
        return;
    const GKDXWattsUpSource* meter = FindMeter();
    if (meter == nullptr) {
        ReportSetupFailure();
        return;
    }
    const auto& flags = m_record->m_channelFlags;
    const auto channels = std::count(flags.begin(), flags.end(), true);
    std::wstring settings = GetStringByKey(L"IDSX_WU_RS_SETTINGS_SUMMARY");
    settings = ReplaceAllInString(settings, GetStringByKey(L"IDSX_WU_SUB_1"), meter->GetModelName());
    settings = ReplaceAllInString(settings, GetStringByKey(L"IDSX_WU_SUB_2"), meter->GetMemoryText());
    settings = ReplaceAllInString(settings, GetStringByKey(L"IDSX_WU_SUB_3"), std::to_wstring(channels));
    OSSetControlText(m_dialog, kIDSettingsSummary, settings);
    OSInvalidateControl(m_dialog, kIDSettingsSummary);

    const std::wstring records = std::to_wstring(m_capacity);
    const std::wstring hours =
        FormatRoundedNumber(static_cast<double>(m_capacity) * m_record->m_interval / 3600.0, 2);
    const wchar_t* key = L"IDSX_WU_RS_DURATION_SUMMARY_STOP";
    switch (m_record->m_memoryFullHandling) {
    case SWURemoteSetupRecord::kFullStop:
        break;
    case SWURemoteSetupRecord::kFullOverwrite:
        key = L"IDSX_WU_RS_DURATION_SUMMARY_OVERWRITE";
        break;
    case SWURemoteSetupRecord::kFullAutoCondense:
        key = L"IDSX_WU_RS_DURATION_SUMMARY_AUTOCONDENSE";
        break;
    default:
        Assert(false, kSourceFile, "UpdateCollectionSettings", __LINE__, L"Unknown memory-full handling");
        break;
    }
    std::wstring duration = GetStringByKey(key);
    duration = ReplaceAllInString(duration, GetStringByKey(L"IDSX_WU_SUB_1"), records);
    duration = ReplaceAllInString(duration, GetStringByKey(L"IDSX_WU_SUB_2"), hours);
    OSSetControlText(m_dialog, kIDDurationSummary, duration);
    OSInvalidateControl(m_dialog, kIDDurationSummary);
}

bool GWURemoteSetupDlg::OnOK() {
    if (m_record == nullptr)
        return false;
    // A text that is no number leaves NaN, which no meter takes: it becomes the shortest interval too.
    if (!(m_record->m_interval >= 1.0))
        m_record->m_interval = 1.0;
    const auto& flags = m_record->m_channelFlags;
    if (std::none_of(flags.begin(), flags.end(), [](bool on) { return on; })) {
        MessageBox(GetStringByKey(L"IDSX_WU_REMOTE_SETUP_NO_CHANNELS_SELECTED"));
        return false;
    }
    return true;
}

void GWURemoteSetupDlg::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpTopic);
}
