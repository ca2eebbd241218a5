// The column's messages: changes passed on to its listeners, the answers that fill a text, the
// references to deleted and renumbered columns, quieting and waking the source that computes it, the
// row-count mark, the stored-rows switch; the completion after a document read; the debug text.

#include "TestDataHost.h"
#include "TestSupport.h"

#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"
#include "data/GColumn.h"
#include "data/GDataFilterSource.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Records what it hears, with the data's first word read as an object ID.
class Listener : public GStdObject {
public:
    Listener() : GStdObject(kTypeTimerMessageObj, nullptr) {}
    // Keeps the data pointer as it came and copies nothing, so a test may look through it just as
    // long as the data behind it lives.
    int32_t Message(int32_t id, void* data) override {
        heard.emplace_back(id, data);
        return 0;
    }
    std::vector<std::pair<int32_t, void*>> heard;
};

// A computing source that records its recomputations.
class RecordingSource : public GDataFilterSource {
public:
    // Carries the type of a calculating source but reports no inputs or outputs, so the column's
    // m_dataSourceID is the one link between a column and this source.
    explicit RecordingSource(GStdObject* parent) : GDataFilterSource(kTypeSourceCalcColumn, parent) {}
    std::vector<uint32_t> GetInputIDs() override { return {}; }
    std::vector<uint32_t> GetOutputIDs() override { return {}; }
    // A null column is recorded too; it stands for a recomputation of everything.
    void FilterData(GColumn* changed) override { filtered.push_back(changed); }
    void DependentObjectDeleted(uint32_t) override {}
    std::vector<GColumn*> filtered;
};

// A column X in a fresh world, with fListener registered by ID. Tests send messages straight to
// the column and then look at what the listener heard or what changed in the column.
class ColumnMessageTest : public ::testing::Test {
protected:
    ColumnMessageTest()
        : fApp(kTypeAppBrain, nullptr), fWorld(std::make_unique<GDataWorld>(&fApp)),
          fSet(new GDataSet(fWorld.get())) {
        fWorld->InsertObject(fSet);
        fColumn = Add(L"X");
        fColumn->AddListener(fListener.GetID());
    }

    GColumn* Add(const std::wstring& name) {
        auto* column = new GColumn(fSet);
        column->SetName(name, false);
        fSet->InsertObject(column);
        return column;
    }

    GStdObject fApp;
    std::unique_ptr<GDataWorld> fWorld;
    GDataSet* fSet;
    GColumn* fColumn;
    Listener fListener;
};

TEST_F(ColumnMessageTest, ChangesOfOthersArePassedOnWithTheColumn) {
    GColumn* other = Add(L"Y");
    // Each of these messages carries an object. When that is the column itself nothing is passed
    // on; when it is another column, listeners get the same message with this column in its place.
    for (int32_t id : {54, 83, 92, 94, 552}) {
        fListener.heard.clear();
        EXPECT_EQ(fColumn->Message(id, fColumn), 0);
        EXPECT_TRUE(fListener.heard.empty()) << id;
        EXPECT_EQ(fColumn->Message(id, other), 0);
        ASSERT_EQ(fListener.heard.size(), 1u) << id;
        EXPECT_EQ(fListener.heard[0].first, id);
        // Compared as GStdObject*, because a void pointer keeps a bare address and a base class
        // pointer need not have the same address as the GColumn pointer.
        EXPECT_EQ(fListener.heard[0].second, static_cast<GStdObject*>(fColumn));
    }

    // A range change is passed on as a range record of this column, so listeners read its ID.
    fColumn->AppendValue(1);
    fColumn->AppendValue(2);
    // Forgets whatever was heard while the rows were appended, so the counts below belong to the
    // four messages alone.
    fListener.heard.clear();
    // The messages point at a bare ID where listeners get a whole range record, so the column may
    // read no further than the ID. No object has the ID 999999.
    uint32_t ownID = fColumn->GetID(), otherID = other->GetID(), nobody = 999999;
    fColumn->Message(kMsgColumnRangeChanged, &ownID);
    fColumn->Message(kMsgColumnRangeChanged, nullptr);
    EXPECT_TRUE(fListener.heard.empty());
    fColumn->Message(kMsgColumnRangeChanged, &otherID);
    fColumn->Message(kMsgColumnRangeChanged, &nobody);
    // The column's own ID and the null pointer were dropped. The other two are passed on, even the
    // ID without an object.
    ASSERT_EQ(fListener.heard.size(), 2u);
    // Read after Message has returned, so the record handed to listeners must outlive the call. It
    // spans the whole column, rows 0 to 1, since the incoming message named no rows of X.
    const auto* range = static_cast<const SColumnRange*>(fListener.heard[0].second);
    EXPECT_EQ(range->m_columnID, fColumn->GetID());
    EXPECT_EQ(range->m_firstRow, 0);
    EXPECT_EQ(range->m_lastRow, 1);
}

