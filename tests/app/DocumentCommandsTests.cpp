// New, Quit and Preferences with scripted answers; the document's command messages, constants,
// print commands and footers.
#include "DocumentOpenSaveTests.h"
#include "DocumentTestSupport.h"

#include "app/GApplicationBrain.h"
#include "app/GPreferences.h"
#include "app/SPrintOptions.h"
#include "collect/GKDXBrain.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "page/GPage.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <zlib.h>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kYes = -8;
constexpr int kNo = -9;
constexpr int kCancel = -6;

// A folder nobody may write into for the life of the scope (root's file-system identity becomes an
// ordinary user's meanwhile).
class StUnwritableFolder {
public:
    explicit StUnwritableFolder(const std::string& folder) : fFolder(folder) {
        ::chmod(fFolder.c_str(), 0555);
        if (::geteuid() == 0)
            fPreviousFsuid = ::setfsuid(65534);
    }
    ~StUnwritableFolder() {
        if (fPreviousFsuid >= 0)
            ::setfsuid(static_cast<uid_t>(fPreviousFsuid));
        ::chmod(fFolder.c_str(), 0755);
    }

private:
    std::string fFolder;
    int fPreviousFsuid = -1;
};

// The application, noting every message it routes to its objects.
class WatchedApplication : public GApplicationBrain {
public:
    bool Routed(int32_t messageID) const {
        return std::find(fRouted.begin(), fRouted.end(), messageID) != fRouted.end();
    }
    std::vector<int32_t> fRouted;

protected:
    int32_t DeliverToOwner(GStdObject* owner, int32_t messageID, void* data) override {
        fRouted.push_back(messageID);
        return GApplicationBrain::DeliverToOwner(owner, messageID, data);
    }
};

class DocumentCommands : public ::testing::Test {
protected:
    StFixedClock fClock{1700000000};
    WatchedApplication fApp;
    GDocument& fDocument = *fApp.GetDocument();
    GDataWorld& fWorld = *fApp.GetDataWorld();

    void SetUp() override { DeliverAllPendingMessages(); }

    // A modified document with one data set, a second page, named after a file in the folder.
    void MakeModifiedDocument(const std::string& folder) {
        GDataSet* set = fWorld.CreateDataSet(L"Mine");
        set->AddNewColumn(L"X", L"x", L"", false, true)->AppendValue(42);
        fDocument.InsertObject(fDocument.NewPage());
        fDocument.GetFileRef().SetPath(Wide(folder + "/mine.ckdx"), 0);
        fDocument.SetDisplayName(L"mine.ckdx");
        fDocument.SetModified(true);
    }
};

} // namespace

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
        fWorld.DeleteAllDataSets();
        MakeModifiedDocument(folder);
        const std::wstring before = WriteDocumentText(fDocument);
        StScriptMessageBoxes boxes({c.answer});
        StScriptFileChoosers choosers({L""});
        {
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
        if (c.unwritable) // the failure was reported
            EXPECT_GE(boxes.Requests().size(), 2u);
        EXPECT_FALSE(::access((folder + "/mine.ckdx").c_str(), F_OK) == 0);
    }
}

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
        StScriptMessageBoxes boxes({kYes});
        EXPECT_TRUE(fDocument.OkToClose());
        EXPECT_FALSE(fDocument.IsModified());
    }
    fApp.GetKDXBrainObject()->SetCollecting(true);
    {
        StScriptMessageBoxes boxes({kNo});
        EXPECT_FALSE(fDocument.OkToClose());
        ASSERT_EQ(boxes.Requests().size(), 1u);
        EXPECT_EQ(boxes.Requests()[0].message, L"Data collection is running. Stop it and quit?");
    }
    fApp.GetKDXBrainObject()->SetCollecting(false);
}

TEST_F(DocumentCommands, ConfirmedPreferencesEmptyBothStacksAndTellEveryone) {
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm);
        fApp.fRouted.clear();
        fApp.ClearUndoAndRedo();
        fApp.RecordComboUndo(L"Step", false, false);
        fApp.RecordComboUndo(L"Step", false, false);
        fApp.DoAppUndo();
        StScriptDialogs dialogs([confirm](const std::string& name, std::any record) {
            if (name == "OSRunPreferencesDialog" && confirm)
                std::any_cast<GPreferences*>(record)->SetUndoLevels(4);
            return confirm;
        });
        SendAppMessage(GApplicationBrain::kMsgAppPreferences, nullptr);
        EXPECT_EQ(fApp.GetUndoCount(), confirm ? 0u : 1u);
        EXPECT_EQ(fApp.GetRedoCount(), confirm ? 0u : 1u);
        EXPECT_EQ(fApp.Routed(196), confirm);
    }
}

