// The stand-in library's per-channel device calls and their test side: numbered samples by the
// clock, scripted events, commands and replies, the audio service, devices that fall silent or vanish.
#include "devices/standin/QuinIO.h"
#include "devices/standin/QuinIO_State.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

using namespace quinio_standin;

namespace {
// The answering device of the handle and which of its services the handle names; null for an unknown
// or closed handle and a device that is gone or silent. Under gMutex.
SMeasuringDevice* FindService(QuinIODeviceHandle handle, SService** service) {
    SMeasuringDevice* device = FindDevice(handle);
    // A silent device counts as missing here, so the calls that go through this lookup return
    // kQuinIOErrorNoAnswer before they look at their other arguments.
    if (device == nullptr || device->silent)
        return nullptr;
    *service = &device->services[gAudioHandles.count(handle) != 0 ? 1 : 0];
    return device;
}

// Samples of the service that came due so far. Under gMutex.
int64_t SamplesDue(const SService& service) {
    // started stays true after a stop, so what came due during the run can still be read
    // afterwards.
    if (!service.started)
        return 0;
    // A stopped service's clock is frozen at stopSeconds, so its count of due samples no longer
    // grows.
    const double elapsed = (service.measuring ? NowSeconds() : service.stopSeconds) - service.startSeconds;
    // The small addend keeps rounding from losing a sample: 0.3 / 0.1 comes out just below 3 and
    // would floor to 2. The cap keeps the conversion to int64_t in range.
    const double periods = std::min(std::floor(elapsed / service.period + 1e-9), 1e15);
    // Sample 0 is due at the start itself, hence the + 1: with a period of 0.5 s and 1.2 s
    // elapsed, floor(2.4) is 2 and three samples are due, at 0, 0.5 and 1.0 s.
    return periods >= 0 ? static_cast<int64_t>(periods) + 1 : 0;
}

// The range is checked before the shift, because shifting a 32-bit value by a negative count or by
// 32 and more is undefined. Channel 3 tests mask bit 8.
bool IsEnabled(const SService& service, int32_t channel) {
    return channel >= 0 && channel < 32 && (service.enabledMask & (uint32_t{1} << channel)) != 0;
}

// Measurements waiting on the channel (events first, then samples). Under gMutex.
int64_t Waiting(const SService& service, const SServiceChannel& channel, int32_t index) {
    int64_t waiting = static_cast<int64_t>(channel.events.size());
    // Scripted events count even on a disabled channel; generated samples need the channel's mask
    // bit. The difference can be negative when a stopped service is given a longer period after
    // its samples were read, since fewer samples are then due than were taken; it counts as 0.
    if (channel.generator && IsEnabled(service, index))
        waiting += std::max<int64_t>(0, SamplesDue(service) - channel.nextSample);
    return waiting;
}

// Measurements a read may still take before the device falls silent or vanishes; -1 without such a
// point.
int64_t MeasurementsBeforeFailure(const SMeasuringDevice& device) {
    int64_t left = -1;
    for (const int64_t point : {device.silentAfter, device.vanishAfterMeasurements})
        if (point >= 0) {
            // A point already passed leaves 0, not a negative number. With silentAfter 10,
            // vanishAfterMeasurements 6 and 4 measurements read, the distances are 6 and 2, and
            // the nearer one, 2, is returned.
            const int64_t before = std::max<int64_t>(0, point - device.measurementsRead);
            left = left < 0 ? before : std::min(left, before);
        }
    return left;
}

// Once its reads reach a failure point the device stops answering or is gone. Under gMutex.
void FailWhenDue(SMeasuringDevice& device) {
    // The comparison includes equality, so a point of 0 takes effect without a single measurement
    // read.
    if (device.silentAfter >= 0 && device.measurementsRead >= device.silentAfter)
        device.silent = true;
    if (device.vanishAfterMeasurements >= 0 && device.measurementsRead >= device.vanishAfterMeasurements) {
        // VanishWhenDue is handed nothing but the device, so vanishAfter has to be set before the
        // call.
        device.vanishAfter = 0;
        VanishWhenDue(device);
    }
}
} // namespace

