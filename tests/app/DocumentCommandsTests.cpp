// New, Quit and Preferences with scripted answers; the document's command messages, constants,
// print commands and footers.
#include "DocumentOpenSaveTests.h"
#include "DocumentTestSupport.h"

#include "Linux/LXWindowServices.h"
#include "app/GApplicationBrain.h"
#include "app/GPreferences.h"
#include "app/SPrintOptions.h"
#include "collect/brain/GKDXBrain.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GXColor.h"
#include "data/GCalcColumnSource.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataSource.h"
#include "data/GSourceServer.h"
#include "page/GPage.h"
#include "page/GPageObjectFactory.h"
#include "page/GUIObject.h"
#include "page/graph/SGraphDrawingPrefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <zlib.h>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What StScriptMessageBoxes is told to answer in place of a person. Each number in its list
// answers one box, so a test that expects two questions has to think of the second one too.
constexpr int kYes = -8;
constexpr int kNo = -9;
constexpr int kCancel = -6;

// A folder nobody may write into for the life of the scope (root's file-system identity becomes an
// ordinary user's meanwhile).
class StUnwritableFolder {
public:
    // The mode is changed before the identity, because chmod needs the folder's owner or root and
    // the process may be neither after the switch.
    explicit StUnwritableFolder(const std::string& folder) : fFolder(folder) {
        ::chmod(fFolder.c_str(), 0555);
        // Permission bits do not hold root back, so as root a save into a 0555 folder would still
        // succeed. Linux checks file access against the file-system user ID, and setfsuid changes
        // that alone and returns the previous one. An ordinary user needs no switch.
        if (::geteuid() == 0)
            fPreviousFsuid = ::setfsuid(65534);
    }
    // Undoes the constructor in reverse: the identity comes back first, since the chmod that
    // follows may need it. The folder ends with mode 0755, whatever it had before.
    ~StUnwritableFolder() {
        if (fPreviousFsuid >= 0)
            ::setfsuid(static_cast<uid_t>(fPreviousFsuid));
        ::chmod(fFolder.c_str(), 0755);
    }

private:
    std::string fFolder;
    // Stays -1 when no switch was made. A saved ID of 0 (root) must still be restored, which is
    // why the destructor tests for >= 0 and not for nonzero.
    int fPreviousFsuid = -1;
};

// The application, noting every message it routes to its objects.
class WatchedApplication : public GApplicationBrain {
public:
    // Tells whether the message was routed at least once since fRouted was last cleared, not how
    // often or to whom.
    bool Routed(int32_t messageID) const {
        return std::find(fRouted.begin(), fRouted.end(), messageID) != fRouted.end();
    }
    // Grows through the whole test, so a test that checks one step clears it just before that
    // step.
    std::vector<int32_t> fRouted;

protected:
    // Notes the ID before passing the message on, so a message counts as routed whatever its owner
    // does with it. The owner's result is returned unchanged.
    int32_t DeliverToOwner(GStdObject* owner, int32_t messageID, void* data) override {
        fRouted.push_back(messageID);
        return GApplicationBrain::DeliverToOwner(owner, messageID, data);
    }
};

// A fixture with a whole application in it; gtest builds a new one for each test. Members are
// built in the order they are declared, and that order matters: the clock is fixed before the
// application starts and outlives it, and the two references are taken from an application that
// already exists.
class DocumentCommands : public ::testing::Test {
protected:
    StFixedClock fClock{1700000000};
    WatchedApplication fApp;
    GDocument& fDocument = *fApp.GetDocument();
    GDataWorld& fWorld = *fApp.GetDataWorld();

    // Delivers what building the application left in the queue, so that none of it arrives in the
    // middle of a test.
    void SetUp() override { DeliverAllPendingMessages(); }

    // A modified document with one data set, a second page, named after a file in the folder.
    void MakeModifiedDocument(const std::string& folder) {
        // Only the file reference and the display name point at mine.ckdx; nothing is written
        // here. A test can therefore take the file's presence as proof that a save happened. The
        // modified flag is set last, so it is true whatever the changes before it did to it.
        GDataSet* set = fWorld.CreateDataSet(L"Mine");
        set->AddNewColumn(L"X", L"x", L"", false, true)->AppendValue(42);
        fDocument.InsertObject(fDocument.NewPage());
        fDocument.GetFileRef().SetPath(Wide(folder + "/mine.ckdx"), 0);
        fDocument.SetDisplayName(L"mine.ckdx");
        fDocument.SetModified(true);
    }
};

} // namespace

