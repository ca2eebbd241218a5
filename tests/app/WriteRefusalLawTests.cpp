// The law of the system's refusals on the paths that write: every error a person's machine gives
// (a full or size-limited disk, a quota, a folder that may not be written, a read-only disk, a name
// too long, a folder that is gone) against save, save as, export, autosave and the preferences. The
// program goes on, tells the cause in words once with the error icon, and loses nothing.
#include "AutoSaveTestSupport.h"
#include "DocumentOpenSaveTests.h"

#include "app/GPreferences.h"
#include "core/GPreferencesFile.h"
#include "core/GWriteError.h"

#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// How a row makes the system refuse: a real file size limit, a name longer than the system takes,
// or the seam for what a test machine cannot give (a full disk, a quota, a read-only disk, a folder
// the root user may still write).
enum class EForce { kSizeLimit, kLongName, kMissingFolder, kSeamCreate, kSeamWrite };

struct SRefusal {
    const char* name;
    int error;
    EForce force;
};

const SRefusal kRefusals[] = {
    {"file size limit", EFBIG, EForce::kSizeLimit},  {"disk full", ENOSPC, EForce::kSeamWrite},
    {"quota", EDQUOT, EForce::kSeamWrite},           {"not allowed", EACCES, EForce::kSeamCreate},
    {"read-only disk", EROFS, EForce::kSeamCreate},  {"name too long", ENAMETOOLONG, EForce::kLongName},
    {"folder gone", ENOENT, EForce::kMissingFolder},
};

// The refusal for the life of the scope.
class StRefuse {
public:
    explicit StRefuse(const SRefusal& refusal) : fRefusal(refusal) {
        if (refusal.force == EForce::kSizeLimit) {
            fPreviousHandler = std::signal(SIGXFSZ, SIG_IGN);
            ::getrlimit(RLIMIT_FSIZE, &fPrevious);
            rlimit limit = fPrevious;
            limit.rlim_cur = 2048;
            ::setrlimit(RLIMIT_FSIZE, &limit);
        } else if (refusal.force == EForce::kSeamCreate) {
            SetForcedWriteError(EWriteStep::kCreate, refusal.error);
        } else if (refusal.force == EForce::kSeamWrite) {
            SetForcedWriteError(EWriteStep::kWrite, refusal.error);
        }
    }
    ~StRefuse() {
        if (fRefusal.force == EForce::kSizeLimit) {
            ::setrlimit(RLIMIT_FSIZE, &fPrevious);
            std::signal(SIGXFSZ, fPreviousHandler);
        }
        SetForcedWriteError(EWriteStep::kCreate, 0);
        SetForcedWriteError(EWriteStep::kWrite, 0);
    }
    StRefuse(const StRefuse&) = delete;
    StRefuse& operator=(const StRefuse&) = delete;

private:
    SRefusal fRefusal;
    rlimit fPrevious{};
    void (*fPreviousHandler)(int) = nullptr;
};

class WriteRefusalLaw : public DocumentFilesTest {
protected:
    // The program's texts of the failures, which the opening and saving tests shorten.
    StReplaceKeyText fCannotWrite{L"IDSX_ERROR_FILE_COULD_NOT_BE_WRITTEN", L"Cannot write {FILE}: {CAUSE}"};
    StReplaceKeyText fNotSaved{L"IDSX_FILE_WRITE_FAILURE",
                               L"Not saved: {CAUSE} The file on disk was left as it was."};

    static void Remove(const std::wstring& path) { ::unlink(WideToUTF8String(path).c_str()); }

    // The file the row writes to: an existing one in the test's folder, one in a folder that is gone,
    // or a name longer than a name may be.
    std::wstring Target(const SRefusal& refusal, const std::string& name) {
        if (refusal.force == EForce::kLongName)
            return PathOf(std::string(300, 'n') + name);
        if (refusal.force == EForce::kMissingFolder)
            return PathOf("gone/" + name);
        return PathOf(name);
    }

    // The boxes told the cause once, with the error icon, in the words kept for it.
    static void ExpectToldOnce(const StScriptMessageBoxes& boxes, const SRefusal& refusal) {
        const std::wstring cause = DescribeWriteError(refusal.error);
        ASSERT_FALSE(cause.empty());
        size_t told = 0;
        for (const SMessageBoxRequest& request : boxes.Requests())
            if (request.message.find(cause) != std::wstring::npos) {
                ++told;
                EXPECT_EQ(request.kind, EMessageBoxKind::kError);
            }
        EXPECT_EQ(told, 1u) << "the cause, once";
    }
};

const char kOldBytes[] = "<Document>\n  <FileCoherence>1</FileCoherence>\n</Document>\n";

