// Saving documents: round trips, compression, numbers in a comma locale, and saves that fail
// without harming the file already there.
#include "DocumentOpenSaveTests.h"

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>

namespace {

// A folder nobody may write into, for the life of the scope. Root passes over permissions, so the
// thread's file-system identity becomes an ordinary user's meanwhile.
class StReadOnlyFolder {
public:
    explicit StReadOnlyFolder(const std::string& folder) : fFolder(folder) {
        ::chmod(fFolder.c_str(), 0555);
        if (::geteuid() == 0)
            fPreviousFsuid = ::setfsuid(65534);
    }
    ~StReadOnlyFolder() {
        if (fPreviousFsuid >= 0)
            ::setfsuid(static_cast<uid_t>(fPreviousFsuid));
        ::chmod(fFolder.c_str(), 0755);
    }

private:
    std::string fFolder;
    int fPreviousFsuid = -1;
};

// Files may grow to no more than the limit for the life of the scope: writes past it fail as on a
// full disk.
class StFileSizeLimit {
public:
    explicit StFileSizeLimit(rlim_t bytes) {
        fPreviousHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &fPrevious);
        rlimit limit = fPrevious;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~StFileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &fPrevious);
        std::signal(SIGXFSZ, fPreviousHandler);
    }

private:
    rlimit fPrevious{};
    void (*fPreviousHandler)(int) = nullptr;
};

std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (dirent* entry = ::readdir(dir))
            if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
                names.push_back(entry->d_name);
        ::closedir(dir);
    }
    return names;
}

} // namespace

TEST_F(DocumentFilesTest, PlainSaveOpenSaveIsByteIdentical) {
    StScriptMessageBoxes boxes;
    FillDocument();
    ASSERT_TRUE(doc.InsertObject(doc.NewPage()));
    const std::wstring first = PathOf("first.ckdx");
    ASSERT_TRUE(SaveTo(first));
    EXPECT_FALSE(doc.IsModified());
    const std::string written = ReadTestFile(folder + "/first.ckdx");
    ASSERT_FALSE(IsGzip(written));
    ASSERT_EQ(written.rfind("<Document>\n", 0), 0u);

    ASSERT_TRUE(Open(first));
    EXPECT_EQ(doc.GetPageCount(), 2u);
    EXPECT_EQ(doc.GetCurrentPageIndex(), 0u);
    EXPECT_EQ(doc.GetFileRef().GetPathName(), first);
    EXPECT_EQ(doc.GetDisplayName(), L"first.ckdx");
    EXPECT_FALSE(doc.IsModified());

    // The second save goes to the document's own file, without a dialog.
    StScriptFileChoosers choosers;
    EXPECT_TRUE(doc.DoSaveCurrentFile(kSavePurposeNormal, false, nullptr, L"", true, true));
    EXPECT_TRUE(choosers.Requests().empty());
    EXPECT_EQ(ReadTestFile(folder + "/first.ckdx"), written);
    EXPECT_TRUE(boxes.Requests().empty());
}

TEST_F(DocumentFilesTest, CompressionFollowsTheSettingAndCompressedFilesReadAsPlainOnes) {
    StScriptMessageBoxes boxes;
    FillDocument(); // 2 columns of 40 cells
    struct {
        const wchar_t* setting;
        const wchar_t* threshold;
        bool gzip;
    } const cases[] = {
        {L"0", L"1", false}, {L"1", L"1000", true}, {L"2", L"81", false},
        {L"2", L"80", true}, {L"", L"80", true},
    };
    std::wstring reference;
    {
        StReplaceKeyText plain(L"IDSX_FILE_USE_COMPRESSION", L"0");
        ASSERT_TRUE(SaveTo(PathOf("reference.ckdx")));
        reference = FileText(PathOf("reference.ckdx"));
    }
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(index);
        StReplaceKeyText setting(L"IDSX_FILE_USE_COMPRESSION", c.setting);
        StReplaceKeyText threshold(L"IDSX_FILE_USE_COMPRESSION_THRESHHOLD", c.threshold);
        const std::string name = "case" + std::to_string(index++) + ".CKDX";
        ASSERT_TRUE(SaveTo(PathOf(name)));
        const std::string bytes = ReadTestFile(folder + "/" + name);
        EXPECT_EQ(IsGzip(bytes), c.gzip);

        // Whatever the form and the letter case of the extension, the file reads back whole.
        ASSERT_TRUE(Open(PathOf(name)));
        EXPECT_TRUE(boxes.Requests().empty());
        EXPECT_EQ(app.world->GetTotalColumnPoints(), 80u);
        EXPECT_EQ(doc.GetCustomCurveFitDescriptions().at(0), L"Parabola <with> \"quotes\" & more");
        StReplaceKeyText plain(L"IDSX_FILE_USE_COMPRESSION", L"0");
        ASSERT_TRUE(doc.DoSaveCurrentFile(kSavePurposeNormal, false, nullptr, L"", true, true));
        EXPECT_FALSE(IsGzip(ReadTestFile(folder + "/" + name)));
        // The same text as before, bar the file name the document was saved under.
        EXPECT_EQ(FileText(PathOf(name)), ReplaceAllInString(reference, L"<FileName>reference.ckdx<",
                                                             L"<FileName>" + Wide(name) + L"<"));
    }
}

