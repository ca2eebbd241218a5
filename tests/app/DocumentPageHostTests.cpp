// The document's answers to the page layer: the user fit equations that the curve-fit command reads
// and writes back, what graph match asks of the document and the data-collection brain, and a run
// waiting for its start key, which a key pressed on the page starts.
#include "DocumentTestSupport.h"

#include "app/GDocument.h"
#include "app/GDocumentPageHost.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXCollectHandler.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/SSensorRecord.h"
#include "core/GObjectTypes.h"
#include "data/GGraphMatch.h"
#include "page/GPage.h"
#include "page/GPageHost.h"
#include "page/GPageMessages.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// A connected source that takes part in a run without a device: its preparation and start do
// nothing.
class IdleRunSource : public GKDXSource {
public:
    // The source is made with port type 0, version 1.0 and one plain collect handler, which it
    // owns through the unique_ptr. Like the overrides below, this lets the brain take the source
    // through a run without any hardware.
    explicit IdleRunSource(GStdObject* parent) : GKDXSource(kTypeSourceKDXTessaro, parent) {
        SetPortType(0);
        SetVersion(1.0, L"");
        KDXAddCollectHandler(std::make_unique<GKDXCollectHandler>(this));
    }
    // Zero is also what the test expects back from StartCollection.
    int32_t KDXPrepareForCollection() override { return 0; }
    void KDXStartCollection() override {}
    void KDXStopCollection() override {}
};

