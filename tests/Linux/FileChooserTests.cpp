// The file choosers through a scripted responder: the filters, the starting folder and name, and what
// each answer does to the file reference.

#include "core/GFileChooser.h"
#include "core/GFileRef.h"
#include "core/OSServices.h"

#include "FileTestTexts.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

// Widens byte by byte, which gives the right text for ASCII paths alone; the test folders and
// names have to stay within that.
std::wstring WidePath(const std::string& path) {
    return std::wstring(path.begin(), path.end());
}

// While alive, choosers answer from the script in order (then with Cancel) and are recorded.
class StScriptChoosers {
public:
    explicit StScriptChoosers(std::deque<SFileChooserAnswer> answers) : m_answers(std::move(answers)) {
        // The responder captures this object, so the object must stay where it is for as long as
        // the responder is installed. The destructor puts the previous responder back, which means
        // nested instances have to end in reverse order.
        m_previous = SetFileChooserResponder([this](const SFileChooserRequest& request) {
            m_requests.push_back(request);
            SFileChooserAnswer answer;
            // A used-up script is no error: the default answer goes back, and the request has been
            // recorded before that, so it still counts.
            if (!m_answers.empty()) {
                answer = m_answers.front();
                m_answers.pop_front();
            }
            return answer;
        });
    }
    ~StScriptChoosers() { SetFileChooserResponder(m_previous); }
    const std::vector<SFileChooserRequest>& Requests() const { return m_requests; }

private:
    std::deque<SFileChooserAnswer> m_answers;
    std::vector<SFileChooserRequest> m_requests;
    FileChooserResponder m_previous;
};

class FileChooserTest : public testing::Test {
protected:
    // The filters, window titles and default names come from the string table, which is filled
    // once for all tests of the fixture and emptied after the last.
    static void SetUpTestSuite() { LoadFileLayerTestTexts(); }
    static void TearDownTestSuite() { ClearStringTable(); }
};

