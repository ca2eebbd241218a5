// Autosave pairs of several running copies of one user: a start offers only the pairs whose writer
// is gone, no copy deletes a pair another live copy holds, and a pair that is damaged, of another
// version or whose lock file is no plain file of the user's is kept and never breaks the start.
#include "AutoSaveTestSupport.h"

#include "core/GAppContext.h"
#include "core/GMessenger.h"

#include <algorithm>
#include <functional>
#include <map>
#include <sys/stat.h>

using namespace autosave_test;

namespace {

// Gives each test a controller, fApp, and a way to leave pairs on disk as if other copies had
// written them.
class AutoSaveCopies : public AutoSaveWorld {
protected:
    // Pairs live on disk and would outlast the controller. GoogleTest runs this after a failed
    // assertion too, so one test's pairs are not offered in the next.
    void TearDown() override { RemoveAutoSaveFiles(); }

    // A pair of the writer, left by a copy that is gone, holding a small data set.
    std::string GonePair(const std::string& writer, int rows = 20) {
        // Emptied first so that the pair holds only the set built here, whatever the test has done
        // before.
        fApp.GetDataWorld()->DeleteAllDataSets();
        BuildDataSet(fApp, L"Run", rows, 1.5);
        fApp.GetDocument()->SetDisplayName(L"Lost.ckdx");
        fApp.DoAutoSaveToFile();
        // The pair is first written under this copy's own name; LeaveAsGone then turns it into the
        // writer's and returns the new document path. The autosave must therefore come before it.
        const std::string path = LeaveAsGone(fApp, writer);
        // Clears the lost data from memory and the modified flag, so that from here on it exists
        // only in the pair.
        fApp.GetDataWorld()->DeleteAllDataSets();
        fApp.GetDocument()->SetModified(false);
        return path;
    }
};

// The bytes of every file of a pair but its lock file, by name.
std::map<std::string, std::string> PairBytes(const std::string& document) {
    // Files that are missing or are not plain files get no entry, so comparing two maps finds a
    // deleted file as well as a changed one. The status is taken without following links.
    std::map<std::string, std::string> bytes;
    for (const char* suffix : {"", ".bin", ".info"})
        if (fs::is_regular_file(fs::symlink_status(document + suffix)))
            bytes[suffix] = ReadTestFile(document + suffix);
    return bytes;
}

// Counts by title, since a start may also show plain messages, which are not offers.
size_t RecoveryQuestions(const StScriptMessageBoxes& boxes) {
    size_t count = 0;
    for (const SMessageBoxRequest& request : boxes.Requests())
        count += request.title == L"Recovered Data" ? 1 : 0;
    return count;
}

} // namespace

TEST_F(AutoSaveCopies, ALiveCopysPairIsNeitherOfferedNorDeletedUntilItsWriterIsGone) {
    const std::string other = GonePair("elsewhere-5-1");
    const auto before = PairBytes(other);
    // Makes sure that document, companion and record all exist; two empty maps would compare equal
    // later and prove nothing.
    ASSERT_EQ(before.size(), 3u);
    {
        // Holding the lock is what makes the pair count as live. It is released at the end of this
        // block, and the same pair then counts as left behind.
        StHoldLock live(other);
        ASSERT_TRUE(live.Held());
        StScriptMessageBoxes boxes;
        fApp.HandleAutoSaveFileOnInit();
        EXPECT_TRUE(boxes.Requests().empty());
        // This copy's own deletions (new, open) and its own autosaves leave it alone.
        BuildDataSet(fApp, L"Mine", 5, 1);
        // Writes a pair of this copy's own, so the deletion that follows has something to delete
        // beside the other copy's files.
        fApp.DoAutoSaveToFile();
        EXPECT_TRUE(fApp.DeleteAutoSaveFile());
        EXPECT_EQ(PairBytes(other), before);
        EXPECT_TRUE(fs::exists(other + ".lock"));
    }
    // Its writer gone, the next start offers it once; Delete removes it with its lock file.
    StScriptMessageBoxes boxes({1});
    fApp.HandleAutoSaveFileOnInit();
    EXPECT_EQ(RecoveryQuestions(boxes), 1u);
    // No pair file of any kind may remain, neither the one just deleted nor this copy's own from
    // above.
    EXPECT_TRUE(PairFiles(fApp).empty());
}

TEST_F(AutoSaveCopies, PairsOfSeveralGoneCopiesAreOfferedOneAfterTheOther) {
    const std::string first = GonePair("elsewhere-1-1");
    const std::string second = GonePair("elsewhere-2-2", 30);
    const std::string live = GonePair("elsewhere-3-3", 40);
    StHoldLock hold(live);
    // One answer for each of the two expected questions; 1 deletes the pair. The third pair is
    // held, so it must use up no answer.
    StScriptMessageBoxes boxes({1, 1});
    fApp.HandleAutoSaveFileOnInit();
    EXPECT_EQ(RecoveryQuestions(boxes), 2u);
    EXPECT_FALSE(fs::exists(first));
    EXPECT_FALSE(fs::exists(second));
    // All three files of the held pair are still there: document, companion and record.
    EXPECT_EQ(PairBytes(live).size(), 3u);
}

