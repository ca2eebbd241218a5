// Damaged and impossible documents as the user meets them, with the real application behind the
// main window: opened through the menu's Open command (the chooser answering) and by name (as the
// command line and the recent-file list open a file). Without the shell's dialogs each gives a plain
// message naming the file; with them, the application-error dialog offers the report. The report lies in the
// user's cache folder, bounded and escaped, and nothing is written into the program's folder.
#include "GuiDialogSupport.h"
#include "GuiPageWindow.h"
#include "GuiTestSupport.h"
#include "TestSupport.h"

#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXPage.h"
#include "Linux/gtk/LXPageViews.h"
#include "Linux/gtk/LXShellResponders.h"
#include "Linux/gtk/dialogs/LXAppErrorDlg.h"
#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/GMenuDispatcher.h"
#include "app/GMenuEnabling.h"
#include "core/GAppContext.h"
#include "core/GFileChooser.h"
#include "core/GFileRef.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogs.h"
#include "core/OSServices.h"
#include "data/GDataWorld.h"
#include "page/GPage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <zlib.h>

namespace {

namespace fs = std::filesystem;

constexpr int32_t kMsgOpen = 127; // the recent-file list and the command line send it with the file

std::string Gzip(const std::string& bytes) {
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    std::string packed(deflateBound(&stream, bytes.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(&packed[0]);
    stream.avail_out = static_cast<uInt>(packed.size());
    deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

// Bytes of every value, in an order of their own, as a file of another program would hold them.
std::string BinaryBytes(size_t count) {
    std::string bytes;
    uint32_t state = 12345;
    for (size_t i = 0; i < count; ++i) {
        state = state * 1103515245u + 12345u;
        bytes += static_cast<char>(state >> 16);
    }
    return bytes;
}

std::set<std::string> FilesBelow(const std::string& folder) {
    std::set<std::string> files;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        files.insert(it->path().string());
    return files;
}

// Bytes a page or a terminal could take for a command: control bytes other than the line feed.
bool HoldsRawControls(const std::string& bytes) {
    for (char c : bytes) {
        const auto value = static_cast<unsigned char>(c);
        if ((value < 0x20 && c != '\n') || value == 0x7f)
            return true;
    }
    return false;
}

// Answers every file chooser with one path (empty: cancel) and keeps the requests.
class StAnswerChoosers {
public:
    explicit StAnswerChoosers(std::wstring path) : fPath(std::move(path)) {
        fPrevious = SetFileChooserResponder([this](const SFileChooserRequest& request) {
            requests.push_back(request);
            SFileChooserAnswer answer;
            answer.path = fPath;
            answer.response = fPath.empty() ? -6 : -5;
            return answer;
        });
    }
    ~StAnswerChoosers() { SetFileChooserResponder(fPrevious); }
    std::vector<SFileChooserRequest> requests;

private:
    std::wstring fPath;
    FileChooserResponder fPrevious;
};

class DamagedFileTest : public testing::Test {
protected:
    void SetUp() override {
        StartGtk();
        DeleteAllPendingMessages();
        window = std::make_unique<LXMainWindow>();
        app = std::make_unique<GApplicationBrain>(window.get());
        DeliverAllPendingMessages();
        if (Document().GetPageCount() == 0)
            Document().AddFirstPage();
        const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        folder = MakeTestFolder(name);
        cache = MakeTestFolder(name + "-cache");
        setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("XDG_CACHE_HOME");
        app.reset();
        window.reset();
        DeleteAllPendingMessages();
    }
    GDocument& Document() { return *app->GetDocument(); }

    // Opens the path as the menu's Open command does, the chooser answering with it.
    void OpenThroughTheMenu(const std::wstring& path) {
        StAnswerChoosers choosers(path);
        GMenuDispatcher menu;
        EXPECT_TRUE(menu.Dispatch(L"FOpN"));
        EXPECT_EQ(choosers.requests.size(), 1u);
        DeliverAllPendingMessages();
    }
    // Opens the path as the command line and the recent-file list do.
    void OpenByName(const std::wstring& path) {
        GFileRef file(path);
        app->Message(kMsgOpen, &file);
        DeliverAllPendingMessages();
    }

    std::unique_ptr<LXMainWindow> window;
    std::unique_ptr<GApplicationBrain> app;
    std::string folder;
    std::string cache;
};

} // namespace

TEST_F(DamagedFileTest, DamagedAndEmptyFilesGiveAPlainMessageAndABoundedReportInTheCacheFolder) {
    const std::string whole = ReadTestFile(FixturePath("documents/new_document.ckdx"));
    ASSERT_GT(whole.size(), 1000u);
    const std::string cutPlain = whole.substr(0, whole.rfind('\n', whole.size() / 2) + 1);
    const std::string packed = Gzip(whole);
    struct Case {
        const char* name;
        std::string bytes;
        const wchar_t* messageKey;
        bool report;
    } const cases[] = {
        {"truncated.ckdx", cutPlain, L"IDSX_BAD_FILE_PARSING", true},
        {"truncated-gzip.ckdx", packed.substr(0, packed.size() * 6 / 10), L"IDSX_BAD_FILE_PARSING", true},
        {"binary.ckdx", "<" + BinaryBytes(2000), L"IDSX_BAD_FILE_PARSING", true},
        {"empty.ckdx", "", L"IDSX_EMPTY_FILE_OPENED", false},
    };
    const std::set<std::string> programFiles = FilesBelow(WideToUTF8String(OSGetTopLevelFolder()));
    for (const Case& c : cases) {
        const std::wstring path = Wide(WriteTestFile(folder + "/" + c.name, c.bytes));
        const std::wstring sentence = ReplaceAllInString(GetStringByKey(c.messageKey), L"{FILE}", path);
        for (bool byName : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (byName ? " by name" : " through the menu"));
            const std::set<std::string> before = FilesBelow(cache);
            StScriptMessageBoxes boxes;
            if (byName)
                OpenByName(path);
            else
                OpenThroughTheMenu(path);

            // One plain message, the readable sentence naming the file: no application-error dialog.
            ASSERT_EQ(boxes.Requests().size(), 1u);
            EXPECT_EQ(boxes.Requests()[0].kind, EMessageBoxKind::kMessage);
            EXPECT_EQ(boxes.Requests()[0].message, sentence);
            // The damaged file leaves a new untitled document.
            EXPECT_EQ(Document().GetDisplayName(), GetStringByKey(L"IDSX_BLANK"));
            EXPECT_TRUE(Document().GetFileRef().GetPathName().empty());
            EXPECT_EQ(Document().GetPageCount(), 1u);

            std::set<std::string> added;
            for (const std::string& file : FilesBelow(cache))
                if (before.count(file) == 0 && !fs::is_directory(file))
                    added.insert(file);
            ASSERT_EQ(added.size(), c.report ? 1u : 0u);
            if (!c.report)
                continue;
            const fs::path report(*added.begin());
            EXPECT_EQ(report.parent_path().string(), cache + "/DatrionPro");
            EXPECT_EQ(report.filename().string().rfind("DamageReport-", 0), 0u) << report;
            EXPECT_EQ(report.extension(), ".html");
            const std::string text = ReadTestFile(report.string());
            EXPECT_LT(text.size(), 8000u);
            EXPECT_FALSE(HoldsRawControls(text));
            EXPECT_EQ(text.find("AssertReport"), std::string::npos);
            EXPECT_EQ(text.find("Stack trace"), std::string::npos);
            EXPECT_NE(text.find(WideToUTF8String(sentence)), std::string::npos);
        }
    }
    // Nothing was written into the program's folder.
    EXPECT_EQ(FilesBelow(WideToUTF8String(OSGetTopLevelFolder())), programFiles);
}

TEST_F(DamagedFileTest, AFolderNamedForOpeningShowsTheChooserThere) {
    const std::string named = MakeTestFolder("folder.ckdx");
    WriteTestFile(named + "/cut.ckdx", "<Document>\n  <FileCoherence>1</FileCoherence>\n");
    const std::set<std::string> programFiles = FilesBelow(WideToUTF8String(OSGetTopLevelFolder()));

    // Cancelled: nothing is said and the document stays as it was.
    {
        StScriptMessageBoxes boxes;
        StAnswerChoosers choosers(L"");
        OpenByName(Wide(named));
        ASSERT_EQ(choosers.requests.size(), 1u);
        EXPECT_EQ(choosers.requests[0].folder, Wide(named + "/"));
        EXPECT_TRUE(boxes.Requests().empty());
        EXPECT_EQ(Document().GetPageCount(), 1u);
    }
    // A damaged file chosen there is reported as any other.
    {
        StScriptMessageBoxes boxes;
        StAnswerChoosers choosers(Wide(named + "/cut.ckdx"));
        OpenByName(Wide(named));
        ASSERT_EQ(boxes.Requests().size(), 1u);
        EXPECT_EQ(boxes.Requests()[0].kind, EMessageBoxKind::kMessage);
        EXPECT_EQ(boxes.Requests()[0].message, ReplaceAllInString(GetStringByKey(L"IDSX_BAD_FILE_PARSING"),
                                                                  L"{FILE}", Wide(named + "/cut.ckdx")));
    }
    EXPECT_EQ(FilesBelow(WideToUTF8String(OSGetTopLevelFolder())), programFiles);
}

TEST_F(DamagedFileTest, WithTheShellsDialogsTheErrorDialogOffersTheReportAndTheProgramGoesOn) {
    const std::string whole = ReadTestFile(FixturePath("documents/new_document.ckdx"));
    const std::wstring path = Wide(
        WriteTestFile(folder + "/cut_short.ckdx", whole.substr(0, whole.rfind('\n', whole.size() / 2) + 1)));
    const std::wstring sentence =
        ReplaceAllInString(GetStringByKey(L"IDSX_BAD_FILE_PARSING"), L"{FILE}", path);
    const DialogResponder previous = SetDialogResponder(RunShellDialog);
    std::string shown, title;
    bool reportButton = false;
    int spare = -1;
    bool clipped = true;
    guidialog::WhenShown<LXAppErrorDlg>([&](LXAppErrorDlg& dialog) {
        auto* label = guidialog::ControlAs<Gtk::Label>(dialog, 1388);
        shown = label != nullptr ? std::string(label->get_text()) : std::string();
        title = dialog.get_title();
        reportButton = dialog.GetControlWidget(1423) != nullptr;
        RunMainLoopFor(100);
        SaveScreenShot("app-error-damaged-document");
        if (label != nullptr) {
            // The room the window gives beyond the text (or the icon beside it, when taller) and
            // the button row.
            int width = 0, height = 0;
            label->get_layout()->get_pixel_size(width, height);
            clipped = width > label->get_allocation().get_width();
            const int content = std::max(height, 48);
            spare = dialog.get_allocation().get_height() - content -
                    dialog.get_action_area()->get_allocation().get_height();
        }
        guidialog::Click(dialog, 10000);
    });
    {
        StScriptMessageBoxes boxes;
        OpenByName(path);
        EXPECT_TRUE(boxes.Requests().empty());
    }
    SetDialogResponder(previous);
    // A plain message box with the program's name: the sentence names the file as typed (its
    // underscore too), with no empty room below it.
    EXPECT_EQ(shown, WideToUTF8String(sentence));
    EXPECT_EQ(title, WideToUTF8String(GetApplicationName()));
    EXPECT_GE(spare, 0);
    EXPECT_LT(spare, 60) << spare;
    EXPECT_FALSE(clipped) << "the sentence wraps within the box";
    EXPECT_TRUE(reportButton);
    EXPECT_EQ(Document().GetDisplayName(), GetStringByKey(L"IDSX_BLANK"));
    EXPECT_EQ(Document().GetPageCount(), 1u);
    // The program goes on: a sound document opens after it.
    OpenByName(Wide(FixturePath("documents/new_document.ckdx")));
    EXPECT_FALSE(Document().GetFileRef().GetPathName().empty());
}

// A document whose number cells were damaged in the file: 64 bytes of its Time cells from the
// seventeenth character of a cell on made into printable garbage, so that one line of the file holds
// "3.40000000000000<garbage>00000001". The message and the report name the element, the line's
// number (counted in the file as given) and its text; and the refused document leaves a sound
// window: over the program's blank start the start's new document, over a document the person had
// that document.
TEST_F(DamagedFileTest, DamagedCellsAreToldWithTheirLineAndLeaveASoundDocument) {
    std::string bytes = ReadTestFile(FixturePath("graph/fits_and_fft.ckdx"));
    const size_t cell = bytes.find("\n3.4000000000000004");
    ASSERT_NE(cell, std::string::npos);
    const std::string garbage = "%B~!**~B~+~@~z@*@zC%!^Bxx=yx*-**C!A^*xBzyxy~*C@@#!?*xC?^!AA^@y@0";
    ASSERT_EQ(garbage.size(), 64u);
    bytes.replace(cell + 17, garbage.size(), garbage);
    const size_t lineEnd = bytes.find_first_of("\r\n", cell + 1);
    const std::string line = bytes.substr(cell + 1, lineEnd - cell - 1);
    ASSERT_EQ(line.rfind("3.40000000000000%B~", 0), 0u) << line;
    const size_t lineNumber = static_cast<size_t>(std::count(bytes.begin(), bytes.begin() + cell, '\n')) + 2;
    const std::wstring path = Wide(WriteTestFile(folder + "/damaged_cells.ckdx", bytes));
    const std::wstring sentence =
        L"The file " + path + L" holds an element that could not be read: <ColumnCells>, at line " +
        std::to_wstring(lineNumber) + L", which reads \u2068" + Wide(line.substr(0, 60)) + L"\u2026\u2069.";

    size_t startObjects = 0; // on the page left over the blank start
    for (bool hadDocument : {false, true}) {
        SCOPED_TRACE(hadDocument ? "over a document" : "over the blank start");
        if (hadDocument) {
            app->OnFileNew();
            DeliverAllPendingMessages();
        }
        const size_t objects = Document().GetCurrentPage()->GetChildList().size();
        const std::set<std::string> before = FilesBelow(cache);
        {
            StScriptMessageBoxes boxes;
            OpenByName(path);
            ASSERT_EQ(boxes.Requests().size(), 1u);
            EXPECT_EQ(boxes.Requests()[0].message, sentence);
        }
        std::string report;
        for (const std::string& file : FilesBelow(cache))
            if (before.count(file) == 0 && !fs::is_directory(file))
                report = ReadTestFile(file);
        EXPECT_NE(report.find("around line " + std::to_string(lineNumber) + ","), std::string::npos);
        EXPECT_NE(report.find(line), std::string::npos) << "the excerpt shows the damaged line";
        // The window holds a document: an untitled one with a table and a graph of its new data set,
        // or the one the person had.
        EXPECT_EQ(Document().GetDisplayName(), GetStringByKey(L"IDSX_BLANK"));
        EXPECT_TRUE(Document().GetFileRef().GetPathName().empty());
        EXPECT_TRUE(HaveValidDataSets());
        auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
        ASSERT_NE(world, nullptr);
        EXPECT_TRUE(world->GetDataSetsWithNamedChild(L"Time").empty()) << "nothing of the damaged file stays";
        EXPECT_EQ(Document().GetPageCount(), 1u);
        ASSERT_NE(Document().GetCurrentPage(), nullptr);
        EXPECT_TRUE(Document().GetCurrentPage()->IsVisible());
        const LXPage* view = window->GetPageViews().GetPageView(Document().GetCurrentPage());
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->is_visible()) << "the window shows the page";
        EXPECT_GT(Document().GetCurrentPage()->GetChildList().size(), 0u);
        if (!hadDocument)
            startObjects = Document().GetCurrentPage()->GetChildList().size();
        // The page over the blank start is a new document's (not one the file held before the
        // damage); the document the person had comes back with its page.
        if (hadDocument) {
            EXPECT_EQ(startObjects, objects);
            EXPECT_EQ(Document().GetCurrentPage()->GetChildList().size(), objects);
        }
    }
}