TEST_F(ColumnMessageTest, RangeChangesBetweenColumnsThatListenToEachOtherEnd) {
    GColumn* other = Add(L"Y");
    other->AddListener(fColumn->GetID());
    fColumn->AddListener(other->GetID());
    uint32_t outsider = 999999;
    // X passes the change to Y under X's ID, Y passes it back under Y's ID, and to X that is again
    // a foreign change. Unless the column stops this round, the calls would nest until the stack
    // runs out; returning at all is the main thing tested.
    fColumn->Message(kMsgColumnRangeChanged, &outsider);
    EXPECT_FALSE(fListener.heard.empty());
}

TEST_F(ColumnMessageTest, TextsAreFilledAndMissingDataIsReported) {
    fColumn->SetUnits(L"m/s");
    std::wstring text;
    for (int32_t id : {73, 75}) {
        fColumn->Message(id, &text);
        EXPECT_EQ(text, L"X");
    }
    fColumn->Message(kMsgGetUnits, &text);
    EXPECT_EQ(text, L"m/s");

    StRecordAssertions assertions;
    // A missing text or data pointer is reported once for each of these four messages, and the
    // call still returns 0.
    for (int32_t id : {73, 75, 79, 557})
        EXPECT_EQ(fColumn->Message(id, nullptr), 0);
    EXPECT_EQ(assertions.Count(), 4u);
    // These messages accept null without a report, so the count stays at 4.
    for (int32_t id : {95, 192, 193, 553, 551})
        EXPECT_EQ(fColumn->Message(id, nullptr), 0);
    EXPECT_EQ(assertions.Count(), 4u);
}

TEST_F(ColumnMessageTest, ReferencesFollowDeletionsAndRenumbering) {
    GColumn* both = Add(L"E");
    // One column fills both roles, so a single deletion message shows how each reference reacts:
    // the error column ID becomes 0, while the point column ID stays.
    fColumn->SetErrorColumnID(both->GetID());
    fColumn->SetPointColumnID(both->GetID());
    uint32_t id = both->GetID();
    fColumn->Message(kMsgObjectDeleted, &id);
    EXPECT_EQ(fColumn->m_errorColumnID, 0u);
    EXPECT_EQ(fColumn->m_pointColumnID, id);

    // The IDs are set directly, as no objects with the numbers 5 and 9 are needed. The pair holds
    // the old ID first, then the new one, and both references follow it.
    fColumn->m_errorColumnID = 5;
    fColumn->m_pointColumnID = 5;
    ObjectIDPair pair(5, 9);
    fColumn->Message(kMsgReplaceListenerID, &pair);
    EXPECT_EQ(fColumn->m_errorColumnID, 9u);
    EXPECT_EQ(fColumn->m_pointColumnID, 9u);
}

TEST_F(ColumnMessageTest, ComputingSourcesAreQuietedAndWokenForTheirColumnsOnly) {
    auto source = std::make_unique<RecordingSource>(fSet);
    GColumn* computed = Add(L"C");
    computed->m_dataSourceID = source->GetID();

    // The message data is a list of column IDs. A column acts on its source when its own ID is in
    // the list, so the first message, naming X alone, leaves C's source awake.
    std::vector<uint32_t> others = {fColumn->GetID()};
    std::vector<uint32_t> mine = {computed->GetID()};
    computed->Message(kMsgQuietComputedColumns, &others);
    EXPECT_TRUE(source->AcceptsBroadcasts());
    computed->Message(kMsgQuietComputedColumns, &mine);
    EXPECT_FALSE(source->AcceptsBroadcasts());
    computed->Message(kMsgWakeComputedColumns, &mine);
    EXPECT_TRUE(source->AcceptsBroadcasts());
    // Waking does more than accept broadcasts again: it runs one recomputation, with null for the
    // changed column.
    EXPECT_EQ(source->filtered, std::vector<GColumn*>{nullptr}); // everything recomputed

    // A typed-in column does nothing, even when its ID is in the range.
    GStdObject stranger(kTypeSourceTextImport, nullptr);
    // X now has a source, but one of a type that computes nothing, and its ID is in the list, so
    // the source's type is what keeps it from being quieted.
    fColumn->m_dataSourceID = stranger.GetID();
    std::vector<uint32_t> typed = {fColumn->GetID()};
    fColumn->Message(kMsgQuietComputedColumns, &typed);
    EXPECT_TRUE(stranger.AcceptsBroadcasts());
    // The stranger ends with this test while X lives on in the fixture, so the link is taken back
    // first.
    fColumn->m_dataSourceID = 0;
}