// Not a fixture test, because the controller has to end inside the test body for its effects on
// disk to be checked.
TEST(AutoSaveEnd, ANormalEndDeletesOnlyItsOwnPair) {
    std::string own;
    std::string live;
    std::string gone;
    std::map<std::string, std::string> liveBytes;
    std::map<std::string, std::string> goneBytes;
    {
        GApplicationBrain app;
        // The start queues messages, the recovery offer among them. They are handled before this
        // test's pairs exist, so the offer cannot touch them.
        DeliverAllPendingMessages();
        RemoveAutoSaveFiles();
        BuildDataSet(app, L"Run", 10, 1);
        app.DoAutoSaveToFile();
        live = LeaveAsGone(app, "elsewhere-8-1");
        // LeaveAsGone has moved the previous pair to another writer, so each further autosave
        // writes a fresh one: three saves give three pairs.
        app.DoAutoSaveToFile();
        gone = LeaveAsGone(app, "elsewhere-9-1");
        app.DoAutoSaveToFile();
        own = AutoSavePath(app);
        liveBytes = PairBytes(live);
        goneBytes = PairBytes(gone);
        StHoldLock hold(live);
        // The pair must exist before the end, or its absence afterwards would say nothing.
        ASSERT_TRUE(fs::exists(own));
    }
    for (const char* suffix : {"", ".bin", ".info", ".lock"})
        EXPECT_FALSE(fs::exists(own + suffix)) << suffix;
    EXPECT_EQ(PairBytes(live), liveBytes);
    EXPECT_EQ(PairBytes(gone), goneBytes);
    // PairBytes leaves the lock file out, so it is checked by itself.
    EXPECT_TRUE(fs::exists(live + ".lock"));
    EXPECT_TRUE(fs::exists(gone + ".lock"));
    RemoveAutoSaveFiles();
}

