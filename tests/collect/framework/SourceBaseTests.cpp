// The device source base: its document element and messages, raw transfers with a scripted device
// and the trouble report, the auto-ID copy's lock, sample counts and the synchronized start's order.
#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXCollectHandler.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "collect/sensors/SSensorRecord.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GFileIO.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "core/GTimeUtils.h"
#include "core/OSServices.h"
#include "core/OSThreads.h"
#include "devices/GDeviceIO.h"
#include "devices/GPortRef.h"

#include "TestSupport.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <deque>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// A device that answers reads from a script of bytes and writes with a fixed result.
class ScriptedDevice : public GDeviceIO {
public:
    // Reads take bytes from the front, so a test queues them in line order, and what one read
    // leaves stays for the next.
    std::deque<uint8_t> input;
    int32_t writeResult = 0;
    // One entry for each OSRead call, failed ones included, so a test can see which time-out
    // reached the device.
    std::vector<int32_t> readTimeouts;

protected:
    int32_t OSOpen(const GPortRef&) override { return 0; }
    // Moves at most *count bytes from the script into the buffer and sets *count to the number
    // moved. It never waits: an empty script fails at once, whatever the time-out, which keeps the
    // failure tests quick.
    int32_t OSRead(uint8_t* buffer, int32_t* count, int32_t timeoutMS) override {
        readTimeouts.push_back(timeoutMS);
        int32_t n = 0;
        while (n < *count && !input.empty()) {
            buffer[n++] = input.front();
            input.pop_front();
        }
        *count = n;
        // n is 0 when the script is empty and also when *count came in as 0; both answer -1. A
        // short read, such as 2 bytes of 4, still answers 0, and only *count tells that bytes are
        // missing.
        return n > 0 ? 0 : -1;
    }
    int32_t OSWrite(const uint8_t*, int32_t) override { return writeResult; }
};

// A handler that notes its synchronized-start calls in a shared log.
class OrderHandler : public GKDXCollectHandler {
public:
    // The log is borrowed and shared by several handlers, so the order of its entries is the order
    // of calls across sources. It has to live as long as the two overrides below can be called.
    OrderHandler(GKDXSource* source, std::vector<std::string>* log, std::string name)
        : GKDXCollectHandler(source), fLog(log), fName(std::move(name)) {}
    void SynchronizedStart() override { fLog->push_back("start " + fName); }
    void SynchronizedStartCleanup() override { fLog->push_back("cleanup " + fName); }

private:
    std::vector<std::string>* fLog;
    std::string fName;
};

// Opens the base class's inner state to the tests: it puts a scripted device in place of a port,
// exposes the auto-ID lock, and answers the sample period from a plain field.
class TestSource : public GKDXSource {
public:
    explicit TestSource(GStdObject* parent = nullptr) : GKDXSource(kTypeSourceKDXTessaro, parent) {}
    // The source owns the device; the returned pointer is only for scripting it and holds as long
    // as the source keeps this device. It is taken before the move, since the unique_ptr is empty
    // afterwards.
    ScriptedDevice* AttachDevice() {
        auto device = std::make_unique<ScriptedDevice>();
        ScriptedDevice* raw = device.get();
        m_deviceIO = std::move(device);
        m_deviceIO->Open(GPortRef());
        return raw;
    }
    SOSMutex* AutoIDLock() const { return m_autoIDCopyLock; }
    // Ignores its arguments, so a test sets the device's limit directly. At 0.0 the device sets no
    // limit and the record's own period counts.
    double GetShortestSamplePeriod(double deltaT, bool, bool) const override { return shortest; }
    void SendAnalogOut() override { ++analogOutSent; }
    // The state a running firmware update leaves.
    void SetFirmwareUpdating(bool on) { m_firmwareUpdating = on; }

    double shortest = 0.0;
    int analogOutSent = 0;
};

class SourceBase : public ::testing::Test {
protected:
    // Looks up one known key to learn whether the resource strings are loaded, and loads them only
    // if it is missing. The tests need them for constant names and default periods.
    void SetUp() override {
        std::wstring text;
        if (!FindStringByKey(L"IDSX_SOURCE_DESCRIPTION", text))
            OSInitResourceStrings();
    }
    // The brain owns the source. The downcast relies on AddSource handing back the object it was
    // given.
    TestSource& NewSource() {
        return static_cast<TestSource&>(*fBrain.AddSource(std::make_unique<TestSource>()));
    }
    // The indent level is a global that other writing code shares, so it is set to 0 first; the
    // text then does not depend on what was written before.
    static std::wstring Written(GKDXSource& source) {
        gTagIndentLevel = 0;
        std::wostringstream out;
        source.WriteToXKDXStream(out);
        return out.str();
    }
    // Supplies the closing tag itself, so a caller can pass just a few child elements and see what
    // the absent ones leave behind.
    static void Read(GKDXSource& source, const std::wstring& elements) {
        std::wistringstream in(elements + L"</KDXTessaro>\n");
        GFileIO reader(in);
        source.ReadFromFile(reader);
    }

