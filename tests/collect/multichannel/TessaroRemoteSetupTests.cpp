// The older interface's stand-alone set-up over the scripted interface: the settings fitted to its
// memory, the checks and notices before a set-up (in their order, with the points counted in 64
// bits), the description of the run and the commands that set it up.
#include "TessaroHandlerFixture.h"
#include "TessaroRemoteInterface.h"

#include "collect/calibration/SCalibrationRecord.h"
#include "collect/multichannel/GKDXTessaroSource.h"
#include "collect/sensors/SSensorRecord.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GTextUtils_Format.h"
#include "core/OSServices.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace {

// Button answers handed to StScriptMessageBoxes; a test that scripts none expects either no box or
// one whose answer does not matter to it.
constexpr int kYes = -8;
constexpr int kNo = -9;

// Joins the handler fixture's source and scripted device to the memory model. Attach sets the
// responder on the device that fDevice points to at that moment, so a test that opens the source
// again has to attach again afterwards.
class TessaroRemoteSetupTest : public TessaroHandlerFixture {
protected:
    // The base set-up runs first because Attach uses fDevice. The record then starts as a
    // time-based run without a trigger, so a test meets the trigger notice only if it asks for it.
    // The sample at time zero counts: 600 s at 30 s gives 600 / 30 + 1 = 21 samples.
    void SetUp() override {
        TessaroHandlerFixture::SetUp();
        fInterface.Attach(fDevice);
        Record().m_collectionMode = GCollectionRecord::kModeTime;
        Record().m_bTriggerEnabled = false;
        Record().m_bSampleAtZero = true;
    }
    // The interface model and what the test's responders hold go before the source's last commands.
    void TearDown() override {
        // The responder holds a bare pointer to fInterface. As a member of this derived class,
        // fInterface is destroyed before the base fixture's members, so the device must not be
        // left able to call it.
        fDevice->SetResponder({});
        TessaroHandlerFixture::TearDown();
    }
    GCollectionRecord& Record() { return fBrain.GetCollectionRecord(); }
    void Settings(double deltaT, double length) {
        Record().SetDeltaT(deltaT);
        Record().SetMaxDuration(length);
    }
    // A remote-capable analog sensor with the warm-up time and the long name.
    GKDXSensor* AddRemoteSensor(int32_t channel, double warmUp = 0.0, const std::wstring& name = L"Sensor") {
        SSensorRecord record;
        FindSensorRecordByIDName(L"ACC", &record);
        record.m_UserRemoteSupported = true;
        record.m_WarmUpTime = warmUp;
        record.m_LocalName = name;
        // The brain takes ownership of the sensor; the pointer returned here is only borrowed. The
        // columns are added as well because the archive written by a set-up holds one record per
        // column.
        GKDXSensor* sensor = fBrain.AddSensor(std::make_unique<GKDXSensor>(
            record, fSource->GetID(), channel, GetDefaultCalibrationRecord(record, record.m_BaseAutoID)));
        fBrain.AddColumnsForSensor(sensor, false, false, false);
        return sensor;
    }
    // Keeps the order in which the boxes were shown, so comparing the whole vector checks the
    // number of messages and their order as well as their texts.
    std::vector<std::wstring> Messages(const StScriptMessageBoxes& boxes) const {
        std::vector<std::wstring> texts;
        for (const SMessageBoxRequest& request : boxes.Requests())
            texts.push_back(request.message);
        return texts;
    }

    TessaroRemoteInterface fInterface;
};

} // namespace