// All cases run on one document. Only "no" lets New replace it; a cancel, or a save that was
// wanted and failed, must leave it exactly as it was.
TEST_F(DocumentCommands, NewDocumentFollowsTheSaveAnswer) {
    struct SCase {
        const char* name;
        int answer;
        bool unwritable;
        bool replaced;
    };
    for (const SCase& c : {SCase{"cancel", kCancel, false, false}, SCase{"no", kNo, false, true},
                           SCase{"yes, failing save", kYes, true, false}}) {
        SCOPED_TRACE(c.name);
        const std::string folder = MakeTestFolder("new-document");
        // The cancel case leaves its "Mine" behind, so each case starts by emptying the data
        // world.
        fWorld.DeleteAllDataSets();
        MakeModifiedDocument(folder);
        // The document's whole text is the yardstick: if New is refused, writing it again must
        // give the same text, not just the same page count.
        const std::wstring before = WriteDocumentText(fDocument);
        StScriptMessageBoxes boxes({c.answer});
        // One empty path stands for a file dialog that was cancelled. It answers the save-as
        // dialog offered after the save into the folder has failed.
        StScriptFileChoosers choosers({L""});
        {
            // Lives only as long as this block, so the folder is writable again and the identity
            // restored before the checks below.
            std::unique_ptr<StUnwritableFolder> unwritable;
            if (c.unwritable)
                unwritable = std::make_unique<StUnwritableFolder>(folder);
            SendAppMessage(GApplicationBrain::kMsgAppFileNew, nullptr);
        }
        if (c.replaced) {
            EXPECT_EQ(fDocument.GetPageCount(), 1u);
            EXPECT_EQ(fWorld.GetChildCount(), 1u); // the default data set
            EXPECT_EQ(fWorld.GetDataSet(L"Mine"), nullptr);
            EXPECT_FALSE(fDocument.IsModified());
            EXPECT_TRUE(fDocument.IsNewDocument());
        } else {
            EXPECT_EQ(WriteDocumentText(fDocument), before);
            EXPECT_TRUE(fDocument.IsModified());
        }
        // One box asks whether to save and at least one more tells of the failure.
        if (c.unwritable) // the failure was reported
            EXPECT_GE(boxes.Requests().size(), 2u);
        // The file must be missing in every case: cancel and no do not save, and the failing save
        // may not leave a file behind.
        EXPECT_FALSE(::access((folder + "/mine.ckdx").c_str(), F_OK) == 0);
    }
}

// The steps build on each other with one document: it stays modified through the cancel and the
// failing save, is saved by the third step, and only then is asked about a running collection.
TEST_F(DocumentCommands, QuitStopsOnCancelAndOnAFailingSave) {
    const std::string folder = MakeTestFolder("quit");
    MakeModifiedDocument(folder);
    {
        StScriptMessageBoxes boxes({kCancel});
        EXPECT_FALSE(fDocument.OkToClose());
    }
    {
        StScriptMessageBoxes boxes({kYes});
        StScriptFileChoosers choosers({L""}); // the offered save-as dialog is cancelled
        StUnwritableFolder unwritable(folder);
        EXPECT_FALSE(fDocument.OkToClose());
    }
    EXPECT_TRUE(fDocument.IsModified());
    {
        // The same answer as before, but the folder is writable again, so the save goes through
        // and clears the modified flag.
        StScriptMessageBoxes boxes({kYes});
        EXPECT_TRUE(fDocument.OkToClose());
        EXPECT_FALSE(fDocument.IsModified());
    }
    // The document is unmodified by now, so no save question can appear and the single box counted
    // below must be the one about data collection.
    fApp.GetKDXBrainObject()->SetCollecting(true);
    {
        StScriptMessageBoxes boxes({kNo});
        EXPECT_FALSE(fDocument.OkToClose());
        ASSERT_EQ(boxes.Requests().size(), 1u);
        EXPECT_EQ(boxes.Requests()[0].message, L"Data collection is running. Stop it and quit?");
    }
    fApp.GetKDXBrainObject()->SetCollecting(false);
}

// Confirmed preferences tell everyone; a new number of undo levels empties both stacks, and the same
// number keeps them (a step undone just before can be redone).
TEST_F(DocumentCommands, ConfirmedPreferencesEmptyBothStacksOnlyForNewUndoLevels) {
    // Each row starts from this number and the test puts it back at the end, so "levels" means no
    // change and "levels + 1" a new number in every row.
    const int32_t levels = fApp.GetPreferences()->m_nUndoLevels;
    const struct {
        bool confirm;
        int32_t levels;
        bool emptied;
    } rows[] = {{false, levels + 1, false}, {true, levels, false}, {true, levels + 1, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.confirm) + " " + std::to_string(row.levels));
        fApp.GetPreferences()->m_nUndoLevels = levels;
        fApp.fRouted.clear();
        fApp.ClearUndoAndRedo();
        // Two steps recorded and one undone leave one step on each stack. That way the checks can
        // tell both stacks kept (1 and 1) from both emptied (0 and 0).
        fApp.RecordComboUndo(L"Step", false, false);
        fApp.RecordComboUndo(L"Step", false, false);
        fApp.DoAppUndo();
        // Plays the person at the dialog: it edits the record only in the preferences dialog and
        // only in a confirming row, and its return value is the OK or Cancel.
        StScriptDialogs dialogs([&row](const std::string& name, std::any record) {
            if (name == "OSPrefsDialog" && row.confirm)
                std::any_cast<GPreferences*>(record)->SetUndoLevels(row.levels);
            return row.confirm;
        });
        SendAppMessage(GApplicationBrain::kMsgAppPreferences, nullptr);
        EXPECT_EQ(fApp.GetUndoCount(), row.emptied ? 0u : 1u);
        EXPECT_EQ(fApp.GetRedoCount(), row.emptied ? 0u : 1u);
        // Message 196 must go out for each confirmation, even one that leaves the number of levels
        // alone, and not after a cancel.
        EXPECT_EQ(fApp.Routed(196), row.confirm);
    }
    fApp.GetPreferences()->m_nUndoLevels = levels;
}

