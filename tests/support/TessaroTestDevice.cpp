// The scripted older multi-channel interface: commands, replies, streamed records, silence and loss.
#include "TessaroTestDevice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {
const std::string kBinaryOn = "s{4,0,-1}\r";
const std::string kBinaryOff = "s{4,0,0}\r";
const std::string kStopSampling = "s{6,0}\r";
} // namespace

TessaroTestDevice::TessaroTestDevice(const TessaroTestClock* clock) : fClock(clock) {}

TessaroTestDevice::~TessaroTestDevice() {
    // Closed here, while this class's overrides can still be called; from the base destructor a
    // virtual call would no longer reach them.
    Close();
}

void TessaroTestDevice::SetReply(const std::string& command, const std::string& reply) {
    std::lock_guard<std::mutex> lock(fLock);
    fReplies[command] = reply;
}

// Queued replies are used up one per matching command, before the fixed one: with "A" set and "B"
// queued, the command is answered B, then A each time after.
void TessaroTestDevice::QueueReply(const std::string& command, const std::string& reply) {
    std::lock_guard<std::mutex> lock(fLock);
    fQueued[command].push_back(reply);
}

// Called by TakeCommand with fLock held, so it must not call methods of the device that take the
// lock.
void TessaroTestDevice::SetResponder(Responder responder) {
    std::lock_guard<std::mutex> lock(fLock);
    fResponder = std::move(responder);
}

void TessaroTestDevice::SetChannelReading(int32_t channelID, double value) {
    std::lock_guard<std::mutex> lock(fLock);
    fReadings[channelID] = value;
}

// Events are numbered in the order they were added, not sorted by time, so add them in time order.
void TessaroTestDevice::AddDigitalEvent(int32_t digitalID, double time, double state) {
    std::lock_guard<std::mutex> lock(fLock);
    fEvents[digitalID].push_back({time, state});
}

// The bytes go in even after FallSilent, as the silence is checked just in Pump and TakeCommand.
void TessaroTestDevice::PushInput(const std::string& bytes) {
    std::lock_guard<std::mutex> lock(fLock);
    AppendInput(bytes.data(), bytes.size());
}

void TessaroTestDevice::StreamRecords(double periodSeconds, RecordMaker maker) {
    std::lock_guard<std::mutex> lock(fLock);
    fPeriod = periodSeconds;
    fMaker = std::move(maker);
}

// Calls still succeed: writes are recorded, and reads give 0 bytes unless PushInput adds some.
// After Vanish both return -1 instead.
void TessaroTestDevice::FallSilent() {
    std::lock_guard<std::mutex> lock(fLock);
    fSilent = true;
    ClearInput();
}

void TessaroTestDevice::Vanish() {
    std::lock_guard<std::mutex> lock(fLock);
    fVanished = true;
    ClearInput();
}

std::vector<std::string> TessaroTestDevice::GetWrites() const {
    std::lock_guard<std::mutex> lock(fLock);
    return fWrites;
}

std::string TessaroTestDevice::GetAllWritten() const {
    std::lock_guard<std::mutex> lock(fLock);
    std::string all;
    for (const std::string& command : fWrites)
        all += command;
    return all;
}

size_t TessaroTestDevice::CountWrites(const std::string& command) const {
    std::lock_guard<std::mutex> lock(fLock);
    return static_cast<size_t>(std::count(fWrites.begin(), fWrites.end(), command));
}

void TessaroTestDevice::ClearWrites() {
    std::lock_guard<std::mutex> lock(fLock);
    fWrites.clear();
}

int32_t TessaroTestDevice::GetExpectedSubPackets() const {
    std::lock_guard<std::mutex> lock(fLock);
    return fExpectedSubPackets;
}

int32_t TessaroTestDevice::GetIgnoreSubPacketsCount() const {
    std::lock_guard<std::mutex> lock(fLock);
    return fIgnoreCount;
}

bool TessaroTestDevice::IsStreaming() const {
    std::lock_guard<std::mutex> lock(fLock);
    return fStreaming;
}

uint64_t TessaroTestDevice::GetSamplesSent() const {
    std::lock_guard<std::mutex> lock(fLock);
    return fSamplesSent;
}