int32_t QuinIO_Device_OpenAudioService(QuinIODeviceHandle device, QuinIODeviceHandle* audio) {
    std::lock_guard<std::mutex> lock(gMutex);
    SService* service = nullptr;
    // An audio handle cannot open a further audio service. This is tested before the device
    // lookup, so it is a bad argument even on a silent device.
    if (gAudioHandles.count(device) != 0)
        return kQuinIOErrorBadArgument;
    SMeasuringDevice* measuring = FindService(device, &service);
    if (measuring == nullptr)
        return kQuinIOErrorNoAnswer;
    if (audio == nullptr || !measuring->hasAudio)
        return kQuinIOErrorBadArgument;
    *audio = ++gLastDevice;
    // Both handles lead to the same device. The entry in gAudioHandles is what makes FindService
    // choose services[1] for the new one, so the two entries must be made together.
    gDeviceHandles[*audio] = gDeviceHandles[device];
    gAudioHandles[*audio] = device;
    return 0;
}

int32_t QuinIO_Device_GetNumMeasurementsAvailable(QuinIODeviceHandle device, int32_t channel) {
    std::unique_lock<std::mutex> lock(gMutex);
    SService* service = nullptr;
    SMeasuringDevice* measuring = FindService(device, &service);
    if (measuring == nullptr)
        return kQuinIOErrorNoAnswer;
    // A count script replaces the whole calculation, including for channels that were never set
    // up.
    if (measuring->countScript) {
        // The script is copied and the lock released before it runs: gMutex is not recursive, so a
        // script calling back into the library would deadlock, and another thread may replace
        // countScript meanwhile.
        const QuinIOStandInCountScript script = measuring->countScript;
        const int32_t which = gAudioHandles.count(device) != 0 ? 1 : 0;
        lock.unlock();
        return script(which, channel);
    }
    // A channel nobody scripted has nothing waiting; it is not an error.
    const auto found = service->channels.find(channel);
    if (found == service->channels.end())
        return 0;
    return static_cast<int32_t>(std::min<int64_t>(Waiting(*service, found->second, channel), INT32_MAX));
}

// Works in two steps: under the lock it takes the events and reserves a range of sample numbers,
// then without the lock it computes the sample values. times may be null, and values too when
// maxCount is 0.
int32_t QuinIO_Device_ReadMeasurements(QuinIODeviceHandle device, int32_t channel, int32_t* values,
                                       int64_t* times, int32_t maxCount, int32_t* count) {
    std::vector<SQuinIOStandInEvent> events;
    QuinIOStandInSampleGenerator generator;
    int64_t firstSample = 0;
    int64_t samples = 0;
    double ticksPerSample = 0;
    {
        std::unique_lock<std::mutex> lock(gMutex);
        SService* service = nullptr;
        SMeasuringDevice* measuring = FindService(device, &service);
        if (measuring == nullptr)
            return kQuinIOErrorNoAnswer;
        if (count == nullptr || maxCount < 0 || (maxCount > 0 && values == nullptr))
            return kQuinIOErrorBadArgument;
        *count = 0;
        // With a read script neither the channels nor measurementsRead are touched, so such reads
        // never bring a failure point nearer. *count is already 0 if the script leaves it alone.
        if (measuring->readScript) {
            const QuinIOStandInReadScript script = measuring->readScript;
            const int32_t which = gAudioHandles.count(device) != 0 ? 1 : 0;
            lock.unlock();
            return script(which, channel, maxCount, values, times, count);
        }
        const auto found = service->channels.find(channel);
        if (found == service->channels.end())
            return 0;
        SServiceChannel& script = found->second;
        int64_t left = maxCount;
        // The read is cut short exactly at the failure point. With silentAfter 10, 7 measurements
        // read and maxCount 8, this call still succeeds with up to 3; once the tenth is taken, the
        // next call gets no answer.
        const int64_t beforeFailure = MeasurementsBeforeFailure(*measuring);
        if (beforeFailure >= 0)
            left = std::min(left, beforeFailure);
        // Events go out before samples whatever their ticks, so the times within one read need not
        // ascend.
        while (left > 0 && !script.events.empty()) {
            events.push_back(script.events.front());
            script.events.pop_front();
            --left;
        }
        // While a channel is disabled its nextSample stands still, so samples that came due
        // meanwhile become readable when it is enabled, unless they are cleared first.
        if (left > 0 && script.generator && IsEnabled(*service, channel)) {
            samples = std::min(left, std::max<int64_t>(0, SamplesDue(*service) - script.nextSample));
            firstSample = script.nextSample;
            // Advancing under the lock gives two reads at the same time separate sample ranges.
            // The generator is copied for the same reason the scripts are: it is called after the
            // lock is gone.
            script.nextSample += samples;
            generator = script.generator;
            ticksPerSample = service->period / kQuinIOStandInTick;
        }
        // The total must include this read before FailWhenDue looks at it. The measurements
        // already taken are still delivered below, even if the device fails here.
        measuring->measurementsRead += static_cast<int64_t>(events.size()) + samples;
        FailWhenDue(*measuring);
    }
    int32_t taken = 0;
    for (const SQuinIOStandInEvent& event : events) {
        values[taken] = event.state;
        if (times != nullptr)
            times[taken] = event.ticks;
        ++taken;
    }
    for (int64_t s = 0; s < samples; ++s) {
        const int64_t sample = firstSample + s;
        values[taken] = generator(sample);
        // Each time is computed from the sample's number, so rounding does not add up over a run:
        // at 2.5 ticks per sample, sample 3 gets 7.5, rounded to 8, and sample 4 gets 10.
        if (times != nullptr)
            times[taken] = std::llround(static_cast<double>(sample) * ticksPerSample);
        ++taken;
    }
    *count = taken;
    return 0;
}