    // Declared before the brain, which takes its address when built. Members are destroyed in
    // reverse order, so the brain goes while the application still exists.
    TestApplication fApp;
    GKDXBrain fBrain{&fApp};
};

} // namespace

// Writes a source and reads the text into a second one that belongs to no brain, then tries a
// partial and an unreadable element. The angle brackets and the ampersand in the name and serial
// number come back only if they are escaped on writing and unescaped on reading.
TEST_F(SourceBase, ElementRoundTripReadsBackOffline) {
    TestSource& saved = NewSource();
    saved.SetPortRef(GPortRef(GPortRef::kPortUSB, L"usb:1/4", L"Interface <1>", 0x8f7, 3));
    // In doubles 0.1 + 0.2 is 0.30000000000000004, not 0.3. Written with six digits it would read
    // back as 0.3, and the exact comparison below would fail.
    saved.SetAnalogOutSettings({3, 12.5, 0.1 + 0.2, true});
    saved.SetSerialNumber(L"SN <42> & co");
    TestSource read;
    Read(read, Written(saved));
    EXPECT_EQ(read.GetPortType(), GPortRef::kPortOffline) << "a source from a document is offline";
    EXPECT_EQ(read.GetPortRef().GetLocation(), L"usb:1/4");
    EXPECT_EQ(read.GetPortRef().GetDisplayName(), L"Interface <1>");
    EXPECT_EQ(read.GetPortRef().GetNumber1(), 0x8f7);
    EXPECT_EQ(read.GetAnalogOutSettings().m_waveform, 3);
    EXPECT_EQ(read.GetAnalogOutSettings().m_frequency, 12.5);
    EXPECT_EQ(read.GetAnalogOutSettings().m_amplitude, 0.1 + 0.2) << "numbers at full precision";
    EXPECT_TRUE(read.GetAnalogOutSettings().m_createConstant);
    EXPECT_EQ(read.GetSerialNumber(), L"SN <42> & co");

    TestSource partial;
    // Only two elements are given, so waveform 0, frequency 1.0 and amplitude 2.0 below are the
    // values a new source starts with. The flag's text is 2, neither 0 nor 1, to show how strictly
    // it is read.
    Read(partial, L"<KDXSerialNumber>7</KDXSerialNumber>\n<KDXAnalogOutCreateConstant>2</"
                  L"KDXAnalogOutCreateConstant>\n");
    EXPECT_EQ(partial.GetSerialNumber(), L"7");
    EXPECT_EQ(partial.GetAnalogOutSettings().m_waveform, 0);
    EXPECT_EQ(partial.GetAnalogOutSettings().m_frequency, 1.0);
    EXPECT_EQ(partial.GetAnalogOutSettings().m_amplitude, 2.0);
    EXPECT_FALSE(partial.GetAnalogOutSettings().m_createConstant) << "only 1 reads as true";

    TestSource broken;
    TraceCapture trace;
    // A port text that can't be parsed leaves the source offline and a note in the trace. The
    // capture has to exist before the read to catch that note.
    Read(broken, L"<KDXPortRef>no port here</KDXPortRef>\n");
    EXPECT_EQ(broken.GetPortType(), GPortRef::kPortOffline);
    EXPECT_NE(trace.Text().find(L"Unreadable port text"), std::wstring::npos);
}

