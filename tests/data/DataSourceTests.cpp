/*
 * Drives data sources through numbered messages and checks their answers, the calls those messages
 * lead to, and how inputs are traced back from column to source. Two test doubles do the
 * recording: one scripts the results of the producing steps, the other is a filter with settable
 * input and output IDs. Objects refer to one another by ID, a column naming its source and a
 * filter listing its input columns, so whatever a test refers to must stay alive while it is
 * looked up. The last tests cover the expansion of data set IDs into data objects and the
 * ownership of sources by the server.
 */
#include "core/GKRXData.h"
#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "data/GDataFilterSource.h"
#include "data/GDataSource.h"
#include "data/GSourceServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <vector>

namespace {

// A source whose producing steps answer as told and count their calls.
class ScriptedSource : public GDataSource {
public:
    // The two arguments fix the answers of PrepareUserRequest and GenerateData, so a test can make
    // either step fail on its own.
    ScriptedSource(bool prepares, bool generates)
        : GDataSource(kTypeSourceTextImport, nullptr), fPrepares(prepares), fGenerates(generates) {}
    bool PrepareUserRequest(void*) override {
        ++prepared;
        return fPrepares;
    }
    bool GenerateData(void* data) override {
        ++generated;
        generatedWith = data;
        return fGenerates;
    }
    int prepared = 0;
    int generated = 0;
    // Starts as a non-null address, so a later null proves that GenerateData was called with null
    // and not that it was left alone.
    void* generatedWith = &generated;

private:
    bool fPrepares;
    bool fGenerates;
};

// A filter source with given inputs and outputs that records what it is asked to do.
class RecordingFilter : public GDataFilterSource {
public:
    // The parameters have the same names as the members. Inside the initializers the names in
    // brackets mean the parameters, so the lists are moved into the members.
    explicit RecordingFilter(std::vector<uint32_t> inputs = {}, std::vector<uint32_t> outputs = {})
        : GDataFilterSource(kTypeSourceCalcColumn, nullptr), inputs(std::move(inputs)),
          outputs(std::move(outputs)) {}
    std::vector<uint32_t> GetInputIDs() override { return inputs; }
    std::vector<uint32_t> GetOutputIDs() override { return outputs; }
    // A null column means that no single column is named as changed, so everything is to be
    // recomputed.
    void FilterData(GColumn* changed) override {
        ++filtered;
        lastChanged = changed;
    }
    void DependentObjectDeleted(uint32_t id) override { deleted.push_back(id); }

