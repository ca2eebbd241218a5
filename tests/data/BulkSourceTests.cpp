// The whole-column filter source base: adding inputs and making the output data set, deleting
// outputs, clearing, the messages it answers, its document elements and ID remapping.

#include "TestSupport.h"

#include "core/GFileIO.h"
#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "data/GBulkSource.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using IDs = std::vector<uint32_t>;

// The application object: records the messages it receives.
class RecordingApp : public GStdObject {
public:
    RecordingApp() : GStdObject(kTypeAppBrain, nullptr) {}
    // Keeps the ID of each message in arrival order. The announced list is copied during the call,
    // so a test can read it after the sender's list is gone; a later announcement replaces the
    // earlier one.
    int32_t Message(int32_t messageID, void* data) override {
        messages.push_back(messageID);
        if (messageID == kMsgAppNewDataObjects && data)
            announced = *static_cast<IDs*>(data);
        return 0;
    }
    std::vector<int32_t> messages;
    IDs announced;
};

// One output column per input column; inputs that are not columns are refused.
class OneToOneSource : public GBulkSource {
public:
    OneToOneSource() : GBulkSource(kTypeSourceHistogram, nullptr) {}

    // Both result lists grow in the same step, so entry i of created is the output of entry i of
    // accepted. From {a, a data set, b} come two accepted IDs and two created ones.
    // GetOutputIDsForInputs depends on this pairing.
    void NewInputs(const IDs& candidates, GDataSet* dataSet, IDs& accepted, IDs& created) override {
        for (uint32_t id : candidates) {
            // An ID that belongs to no object gives a null pointer, and the cast of null is null
            // again, so dead IDs are passed over just like data sets.
            if (!dynamic_cast<GColumn*>(GetObjectByID(id)))
                continue;
            auto* output = new GColumn(dataSet);
            dataSet->InsertObject(output);
            accepted.push_back(id);
            created.push_back(output->GetID());
        }
    }
    GDataSet* CreateOutputDataSet() override {
        // Counted before the refusal below, so a refused attempt counts as well.
        ++dataSetsMade;
        if (!canMakeDataSet)
            return nullptr;
        // Needs a living GDataWorld, such as the fixture's: it is looked up under the type
        // constant, and the pointer is used without a further check.
        auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
        auto* set = new GDataSet(world);
        world->InsertObject(set);
        return set;
    }
    // Pairs inputs and outputs by position: with inputs {a, b} and outputs {x, y}, asking for {b}
    // gives {y}. An input recorded twice yields both of its outputs, an unknown one yields
    // nothing, and the double bound covers lists of unequal length.
    IDs GetOutputIDsForInputs(const IDs& inputs) override {
        IDs outputs;
        for (uint32_t id : inputs)
            for (size_t i = 0; i < m_inputIDs.size() && i < m_outputIDs.size(); ++i)
                if (m_inputIDs[i] == id)
                    outputs.push_back(m_outputIDs[i]);
        return outputs;
    }
    // Computes nothing and just notes the argument. A null entry means a recomputation that no
    // particular column was named for.
    void FilterData(GColumn* changed) override { filtered.push_back(changed); }
    void DependentObjectDeleted(uint32_t) override {}

    // An element of its own around the bulk source's.
    void WriteToXKDXStream(std::wostream& out) override {
        // The base's elements have to sit between these two tags: the reading test enters through
        // the opening tag and expects the reader to stand right behind the closing one afterwards.
        WriteStartTag(out, kTagHistogramSource, true);
        GBulkSource::WriteToXKDXStream(out);
        WriteEndTag(out, kTagHistogramSource, true);
    }

    // Writable access lets a test plant IDs that no object has, which writing, reading and
    // remapping don't mind.
    IDs& Inputs() { return m_inputIDs; }
    IDs& Outputs() { return m_outputIDs; }
    void SetOutputDataSetID(uint32_t id) { m_outputDataSetID = id; }

    bool canMakeDataSet = true;
    int dataSetsMade = 0;
    std::vector<GColumn*> filtered;
};

class BulkSourceTest : public ::testing::Test {
protected:
    BulkSourceTest() : fWorld(std::make_unique<GDataWorld>(nullptr)) {
        // The message queue is reached through free functions and is shared between tests, so
        // whatever an earlier test left there would otherwise be delivered in this one.
        DeleteAllPendingMessages();
        fInputSet = new GDataSet(fWorld.get());
        fWorld->InsertObject(fInputSet);
    }
    // This body runs before the members are destroyed, so the queue is emptied while the data
    // world still exists.
    ~BulkSourceTest() override { DeleteAllPendingMessages(); }

