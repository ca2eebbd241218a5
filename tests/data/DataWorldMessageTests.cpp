// The data world's message handler, New Data Set and deleting selected data sets and columns.

#include "DataSetManageTestWorld.h"
#include "TestSupport.h"

#include "core/GKRXStream.h"
#include "data/OSClipboard.h"
#include "data/SDataSetDlgOptions.h"

#include <gtest/gtest.h>

namespace {

using namespace manage_test;

// Each test sends the data world one kMsgDW command or calls its method directly, then checks what
// that left behind: the child list, the undo menu text, the message boxes and the messages the
// application recorded. The commands take their argument through an untyped pointer, so a test
// must pass the type the handler expects, such as a name, a list of IDs, a stream or a place for
// the new set. Googletest builds a new fixture for each test, so the sets, the undo text and the
// recorded messages start afresh.
class DataWorldMessageTest : public ::testing::Test {
protected:
    ManageTestWorld fDoc;

    // The texts of the message boxes shown.
    static std::vector<std::wstring> Texts(const StScriptMessageBoxes& boxes) {
        // The texts keep the order in which the boxes were requested, so a comparison checks the
        // sequence as well as the wording.
        std::vector<std::wstring> texts;
        for (const SMessageBoxRequest& request : boxes.Requests())
            texts.push_back(request.message);
        return texts;
    }
};

// A data set that records the messages it is sent and gives a fixed answer to unknown ones.
class ProbeSet : public GDataSet {
public:
    // The answer matters only for message numbers from 900 up; lower numbers get whatever GDataSet
    // answers.
    ProbeSet(GStdObject* parent, int32_t answer) : GDataSet(parent), fAnswer(answer) {}
    // The number is recorded before the choice is made, so messages that go on to GDataSet appear
    // in the list too. Message 901 on a probe built with 7 gives 7 and never reaches the base
    // class.
    int32_t Message(int32_t messageID, void* data) override {
        fMessages.push_back(messageID);
        return messageID >= 900 ? fAnswer : GDataSet::Message(messageID, data);
    }
    int32_t fAnswer;
    std::vector<int32_t> fMessages;
};

TEST_F(DataWorldMessageTest, CommandsReachTheirHandlersAndAnswerZero) {
    GDataSet* set = fDoc.NewSet(L"Run");
    fDoc.AddColumn(set, L"Time", {2, 1});
    // Sorting and editing take a list of IDs, while hiding and showing take a pointer to the data
    // set's name.
    std::vector<uint32_t> ids{set->GetID()};
    std::wstring name = L"Run";
    // The script answers false to each dialog, so these two commands are checked by the dialogs
    // they open and not by a changed data set.
    StScriptDialogs dialogs([](const std::string&, std::any) { return false; });

    EXPECT_EQ(fDoc.world->Message(kMsgDWHideDataSet, &name), 0);
    EXPECT_FALSE(set->IsVisible());
    EXPECT_EQ(fDoc.world->Message(kMsgDWShowDataSet, &name), 0);
    EXPECT_TRUE(set->IsVisible());
    EXPECT_EQ(fDoc.UndoText(), fDoc.Undo(L"IDSX_SHOW_DATASET"));
    // A null name is accepted: the command still answers 0, and the set shown just before stays
    // visible.
    EXPECT_EQ(fDoc.world->Message(kMsgDWHideDataSet, nullptr), 0);
    EXPECT_TRUE(set->IsVisible());

    EXPECT_EQ(fDoc.world->Message(kMsgDWSortDataSet, &ids), 0);
    EXPECT_EQ(fDoc.world->Message(kMsgDWEditDataSet, &ids), 0);
    EXPECT_EQ(dialogs.Names(), (std::vector<std::string>{"OSSortDataSetDialog", "OSDataSetOptionsDialog"}));

    EXPECT_EQ(fDoc.world->Message(kMsgDWClearAllData, nullptr), 0);
    EXPECT_EQ(fDoc.UndoText(), fDoc.Undo(L"IDSX_CLEARALLDATA"));
    // Clearing all data keeps the structure: the set still has its Time column.
    EXPECT_EQ(set->GetChildCount(), 1u);
}

TEST_F(DataWorldMessageTest, OtherMessagesGoToTheDataSetsUntilOneAnswers) {
    // The probes answer 0, 7 and 0 in child order. An answer of 0 counts as not handled, so the
    // search has to go past the first and stop at the second.
    auto* first = new ProbeSet(fDoc.world, 0);
    auto* second = new ProbeSet(fDoc.world, 7);
    auto* third = new ProbeSet(fDoc.world, 0);
    for (ProbeSet* set : {first, second, third})
        fDoc.world->AddDataSet(set);

    EXPECT_EQ(fDoc.world->Message(901, nullptr), 7);
    EXPECT_EQ(first->fMessages, std::vector<int32_t>{901});
    EXPECT_EQ(second->fMessages, std::vector<int32_t>{901});
    // The 7 from the second probe ended the search, so the third was never asked.
    EXPECT_TRUE(third->fMessages.empty());

    // These two stay with the data world.
    EXPECT_EQ(fDoc.world->Message(564, nullptr), 0);
    EXPECT_EQ(fDoc.world->Message(566, nullptr), 0);
    // The first probe would have recorded 564 or 566 had either been passed on; its list still
    // holds just the 901 from above.
    EXPECT_EQ(first->fMessages.size(), 1u);
}

TEST_F(DataWorldMessageTest, NewDataSetFromTheDefaultTemplate) {
    // With this host setting the new set follows the template and not the existing sets. Run has
    // one column, yet the new set is expected to have two.
    fDoc.app->Host().newDataSetTemplate = true;
    GDataSet* existing = fDoc.NewSet(L"Run");
    fDoc.AddColumn(existing, L"Time", {1, 2});

    // Dropping the messages caused by the setup makes the front of the list the first message of
    // the command itself.
    fDoc.app->fMessages.clear();
    // The command returns its status as the answer and hands back the new set through this
    // pointer, which starts null so that the check below means something.
    GDataSet* made = nullptr;
    EXPECT_EQ(fDoc.world->Message(kMsgDWNewDataSet, &made), 0);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made, fDoc.world->GetChildList().back());
    EXPECT_EQ(made->m_setName, GetStringByKey(L"IDSX_DATA_SET"));
    EXPECT_FALSE(made->m_bAutoCreated);
    EXPECT_FALSE(made->m_bLatest);
    // This is an ASSERT because the loop reads children 0 and 1.
    ASSERT_EQ(made->GetChildCount(), 2u);
    for (int32_t i = 0; i < 2; ++i) {
        auto* column = dynamic_cast<GColumn*>(made->GetChildAtIndex(i));
        // The first argument is the set's position among the data sets. Run is at 0, so the new
        // set is at 1 and its columns take the colours for (1, 0) and (1, 1).
        EXPECT_TRUE(AreColorsEqual(column->m_color, GetColumnColorForIndex(1, i)));
        EXPECT_TRUE(column->m_bUserEditable);
        EXPECT_TRUE(column->m_bUserCreated);
    }
    EXPECT_EQ(fDoc.UndoText(), fDoc.Undo(L"IDSX_NEWDATASET"));
    EXPECT_EQ(fDoc.app->fNewObjects, std::vector<uint32_t>{made->GetID()});
    EXPECT_EQ(fDoc.app->fSelection.m_dataSetIDs, std::vector<uint32_t>{made->GetID()});
    // Only the last three messages are pinned, in order: the new objects are announced, the
    // browser is rebuilt, and then the selection is set. What comes between these and the first
    // message is left open.
    const std::vector<int32_t> tail(fDoc.app->fMessages.end() - 3, fDoc.app->fMessages.end());
    EXPECT_EQ(tail,
              (std::vector<int32_t>{kMsgAppNewDataObjects, kMsgAppRebuildDataBrowser, kMsgAppSetSelection}));
    // The selection is fetched before anything else is sent.
    EXPECT_EQ(fDoc.app->fMessages.front(), kMsgAppGetSelection);
}