// Graphs draw, and new columns are coloured, by the preferences as the dialog left them.
TEST_F(DocumentCommands, ConfirmedPreferencesReachTheGraphsAndColumnColours) {
    GPreferences* prefs = fApp.GetPreferences();
    // Taken before any dialog runs. The second pass sets m_bColorFamilySame back to true and must
    // give this colour again, so the test counts on that preference being true at the start.
    const GXColor familyColor = GetColumnColorForIndex(1, 1);
    // The order matters: the first pass moves away from the starting colours and the second
    // returns to them.
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        StScriptDialogs dialogs([on](const std::string&, std::any record) {
            GPreferences* edited = std::any_cast<GPreferences*>(record);
            edited->m_bThickGraphLines = on;
            edited->m_bGraphRainbowAsStrip = on;
            // Runs against the other two settings. With on true, family colouring is off and
            // columns 1 and 2 of data set 1 share one colour; with on false they differ.
            edited->m_bColorFamilySame = !on;
            return true;
        });
        SendAppMessage(GApplicationBrain::kMsgAppPreferences, nullptr);
        EXPECT_EQ(GetGraphDrawingPrefs().m_thickGraphLines, on);
        EXPECT_EQ(GetGraphDrawingPrefs().m_rainbowAsStrip, on);
        EXPECT_EQ(GetColorFamilySame(), !on);
        // One colour for each data set: a data set's second and third columns look alike.
        EXPECT_EQ(AreColorsEqual(GetColumnColorForIndex(1, 1), GetColumnColorForIndex(1, 2)), on);
        EXPECT_EQ(AreColorsEqual(GetColumnColorForIndex(1, 1), familyColor), !on);
    }
    EXPECT_TRUE(prefs->m_bColorFamilySame);
}

// Sends the document its messages directly and reads the replies. The steps share one document, so
// the name and path set early on still hold for the later ones.
TEST_F(DocumentCommands, MessagesOfTheDocument) {
    StScriptMessageBoxes boxes;
    // The reply is a truth value in which 0 means unmodified and -1 modified.
    EXPECT_EQ(fDocument.Message(kMsgDocIsModified, nullptr), 0);
    fDocument.Message(kMsgDocSetModified, nullptr);
    EXPECT_EQ(fDocument.Message(kMsgDocIsModified, nullptr), -1);
    fDocument.Message(kMsgDocClearModified, nullptr);
    EXPECT_EQ(fDocument.Message(kMsgDocIsModified, nullptr), 0);

    // These messages write their answer through the data pointer, so without one they must reply
    // -1.
    for (int32_t id : {kMsgDocGetFilePath, kMsgDocGetFileName, kMsgDocGetFileRef})
        EXPECT_EQ(fDocument.Message(id, nullptr), -1) << id;
    std::wstring name = L"Lab 3";
    fDocument.Message(kMsgDocSetDisplayName, &name);
    EXPECT_EQ(fDocument.GetDisplayName(), L"Lab 3");
    fDocument.GetFileRef().SetPath(L"/somewhere/lab3.ckdx", 0);
    fDocument.Message(kMsgDocSetDisplayName, nullptr);
    std::wstring path;
    // With a place for the answer the reply is 0. For /somewhere/lab3.ckdx the path handed back
    // must not contain the file's own name.
    EXPECT_EQ(fDocument.Message(kMsgDocGetFilePath, &path), 0);
    EXPECT_EQ(path.find(L"lab3"), std::wstring::npos);

    // Save of an untitled document runs save as; cancelled, nothing is written.
    StScriptFileChoosers choosers({L"", L""});
    // An empty display name is enough to make the document untitled: the file reference still
    // holds a path, yet save has to ask for one.
    fDocument.SetDisplayName(L"");
    fDocument.Message(kMsgDocSave, nullptr);
    EXPECT_EQ(choosers.Requests().size(), 1u);
    // Counted beforehand because the same scripted boxes serve the whole test; the check is on the
    // one box that stationery adds.
    const size_t boxesBefore = boxes.Requests().size();
    fDocument.Message(kMsgDocSaveStationery, nullptr);
    EXPECT_EQ(boxes.Requests().size(), boxesBefore + 1); // only the first box
    EXPECT_EQ(choosers.Requests().size(), 2u);

    // Toggling the graph-match button twice comes back to the start.
    const bool shown = fDocument.GetShowGraphMatchOnToolbar();
    fDocument.Message(kMsgDocToggleGraphMatchButton, nullptr);
    fDocument.Message(kMsgDocToggleGraphMatchButton, nullptr);
    EXPECT_EQ(fDocument.GetShowGraphMatchOnToolbar(), shown);

    GPage* page = nullptr;
    // The message fills in a page pointer, so it is given the address of one.
    fDocument.Message(kMsgDocGetCurrentPage, &page);
    EXPECT_EQ(page, fDocument.GetCurrentPage());
}