    GColumn* AddColumn(GDataSet* set) {
        auto* column = new GColumn(set);
        set->InsertObject(column);
        return column;
    }

    std::unique_ptr<GDataWorld> fWorld;
    GDataSet* fInputSet;
};

TEST_F(BulkSourceTest, AddingInputsMakesOutputsInTheirOwnDataSet) {
    RecordingApp app;
    OneToOneSource source;
    EXPECT_EQ(source.GetBroadcastLevel(), 1);
    // Starts at a value that is not the expected one, so the 0 below shows that the message really
    // wrote its answer.
    uint32_t answer = 99;
    source.Message(kMsgBulkOutputDataSetID, &answer);
    EXPECT_EQ(answer, 0u);

    GColumn* a = AddColumn(fInputSet);
    GColumn* b = AddColumn(fInputSet);
    // The data set's ID stands between the two columns to show that a refused candidate leaves the
    // order of the others alone.
    source.AddDataObjectInputs({a->GetID(), fInputSet->GetID(), b->GetID()});
    EXPECT_EQ(source.GetInputIDs(), (IDs{a->GetID(), b->GetID()}));
    ASSERT_EQ(source.GetOutputIDs().size(), 2u);
    const uint32_t setID = source.GetOutputDataSetID();
    auto* outputSet = dynamic_cast<GDataSet*>(GetObjectByID(setID));
    ASSERT_NE(outputSet, nullptr);
    EXPECT_EQ(outputSet->GetColumnIDs(true), source.GetOutputIDs());
    source.Message(kMsgBulkOutputDataSetID, &answer);
    EXPECT_EQ(answer, setID);
    EXPECT_EQ(source.Message(kMsgBulkOutputDataSetID, nullptr), 0);
    // The queue has not been run yet, so the announcement was made inside AddDataObjectInputs; the
    // recomputation checked next is the part that waits.
    EXPECT_EQ(app.announced, source.GetOutputIDs());

    EXPECT_TRUE(source.filtered.empty()) << "the recomputation waits for the queue";
    DeliverAllPendingMessages();
    // One null entry: two new inputs lead to a single recomputation of the whole source, not one
    // per input.
    EXPECT_EQ(source.filtered, std::vector<GColumn*>{nullptr});

    // Nothing accepted: same data set, no announcement, no recomputation.
    app.messages.clear();
    source.AddDataObjectInputs({fInputSet->GetID()});
    EXPECT_EQ(source.GetOutputDataSetID(), setID);
    EXPECT_EQ(source.GetInputIDs().size(), 2u);
    EXPECT_TRUE(app.messages.empty());
    EXPECT_FALSE(IsMessageIdQueued(kMsgSourceGenerateData));
    EXPECT_EQ(source.dataSetsMade, 1);

    // The output data set went: a new one is made and recorded.
    uint32_t goneID = setID;
    // The message takes a pointer to a changeable ID while setID is const, hence the copy. The
    // answer 1 confirms the deletion before the test goes on.
    ASSERT_EQ(fWorld->Message(kMsgDeleteDescendant, &goneID), 1);
    source.AddDataObjectInputs({a->GetID()});
    EXPECT_EQ(source.dataSetsMade, 2);
    EXPECT_NE(source.GetOutputDataSetID(), setID);
    EXPECT_NE(GetObjectByID(source.GetOutputDataSetID()), nullptr);
    // Column a is accepted a second time and the inputs of the deleted data set stay recorded, so
    // the count is 2 + 1 = 3.
    EXPECT_EQ(source.GetInputIDs().size(), 3u);
}

TEST_F(BulkSourceTest, NoOutputDataSetChangesNothing) {
    RecordingApp app;
    OneToOneSource source;
    // With CreateOutputDataSet returning null, the call has to end with no input, output or data
    // set ID recorded and no message sent to the application.
    source.canMakeDataSet = false;
    GColumn* a = AddColumn(fInputSet);
    source.AddDataObjectInputs({a->GetID()});
    EXPECT_TRUE(source.GetInputIDs().empty());
    EXPECT_TRUE(source.GetOutputIDs().empty());
    EXPECT_EQ(source.GetOutputDataSetID(), 0u);
    EXPECT_TRUE(app.messages.empty());
}

