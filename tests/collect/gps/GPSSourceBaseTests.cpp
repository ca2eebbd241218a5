// The GPS source base: the channel table and auto-ID numbers, live values channel by channel (one
// refresh per pass), signal quality from the horizontal error, the sample-period answers, and the
// connect menu's ports (duplicates once, ports of other families left out) and receivers with
// stored data.
#include "collect/brain/GKDXBrain.h"
#include "collect/gps/GKDXGPSCore.h"
#include "collect/gps/GKDXGPSGarminSource.h"
#include "collect/gps/GKDXGPSSource.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "devices/GPortRef.h"
#include "devices/GUSBDevices.h"

#include "CatalogueSensor.h"
#include "TestSupport.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// NaN compares unequal to everything, itself included, so this serves as an input below and NaN
// results are checked with std::isnan instead of EXPECT_EQ.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// A core that answers a fixed fix and whether the receiver holds stored data.
class FixCore : public GKDXGPSCore {
public:
    explicit FixCore(GKDXSource* source) : GKDXGPSCore(source) {}
    // Counts the call and succeeds with the same fix, so positionCalls tells a test whether a
    // value came from a fresh request or from the fix the source had kept.
    int32_t GetCurrentPosition(SGPSPosition* position, bool /*wait*/) override {
        ++positionCalls;
        *position = fix;
        return 0;
    }
    bool HasRemoteData() override {
        ++remoteQuestions;
        return remoteData;
    }
    // The first five values are what channels 1 to 5 report, in that order; the sixth, 12.0, is
    // the horizontal error that the signal level test reads back.
    SGPSPosition fix{45.5, -122.25, 30.0, 1.5, 270.0, 12.0};
    bool remoteData = false;
    int32_t positionCalls = 0;
    int32_t remoteQuestions = 0;
};

// A receiver source on a port (no transport), with the fix core.
class FixSource : public GKDXGPSGarminSource {
public:
    // The raw pointer has to be taken before the move, since made is empty afterwards. An empty
    // port skips SetPortRef, which is how the tests get an offline source.
    FixSource(GStdObject* parent, const std::wstring& port) : GKDXGPSGarminSource(parent) {
        auto made = std::make_unique<FixCore>(this);
        core = made.get();
        SetGPSCore(std::move(made));
        if (!port.empty())
            SetPortRef(GPortRef(GPortRef::kPortSerial, port, port, 0, 0));
    }
    // Not owned: the source holds the core, so this is valid only while the source lives and keeps
    // that core.
    FixCore* core = nullptr;
};

class GPSSourceBaseTest : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so no test runs without its texts and
    // sensor catalogue; TearDown still runs.
    void SetUp() override { ASSERT_TRUE(LoadTextsAndCatalogue()); }
    void TearDown() override {
        SetPortNamesResponder(fPreviousPorts);
        DeleteAllPendingMessages();
    }
    // The brain takes ownership, so the returned pointer must not be deleted. The cast relies on
    // AddSource handing back the object it was given.
    FixSource* Add(const std::wstring& port) {
        return static_cast<FixSource*>(fBrain.AddSource(std::make_unique<FixSource>(&fBrain, port)));
    }
    // Call this at most once in a test: a second call would store the first script as the previous
    // responder, and TearDown would then put that script back instead of the original.
    void ScriptPorts(std::vector<std::wstring> ports) {
        fPreviousPorts = SetPortNamesResponder([ports] { return ports; });
    }

    // Declaration order matters: fDocument and fBrain are built with the address of fApp, so it
    // must be constructed before them and destroyed after them.
    TestApplication fApp;
    GStdObject fDocument{kTypeDocument, &fApp};
    GKDXBrain fBrain{&fApp};
    PortNamesResponder fPreviousPorts;
};

} // namespace

