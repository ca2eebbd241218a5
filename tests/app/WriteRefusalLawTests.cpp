// The law of the system's refusals on the paths that write: every error a person's machine gives
// (a full or size-limited disk, a quota, a folder that may not be written, a read-only disk, a name
// too long, a folder that is gone) against save, save as, export, autosave and the preferences. The
// program goes on, tells the cause in words once with the error icon, and loses nothing; a save or
// an export tells it in one shape and offers another place where one may help.
#include "AutoSaveTestSupport.h"
#include "DocumentOpenSaveTests.h"

#include "app/GPreferences.h"
#include "core/GDamageReport.h"
#include "core/GPreferencesFile.h"
#include "core/GWriteError.h"
#include "support/StRefuseWrites.h"

#include <cerrno>
#include <unistd.h>

namespace {

class WriteRefusalLaw : public DocumentFilesTest {
protected:
    // The program's text of a refused file, which the opening and saving tests shorten.
    StReplaceKeyText fCannotWrite{L"IDSX_ERROR_FILE_COULD_NOT_BE_WRITTEN",
                                  L"The file {FILE} could not be written: {CAUSE} {ADVICE}"};

    // Every refused save or export is told in one shape: the file, the cause, whether the file on
    // disk stays or none was written, and where another place may take the file (a folder one may
    // not write, a read-only or full disk, a quota, a name too long, a folder that is gone), the
    // advice to choose one, with the chooser opened again on the name chosen. A file size limit
    // follows the file anywhere: nothing is offered.
    static void ExpectToldInOneShape(const StScriptMessageBoxes& boxes, const StScriptFileChoosers& choosers,
                                     const SWriteRefusal& refusal, const std::wstring& target, bool existing,
                                     size_t chosenBefore) {
        const bool otherPlace = refusal.error != EFBIG;
        EXPECT_TRUE(AnyBoxContains(
            boxes, L"The file " + GFileRef(target).GetFileName() + L" could not be written: " +
                       DescribeWriteError(refusal.error) + L" " +
                       (existing ? L"The file on disk was left as it was." : L"No file was written.") +
                       (otherPlace ? L" Please choose another place." : L"")));
        EXPECT_EQ(choosers.Requests().size(), chosenBefore + (otherPlace ? 1 : 0));
        for (size_t i = chosenBefore; i < choosers.Requests().size(); ++i) {
            EXPECT_EQ(choosers.Requests()[i].name, GFileRef(target).GetFileName());
            if (refusal.force != EWriteRefusal::kMissingFolder)
                EXPECT_EQ(choosers.Requests()[i].folder, GFileRef(target).GetFolderPath());
        }
    }

    static void Remove(const std::wstring& path) { ::unlink(WideToUTF8String(path).c_str()); }

