// Opening a document whose read stops before its end: cancelled in the progress window, or refused
// because its rows pass the memory the read may fill. Neither leaves any part of the file: the rows read
// are given back, and the document before it comes back as it was; the start of a new document is a
// new untitled one. Only the refusal is reported, and neither as damage. Only a file that was read goes
// to the recent files.
#include "DocumentOpenSaveTests.h"
#include "ScriptedProgress.h"

#include "app/GApplicationBrain.h"
#include "app/GPreferences.h"
#include "core/GFileIO.h"
#include "core/GMemoryBudget.h"
#include "data/GDataWorld.h"

#include <filesystem>

namespace {

class DocumentOpenStopTest : public DocumentFilesTest {
protected:
    // The document with a long data set, saved under a name without the document extension, so
    // that the progress window expects the file's own length and redraws at each tenth of it.
    std::wstring SaveLongDocument(uint32_t rows) {
        FillDocument();
        AddData(rows);
        EXPECT_TRUE(SaveTo(PathOf("long.ckdx")));
        std::filesystem::rename(folder + "/long.ckdx", folder + "/long.dat");
        return PathOf("long.dat");
    }

    uint64_t RowsInTheDocument() const {
        uint64_t rows = 0;
        for (uint32_t id : app.world->GetColumnIDs())
            if (auto* column = dynamic_cast<GColumn*>(GetObjectByID(id)))
                rows += column->GetNumRows();
        return rows;
    }

    bool HasRunDataSets() const {
        for (uint32_t id : app.world->GetChildIDsOfType(kTypeDataSet))
            if (app.world->GetDataSetByID(id)->GetName().rfind(L"Run ", 0) == 0)
                return true;
        return false;
    }

    // A new untitled document, as after a damaged file, holding nothing of the file or of the
    // document before it. (A start-up document opened as new takes the default name.)
    void ExpectANewUntitledDocument(bool asNew = false) {
        if (!asNew)
            EXPECT_EQ(doc.GetDisplayName(), GetStringByKey(L"IDSX_BLANK"));
        EXPECT_TRUE(doc.GetFileRef().GetPathName().empty());
        EXPECT_EQ(doc.GetPageCount(), 1u);
        EXPECT_FALSE(doc.IsModified());
        EXPECT_FALSE(HasRunDataSets());
        EXPECT_EQ(RowsInTheDocument(), 0u);
        EXPECT_TRUE(doc.GetMathConstants().size() <= 1u) << "only pi";
    }
};

} // namespace

TEST_F(DocumentOpenStopTest, ACancelledOpenLeavesTheDocumentOrStartsANewOneWithoutAMessage) {
    const std::wstring path = SaveLongDocument(30000);
    for (bool asNew : {false, true}) {
        SCOPED_TRACE(asNew);
        const std::wstring before = WriteDocumentText(doc);
        SCancelScript script;
        // Drawn as it opens, at the first element, then at each tenth: the Cancel comes a tenth in.
        script.cancelAtRedraw = 3;
        auto previous = SetFileIOProgressMaker(
            [&script] { return std::unique_ptr<GFileIOProgress>(new ScriptedProgress(script)); });
        StScriptMessageBoxes boxes;
        EXPECT_TRUE(Open(path, asNew));
        SetFileIOProgressMaker(previous);
        EXPECT_TRUE(script.offered) << "the open offers a Cancel";
        EXPECT_EQ(script.redraws, 3) << "the read stopped at the Cancel";
        EXPECT_TRUE(boxes.Requests().empty()) << "a cancel is not reported, and is no damage";
        if (asNew)
            ExpectANewUntitledDocument(asNew);
        else
            EXPECT_EQ(WriteDocumentText(doc), before);
    }
}

TEST_F(DocumentOpenStopTest, AFileWhoseRowsPassTheMemoryLimitIsRefusedByName) {
    const uint32_t rows = 30000;
    const std::wstring path = SaveLongDocument(rows);
    const std::wstring before = WriteDocumentText(doc);
    {
        // Two columns of 30,000 rows take over 500 KB.
        const uint64_t previous = GMemoryBudget::SetReadLimitForTesting(256 * 1024);
        StScriptMessageBoxes boxes;
        EXPECT_TRUE(Open(path));
        GMemoryBudget::SetReadLimitForTesting(previous);
        ASSERT_EQ(boxes.Requests().size(), 1u);
        const std::wstring& message = boxes.Requests()[0].message;
        EXPECT_NE(message.find(path), std::wstring::npos) << WideToUTF8String(message);
        EXPECT_NE(message.find(L"memory"), std::wstring::npos) << WideToUTF8String(message);
        EXPECT_FALSE(AnyBoxContains(boxes, L"Damaged file"));
        EXPECT_EQ(WriteDocumentText(doc), before) << "the document stays";
    }
    // With the machine's own limit the same file opens whole.
    StScriptMessageBoxes boxes;
    EXPECT_TRUE(Open(path));
    EXPECT_TRUE(boxes.Requests().empty());
    EXPECT_EQ(doc.GetFileRef().GetPathName(), path);
    EXPECT_EQ(RowsInTheDocument(), 2u * 40 + 2u * rows);
}