TEST_F(GPSSourceBaseTest, ChannelTableGivesNamesAndAutoIDs) {
    struct Case {
        int32_t channel;
        bool known;
        int32_t autoID;
        const wchar_t* name;
    };
    // Known channels get 104 plus the channel, so channel 3 gives 107. Channels 0 and 6 sit just
    // outside each end of the range.
    const Case cases[] = {
        {0, false, 0, L""},         {1, true, 105, L"GPS_LAT"},   {2, true, 106, L"GPS_LONG"},
        {3, true, 107, L"GPS_ALT"}, {4, true, 108, L"GPS_SPEED"}, {5, true, 109, L"GPS_DIRECTION"},
        {6, false, 0, L""}};
    FixSource* source = Add(L"");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        // Starts at a value no case expects, so an unknown channel passes only if the query really
        // writes 0 rather than leaving the output alone.
        int32_t autoID = -7;
        EXPECT_EQ(source->QueryChannelForID(c.channel, &autoID), c.known);
        EXPECT_EQ(autoID, c.autoID);
        // Created after the channel query, so the count covers the name lookup alone.
        StRecordAssertions assertions;
        EXPECT_EQ(GKDXGPSSource::GetSensorIDNameFromChannelIndex(c.channel), c.name);
        EXPECT_EQ(assertions.Count(), c.known ? 0u : 1u) << "an unknown channel is a fault";
        // The type does not depend on the table: channels 0 and 6 answer 2 as well.
        EXPECT_EQ(source->KDXGetChannelType(c.channel), 2);
    }
    EXPECT_EQ(source->GetFirstChannel(), 1);
    EXPECT_EQ(source->GetLastChannel(), 5);
    EXPECT_FALSE(source->HasNoBuiltInSensor());
    EXPECT_TRUE(source->IsGPSSource());

    // A list that held entries is replaced by exactly the five channels in order.
    std::vector<SAutoIDValue> values(3, SAutoIDValue{9, L"old", 4});
    source->AutoIDAllChannels(&values);
    ASSERT_EQ(values.size(), 5u);
    for (int32_t channel = 1; channel <= 5; ++channel) {
        const SAutoIDValue& value = values[static_cast<size_t>(channel - 1)];
        EXPECT_EQ(value.m_channel, channel);
        EXPECT_EQ(value.m_sensorIDName, GKDXGPSSource::GetSensorIDNameFromChannelIndex(channel));
        // The list carries 0 here even though QueryChannelForID gives 105 to 109 for the same
        // channels.
        EXPECT_EQ(value.m_autoID, 0);
    }
}

TEST_F(GPSSourceBaseTest, LiveValuesRefreshOnChannelOneOnly) {
    FixSource* source = Add(L"/dev/ttyS1");
    double value = 0.0;
    EXPECT_FALSE(source->QueryForLiveData(1, &value)) << "no sensor on the channel";
    EXPECT_EQ(source->core->positionCalls, 0);

    // Channel 7 borrows a catalogue name because the name lookup treats a channel outside the
    // table as a fault.
    for (int32_t channel : {1, 2, 3, 4, 5, 7})
        fBrain.AddSensor(CatalogueSensor(
            channel == 7 ? L"GPS_LAT" : GKDXGPSSource::GetSensorIDNameFromChannelIndex(channel),
            source->GetID(), channel));
    // Before any refresh the other channels read the kept fix: nothing yet.
    ASSERT_TRUE(source->QueryForLiveData(2, &value));
    EXPECT_TRUE(std::isnan(value));
    EXPECT_EQ(source->core->positionCalls, 0);

    // Channel 1 has to be asked first in a pass. Asked before it, channel 2 gave NaN with no core
    // call; this query makes the one call, and channels 2 to 5 then read the fix it stored.
    ASSERT_TRUE(source->QueryForLiveData(1, &value));
    EXPECT_EQ(value, 45.5);
    EXPECT_EQ(source->core->positionCalls, 1);
    const double expected[] = {-122.25, 30.0, 1.5, 270.0};
    for (int32_t channel = 2; channel <= 5; ++channel) {
        ASSERT_TRUE(source->QueryForLiveData(channel, &value));
        EXPECT_EQ(value, expected[channel - 2]) << channel;
    }
    EXPECT_EQ(source->core->positionCalls, 1) << "one refresh serves the pass";
    // Any start value other than NaN makes the check below prove that the query wrote its result.
    value = 0.0;
    EXPECT_TRUE(source->QueryForLiveData(7, &value)) << "a sensor on a channel the table lacks";
    EXPECT_TRUE(std::isnan(value));
}

