// Around a text import: its undo step, refused and packed files, the memory limit and a Cancel.
#include "ScriptedProgress.h"
#include "TestDataHost.h"
#include "TextImportTestSupport.h"

#include "core/GFileChooser.h"
#include "core/GFileIO.h"
#include "core/GFileRef.h"
#include "core/GMemoryBudget.h"
#include "core/GMessenger.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSServices.h"
#include "data/GDataWorld.h"
#include "data/GSourceServer.h"
#include "data/GTextImportSource.h"
#include "data/STextImportRequest.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>

using namespace textimporttest;

namespace {

TEST_F(TextImportTest, AnImportIsOneUndoStepAndTellsTheApplication) {
    const std::string folder = MakeTestFolder("menu_import");
    const std::string path = WriteTestFile(folder + "/chosen.csv", "A\n1\n");
    auto previous = SetFileChooserResponder([&](const SFileChooserRequest&) {
        SFileChooserAnswer answer;
        answer.response = -5;
        answer.path = Wide(path);
        return answer;
    });
    EXPECT_EQ(fServer.Message(kMsgImportCSVFile, nullptr), 0);
    SetFileChooserResponder(previous);
    EXPECT_EQ(fHost.undoNames, std::vector<std::wstring>{GetStringByKey(L"IDSX_FILEIMPORTTEXT")});
    for (int32_t message : {117, 85, 174, 118, 11})
        EXPECT_NE(std::find(fApp.messages.begin(), fApp.messages.end(), message), fApp.messages.end())
            << message;

    // A request that names its file (opening a file that is no document) records no step.
    Import(path, kMsgImportTextFile);
    EXPECT_EQ(fHost.undoNames.size(), 1u);
}

TEST_F(TextImportTest, RefusedAndMissingFiles) {
    std::vector<std::wstring> shown;
    auto previous = SetMessageBoxResponder([&](const SMessageBoxRequest& request) {
        shown.push_back(request.message);
        return 0;
    });
    const std::string folder = MakeTestFolder("refused");
    int32_t answer = 0;
    EXPECT_TRUE(Import(WriteTestFile(folder + "/old.kdx", "1\t2\n"), kMsgImportTextFile, &answer).empty());
    EXPECT_EQ(answer, -1);
    EXPECT_EQ(shown, std::vector<std::wstring>{GetStringByKey(L"IDSX_ERROR_IMPORTING_KDX")});
    EXPECT_EQ(Import(WriteTestFile(folder + "/OLD.KDX", "a\tb\n"), kMsgImportTextFile).size(), 1u)
        << "only the exact extension is refused";
    // A missing file (a name typed into the chooser) is told by its name and changes nothing: the
    // empty data set a new document starts with stays.
    GDataSet* start = fWorld.CreateDataSet(L"");
    ASSERT_NE(start, nullptr);
    start->m_bAutoCreated = true;
    for (const auto& [name, message] : {std::pair<std::string, int32_t>{"missing.txt", kMsgImportTextFile},
                                        {"missing.csv", kMsgImportCSVFile}}) {
        shown.clear();
        EXPECT_TRUE(Import(folder + "/" + name, message, &answer).empty()) << name;
        EXPECT_EQ(answer, -1) << name;
        EXPECT_EQ(shown, std::vector<std::wstring>{L"The file " + Wide(name) + L" could not be found."});
        EXPECT_NE(fWorld.GetDataSetByID(start->GetID()), nullptr) << name;
    }
    fWorld.DeleteAllDataSets();
    // A file too large to hold is refused with a message before anything is read (a sparse file).
    const std::string large = WriteTestFile(folder + "/large.txt", "1\t2\n");
    std::filesystem::resize_file(large, kMaxImportFileBytes + 1);
    shown.clear();
    EXPECT_TRUE(Import(large, kMsgImportTextFile, &answer).empty());
    EXPECT_EQ(answer, -1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find(L"large.txt"), std::wstring::npos) << shown[0];
    // A cancelled chooser changes nothing.
    auto chooser = SetFileChooserResponder([](const SFileChooserRequest&) { return SFileChooserAnswer(); });
    EXPECT_EQ(fServer.Message(kMsgImportTextFile, nullptr), -1);
    SetFileChooserResponder(chooser);
    SetMessageBoxResponder(previous);
    EXPECT_TRUE(fHost.undoNames.empty());
}

// A packed file unpacks as it is read, so its size says nothing of its text: the characters are
// counted as they come and a text over the limit is refused whole.
TEST(TextImportReadTest, PackedFilesAreCountedAsTheyUnpack) {
    const std::string folder = MakeTestFolder("packed");
    std::string rows;
    for (int i = 0; i < 5000; ++i)
        rows += std::to_string(i % 10) + "\t2\n";
    const std::string packed = folder + "/rows.txt";
    gzFile out = gzopen(packed.c_str(), "wb9");
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(gzwrite(out, rows.data(), static_cast<unsigned>(rows.size())), static_cast<int>(rows.size()));
    gzclose(out);
    ASSERT_LT(std::filesystem::file_size(packed), rows.size() / 4) << "the fixture must be packed";
    const std::string plain = WriteTestFile(folder + "/plain.txt", rows);
    auto wide = [](const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); };
    for (const std::string& path : {packed, plain}) {
        SCOPED_TRACE(path);
        GFileRef file;
        file.SetPathName(wide(path));
        std::wstring text = L"left over";
        EXPECT_EQ(ReadImportText(file, text, rows.size() - 1), EImportRead::kTooLarge);
        EXPECT_TRUE(text.empty());
        EXPECT_EQ(ReadImportText(file, text, rows.size()), EImportRead::kRead);
        EXPECT_EQ(text, wide(rows));
    }
    GFileRef missing;
    missing.SetPathName(wide(folder + "/missing.txt"));
    std::wstring text;
    EXPECT_EQ(ReadImportText(missing, text, 100), EImportRead::kUnreadable);
}

