#pragma once
// A scripted power meter behind the serial transport, for the tests of the meter's window and logging
// dialog: it records every command written to it (with whether any live readouts ran at that moment)
// and answers the commands it knows at once, so no reply wait runs out. It can refuse every write
// (the source then marks itself as not answering and waits for nothing).
//
// GUI thread only: the tests that use it hold live readouts switched off (StNoLiveReadouts below).

#include "collect/brain/GKDXBrain.h"
#include "collect/powermeter/GKDXWattsUpSource.h"
#include "core/GObjectTypes.h"
#include "devices/GPortRef.h"
#include "devices/GSerialDevice.h"

#include "StatefulKDXSource.h"
#include "TestSupport.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// What a GUI-thread call that must not wait for a silent meter may take in these tests, by the GUI
// thread's own time (StThreadOwnTimer: its work and its waits, not the load beside): far under the 2 s
// a blocking exchange waits for its reply, with room for the sanitizers.
constexpr int kNoWaitBoundMS = 500;

// While it lives, live readouts are switched off, so no live-readout worker writes to a scripted meter
// beside the test's thread: the activity guard around a meter command would start one as it ends,
// whenever the switch was read as on. A test that wants live readouts switches them on itself.
// Made once the texts are loaded.
class StNoLiveReadouts {
public:
    StNoLiveReadouts() : fSwitch(L"IDSX_ENABLE_LIVEREADOUTS", L"OFF") {
        GKDXBrain::ForgetLiveReadoutsSwitch();
    }
    ~StNoLiveReadouts() { GKDXBrain::ForgetLiveReadoutsSwitch(); }
    StNoLiveReadouts(const StNoLiveReadouts&) = delete;
    StNoLiveReadouts& operator=(const StNoLiveReadouts&) = delete;

private:
    StReplaceKeyText fSwitch;
};

class WattsUpTestMeter : public GSerialDevice {
public:
    // The reply to a command (with its line end); empty for none.
    using Responder = std::function<std::string(const std::string& command)>;

    WattsUpTestMeter() : GSerialDevice(115200) {}
    ~WattsUpTestMeter() override { Close(); }

    // The commands written, in order, and whether live readouts ran during each.
    std::vector<std::string> commands;
    std::vector<bool> liveDuring;
    // What "#N,R,0;" answers next (the last stays); the "u" reply's three values.
    std::deque<int32_t> capacities{4000};
    int32_t rate = 250, second = 3000, currency = 1;
    bool refuseWrites = false;
    // Replaces the answers below when given.
    Responder responder;

    // Bytes the meter sends later, unasked (a late reply).
    void Send(const std::string& bytes) { fOut += bytes; }

    size_t Count(const std::string& prefix) const {
        size_t n = 0;
        for (const std::string& command : commands)
            n += command.compare(0, prefix.size(), prefix) == 0 ? 1 : 0;
        return n;
    }

protected:
    int32_t OSOpen(const GPortRef&) override { return 0; }
    void OSClose() override {}
    int32_t OSClearIO() override { return 0; }
    int32_t OSBytesAvailable() override { return static_cast<int32_t>(fOut.size()); }
    int32_t OSRead(uint8_t* buffer, int32_t* count, int32_t) override {
        const size_t n = std::min(fOut.size(), static_cast<size_t>(*count));
        fOut.copy(reinterpret_cast<char*>(buffer), n);
        fOut.erase(0, n);
        *count = static_cast<int32_t>(n);
        return 0;
    }
    int32_t OSWrite(const uint8_t* bytes, int32_t count) override {
        if (refuseWrites)
            return -1;
        const std::string command(reinterpret_cast<const char*>(bytes), static_cast<size_t>(count));
        commands.push_back(command);
        const GKDXBrain* brain = FindKDXBrain();
        liveDuring.push_back(brain != nullptr && brain->AreLiveReadoutsRunning());
        fOut += responder ? responder(command) : Answer(command);
        return 0;
    }

private:
    std::string Answer(const std::string& command) {
        auto starts = [&](const char* prefix) { return command.rfind(prefix, 0) == 0; };
        if (starts("#N,R,0;")) {
            const int32_t capacity = capacities.front();
            if (capacities.size() > 1)
                capacities.pop_front();
            return "#n,-,1," + std::to_string(capacity) + ";";
        }
        if (starts("#C,W,"))
            return "#c,-,0;";
        if (starts("#L,W,3,I,"))
            return "#s,-,3,0,100,0;";
        if (starts("#U,R,0;"))
            return "#u,-,3," + std::to_string(rate) + "," + std::to_string(second) + "," +
                   std::to_string(currency) + ";";
        return "";
    }

    std::string fOut;
};

// A power-meter source on a scripted meter, its device open on a serial port.
class WattsUpTestSource : public GKDXWattsUpSource {
public:
    explicit WattsUpTestSource(GStdObject* parent) : GKDXWattsUpSource(parent) {
        auto meter = std::make_unique<WattsUpTestMeter>();
        fMeter = meter.get();
        m_deviceIO = std::move(meter);
        m_deviceIO->Open(GPortRef());
        SetPortType(GPortRef::kPortSerial);
        // A version, as a connection test gives one: live readouts start only for current firmware.
        SetVersion(1.0, L"");
    }
    // Channel 4's auto-ID when set (a number the catalogue lacks).
    int32_t channel4AutoID = 0;
    bool QueryChannelForID(int32_t channel, int32_t* autoID) override {
        const bool answered = GKDXWattsUpSource::QueryChannelForID(channel, autoID);
        if (channel == 4 && channel4AutoID != 0 && autoID != nullptr)
            *autoID = channel4AutoID;
        return answered;
    }
    // Only the given channels active (1..4), nothing sent.
    void SetActiveChannels(std::initializer_list<int32_t> channels) {
        for (int32_t channel = 1; channel <= 4; ++channel)
            DeactivateChannel(channel, false);
        for (int32_t channel : channels)
            ActivateChannel(channel, false);
    }
    WattsUpTestMeter& Meter() { return *fMeter; }

private:
    WattsUpTestMeter* fMeter = nullptr;
};

// Another source whose live readouts run until the brain stops them: a meter exchange inside the
// activity guard finds them stopped.
class LiveNeighbourSource : public StatefulKDXSource {
public:
    explicit LiveNeighbourSource(GStdObject* parent) : StatefulKDXSource(kTypeSourceKDXTessaro, parent) {
        SetPortRef(GPortRef(GPortRef::kPortUSB, L"usb-9", L"usb-9", GPortRef::kMakerVendorID, 1));
        SetVersion(1.0, L"");
        SetActivityState(true, false, false);
    }
    int32_t KDXStartLiveReadouts() override {
        SetActivityState(true, false, true);
        return 1;
    }
    void KDXStopLiveReadouts() override { SetActivityState(true, false, false); }
};