TEST_F(DataWorldMessageTest, DeletingTheOnlyDeletableSetNeedsALatestRun) {
    for (bool withLatest : {false, true}) {
        SCOPED_TRACE(withLatest);
        // Each pass has a document of its own, so the sets and undo text of the refused deletion
        // cannot affect the permitted one.
        ManageTestWorld doc;
        GDataSet* run = doc.NewSet(L"Run 1");
        doc.AddColumn(run, L"Time");
        if (withLatest)
            doc.NewSet(L"Latest")->m_bLatest = true;
        std::vector<uint32_t> ids{run->GetID()};
        StScriptMessageBoxes boxes;
        EXPECT_EQ(doc.world->Message(kMsgDWDeleteDataObjects, &ids), 0);
        // The left side is true when the set is gone, so the set must be gone exactly when there
        // is a latest run.
        EXPECT_EQ(doc.world->GetDataSet(L"Run 1") == nullptr, withLatest);
        if (withLatest) {
            EXPECT_TRUE(boxes.Requests().empty());
            EXPECT_EQ(doc.UndoText(), doc.Undo(L"IDSX_EDITDELETE"));
        } else {
            const std::wstring text =
                ReplaceAllInString(GetStringByKey(L"IDSX_CANT_DELETE_DATASET"),
                                   GetStringByKey(L"IDSX_CANT_DELETE_DATASET_SUB"), L"Run 1");
            // This guards the expected text itself. If the placeholder were not found, the
            // replacement would do nothing and the comparison below could pass without the name
            // ever being shown.
            EXPECT_NE(text.find(L"Run 1"), std::wstring::npos);
            EXPECT_EQ(Texts(boxes), std::vector<std::wstring>{text});
            // A refused deletion leaves no undo step.
            EXPECT_EQ(doc.UndoText(), doc.Undo(L"IDSX_BLANK"));
        }
    }
}