TEST_F(BulkSourceTest, ChangeMessagesRecompute) {
    OneToOneSource source;
    GColumn* a = AddColumn(fInputSet);
    uint32_t aID = a->GetID();
    uint32_t deadID = 999999;
    struct Case {
        int32_t id;
        void* data;
        GColumn* expected;
    };
    // A column reaches FilterData just where the data leads to one: as a pointer with 94, as the
    // address of an ID with 95. The ID of no object still causes a recomputation, with null as the
    // column.
    const Case cases[] = {
        {54, nullptr, nullptr},
        {141, nullptr, nullptr},
        {489, nullptr, nullptr},
        {504, nullptr, nullptr},
        {94, a, a},
        {92, fInputSet, nullptr},
        {95, &aID, a},
        {95, &deadID, nullptr},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the comparison below also proves that there was exactly one
        // call.
        source.filtered.clear();
        EXPECT_EQ(source.Message(c.id, c.data), 0) << c.id;
        EXPECT_EQ(source.filtered, std::vector<GColumn*>{c.expected}) << c.id;
    }
    source.filtered.clear();
    // Null data differs from a dead ID: here FilterData isn't called at all.
    EXPECT_EQ(source.Message(95, nullptr), 0);
    EXPECT_TRUE(source.filtered.empty());
}

TEST_F(BulkSourceTest, DeletingOutputsTakesAnEmptiedDataSetAlong) {
    OneToOneSource source;
    GColumn* a = AddColumn(fInputSet);
    GColumn* b = AddColumn(fInputSet);
    source.AddDataObjectInputs({a->GetID(), b->GetID()});
    // Run now, so that the later deliveries are about the deletions and not about the
    // recomputation queued by adding the inputs.
    DeliverAllPendingMessages();
    const IDs outputs = source.GetOutputIDs();
    const uint32_t setID = source.GetOutputDataSetID();

    // A third column keeps the data set.
    auto* set = dynamic_cast<GDataSet*>(GetObjectByID(setID));
    GColumn* extra = AddColumn(set);
    // The set holds three columns and loses two, so one remains and the set has to survive.
    source.DeleteOutputColumns(outputs[0], outputs[1]);
    DeliverAllPendingMessages();
    EXPECT_EQ(GetObjectByID(outputs[0]), nullptr);
    EXPECT_EQ(GetObjectByID(outputs[1]), nullptr);
    EXPECT_EQ(GetObjectByID(setID), set);

    // Only the two outputs: the data set goes too.
    GColumn* c = AddColumn(set);
    // Neither of these two columns was recorded as an output of the source. The deletion goes by
    // the IDs passed in, and as they are the whole content of the set, it goes with them.
    source.DeleteOutputColumns(extra->GetID(), c->GetID());
    DeliverAllPendingMessages();
    EXPECT_EQ(GetObjectByID(setID), nullptr);
    EXPECT_EQ(fWorld->GetDataSetByID(fInputSet->GetID()), fInputSet);
}

TEST_F(BulkSourceTest, RemovingEverythingForgetsInputsOutputsAndTheDataSet) {
    OneToOneSource source;
    GColumn* a = AddColumn(fInputSet);
    a->AddListener(source.GetID());
    source.AddDataObjectInputs({a->GetID()});
    const uint32_t output = source.GetOutputIDs().at(0);
    const uint32_t setID = source.GetOutputDataSetID();
    // Of the two listeners, the output column is about to be deleted and has to leave the list,
    // while the input data set has to stay on it.
    source.AddListener(output);
    source.AddListener(fInputSet->GetID());

    source.RemoveAllInputsAndOutputs();
    EXPECT_FALSE(a->IsListener(source.GetID()));
    EXPECT_EQ(source.GetListenerIDs(), IDs{fInputSet->GetID()});
    EXPECT_EQ(GetObjectByID(setID), nullptr) << "deleted at once by the data world";
    EXPECT_EQ(GetObjectByID(output), nullptr);
    EXPECT_TRUE(source.GetInputIDs().empty());
    EXPECT_TRUE(source.GetOutputIDs().empty());
    EXPECT_EQ(source.GetOutputDataSetID(), 0u);
}