int32_t QuinIO_Device_ConvertToVoltage(QuinIODeviceHandle device, int32_t, int32_t raw, int32_t,
                                       double* volts) {
    std::lock_guard<std::mutex> lock(gMutex);
    SService* service = nullptr;
    if (FindService(device, &service) == nullptr)
        return kQuinIOErrorNoAnswer;
    if (volts == nullptr)
        return kQuinIOErrorBadArgument;
    *volts = raw * kQuinIOStandInVoltsPerCount;
    return 0;
}

int32_t QuinIO_Device_SetMeasurementPeriod(QuinIODeviceHandle device, int32_t channel, double seconds,
                                           int32_t) {
    std::lock_guard<std::mutex> lock(gMutex);
    SService* service = nullptr;
    if (FindService(device, &service) == nullptr)
        return kQuinIOErrorNoAnswer;
    // -1 is accepted as a channel; since the period belongs to the service, it has the same effect
    // as any channel number.
    if (channel < -1)
        return kQuinIOErrorBadArgument;
    // One period per service: a channel's period is the service's.
    if (service->measuring || !std::isfinite(seconds) || seconds < kQuinIOStandInShortestPeriod * (1 - 1e-9))
        return kQuinIOErrorBadPeriod;
    // After a stop, the samples of the finished run are recounted with this new period, because
    // SamplesDue divides by the current one.
    service->period = seconds;
    return 0;
}

// The tick is the unit of the times that ReadMeasurements fills in.
int32_t QuinIO_Device_GetMeasurementTick(QuinIODeviceHandle device, int32_t, double* seconds) {
    std::lock_guard<std::mutex> lock(gMutex);
    SService* service = nullptr;
    if (FindService(device, &service) == nullptr)
        return kQuinIOErrorNoAnswer;
    if (seconds == nullptr)
        return kQuinIOErrorBadArgument;
    *seconds = kQuinIOStandInTick;
    return 0;
}

