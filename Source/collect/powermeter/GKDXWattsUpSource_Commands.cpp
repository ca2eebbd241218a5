// The power meter's commands: building and writing them, the replies they await, and the connection
// test that reads the meter's version and describes the meter.
#include "collect/powermeter/GKDXWattsUpSource.h"

#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"

#include <algorithm>
#include <chrono>

namespace {

// The line end of every command but "#V,W,0;": line feed, then carriage return.
#define WU_END "\n\r"

const wchar_t* const kModelKeys[] = {L"IDSX_WU_MODEL_STD", L"IDSX_WU_MODEL_PRO", L"IDSX_WU_MODEL_ES",
                                     L"IDSX_WU_MODEL_DOT_NET"};
// The fields of the version reply.
constexpr size_t kVersionFields = 11;

std::string ReplaceMarker(const std::string& text, const std::string& marker, int32_t value) {
    return ReplaceAllNarrow(text, marker, LongToNarrowString(value));
}

std::wstring Substitute(const std::wstring& text, const wchar_t* key, const std::wstring& value) {
    return ReplaceAllInString(text, GetStringByKey(key), value);
}

// The hardware or firmware version text from its major and minor fields.
std::wstring VersionText(const std::string& major, const std::string& minor) {
    std::wstring text = GetStringByKey(L"IDSX_WU_VERS");
    text = Substitute(text, L"IDSX_WU_SUB_MAJ_VERS", UTF8ToWideString(major));
    return Substitute(text, L"IDSX_WU_SUB_MIN_VERS", UTF8ToWideString(minor));
}
} // namespace

std::string GKDXWattsUpSource::FillCommand(const std::string& command, int32_t i, int32_t j, int32_t k) {
    return ReplaceMarker(ReplaceMarker(ReplaceMarker(command, "%I", i), "%J", j), "%K", k);
}

std::string GKDXWattsUpSource::BuildChannelSelectionCommand(bool watts, bool volts, bool amps,
                                                            bool voltAmps) {
    std::string items;
    for (int32_t value = 0; value < 18; ++value) {
        bool on = false;
        if (value == 0)
            on = watts;
        else if (value == 1)
            on = volts;
        else if (value == 2)
            on = amps;
        else if (value == 17)
            on = voltAmps;
        items += on ? ",1" : ",0";
    }
    return ReplaceAllNarrow("#C,W,18%I;" WU_END, "%I", items);
}

std::wstring GKDXWattsUpSource::FormatTimeStamp(const std::string& field) {
    // A field shorter than twelve characters gives the characters it has in each place.
    auto part = [&field](size_t at, size_t length) {
        return at < field.size() ? field.substr(at, length) : std::string();
    };
    return UTF8ToWideString(part(0, 4) + "-" + part(4, 2) + "-" + part(6, 2) + "-" + part(8, 2) + ":" +
                            part(10, 2));
}

bool GKDXWattsUpSource::WriteCommand(const std::string& command, int32_t pauseMS) {
    // Every reply still queued answered an earlier command that waits for nothing now (the channel
    // selection awaits none): the reply to this command is the first after it.
    ReadMeterInput();
    DiscardReplies();
    // A version question of the connection poll loses its reply here: the poll asks anew.
    fPollAsked = false;
    ++fCommandsWritten;
    return KDXCommandToInterface(command, pauseMS) == 0;
}

bool GKDXWattsUpSource::AwaitReply(Fields* fields, char kind, size_t minFields) {
    // A late reply of another kind (to a command written before) is passed over within the wait.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kReplyTimeoutMS);
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (!WaitForReply(fields, std::max<int32_t>(static_cast<int32_t>(left.count()), 1)))
            return false;
        if (!fields->empty() && (*fields)[0].find(kind) != std::string::npos)
            return fields->size() >= minFields;
        if (std::chrono::steady_clock::now() >= end)
            return false;
    }
}

// ---- Connection test.