    // The file the row writes to: an existing one in the test's folder, one in a folder that is gone,
    // or a name longer than a name may be.
    std::wstring Target(const SWriteRefusal& refusal, const std::string& name) {
        if (refusal.force == EWriteRefusal::kLongName)
            return PathOf(std::string(300, 'n') + name);
        if (refusal.force == EWriteRefusal::kMissingFolder)
            return PathOf("gone/" + name);
        return PathOf(name);
    }
};

const char kOldBytes[] = "<Document>\n  <FileCoherence>1</FileCoherence>\n</Document>\n";

TEST_F(WriteRefusalLaw, SaveAndSaveAsTellTheCauseAndKeepTheFileAndTheWork) {
    AddData(3000); // a text well past the size limit
    for (const bool saveAs : {false, true})
        for (const SWriteRefusal& refusal : kWriteRefusals) {
            SCOPED_TRACE(std::string(refusal.name) + (saveAs ? ", save as" : ", save"));
            const std::wstring target = Target(refusal, saveAs ? "new.ckdx" : "doc.ckdx");
            const bool existing = !saveAs && refusal.force != EWriteRefusal::kLongName &&
                                  refusal.force != EWriteRefusal::kMissingFolder;
            if (existing)
                WriteTestFile(WideToUTF8String(target), kOldBytes);
            doc.SetModified(true);
            StScriptMessageBoxes boxes;
            StScriptFileChoosers choosers({L""}); // the Save As offered after a refused file is cancelled
            bool saved = true;
            {
                StRefuseWrites refuse(refusal);
                GFileRef file(target);
                if (saveAs)
                    doc.SaveCurrentFileAs(kSavePurposeNormal, 0, &file, L"", false, &saved);
                else
                    saved = doc.DoSaveCurrentFile(kSavePurposeNormal, false, &file, L"", true, true);
            }
            EXPECT_FALSE(saved);
            EXPECT_TRUE(doc.IsModified());
            ExpectCauseToldOnce(boxes, refusal);
            ExpectToldInOneShape(boxes, choosers, refusal, target, existing, 0);
            if (existing)
                EXPECT_EQ(ReadTestFile(WideToUTF8String(target)), kOldBytes);
            else
                EXPECT_FALSE(GFileRef(target).OSExists());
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
    for (const SWriteRefusal& refusal : kWriteRefusals) {
        SCOPED_TRACE(refusal.name);
        const std::wstring target = Target(refusal, "out.csv");
        const bool existing = !refusal.NamesItsFile();
        if (existing)
            WriteTestFile(WideToUTF8String(target), "old");
        StScriptMessageBoxes boxes;
        StScriptFileChoosers choosers({target});
        {
            StRefuseWrites refuse(refusal);
            app.application.Message(GApplicationBrain::kMsgAppCSVExport, nullptr);
        }
        ExpectCauseToldOnce(boxes, refusal);
        ExpectToldInOneShape(boxes, choosers, refusal, target, existing, 1);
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
    for (const SWriteRefusal& refusal : kWriteRefusals) {
        if (refusal.NamesItsFile())
            continue;
        SCOPED_TRACE(refusal.name);
        doc.SetModified(true);
        StScriptMessageBoxes boxes;
        {
            StRefuseWrites refuse(refusal);
            for (int i = 0; i < 3; ++i)
                app.application.DoAutoSaveToFile();
        }
        ExpectCauseToldOnce(boxes, refusal);
        EXPECT_TRUE(doc.IsModified());
        // Once the disk takes the autosave again, a later refusal is told again.
        app.application.DoAutoSaveToFile();
    }
}

TEST_F(WriteRefusalLaw, ADamageReportThatCannotBeKeptSaysWhyBesideTheDamage) {
    // Its excerpt makes the report larger than the file size limit lets a file grow.
    const std::string damaged =
        WriteTestFile(folder + "/damaged.ckdx",
                      "<Document>\n  <Page>\n    <Text>" + std::string(3000, 'x') + "\n    <Broke");
    TakeDamageReports(); // those other tests left
    for (const SWriteRefusal& refusal : kWriteRefusals) {
        if (refusal.NamesItsFile())
            continue; // the report's name and folder are the program's own
        SCOPED_TRACE(refusal.name);
        StScriptMessageBoxes boxes;
        std::wstring report = L"unchanged";
        {
            StRefuseWrites refuse(refusal);
            report = ReportDamagedDocument(Wide(damaged), L"");
        }
        EXPECT_TRUE(report.empty());
        ExpectCauseToldOnce(boxes, refusal, EMessageBoxKind::kMessage);
        EXPECT_TRUE(AnyBoxContains(boxes, L"Damaged file")) << "the damage itself is told as ever";
        EXPECT_TRUE(TakeDamageReports().empty());
    }
}

TEST_F(WriteRefusalLaw, APreferencesSaveTellsTheCauseOnceAndKeepsTheFile) {
    GPreferences prefs;
    ASSERT_TRUE(prefs.WriteAllPreferences());
    const std::string saved = ReadTestFile(OSGetPrefsFilePath());
    prefs.m_footerComment = std::wstring(4000, L'x');
    for (const SWriteRefusal& refusal : kWriteRefusals) {
        if (refusal.NamesItsFile())
            continue; // the preferences file's name and folder are the program's own
        SCOPED_TRACE(refusal.name);
        StScriptMessageBoxes boxes;
        {
            StRefuseWrites refuse(refusal);
            EXPECT_FALSE(prefs.WriteAllPreferences());
            EXPECT_FALSE(prefs.WriteAllPreferences());
        }
        ExpectCauseToldOnce(boxes, refusal);
        EXPECT_EQ(ReadTestFile(OSGetPrefsFilePath()), saved);
    }
}

} // namespace