// Returns 0 even for a command the service refuses; the refusal is queued as a reply and comes out
// of QuinIO_Device_GetNextResponse. Exactly one reply is queued per accepted call, so replies pair
// with commands in order.
int32_t QuinIO_Device_SendCmd(QuinIODeviceHandle device, uint8_t command, const uint8_t* params,
                              int32_t paramBytes) {
    std::lock_guard<std::mutex> lock(gMutex);
    SService* service = nullptr;
    if (FindService(device, &service) == nullptr)
        return kQuinIOErrorNoAnswer;
    if (paramBytes < 0 || paramBytes > 1024 || (paramBytes > 0 && params == nullptr))
        return kQuinIOErrorBadArgument;
    // Recorded before the refusal is decided, so refused commands also appear in
    // QuinIOStandIn_SentCommands.
    SQuinIOStandInCommand sent{command, std::vector<uint8_t>(params, params + paramBytes)};
    service->sent.push_back(sent);
    SReply reply;
    reply.refused = service->refused.count(command) != 0;
    if (!reply.refused) {
        if (command == kQuinIOCmdStartMeasurements) {
            service->started = true;
            service->measuring = true;
            // Start time and sample numbers are reset together; otherwise the channels would wait
            // until the new run caught up with the old numbers. Scripted events stay queued across
            // a start.
            service->startSeconds = NowSeconds();
            service->stopSeconds = service->startSeconds;
            for (auto& [index, channel] : service->channels)
                channel.nextSample = 0;
        } else if (command == kQuinIOCmdStopMeasurements) {
            // A second stop must not move stopSeconds, or samples would come due for the time in
            // which nothing was measured.
            if (service->measuring)
                service->stopSeconds = NowSeconds();
            service->measuring = false;
        } else if (command == kQuinIOCmdEnableChannels) {
            // A mask shorter than four bytes is refused and leaves the enabled channels as they
            // were.
            if (paramBytes < 4) {
                reply.refused = true;
            } else {
                // The mask is sent lowest byte first: bytes 5, 1, 0, 0 give 0x105 and enable
                // channels 0, 2 and 8.
                service->enabledMask = 0;
                for (int32_t b = 0; b < 4; ++b)
                    service->enabledMask |= uint32_t{params[b]} << (8 * b);
            }
        }
        // A scripted reply changes the answer, not the effect, of the command handled above.
        // Without a script an accepted command is answered with no bytes.
        const auto scripted = service->scriptedReplies.find(command);
        if (!reply.refused && scripted != service->scriptedReplies.end())
            reply.bytes = scripted->second;
    }
    service->replies.push_back(std::move(reply));
    return 0;
}

// *bytes is the room in buffer on entry and the number of bytes copied on return.
int32_t QuinIO_Device_GetNextResponse(QuinIODeviceHandle device, uint8_t* buffer, int32_t* bytes, int32_t) {
    std::lock_guard<std::mutex> lock(gMutex);
    SService* service = nullptr;
    if (FindService(device, &service) == nullptr)
        return kQuinIOErrorNoAnswer;
    if (bytes == nullptr || *bytes < 0 || (*bytes > 0 && buffer == nullptr))
        return kQuinIOErrorBadArgument;
    // The stand-in does not wait: a reply that is not there never comes.
    if (service->replies.empty())
        return kQuinIOErrorNoAnswer;
    const SReply reply = std::move(service->replies.front());
    // The reply leaves the queue whether refused or not, and whatever does not fit into the buffer
    // is lost with it.
    service->replies.pop_front();
    if (reply.refused) {
        *bytes = 0;
        return kQuinIOErrorRefused;
    }
    const int32_t length = static_cast<int32_t>(std::min<size_t>(reply.bytes.size(), size_t(*bytes)));
    if (length > 0)
        std::memcpy(buffer, reply.bytes.data(), size_t(length));
    *bytes = length;
    return 0;
}

int32_t QuinIO_Device_ClearIO(QuinIODeviceHandle device) {
    std::lock_guard<std::mutex> lock(gMutex);
    SService* service = nullptr;
    if (FindService(device, &service) == nullptr)
        return kQuinIOErrorNoAnswer;
    service->replies.clear();
    return 0;
}

int32_t QuinIO_Device_ClearMeasurements(QuinIODeviceHandle device) {
    std::lock_guard<std::mutex> lock(gMutex);
    SService* service = nullptr;
    if (FindService(device, &service) == nullptr)
        return kQuinIOErrorNoAnswer;
    // Moves every channel past what is due now, disabled ones included. The maximum below keeps
    // nextSample from going back, which would deliver samples a second time.
    const int64_t due = SamplesDue(*service);
    for (auto& [index, channel] : service->channels) {
        channel.events.clear();
        channel.nextSample = std::max(channel.nextSample, due);
    }
    return 0;
}

// ---- Test side of the per-channel calls.