int32_t GKDXWattsUpSource::KDXTestConnection() {
    WriteCommand("#V,R,0;" WU_END, 0);
    Fields fields;
    if (!WaitForReply(&fields, kReplyTimeoutMS) || fields.size() != kVersionFields ||
        fields[0].find('v') == std::string::npos)
        return -1;
    const int32_t model = NarrowStringToInt(fields[3]);
    if (model >= 0 && model < static_cast<int32_t>(sizeof(kModelKeys) / sizeof(kModelKeys[0])))
        fModelName = GetStringByKey(kModelKeys[model]);
    fMemoryText = UTF8ToWideString(fields[4]);
    const std::wstring hardware = VersionText(fields[5], fields[6]);
    const std::wstring firmware = VersionText(fields[7], fields[8]);
    std::wstring info = GetStringByKey(L"IDSX_WU_DESC");
    info = Substitute(info, L"IDSX_WU_SUB_MODEL", fModelName);
    info = Substitute(info, L"IDSX_WU_SUB_MEM", fMemoryText);
    info = Substitute(info, L"IDSX_WU_SUB_HW_VERS", hardware);
    info = Substitute(info, L"IDSX_WU_SUB_FW_VERS", firmware);
    info = Substitute(info, L"IDSX_WU_SUB_TIMESTAMP", FormatTimeStamp(fields[9]));
    fInfoText = info;
    SetVersion(NarrowStringToInt(fields[5]) + NarrowStringToInt(fields[6]) / 10.0);
    return 0;
}

int32_t GKDXWattsUpSource::KDXPollConnection() {
    // No reply is waited for: the answer to the version question of one tick is looked for at the next.
    ReadMeterInput();
    bool answered = false;
    {
        std::lock_guard<std::mutex> lock(fProtocolLock);
        for (const Fields& reply : fReplies)
            answered = answered || (!reply.empty() && reply[0].find('v') != std::string::npos);
    }
    if (IsTroubleReported())
        return -1;
    const auto now = std::chrono::steady_clock::now();
    if (fPollAsked && !answered)
        return now - fPollAskedAt < std::chrono::milliseconds(kReplyTimeoutMS) ? 0 : -1;
    if (!WriteCommand("#V,R,0;" WU_END, 0))
        return -1;
    fPollAskedAt = now;
    fPollAsked = true;
    return 0;
}

int32_t GKDXWattsUpSource::WatchIdleConnection() {
    GIdleWatch::SLook look;
    look.silentMS = kSilentMS;
    look.listen = [this] {
        const int32_t waiting = KDXBytesAvailableFromInterface();
        if (waiting > 0) {
            // The readings streamed and the version replies are of no use beyond being heard.
            TakeLiveReadings();
            Fields reply;
            while (TakeReply('v', &reply)) {
            }
        }
        return waiting;
    };
    look.ask = [this] { return WriteCommand("#V,R,0;" WU_END, 0); };
    look.name = L"The power meter";
    return fIdleWatch.Look(GetCollectHandler(0), look);
}

// ---- Commands.

bool GKDXWattsUpSource::SendVWrite() {
    return WriteCommand("#V,W,0;", kVWritePauseMS);
}

bool GKDXWattsUpSource::ReadUserSettings(int32_t* i, int32_t* j, int32_t* k) {
    if (!AskUserSettings())
        return false;
    Fields fields;
    if (!AwaitReply(&fields, 'u', 6))
        return false;
    UserSettingsFromReply(fields, i, j, k);
    return true;
}

bool GKDXWattsUpSource::AskUserSettings() {
    return WriteCommand("#U,R,0;" WU_END, 0);
}

bool GKDXWattsUpSource::TakeReply(char kind, Fields* fields) {
    ReadMeterInput();
    std::lock_guard<std::mutex> lock(fProtocolLock);
    const auto reply = std::find_if(fReplies.begin(), fReplies.end(), [kind](const Fields& f) {
        return !f.empty() && f[0].find(kind) != std::string::npos;
    });
    if (reply == fReplies.end())
        return false;
    *fields = std::move(*reply);
    // The replies before it came too late for anyone.
    fReplies.erase(fReplies.begin(), reply + 1);
    return true;
}

bool GKDXWattsUpSource::TakeUserSettings(int32_t* i, int32_t* j, int32_t* k) {
    Fields fields;
    if (!TakeReply('u', &fields) || fields.size() < 6)
        return false;
    UserSettingsFromReply(fields, i, j, k);
    return true;
}

void GKDXWattsUpSource::UserSettingsFromReply(const Fields& fields, int32_t* i, int32_t* j, int32_t* k) {
    if (i != nullptr)
        *i = NarrowStringToInt(fields[3]);
    if (j != nullptr)
        *j = NarrowStringToInt(fields[4]);
    if (k != nullptr)
        *k = NarrowStringToInt(fields[5]);
}