TEST_F(FileChooserTest, FiltersFromTheResourceTexts) {
    using Filters = std::vector<FileFilter>;
    // Kind 0 shows the difference between the directions: opening offers both document patterns
    // and all files, saving the first pattern alone. An empty pattern inside a filter is kept, as
    // in kind 3, and a kind without usable texts gives an empty list.
    const struct {
        int32_t kind;
        bool opening;
        Filters filters;
    } cases[] = {
        {0, true, {{L"Documents", L"*.dpro", L"*.ckdx"}, {L"All Files", L"*"}}},
        {0, false, {{L"Documents", L"*.dpro"}}},
        {1, true, {{L"Text", L"*.txt"}}}, // a one-character name ends the list
        {2, true, {{L"Handheld", L"*.ombx"}}},
        {3, true, {{L"Movies", L"", L"*.mov", L""}}},
        {4, true, {}},
        {5, false, {{L"CSV", L"*.csv"}}},
        {6, true, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetFileFilters(c.kind, c.opening), c.filters) << c.kind << c.opening;
}

TEST_F(FileChooserTest, OpenStartsWhereTheLastFileWasOpened) {
    const std::string folder = MakeTestFolder("chooser-open");
    const std::string file = WriteTestFile(folder + "/a.dpro", "");
    // Three answers for five choosers: the first and third accept, the second cancels although it
    // carries a path, and the last two find the script empty and are cancelled.
    StScriptChoosers script({{-5, WidePath(file)}, {-6, L"/ignored"}, {-5, L"/x/y/b.dpro"}});

    GFileRef ref;
    ASSERT_TRUE(OSUserSelectFile(L"/not/used", &ref, L"Open", 0));
    EXPECT_EQ(ref.GetPathName(), WidePath(file));
    GFileRef other;
    // Without a prompt, the window is titled by its command.
    const StReplaceKeyText title(L"IDSX_OPEN_FILE_TITLE", L"Open here");
    EXPECT_FALSE(OSUserSelectFile(L"", &other, L"", 4));
    EXPECT_EQ(other.GetPathName(), L"");
    // A reference that names a folder opens the chooser right there, ahead of the folder
    // remembered from the last file.
    GFileRef inFolder(WidePath(folder));
    ASSERT_TRUE(OSUserSelectFile(L"", &inFolder, L"Open", 0));
    // An empty reference falls back on the remembered folder. The file accepted just before was
    // /x/y/b.dpro, so this chooser starts in /x/y/.
    GFileRef afterwards;
    OSUserSelectFile(L"", &afterwards, L"Open", 0);
    // A reference that names a file starts in that file's own folder, again ahead of the
    // remembered one.
    GFileRef named(L"/some/where/c.dpro");
    OSUserSelectFile(L"", &named, L"Open", 0);

    const auto& requests = script.Requests();
    ASSERT_EQ(requests.size(), 5u);
    EXPECT_EQ(requests[0].kind, EFileChooserKind::kOpenFile);
    EXPECT_EQ(requests[0].title, L"Open");
    // Nothing has been opened yet at this point, so the Experiments folder is the start; the path
    // passed as the first argument plays no part.
    EXPECT_EQ(requests[0].folder, OSGetTopLevelFolder() + L"Experiments");
    EXPECT_EQ(requests[0].filters.size(), 2u);
    EXPECT_EQ(requests[1].title, L"Open here");
    // The folder was remembered from the first choice, made through a different reference, so it
    // is not kept in the reference itself.
    EXPECT_EQ(requests[1].folder, WidePath(folder + "/"));
    EXPECT_TRUE(requests[1].filters.empty());
    EXPECT_EQ(requests[2].folder, WidePath(folder));
    EXPECT_EQ(requests[3].folder, L"/x/y/");
    EXPECT_EQ(requests[4].folder, L"/some/where/");
}

TEST_F(FileChooserTest, SaveProposesTheReferencesPlaceOrTheDefaultName) {
    const std::string folder = MakeTestFolder("chooser-save");
    const std::wstring prompt = L"Export";
    StScriptChoosers script({{-5, WidePath(folder)}, {-6, L""}, {-4, L""}, {-5, L"/t/out.csv"}});

    // Starts with values that the accepted answer must replace: path, folder flag, stationery mark
    // and kind are all checked afterwards.
    GFileRef ref(L"/d/run.dpro", 4);
    ref.SetStationery(true);
    ASSERT_TRUE(OSUserPutNewFile(L"", 0, &ref, nullptr)); // the chosen path names a folder here
    EXPECT_EQ(ref.GetPathName(), WidePath(folder));
    EXPECT_TRUE(ref.IsFolder());
    EXPECT_FALSE(ref.IsStationery());
    EXPECT_EQ(ref.GetKind(), 0);
    // The reference now names the folder chosen above, so this request starts in it and proposes
    // the default name for kind 5. The prompt, when given, takes the place of the "Save As" title.
    EXPECT_FALSE(OSUserPutNewFile(L"", 5, &ref, &prompt));
    GFileRef named(L"/d/run.dpro");
    EXPECT_FALSE(OSUserPutNewFile(L"", 0, &named, nullptr));
    GFileRef empty;
    EXPECT_TRUE(OSUserPutNewFile(L"", 5, &empty, nullptr));
    EXPECT_EQ(empty.GetPathName(), L"/t/out.csv");

    // The first and third requests start from the same path, /d/run.dpro. The plain reference has
    // its folder and name proposed; the one marked as stationery gets no folder and the default
    // name.
    const struct {
        std::wstring title;
        std::wstring folder;
        std::wstring name;
        int32_t kind;
    } expected[] = {
        {L"Save As", L"", L"Untitled.dpro", 0},
        {L"Export", WidePath(folder), L"Untitled.csv", 5},
        {L"Save As", L"/d/", L"run.dpro", 0},
        {L"Save As", L"", L"Untitled.csv", 5},
    };
    const auto& requests = script.Requests();
    ASSERT_EQ(requests.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(requests[i].kind, EFileChooserKind::kSaveFile);
        EXPECT_TRUE(requests[i].confirmOverwrite);
        // The file types of what is written, as the resource texts list them.
        EXPECT_FALSE(requests[i].filters.empty()) << i;
        EXPECT_EQ(requests[i].filters, GetFileFilters(expected[i].kind, false)) << i;
        EXPECT_EQ(requests[i].title, expected[i].title) << i;
        EXPECT_EQ(requests[i].folder, expected[i].folder) << i;
        EXPECT_EQ(requests[i].name, expected[i].name) << i;
    }
}

TEST_F(FileChooserTest, ChosenFolderEndsInASlash) {
    // The slash is added where it is missing and not doubled where it is there. An accepted but
    // empty path counts as no choice, just as Cancel does, and the reference keeps its last
    // folder.
    StScriptChoosers script({{-5, L"/home/u/data"}, {-5, L"/already/"}, {-5, L""}, {-6, L"/no"}});
    GFileRef ref;
    ASSERT_TRUE(OSUserSelectDirectory(&ref));
    EXPECT_EQ(ref.GetPathName(), L"/home/u/data/");
    EXPECT_TRUE(ref.IsFolder());
    ASSERT_TRUE(OSUserSelectDirectory(&ref));
    EXPECT_EQ(ref.GetPathName(), L"/already/");
    EXPECT_FALSE(OSUserSelectDirectory(&ref));
    EXPECT_FALSE(OSUserSelectDirectory(&ref));
    EXPECT_EQ(ref.GetPathName(), L"/already/");
    EXPECT_EQ(script.Requests().front().kind, EFileChooserKind::kSelectFolder);
    EXPECT_EQ(script.Requests().front().title, L"Select a Folder");
    // Each chooser after the first opens on the folder the reference held, not on GTK's recent files.
    EXPECT_EQ(script.Requests().front().folder, L"");
    EXPECT_EQ(script.Requests()[1].folder, L"/home/u/data/");
    EXPECT_EQ(script.Requests()[2].folder, L"/already/");
}

// Cancel and a chooser closed otherwise (Escape, the window's close button) both choose nothing, and
// neither is a button the log should wonder about.
TEST_F(FileChooserTest, EscapeAndCancelChooseNothingWithoutAWord) {
    for (const int response : {-6, -4}) {
        SCOPED_TRACE(response);
        // The answers carry paths on purpose: if either chooser took one in spite of the response,
        // the reference would change and the last check would fail.
        StScriptChoosers script({{response, L"/no/file.ckdx"}, {response, L"/no/"}});
        GFileRef ref(L"/keep/doc.ckdx");
        testing::internal::CaptureStdout();
        EXPECT_FALSE(OSUserPutNewFile(L"", 0, &ref, nullptr));
        EXPECT_FALSE(OSUserSelectDirectory(&ref));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(ref.GetPathName(), L"/keep/doc.ckdx");
    }
}

TEST_F(FileChooserTest, WithoutAMainWindowNothingIsChosen) {
    const FileChooserResponder previous = SetFileChooserResponder(nullptr);
    // Each chooser without a responder fails a check. The recorder counts these failures and lets
    // the test go on, where the platform's handler would end the program. The null reference adds
    // one failure like the others, hence four.
    StRecordAssertions record;
    GFileRef ref(L"/keep");
    EXPECT_FALSE(OSUserSelectFile(L"", &ref, L"", 0));
    EXPECT_FALSE(OSUserPutNewFile(L"", 0, &ref, nullptr));
    EXPECT_FALSE(OSUserSelectDirectory(&ref));
    EXPECT_FALSE(OSUserSelectDirectory(nullptr));
    EXPECT_EQ(record.Count(), 4u);
    EXPECT_EQ(ref.GetPathName(), L"/keep");
    // Reached even when a check above fails, since those are all EXPECT and do not leave the
    // function; an ASSERT before this line could skip the restoring.
    SetFileChooserResponder(previous);
}

} // namespace
