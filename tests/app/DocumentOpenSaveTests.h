#pragma once
// What the opening and saving tests share: the application with its document, pinned texts and
// clock, scripted choosers and boxes, and files in a folder of the test's own.
#include "DocumentTestSupport.h"

#include "core/GAppContext.h"
#include "core/GAssertReport.h"
#include "core/GFileChooser.h"
#include "core/GFileRef.h"
#include "core/GTextUtils.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "page/GPage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Texts of the keys the tests look for in message boxes (appended when the string files lack them).
inline const std::vector<std::pair<std::wstring, std::wstring>>& OpenSaveKeyTexts() {
    static const std::vector<std::pair<std::wstring, std::wstring>> texts = {
        {L"IDSX_SAVE_CHANGES_TO", L"Save changes to "},
        {L"IDSX_STOP_COLLECTION_FILENEW", L"Stop collecting?"},
        {L"IDSX_ERROR_IMPORTING_KDX", L"KDX refused"},
        {L"IDSX_FILE_OPEN_FAILED", L"Could not open {NAME}"},
        {L"IDSX_FILE_OPEN_FAILED_NAME", L"{NAME}"},
        {L"IDSX_FILE_NOT_FOUND", L"Not found {NAME}"},
        {L"IDSX_BAD_FILE_PARSING", L"Damaged file {FILE}"},
        {L"IDSX_BAD_FILE_PARSING_FILE_SUB", L"{FILE}"},
        {L"IDSX_BAD_TAG_FILE_PARSING", L"Bad element {TAG} in {FILE}"},
        {L"IDSX_BAD_TAG_FILE_PARSING_TAG_SUB", L"{TAG}"},
        {L"IDSX_BAD_TAG_FILE_PARSING_AT_LINE", L"Bad element {TAG} in {FILE} at line {LINE}: {TEXT}"},
        {L"IDSX_FILE_ERROR", L"Not a document: import as text?"},
        {L"IDSX_SAVE_FILE_UNMOUNTED_SERVER_ERROR", L"Location gone"},
        {L"IDSX_ERROR_FILE_COULD_NOT_BE_WRITTEN", L"Cannot write {FILE}"},
        {L"IDSX_ERROR_FILE_COULD_NOT_BE_WRITTEN_SUB", L"{FILE}"},
        {L"IDSX_SAVING_FILE_PROGRESS", L"Saving {FILE}"},
        {L"IDSX_SAVING_FILE_PROGRESS_SUB", L"{FILE}"},
        {L"IDSX_WRITE_ADVICE_SUB", L"{ADVICE}"},
        {L"IDSX_DOT", L"."},
        {L"IDSX_FILE_USE_COMPRESSION", L"0"},
        {L"IDSX_FILE_USE_COMPRESSION_THRESHHOLD", L"25000"},
        {L"IDSX_FILE_IO_PRECISION", L"12"},
        {L"IDSX_NUM_POINTS_TO_DISPLAY_FILESAVE_MONITOR", L"1000"},
        {L"IDSX_FILESIZE_CUTOFF_FOR_ERROR_FILE", L"50000"},
    };
    return texts;
}

class StOpenSaveTexts {
public:
    StOpenSaveTexts() {
        GetStringByKey(L"IDSX_BLANK");
        std::string lines;
        for (const auto& entry : OpenSaveKeyTexts()) {
            std::wstring text;
            if (!FindStringByKey(entry.first, text))
                lines += WideToUTF8String(entry.first) + " \"x\"\n";
        }
        if (!lines.empty()) {
            static int count = 0;
            ReadStringsFromFile(Wide(WriteTestFile(
                TestTempRoot() + "/open-save-keys-" + std::to_string(++count) + ".txt", lines)));
        }
        for (const auto& entry : OpenSaveKeyTexts())
            fTexts.push_back(std::make_unique<StReplaceKeyText>(entry.first, entry.second));
    }

private:
    std::vector<std::unique_ptr<StReplaceKeyText>> fTexts;
};

