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
// Edits a logging set-up record in place while the meter is asked how many records its memory
// holds. MakeRecord copies the meter's set-up into the record, Initialize shows it, the control
// handlers change it, and KeepRecordOnMeter hands the result back. A capacity read spans several
// calls: RefreshMemoryCapacity asks, timer ticks run PollMemoryCapacity, and EndCapacityRead
// closes the read on success and failure alike. While fCapacityActivity holds a guard, a read is
// under way.
const char* const kSourceFile = "GWURemoteSetupDlg";
constexpr int32_t kScrollPage = 5;

// The whole seconds of the interval as the field shows them (the fraction cut off).
std::wstring WholeSecondsText(double interval) {
    // NaN would pass through std::clamp unchanged, and converting it to an integer is undefined,
    // so it is caught before the arithmetic.
    if (!std::isfinite(interval))
        return L"0";
    // The clamp keeps the value well inside int64_t for the cast below. trunc cuts towards zero:
    // 2.9 shows as "2" and -0.5 as "0".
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
    // The last channel is included. A channel without a known sensor record adds no name, so the
    // list can be shorter than the meter's range of channels.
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
    // The cast gives null both for an ID that finds nothing and for an object of another type, so
    // either one makes the method return false.
    auto* meter = dynamic_cast<GKDXWattsUpSource*>(GetObjectByID(record.m_sourceID));
    if (meter == nullptr)
        return false;
    SWattsUpLoggingSetup setup;
    setup.m_channels = record.m_channelFlags;
    setup.m_memoryFullHandling = record.m_memoryFullHandling;
    // The meter logs in whole seconds: a fraction asks for the next one, as a collection's period does.
    const double seconds = std::ceil(record.m_interval);
    // The limit is applied before the cast, since a double beyond int32_t has no defined
    // conversion. An interval of 2.2 was raised to 3 above and stays 3; 0 and NaN both fail the
    // comparison and give 1.
    setup.m_intervalSeconds = seconds >= 1.0 ? static_cast<int32_t>(std::min(seconds, 2147483647.0)) : 1;
    meter->SetLoggingSetup(setup);
    return true;
}

GWURemoteSetupDlg::GWURemoteSetupDlg() : fTimerTarget(*this) {}

// Ending the read also releases its guards, so a dialog closed in the middle of a read does not
// keep live activity stopped.
GWURemoteSetupDlg::~GWURemoteSetupDlg() {
    EndCapacityRead();
}

// The meter is looked up afresh at each call instead of being kept as a pointer: a source that
// went away while the dialog was open then gives null, which callers must check.
GKDXWattsUpSource* GWURemoteSetupDlg::FindMeter() const {
    return fRecord != nullptr ? dynamic_cast<GKDXWattsUpSource*>(GetObjectByID(fRecord->m_sourceID))
                              : nullptr;
}