// Open Recent offers the files that were read, as documents or by the text import: a file whose
// open was cancelled, refused for its size, found damaged, or not imported never comes first.
TEST_F(DocumentOpenStopTest, OnlyAFileThatWasReadGoesToTheRecentFiles) {
    const std::wstring longPath = SaveLongDocument(30000);
    const std::wstring whole = PathOf("whole.ckdx");
    ASSERT_TRUE(SaveTo(whole));
    const std::string wholeText = ReadTestFile(WideToUTF8String(whole));
    const std::wstring cut =
        Wide(WriteTestFile(folder + "/cut.ckdx", wholeText.substr(0, wholeText.size() / 2)));
    const std::wstring data = Wide(WriteTestFile(folder + "/data.txt", "Time\tPosition\n0\t1.5\n1\t2.5\n"));
    const std::wstring first = Wide(WriteTestFile(folder + "/first.txt", "Time\n1\n"));
    constexpr int kYes = -8;
    constexpr int kNo = -9;
    struct Case {
        const char* name;
        std::wstring path;
        int cancelAtRedraw;   // 0: no Cancel
        uint64_t memoryLimit; // 0: the machine's
        std::deque<int> answers;
        bool remembered;
    } const cases[] = {
        {"cancelled", longPath, 3, 0, {}, false},
        {"over the memory limit", longPath, 0, 256 * 1024, {}, false},
        {"damaged", cut, 0, 0, {}, false},
        {"no document, not imported", data, 0, 0, {kNo}, false},
        {"no document, imported as text", data, 0, 0, {kYes}, true},
        {"a whole document", whole, 0, 0, {}, true},
    };
    SetAppPrefsExist(true);
    GPreferences& prefs = *app.application.GetPreferences();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.SetModified(false);
        // Another file read before stands first.
        prefs.SetRecentFileNames({first});
        SCancelScript script;
        script.cancelAtRedraw = c.cancelAtRedraw;
        auto previous = SetFileIOProgressMaker(
            [&script] { return std::unique_ptr<GFileIOProgress>(new ScriptedProgress(script)); });
        const uint64_t machine =
            c.memoryLimit != 0 ? GMemoryBudget::SetReadLimitForTesting(c.memoryLimit) : 0;
        StScriptMessageBoxes boxes(c.answers);
        TakeDamageReports();
        EXPECT_TRUE(Open(c.path, false, true));
        if (c.memoryLimit != 0)
            GMemoryBudget::SetReadLimitForTesting(machine);
        SetFileIOProgressMaker(previous);
        const std::vector<std::wstring> expected =
            c.remembered ? std::vector<std::wstring>{c.path, first} : std::vector<std::wstring>{first};
        EXPECT_EQ(prefs.GetRecentFileNames(), expected);
    }
    TakeDamageReports();
    SetAppPrefsExist(false);
}

// An open that stops gives back the document it was to replace, from that document's file, under
// its name and unmodified: after a Cancel without a word, after a refusal with its message. The
// file that was not read goes neither to the recent files nor into the document.
TEST_F(DocumentOpenStopTest, AStoppedOpenGivesBackThePreviousDocumentAsItWas) {
    const std::wstring longPath = SaveLongDocument(30000);
    app.world->DeleteAllDataSets();
    AddData(7);
    const std::wstring previousPath = PathOf("previous.ckdx");
    ASSERT_TRUE(SaveTo(previousPath));
    constexpr int kNo = -9;
    struct Case {
        const char* name;
        int cancelAtRedraw;   // 0: no Cancel
        uint64_t memoryLimit; // 0: the machine's
        bool unsavedChange;   // a change made since the save, given up at the save question
        bool stationery;
        size_t boxes;
    } const cases[] = {
        {"cancelled", 3, 0, false, false, 0},
        {"cancelled after a change given up", 3, 0, true, false, 1},
        {"cancelled, stationery", 3, 0, false, true, 0},
        {"over the memory limit", 0, 256 * 1024, false, false, 1},
    };
    SetAppPrefsExist(true);
    GPreferences& prefs = *app.application.GetPreferences();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.SetModified(false); // the change of the case before is given up
        ASSERT_TRUE(Open(previousPath));
        doc.SetStationery(c.stationery);
        if (c.unsavedChange) {
            AddData(3);
            doc.SetModified(true);
        }
        prefs.SetRecentFileNames({previousPath});
        SCancelScript script;
        script.cancelAtRedraw = c.cancelAtRedraw;
        // The user presses Cancel in the window of the long file only.
        int windows = 0;
        auto previous = SetFileIOProgressMaker([&script, &windows] {
            return ++windows == 1 ? std::unique_ptr<GFileIOProgress>(new ScriptedProgress(script))
                                  : std::unique_ptr<GFileIOProgress>(new QuietProgress);
        });
        const uint64_t machine =
            c.memoryLimit != 0 ? GMemoryBudget::SetReadLimitForTesting(c.memoryLimit) : 0;
        StScriptMessageBoxes boxes({kNo});
        EXPECT_TRUE(Open(longPath, false, true));
        if (c.memoryLimit != 0)
            GMemoryBudget::SetReadLimitForTesting(machine);
        SetFileIOProgressMaker(previous);
        EXPECT_EQ(boxes.Requests().size(), c.boxes);

        EXPECT_EQ(doc.GetFileRef().GetPathName(), previousPath);
        EXPECT_EQ(doc.GetDisplayName(), L"previous.ckdx");
        EXPECT_EQ(doc.IsStationery(), c.stationery);
        EXPECT_EQ(doc.IsModified(), c.unsavedChange) << "a change not saved is still not saved";
        EXPECT_EQ(RowsInTheDocument(), 2u * 7 + (c.unsavedChange ? 2u * 3 : 0u)) << "nothing of the long one";
        EXPECT_EQ(prefs.GetRecentFileNames(), std::vector<std::wstring>{previousPath});
    }
    // The start of a new document that stops is a new document still.
    SCancelScript script;
    script.cancelAtRedraw = 3;
    auto previous = SetFileIOProgressMaker(
        [&script] { return std::unique_ptr<GFileIOProgress>(new ScriptedProgress(script)); });
    EXPECT_TRUE(Open(longPath, true));
    SetFileIOProgressMaker(previous);
    ExpectANewUntitledDocument(true);
    SetAppPrefsExist(false);
}