TEST_F(GPSSourceBaseTest, SignalLevelFollowsTheHorizontalError) {
    const double cutoffs[4] = {200.0, 100.0, 35.0, 10.0};
    // The level is one plus the number of cut-offs the error does not exceed, with the bounds
    // inclusive. An error of 35.0 is within 200, 100 and 35, giving 4, while 35.01 is within two
    // of them, giving 3. NaN and infinity are within none and give 1.
    const struct {
        double error;
        int32_t level;
    } cases[] = {{35.0, 4},  {35.01, 3}, {99999.0, 1}, {kNaN, 1},  {INFINITY, 1}, {0.0, 5},
                 {200.0, 2}, {200.5, 1}, {100.0, 3},   {100.5, 2}, {10.0, 5},     {10.01, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(GKDXGPSSource::SignalLevelForError(c.error, cutoffs), c.level) << c.error;

    // The source's own answers read the settings' cut-offs, the fix's error and its texts.
    FixSource* source = Add(L"/dev/ttyS1");
    // The getters below read the kept fix, so the location must be updated first.
    ASSERT_TRUE(source->UpdateGPSLocation());
    EXPECT_EQ(source->GetGPSHorizontalError(), 12.0);
    EXPECT_EQ(source->GetGPSSignalLevel(), 4);
    EXPECT_EQ(source->GetGPSHorizontalErrorText(), L"12.0 m");
    EXPECT_EQ(source->GetGPSStatusNumber(), -1);
    EXPECT_EQ(source->GetGPSStatusNumberText(), GetStringByKey(L"IDSX_NOT_APPLICABLE_ABBREV"));
}

TEST_F(GPSSourceBaseTest, SamplePeriodsAndSynchronization) {
    FixSource* source = Add(L"");
    GCollectionRecord record;
    // The real period is the larger of the requested one and 1.0: 0.25 is raised to 1.0, while 2.5
    // passes unchanged.
    for (const auto& [deltaT, real] : {std::pair{0.25, 1.0}, std::pair{1.0, 1.0}, std::pair{2.5, 2.5}}) {
        record.m_deltaT = deltaT;
        EXPECT_EQ(source->GetRealSamplePeriod(record), real) << deltaT;
    }
    // FixCore does not override the shortest period, so the answer comes from the base core, and
    // the 10.0 passed in does not raise it.
    EXPECT_EQ(source->GetShortestSamplePeriod(10.0, true, false), 1.0) << "the core's shortest period";
    EXPECT_EQ(source->GetSynchronizationDelay(), 500u);
    StReplaceKeyText bad(L"IDSX_SYNCHRONIZATION_GPS", L"soon");
    EXPECT_EQ(source->GetSynchronizationDelay(), 500u) << "a setting that is no number falls back";
}

TEST_F(GPSSourceBaseTest, UnusedPortsLeaveOutOtherFamiliesAndConsolidateDuplicates) {
    // Both names are built from the resource texts the filters look up, so the test follows a
    // change of text. The added prefix and suffix show that a filter matches part of a port's
    // name, not the whole.
    const std::wstring tessaro = L"/dev/" + GetStringByKey(L"IDSX_TESSARO_USB") + L" 1";
    const std::wstring balance = L"/dev/" + GetStringByKey(L"IDSX_TYPE_NAME_SOURCE_KDX_OHAUSSCOUTPRO");
    ScriptPorts({L"/dev/ttyS0", L"/dev/ttyUSB0", tessaro, L"/dev/ttyS0", balance, L"/dev/ttyACM0"});
    Add(L"/dev/ttyUSB0"); // a receiver already on that port

    std::vector<std::wstring> names;
    std::vector<int32_t> kinds;
    // Of the six scripted ports, the two of other families and the receiver's own /dev/ttyUSB0
    // drop out. The repeated /dev/ttyS0 stays twice, because this call does not merge duplicates.
    GKDXGPSGarminSource::GetUnusedPorts(true, &names, &kinds);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"/dev/ttyS0", L"/dev/ttyS0", L"/dev/ttyACM0"}));
    EXPECT_EQ(kinds, (std::vector<int32_t>{9, 9, 9}));

    // The lists still hold three entries from the call before; ending with two shows that they are
    // replaced, not appended to. The first occurrence keeps its place, and names and kinds stay in
    // step.
    GKDXGPSSource::GetConsolidatedUnusedPorts(&names, &kinds);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"/dev/ttyS0", L"/dev/ttyACM0"}));
    EXPECT_EQ(kinds, (std::vector<int32_t>{9, 9}));
    GKDXGPSSource::GetConsolidatedUnusedPorts(nullptr, &kinds);
    EXPECT_EQ(kinds.size(), 2u) << "either list may be left out";

    // The filters never match everything: a family's name text missing from the resources.
    StReplaceKeyText none(L"IDSX_TESSARO_USB", L"");
    // The scripted port kept the name built before the replacement, but its filter has lost the
    // text, so it joins the three ports listed earlier to make 4. The kinds list may be null,
    // unlike the names list.
    GKDXGPSGarminSource::GetUnusedPorts(false, &names, nullptr);
    EXPECT_EQ(names.size(), 4u);

    StRecordAssertions assertions;
    GKDXGPSGarminSource::GetUnusedPorts(false, nullptr, &kinds);
    EXPECT_EQ(assertions.Count(), 1u) << "the names list is required";
}