void GWURemoteSetupDlg::Initialize(SPlatformDialog* dialog, SWURemoteSetupRecord* record) {
    m_dialog = dialog;
    fRecord = record;
    if (!Assert(fRecord != nullptr, kSourceFile, "Initialize", __LINE__, L"No record"))
        return;
    OSSetControlText(m_dialog, kIDInfo, GetStringByKey(L"IDSX_WU_RS_INFO"));
    OSSetControlText(m_dialog, kIDIntervalPrefix, GetStringByKey(L"IDSX_WU_RS_INTERVAL_PREFIX"));
    OSSetControlText(m_dialog, kIDIntervalPostfix, GetStringByKey(L"IDSX_WU_RS_INTERVAL_POSTFIX"));
    OSSetControlText(m_dialog, kIDFullMemoryLabel, GetStringByKey(L"IDSX_WU_RS_FULL_MEM_LABEL"));
    OSSetControlText(m_dialog, kIDChannelBoxName, GetStringByKey(L"IDSX_WU_RS_CHANNEL_BOX_NAME"));
    OSSetControlText(m_dialog, kIDSettingsBoxName, GetStringByKey(L"IDSX_WU_RS_SETTINGS_BOX_NAME"));
    OSSetControlText(m_dialog, kIDOK, GetStringByKey(L"IDSX_WU_RS_OKAY_BUTTON_TITLE"));

    // The handling doubles as the pop-up's row and as the case in UpdateCollectionSettings, so a
    // value outside the three is replaced before either uses it. The order of the pop-up's texts
    // must match the constants.
    if (fRecord->m_memoryFullHandling < SWURemoteSetupRecord::kFullStop ||
        fRecord->m_memoryFullHandling > SWURemoteSetupRecord::kFullAutoCondense)
        fRecord->m_memoryFullHandling = SWURemoteSetupRecord::kFullStop;
    OSSetPopupItems(m_dialog, kIDFullMemoryPopup,
                    {GetStringByKey(L"IDSX_WU_RS_FULL_MEM_STOP"),
                     GetStringByKey(L"IDSX_WU_RS_FULL_MEM_OVERWRITE"),
                     GetStringByKey(L"IDSX_WU_RS_FULL_MEM_AUTOCONDENSE")},
                    L"", fRecord->m_memoryFullHandling);

    const int32_t names = static_cast<int32_t>(fRecord->m_channelNames.size());
    // The range counts channels, not pages: four names give positions 0 to 3, so the last channel
    // can be scrolled up to the first box. With no names, max keeps the range at 0 to 0.
    OSSetScrollRange(m_dialog, kIDChannelScroll, 0, std::max(names - 1, 0), kScrollPage);
    OSSetScrollPosition(m_dialog, kIDChannelScroll, 1);

    fBoxIDs.clear();
    for (int32_t box = 0; box < kChannelBoxes; ++box)
        fBoxIDs.push_back(kIDFirstChannelBox + box);
    fCapacity = 0;
    // Must be set before the capacity is asked: RefreshMemoryCapacity polls once before it returns
    // and may already take the answer that uses this flag up.
    fInitialIntervalPending = FindMeter() != nullptr;
    RefreshMemoryCapacity();
    OSSetControlText(m_dialog, kIDInterval, WholeSecondsText(fRecord->m_interval));
    // If the meter has not answered yet, this shows a capacity of 0 records; the poll that takes
    // the answer refreshes the summaries.
    UpdateCollectionSettings();
    UpdateChannelControls();
}

// Maps the fixed row of boxes onto the scrolled list of names. With four names and an offset of 2,
// boxes 0 and 1 show channels 2 and 3, and boxes 2 to 4 are hidden.
void GWURemoteSetupDlg::UpdateChannelControls() {
    if (fRecord == nullptr)
        return;
    const size_t names = fRecord->m_channelNames.size();
    for (size_t box = 0; box < fBoxIDs.size(); ++box) {
        // fOffset must not be negative here, as the cast to size_t would turn it into a huge
        // index; OnChannelScroll keeps it at 0 or above.
        const size_t channel = box + static_cast<size_t>(fOffset);
        const bool shown = channel < names;
        if (shown) {
            // Names and flags are separate lists that may differ in length, so the flag's index is
            // checked on its own.
            if (channel < fRecord->m_channelFlags.size())
                OSSetCheckState(m_dialog, fBoxIDs[box], fRecord->m_channelFlags[channel]);
            OSSetControlText(m_dialog, fBoxIDs[box], fRecord->m_channelNames[channel]);
        }
        OSShowControl(m_dialog, fBoxIDs[box], shown);
    }
}

void GWURemoteSetupDlg::OnChannelScroll() {
    if (fRecord == nullptr)
        return;
    // The store keeps the position inside its range; a platform bar might not, and an offset below 0
    // would name no channel.
    const int32_t names = static_cast<int32_t>(fRecord->m_channelNames.size());
    fOffset = std::clamp(OSGetScrollPosition(m_dialog, kIDChannelScroll), 0, std::max(names - 1, 0));
    UpdateChannelControls();
}

// The record's flag is what gets toggled; the box's own state is not read. The box number is
// relative to the scroll offset: with an offset of 2, box 1 stands for channel 3.
void GWURemoteSetupDlg::OnChannelCheckBox(int32_t box) {
    if (fRecord == nullptr)
        return;
    const int32_t channel = box + fOffset;
    if (channel < 0 || channel >= static_cast<int32_t>(fRecord->m_channelFlags.size()))
        return;
    // Binding a bool& needs a container that stores real bools; std::vector<bool> would not
    // compile here.
    bool& flag = fRecord->m_channelFlags[static_cast<size_t>(channel)];
    flag = !flag;
    const auto& flags = fRecord->m_channelFlags;
    if (std::none_of(flags.begin(), flags.end(), [](bool on) { return on; }))
        return; // nothing is sent: OK refuses a selection without channels
    // Stays false when the meter is gone, so a missing meter and a refused command take the same
    // failure path.
    bool written = false;
    if (GKDXWattsUpSource* meter = FindMeter()) {
        // This guard lives only for the one command and is released before a failure message is
        // shown. The capacity read below takes a guard of its own.
        StStopKDXActivity stopActivity;
        written = meter->SendChannelSelection(flags[0], flags[1], flags[2], flags[3]);
    }
    if (!written) {
        ReportSetupFailure();
        return;
    }
    // The record count on display belongs to the previous selection, so it is asked again after
    // each accepted change.
    RefreshMemoryCapacity();
    UpdateCollectionSettings();
}