// Answers the file choosers from a list of paths (an empty path cancels) and counts the requests.
class StScriptFileChoosers {
public:
    explicit StScriptFileChoosers(std::deque<std::wstring> paths = {}) : fPaths(std::move(paths)) {
        fPrevious = SetFileChooserResponder([this](const SFileChooserRequest& request) {
            fRequests.push_back(request);
            SFileChooserAnswer answer;
            if (!fPaths.empty()) {
                answer.path = fPaths.front();
                fPaths.pop_front();
                answer.response = answer.path.empty() ? -6 : -5;
            }
            return answer;
        });
    }
    ~StScriptFileChoosers() { SetFileChooserResponder(fPrevious); }
    const std::vector<SFileChooserRequest>& Requests() const { return fRequests; }

private:
    std::deque<std::wstring> fPaths;
    std::vector<SFileChooserRequest> fRequests;
    FileChooserResponder fPrevious;
};

// The application with its document and a few things worth writing: a data set with values, a
// second page, a custom fit and a constant.
class DocumentFilesTest : public ::testing::Test {
protected:
    StDocumentTexts documentTexts;
    StOpenSaveTexts texts;
    StFixedClock clock{1700000000};
    STestApplication app;
    GDocument& doc = *app.document;
    std::string folder;
    int fDataSets = 0;

    void SetUp() override {
        folder = MakeTestFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    std::wstring PathOf(const std::string& name) const { return Wide(folder + "/" + name); }

    // A data set of two columns with cells values each.
    void AddData(uint32_t cells) {
        GDataSet* set = app.world->CreateDataSet(L"Run " + std::to_wstring(++fDataSets));
        ASSERT_NE(set, nullptr);
        for (int c = 0; c < 2; ++c) {
            auto* column = new GColumn(set);
            column->SetName(c == 0 ? L"Time" : L"Position", false);
            for (uint32_t i = 0; i < cells; ++i)
                column->AppendValue(0.125 * i + 1.0 / 3.0 + c);
            set->AddColumn(column, false);
        }
    }

    void FillDocument() {
        AddData(40);
        doc.AddCustomCurveFit(L"A*x^2+B", L"Parabola <with> \"quotes\" & more");
        doc.AddMathConstant(L"g", 9.81, 0.01, L"m/s\u00b2");
        doc.SetModified(true);
    }

    // Saves to the path as the save-as command does with a given file.
    bool SaveTo(const std::wstring& path) {
        GFileRef target(path);
        bool saved = false;
        doc.SaveCurrentFileAs(kSavePurposeNormal, 0, &target, L"", false, &saved);
        return saved;
    }

    // remember: as the open command does, which puts a file it read at the top of the recent files.
    bool Open(const std::wstring& path, bool asNew = false, bool remember = false) {
        GFileRef file(path);
        std::wstring name;
        return doc.OpenFile(&file, asNew, name, remember);
    }
};

inline bool IsGzip(const std::string& bytes) {
    return bytes.size() > 2 && static_cast<unsigned char>(bytes[0]) == 0x1f &&
           static_cast<unsigned char>(bytes[1]) == 0x8b;
}

inline std::wstring FileText(const std::wstring& path) {
    std::wstring text;
    ReadFileIntoString(path, &text);
    return text;
}

// The damage reports in the user's cache folder (the tests' own home), read and removed.
inline std::vector<std::wstring> TakeDamageReports() {
    std::vector<std::wstring> reports;
    const std::string cache = std::string(std::getenv("HOME")) + "/.cache/DatrionPro";
    std::error_code error;
    for (std::filesystem::directory_iterator it(cache, error), end; !error && it != end; it.increment(error))
        if (it->path().filename().string().rfind("DamageReport-", 0) == 0) {
            reports.push_back(FileText(Wide(it->path().string())));
            std::filesystem::remove(it->path(), error);
        }
    return reports;
}

inline bool AnyBoxContains(const StScriptMessageBoxes& boxes, const std::wstring& part) {
    for (const SMessageBoxRequest& request : boxes.Requests())
        if (request.message.find(part) != std::wstring::npos ||
            request.title.find(part) != std::wstring::npos)
            return true;
    return false;
}