TEST_F(BulkSourceTest, OutputsFollowTheVisibilityOfTheirInputsDataSet) {
    OneToOneSource source;
    GColumn* a = AddColumn(fInputSet);
    source.AddDataObjectInputs({a->GetID()});
    auto* output = dynamic_cast<GColumn*>(GetObjectByID(source.GetOutputIDs().at(0)));
    GStdObject* outputSet = GetObjectByID(source.GetOutputDataSetID());
    ASSERT_NE(output, nullptr);
    uint32_t inputSetID = fInputSet->GetID();

    fInputSet->SetVisible(false);
    // The message carries the ID of the data set whose visibility was changed, so SetVisible has
    // to come first. Both the output column and the data set around it take over the new state.
    EXPECT_EQ(source.Message(102, &inputSetID), 0);
    EXPECT_FALSE(output->IsVisible());
    EXPECT_FALSE(outputSet->IsVisible());
    fInputSet->SetVisible(true);
    source.Message(102, &inputSetID);
    EXPECT_TRUE(output->IsVisible());
    EXPECT_TRUE(outputSet->IsVisible());

    // A data set that feeds nothing, a dead ID and no data change nothing.
    auto* other = new GDataSet(fWorld.get());
    fWorld->InsertObject(other);
    other->SetVisible(false);
    uint32_t otherID = other->GetID();
    uint32_t deadID = 999999;
    EXPECT_EQ(source.Message(102, &otherID), 0);
    EXPECT_EQ(source.Message(102, &deadID), 0);
    EXPECT_EQ(source.Message(102, nullptr), 0);
    // The other data set is hidden, so an output that is still visible shows that its state was
    // not taken over.
    EXPECT_TRUE(output->IsVisible());
}

TEST_F(BulkSourceTest, DocumentElementsReadBackAndFollowRemapping) {
    OneToOneSource written;
    // 105 is planted both as an input and, below, as the output data set, so that one replacement
    // later has to reach both places.
    written.Inputs() = {105, 106};
    written.Outputs() = {107, 108};
    written.SetOutputDataSetID(105);
    // The indent level is a global that writing uses, so it is put back to a known start.
    gTagIndentLevel = 0;
    std::wostringstream out;
    written.WriteToXKDXStream(out);
    const std::wstring text = out.str();
    // An ID list is written as its count and then the IDs, each followed by a blank: {105, 106}
    // becomes "2 105 106 ".
    EXPECT_NE(text.find(L"<BulkSourceInIDs>2 105 106 </BulkSourceInIDs>"), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"<BulkSourceOutIDs>2 107 108 </BulkSourceOutIDs>"), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"<BulkSourceOutDataSetID>105</BulkSourceOutDataSetID>"), std::wstring::npos) << text;

    OneToOneSource read;
    // The extra element is a marker behind the source's own: if reading stopped too early or ran
    // too far, the next tag would not be this one.
    std::wistringstream in(text + L"<Stop></Stop>\n");
    GFileIO reader(in);
    ASSERT_EQ(reader.GetNextTag(), kTagHistogramSource);
    read.ReadFromFile(reader);
    EXPECT_EQ(read.GetInputIDs(), (IDs{105, 106}));
    EXPECT_EQ(read.GetOutputIDs(), (IDs{107, 108}));
    EXPECT_EQ(read.GetOutputDataSetID(), 105u);
    EXPECT_EQ(read.GetBroadcastLevel(), 1) << "the level comes back after reading";
    EXPECT_EQ(reader.GetNextTag(), kTagStop) << "the element was read to its end";

    read.AddListener(105);
    // An old ID of 0 stands for nothing to replace, so the lists stay as they are.
    ObjectIDPair none{0, 300};
    read.Message(kMsgReplaceListenerID, &none);
    EXPECT_EQ(read.GetInputIDs(), (IDs{105, 106}));
    // Replaces 105 by 205 among the inputs, as the data set ID and among the listeners. 106, 107
    // and 108 don't match and keep their values.
    ObjectIDPair pair{105, 205};
    EXPECT_EQ(read.Message(kMsgReplaceListenerID, &pair), 0);
    EXPECT_EQ(read.GetInputIDs(), (IDs{205, 106}));
    EXPECT_EQ(read.GetOutputIDs(), (IDs{107, 108}));
    EXPECT_EQ(read.GetOutputDataSetID(), 205u);
    EXPECT_EQ(read.GetListenerIDs(), IDs{205});
    EXPECT_EQ(read.Message(kMsgReplaceListenerID, nullptr), 0);
}

TEST_F(BulkSourceTest, OwnerGraphIsTheGraphOfBinsAmongTheListeners) {
    OneToOneSource source;
    EXPECT_EQ(source.GetOwnerGraphID(), 0u);
    GStdObject page(kTypePage, nullptr);
    GStdObject graph(kTypePageGraphFFT, nullptr);
    // The search has to get past an ID without an object and past a page before it meets the
    // graph, which was added last.
    source.AddListener(999999);
    source.AddListener(page.GetID());
    source.AddListener(graph.GetID());
    EXPECT_EQ(source.GetOwnerGraphID(), graph.GetID());
}

} // namespace