TEST_F(DocumentCommands, ConstantsKeepUniqueNamesAndIncrements) {
    GDocument& d = fDocument;
    // A new document already has one constant, and it cannot be edited. The constants added below
    // come after it.
    EXPECT_EQ(d.GetMathConstants().size(), 1u);
    EXPECT_FALSE(d.GetMathConstants()[0].editable);
    EXPECT_EQ(d.AddMathConstant(L"d", 1, 1, L""), L"d");
    EXPECT_EQ(d.AddMathConstant(L"d", 2, 1, L""), L"d1");
    // The number is appended to the last name tried, not to the one asked for: "d" is taken, "d1"
    // is taken too, and adding 2 to that gives "d12", not "d2".
    EXPECT_EQ(d.AddMathConstant(L"d", 3, 1, L""), L"d12");
    struct {
        double increment;
        double stored;
    } const increments[] = {{0, 1}, {0.5, 0.5}};
    // An increment of 0 would never move the value, so it is stored as 1; 0.5 is stored as given.
    for (const auto& c : increments) {
        d.SetMathConstantValue(L"d1", 7, c.increment, L"m");
        SMathConstant record;
        ASSERT_TRUE(d.GetMathConstant(L"d1", &record));
        EXPECT_EQ(record.value, 7);
        EXPECT_EQ(record.increment, c.stored);
    }

    // The editor: cancelled changes nothing; confirmed records one step and announces the list before.
    for (const bool confirm : {false, true}) {
        // The records of earlier steps are cleared here, and the modified flag and both undo
        // stacks just below, so that what is counted afterwards comes from this one pass through
        // the editor.
        fApp.fRouted.clear();
        StScriptDialogs dialogs([confirm](const std::string&, std::any record) {
            // Changes the last constant, d12, from 3 to 99 even when the dialog is then cancelled.
            // The 3 found after a cancel shows that the edited list does not reach the document
            // without a confirmation. The cancelled pass has to come first, while the value is
            // still 3.
            std::any_cast<SMathConstantList*>(record)->back().value = 99;
            return confirm;
        });
        d.SetModified(false);
        fApp.ClearUndoAndRedo();
        d.Message(kMsgDocEditMathConstants, nullptr);
        EXPECT_EQ(fApp.GetUndoCount(), confirm ? 1u : 0u);
        EXPECT_EQ(d.GetMathConstants().back().value, confirm ? 99 : 3);
        EXPECT_EQ(d.IsModified(), confirm);
        EXPECT_EQ(fApp.Routed(kMsgDocConstantsChanged), confirm);
    }
}

TEST_F(DocumentCommands, FootersFollowThePreferences) {
    GPreferences& prefs = *fApp.GetPreferences();
    prefs.m_footerName = L"Ann";
    prefs.m_footerComment = L"Lab";
    for (int i = 0; i < 4; ++i)
        fDocument.InsertObject(fDocument.NewPage());
    // GetPage counts from zero while the footer counts from one, so index 2 appears as "(3)".
    GPage* third = fDocument.GetPage(2);
    SGPageDlgOptions options;
    options.m_title = L"Motion";
    third->SetPageOptions(options);
    // The first row turns every part on but the footer off, and gives an empty text. In the others
    // the name and the comment each bring two trailing spaces, and the file name is set off by two
    // more, which makes four between "Lab" and "Untitled".
    struct {
        bool show, title, number, date, file;
        const wchar_t* expected;
    } const cases[] = {
        {false, true, true, true, true, L""},
        {true, false, false, false, false, L"Ann  Lab  "},
        {true, true, false, false, false, L"Ann  Lab  Motion  "},
        {true, false, true, false, false, L"Ann  Lab  (3) "},
        {true, false, false, false, true, L"Ann  Lab    Untitled"},
    };
    for (const auto& c : cases) {
        prefs.m_bShowFooter = c.show;
        prefs.m_bShowFooterPageTitle = c.title;
        prefs.m_bShowFooterPageNumber = c.number;
        prefs.m_bShowFooterDate = c.date;
        prefs.m_bShowFooterFileName = c.file;
        EXPECT_EQ(fApp.GetFooterString(third), c.expected);
    }
    // The last row left the file name on and the page number off. Both are turned round, so that
    // the number is the only optional part left.
    prefs.m_bShowFooterFileName = false;
    prefs.m_bShowFooterPageNumber = true;
    // Takes the number to print itself, not a page index: 7 appears as "(7)".
    EXPECT_EQ(fApp.GetNumberedFooterString(7), L"Ann  Lab  (7) ");
}

namespace {

// A main window that records the print jobs it is asked for.
class PrintRecordingWindow : public LXWindowServices {
public:
    // The callback runs inside PrintPages, so a test can look at the application's state in the
    // middle of a print job, which is gone once the command returns.
    explicit PrintRecordingWindow(std::function<void()> onPrintPages)
        : fOnPrintPages(std::move(onPrintPages)) {}
    // From here on the answers describe an idle window: no dialog open, nothing being tracked or
    // printed, drawing at rest.
    GRect GetWindowRect() const override { return GRect(); }
    bool IsMaximized() const override { return false; }
    GIntRect GetScreenRect() const override { return GIntRect(0, 0, 1000, 800); }
    void Maximize() override {}
    void Resize(int32_t, int32_t) override {}
    void Move(int32_t, int32_t) override {}
    bool SetCursorType(uint32_t) override { return true; }
    bool IsTrackingMouse() const override { return false; }
    bool HasDrawRested() const override { return true; }
    int32_t GetModalDialogCount() const override { return 0; }
    bool IsPrinting() const override { return false; }
    void QuitMainLoop() override {}
    void PrintPages() override { fOnPrintPages(); }
    // Keeps the IDs of the latest job only; a second call replaces them.
    void PrintGraphs(const std::vector<uint32_t>& graphIDs) override { printedGraphs = graphIDs; }
    std::vector<uint32_t> printedGraphs;

private:
    std::function<void()> fOnPrintPages;
};

} // namespace