TEST_F(DocumentCommands, MessagesOfTheDocument) {
    StScriptMessageBoxes boxes;
    EXPECT_EQ(fDocument.Message(kMsgDocIsModified, nullptr), 0);
    fDocument.Message(kMsgDocSetModified, nullptr);
    EXPECT_EQ(fDocument.Message(kMsgDocIsModified, nullptr), -1);
    fDocument.Message(kMsgDocClearModified, nullptr);
    EXPECT_EQ(fDocument.Message(kMsgDocIsModified, nullptr), 0);

    for (int32_t id : {kMsgDocGetFilePath, kMsgDocGetFileName, kMsgDocGetFileRef})
        EXPECT_EQ(fDocument.Message(id, nullptr), -1) << id;
    std::wstring name = L"Lab 3";
    fDocument.Message(kMsgDocSetDisplayName, &name);
    EXPECT_EQ(fDocument.GetDisplayName(), L"Lab 3");
    fDocument.GetFileRef().SetPath(L"/somewhere/lab3.ckdx", 0);
    fDocument.Message(kMsgDocSetDisplayName, nullptr);
    std::wstring path;
    EXPECT_EQ(fDocument.Message(kMsgDocGetFilePath, &path), 0);
    EXPECT_EQ(path.find(L"lab3"), std::wstring::npos);

    // Save of an untitled document runs save as; cancelled, nothing is written.
    StScriptFileChoosers choosers({L"", L""});
    fDocument.SetDisplayName(L"");
    fDocument.Message(kMsgDocSave, nullptr);
    EXPECT_EQ(choosers.Requests().size(), 1u);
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
    fDocument.Message(kMsgDocGetCurrentPage, &page);
    EXPECT_EQ(page, fDocument.GetCurrentPage());
}

TEST_F(DocumentCommands, ConstantsKeepUniqueNamesAndIncrements) {
    GDocument& d = fDocument;
    EXPECT_EQ(d.GetMathConstants().size(), 1u);
    EXPECT_FALSE(d.GetMathConstants()[0].editable);
    EXPECT_EQ(d.AddMathConstant(L"d", 1, 1, L""), L"d");
    EXPECT_EQ(d.AddMathConstant(L"d", 2, 1, L""), L"d1");
    EXPECT_EQ(d.AddMathConstant(L"d", 3, 1, L""), L"d12");
    struct {
        double increment;
        double stored;
    } const increments[] = {{0, 1}, {0.5, 0.5}};
    for (const auto& c : increments) {
        d.SetMathConstantValue(L"d1", 7, c.increment, L"m");
        SMathConstant record;
        ASSERT_TRUE(d.GetMathConstant(L"d1", &record));
        EXPECT_EQ(record.value, 7);
        EXPECT_EQ(record.increment, c.stored);
    }

    // The editor: cancelled changes nothing; confirmed records one step and announces the list before.
    for (const bool confirm : {false, true}) {
        fApp.fRouted.clear();
        StScriptDialogs dialogs([confirm](const std::string&, std::any record) {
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
    GPage* third = fDocument.GetPage(2);
    SGPageDlgOptions options;
    options.m_title = L"Motion";
    third->SetPageOptions(options);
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
    prefs.m_bShowFooterFileName = false;
    prefs.m_bShowFooterPageNumber = true;
    EXPECT_EQ(fApp.GetNumberedFooterString(7), L"Ann  Lab  (7) ");
}

TEST_F(DocumentCommands, PrintCommands) {
    GPreferences& prefs = *fApp.GetPreferences();
    prefs.SetLargeText(true);
    bool largeTextWhilePrinting = true;
    std::vector<uint32_t> printedGraphs;
    StScriptDialogs dialogs([&](const std::string& name, std::any record) {
        if (name == "OSOnFilePrint")
            largeTextWhilePrinting = prefs.GetLargeText();
        if (name == "OS_XPrintGraphs")
            printedGraphs = *std::any_cast<std::vector<uint32_t>*>(record);
        if (name == "OSEditPrintOptions")
            std::any_cast<SPrintOptions*>(record)->footerName = L"Changed";
        return true;
    });
    fDocument.Message(kMsgDocPrint, nullptr);
    EXPECT_FALSE(largeTextWhilePrinting);
    EXPECT_TRUE(prefs.GetLargeText());
    fDocument.Message(kMsgDocPrintGraph, nullptr);
    EXPECT_EQ(printedGraphs, fDocument.GetCurrentPage()->GetSelectedGraphIDs(true));
    EXPECT_TRUE(fDocument.OnFilePrintOptions());
    EXPECT_EQ(prefs.m_footerName, L"Changed");
    prefs.SetLargeText(false);
}

TEST_F(DocumentCommands, ImportingAnotherDocumentAddsItsDataUnderNewNames) {
    const std::string fixture = FixturePath("documents/import_run.ckdx");
    const std::string folder = MakeTestFolder("import");
    const std::string zipped = folder + "/import_run.ckdx";
    {
        // The same document, compressed.
        const std::string bytes = ReadTestFile(fixture);
        gzFile file = gzopen(zipped.c_str(), "wb1");
        ASSERT_NE(file, nullptr);
        gzwrite(file, bytes.data(), static_cast<unsigned>(bytes.size()));
        gzclose(file);
    }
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
        names.push_back(set->GetName());
        // The base column is the imported Time column under the ID it has now.
        const std::vector<uint32_t> columns = set->GetColumnIDs(true);
        ASSERT_FALSE(columns.empty());
        EXPECT_EQ(result.baseColumnID, columns[0]);
        EXPECT_TRUE(fApp.Routed(85));
        DeliverAllPendingMessages();
        // The calculated column is computed afresh from the imported cells.
        const GColumn* derived = GetColumnFromID(columns.back());
        ASSERT_NE(derived, nullptr);
        EXPECT_EQ(derived->GetNumRows(), GetColumnFromID(columns[0])->GetNumRows());
    }
    EXPECT_EQ(fApp.GetUndoCount(), 2u);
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
    EXPECT_EQ(choosers.Requests().size(), 1u);
    EXPECT_EQ(fApp.GetUndoCount(), 2u);
}