bool GKDXWattsUpSource::WriteUserSettings(int32_t i, int32_t j, int32_t k) {
    const std::string command = FillCommand("#U,W,3,%I,%J,%K;" WU_END, i, j, k);
    bool written = false;
    for (int32_t n = 0; n < kUserSettingsWrites; ++n)
        written = WriteCommand(command, 0) || written;
    return written;
}

bool GKDXWattsUpSource::SendChannelSelection(bool watts, bool volts, bool amps, bool voltAmps) {
    const bool written = WriteCommand(BuildChannelSelectionCommand(watts, volts, amps, voltAmps), 0);
    if (written) {
        fSelectionConfirmed =
            watts == fActive[0] && volts == fActive[1] && amps == fActive[2] && voltAmps == fActive[3];
        fSentSelection = SelectionBits(watts, volts, amps, voltAmps);
    }
    // Whatever the meter answers is of no use: no one waits for it (the thread that sends may be the
    // GUI thread); the next command written drops it.
    return written;
}

int32_t GKDXWattsUpSource::SelectionBits(bool watts, bool volts, bool amps, bool voltAmps) {
    return (watts ? 1 : 0) | (volts ? 2 : 0) | (amps ? 4 : 0) | (voltAmps ? 8 : 0);
}

bool GKDXWattsUpSource::ReadChannelSelection(bool flags[4]) {
    if (!WriteCommand("#C,R,0;" WU_END, 0))
        return false;
    Fields fields;
    if (!WaitForReply(&fields, kReplyTimeoutMS) || fields.size() < GWattsUpRecordAssembler::kDataReportFields)
        return false;
    if (flags != nullptr) {
        flags[0] = fields[3] == "1";
        flags[1] = fields[4] == "1";
        flags[2] = fields[5] == "1";
        flags[3] = fields[20] == "1";
    }
    return true;
}

bool GKDXWattsUpSource::WriteOSetting(int32_t i) {
    return WriteCommand(FillCommand("#O,W,1,%I;" WU_END, i), 0);
}

bool GKDXWattsUpSource::ReadOSetting(int32_t* i) {
    if (!WriteCommand("#O,R,0;" WU_END, 0))
        return false;
    Fields fields;
    if (!AwaitReply(&fields, 'o', 4))
        return false;
    if (i != nullptr)
        *i = NarrowStringToInt(fields[3]);
    return true;
}

bool GKDXWattsUpSource::ReadMemoryCapacity(int32_t* records) {
    if (!WriteCommand("#N,R,0;" WU_END, 0))
        return false;
    Fields fields;
    const bool answered = AwaitReply(&fields, 'n', 4);
    // Replies that came with or before it belong to no one now.
    DiscardReplies();
    if (!answered)
        return false;
    if (records != nullptr)
        *records = NarrowStringToInt(fields[3]);
    return true;
}

bool GKDXWattsUpSource::AskMemoryCapacity() {
    return WriteCommand("#N,R,0;" WU_END, 0);
}

bool GKDXWattsUpSource::TakeMemoryCapacity(int32_t* records) {
    Fields fields;
    if (!TakeReply('n', &fields))
        return false;
    DiscardReplies();
    if (fields.size() < 4)
        return false;
    if (records != nullptr)
        *records = NarrowStringToInt(fields[3]);
    return true;
}

bool GKDXWattsUpSource::SendLoggingModeE(int32_t intervalSeconds) {
    return WriteCommand(FillCommand("#L,W,3,E,0,%I;" WU_END, intervalSeconds), 0);
}

bool GKDXWattsUpSource::SendLoggingModeI(int32_t intervalSeconds) {
    if (!WriteCommand(FillCommand("#L,W,3,I,0,%I;" WU_END, intervalSeconds), 0))
        return false;
    Fields fields;
    return AwaitReply(&fields, 's', 6);
}

bool GKDXWattsUpSource::WriteLoggingModeI(int32_t intervalSeconds) {
    return WriteCommand(FillCommand("#L,W,3,I,0,%I;" WU_END, intervalSeconds), 0);
}

bool GKDXWattsUpSource::ReadSSettings(int32_t* first, int32_t* second) {
    if (!WriteCommand("#S,R,0;" WU_END, 0))
        return false;
    Fields fields;
    if (!AwaitReply(&fields, 's', 6))
        return false;
    if (first != nullptr)
        *first = NarrowStringToInt(fields[4]);
    if (second != nullptr)
        *second = NarrowStringToInt(fields[5]);
    return true;
}