TEST_F(DocumentCommands, PrintCommands) {
    GPreferences& prefs = *fApp.GetPreferences();
    // Large text is switched on so that the test can see it go off for the job and come back
    // afterwards.
    prefs.SetLargeText(true);
    // Starts as true, the value that fails the check below, so the test passes only if the
    // callback really ran with large text off.
    bool largeTextWhilePrinting = true;
    int pagesJobs = 0;
    PrintRecordingWindow window([&] {
        ++pagesJobs;
        largeTextWhilePrinting = prefs.GetLargeText();
    });
    // The recording window is a local object and the window services are shared, so the previous
    // ones are put back before this test ends. Otherwise a pointer to a destroyed window would
    // remain.
    LXWindowServices* before = GetWindowServices();
    SetWindowServices(&window);
    // Confirms every dialog but edits only the print options, so the changed footer name must have
    // come from that dialog.
    StScriptDialogs dialogs([&](const std::string& name, std::any record) {
        if (name == "OSPrintOptionsDialog")
            std::any_cast<SPrintOptions*>(record)->footerName = L"Changed";
        return true;
    });
    fDocument.Message(kMsgDocPrint, nullptr);
    EXPECT_EQ(pagesJobs, 1);
    EXPECT_FALSE(largeTextWhilePrinting);
    EXPECT_TRUE(prefs.GetLargeText());
    fDocument.Message(kMsgDocPrintGraph, nullptr);
    EXPECT_EQ(window.printedGraphs, fDocument.GetCurrentPage()->GetSelectedGraphIDs(true));
    EXPECT_TRUE(fDocument.OnFilePrintOptions());
    EXPECT_EQ(prefs.m_footerName, L"Changed");
    SetWindowServices(before);
    prefs.SetLargeText(false);
}

TEST_F(DocumentCommands, ImportingAnotherDocumentAddsItsDataUnderNewNames) {
    const std::string fixture = FixturePath("documents/import_run.ckdx");
    const std::string folder = MakeTestFolder("import");
    const std::string zipped = folder + "/import_run.ckdx";
    {
        // The same document, compressed.
        const std::string bytes = ReadTestFile(fixture);
        // Mode "wb1" writes gzip at the fastest level. The import has to recognise the compressed
        // form by itself, as both files carry the same extension.
        gzFile file = gzopen(zipped.c_str(), "wb1");
        ASSERT_NE(file, nullptr);
        gzwrite(file, bytes.data(), static_cast<unsigned>(bytes.size()));
        gzclose(file);
    }
    // Takes the name "Run 1" in advance, so that the first import must find another one and the
    // second a third.
    fWorld.CreateDataSet(L"Run 1");
    std::vector<std::wstring> names;
    for (const std::string& path : {fixture, zipped}) {
        SCOPED_TRACE(path);
        fApp.fRouted.clear();
        const GFileRef file(Wide(path));
        const SImportResult result = fDocument.OnFileImportDatrionPro(2, &file, 0, true, true);
        ASSERT_EQ(result.dataSetIDs.size(), 1u);
        auto* set = dynamic_cast<GDataSet*>(GetObjectByID(result.dataSetIDs[0]));
        ASSERT_NE(set, nullptr);
        // Collected over both passes, because the two imports must also differ from each other.
        names.push_back(set->GetName());
        // The base column is the imported Time column under the ID it has now.
        const std::vector<uint32_t> columns = set->GetColumnIDs(true);
        ASSERT_FALSE(columns.empty());
        EXPECT_EQ(result.baseColumnID, columns[0]);
        EXPECT_TRUE(fApp.Routed(85));
        // The calculated column's work may still be queued after the import, so the queue is
        // emptied before its rows are counted.
        DeliverAllPendingMessages();
        // The calculated column is computed afresh from the imported cells.
        const GColumn* derived = GetColumnFromID(columns.back());
        ASSERT_NE(derived, nullptr);
        EXPECT_EQ(derived->GetNumRows(), GetColumnFromID(columns[0])->GetNumRows());
    }
    // One undo step for each of the two imports.
    EXPECT_EQ(fApp.GetUndoCount(), 2u);
    // "Run 1" and the two imported data sets.
    EXPECT_EQ(fWorld.GetChildCount(), 3u);
    EXPECT_NE(names[0], L"Run 1");
    EXPECT_NE(names[0], names[1]);

    // A file holding only an FFT data set adds nothing and announces nothing.
    fApp.fRouted.clear();
    const GFileRef fftOnly(Wide(FixturePath("documents/fft_only.ckdx")));
    const SImportResult none = fDocument.OnFileImportDatrionPro(2, &fftOnly, 0, false, true);
    EXPECT_TRUE(none.dataSetIDs.empty());
    EXPECT_EQ(none.baseColumnID, 0u);
    EXPECT_FALSE(fApp.Routed(85));
    EXPECT_EQ(fWorld.GetChildCount(), 3u);

    // A missing file asks for one; cancelled, nothing is recorded.
    StScriptFileChoosers choosers({L""});
    const GFileRef missing(Wide(folder + "/missing.ckdx"));
    EXPECT_TRUE(fDocument.OnFileImportDatrionPro(2, &missing, 0, true, true).dataSetIDs.empty());
    // The dialog was offered once, and the undo count is still 2 from the imports above.
    EXPECT_EQ(choosers.Requests().size(), 1u);
    EXPECT_EQ(fApp.GetUndoCount(), 2u);
}