// Bad pairs: a plain message or none, nothing deleted that could still be recovered, no crash.
TEST_F(AutoSaveCopies, DamagedForeignOrPlantedPairsAreKeptAndNeverBreakTheStart) {
    // The file that the planted lock files lead to. Its text is compared after every case, as
    // opening or emptying such a lock would harm it.
    const std::string victim = MakeTestFolder("victim") + "/precious.txt";
    struct SCase {
        const char* name;
        // Damages one part of a sound pair, given its document path; the other files are found by
        // adding their suffix.
        std::function<void(const std::string& document)> spoil;
        // Whether the question still comes. Trouble with the record or the lock file prevents it,
        // while a damaged document or companion is met only after the user has been asked.
        bool offered;
        bool kept; // every file of the pair as it was
    };
    const std::vector<SCase> cases = {
        {"record missing", [](const std::string& d) { fs::remove(d + ".info"); }, false, true},
        {"record of another version",
         [](const std::string& d) {
             // Well formed in every other way, so that the version alone is the ground for
             // refusal.
             SAutoSaveRecord record;
             record.version = L"0.1-other";
             record.displayName = L"Lost.ckdx";
             WriteTestFile(d + ".info", AutoSaveRecordText(record));
         },
         false, true},
        {"record cut",
         [](const std::string& d) {
             const std::string text = ReadTestFile(d + ".info");
             WriteTestFile(d + ".info", text.substr(0, text.size() / 2));
         },
         false, true},
        {"lock file a link",
         [&victim](const std::string& d) {
             fs::remove(d + ".lock");
             fs::create_symlink(victim, d + ".lock");
         },
         false, true},
        {"lock file a second name of another file",
         [&victim](const std::string& d) {
             // A hard link looks like any regular file; only its link count tells that the file
             // has another name.
             fs::remove(d + ".lock");
             fs::create_hard_link(victim, d + ".lock");
         },
         false, true},
        {"lock file a folder",
         [](const std::string& d) {
             fs::remove(d + ".lock");
             fs::create_directory(d + ".lock");
         },
         false, true},
        {"document no document at all", [](const std::string& d) { WriteTestFile(d, "no markup \x01\xff"); },
         true, true},
        {"document cut",
         [](const std::string& d) {
             const std::string text = ReadTestFile(d);
             WriteTestFile(d, text.substr(0, text.size() / 3));
         },
         true, true},
        // Opened with what could be read: the pair stays until that work is kept.
        {"companion damaged",
         [](const std::string& d) { WriteTestFile(d + ".bin", std::string(37, '\xff')); }, true, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew for each case, so that harm done in one does not show up as a failure of
        // the next.
        WriteTestFile(victim, "precious");
        const std::string pair = GonePair("elsewhere-6-1");
        c.spoil(pair);
        // Taken after the damage: the pair must stay as the start found it, not as it was first
        // written.
        const auto before = PairBytes(pair);
        // When the pair is offered, 0 answers the recovery question without deleting, unlike the 1
        // used above. The rest serve any message that follows.
        StScriptMessageBoxes boxes({0, -5, -5, -5});
        fApp.HandleAutoSaveFileOnInit();
        // Work that the start has queued may still touch the pair, so it is finished before the
        // files are compared.
        DeliverAllPendingMessages();
        EXPECT_EQ(RecoveryQuestions(boxes), c.offered ? 1u : 0u);
        if (c.kept)
            EXPECT_EQ(PairBytes(pair), before);
        else
            EXPECT_TRUE(PairFiles(fApp).empty());
        EXPECT_EQ(ReadTestFile(victim), "precious");
        // Whatever could be read, the program must be left with a usable document of at least one
        // page.
        EXPECT_TRUE(fApp.GetDocument()->GetPageCount() >= 1u);
        RemoveAutoSaveFiles();
    }
}

TEST_F(AutoSaveCopies, AnUnreadableLockFileKeepsItsPair) {
    // File permissions do not stop the superuser, so the lock file would be readable and the case
    // would not arise.
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser reads any file";
    const std::string pair = GonePair("elsewhere-4-1");
    ASSERT_EQ(::chmod((pair + ".lock").c_str(), 0), 0);
    // Still possible with the lock file closed to reading, because PairBytes never opens it.
    const auto before = PairBytes(pair);
    StScriptMessageBoxes boxes;
    fApp.HandleAutoSaveFileOnInit();
    EXPECT_TRUE(boxes.Requests().empty());
    EXPECT_EQ(PairBytes(pair), before);
}

TEST_F(AutoSaveCopies, ALockFileLeftAloneGoesAndALiveOneStays) {
    // PairOf only gives the path. No document is written, so these are lock files without a pair,
    // and only whether they are held sets them apart.
    const std::string stale = PairOf("elsewhere-1-1");
    const std::string live = PairOf("elsewhere-2-1");
    WriteTestFile(stale + ".lock", "");
    WriteTestFile(live + ".lock", "");
    StHoldLock hold(live);
    StScriptMessageBoxes boxes;
    fApp.HandleAutoSaveFileOnInit();
    EXPECT_TRUE(boxes.Requests().empty());
    EXPECT_FALSE(fs::exists(stale + ".lock"));
    EXPECT_TRUE(fs::exists(live + ".lock"));
}

TEST(AutoSaveRecord, TextRoundTripsAndCutOrForeignTextIsRefused) {
    SAutoSaveRecord record;
    record.version = L"4.1 (2)";
    // Backslash, line feed and carriage return would break a format of one line per field if they
    // were written as they are.
    record.filePath = L"/home/me/a\\b\nc\r.ckdx";
    record.displayName = L"a\\b\nc \u00e9\U0001F600.ckdx";
    record.stationery = true;
    const std::string text = AutoSaveRecordText(record);
    SAutoSaveRecord read;
    ASSERT_TRUE(ParseAutoSaveRecord(text, &read));
    EXPECT_EQ(read.version, record.version);
    EXPECT_EQ(read.filePath, record.filePath);
    EXPECT_EQ(read.displayName, record.displayName);
    EXPECT_TRUE(read.stationery);
    // One header line and four fields. A raw line feed from each of the two names would make it 7.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 5) << "one line each";

    const std::string header = "DatrionPro autosave 1\n";
    const std::string body = "version 1\nfile /a\nname a\nstationery 0\n";
    // Covers a missing or different header, a missing field, an unknown extra line, an unknown
    // escape and a flag other than 0 or 1. The third text lacks only its last line feed, so even a
    // cut of one byte is noticed.
    for (const std::string& bad :
         {std::string(), header, header + body.substr(0, body.size() - 1), "DatrionPro autosave 2\n" + body,
          header + "version 1\nfile /a\nname a\n", header + body + "colour red\n",
          header + "version 1\nfile /a\\x\nname a\nstationery 0\n",
          header + "version 1\nfile /a\nname a\nstationery 2\n", body}) {
        // Most of these texts hold a valid name line. The preset value shows that the result is
        // filled only once the whole text has been accepted.
        SAutoSaveRecord untouched;
        untouched.displayName = L"kept";
        EXPECT_FALSE(ParseAutoSaveRecord(bad, &untouched)) << bad;
        EXPECT_EQ(untouched.displayName, L"kept");
    }
}