TEST_F(TessaroRemoteSetupTest, ThePointsTotalMustFitTheInterfacesMemory) {
    // Puts a bare pattern in place of the message, so that the expected text shows just the two
    // numbers filled in.
    StReplaceKeyText refusal(L"IDSX_TOO_MANY_REMOTE_POINTS", L"{TOTAL} of {MAX}");
    struct Case {
        const char* what;
        int32_t sensors;
        double deltaT;
        double length;
        bool ok;
        std::wstring message;
    };
    // The total is sensors * length / period: 2 * 3600 / 0.5 = 14400 is refused, 2 * 3000 / 0.5 =
    // 12000 fits. The sample at time zero is not counted here, which is why 12287 s at 1 s still
    // passes although the fixture turns that sample on.
    const Case cases[] = {
        {"two sensors for an hour at 0.5 s", 2, 0.5, 3600, false, L"14400 of 12287"},
        {"two sensors for 3000 s at 0.5 s", 2, 0.5, 3000, true, L""},
        {"exactly the memory", 1, 1.0, 12287, true, L""},
        {"one point more", 1, 1.0, 12288, false, L"12288 of 12287"},
        {"a length of 1e12 s", 1, 0.5, 1e12, false, L"2000000000000 of 12287"},
        // In 32 bits this total would wrap round to 100.
        {"a total past 32 bits", 1, 1.0, 4294967396.0, false, L"4294967396 of 12287"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a freshly opened source: the expected totals come out only if the
        // sensors of the case before are gone.
        OpenSource(GPortRef::kPortUSB);
        fInterface.Attach(fDevice);
        for (int32_t i = 0; i < c.sensors; ++i)
            AddRemoteSensor(i + 1);
        Settings(c.deltaT, c.length);
        StScriptMessageBoxes boxes;
        EXPECT_EQ(fSource->IsRemoteSetupOK(), c.ok);
        EXPECT_EQ(Messages(boxes), c.ok ? std::vector<std::wstring>{} : std::vector<std::wstring>{c.message});
    }
}

TEST_F(TessaroRemoteSetupTest, TheFirstFailingCheckRefusesWithItsMessage) {
    const std::wstring noSensors = GetStringByKey(L"IDSX_NO_REMOTE_SENSORS_CONNECTED");
    const std::wstring notTimeBased = GetStringByKey(L"IDSX_COLLECT_NOT_TIME_BASED_OR_SELECTED_EVENTS");
    const std::wstring tooFast = GetStringByKey(L"IDSX_TESSARO_REMOTE_TOO_FAST");
    struct Case {
        const char* what;
        bool sensor;
        int32_t mode;
        bool timedEvents;
        double deltaT;
        bool ok;
        std::wstring message;
    };
    // At 0.00005 s one second would also be 20000 points, past the 12287 that fit, yet the sole
    // message is the one about speed: the rate is checked before the memory. At 0.0001 s the 10000
    // points fit, so that case tests the inclusive rate limit alone. For mode 2, timedEvents
    // decides between acceptance and refusal.
    const Case cases[] = {
        {"no remote-capable sensor", false, 0, false, 1.0, false, noSensors},
        {"events with entry", true, 1, false, 1.0, false, notTimeBased},
        {"timed selected events", true, 2, true, 1.0, false, notTimeBased},
        {"selected events", true, 2, false, 1.0, true, L""},
        {"photogate timing", true, 3, false, 1.0, false, notTimeBased},
        {"too fast, though the shortest period is longer", true, 0, false, 0.00005, false, tooFast},
        {"the fastest accepted", true, 0, false, 0.0001, true, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenSource(GPortRef::kPortUSB);
        fInterface.Attach(fDevice);
        if (c.sensor)
            AddRemoteSensor(1);
        Settings(c.deltaT, 1.0);
        Record().m_collectionMode = c.mode;
        Record().m_bSelectedEventUseTime = c.timedEvents;
        // With averaging on, the selected-events case would bring up the averaging question
        // instead of passing without a box.
        Record().m_bSEAverageData = false;
        StScriptMessageBoxes boxes;
        EXPECT_EQ(fSource->IsRemoteSetupOK(), c.ok);
        EXPECT_EQ(Messages(boxes), c.ok ? std::vector<std::wstring>{} : std::vector<std::wstring>{c.message});
    }
}

TEST_F(TessaroRemoteSetupTest, TheUsersNoToABatteryOrAveragingQuestionRefuses) {
    AddRemoteSensor(1);
    Settings(1.0, 10.0);
    // The model builds its status reply from fStatus at each request, so a change made here shows
    // in the next check without attaching again.
    fInterface.fStatus[2] = 1.0; // low battery
    // The refusal comes first and the same question must then appear again, so an earlier answer
    // may not be remembered.
    for (const int answer : {kNo, kYes}) {
        StScriptMessageBoxes boxes({answer});
        EXPECT_EQ(fSource->IsRemoteSetupOK(), answer == kYes);
        ASSERT_EQ(boxes.Requests().size(), 1U);
        EXPECT_EQ(boxes.Requests()[0].kind, EMessageBoxKind::kYesNo);
        EXPECT_EQ(boxes.Requests()[0].message, GetStringByKey(L"IDSX_BAD_BATTERY_IN_REMOTE_SETUP"));
    }

    // The battery is made good again so that the averaging question is the one box left. Timed
    // events stay off, since those would be refused before any question.
    fInterface.fStatus[2] = 0.0;
    Record().m_collectionMode = GCollectionRecord::kModeSelectedEvents;
    Record().m_bSelectedEventUseTime = false;
    Record().m_bSEAverageData = true;
    StReplaceKeyText question(L"IDSX_NO_AVERAGE_ON_REMOTE", L"average {AVERAGE}?");
    for (const int answer : {kNo, kYes}) {
        StScriptMessageBoxes boxes({answer});
        EXPECT_EQ(fSource->IsRemoteSetupOK(), answer == kYes);
        EXPECT_EQ(Messages(boxes),
                  std::vector<std::wstring>{
                      L"average " + GetStringByKey(L"IDSX_DATA_COLLECT_AVERAGE_DATA_SECONDS") + L"?"});
    }
}

TEST_F(TessaroRemoteSetupTest, NoticesNameTheFirstLongestWarmUpAndTriggeringGoesOn) {
    StReplaceKeyText older(L"IDSX_LONG_WARMUP_WARNING", L"older {SENSOR} {TIME}");
    StReplaceKeyText newer(L"IDSX_LONG_WARMUP_WARNING_NEWER", L"newer {SENSOR} {TIME}");
    // The 90 s of the second sensor beat the 30 s of the first, and the third sensor's equal 90 s
    // do not displace it. Three sensors still give a single notice.
    AddRemoteSensor(1, 30.0, L"Short");
    AddRemoteSensor(2, 90.0, L"First");
    AddRemoteSensor(3, 90.0, L"Second");
    Settings(1.0, 10.0);
    {
        StScriptMessageBoxes boxes;
        EXPECT_TRUE(fSource->IsRemoteSetupOK());
        EXPECT_EQ(Messages(boxes), std::vector<std::wstring>{L"newer First " + FormatNumber(90.0, 3, 0)});
    }
    // Status value 0 drops from the model's default of 6.07 to 6.06, which selects the older
    // wording. The trigger adds a second notice after the warm-up one, and neither stops the
    // set-up.
    fInterface.fStatus[0] = 6.06;
    Record().m_bTriggerEnabled = true;
    StScriptMessageBoxes boxes;
    EXPECT_TRUE(fSource->IsRemoteSetupOK());
    EXPECT_EQ(Messages(boxes), (std::vector<std::wstring>{L"older First " + FormatNumber(90.0, 3, 0),
                                                          GetStringByKey(L"IDSX_CANT_DO_REMOTE_TRIGGER")}));
}

TEST_F(TessaroRemoteSetupTest, TheSetUpSendsTheArchiveSensorsWarmUpAndSampling) {
    struct Case {
        const char* what;
        int32_t mode;
        double length;
        std::string sampling;
    };
    // With the sample at zero, 4999 s at 1 s is 5000 samples each. Three sensors would need 15000
    // points, so the command carries each one's share of the memory, 12287 / 3 = 4095.67. 1000
    // samples each need only 3000 points and go out unchanged. DoRemoteSetup thus limits the
    // count, whereas IsRemoteSetupOK refuses such a run.
    const Case cases[] = {
        {"5000 samples of three sensors", 0, 4999, "s{3,1,4095.67,1}\r"},
        {"1000 samples of three sensors", 0, 999, "s{3,1,1000,1}\r"},
        {"selected events", 2, 10, "s{3,1,99,6}\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenSource(GPortRef::kPortUSB);
        // The model outlives the loop's cases, so an archive left from the case before would upset
        // the count of lists below.
        fInterface.fLists.clear();
        fInterface.Attach(fDevice);
        AddRemoteSensor(1, 0.0);
        AddRemoteSensor(2, 45.0);
        AddRemoteSensor(3, 20.0);
        Record().m_collectionMode = c.mode;
        Record().m_bSelectedEventUseTime = false;
        Settings(1.0, c.length);
        fDevice->ClearWrites();
        ASSERT_TRUE(fSource->DoRemoteSetup());
        const std::vector<std::string> writes = fDevice->GetWrites();
        // Stops the case before the index size() - 2 below could run off the front of a short
        // list.
        ASSERT_GE(writes.size(), 3U);
        EXPECT_EQ(writes.back(), c.sampling);
        EXPECT_EQ(writes[writes.size() - 2], "s{102,45}\r") << "the longest warm-up";
        // The archive went in first: the last list holds one record per column.
        ASSERT_EQ(fInterface.fLists.size(), 1U);
        EXPECT_EQ(fInterface.fLists[0].a, kTessaroArchiveHeaderA);
        std::vector<SRemoteColumnInfo> records;
        ASSERT_EQ(fSource->GetArchivedRemoteColumnInformation(&records), 0);
        EXPECT_EQ(records.size(), fSource->GetRemoteColumnInformation().size());
    }
}

TEST_F(TessaroRemoteSetupTest, TheSetUpRefusesWhatCannotGoAhead) {
    Settings(1.0, 10.0);
    EXPECT_FALSE(fSource->DoRemoteSetup()) << "no remote-capable sensor";
    AddRemoteSensor(1);
    // A fixed reply on the device takes the place of the model's answer for this command; the
    // empty one acts as an interface that does not respond.
    fDevice->SetReply(kTessaroStatusRequest, "");
    fDevice->ClearWrites();
    EXPECT_FALSE(fSource->DoRemoteSetup()) << "no connection";
    // The list count is the first thing the archive write asks for, so no such query means the
    // set-up ended before touching the interface's lists.
    EXPECT_EQ(fDevice->CountWrites(kTessaroDataListCountQuery), 0U);

    // A failing archive write sends no sensor or sampling command.
    fDevice->SetReply(kTessaroStatusRequest, TessaroRemoteInterface::StatusReply(fInterface.fStatus));
    // A reply without numbers, where the model would give eight, makes the archive write fail at
    // its first step. The count query must then be the last command sent.
    fDevice->SetReply(kTessaroDataListCountQuery, "{ }");
    fDevice->ClearWrites();
    EXPECT_FALSE(fSource->DoRemoteSetup());
    EXPECT_EQ(fDevice->GetWrites().back(), kTessaroDataListCountQuery);
}

TEST_F(TessaroRemoteSetupTest, FittingTheSettingsRaisesThePeriodAndKeepsFastRunsInMemory) {
    AddRemoteSensor(1);
    AddRemoteSensor(2);
    // The period asked for is below what the source allows for two sensors, so validation has to
    // raise it to exactly the shortest one.
    Settings(0.00001, 1.0);
    fSource->ValidateSettings();
    const double shortest = fSource->GetShortestSamplePeriod(Record().m_maxDuration, true, false);
    EXPECT_DOUBLE_EQ(Record().m_deltaT, shortest);

    // 10 s at 1 ms would be 10001 samples; two channels store 6143 each.
    Settings(0.001, 10.0);
    fSource->ValidateSettings();
    EXPECT_LE(Record().m_numSamples, 6143U);
    EXPECT_GT(Record().m_deltaT, 0.001);

    // 100 s at 0.004 s is 25001 samples, far more than the 6143 a channel can store, yet neither
    // value may change: fitting to the memory applies to fast runs only. A slow run that is too
    // long is left for IsRemoteSetupOK to refuse.
    for (const double slow : {0.004, 0.5}) {
        Settings(slow, 100.0);
        fSource->ValidateSettings();
        EXPECT_EQ(Record().m_maxDuration, 100.0) << slow;
        EXPECT_EQ(Record().m_deltaT, slow);
    }
}

TEST_F(TessaroRemoteSetupTest, TheDescriptionGivesRateLengthAndPointsInTheTimeUnit) {
    StReplaceKeyText rate(L"IDSX_REMOTE_RATE", L"{RATE} per {UNIT}");
    StReplaceKeyText length(L"IDSX_REMOTE_DURATION", L"{LENGTH} {UNITS}");
    StReplaceKeyText samples(L"IDSX_REMOTE_SAMPLESTOCOLLECT", L"{SAMPLES} samples");
    StReplaceKeyText total(L"IDSX_REMOTE_TOTALDATAPOINTS", L"{POINTS} points");
    AddRemoteSensor(1);
    AddRemoteSensor(2);
    Settings(30.0, 600.0);
    Record().m_timeUnit = 2;
    // In minutes, a 30 s period is 2 samples per minute and 600 s is a length of 10. The 21
    // samples include the one at time zero, and two sensors make 42 points.
    EXPECT_EQ(fSource->GetDescriptionForRemoteSettings(),
              FormatNumber(2.0, 3, 0) + L" per " + GetStringByKey(L"IDSX_MINUTE") + L"\n" +
                  FormatNumber(10.0, 3, 0) + L" " + GetStringByKey(L"IDSX_MINUTES") +
                  L"\n21 samples\n42 points\n");

    // Past the memory: the samples a sensor can have, and the memory's total.
    Settings(0.1, 1000.0);
    Record().m_timeUnit = 1;
    const std::wstring text = fSource->GetDescriptionForRemoteSettings();
    // 1000 s at 0.1 s would be 10001 samples, so 12287 / 2 rounded down, 6143, is shown. The total
    // is the memory's own 12287 and not 2 * 6143 = 12286.
    EXPECT_NE(text.find(L"\n6143 samples\n12287 points\n"), std::wstring::npos) << text;

    Record().m_collectionMode = GCollectionRecord::kModeSelectedEvents;
    EXPECT_EQ(fSource->GetDescriptionForRemoteSettings(), GetStringByKey(L"IDSX_NO_REMOTE_DESCRIPTION"));
}