// A damaged document is reported as the open command reports it; what was read whole before the
// damage stays, the element it cut is dropped.
TEST_F(DocumentCommands, ImportingADamagedDocumentSaysSoAndKeepsNoElementReadInPart) {
    // The damaged files are cut from a good one, so each case differs from it in a single place.
    const std::string whole = ReadTestFile(FixturePath("documents/import_run.ckdx"));
    const std::string folder = MakeTestFolder("import-damaged");
    const size_t setStart = whole.find("  <DataSet>");
    // The 11 is the length of the closing tag with its line end, so setEnd is the first byte after
    // the data set.
    const size_t setEnd = whole.find("</DataSet>\n") + 11;
    // Goes to the middle of the data set and on to the start of the next line, so the cut falls
    // between two lines and not within one.
    const size_t inSet = whole.find('\n', (setStart + setEnd) / 2) + 1;
    // These checks also catch a fixture without the expected tag: a failed search gives the
    // largest size_t, which cannot be less than inSet.
    ASSERT_LT(setStart, inSet);
    ASSERT_LT(inSet, setEnd);
    std::string badTag = whole;
    // The inserted tag has a long name and no closing bracket. The bytes after it are undamaged,
    // yet the data set around it must still be dropped.
    badTag.insert(inSet, "<" + std::string(60, 'A') + "\n");
    struct Case {
        const char* name;
        std::string bytes;
        size_t dataSets;
        bool reported;
    } const cases[] = {
        {"whole", whole, 1, false},
        {"cut in the data set", whole.substr(0, inSet), 0, true},
        {"cut after the data set", whole.substr(0, setEnd), 1, true},
        {"a damaged tag in the data set", badTag, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = WriteTestFile(folder + "/run.ckdx", c.bytes);
        // Data sets from earlier cases stay in the world, so only the increase is compared.
        const size_t setsBefore = fWorld.GetChildCount();
        // Throws away reports from before, so that those counted below belong to this import.
        TakeDamageReports();
        StScriptMessageBoxes boxes;
        const GFileRef file(Wide(path));
        const SImportResult result = fDocument.OnFileImportDatrionPro(0, &file, 0, false, true);
        EXPECT_EQ(result.dataSetIDs.size(), c.dataSets);
        EXPECT_EQ(fWorld.GetChildCount(), setsBefore + c.dataSets);
        EXPECT_EQ(TakeDamageReports().size(), c.reported ? 1u : 0u);
        ASSERT_EQ(boxes.Requests().size(), c.reported ? 1u : 0u);
        if (c.reported) {
            EXPECT_EQ(boxes.Requests()[0].kind, EMessageBoxKind::kMessage);
            EXPECT_NE(boxes.Requests()[0].message.find(Wide(path)), std::wstring::npos);
        }
        DeliverAllPendingMessages();
    }
}

namespace {

// A source that uses the named constants and notes how the constants were renumbered.
class ConstantUser : public GDataSource {
public:
    // Stands in for a calculated column: it claims to use exactly the names in the list, without
    // an equation to parse.
    ConstantUser(GStdObject* parent, std::vector<std::wstring> used)
        : GDataSource(kTypeSourceCalcColumn, parent), fUsed(std::move(used)) {}
    int32_t Message(int32_t messageID, void* data) override {
        if (messageID == kMsgConstantInUse) {
            // Sets the flag but never clears it. One query can pass through many sources, and a
            // source that does not use the constant must not undo another's yes.
            auto* query = static_cast<SConstantInUseQuery*>(data);
            if (std::find(fUsed.begin(), fUsed.end(), query->m_name) != fUsed.end())
                query->m_bUsed = true;
            return 0;
        }
        if (messageID == kMsgConstantsRenumbered) {
            // Copies the list, as the sender's vector need not outlive the message.
            fRenumberings.push_back(*static_cast<std::vector<int32_t>*>(data));
            return 0;
        }
        return GDataSource::Message(messageID, data);
    }
    std::vector<std::wstring> fUsed;
    // One entry for each announcement, so an empty vector means that no renumbering was sent.
    std::vector<std::vector<int32_t>> fRenumberings;
};

} // namespace

// Only names such as d1 and d3 are up for pruning; other constants stay, used or not. Once
// something has been removed, the remaining distances are numbered again from d1.
TEST_F(DocumentCommands, UnusedPhotogateConstantsArePrunedAndTheRestRenamed) {
    struct SCase {
        const char* name;
        std::vector<std::wstring> constants; // after pi
        std::vector<std::wstring> used;
        std::vector<std::wstring> kept; // pi first
        // Each list gives, for every place in the new list, the place that constant had before.
        // From pi, d1, d2 with d1 removed, place 0 came from 0 and place 1 from 2, so the list is
        // {0, 2}.
        std::vector<std::vector<int32_t>> renumberings;
    };
    // In "all used keep their names" the gap before d2 and d4 remains, since nothing was removed.
    // In "gaps close" removing d1 turns d3 into d1 and d4 into d2, while x keeps its name and its
    // place among them.
    const SCase cases[] = {
        {"unused first, used second", {L"d1", L"d2"}, {L"d2"}, {L"pi", L"d1"}, {{0, 2}}},
        {"everything used", {L"d1", L"g"}, {L"d1"}, {L"pi", L"d1", L"g"}, {}},
        {"other constants stay unasked", {L"g", L"d3", L"h"}, {}, {L"pi", L"g", L"h"}, {{0, 1, 3}}},
        {"all used keep their names", {L"d2", L"x", L"d4"}, {L"d2", L"d4"}, {L"pi", L"d2", L"x", L"d4"}, {}},
        {"gaps close",
         {L"d1", L"d3", L"x", L"d4"},
         {L"d3", L"d4"},
         {L"pi", L"d1", L"x", L"d2"},
         {{0, 2, 3, 4}}},
    };
    GSourceServer& server = *fApp.GetSourceServer();
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        SMathConstantList constants(1, fDocument.GetMathConstants().front());
        for (const std::wstring& name : c.constants) {
            constants.emplace_back();
            constants.back().name = name;
            // The value is the list's length after adding, so it marks the original position: the
            // first constant after pi gets 2, the next 3. This shows later whose value a renamed
            // constant carries.
            constants.back().value = static_cast<double>(constants.size());
        }
        fDocument.SetMathConstants(constants);
        fDocument.SetModified(false);
        fApp.ClearUndoAndRedo();
        auto* user = new ConstantUser(&server, c.used);
        ASSERT_TRUE(AddSource(&server, user));
        // The brain passes its request on to the document.
        SendMessageToID(kTypeKDXBrain, kMsgKDXPrunePhotogateConstants, nullptr);
        std::vector<std::wstring> kept;
        for (const SMathConstant& constant : fDocument.GetMathConstants())
            kept.push_back(constant.name);
        EXPECT_EQ(kept, c.kept);
        EXPECT_EQ(user->fRenumberings, c.renumberings);
        // Pruning is housekeeping: it neither marks the document as modified nor leaves a step to
        // undo.
        EXPECT_FALSE(fDocument.IsModified());
        EXPECT_EQ(fApp.GetUndoCount(), 0u);
        // Taken out of the server before it is deleted, so that the server does not keep a pointer
        // to it and the next case is not answered by this one's user.
        server.RemoveChildByID(user->GetID());
        delete user;
    }
    // A kept distance keeps its value under its new name.
    SMathConstant record;
    ASSERT_TRUE(fDocument.GetMathConstant(L"d1", &record));
    // From the last case: d1 had 2 and was removed, d3 had 3 and is now called d1. A 2 here would
    // mean that the name stayed with the wrong value.
    EXPECT_EQ(record.value, 3);

    // A name holding a photogate-distance name offers no units for editing.
    fDocument.AddMathConstant(L"d1", 0.05, 0.001, L"m");
    EXPECT_FALSE(fDocument.GetMathConstants().back().unitsEditable);
    fDocument.AddMathConstant(L"k", 1, 1, L"");
    EXPECT_TRUE(fDocument.GetMathConstants().back().unitsEditable);
}