void GWURemoteSetupDlg::OnIntervalEdited() {
    if (fRecord == nullptr)
        return;
    std::wstring text;
    OSGetControlText(m_dialog, kIDInterval, text);
    // The value is stored as typed, without limits, so that a half-typed number does not disturb
    // the user. OnOK raises it to at least 1, and KeepRecordOnMeter rounds it up.
    fRecord->m_interval = StringToDouble(text);
    UpdateCollectionSettings();
}

void GWURemoteSetupDlg::OnMemoryFullHandlerPopup() {
    if (fRecord == nullptr)
        return;
    int32_t handling = OSGetPopupIndex(m_dialog, kIDFullMemoryPopup);
    // A pop-up with no row selected (or one past the three) reads as the first handling: the summary
    // and the meter know only these three.
    if (handling < SWURemoteSetupRecord::kFullStop || handling > SWURemoteSetupRecord::kFullAutoCondense) {
        GTRACE(L"GWURemoteSetupDlg: memory-full pop-up without a valid row (" + std::to_wstring(handling) +
               L"), stop on a full memory");
        handling = SWURemoteSetupRecord::kFullStop;
    }
    fRecord->m_memoryFullHandling = handling;
    UpdateCollectionSettings();
}

// Starts a read, replacing one that is still running: its timer and guards go first, so an earlier
// question never shares the timer with the new one.
void GWURemoteSetupDlg::RefreshMemoryCapacity() {
    EndCapacityRead();
    GKDXWattsUpSource* meter = FindMeter();
    if (meter == nullptr) {
        ReportSetupFailure();
        return;
    }
    // The guard comes before the question, so live activity is already stopped when the command is
    // written. It also makes IsReadingCapacity true, without which PollMemoryCapacity returns at
    // once.
    fCapacityActivity.push_back(std::make_unique<StStopKDXActivity>());
    if (!meter->AskMemoryCapacity()) {
        EndCapacityRead();
        ReportSetupFailure();
        return;
    }
    fCapacityAskedAt = std::chrono::steady_clock::now();
    // Taken after the question, so the count includes it; any later difference means that another
    // command was written.
    fCapacityQuestion = meter->GetCommandsWritten();
    fCapacityTimer.Init(kCapacityPollMS, &fTimerTarget, kMsgTimerTick, nullptr);
    OSStartTimer(&fCapacityTimer);
    PollMemoryCapacity();
}

void GWURemoteSetupDlg::OnTimer() {
    PollMemoryCapacity();
}

void GWURemoteSetupDlg::PollMemoryCapacity() {
    // A tick that arrives after the read has ended finds no guard and does nothing.
    if (!IsReadingCapacity())
        return;
    // Live readouts that started since the question (an outer guard's end) share the line: they are
    // stopped again before the meter is read.
    const GKDXBrain* brain = FindKDXBrain();
    if (brain != nullptr && brain->AreLiveReadoutsRunning())
        // The guards so far stay until the read ends: one that had stopped them would start them
        // again as it went.
        fCapacityActivity.push_back(std::make_unique<StStopKDXActivity>());
    GKDXWattsUpSource* meter = FindMeter();
    int32_t capacity = 0;
    // The answer is looked for before the time-out is checked, so one that arrived late but before
    // this tick still counts.
    if (meter != nullptr && meter->TakeMemoryCapacity(&capacity)) {
        fCapacity = capacity;
        // Done once for each Initialize, and before EndCapacityRead, while live activity is still
        // stopped. Later reads, after a change of channel, skip it.
        if (fInitialIntervalPending) {
            fInitialIntervalPending = false;
            // Its acknowledgement is of no use: the next command written drops it.
            meter->WriteLoggingModeI(kInitialLoggingInterval);
        }
        EndCapacityRead();
        UpdateCollectionSettings();
        return;
    }
    const auto waited = std::chrono::steady_clock::now() - fCapacityAskedAt;
    // The null test must stay first, as the other conditions call the meter.
    if (meter == nullptr || meter->IsTroubleReported() ||
        waited >= std::chrono::milliseconds(GKDXWattsUpSource::kReplyTimeoutMS)) {
        // The timer is stopped before the message shows, so no further tick can report the same
        // failure again.
        EndCapacityRead();
        ReportSetupFailure();
        return;
    }
    // Another command written since (live readouts starting) dropped the answer: ask again, within
    // the same time.
    if (meter->GetCommandsWritten() != fCapacityQuestion) {
        // fCapacityAskedAt is left as it was, so repeated questions cannot stretch the wait beyond
        // one reply time-out.
        if (!meter->AskMemoryCapacity()) {
            EndCapacityRead();
            ReportSetupFailure();
        } else {
            fCapacityQuestion = meter->GetCommandsWritten();
        }
    }
}