TEST_F(GPSSourceBaseTest, RetrievalNamesListOnlyReceiversWithStoredData) {
    ScriptPorts({L"/dev/ttyS0"});
    FixSource* withData = Add(L"/dev/ttyUSB1");
    withData->core->remoteData = true;
    FixSource* empty = Add(L"/dev/ttyUSB2");
    FixSource* offline = Add(L"");
    // This core would answer yes, so zero questions and the missing name show that the source is
    // ruled out for being offline, not for lack of data.
    offline->core->remoteData = true;

    std::vector<std::wstring> ports, names;
    std::vector<int32_t> kinds;
    std::vector<uint32_t> ids;
    // Unused ports with their kinds, and receivers with their IDs, are separate pairs of lists:
    // /dev/ttyS0 has no receiver, and withData is listed by description and ID.
    GKDXGPSSource::GetRemoteRetrievalNames(true, &ports, &kinds, &names, &ids);
    EXPECT_EQ(ports, (std::vector<std::wstring>{L"/dev/ttyS0"}));
    EXPECT_EQ(kinds, (std::vector<int32_t>{9}));
    EXPECT_EQ(names, (std::vector<std::wstring>{withData->GetSourceDescription(false)}));
    EXPECT_EQ(ids, (std::vector<uint32_t>{withData->GetID()}));
    // The empty receiver had to be asked to find out that it holds nothing; it is then left out of
    // names and ids.
    EXPECT_EQ(empty->core->remoteQuestions, 1);
    EXPECT_EQ(offline->core->remoteQuestions, 0) << "an offline source holds no stored data";

    // The receiver is asked once; the answer is kept until the core changes.
    GKDXGPSSource::GetRemoteRetrievalNames(true, &ports, &kinds, &names, nullptr);
    // Still 1 after two listings, so the second used the kept answer. It also accepted a null ID
    // list and refilled names instead of adding to it.
    EXPECT_EQ(withData->core->remoteQuestions, 1);
    EXPECT_EQ(names.size(), 1u);
}