// The same pruning as above, but with a real calculated column, whose equation has to follow the
// renaming.
TEST_F(DocumentCommands, CalculatedColumnsTellWhichConstantsTheyUseAndKeepTheirDistancesThroughPruning) {
    SMathConstantList constants(1, fDocument.GetMathConstants().front());
    for (const auto& [name, value] :
         {std::pair<const wchar_t*, double>{L"d1", 0.1}, {L"d2", 2.0}, {L"g", 9.8}}) {
        constants.emplace_back();
        constants.back().name = name;
        constants.back().value = value;
    }
    fDocument.SetMathConstants(constants);
    GDataSet* set = fWorld.CreateDataSet(L"Run 1");
    GColumn* time = set->AddNewColumn(L"Time", L"t", L"s", false, true);
    for (int i = 0; i < 4; ++i)
        time->AppendValue(i);
    GColumn* fall = set->NewColumnFromNames(L"Fall", L"y", L"m", L"d2*\"Time\"+g");
    ASSERT_NE(fall, nullptr);
    DeliverAllPendingMessages();
    SendMessageToID(fall->m_dataSourceID, 489, nullptr);
    const std::vector<double> rows = fall->GetValuesWithNANs();
    // With d2 = 2 and g = 9.8 the rows for times 0 to 3 are 2t + 9.8.
    ASSERT_EQ(rows, (std::vector<double>{9.8, 11.8, 13.8, 15.8}));

    // Asked through the application, as the document asks.
    auto isUsed = [](const wchar_t* name) {
        SConstantInUseQuery query;
        query.m_name = name;
        SendAppMessage(kMsgConstantInUse, &query);
        return query.m_bUsed;
    };
    EXPECT_TRUE(isUsed(L"d2"));
    EXPECT_TRUE(isUsed(L"g"));
    EXPECT_FALSE(isUsed(L"d1"));
    // A constant that exists but is not in the equation is unused, and "Time" is in the equation
    // but names a column, not a constant.
    EXPECT_FALSE(isUsed(L"pi"));
    EXPECT_FALSE(isUsed(L"Time"));

    // The unused distance goes; the used one takes the first distance name, and the column's
    // equation follows it with the same rows.
    SendMessageToID(kTypeKDXBrain, kMsgKDXPrunePhotogateConstants, nullptr);
    std::vector<std::wstring> kept;
    for (const SMathConstant& constant : fDocument.GetMathConstants())
        kept.push_back(constant.name);
    EXPECT_EQ(kept, (std::vector<std::wstring>{L"pi", L"d1", L"g"}));
    auto* source = dynamic_cast<GCalcColumnSource*>(GetObjectByID(fall->m_dataSourceID));
    ASSERT_NE(source, nullptr);
    // The name d1 now stands for the former d2 and its value 2. If it still meant the old 0.1, the
    // second row would be 9.9 instead of 11.8, which the comparison of rows below would show.
    EXPECT_EQ(source->GetEquationString(), L"d1*\"Time\"+g");
    EXPECT_TRUE(isUsed(L"d1"));
    EXPECT_FALSE(isUsed(L"d2"));
    SendMessageToID(fall->m_dataSourceID, 489, nullptr);
    EXPECT_EQ(fall->GetValuesWithNANs(), rows);
}

TEST_F(DocumentCommands, TheBrainDeliversTheQueuedMessagesWhenAsked) {
    PostAsyncMessageNoData(kTypeAppBrain, GApplicationBrain::kMsgAppDeleteAutoSave, "test", "post", 0);
    // Checked first, because the last expectation would also hold if the message had never been
    // queued.
    ASSERT_TRUE(IsMessageIdQueued(GApplicationBrain::kMsgAppDeleteAutoSave));
    GetKDXBrain(false)->OSDeliverPendingMessages();
    EXPECT_FALSE(IsMessageIdQueued(GApplicationBrain::kMsgAppDeleteAutoSave));
}