// Every way out of a read passes through here, as do the start of a new one and the destructor.
// With no guards held, the loop does nothing.
void GWURemoteSetupDlg::EndCapacityRead() {
    fCapacityTimer.Stop();
    // The newest guard first: the one that stopped live readouts last lets them run again.
    while (!fCapacityActivity.empty())
        fCapacityActivity.pop_back();
}

void GWURemoteSetupDlg::ReportSetupFailure() {
    MessageBox(GetStringByKey(L"IDSX_WU_REMOTE_SETUP_FAIL"));
    OSEndDialog(m_dialog, false);
}

// Rebuilds both summaries from the record, the meter and the last capacity taken, so it must run
// after a change to any of them.
void GWURemoteSetupDlg::UpdateCollectionSettings() {
    if (fRecord == nullptr)
        return;
    const GKDXWattsUpSource* meter = FindMeter();
    if (meter == nullptr) {
        ReportSetupFailure();
        return;
    }
    const auto& flags = fRecord->m_channelFlags;
    // Counts the channels that are on across the whole record, including those scrolled out of
    // view.
    const auto channels = std::count(flags.begin(), flags.end(), true);
    std::wstring settings = GetStringByKey(L"IDSX_WU_RS_SETTINGS_SUMMARY");
    settings = ReplaceAllInString(settings, GetStringByKey(L"IDSX_WU_SUB_1"), meter->GetModelName());
    settings = ReplaceAllInString(settings, GetStringByKey(L"IDSX_WU_SUB_2"), meter->GetMemoryText());
    settings = ReplaceAllInString(settings, GetStringByKey(L"IDSX_WU_SUB_3"), std::to_wstring(channels));
    OSSetControlText(m_dialog, kIDSettingsSummary, settings);
    OSInvalidateControl(m_dialog, kIDSettingsSummary);

    const std::wstring records = std::to_wstring(fCapacity);
    const std::wstring hours =
        FormatRoundedNumber(static_cast<double>(fCapacity) * fRecord->m_interval / 3600.0, 2);
    const wchar_t* key = L"IDSX_WU_RS_DURATION_SUMMARY_STOP";
    switch (fRecord->m_memoryFullHandling) {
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
    // The same markers as in the settings text are used with other meanings: here the first is the
    // record count and the second the hours.
    duration = ReplaceAllInString(duration, GetStringByKey(L"IDSX_WU_SUB_1"), records);
    duration = ReplaceAllInString(duration, GetStringByKey(L"IDSX_WU_SUB_2"), hours);
    OSSetControlText(m_dialog, kIDDurationSummary, duration);
    OSInvalidateControl(m_dialog, kIDDurationSummary);
}

// Checks and corrects the record only; nothing is sent to the meter from here. The interval is
// corrected first, so it stays raised to 1 even when the missing channels then refuse the OK.
bool GWURemoteSetupDlg::OnOK() {
    if (fRecord == nullptr)
        return false;
    // A text that is no number leaves NaN, which no meter takes: it becomes the shortest interval too.
    if (!(fRecord->m_interval >= 1.0))
        fRecord->m_interval = 1.0;
    const auto& flags = fRecord->m_channelFlags;
    if (std::none_of(flags.begin(), flags.end(), [](bool on) { return on; })) {
        MessageBox(GetStringByKey(L"IDSX_WU_REMOTE_SETUP_NO_CHANNELS_SELECTED"));
        return false;
    }
    return true;
}

void GWURemoteSetupDlg::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpTopic);
}