// The user presses Cancel in the import's progress window as soon as it is offered.
class CancellingProgress : public QuietProgress {
public:
    explicit CancellingProgress(bool& offered) : fOffered(offered) {}
    void SetCancellable(bool cancellable) override { fOffered = cancellable; }
    bool IsCancelRequested() const override { return fOffered; }

private:
    bool& fOffered;
};

// A text whose own memory, or whose rows' storage, would pass the read's memory limit is refused
// by name before anything changes; an import cancelled in its progress window changes nothing and
// says nothing.
TEST_F(TextImportTest, ImportsOverTheMemoryLimitOrCancelledChangeNothing) {
    std::vector<std::wstring> shown;
    auto previous = SetMessageBoxResponder([&](const SMessageBoxRequest& request) {
        shown.push_back(request.message);
        return 0;
    });
    std::string rows;
    for (int i = 0; i < 20000; ++i)
        rows += "1\t2\n";
    const std::string path = WriteTestFile(MakeTestFolder("bounded") + "/rows.txt", rows);
    // The text takes 320 KB, its rows' storage 720 KB.
    for (uint64_t limit : {uint64_t{64} << 10, uint64_t{600} << 10}) {
        SCOPED_TRACE(limit);
        const uint64_t machine = GMemoryBudget::SetReadLimitForTesting(limit);
        shown.clear();
        int32_t answer = 0;
        EXPECT_TRUE(Import(path, kMsgImportTextFile, &answer).empty());
        GMemoryBudget::SetReadLimitForTesting(machine);
        EXPECT_EQ(answer, -1);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NE(shown[0].find(L"rows.txt"), std::wstring::npos) << WideToUTF8String(shown[0]);
        EXPECT_NE(shown[0].find(L"memory"), std::wstring::npos) << WideToUTF8String(shown[0]);
    }
    bool offered = false;
    auto maker = SetFileIOProgressMaker(
        [&offered] { return std::unique_ptr<GFileIOProgress>(new CancellingProgress(offered)); });
    shown.clear();
    int32_t answer = 0;
    EXPECT_TRUE(Import(path, kMsgImportTextFile, &answer).empty());
    SetFileIOProgressMaker(maker);
    EXPECT_TRUE(offered);
    EXPECT_EQ(answer, -1);
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(fHost.undoNames.empty());
    // Within the machine's limit, and not cancelled, the same file imports.
    ASSERT_EQ(Import(path, kMsgImportTextFile).size(), 1u);
    SetMessageBoxResponder(previous);
}

// The user presses Cancel once the rows are read: the import sets the window's maximum again for
// them, and the first block of rows asks. The script notes how far the bar had come.
struct SRowsCancel {
    bool offered = false;
    int maximums = 0;
    uint32_t maximum = 1;
    uint32_t value = 0;
    double shownAtCancel = -1;
};