TEST_F(DocumentCommands, PrintingTableDataTakesTheSelectedTablesOrAll) {
    GPage& page = *fDocument.GetCurrentPage();
    // Removes the tables the page starts with, so that the counts below concern only those made
    // here. Each leaves the page before it is deleted.
    for (uint32_t id : page.GetObjectIDsOfType(kTypePageTable)) {
        GStdObject* table = page.FindChildByID(id);
        page.RemoveChildByID(id);
        delete table;
    }
    const std::wstring noData = GetStringByKey(L"IDSX_NO_DATA_FOR_TABLE");
    // Runs the print command with its own set of boxes, so each call counts from zero. The number
    // of "no data" messages equals the number of empty tables printed.
    auto printed = [&]() {
        StScriptMessageBoxes boxes;
        fDocument.Message(kMsgDocPrintTableData, nullptr);
        size_t count = 0;
        for (const SMessageBoxRequest& request : boxes.Requests())
            count += request.message == noData ? 1 : 0;
        EXPECT_EQ(count, boxes.Requests().size()); // the printer has a printable area
        return count;
    };
    EXPECT_EQ(printed(), 0u); // no table, no message
    std::vector<GUIObject*> tables;
    for (int i = 0; i < 3; ++i) {
        tables.push_back(dynamic_cast<GUIObject*>(CreateObjectOfType(kTypePageTable, &page)));
        ASSERT_NE(tables.back(), nullptr);
        page.InsertObject(tables.back());
    }
    // With nothing selected the command takes all tables, so any selection made by inserting them
    // has to go first.
    page.SelectAll(false);
    // Each table without data says so, in its own print job.
    EXPECT_EQ(printed(), 3u);
    // One selected table is enough to limit the job to the selection.
    tables[1]->SetSelected(true);
    EXPECT_EQ(printed(), 1u);
}

TEST_F(DocumentCommands, HandheldImportsNameTheirEventColumnAfterTheLatestRun) {
    GDataSet* latest = fWorld.CreateDataSet(L"Latest");
    latest->AddNewColumn(L"Volume", L"V", L"mL", false, true);
    // The event column's name is taken from the run marked as latest, here "Volume".
    latest->m_bLatest = true;
    GKDXBrain& brain = *fApp.GetKDXBrainObject();
    const GFileRef file(Wide(FixturePath("documents/import_run.ckdx")));
    struct SCase {
        int32_t mode;
        int32_t fileKind;
        const wchar_t* firstName;
        const wchar_t* shortName;
    };
    // Only the first row meets both conditions, events with entry and file kind 2. Its first
    // column becomes "Volume", and "Time", the name it has in the other rows, moves to the short
    // name in place of "C".
    const SCase cases[] = {
        {GCollectionRecord::kModeEventsWithEntry, 2, L"Volume", L"Time"},
        {GCollectionRecord::kModeEventsWithEntry, 1, L"Time", L"C"}, // not a handheld file
        {GCollectionRecord::kModeTime, 2, L"Time", L"C"},
        {GCollectionRecord::kModeSelectedEvents, 2, L"Time", L"C"}, // no column named as the event column
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.mode * 10 + c.fileKind);
        // Set before each import, since the import decides by the current mode whether to rename.
        brain.GetCollectionRecord().m_collectionMode = c.mode;
        const SImportResult result = fDocument.OnFileImportDatrionPro(c.fileKind, &file, 0, false, true);
        ASSERT_EQ(result.dataSetIDs.size(), 1u);
        auto* set = dynamic_cast<GDataSet*>(GetObjectByID(result.dataSetIDs[0]));
        const GColumn* first = set->GetColumn(set->GetColumnIDs(true).front());
        EXPECT_EQ(first->GetName(), c.firstName);
        EXPECT_EQ(first->m_shortName, c.shortName);
    }
    // In selected-events mode the column named as the event column is the one renamed.
    StReplaceKeyText eventName(L"IDSX_OMBRIX_EVENT_BASE_COLUMN_NAME", L"Gate");
    brain.GetCollectionRecord().m_collectionMode = GCollectionRecord::kModeSelectedEvents;
    const SImportResult result = fDocument.OnFileImportDatrionPro(2, &file, 0, false, true);
    ASSERT_EQ(result.dataSetIDs.size(), 1u);
    auto* set = dynamic_cast<GDataSet*>(GetObjectByID(result.dataSetIDs[0]));
    EXPECT_NE(set->GetColumnByName(L"Volume"), nullptr);
    // Both checks are needed: "Volume" has to appear in place of "Gate", not beside it.
    EXPECT_EQ(set->GetColumnByName(L"Gate"), nullptr);
    brain.GetCollectionRecord().m_collectionMode = GCollectionRecord::kModeTime;
}

// The flag lives in the brain's collection record and not in the document's pages or data, so New
// has to reset it separately.
TEST_F(DocumentCommands, NewDocumentClearsFastStart) {
    GKDXBrain& brain = *fApp.GetKDXBrainObject();
    brain.GetCollectionRecord().m_bKDXFastStart = true;
    // Ready in case New asks whether to save; a refusal to save still lets New go ahead.
    StScriptMessageBoxes boxes({kNo});
    SendAppMessage(GApplicationBrain::kMsgAppFileNew, nullptr);
    EXPECT_FALSE(brain.GetCollectionRecord().m_bKDXFastStart);
}