TEST_F(DataWorldMessageTest, DeletingAMixedSelectionKeepsWhatMayNotGo) {
    GDataSet* latest = fDoc.NewSet(L"Latest");
    latest->m_bLatest = true;
    GColumn* latestColumn = fDoc.AddColumn(latest, L"Extra");
    GColumn* sensor = fDoc.AddColumn(latest, L"Force");
    // This flag alone makes Force undeletable; Extra, in the same set, may go.
    sensor->m_bAllowUserDelete = false;
    GDataSet* run = fDoc.NewSet(L"Run 1");
    GColumn* plain = fDoc.AddColumn(run, L"Position");
    GDataSet* fft = fDoc.NewSet(L"Spectrum");
    fft->m_bFFT = true;
    GColumn* fftColumn = fDoc.AddColumn(fft, L"Amplitude");
    // The IDs of the two deletable columns are read now because their pointers are no longer valid
    // once the command has run.
    const uint32_t latestColumnID = latestColumn->GetID();
    const uint32_t plainID = plain->GetID();
    // Refused, deletable and unknown IDs alternate, so a refusal or a miss that ended the loop
    // early would leave the last column in place.
    std::vector<uint32_t> ids{sensor->GetID(), plainID, fftColumn->GetID(), 99999, latestColumnID};

    StScriptMessageBoxes boxes;
    EXPECT_EQ(fDoc.world->Message(kMsgDWDeleteAndRebuild, &ids), 0);
    // There is one box for each refused column, in the order of the selection. The unknown ID
    // 99999 shows none.
    EXPECT_EQ(Texts(boxes),
              (std::vector<std::wstring>{GetStringByKey(L"IDSX_CANT_DELETE_SENSOR_COLUMN"),
                                         GetStringByKey(L"IDSX_NO_DELETE_HISTOGRAM_FFT_COLUMN")}));
    EXPECT_EQ(run->GetChildCount(), 0u);
    EXPECT_EQ(latest->GetChildCount(), 1u);
    EXPECT_EQ(latest->GetChildAtIndex(0), sensor);
    EXPECT_EQ(fft->GetChildCount(), 1u);
    EXPECT_EQ(fDoc.UndoText(), fDoc.Undo(L"IDSX_EDITDELETE"));
    // Message 67 goes out once for each deleted column with that column's ID, in selection order;
    // the refused columns cause none.
    EXPECT_EQ(fDoc.app->fIDs,
              (std::vector<std::pair<int32_t, uint32_t>>{{67, plainID}, {67, latestColumnID}}));
    // Message 563 follows the browser rebuild and ends the sequence.
    EXPECT_EQ(fDoc.app->From(kMsgAppRebuildDataBrowser),
              (std::vector<int32_t>{kMsgAppRebuildDataBrowser, 563}));

    // Nothing to delete: no step, no message.
    fDoc.app->fMessages.clear();
    std::vector<uint32_t> none;
    // An empty list and a null pointer are treated alike. Were either to reach the deletion steps,
    // the cleared message list would show it.
    fDoc.world->Message(kMsgDWDeleteDataObjects, &none);
    fDoc.world->Message(kMsgDWDeleteDataObjects, nullptr);
    EXPECT_TRUE(fDoc.app->fMessages.empty());
}