class CancellingRowsProgress : public QuietProgress {
public:
    explicit CancellingRowsProgress(SRowsCancel& script) : fScript(script) {}
    void SetMaxValue(uint32_t maximum) override {
        ++fScript.maximums;
        fScript.maximum = std::max(maximum, 1u);
    }
    void SetValue(uint32_t value) override { fScript.value = value; }
    void SetCancellable(bool cancellable) override { fScript.offered = cancellable; }
    bool IsCancelRequested() const override {
        if (!fScript.offered || fScript.maximums < 2)
            return false;
        fScript.shownAtCancel = static_cast<double>(fScript.value) / fScript.maximum;
        return true;
    }

private:
    SRowsCancel& fScript;
};

// A Cancel while the rows are filled in leaves the document as it was: no new data set or column,
// the empty data set made for a new document still there, the other data untouched, no undo step
// and no message. Without the Cancel the same import goes through.
TEST_F(TextImportTest, ACancelWhileTheRowsAreReadChangesNothing) {
    std::string rows = "Time\tPosition\tVelocity\tNote\n";
    for (int i = 0; i < 30000; ++i)
        rows += std::to_string(i) + "\t" + std::to_string(i * 0.5) + "\t2.25\tok\n";
    const std::string path = WriteTestFile(MakeTestFolder("cancel_rows") + "/rows.txt", rows);
    const uint32_t empty = fWorld.NewDefaultDataSet();
    ASSERT_NE(empty, 0u);
    GDataSet* kept = fWorld.CreateDataSet(L"Kept");
    kept->CreateDefaultColumn()->AppendValue(4.5);
    // The data sets in order, each with its columns and their rows.
    auto state = [this] {
        std::wostringstream out;
        for (uint32_t id : fWorld.GetChildIDsOfType(kTypeDataSet)) {
            out << id << L" " << fWorld.GetDataSetByID(id)->GetName() << L":";
            for (uint32_t columnID : fWorld.GetColumnIDsInDataSet(id))
                out << L" " << columnID << L"/"
                    << dynamic_cast<GColumn*>(GetObjectByID(columnID))->GetNumRows();
            out << L"\n";
        }
        return out.str();
    };
    const std::wstring before = state();
    const std::vector<int32_t> messagesBefore = fApp.messages;

    SRowsCancel script;
    auto maker = SetFileIOProgressMaker(
        [&script] { return std::unique_ptr<GFileIOProgress>(new CancellingRowsProgress(script)); });
    StScriptMessageBoxes boxes;
    STextImportRequest request;
    request.path = Wide(path);
    request.recordUndo = true;
    EXPECT_EQ(fServer.Message(kMsgImportTextFile, &request), -1);
    SetFileIOProgressMaker(maker);
    // Stopped a block of rows in: the first of the text's 30,001 lines were read.
    EXPECT_GT(script.shownAtCancel, 0.05);
    EXPECT_LT(script.shownAtCancel, 0.5);
    EXPECT_TRUE(boxes.Requests().empty());
    EXPECT_EQ(state(), before);
    EXPECT_TRUE(fHost.undoNames.empty());
    EXPECT_EQ(fApp.messages, messagesBefore);
    EXPECT_EQ(fWorld.GetColumnIDs().size(), 3u) << "two columns of the new-document set, one kept";

    // The import went on without the Cancel.
    request.text.clear();
    EXPECT_EQ(fServer.Message(kMsgImportTextFile, &request), 0);
    EXPECT_EQ(fWorld.GetDataSetByID(empty), nullptr) << "the empty set makes way for the data";
    ASSERT_EQ(fWorld.GetChildIDsOfType(kTypeDataSet).size(), 2u);
    const uint32_t imported = fWorld.GetChildIDsOfType(kTypeDataSet).back();
    const std::vector<uint32_t> columns = fWorld.GetColumnIDsInDataSet(imported);
    ASSERT_EQ(columns.size(), 4u);
    // The heading line names the columns; every other line is a row.
    for (uint32_t id : columns)
        EXPECT_EQ(dynamic_cast<GColumn*>(GetObjectByID(id))->GetNumRows(), 30000u);
    EXPECT_EQ(dynamic_cast<GColumn*>(GetObjectByID(columns[1]))->GetName(), L"Position");
    EXPECT_EQ(fHost.undoNames, std::vector<std::wstring>{GetStringByKey(L"IDSX_FILEIMPORTTEXT")});
}
} // namespace