    // Public and not const, so that a test can rewire a filter after it was built, as the circular
    // test does with s1.
    std::vector<uint32_t> inputs;
    std::vector<uint32_t> outputs;
    int filtered = 0;
    // A non-null marker that is compared and not dereferenced. It lets a test tell "called with
    // null" from "not called".
    GColumn* lastChanged = reinterpret_cast<GColumn*>(1);
    std::vector<uint32_t> deleted;
};

// A column-typed data object computed by the given source (0: typed in).
std::unique_ptr<GKRXData> MakeColumn(uint32_t sourceID = 0) {
    // The column has no parent and is found through its ID, so the caller must hold the returned
    // pointer for as long as that ID is in use.
    auto column = std::make_unique<GKRXData>(kTypeDataColumn, nullptr);
    column->m_dataSourceID = sourceID;
    return column;
}

TEST(DataSource, PlainSourceAnswersDrivingMessages) {
    ScriptedSource plain(true, false);
    struct Case {
        int32_t id;
        int32_t answer;
    };
    // Message 490 prepares and then generates. Preparing succeeds here, so its -1 comes from the
    // failed generating step.
    for (Case c : {Case{489, -1}, Case{490, -1}, Case{491, 0}, Case{492, 0}, Case{493, 0}})
        EXPECT_EQ(plain.Message(c.id, nullptr), c.answer) << c.id;

    // The base class without overrides also answers -1 to both producing messages, so a source
    // that produces data has to override the steps.
    GDataSource base(kTypeSourceReplay, nullptr);
    EXPECT_EQ(base.Message(489, nullptr), -1);
    EXPECT_EQ(base.Message(490, nullptr), -1);
    EXPECT_FALSE(base.OSInitialize());
    EXPECT_FALSE(base.IsCollectionSource());
    EXPECT_FALSE(base.IsDeviceSource());
}

TEST(DataSource, UserGenerateStopsWhenPreparingFails) {
    // The request has a real address, so the null seen by GenerateData below shows that it is not
    // passed on from the preparing step.
    int request = 0;
    ScriptedSource refusing(false, true);
    EXPECT_EQ(refusing.Message(490, &request), -1);
    EXPECT_EQ(refusing.generated, 0);

    ScriptedSource willing(true, true);
    EXPECT_EQ(willing.Message(490, &request), 0);
    EXPECT_EQ(willing.prepared, 1);
    EXPECT_EQ(willing.generated, 1);
    EXPECT_EQ(willing.generatedWith, nullptr) << "generating after a user request takes no data";
}

TEST(DataSource, RemembersWhenItWasBuilt) {
    OSSetClockForTesting(1700000000);
    GDataSource source(kTypeSourceReplay, nullptr);
    // The clock is changed again before the check, so the test passes only if the time was stored
    // during construction and not read when asked for.
    OSSetClockForTesting(0);
    EXPECT_EQ(source.GetCreationTime(), 1700000000);
}

TEST(DataFilterSource, ChangeNoticesRecomputeEverything) {
    RecordingFilter filter;
    int anything = 7;
    for (int32_t id : {54, 92, 94, 141, 489, 504}) {
        filter.filtered = 0;
        // The marker is set again on each turn because the turn before left null here, and the
        // null check would then pass without a call.
        filter.lastChanged = reinterpret_cast<GColumn*>(1);
        EXPECT_EQ(filter.Message(id, &anything), 0) << id;
        EXPECT_EQ(filter.filtered, 1) << id;
        EXPECT_EQ(filter.lastChanged, nullptr) << id;
    }
    filter.filtered = 0;
    EXPECT_EQ(filter.Message(95, nullptr), 0);
    EXPECT_EQ(filter.filtered, 0) << "a range change without its record is passed over";
    // With data present, message 95 recomputes like the others.
    EXPECT_EQ(filter.Message(95, &anything), 0);
    EXPECT_EQ(filter.filtered, 1);
}

TEST(DataFilterSource, AnswersItsInputsOutputsAndDeletions) {
    RecordingFilter filter({101, 102}, {103});
    // The list starts with a 9 that must be gone afterwards: the answer replaces the content and
    // does not add to it.
    std::vector<uint32_t> ids{9};
    EXPECT_EQ(filter.Message(505, &ids), 0);
    EXPECT_EQ(ids, (std::vector<uint32_t>{101, 102}));
    EXPECT_EQ(filter.Message(506, &ids), 0);
    EXPECT_EQ(ids, (std::vector<uint32_t>{103}));
    EXPECT_EQ(filter.Message(505, nullptr), -1);
    EXPECT_EQ(filter.Message(506, nullptr), -1);

    uint32_t gone = 102;
    // The data of a deletion notice points to the ID of the deleted object. The null notice that
    // follows is also answered with 0, but nothing is recorded for it.
    EXPECT_EQ(filter.Message(kMsgObjectDeleted, &gone), 0);
    EXPECT_EQ(filter.Message(kMsgObjectDeleted, nullptr), 0);
    EXPECT_EQ(filter.deleted, (std::vector<uint32_t>{102}));
    EXPECT_EQ(filter.Message(491, nullptr), 0) << "other ids reach the data-source handler";
}

TEST(DataFilterSource, DebugTraceListsInputsAndOutputs) {
    // Each list is traced as its count followed by its IDs, so two inputs read "2 101 102".
    RecordingFilter filter({101, 102}, {103});
    std::wostringstream capture;
    SetTraceCapture(&capture);
    filter.DebugTrace();
    SetTraceCapture(nullptr);
    EXPECT_NE(capture.str().find(L"    InputIDs: 2 101 102     OutputIDs: 1 103 "), std::wstring::npos)
        << capture.str();
}

// A chain of calculated columns: c0 (typed in) -> s1 -> c1 -> s2 -> c2 -> s3 -> c3.
struct Chain {
    // Members are built in the order of declaration and each one reads the ID of the one before,
    // so reordering them would use an empty pointer. The links run backwards: a column names its
    // source in m_dataSourceID, and the source lists its input columns. The filters' own output
    // lists stay empty.
    std::unique_ptr<GKRXData> c0 = MakeColumn();
    std::unique_ptr<RecordingFilter> s1 =
        std::make_unique<RecordingFilter>(std::vector<uint32_t>{c0->GetID()});
    std::unique_ptr<GKRXData> c1 = MakeColumn(s1->GetID());
    std::unique_ptr<RecordingFilter> s2 =
        std::make_unique<RecordingFilter>(std::vector<uint32_t>{c1->GetID()});
    std::unique_ptr<GKRXData> c2 = MakeColumn(s2->GetID());
    std::unique_ptr<RecordingFilter> s3 =
        std::make_unique<RecordingFilter>(std::vector<uint32_t>{c2->GetID()});
    std::unique_ptr<GKRXData> c3 = MakeColumn(s3->GetID());
};

TEST(DataFilterSource, InputColumnsFollowOneLevelDeep) {
    Chain chain;
    GDataSource notAColumn(kTypeSourceReplay, nullptr);
    // Beside c2 the inputs hold an object that is not a column, an ID that belongs to nothing, and
    // c2 again. These are dropped, which leaves c2 once.
    chain.s3->inputs = {chain.c2->GetID(), notAColumn.GetID(), 0x7FFFFFF0u, chain.c2->GetID()};

    std::vector<uint32_t> ids;
    chain.s3->GetInputColumnIDs(ids, false);
    EXPECT_EQ(ids, (std::vector<uint32_t>{chain.c2->GetID()}));

    // The call adds to the list it is given. From c2 it steps back to s2 and that filter's input
    // c1, which is already there; reaching c0 would take a second step through s1.
    ids = {chain.c1->GetID()};
    chain.s3->GetInputColumnIDs(ids, true);
    EXPECT_EQ(ids, (std::vector<uint32_t>{chain.c1->GetID(), chain.c2->GetID()}))
        << "c1 is not added twice and c0, two sources back, is not reached";
}

// The given IDs are looked for among the things s3 depends on. Walking back from s3 meets c2, c1
// and c0, so c0 and c1 would close a loop. c3 is computed by s3 and lies ahead of it, so it is not
// met.
TEST(DataFilterSource, CircularInputsAreFound) {
    Chain chain;
    EXPECT_FALSE(IsFreeOfCircularInputs(chain.s3.get(), {chain.c0->GetID()}));
    EXPECT_FALSE(IsFreeOfCircularInputs(chain.s3.get(), {chain.c1->GetID()}));
    EXPECT_TRUE(IsFreeOfCircularInputs(chain.s3.get(), {chain.c3->GetID()}));
    auto unrelated = MakeColumn();
    EXPECT_TRUE(IsFreeOfCircularInputs(chain.s3.get(), {unrelated->GetID()}));

    // s1 reads c2 while c2 depends on c1, which s1 computes: a loop that does not pass the seed.
    chain.s1->inputs = {chain.c2->GetID()};
    // The loop runs s1, c1, s2, c2 and back to s1. The walk from s3 enters it through c2 and must
    // still come to an end, and the answer is false although the unrelated column has no part in
    // it.
    EXPECT_FALSE(IsFreeOfCircularInputs(chain.s3.get(), {unrelated->GetID()}));
}

TEST(DataSourceLayer, ExpandDataSetIDs) {
    // A plain object with the data set type code, so the expansion has to go by type code and not
    // by the GDataSet class.
    GStdObject dataSet(kTypeDataSet, nullptr);
    auto* first = new GKRXData(kTypeDataColumn, &dataSet);
    auto* model = new GKRXData(kTypeFunctionModel, &dataSet);
    auto* other = new GDataSource(kTypeSourceCalcColumn, &dataSet);
    auto* second = new GKRXData(kTypeDataColumn, &dataSet);
    for (GStdObject* child : std::vector<GStdObject*>{first, model, other, second})
        ASSERT_TRUE(dataSet.InsertObject(child));
    GStdObject page(kTypePage, nullptr);

    struct Case {
        std::vector<uint32_t> ids;
        std::vector<uint32_t> expected;
    };
    // A set is replaced in place by its data objects, and an ID keeps its first position when it
    // comes up again. In the second row, second stays in front and is not repeated when the set is
    // expanded. The source inside the set is left out, as are the page, the unknown ID and 0.
    const Case cases[] = {
        {{dataSet.GetID(), second->GetID()}, {first->GetID(), model->GetID(), second->GetID()}},
        {{second->GetID(), dataSet.GetID()}, {second->GetID(), first->GetID(), model->GetID()}},
        {{model->GetID(), model->GetID()}, {model->GetID()}},
        {{page.GetID(), other->GetID(), 0x7FFFFFF0u, 0}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExpandDataSetIDs(&c.ids), c.expected);
    EXPECT_TRUE(ExpandDataSetIDs(nullptr).empty());
}

TEST(SourceServer, OwnsItsSourcesOnce) {
    // Kept outside the inner block because the source is gone once the server is destroyed, and
    // its ID is needed for the check after that.
    uint32_t sourceID = 0;
    {
        GSourceServer server(nullptr);
        EXPECT_EQ(server.GetID(), 13u);
        EXPECT_EQ(GetSourceServer(), &server);

        auto* source = new ScriptedSource(true, false);
        sourceID = source->GetID();
        // Adding the same source again, adding null, and adding to a null server have no effect,
        // so the server ends up with one child.
        AddSource(&server, source);
        AddSource(&server, source);
        AddSource(&server, nullptr);
        AddSource(nullptr, source);
        EXPECT_EQ(server.GetChildIDVector(), (std::vector<uint32_t>{sourceID}));

        EXPECT_EQ(server.Message(489, nullptr), -1) << "the source's answer comes back";
        EXPECT_EQ(server.Message(491, nullptr), 0);
    }
    EXPECT_EQ(GetObjectByID(sourceID), nullptr) << "the server deletes its sources";
    EXPECT_EQ(GetSourceServer(), nullptr);
}

} // namespace