TEST_F(DocumentFilesTest, NumbersUseAPointInACommaLocaleAndTheLocaleComesBack) {
    StScriptMessageBoxes boxes;
    FillDocument();
    SetAppLocale(CommaLocale());
    const std::string processLocale = std::locale().name();
    const bool saved = SaveTo(PathOf("comma.ckdx"));
    EXPECT_EQ(GetAppDecimalPoint(), ',');
    EXPECT_EQ(std::locale().name(), processLocale);
    EXPECT_FALSE(doc.IsSavingWithUserDecimalPoint());
    SetAppLocale(std::locale::classic());
    ASSERT_TRUE(saved);
    const std::wstring text = FileText(PathOf("comma.ckdx"));
    EXPECT_NE(text.find(L"<MathConstantValue>9.81</MathConstantValue>"), std::wstring::npos);
    EXPECT_EQ(text.find(L"9,81"), std::wstring::npos);
}

TEST_F(DocumentFilesTest, FailedSavesLeaveTheOldFileAndTheModifiedFlag) {
    const std::string oldBytes = "<Document>\n  <FileCoherence>1</FileCoherence>\n</Document>\n";
    struct {
        const char* name;
        bool readOnlyFolder;
        const wchar_t* report;
    } const cases[] = {
        {"read-only folder", true, L"Cannot write doc.ckdx"},
        {"full disk", false, L"Cannot write doc.ckdx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string sub = MakeTestFolder(std::string("failed-") + (c.readOnlyFolder ? "ro" : "full"));
        WriteTestFile(sub + "/doc.ckdx", oldBytes);
        GFileRef target(Wide(sub + "/doc.ckdx"));
        AddData(3000); // a text of well over 64 kB
        doc.SetModified(true);

        StScriptMessageBoxes boxes;
        StScriptFileChoosers choosers({L""}); // the offered save-as dialog is cancelled
        bool saved = true;
        {
            std::unique_ptr<StReadOnlyFolder> readOnly;
            std::unique_ptr<StFileSizeLimit> limit;
            if (c.readOnlyFolder)
                readOnly = std::make_unique<StReadOnlyFolder>(sub);
            else
                limit = std::make_unique<StFileSizeLimit>(16384);
            saved = doc.DoSaveCurrentFile(kSavePurposeNormal, false, &target, L"", true, true);
        }
        EXPECT_FALSE(saved);
        EXPECT_TRUE(doc.IsModified());
        EXPECT_TRUE(AnyBoxContains(boxes, c.report));
        EXPECT_EQ(choosers.Requests().size(), c.readOnlyFolder ? 1u : 0u);
        EXPECT_EQ(ReadTestFile(sub + "/doc.ckdx"), oldBytes);
        EXPECT_EQ(FolderEntries(sub), std::vector<std::string>{"doc.ckdx"}) << "no temporary file left";
        EXPECT_EQ(doc.GetSaveInProgress(), kSavePurposeNormal);
    }
}

// A Save As that cannot write offers another Save As; the document then is the file that one
// wrote, or, when it is cancelled, stays the file it was, under its own name.
TEST_F(DocumentFilesTest, AFailedSaveAsLeavesTheDocumentToTheSaveAsItOffered) {
    FillDocument();
    const std::string locked = MakeTestFolder("save-as-read-only");
    const std::wstring failed = Wide(locked + "/failed.ckdx");
    // The other file's folder is open to the ordinary user the read-only folder's scope writes as,
    // and so is the way to it.
    char openTemplate[] = "/tmp/dp-save-as-XXXXXX";
    ASSERT_NE(::mkdtemp(openTemplate), nullptr);
    const std::string open = openTemplate;
    ::chmod(open.c_str(), 0777);
    const std::wstring other = Wide(open + "/other.ckdx");
    struct {
        const char* what;
        std::deque<std::wstring> chosen;
        std::wstring file; // the document's file afterwards
        bool saved;
    } const cases[] = {
        {"saved to another name", {failed, other}, other, true},
        {"the offered Save As cancelled", {failed, L""}, other, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StScriptMessageBoxes boxes;
        StScriptFileChoosers choosers(c.chosen);
        doc.SetModified(true);
        bool saved = !c.saved;
        {
            StReadOnlyFolder readOnly(locked);
            EXPECT_TRUE(doc.SaveCurrentFileAs(kSavePurposeNormal, 0, nullptr, L"", false, &saved));
        }
        EXPECT_EQ(saved, c.saved);
        EXPECT_TRUE(AnyBoxContains(boxes, L"Cannot write failed.ckdx"));
        EXPECT_EQ(doc.GetFileRef().GetPathName(), c.file);
        EXPECT_EQ(GetDocumentFileName(&doc), L"other.ckdx");
        EXPECT_EQ(doc.GetDisplayName(), L"other.ckdx");
        EXPECT_EQ(doc.IsModified(), !c.saved);
        EXPECT_FALSE(std::filesystem::exists(locked + "/failed.ckdx"));
    }
    std::filesystem::remove_all(open);
}

TEST_F(DocumentFilesTest, EveryFormOfTheSaveWritesEveryRow) {
    StScriptMessageBoxes boxes;
    FillDocument(); // 2 columns of 40 cells
    for (const bool showProgress : {true, false}) {
        SCOPED_TRACE(showProgress);
        GFileRef target(PathOf("rows.ckdx"));
        ASSERT_TRUE(doc.DoSaveCurrentFile(kSavePurposeNormal, false, &target, L"", showProgress, true));
        ASSERT_TRUE(Open(PathOf("rows.ckdx")));
        EXPECT_EQ(app.world->GetTotalColumnPoints(), 80u);
    }
    EXPECT_TRUE(boxes.Requests().empty());
}

TEST_F(DocumentFilesTest, ASaveKeepsTheFilesModeAndLinksAndRefusesAReadOnlyFile) {
    StScriptMessageBoxes boxes;
    FillDocument();
    // A document of mode 0600, saved through a link that names it from another folder.
    const std::string real = MakeTestFolder("saved-through-link") + "/doc.ckdx";
    WriteTestFile(real, "old");
    chmod(real.c_str(), 0600);
    ASSERT_EQ(symlink(real.c_str(), (folder + "/link.ckdx").c_str()), 0);
    ASSERT_TRUE(SaveTo(PathOf("link.ckdx")));
    struct stat info {};
    ASSERT_EQ(lstat((folder + "/link.ckdx").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    ASSERT_EQ(stat(real.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_EQ(ReadTestFile(real).rfind("<Document>\n", 0), 0u);
    EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"link.ckdx"});

    // A document of mode 0444 in a folder anybody may write into is refused as a read-only folder
    // is, and the user is offered another place. Root passes over permissions, so the thread's
    // file-system identity becomes an ordinary user's meanwhile.
    char pattern[] = "/tmp/dp-read-only-document-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string open = pattern;
    chmod(open.c_str(), 0777);
    const std::string readOnly = WriteTestFile(open + "/doc.ckdx", "old");
    chmod(readOnly.c_str(), 0444);
    doc.SetModified(true);
    StScriptFileChoosers choosers({L""}); // the offered save-as dialog is cancelled
    int previous = -1;
    if (geteuid() == 0)
        previous = setfsuid(65534);
    GFileRef target(Wide(readOnly));
    const bool saved = doc.DoSaveCurrentFile(kSavePurposeNormal, false, &target, L"", true, true);
    if (previous >= 0)
        setfsuid(static_cast<uid_t>(previous));
    EXPECT_FALSE(saved);
    EXPECT_TRUE(AnyBoxContains(boxes, L"Cannot write doc.ckdx"));
    EXPECT_EQ(choosers.Requests().size(), 1u);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(ReadTestFile(readOnly), "old");
    EXPECT_EQ(FolderEntries(open), std::vector<std::string>{"doc.ckdx"});
    unlink(readOnly.c_str());
    rmdir(open.c_str());
}

TEST_F(DocumentFilesTest, SaveWithoutAFileAndSaveAsThroughTheDialog) {
    StScriptMessageBoxes boxes;
    FillDocument();
    // An untitled document is offered under the default name; a normal save has nowhere to go.
    EXPECT_EQ(GetDocumentFileName(&doc), GetStringByKey(L"IDSX_FILE_DEFAULT_NAME") + L"." +
                                             GetStringByKey(L"IDSX_NATIVE_FILE_EXTENSION_QP"));
    EXPECT_FALSE(doc.DoSaveCurrentFile(kSavePurposeNormal, false, nullptr, L"", true, true));
    EXPECT_TRUE(AnyBoxContains(boxes, L"Location gone"));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(FolderEntries(folder).empty());

    // Cancelled, then chosen.
    StScriptFileChoosers choosers({L"", PathOf("chosen.ckdx")});
    EXPECT_FALSE(doc.SaveCurrentFileAs(kSavePurposeNormal, 0, nullptr, L"", false));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.SaveCurrentFileAs(kSavePurposeNormal, 0, nullptr, L"", false));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetFileRef().GetPathName(), PathOf("chosen.ckdx"));
    EXPECT_EQ(doc.GetDisplayName(), L"chosen.ckdx");
    EXPECT_EQ(GetDocumentFileName(&doc), L"chosen.ckdx");
    EXPECT_EQ(doc.GetLastSaveAsFolder(), Wide(folder + "/"));

    // A stationery reference is offered under the default name again.
    doc.GetFileRef().SetStationery(true);
    EXPECT_EQ(GetDocumentFileName(&doc).rfind(GetStringByKey(L"IDSX_FILE_DEFAULT_NAME"), 0), 0u);
}

// Save As of a name without the document's extension saves under it, so that Open's filter shows
// the file; the export choosers start where Save As does, under the document's name.
TEST_F(DocumentFilesTest, SaveAsAddsTheExtensionAndExportsStartWhereSaveDoes) {
    StScriptMessageBoxes boxes;
    FillDocument();
    StScriptFileChoosers choosers({PathOf("mytest"), PathOf("bar.CKDX"), PathOf("kept.gkdx"), L"", L"", L""});
    EXPECT_TRUE(doc.SaveCurrentFileAs(kSavePurposeNormal, 0, nullptr, L"", false));
    EXPECT_EQ(doc.GetFileRef().GetPathName(), PathOf("mytest.ckdx"));
    EXPECT_TRUE(std::filesystem::exists(folder + "/mytest.ckdx"));
    EXPECT_FALSE(std::filesystem::exists(folder + "/mytest"));
    // The extension in capitals is the document's extension too.
    EXPECT_TRUE(doc.SaveCurrentFileAs(kSavePurposeNormal, 0, nullptr, L"", false));
    EXPECT_EQ(doc.GetFileRef().GetPathName(), PathOf("bar.CKDX"));
    EXPECT_TRUE(std::filesystem::exists(folder + "/bar.CKDX"));
    EXPECT_FALSE(std::filesystem::exists(folder + "/bar.CKDX.ckdx"));
    EXPECT_TRUE(doc.SaveCurrentFileAs(kSavePurposeNormal, 0, nullptr, L"", false));
    EXPECT_EQ(doc.GetFileRef().GetPathName(), PathOf("kept.gkdx"));

    for (const auto& [message, name] :
         {std::pair<int32_t, std::wstring>{GApplicationBrain::kMsgAppCSVExport, L"kept.csv"},
          {GApplicationBrain::kMsgAppTextExport, L"kept.txt"}}) {
        app.application.Message(message, nullptr);
        ASSERT_FALSE(choosers.Requests().empty());
        const SFileChooserRequest& request = choosers.Requests().back();
        EXPECT_EQ(request.kind, EFileChooserKind::kSaveFile);
        EXPECT_EQ(request.folder, Wide(folder + "/"));
        EXPECT_EQ(request.name, name);
        // Titled as the export it is, and offering its file type first.
        EXPECT_NE(request.title, GetStringByKey(L"IDSX_SAVE_FILE_PROMPT"));
        EXPECT_NE(request.title.find(message == GApplicationBrain::kMsgAppCSVExport ? L"CSV" : L"Text"),
                  std::wstring::npos);
        ASSERT_FALSE(request.filters.empty());
        ASSERT_GE(request.filters.front().size(), 2u);
        EXPECT_EQ(request.filters.front()[1], L"*" + name.substr(name.rfind(L'.')));
    }
    // An untitled document's exports start in the last save-as folder.
    doc.GetFileRef().SetPathName(L"");
    app.application.Message(GApplicationBrain::kMsgAppCSVExport, nullptr);
    EXPECT_EQ(choosers.Requests().back().folder, Wide(folder + "/"));
    EXPECT_EQ(choosers.Requests().back().name, GetStringByKey(L"IDSX_FILE_DEFAULT_NAME") + L"." +
                                                   GetStringByKey(L"IDSX_EXPORT_CSV_FILE_EXTENSION"));
}

// The chooser asks about replacing the name typed; when the document's extension is added and a file
// of that name exists, the program asks before it is replaced: Cancel keeps it and the document's
// file, OK replaces it. A name typed with the extension is not asked about twice.
TEST_F(DocumentFilesTest, SaveAsAsksBeforeReplacingTheNameWithTheExtensionAdded) {
    FillDocument();
    const std::string old = WriteTestFile(folder + "/lab.ckdx", "old");
    const std::wstring before = doc.GetFileRef().GetPathName();
    {
        StScriptMessageBoxes boxes({-6});
        StScriptFileChoosers choosers({PathOf("lab")});
        EXPECT_FALSE(doc.SaveCurrentFileAs(kSavePurposeNormal, 0, nullptr, L"", false));
        ASSERT_EQ(boxes.Requests().size(), 1u);
        EXPECT_EQ(boxes.Requests()[0].kind, EMessageBoxKind::kOKCancel);
        EXPECT_NE(boxes.Requests()[0].message.find(L"lab.ckdx"), std::wstring::npos);
        EXPECT_EQ(ReadTestFile(old), "old");
        EXPECT_EQ(doc.GetFileRef().GetPathName(), before);
    }
    {
        StScriptMessageBoxes boxes({-5});
        StScriptFileChoosers choosers({PathOf("lab"), PathOf("lab.ckdx")});
        EXPECT_TRUE(doc.SaveCurrentFileAs(kSavePurposeNormal, 0, nullptr, L"", false));
        EXPECT_EQ(boxes.Requests().size(), 1u);
        EXPECT_NE(ReadTestFile(old), "old");
        EXPECT_EQ(doc.GetFileRef().GetPathName(), PathOf("lab.ckdx"));
        EXPECT_TRUE(doc.SaveCurrentFileAs(kSavePurposeNormal, 0, nullptr, L"", false));
        EXPECT_EQ(boxes.Requests().size(), 1u) << "the chooser asked about the name with the extension";
    }
}

// Another program (or another copy of this one) saved the document's file since it was opened or
// last saved here: the save asks before it writes over those changes.
TEST_F(DocumentFilesTest, ASaveOverAFileChangedOnDiskAsksFirst) {
    StReplaceKeyText asked(L"IDSX_FILE_CHANGED_ON_DISK", L"Changed on disk: {FILE}");
    FillDocument();
    const std::wstring path = PathOf("shared.ckdx");
    {
        StScriptMessageBoxes boxes;
        ASSERT_TRUE(SaveTo(path));
        ASSERT_TRUE(Open(path));
        doc.SetModified(true);
        EXPECT_TRUE(doc.DoSaveCurrentFile(kSavePurposeNormal, false, nullptr, L"", true, true));
        EXPECT_TRUE(boxes.Requests().empty()) << "a file as it was is saved over without a question";
    }
    const std::string theirs = "<Document>\n  <FileCoherence>1</FileCoherence>\n</Document>\n";
    // The box's buttons say what each does: Cancel's leaves their file, OK's saves over it; a box
    // closed otherwise (-4) saves nothing.
    struct {
        const char* what;
        int answer; // -5 OK, -6 Cancel
        bool saved;
    } const cases[] = {{"kept", -6, false}, {"closed", -4, false}, {"saved over", -5, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteTestFile(WideToUTF8String(path), theirs);
        doc.SetModified(true);
        StScriptMessageBoxes boxes({c.answer});
        EXPECT_EQ(doc.DoSaveCurrentFile(kSavePurposeNormal, false, nullptr, L"", true, true), c.saved);
        ASSERT_EQ(boxes.Requests().size(), 1u);
        const SMessageBoxRequest& box = boxes.Requests()[0];
        EXPECT_EQ(box.kind, EMessageBoxKind::kOKCancel);
        EXPECT_EQ(box.message, L"Changed on disk: shared.ckdx");
        ASSERT_EQ(box.buttonLabels.size(), 2u);
        EXPECT_EQ(box.buttonLabels[0], L"_Don't Save");
        EXPECT_EQ(box.buttonLabels[1], L"_Save Over It");
        EXPECT_EQ(ReadTestFile(WideToUTF8String(path)) == theirs, !c.saved);
        EXPECT_EQ(doc.IsModified(), !c.saved);
    }
    // The file this copy wrote last is its own again: no question.
    StScriptMessageBoxes boxes;
    doc.SetModified(true);
    EXPECT_TRUE(doc.DoSaveCurrentFile(kSavePurposeNormal, false, nullptr, L"", true, true));
    EXPECT_TRUE(boxes.Requests().empty());
}

// The question is for a change of the file's contents: a mode or a link count changed, or the file
// replaced by a copy of the same bytes and times, is saved over without a word; bytes changed behind
// a kept size and modification time are asked about. The reference is the system's own calls.
TEST_F(DocumentFilesTest, OnlyAChangeOfTheContentsOnDiskAsksBeforeASave) {
    FillDocument();
    const std::wstring path = PathOf("entry.ckdx");
    const std::string file = WideToUTF8String(path);
    // Writes the bytes into the file (in place, or as a new file renamed over it) and gives it back
    // the modification time it had.
    const auto rewrite = [&file](const std::string& bytes, bool inPlace) {
        struct stat before {};
        ASSERT_EQ(::stat(file.c_str(), &before), 0);
        const std::string written = inPlace ? file : file + ".new";
        WriteTestFile(written, bytes);
        if (!inPlace)
            ASSERT_EQ(::rename(written.c_str(), file.c_str()), 0);
        const struct timespec times[2] = {before.st_atim, before.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    };
    const struct {
        const char* what;
        std::function<void()> change;
        bool asks;
    } cases[] = {
        {"chmod", [&] { ASSERT_EQ(::chmod(file.c_str(), 0640), 0); }, false},
        {"hard link", [&] { ASSERT_EQ(::link(file.c_str(), (file + ".link").c_str()), 0); }, false},
        {"copy of the same bytes and times put in its place", [&] { rewrite(ReadTestFile(file), false); },
         false},
        {"bytes changed, size and time kept",
         [&] {
             std::string bytes = ReadTestFile(file);
             bytes[bytes.size() / 2] = bytes[bytes.size() / 2] == 'x' ? 'y' : 'x';
             rewrite(bytes, true);
         },
         true},
        {"other bytes of the same size and time put in its place",
         [&] {
             std::string bytes = ReadTestFile(file);
             bytes.back() = bytes.back() == '\n' ? ' ' : '\n';
             rewrite(bytes, false);
         },
         true},
        {"written anew", [&] { WriteTestFile(file, ReadTestFile(file) + " "); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ::unlink((file + ".link").c_str());
        {
            StScriptMessageBoxes none;
            ASSERT_TRUE(SaveTo(path));
            ASSERT_TRUE(Open(path));
        }
        c.change();
        doc.SetModified(true);
        StScriptMessageBoxes boxes({-5});
        EXPECT_TRUE(doc.DoSaveCurrentFile(kSavePurposeNormal, false, nullptr, L"", true, true));
        EXPECT_EQ(boxes.Requests().size(), c.asks ? 1u : 0u);
    }
    ::unlink((file + ".link").c_str());
}