bool TessaroTestDevice::GetTextModeHook() const {
    std::lock_guard<std::mutex> lock(fLock);
    return fTextModeHook;
}

std::string TessaroTestDevice::MakeReadingReply(double value) {
    // "{" then the number in the interface's fixed-width exponent form, padded to 19 bytes.
    char text[64];
    std::snprintf(text, sizeof text, "{ %14.5E }", value);
    std::string reply(text);
    reply.resize(19, ' ');
    return reply;
}

std::string TessaroTestDevice::MakeReplyBlock(const std::vector<double>& values) {
    std::string reply = "{";
    for (double value : values) {
        char text[32];
        std::snprintf(text, sizeof text, "%14.5E", value);
        reply += text;
    }
    return reply + " }";
}

bool TessaroTestDevice::AnswerDigitalQuery(const std::string& command, std::string* reply) const {
    int32_t id = 0, kind = 0, first = 0, last = 0;
    char end = 0;
    const int fields = std::sscanf(command.c_str(), "s{12,%d,%d,%d,%d%c", &id, &kind, &first, &last, &end);
    // "s{12,5,0}\r" scans two fields, as the scan wants a comma and meets '}'; the compare with
    // the rebuilt text refuses other endings.
    const bool count = fields == 2 && kind == 0 && command == "s{12," + std::to_string(id) + ",0}\r";
    if (!count && !(fields == 5 && end == '}' && (kind == -1 || kind == -2 || kind == -3)))
        return false;
    std::vector<SEvent> come;
    // An ID without events is still answered, with a count of 0 or an empty "{ }", so the
    // responder does not see such a query.
    if (auto events = fEvents.find(id); events != fEvents.end())
        for (const SEvent& event : events->second)
            if (fClock == nullptr || event.time <= fClock->Seconds())
                come.push_back(event);
    if (count) {
        *reply = MakeReplyBlock({static_cast<double>(come.size())});
        return true;
    }
    std::vector<double> values;
    // Numbers in the query start at 1 and are cut to the events that have come. With events at
    // 1.0, 2.5 and 4.0 and the clock at 3.0, "s{12,5,-2,1,3}\r" gives the times 1.0 and 2.5.
    for (int32_t n = std::max(first, 1); n <= last && n <= static_cast<int32_t>(come.size()); ++n)
        values.push_back(kind == -2 ? come[static_cast<size_t>(n - 1)].time
                                    : come[static_cast<size_t>(n - 1)].state);
    *reply = MakeReplyBlock(values);
    return true;
}

int32_t TessaroTestDevice::OSOpen(const GPortRef& /*port*/) {
    std::lock_guard<std::mutex> lock(fLock);
    return fVanished ? -1 : 0;
}

void TessaroTestDevice::OSClose() {}

int32_t TessaroTestDevice::OSRead(uint8_t* buffer, int32_t* count, int32_t /*timeoutMS*/) {
    std::lock_guard<std::mutex> lock(fLock);
    if (fVanished) {
        *count = 0;
        return -1;
    }
    // Records due by now must be in the buffer before its size is taken. The call does not wait
    // for more: with nothing there it returns 0 and a count of 0.
    Pump();
    const auto n =
        static_cast<int32_t>(std::min<size_t>(static_cast<size_t>(std::max(*count, 0)), InputSize()));
    std::memcpy(buffer, fInput.data() + fInputRead, static_cast<size_t>(n));
    fInputRead += static_cast<size_t>(n);
    *count = n;
    return 0;
}

int32_t TessaroTestDevice::OSWrite(const uint8_t* bytes, int32_t count) {
    std::lock_guard<std::mutex> lock(fLock);
    if (fVanished)
        return -1;
    // A command may come in pieces, or several in one write: "s{9," waits here until "3}\r"
    // completes it.
    fPartial.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(count));
    for (size_t end = fPartial.find('\r'); end != std::string::npos; end = fPartial.find('\r')) {
        const std::string command = fPartial.substr(0, end + 1);
        fPartial.erase(0, end + 1);
        TakeCommand(command);
    }
    return 0;
}

int32_t TessaroTestDevice::OSBytesAvailable() {
    std::lock_guard<std::mutex> lock(fLock);
    if (fVanished)
        return -1;
    Pump();
    return static_cast<int32_t>(std::min<size_t>(InputSize(), INT32_MAX));
}