TEST_F(DataWorldMessageTest, ASetAndItsColumnSelectedTogetherGoOnce) {
    // Without a latest run the deletion of the only other set would be refused, as the earlier
    // test shows.
    fDoc.NewSet(L"Latest")->m_bLatest = true;
    GDataSet* run = fDoc.NewSet(L"Run 1");
    GColumn* column = fDoc.AddColumn(run, L"Position");
    // The set comes first, so by the time the column's turn comes it has already gone with its
    // set.
    std::vector<uint32_t> ids{run->GetID(), column->GetID()};
    fDoc.world->DeleteDataObjects(&ids);
    EXPECT_EQ(fDoc.world->GetChildCount(), 1u);
    // The last announcement is 615 for the set, so nothing was announced for the column after it.
    EXPECT_EQ(fDoc.app->fIDs.back(), std::make_pair(615, ids[0]));
}

} // namespace

namespace {

TEST_F(DataWorldMessageTest, NewDataSetCopiesTheFirstOrdinarySetsStructure) {
    GDataSet* hidden = fDoc.NewSet(L"Hidden"); // not offered to the user, so not copied
    // Hidden is the first child, so copying the first set without checking this flag would give
    // one column named Amplitude.
    hidden->m_bShowInDataBrowser = false;
    fDoc.AddColumn(hidden, L"Amplitude", {1});
    GDataSet* run = fDoc.NewSet(L"Run");
    // The source is the latest run, which lets the test show that this flag is not copied along
    // with the columns.
    run->m_bLatest = true;
    fDoc.AddColumn(run, L"Time", {1, 2, 3})->SetUnits(L"s");
    fDoc.AddColumn(run, L"Position", {4, 5, 6})->SetUnits(L"m");
    fDoc.AddColumn(fDoc.NewSet(L"Other"), L"X", {7});

    GDataSet* made = fDoc.world->NewDataSet();
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(fDoc.world->GetChildCount(), 4u);
    // Three sets exist beforehand, at positions 0 to 2, so the new one is appended at 3. That
    // position also selects the column colours checked below.
    EXPECT_EQ(made, fDoc.world->GetChildAtIndex(3));
    EXPECT_NE(made->m_setName, L"Run");
    EXPECT_FALSE(made->m_bLatest);
    EXPECT_FALSE(made->m_bAutoCreated);
    const struct {
        const wchar_t* name;
        const wchar_t* units;
        // Point styles follow the column's position, counted from one: column 0 gets 1 and column
        // 1 gets 2.
        int32_t style;
    } expected[] = {{L"Time", L"s", 1}, {L"Position", L"m", 2}};
    ASSERT_EQ(made->GetChildCount(), 2u);
    for (int32_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        auto* column = dynamic_cast<GColumn*>(made->GetChildAtIndex(i));
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(column->m_name, expected[i].name);
        EXPECT_EQ(column->GetUnits(), expected[i].units);
        // Names and units are copied but values are not, though both source columns have three
        // rows.
        EXPECT_EQ(column->GetNumRows(), 0u);
        EXPECT_EQ(column->m_pointStyle, expected[i].style);
        EXPECT_TRUE(AreColorsEqual(column->m_color, GetColumnColorForIndex(3, i)));
    }
    // The source must come through unchanged, with both columns and all three rows of Time.
    EXPECT_EQ(run->GetChildCount(), 2u);
    EXPECT_EQ(dynamic_cast<GColumn*>(run->GetChildAtIndex(0))->GetNumRows(), 3u);
    EXPECT_EQ(fDoc.UndoText(), fDoc.Undo(L"IDSX_NEWDATASET"));
}

TEST_F(DataWorldMessageTest, PasteWithoutMarkupChangesNothing) {
    fDoc.NewSet(L"Run");
    OSDataObjectsMarkupToClipboard(L"");
    // This command answers -1 when there is nothing to paste, unlike the others here, which answer
    // 0.
    EXPECT_EQ(fDoc.world->Message(kMsgDWPasteDataObjects, nullptr), -1);
    EXPECT_EQ(fDoc.world->GetChildCount(), 1u);
    EXPECT_EQ(fDoc.UndoText(), fDoc.Undo(L"IDSX_BLANK"));
}

} // namespace