// A source that follows the constants takes frequency and amplitude from two named math constants
// and holds them within 0.5 to 166 and 0 to 4: 500 becomes 166, and -3 becomes 0. The output is
// sent only when the waveform is not 0.
TEST_F(SourceBase, ConstantsChangedFollowTheDocumentWithinLimits) {
    TestSource& source = NewSource();
    const struct {
        const char* name;
        bool follow;
        int32_t waveform;
        double frequency, amplitude;
        double expectedFrequency, expectedAmplitude;
        int sent;
    } cases[] = {
        {"above the limits", true, 1, 500.0, 9.0, 166.0, 4.0, 1},
        {"below the limits", true, 1, 0.1, -3.0, 0.5, 0.0, 1},
        {"output off: stored, not sent", true, 0, 20.0, 1.0, 20.0, 1.0, 0},
        {"not following the constants", false, 1, 20.0, 1.0, 1.0, 2.0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new application for each case, so that the constants of the case before are not found
        // again.
        TestApplication app;
        app.Host().AddMathConstant(GetStringByKey(L"IDSX_FREQUENCY_CONSTANT"), c.frequency);
        app.Host().AddMathConstant(GetStringByKey(L"IDSX_AMPLITUDE_CONSTANT"), c.amplitude);
        // Every case starts from frequency 1.0 and amplitude 2.0. The last one expects exactly
        // these back, which shows that the constants 20.0 and 1.0 were not taken.
        source.SetAnalogOutSettings({c.waveform, 1.0, 2.0, c.follow});
        // The same source serves all cases, so the count of sends starts again for each.
        source.analogOutSent = 0;
        EXPECT_EQ(source.Message(kMsgSourceConstantsChanged, nullptr), 0);
        EXPECT_EQ(source.GetAnalogOutSettings().m_frequency, c.expectedFrequency);
        EXPECT_EQ(source.GetAnalogOutSettings().m_amplitude, c.expectedAmplitude);
        EXPECT_EQ(source.analogOutSent, c.sent);
    }
}

// Sends the expiry message once before any timer exists and once after two starts. The second
// start does not stack: a single message ends the window.
TEST_F(SourceBase, PollWindowEndsWithItsTimerMessage) {
    TestSource& source = NewSource();
    source.Message(kMsgSourcePollTimerExpired, nullptr);
    EXPECT_FALSE(source.IsPollTimerRunning()) << "without a timer only the flag clears";
    source.StartPollTimer();
    source.StartPollTimer();
    EXPECT_TRUE(source.IsPollTimerRunning());
    source.Message(kMsgSourcePollTimerExpired, nullptr);
    EXPECT_FALSE(source.IsPollTimerRunning());
}

// The order of the steps matters. A trouble report is made once per source and its flag stays set,
// so the transfers that must not report come before those that fail on the attached device.
TEST_F(SourceBase, RawTransfersAnswerForTheDevice) {
    TestSource& source = NewSource();
    uint8_t buffer[16] = {};
    int32_t count = 3;
    EXPECT_EQ(source.KDXRawBytesToInterface(buffer, &count), -1) << "no device: nothing written";
    EXPECT_EQ(source.KDXRawBytesFromInterface(buffer, &count, 16, 50), -1);
    EXPECT_EQ(count, 0);

    ScriptedDevice* device = source.AttachDevice();
    // The first delimited read takes a, b and CR and leaves the rest. The second has room for 3
    // and stops after c, d and e though no CR came, so f and g remain for the steps below.
    device->input = {'a', 'b', '\r', 'c', 'd', 'e', 'f', 'g'};
    count = 16;
    source.KDXRawBytesToDelimeterFromInterface(buffer, '\r', &count, 16, 75);
    EXPECT_EQ(count, 3) << "the delimiter is stored and counted";
    EXPECT_EQ(buffer[2], '\r');
    EXPECT_EQ(device->readTimeouts.back(), 75) << "the time-out goes with each read";
    EXPECT_EQ(device->GetReadTimeout(), 2000) << "the device's own time-out stays";
    source.KDXRawBytesToDelimeterFromInterface(buffer, '\r', &count, 3, 75);
    EXPECT_EQ(count, 3) << "capacity ends the read";
    // Asking for 0 bytes must not count as trouble, even though a scripted read of 0 bytes answers
    // -1.
    count = 0;
    source.KDXRawBytesFromInterface(buffer, &count, 16, 10);
    EXPECT_FALSE(source.IsTroubleReported()) << "nothing wanted, nothing missing";

    TraceCapture trace;
    // From here every write fails; the bytes still in the script can be read as before.
    device->writeResult = -1;
    count = 2;
    EXPECT_EQ(source.KDXRawBytesToInterface(buffer, &count), -1);
    EXPECT_EQ(source.KDXCommandToInterface("XY", 5000), -1) << "a failing command does not wait";
    // Four bytes are wanted and only f and g are left. After the two failed writes this short read
    // is a third chance to report trouble, and the trace may still hold only one report.
    count = 4;
    source.KDXRawBytesFromInterface(buffer, &count, 16, 10);
    const std::wstring text = trace.Text();
    EXPECT_NE(text.find(L"Write timeout?"), std::wstring::npos);
    EXPECT_TRUE(source.IsTroubleReported());
    const std::wstring posting = L"HandleTroubleCommunicating is posting";
    // The second search starts one character after the first match, so it finds a further report
    // and not the same one again.
    const size_t first = text.find(posting);
    ASSERT_NE(first, std::wstring::npos);
    EXPECT_EQ(text.find(posting, first + 1), std::wstring::npos) << "one report per source";
}

// The read fails because the script is empty, but the update flag is set on another source of the
// same brain. The test passes only if the update counts for every source and not just for the one
// being updated.
TEST_F(SourceBase, TroubleDuringAFirmwareUpdateIsNotReported) {
    TestSource& source = NewSource();
    source.AttachDevice();
    // Another interface is being updated.
    NewSource().SetFirmwareUpdating(true);
    uint8_t buffer[4] = {};
    int32_t count = 4;
    source.KDXRawBytesFromInterface(buffer, &count, 4, 10);
    EXPECT_FALSE(source.IsTroubleReported());
}

// The port name holds a colon, a slash and a backslash. The plain description keeps them as they
// are; the one for a file name may contain none of the three.
TEST_F(SourceBase, DescriptionForAFileNameHasNoPathMarks) {
    TestSource& source = NewSource();
    source.SetPortName(L"COM1:/dev\\tty");
    const std::wstring description = source.GetSourceDescription(false);
    EXPECT_NE(description.find(L"COM1:/dev\\tty"), std::wstring::npos);
    EXPECT_EQ(source.GetSourceDescription(true).find_first_of(L":/\\"), std::wstring::npos);
}

// The count is the duration divided by the longer of the two periods: 5 s at 0.1 s on a device
// that needs 0.5 s gives 10, not 50. A sample at zero or a trigger adds one. A period of 0 gives 0
// instead of a division by zero.
TEST_F(SourceBase, SampleCountsFollowTheLongerPeriod) {
    TestSource& source = NewSource();
    GCollectionRecord& record = fBrain.GetCollectionRecord();
    const struct {
        const char* name;
        double duration, deltaT, shortest;
        bool atZero, trigger;
        uint32_t expected;
    } cases[] = {
        {"ten seconds at 0.1 s", 10.0, 0.1, 0.0, false, false, 100},
        {"with a sample at zero", 10.0, 0.1, 0.0, true, false, 101},
        {"the device is slower", 5.0, 0.1, 0.5, false, false, 10},
        {"slower, at zero", 5.0, 0.1, 0.5, true, false, 11},
        {"triggered", 10.0, 0.1, 0.0, false, true, 101},
        {"no usable period", 10.0, 0.0, 0.0, false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        record.m_maxDuration = c.duration;
        record.m_deltaT = c.deltaT;
        record.m_bSampleAtZero = c.atZero;
        record.m_bTriggerEnabled = c.trigger;
        source.shortest = c.shortest;
        EXPECT_EQ(source.GetNumSamplesToCollect(), c.expected);
    }
    // The last case left deltaT at 0, yet the event period is 0.1, so it does not come from the
    // record's deltaT.
    record.m_collectionMode = GCollectionRecord::kModeEventsWithEntry;
    EXPECT_EQ(source.GetEventsWithEntryDelta(), 0.1) << "no counting sensor";
    EXPECT_EQ(source.GetEventsOversample(), 101);
}

// Adds a digital counting sensor, which makes the source take its event period from the record's
// interval and unit instead of the general default.
TEST_F(SourceBase, CountingIntervalIsTakenInItsUnit) {
    TestSource& source = NewSource();
    SSensorRecord counter;
    counter.m_IDName = L"CNT";
    counter.m_SensorType = kSensorTypeDigitalCount;
    counter.m_ChannelClass = kChannelClassDigital;
    counter.m_ChannelKind = kChannelKindDigitalIn;
    // The brain owns the sensor; the source's ID in it ties the sensor to this source, so the
    // source finds it among the brain's sensors.
    fBrain.AddSensor(
        std::make_unique<GKDXSensor>(counter, source.GetID(), 1, GetDefaultCalibrationRecord(counter, 0)));
    GCollectionRecord& record = fBrain.GetCollectionRecord();
    record.m_collectionMode = GCollectionRecord::kModeEventsWithEntry;
    // Read from the resources as the source's default is, so the cases hold whatever number the
    // text carries; 0.1 stands in when the key is missing.
    const double fallback = GetStringNumberByKey(L"IDSX_EVENTS_SAMPLE_PERIOD", 0.1);
    const struct {
        double interval;
        int32_t unit;
        double seconds;
        bool traced;
    } cases[] = {
        {5.0, kTimeUnitSeconds, 5.0, false},
        {250.0, kTimeUnitMilliseconds, 0.25, false},
        {2.0, kTimeUnitMinutes, 120.0, false},
        {0.5, kTimeUnitHours, 1800.0, false},
        {0.0, kTimeUnitSeconds, fallback, true},
        {-3.0, kTimeUnitMinutes, fallback, true},
        {std::nan(""), kTimeUnitSeconds, fallback, true},
    };
    // Units are converted to seconds: 250 ms is 250 / 1000 = 0.25, and 0.5 h is 0.5 * 3600 = 1800.
    // Zero, negative and NaN intervals fall back and leave a trace. NaN needs care, as every
    // ordered comparison with it is false and a plain "<= 0" check would let it through.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.interval << " in unit " << c.unit);
        record.m_radiationInterval = c.interval;
        record.m_radiationIntervalTimeUnit = c.unit;
        // One capture per case, so a message from an earlier case can't satisfy a later one.
        TraceCapture trace;
        EXPECT_DOUBLE_EQ(source.GetEventsWithEntryDelta(), c.seconds);
        EXPECT_EQ(trace.Text().find(L"counting interval") != std::wstring::npos, c.traced);
    }
    EXPECT_EQ(source.GetEventsOversample(), 1) << "a counting sensor is not oversampled";
}

// Each phase runs over all sources before the next begins, as a caller must do it. The third
// source has no handler and must take both calls without adding to the log or failing.
TEST_F(SourceBase, SynchronizedStartRunsAllStartsBeforeAnyCleanup) {
    std::vector<std::string> log;
    TestSource& a = NewSource();
    TestSource& b = NewSource();
    TestSource& none = NewSource();
    a.KDXAddCollectHandler(std::make_unique<OrderHandler>(&a, &log, "A"));
    b.KDXAddCollectHandler(std::make_unique<OrderHandler>(&b, &log, "B"));
    for (GKDXSource* source : {&a, &b, &none})
        source->KDXSynchronizedStart();
    for (GKDXSource* source : {&a, &b, &none})
        source->KDXSynchronizedStartCleanup();
    EXPECT_EQ(log, (std::vector<std::string>{"start A", "start B", "cleanup A", "cleanup B"}));
    EXPECT_EQ(none.KDXPrepareForCollection(), -1) << "no handler";
    EXPECT_FALSE(none.HasPendingData());
}

// Reading and setting the auto-ID copy both need its lock. When another thread holds it, the read
// answers an empty list and the set is dropped; each adds an assertion, hence the count of 2.
TEST(SourceAutoIDThreadTest, CopyLockHeldElsewhereGivesAnEmptyList) {
    TestSource source;
    source.SetAutoIDValuesCopy({{1, L"TMP", 12}});
    ASSERT_EQ(source.GetAutoIDValuesCopy().size(), 1u);
    // Atomic because both threads use them: held tells that the lock is taken, release lets the
    // holder go.
    std::atomic<bool> held{false};
    std::atomic<bool> release{false};
    std::thread holder([&] {
        OSLockMutex(source.AutoIDLock());
        held = true;
        while (!release)
            OSSleepMilliseconds(10);
        OSUnlockMutex(source.AutoIDLock());
    });
    // Without this wait the read below could run before the holder has the lock and would return
    // the one stored value.
    while (!held)
        std::this_thread::yield();
    {
        StRecordAssertions assertions;
        TraceCapture trace;
        EXPECT_TRUE(source.GetAutoIDValuesCopy().empty());
        source.SetAutoIDValuesCopy({});
        EXPECT_NE(trace.Text().find(L"Can't get mutex."), std::wstring::npos);
        EXPECT_EQ(assertions.Count(), 2u);
    }
    // Must come before the join: the holder loops until it sees this flag, so the join would
    // otherwise wait for ever.
    release = true;
    holder.join();
    EXPECT_EQ(source.GetAutoIDValuesCopy().size(), 1u) << "a set that missed the lock leaves the copy";
}