TEST_F(WriteRefusalLaw, SaveAndSaveAsTellTheCauseAndKeepTheFileAndTheWork) {
    AddData(3000); // a text well past the size limit
    for (const bool saveAs : {false, true})
        for (const SRefusal& refusal : kRefusals) {
            SCOPED_TRACE(std::string(refusal.name) + (saveAs ? ", save as" : ", save"));
            const std::wstring target = Target(refusal, saveAs ? "new.ckdx" : "doc.ckdx");
            const bool existing =
                !saveAs && refusal.force != EForce::kLongName && refusal.force != EForce::kMissingFolder;
            if (existing)
                WriteTestFile(WideToUTF8String(target), kOldBytes);
            doc.SetModified(true);
            StScriptMessageBoxes boxes;
            StScriptFileChoosers choosers({L""}); // the Save As offered after a refused file is cancelled
            bool saved = true;
            {
                StRefuse refuse(refusal);
                GFileRef file(target);
                if (saveAs)
                    doc.SaveCurrentFileAs(kSavePurposeNormal, 0, &file, L"", false, &saved);
                else
                    saved = doc.DoSaveCurrentFile(kSavePurposeNormal, false, &file, L"", true, true);
            }
            EXPECT_FALSE(saved);
            EXPECT_TRUE(doc.IsModified());
            ExpectToldOnce(boxes, refusal);
            if (existing)
                EXPECT_EQ(ReadTestFile(WideToUTF8String(target)), kOldBytes);
            else
                EXPECT_FALSE(GFileRef(target).OSExists());
            // A refusal while the bytes go out says whether a file stays or none was written.
            if (refusal.force == EForce::kSizeLimit || refusal.force == EForce::kSeamWrite)
                EXPECT_TRUE(AnyBoxContains(boxes, existing ? L"left as it was" : L"No file was written"));
            EXPECT_EQ(autosave_test::FolderEntries(folder),
                      existing ? std::set<std::string>{"doc.ckdx"} : std::set<std::string>{})
                << "no temporary file left";
            Remove(target);
        }
    // The program goes on: the next save where nothing refuses keeps the work.
    StScriptMessageBoxes boxes;
    EXPECT_TRUE(SaveTo(PathOf("after.ckdx")));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(boxes.Requests().empty());
}

TEST_F(WriteRefusalLaw, AnExportTellsTheCauseAndKeepsTheFile) {
    AddData(3000);
    for (const SRefusal& refusal : kRefusals) {
        SCOPED_TRACE(refusal.name);
        const std::wstring target = Target(refusal, "out.csv");
        const bool existing = refusal.force != EForce::kLongName && refusal.force != EForce::kMissingFolder;
        if (existing)
            WriteTestFile(WideToUTF8String(target), "old");
        StScriptMessageBoxes boxes;
        StScriptFileChoosers choosers({target});
        {
            StRefuse refuse(refusal);
            app.application.Message(GApplicationBrain::kMsgAppCSVExport, nullptr);
        }
        ExpectToldOnce(boxes, refusal);
        if (existing)
            EXPECT_EQ(ReadTestFile(WideToUTF8String(target)), "old");
        else
            EXPECT_FALSE(GFileRef(target).OSExists());
        Remove(target);
    }
}

TEST_F(WriteRefusalLaw, AnAutosaveTellsTheCauseOnceWhileTheDiskRefuses) {
    AddData(3000);
    // The autosave writes into the user's own cache folder: the rows that name a file of their own
    // have no place here.
    for (const SRefusal& refusal : kRefusals) {
        if (refusal.force == EForce::kLongName || refusal.force == EForce::kMissingFolder)
            continue;
        SCOPED_TRACE(refusal.name);
        doc.SetModified(true);
        StScriptMessageBoxes boxes;
        {
            StRefuse refuse(refusal);
            for (int i = 0; i < 3; ++i)
                app.application.DoAutoSaveToFile();
        }
        ExpectToldOnce(boxes, refusal);
        EXPECT_TRUE(doc.IsModified());
        // Once the disk takes the autosave again, a later refusal is told again.
        app.application.DoAutoSaveToFile();
    }
}

TEST_F(WriteRefusalLaw, APreferencesSaveTellsTheCauseOnceAndKeepsTheFile) {
    GPreferences prefs;
    ASSERT_TRUE(prefs.WriteAllPreferences());
    const std::string saved = ReadTestFile(OSGetPrefsFilePath());
    prefs.m_footerComment = std::wstring(4000, L'x');
    for (const SRefusal& refusal : kRefusals) {
        if (refusal.force == EForce::kLongName || refusal.force == EForce::kMissingFolder)
            continue; // the preferences file's name and folder are the program's own
        SCOPED_TRACE(refusal.name);
        StScriptMessageBoxes boxes;
        {
            StRefuse refuse(refusal);
            EXPECT_FALSE(prefs.WriteAllPreferences());
            EXPECT_FALSE(prefs.WriteAllPreferences());
        }
        ExpectToldOnce(boxes, refusal);
        EXPECT_EQ(ReadTestFile(OSGetPrefsFilePath()), saved);
    }
}

} // namespace