namespace {

TEST_F(DataWorldMessageTest, ExportsWriteEveryDataSetToTheStream) {
    GDataSet* run = fDoc.NewSet(L"Run");
    fDoc.AddColumn(run, L"Time", {1, 2});
    fDoc.AddColumn(run, L"Position", {0.5, 0.25});
    const std::string folder = MakeTestFolder("world-export");
    // The file a message writes, and the file the export function writes itself.
    const auto written = [&](int32_t messageID, bool direct) {
        // The suffix keeps the two files of one message apart: "m" for the one written through the
        // message and "d" for the direct call.
        const std::string path = folder + "/" + std::to_string(messageID) + (direct ? "d" : "m") + ".txt";
        GKRXStream stream;
        EXPECT_TRUE(stream.Open(Wide(path), std::ios_base::out));
        if (!direct)
            EXPECT_EQ(fDoc.world->Message(messageID, &stream), 0);
        else if (messageID == kMsgDWTextExport)
            fDoc.world->TextExportDataSets(stream);
        else if (messageID == kMsgDWGISExport)
            fDoc.world->GISExportDataSets(stream);
        else
            fDoc.world->CSVExportDataSets(stream);
        // The stream is closed before the file is read so that buffered output has reached it.
        stream.Close();
        return ReadTestFile(path);
    };
    for (int32_t messageID : {kMsgDWTextExport, kMsgDWGISExport, kMsgDWCSVExport}) {
        SCOPED_TRACE(messageID);
        const std::string text = written(messageID, false);
        // The message must add nothing of its own: both ways have to give identical text.
        EXPECT_EQ(text, written(messageID, true));
        if (messageID != kMsgDWGISExport)
            EXPECT_NE(text.find("Position"), std::string::npos);
        // The recorder lives for one pass of the loop, so the count of 1 is for this message's
        // null stream alone. The command reports it and still answers 0.
        StRecordAssertions assertions;
        EXPECT_EQ(fDoc.world->Message(messageID, nullptr), 0);
        EXPECT_EQ(assertions.Count(), 1u);
    }
}

} // namespace