TEST_F(ColumnMessageTest, RowMarksClearingAndTheStoredRowsSwitch) {
    fColumn->AppendValue(1);
    fColumn->AppendValue(2);
    // The mark stores the number of rows at this moment, 2, and clearing it gives 0.
    fColumn->Message(kMsgMarkRowCount, nullptr);
    EXPECT_EQ(fColumn->m_rowCountMark, 2);
    fColumn->Message(kMsgClearRowCountMark, nullptr);
    EXPECT_EQ(fColumn->m_rowCountMark, 0);
    fColumn->Message(kMsgDoNotStoreCells, nullptr);
    EXPECT_FALSE(fColumn->m_bStoreCells);
    fColumn->Message(kMsgStoreCells, nullptr);
    EXPECT_TRUE(fColumn->m_bStoreCells);
    fColumn->Message(kMsgClearColumnCells, nullptr);
    EXPECT_EQ(fColumn->GetNumRows(), 0u);
}

TEST_F(ColumnMessageTest, OldDocumentsDecideTheDeletePermissionByMatchTag) {
    bool documentIsOld = false;
    // Declared after documentIsOld, which the function below holds by reference, so the host is
    // destroyed first.
    TestDataHost host;
    host.fileVersionBefore = [&documentIsOld](const std::wstring& a, const std::wstring& b,
                                              const std::wstring& c) {
        // Answers true just for this exact trio of versions, so a question about other versions
        // would leave the column treating the document as new and fail the first two cases.
        return documentIsOld && a == L"1.0" && b == L"3.1" && c == L"3.1";
    };
    // For an old document the permission is set from the tag: allowed without one, refused with
    // one. Both old cases start from the opposite value, so a handler that did nothing would fail.
    // A newer document keeps what it had.
    struct Case {
        bool old;
        const wchar_t* tag;
        bool before, after;
    } cases[] = {{true, L"", false, true}, {true, L"Time", true, false}, {false, L"Time", true, true}};
    for (const Case& c : cases) {
        documentIsOld = c.old;
        fColumn->m_matchTag = c.tag;
        fColumn->m_bAllowUserDelete = c.before;
        fColumn->Message(148, nullptr);
        EXPECT_EQ(fColumn->m_bAllowUserDelete, c.after) << c.old << c.tag;
    }
}

TEST_F(ColumnMessageTest, DebugTextListsTheColumnFacts) {
    // One number and one text: both count as valid cells in the expected text.
    fColumn->AppendValue(1);
    fColumn->AppendText(L"t");
    fColumn->m_matchTag = L"Time";
    fColumn->m_dataSourceID = 321;
    TraceCapture capture;
    fColumn->Message(kMsgDebugTrace, nullptr);
    const std::wstring text = capture.Text();
    // Each part is searched for separately, so their order is not tested. The sort check is looked
    // for by its label alone, without its result.
    for (const wchar_t* part :
         {L"    Num Cells: 2 Num Valid Cells: 2\r", L" CheckSorted: ", L"    Locked: 0 TreatAsText: 0\r",
          L"MatchTag Time\r", L"    SensorColumn 0 SensorInputColumn 0\r", L"    DataSourceID 321\r"})
        EXPECT_NE(text.find(part), std::wstring::npos) << part << "\n" << text;
    // 321 was a bare number for the printout, so it is removed before the fixture takes the column
    // down.
    fColumn->m_dataSourceID = 0;
}

} // namespace
