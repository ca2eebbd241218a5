// Pasting data objects from their markup: numbered names, fresh and remapped IDs, the marks of pasted
// objects, the messages, linking sources after a paste, and markup the readers do not understand.

#include "ColumnCommandsTestWorld.h"

#include "core/GMessageIDs.h"
#include "data/GBulkSource.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace columns_test;

namespace {

// The graph of bins listens to its source, which knows the data set of its outputs.
class BinsSource : public GBulkSource {
public:
    // The constructor writes the output ID straight into the source, so it counts as the maker of
    // a data set that a test built by hand. The overrides do nothing: the only ties a test can
    // rely on are this ID and the listeners it adds.
    BinsSource(uint32_t outputDataSetID) : GBulkSource(kTypeSourceHistogram, nullptr) {
        m_outputDataSetID = outputDataSetID;
    }
    void NewInputs(const IDs&, GDataSet*, IDs&, IDs&) override {}
    GDataSet* CreateOutputDataSet() override { return nullptr; }
    IDs GetOutputIDsForInputs(const IDs&) override { return {}; }
    void FilterData(GColumn*) override {}
    void DependentObjectDeleted(uint32_t) override {}
};

struct PasteTest : ::testing::Test {
    // GoogleTest builds a new fixture for each test, so names, IDs and undo state never carry over
    // from one test to the next.
    CommandWorld w;