int32_t TessaroTestDevice::OSClearIO() {
    std::lock_guard<std::mutex> lock(fLock);
    if (fVanished)
        return -1;
    // Records already due are made and dropped with the rest; otherwise the next read would
    // deliver them as if they came after the clear.
    Pump();
    ClearInput();
    return 0;
}

void TessaroTestDevice::OSSetModeFlag(bool on) {
    std::lock_guard<std::mutex> lock(fLock);
    fTextModeHook = on;
}

int32_t TessaroTestDevice::OSExpectSubPackets(int32_t byteCount) {
    std::lock_guard<std::mutex> lock(fLock);
    fExpectedSubPackets = byteCount;
    return 0;
}

int32_t TessaroTestDevice::OSIgnoreSubPackets() {
    std::lock_guard<std::mutex> lock(fLock);
    ++fIgnoreCount;
    return 0;
}

void TessaroTestDevice::Pump() {
    if (!fStreaming || fSilent || !fMaker || fClock == nullptr || !(fPeriod > 0.0))
        return;
    // Sample n leaves the interface once n + 1 periods have passed since binary output went on.
    const double elapsed = fClock->Seconds() - fStreamStart;
    // The small addition makes up for rounding: 0.3 / 0.1 comes out just under 3 and would floor
    // to 2. The max keeps a clock behind fStreamStart from giving a negative number to the
    // unsigned cast.
    const auto due = static_cast<uint64_t>(std::max(0.0, std::floor(elapsed / fPeriod + 1e-9)));
    // Catches up on all that is due, without gaps in the numbers: binary on at 10.0 with period
    // 0.5 and a read at 11.2 gives 2.4 periods, so samples 0 and 1.
    for (; fSamplesSent < due; ++fSamplesSent) {
        const std::vector<uint8_t> record = fMaker(fSamplesSent);
        AppendInput(reinterpret_cast<const char*>(record.data()), record.size());
    }
}

void TessaroTestDevice::TakeCommand(const std::string& command) {
    // Recorded ahead of the silence check, so tests see commands a silent device leaves
    // unanswered.
    fWrites.push_back(command);
    if (command == kBinaryOn && fMaker && fClock != nullptr) {
        fStreaming = true;
        fStreamStart = fClock->Seconds();
        fSamplesSent = 0;
    } else if (command == kBinaryOff || command == kStopSampling) {
        // Must come before fStreaming goes false, as Pump returns at once when nothing streams;
        // records due before the stop would be lost.
        Pump();
        fStreaming = false;
    }
    if (fSilent)
        return;
    // The first match wins: queued, fixed, channel reading, digital query, responder. With no
    // match the reply stays empty and nothing is appended.
    std::string reply;
    auto queued = fQueued.find(command);
    if (queued != fQueued.end() && !queued->second.empty()) {
        reply = queued->second.front();
        queued->second.pop_front();
    } else if (auto fixed = fReplies.find(command); fixed != fReplies.end()) {
        reply = fixed->second;
    } else if (int32_t id = 0;
               std::sscanf(command.c_str(), "s{9,%d}", &id) == 1 && fReadings.count(id) != 0) {
        reply = MakeReadingReply(fReadings[id]);
    } else if (AnswerDigitalQuery(command, &reply)) {
        // The events that have come.
    } else if (fResponder) {
        reply = fResponder(command);
    }
    AppendInput(reply.data(), reply.size());
}

void TessaroTestDevice::AppendInput(const char* bytes, size_t count) {
    // What was read goes once it is most of the buffer, so that long runs keep a short one.
    if (fInputRead > 0 && fInputRead >= fInput.size() / 2) {
        // Erasing moves what is left to the front, so it is put off: of 100 bytes held, 60 read
        // ones go and 40 stay, but 40 read ones would be kept.
        fInput.erase(0, fInputRead);
        fInputRead = 0;
    }
    fInput.append(bytes, count);
}

size_t TessaroTestDevice::InputSize() const {
    // fInputRead must not pass the buffer's size, or this unsigned difference wraps; hence
    // ClearInput resets both.
    return fInput.size() - fInputRead;
}

void TessaroTestDevice::ClearInput() {
    fInput.clear();
    fInputRead = 0;
}