// Five starts share one brain, one sensor and one settings record. Only the way the run is started
// and the key pressed differ, so a wrong answer points to one of those two.
TEST(DocumentPageHostTest, AKeyOnThePageStartsARunWaitingForItsKeyWhateverIsSelected) {
    STestApplication app;
    ASSERT_NE(app.document, nullptr);
    GKDXBrain* brain = GetKDXBrain(false);
    ASSERT_NE(brain, nullptr);
    GPage* page = app.document->GetCurrentPage();
    ASSERT_NE(page, nullptr);
    page->SelectAll(false);
    GDocumentPageHost host;
    // SetPageHost hands back the host it replaces. That one must be put back before the test ends,
    // because this host is a local object and would leave a dangling pointer behind.
    GPageHost* previous = SetPageHost(&host);
    ASSERT_NE(brain->FindOrCreateLatestDataSet(), nullptr);
    // Ownership of the source moves to the brain, so only its ID is kept. The sensor is tied to
    // the source by that ID, and RemoveSource needs it at the end.
    const uint32_t sourceID = brain->AddSource(std::make_unique<IdleRunSource>(brain))->GetID();
    SSensorRecord record;
    record.m_IDName = L"TMP";
    brain->AddSensor(std::make_unique<GKDXSensor>(record, sourceID, 1, SCalibrationRecord()))
        ->SetTriggerFlag(true);
    GCollectionRecord& settings = brain->GetCollectionRecord();
    settings.m_collectionMode = GCollectionRecord::kModeTime;
    settings.m_deltaT = 0.1;
    // The trigger stays enabled for all five cases. m_bKDXFastStart then decides what the run
    // waits for: the key when true, the flagged sensor when false.
    settings.m_bTriggerEnabled = true;
    settings.m_triggerRecord.m_preTriggerData = 0;

    struct Case {
        const char* what;
        bool keyStart;
        int32_t key;
        bool taken; // the key started the run
    } const cases[] = {
        {"Return", true, kKeyReturn, true},
        {"space", true, kKeySpace, true},
        {"Tab", true, kKeyTab, true},
        {"an arrow", true, kKeyLeft, false},
        {"Return, sensor trigger", false, kKeyReturn, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings.m_bKDXFastStart = c.keyStart;
        StScriptMessageBoxes boxes;
        ASSERT_EQ(brain->StartCollection(true), 0);
        EXPECT_EQ(host.IsBrainWaitingForUser(), c.keyStart);
        // Trigger times count from this moment. The key follows after a sleep of at least 60 ms,
        // so a trigger time of 0.05 s or more shows that the run began at the key and not at the
        // first data.
        brain->NoteTriggerMoment(); // the first data arrived
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        // The message takes a pointer to a writable value, and the table entry is const, so the
        // key is copied first.
        int32_t key = c.key;
        page->Message(kMsgPageKey, &key);
        // The arrow key and the Return pressed under a sensor trigger must both leave the run
        // waiting.
        EXPECT_EQ(brain->IsWaitingForTrigger(), !c.taken);
        if (c.taken) {
            EXPECT_FALSE(host.IsBrainWaitingForUser());
            // The collect handlers start the run's rows at the moment of the key.
            EXPECT_EQ(brain->GetTriggerTime(), brain->GetKeyboardTriggerTime());
            EXPECT_GE(brain->GetTriggerTime(), 0.05);
        }
        // In the cases where the key is not taken the run is still waiting here. Stopping it has
        // to end that wait too, or the next start would meet an unfinished run.
        brain->StopCollection();
        EXPECT_FALSE(host.IsBrainWaitingForUser()) << "no run";
    }
    // The settings belong to the brain and not to this test, so the two flags are switched off
    // again. The sensors go before the source whose ID they hold.
    settings.m_bTriggerEnabled = false;
    settings.m_bKDXFastStart = false;
    brain->DeleteAllSensors();
    brain->RemoveSource(sourceID);
    SetPageHost(previous);
}

TEST(DocumentPageHostTest, UserFitEquationsAreReadAndReplacedAndAChangeMarksTheDocument) {
    STestApplication app;
    ASSERT_NE(app.document, nullptr);
    GDocument& document = *app.document;
    document.ClearCustomCurveFits();
    document.AddCustomCurveFit(L"A*x^3", L"Cubic");
    // Adding the fit above may itself mark the document, so the flag is cleared to make the later
    // checks speak for the host's calls alone.
    document.SetModified(false);

    GDocumentPageHost host;
    // The entry already in the list shows that the getter replaces the contents. If it appended,
    // the result would hold two equations.
    std::vector<std::wstring> equations{L"stale"};
    std::vector<std::wstring> names;
    host.GetUserFitEquations(equations, names);
    EXPECT_EQ(equations, std::vector<std::wstring>{L"A*x^3"});
    EXPECT_EQ(names, std::vector<std::wstring>{L"Cubic"});

    host.SetUserFitEquations(equations, names);
    EXPECT_FALSE(document.IsModified()) << "the same lists change nothing";

    equations.push_back(L"A*sin(x)");
    names.push_back(L"Wave");
    host.SetUserFitEquations(equations, names);
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(document.GetCustomCurveFits(), equations);
    EXPECT_EQ(document.GetCustomCurveFitDescriptions(), names);

    // Lists of different lengths keep the pairs they share.
    host.SetUserFitEquations({L"A*x", L"B*x"}, {L"Line"});
    // Two equations come with one name, so only the first pair is stored and B*x is dropped. The
    // two pairs stored earlier are gone as well, because the call replaces the whole list.
    EXPECT_EQ(document.GetCustomCurveFits(), std::vector<std::wstring>{L"A*x"});
    EXPECT_EQ(document.GetCustomCurveFitDescriptions(), std::vector<std::wstring>{L"Line"});
}

TEST(DocumentPageHostTest, GraphMatchAsksTheDocumentsKindsAndTheBrainsSamplingAndSensors) {
    STestApplication app;
    ASSERT_NE(app.document, nullptr);
    GDocumentPageHost host;
    // The text names only the linear kind and the number of sections. The constant and quadratic
    // kinds are left out of it and must come back as true.
    ASSERT_TRUE(ReadDocumentText(*app.document,
                                 L"<Document>\n<GraphMatchUseLinear>0</GraphMatchUseLinear>\n"
                                 L"<GraphMatchNumSections>4</GraphMatchNumSections>\n</Document>\n"));
    SGraphMatchSettings kinds;
    host.GetGraphMatchKinds(kinds);
    EXPECT_TRUE(kinds.m_bUseConstant);
    EXPECT_FALSE(kinds.m_bUseLinear);
    EXPECT_TRUE(kinds.m_bUseQuadratic);
    EXPECT_EQ(kinds.m_numSections, 4u);

    GKDXBrain* brain = GetKDXBrain(false);
    ASSERT_NE(brain, nullptr);
    // The interval is held in seconds and handed over in the record's time unit: 0.05 s becomes 50
    // in unit 0 (milliseconds), 1 s stays 1 in unit 1, and 30 s becomes 0.5 in unit 2 (minutes).
    struct {
        double seconds;
        int32_t unit;
        uint32_t samples;
        bool atZero;
        double step; // in the time unit
    } const samplings[] = {
        {0.05, 0, 201, false, 50},
        {1, 1, 11, true, 1},
        {30, 2, 7, true, 0.5},
    };
    for (const auto& c : samplings) {
        GCollectionRecord& record = brain->GetCollectionRecord();
        record.m_deltaT = c.seconds;
        record.m_timeUnit = c.unit;
        record.m_numSamples = c.samples;
        record.m_bSampleAtZero = c.atZero;
        const SGraphMatchSampling sampling = host.GetGraphMatchSampling();
        EXPECT_NEAR(sampling.m_deltaT, c.step, 1e-12) << c.unit;
        EXPECT_EQ(sampling.m_numSamples, c.samples);
        EXPECT_EQ(sampling.m_bSampleAtZero, c.atZero);
    }

    // The last sensor whose columns hold the column decides.
    SSensorRecord motionRecord;
    motionRecord.m_IDName = L"MD";
    SSensorRecord gateRecord;
    gateRecord.m_IDName = L"VPG";
    gateRecord.m_SensorType = kSensorTypePhotogate;
    GKDXSensor* motion =
        brain->AddSensor(std::make_unique<GKDXSensor>(motionRecord, 0, -1, SCalibrationRecord()));
    GKDXSensor* gate =
        brain->AddSensor(std::make_unique<GKDXSensor>(gateRecord, 0, -1, SCalibrationRecord()));
    motion->SetColumnMatches({{901, L""}, {902, L""}});
    gate->SetColumnMatches({{902, L""}, {903, L""}});
    // Column 902 belongs to both sensors, and the gate was added after the motion sensor, so the
    // gate is the answer. Column 904 belongs to neither and gives null.
    EXPECT_EQ(brain->GetSensorForColumnID(902), gate);
    EXPECT_EQ(brain->GetSensorForColumnID(901), motion);
    EXPECT_EQ(brain->GetSensorForColumnID(904), nullptr);
    EXPECT_FALSE(host.IsPhotogateColumn(901));
    EXPECT_TRUE(host.IsPhotogateColumn(902));
    EXPECT_TRUE(host.IsPhotogateColumn(903));
    // No sensor holds this column, so the host has to turn the brain's null answer into a plain
    // false.
    EXPECT_FALSE(host.IsPhotogateColumn(904));
}

} // namespace