    std::wstring Copy(const IDs& ids) { return w.world->DataObjectsToTextMarkup(ids); }
    // Messages are cleared first, so the list afterwards holds only what this paste sent. The
    // announced IDs and the selection are not cleared. A result of 0 is expected for every markup,
    // broken or empty ones included.
    void Paste(const std::wstring& markup) {
        w.brain->messages.clear();
        EXPECT_EQ(w.world->DataObjectsFromTextMarkup(markup, GetStringByKey(L"IDSX_EDITPASTE")), 0);
    }
    GDataSet* SetNamed(const std::wstring& name) { return w.world->GetDataSet(name); }
};

TEST_F(PasteTest, PastedDataSetTakesTheNextNumberedNameFreshIDsAndComesOutUserOwned) {
    GDataSet* run = w.NewSet(L"Run");
    GColumn* time = w.AddColumn(run, L"Time", {0, 0.5, 1});
    // These four marks, and the two on the set below, are given the opposite of the values
    // expected on the pasted objects. A paste that merely copied them would fail.
    time->m_bSensorColumn = true;
    time->m_bSensorInputColumn = true;
    time->m_bAllowUserDelete = false;
    time->m_bUserCreated = false;
    GColumn* position = w.AddColumn(run, L"Position", {1, 2, 3});
    run->m_bLatest = true;
    run->m_bAutoCreated = true;

    // The copy goes back into the world that still holds the original, so both its name and its
    // IDs are already taken.
    Paste(Copy({run->GetID()}));

    GDataSet* pasted = SetNamed(L"Run 2");
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(w.DataSets().size(), 2u);
    EXPECT_FALSE(pasted->m_bLatest);
    EXPECT_FALSE(pasted->m_bAutoCreated);
    EXPECT_TRUE(run->m_bLatest); // the original keeps its marks
    ASSERT_EQ(ColumnNames(pasted), (std::vector<std::wstring>{L"Time", L"Position"}));
    GColumn* pastedTime = pasted->GetColumnByName(L"Time");
    EXPECT_NE(pastedTime->GetID(), time->GetID());
    EXPECT_NE(pasted->GetColumnByName(L"Position")->GetID(), position->GetID());
    EXPECT_NE(pasted->GetID(), run->GetID());
    // The old ID must still lead to the old column, which shows that the paste did not register
    // its own column under it.
    EXPECT_EQ(GetObjectByID(time->GetID()), time);
    double value = 0;
    // Rows count from 0, so row 2 is the third cell of {0, 0.5, 1}.
    ASSERT_TRUE(pastedTime->GetValue(2, value, true));
    EXPECT_EQ(value, 1.0);
    EXPECT_TRUE(pastedTime->m_bUserCreated);
    EXPECT_TRUE(pastedTime->m_bAllowUserDelete);
    EXPECT_FALSE(pastedTime->m_bSensorColumn);
    EXPECT_FALSE(pastedTime->m_bSensorInputColumn);
    EXPECT_TRUE(time->m_bSensorColumn);

    // The order matters in the comparisons below: the data set first, then its columns as they
    // stand in the set. The same three IDs, columns included, are expected in both lists of the
    // selection.
    const IDs added{pasted->GetID(), pastedTime->GetID(), pasted->GetColumnByName(L"Position")->GetID()};
    EXPECT_EQ(w.brain->announced, added);
    EXPECT_EQ(w.brain->selection.m_objectIDs, added);
    EXPECT_EQ(w.brain->selection.m_dataSetIDs, added);
    // Comparing the whole vector fixes the order of the messages and also fails on an additional
    // or repeated one.
    EXPECT_EQ(w.brain->messages,
              (std::vector<int32_t>{kMsgAppRebuildDataBrowser, kMsgAppSetSelection, kMsgAppNewDataObjects}));
    EXPECT_EQ(w.brain->GetUndoMenuText(),
              ReplaceAllInString(GetStringByKey(L"IDSX_UNDO"), GetStringByKey(L"IDSX_UNDO_REDO_SUB"),
                                 GetStringByKey(L"IDSX_EDITPASTE"), L"", L""));
}

// Only Velocity is copied. Position comes along because the equation reads it, while Time, which
// nothing in the equation names, stays out.
TEST_F(PasteTest, CopiedCalculatedColumnPastesWithItsInputsAndARemappedSource) {
    GDataSet* set = w.NewSet(L"set");
    w.AddColumn(set, L"Time", {0, 1});
    GColumn* position = w.AddColumn(set, L"Position", {0, 3});
    GColumn* velocity = w.AddCalcColumn(set, L"Velocity", L"\"Position\"/2");
    const uint32_t source = velocity->m_dataSourceID;

    Paste(Copy({velocity->GetID()}));

    GDataSet* pasted = SetNamed(L"set 2");
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(ColumnNames(pasted), (std::vector<std::wstring>{L"Position", L"Velocity"}));
    GColumn* pastedVelocity = pasted->GetColumnByName(L"Velocity");
    EXPECT_NE(pastedVelocity->GetID(), velocity->GetID());
    EXPECT_NE(pasted->GetColumnByName(L"Position")->GetID(), position->GetID());
    // The pasted column names the pasted source, which took a fresh ID; the original stays linked.
    EXPECT_NE(pastedVelocity->m_dataSourceID, source);
    GStdObject* pastedSource = GetObjectByID(pastedVelocity->m_dataSourceID);
    ASSERT_NE(pastedSource, nullptr);
    EXPECT_EQ(pastedSource->GetType(), kTypeSourceCalcColumn);
    EXPECT_EQ(pastedSource->GetParent(), w.server);
    EXPECT_EQ(velocity->m_dataSourceID, source);
    // One child is the source of the original column and the other is the pasted one. A paste that
    // reused the old source would leave 1.
    EXPECT_EQ(w.server->GetChildCount(), 2u);
}

TEST_F(PasteTest, EmptyMarkupChangesNothingAndRecordsNoUndoStep) {
    w.NewSet(L"Run");
    // The undo text is compared with its state before the paste, so the test does not depend on
    // what creating the set records.
    const std::wstring undo = w.brain->GetUndoMenuText();
    Paste(L"");
    EXPECT_EQ(w.DataSets().size(), 1u);
    EXPECT_EQ(w.brain->GetUndoMenuText(), undo);
    EXPECT_TRUE(w.brain->messages.empty());
}

// A plain TEST, because the fixture's world comes with a document. The return value is 0 here as
// after a good paste, so the recorded assertion is what tells the two apart.
TEST(PasteWithoutDocumentTest, IsReportedAndDoesNothing) {
    ExpectCommandKeys();
    GDataWorld world(nullptr);
    StRecordAssertions assertions;
    EXPECT_EQ(world.DataObjectsFromTextMarkup(L"<DataSet>\n</DataSet>\n", L"Paste"), 0);
    EXPECT_EQ(assertions.Count(), 1u);
    EXPECT_EQ(world.GetChildCount(), 0u);
}

TEST_F(PasteTest, HistogramDataSetSurvivesOnlyWithItsGraph) {
    GDataSet* shown = w.NewSet(L"Histogram");
    w.AddColumn(shown, L"Bins", {1, 2});
    shown->m_bHistogram = true;
    auto* source = new BinsSource(shown->GetID());
    AddSource(w.server, source);
    auto* graph = new GStdObject(kTypePageGraphHistogram, w.document);
    w.document->InsertObject(graph);
    // This completes the chain that keeps the original: the source names the set as its output,
    // and the graph listens to the source. The copy below takes the set alone, so the pasted one
    // has no such chain.
    source->AddListener(graph->GetID());

    Paste(Copy({shown->GetID()}));

    ASSERT_EQ(w.DataSets().size(), 1u);
    EXPECT_EQ(w.DataSets()[0], shown);
    EXPECT_TRUE(w.brain->announced.empty());
}

TEST_F(PasteTest, SpectrumDataSetWithoutAGraphOfItsKindGoes) {
    GDataSet* spectrum = w.NewSet(L"FFT");
    spectrum->m_bFFT = true;
    auto* source = new BinsSource(spectrum->GetID());
    AddSource(w.server, source);
    auto* graph = new GStdObject(kTypePageGraphHistogram, w.document); // a histogram graph only
    w.document->InsertObject(graph);
    source->AddListener(graph->GetID());

    // Relinking is called directly, with no paste around it, so the set goes although the document
    // already held it. A listening graph is not enough: it has to be of the kind that the set's
    // mark calls for.
    w.world->RelinkAfterPaste();

    EXPECT_TRUE(w.DataSets().empty());
}

// A set of bins the document held before the paste is the document's own data, whether a graph
// shows it or not: pasting other data leaves it where it is.
TEST_F(PasteTest, TheDocumentsOwnSetsOfBinsStayThroughAPasteWithoutTheirGraphs) {
    GDataSet* spectrum = w.NewSet(L"FFT");
    w.AddColumn(spectrum, L"Time", {0, 0.5});
    spectrum->m_bFFT = true;
    GDataSet* histogram = w.NewSet(L"Histogram");
    histogram->m_bHistogram = true;
    GDataSet* run = w.NewSet(L"Run");
    w.AddColumn(run, L"Time", {1});

    Paste(Copy({run->GetID()}));

    // The sets already there keep their order and the pasted one comes last.
    EXPECT_EQ(w.DataSets(), (std::vector<GDataSet*>{spectrum, histogram, run, SetNamed(L"Run 2")}));
}

TEST_F(PasteTest, RelinkTiesEveryFilterSourceToItsOutputsAndInputs) {
    GDataSet* set = w.NewSet(L"Run");
    GColumn* position = w.AddColumn(set, L"Position", {1, 2});
    GColumn* doubled = w.AddColumn(set, L"Doubled");
    auto* source = new GCalcColumnSource(w.server);
    // The source knows its output column, but the column does not know the source and no listeners
    // exist yet. That is the half-linked state relinking has to complete.
    source->m_outputColumnID = doubled->GetID();
    source->SetEquationString(L"2*\"Position\"");
    AddSource(w.server, source);

    w.world->RelinkAfterPaste();

    // Three separate ties are checked: the output stores the source's ID, the output listens to
    // the source, and the source listens to the input column.
    EXPECT_EQ(doubled->m_dataSourceID, source->GetID());
    EXPECT_TRUE(source->IsListener(doubled->GetID()));
    EXPECT_TRUE(position->IsListener(source->GetID()));
    w.world->RelinkAfterPaste(); // nothing twice
    EXPECT_EQ(
        std::count(position->GetListenerIDs().begin(), position->GetListenerIDs().end(), source->GetID()), 1);
}

TEST_F(PasteTest, MarkupTheReadersDoNotUnderstandIsPassedOver) {
    GDataSet* run = w.NewSet(L"Run");
    w.AddColumn(run, L"Time", {1});
    const std::wstring copied = Copy({run->GetID()});
    struct Case {
        std::wstring markup;
        size_t dataSets; // afterwards
    };
    // The counts include Run, so 1 means nothing was added and 2 means one new set. An unclosed
    // set still counts, while a stray end tag in front hides the set behind it. The last markup
    // gives its length, 20, because a string built from the pointer alone would end at the
    // embedded null after 9 characters.
    const std::vector<Case> cases{
        {L"plain text, no tags at all", 1},
        {L"<DataSet>", 2},
        {L"<DataSet><DataColumn><DataObjectName>x", 2},
        {L"<NoSuchTag>1</NoSuchTag><Stop>End</Stop><NoSuchSource>2</NoSuchSource>", 1},
        {L"</DataSet><DataSet><DataSetName>Late</DataSetName></DataSet>", 1},
        {L"<FileIDString>x</FileIDString><Unknown>z</Unknown><DataSet><DataSetName>N</DataSetName></DataSet>",
         2},
        {L"<Stop>End of DataSets and Columns</Stop><CalcColumnSource2><ID>4294967295</ID>", 1},
        {copied.substr(0, copied.size() / 2), 2},
        {std::wstring(L"<DataSet>\0<ID>0</ID>", 20) + L"</DataSet>", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(WideToUTF8String(c.markup));
        Paste(c.markup);
        EXPECT_EQ(w.DataSets().size(), c.dataSets);
        // Each case has to start from Run alone. Without removing the added sets and sources, the
        // counts would grow from case to case.
        for (GDataSet* set : w.DataSets())
            if (set != run)
                DeleteDescendantByID(w.world, set->GetID());
        w.server->DeleteAllSources();
    }
    EXPECT_NE(SetNamed(L"Run"), nullptr);
}

TEST_F(PasteTest, ElementsOfTheServerItselfInTheSourcePartLeaveTheLiveServerAlone) {
    GDataSet* run = w.NewSet(L"Run");
    GColumn* time = w.AddColumn(run, L"Time");
    const IDs listeners = w.server->GetListenerIDs();
    const uint32_t serverID = w.server->GetID();
    // The elements follow the end of the data part without a source tag around them, so they could
    // be taken for the server's own. The listener named is a live column, and so a mistaken import
    // would show in the list compared below.
    Paste(L"<Stop>End of DataSets and Columns</Stop>\n<ID>777 </ID>\n<BroadcastTo>1 " +
          std::to_wstring(time->GetID()) + L" </BroadcastTo>\n<Visible>0</Visible>\n");
    EXPECT_EQ(w.server->GetListenerIDs(), listeners);
    EXPECT_TRUE(w.server->IsVisible());
    EXPECT_EQ(w.server->GetID(), serverID);
}

} // namespace
