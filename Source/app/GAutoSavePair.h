#pragma once
// One running copy's autosave pair and the files that go with it, in the user's own autosave folder
// ("AutoSave/" in the user's cache folder, mode 0700), whatever folder the program runs from:
// - the document (without cells) and its companion of raw cells (document path + ".bin");
// - the record (document path + ".info"): the program version that wrote the pair and the name,
//   file and stationery flag the document had, so that a recovery gives the document back as it was;
// - the lock file (document path + ".lock"), created exclusively and never through a link, held
//   with flock by the writer while it lives. A pair whose lock nobody holds was left by a copy that
//   ended without cleaning up; only such pairs are offered for recovery, and no copy touches a pair
//   another live copy holds.
// The document's name carries its writer's name (host, process ID and start time), so that two
// copies, on one display or two, never share a pair, and a reused process ID is not mistaken for
// the copy that wrote the pair.
//
// The three files are committed as one: each is first written whole under a pending name (".new");
// the pending document is the commit point. Then the record and the companion take their places
// (an empty pending companion stands for "no companion") and the document is renamed last.

#include <functional>
#include <string>
#include <vector>

// What the record of a pair holds about the document it keeps.
struct SAutoSaveRecord {
    std::wstring version;     // the program version that wrote the pair
    std::wstring filePath;    // the document's own file; empty for an untitled document
    std::wstring displayName; // the name the document showed
    bool stationery = false;
    std::wstring failedCheck; // the failed check that ended the writer, when one did
};

class GAutoSavePair {
public:
    // How taking a pair's lock went.
    enum class ELock {
        kTaken,   // this object holds the lock now
        kHeld,    // a live copy holds it
        kRefused, // the lock file is a link, no plain file of the user's, or cannot be opened
    };

    // The pair whose document is at the UTF-8 path.
    explicit GAutoSavePair(std::string documentPath);
    // Lets the lock go; the lock file stays.
    ~GAutoSavePair();
    GAutoSavePair(const GAutoSavePair&) = delete;
    GAutoSavePair& operator=(const GAutoSavePair&) = delete;

    // The user's autosave folder, ending in "/", made with mode 0700 when missing; empty (traced)
    // when it cannot be made, is a link or is not the user's own.
    static std::string Folder();
    // This copy's writer name: host, process ID and the time the copy started, in milliseconds.
    static std::string OwnWriterName();
    // The document file name for a writer: the file name text with "-" and the writer's name before
    // its extension.
    static std::string DocumentName(const std::string& fileName, const std::string& writer);
    // The document paths of the pairs in the folder whose names the file name text begins, other
    // than the one given, newest first: every pair that has a document, a pending document or a
    // lock file. At most 256 are looked at.
    static std::vector<std::string> OtherPairs(const std::string& folder, const std::string& fileName,
                                               const std::string& ownDocument);

    const std::string& DocumentPath() const { return fDocument; }
    std::string CompanionPath() const { return fDocument + ".bin"; }
    std::string RecordPath() const { return fDocument + ".info"; }
    std::string LockPath() const { return fDocument + ".lock"; }

    // Takes the lock, creating the lock file exclusively when there is none.
    ELock Lock();
    bool IsLocked() const { return fLockDescriptor >= 0; }
    // Removes the lock file and lets the lock go (the lock file goes first, so that no other copy can
    // take the lock of a file that is gone).
    void RemoveLock();

    // Writes the record, the companion's bytes and, through writeDocument, the document under their
    // pending names and commits the three; false (the pending files removed) when the previous pair
    // stays.
    bool Write(const SAutoSaveRecord& record, const std::string& companionBytes,
               const std::function<bool(const std::string& pendingDocument)>& writeDocument);
    // Why the last Write's record or companion could not be written (an errno value); 0 when they
    // were, or when the document or the commit failed.
    int GetWriteError() const { return fWriteError; }
    std::string PendingDocumentPath() const { return fDocument + ".new"; }
    // Where the document is written before a commit that runs on a worker takes it as its pending
    // document; no part of a pair until then.
    std::string StagedDocumentPath() const { return fDocument + ".staged"; }
    // Finishes a commit whose pending document is complete; without one, drops the pending files of
    // a commit that never reached its point. False when a rename or deletion failed.
    bool CompleteCommit();
    // Removes every pending and staged file and the temporary files of killed writes, then completes
    // a commit that was cut off.
    void FinishInterrupted();

    // Whether the pair's document exists as a plain file; its size then.
    bool HasDocument(long long* size = nullptr) const;
    // Whether any file of the pair other than the lock file is left.
    bool HasAnyFile() const;
    // Reads the record: false when it is missing, damaged, a link, or larger than a record can be.
    bool ReadRecord(SAutoSaveRecord* record) const;
    // Deletes the document, the companion, the record and the pending and staged files; true when
    // none is left.
    // The lock file stays.
    bool DeleteFiles() const;

private:
    std::string fDocument;
    int fLockDescriptor = -1;
    int fWriteError = 0;
};

// The record as the text of its file, and back; false when the text is not a record.
std::string AutoSaveRecordText(const SAutoSaveRecord& record);
bool ParseAutoSaveRecord(const std::string& text, SAutoSaveRecord* record);

// For tests: called with a short name before each file operation of an autosave's commit.
using AutoSaveFileOperationHook = std::function<void(const char* step)>;
void SetAutoSaveFileOperationHook(AutoSaveFileOperationHook hook);
