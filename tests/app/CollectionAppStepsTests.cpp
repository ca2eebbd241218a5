// The application's part in collections: quitting stops and disconnects every device source, a start
// (308) gives the latest run's columns the collection mode, and the page objects' questions about the
// running collection get the brain's answers.
#include "DocumentOpenSaveTests.h"

#include "app/GApplicationBrain.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXSource.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "page/GKDXBrainQueries.h"

#include <string>
#include <vector>

namespace {

// Shared by every RecordingSource, so the calls of several sources land in one list in the order
// they were made. It outlives a single test, which is why SetUp clears it.
std::vector<std::string> gSourceCalls;

// A source that stands in for a device: each override appends its name and the call, such as
// "A:stop-live", and does not pass the call on to GKDXSource.
class RecordingSource : public GKDXSource {
public:
    RecordingSource(GStdObject* parent, std::string name)
        : GKDXSource(kTypeSourceKDXTessaro, parent), fName(name) {
        SetPortType(0);
    }
    void KDXStopCollection() override { gSourceCalls.push_back(fName + ":stop"); }
    void KDXStopLiveReadouts() override { gSourceCalls.push_back(fName + ":stop-live"); }
    void Disconnect() override { gSourceCalls.push_back(fName + ":disconnect"); }

private:
    std::string fName;
};

class CollectionAppSteps : public DocumentFilesTest {
protected:
    void SetUp() override {
        DocumentFilesTest::SetUp();
        brain = GetKDXBrain(false);
        ASSERT_NE(brain, nullptr);
        gSourceCalls.clear();
    }
    GKDXBrain* brain = nullptr;
};

TEST_F(CollectionAppSteps, QuittingStopsAndDisconnectsEverySource) {
    // The brain takes ownership of each source, so the test keeps only the IDs, which it needs for
    // the removal at the end.
    const uint32_t a = brain->AddSource(std::make_unique<RecordingSource>(brain, "A"))->GetID();
    const uint32_t b = brain->AddSource(std::make_unique<RecordingSource>(brain, "B"))->GetID();
    app.application.DoQuit();
    // Each source stops its live readouts and its collection, then each is disconnected.
    for (const std::string name : {"A", "B"}) {
        SCOPED_TRACE(name);
        const auto at = [&](const std::string& call) {
            // Gives the index of the call's first entry, or the size of the list when the call was
            // never made. A missing stop therefore fails its comparison with disconnect. A missing
            // disconnect would let both comparisons pass, so the last check requires its index to
            // lie inside the list.
            return std::find(gSourceCalls.begin(), gSourceCalls.end(), name + ":" + call) -
                   gSourceCalls.begin();
        };
        EXPECT_LT(at("stop-live"), at("disconnect"));
        EXPECT_LT(at("stop"), at("disconnect"));
        EXPECT_LT(at("disconnect"), static_cast<long>(gSourceCalls.size()));
    }
    brain->RemoveSource(a);
    brain->RemoveSource(b);
}

TEST_F(CollectionAppSteps, AStartGivesTheLatestRunsColumnsTheMode) {
    GDataSet* latest = brain->FindOrCreateLatestDataSet();
    ASSERT_NE(latest, nullptr);
    // Both data sets get a column with the same name and units, so only the data set a column
    // belongs to can account for the different modes.
    GColumn* latestColumn = latest->AddNewColumn(L"Position", L"x", L"m", false, true);
    GDataSet* other = app.world->CreateDataSet(L"Run 1");
    GColumn* otherColumn = other->AddNewColumn(L"Position", L"x", L"m", false, true);
    // The mode must be in the record before the start message is sent, since the columns are
    // checked right after it.
    brain->GetCollectionRecord().m_collectionMode = GCollectionRecord::kModeSelectedEvents;
    app.application.Message(GApplicationBrain::kMsgAppCollectionStarts, nullptr);
    EXPECT_EQ(latestColumn->m_lastDataCollectedMode, GCollectionRecord::kModeSelectedEvents);
    EXPECT_EQ(otherColumn->m_lastDataCollectedMode, 0);
}

TEST_F(CollectionAppSteps, PageObjectsHearTheBrainsAnswers) {
    GKDXBrainQueries& queries = GetKDXBrainQueries();
    EXPECT_FALSE(queries.IsCollecting());
    EXPECT_EQ(queries.GetWaitingText(), GetStringByKey(L"IDSX_WAITING_FOR_DATA"));
    GCollectionRecord& record = brain->GetCollectionRecord();
    record.m_timeUnit = 2;
    record.SetMaxDuration(120.0);
    // The 120 set above comes back as 2.0, a factor of 60: the answer is converted to the record's
    // time unit.
    EXPECT_EQ(queries.GetCollectionLengthInTimeUnits(), 2.0);
    // Compared with the record's own mode, so the check holds whichever mode a new record starts
    // in.
    EXPECT_EQ(queries.IsTimeBasedCollection(), record.m_collectionMode == GCollectionRecord::kModeTime);
    // Nothing is being collected while no collection runs.
    GColumn* column = brain->FindOrCreateLatestDataSet()->AddNewColumn(L"Position", L"x", L"m", false, true);
    // Clears the user-created mark, so that the false answer below cannot be put down to it.
    column->m_bUserCreated = false;
    EXPECT_FALSE(queries.IsColumnBeingCollected(column->GetID()));
}

} // namespace