namespace {
// Service 0 is the device's own and 1 the audio service, as in FindService. Silence is not checked
// here, so a test can script and inspect a device that has stopped answering.
SService* ServiceByName(const std::string& name, int32_t service) {
    SMeasuringDevice* device = FindByName(name);
    if (device == nullptr || service < 0 || service > 1)
        return nullptr;
    return &device->services[service];
}
} // namespace

void QuinIOStandIn_SetChannelSamples(const std::string& name, int32_t service, int32_t channel,
                                     QuinIOStandInSampleGenerator generator) {
    std::lock_guard<std::mutex> lock(gMutex);
    // Creates the channel if needed. Replacing a generator keeps nextSample, so numbering goes on
    // where the last read ended.
    if (SService* found = ServiceByName(name, service))
        found->channels[channel].generator = std::move(generator);
}

void QuinIOStandIn_AddEvents(const std::string& name, int32_t service, int32_t channel,
                             const std::vector<SQuinIOStandInEvent>& events) {
    std::lock_guard<std::mutex> lock(gMutex);
    if (SService* found = ServiceByName(name, service)) {
        SServiceChannel& script = found->channels[channel];
        script.events.insert(script.events.end(), events.begin(), events.end());
    }
}

void QuinIOStandIn_SetCommandReply(const std::string& name, int32_t service, uint8_t command,
                                   const std::vector<uint8_t>& reply) {
    std::lock_guard<std::mutex> lock(gMutex);
    if (SService* found = ServiceByName(name, service))
        found->scriptedReplies[command] = reply;
}

// Looked up when a command is sent, so replies already queued keep their outcome.
void QuinIOStandIn_SetCommandRefused(const std::string& name, int32_t service, uint8_t command,
                                     bool refused) {
    std::lock_guard<std::mutex> lock(gMutex);
    if (SService* found = ServiceByName(name, service)) {
        if (refused)
            found->refused.insert(command);
        else
            found->refused.erase(command);
    }
}

void QuinIOStandIn_SetHasAudioService(const std::string& name, bool has) {
    std::lock_guard<std::mutex> lock(gMutex);
    // Checked when the audio service is opened; audio handles opened before keep working.
    if (SMeasuringDevice* device = FindByName(name))
        device->hasAudio = has;
}

void QuinIOStandIn_SetSilentAfterMeasurements(const std::string& name, int64_t measurements) {
    std::lock_guard<std::mutex> lock(gMutex);
    if (SMeasuringDevice* device = FindByName(name)) {
        // The point counts from the device's running total, not from this call, and a negative
        // number removes it. Removing it does not make a silent device answer again.
        device->silentAfter = measurements < 0 ? -1 : measurements;
        FailWhenDue(*device);
    }
}

void QuinIOStandIn_SetVanishAfterMeasurements(const std::string& name, int64_t measurements) {
    std::lock_guard<std::mutex> lock(gMutex);
    if (SMeasuringDevice* device = FindByName(name)) {
        device->vanishAfterMeasurements = measurements < 0 ? -1 : measurements;
        // The total may already have reached the new point, in which case the device vanishes now,
        // not at the next read.
        FailWhenDue(*device);
    }
}

int64_t QuinIOStandIn_MeasurementsRead(const std::string& name) {
    std::lock_guard<std::mutex> lock(gMutex);
    const SMeasuringDevice* device = FindByName(name);
    return device ? device->measurementsRead : 0;
}

std::vector<SQuinIOStandInCommand> QuinIOStandIn_SentCommands(const std::string& name, int32_t service) {
    std::lock_guard<std::mutex> lock(gMutex);
    const SService* found = ServiceByName(name, service);
    return found ? found->sent : std::vector<SQuinIOStandInCommand>();
}

double QuinIOStandIn_GetPeriod(const std::string& name, int32_t service) {
    std::lock_guard<std::mutex> lock(gMutex);
    const SService* found = ServiceByName(name, service);
    return found ? found->period : 0.0;
}

void QuinIOStandIn_SetReplyScripts(const std::string& name, QuinIOStandInCountScript count,
                                   QuinIOStandInReadScript read) {
    std::lock_guard<std::mutex> lock(gMutex);
    if (SMeasuringDevice* device = FindByName(name)) {
        // Both scripts are replaced together; an empty function brings back the built-in behaviour
        // for its call.
        device->countScript = std::move(count);
        device->readScript = std::move(read);
    }
}
