// One running copy's autosave pair: its folder and name, its lock, its record and the commit that puts
// its files in place. A process killed anywhere in a commit leaves either the previous pair with at
// most unfinished pending files, which the next look removes, or a complete pending document, whose
// commit the next look finishes: a document is never paired with a companion or record of another
// autosave.
#include "app/GAutoSavePair.h"

#include "core/GFileReplacer.h"
#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"
#include "core/OSServices.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Stores an autosave as a document with a record and an optional companion, and replaces them
// through pending files ending in .new. The pending document is the switch: Write makes it last
// and CompleteCommit renames it last, so its presence decides whether a commit is finished or its
// leftovers are dropped. Lock holds the pair through fLockDescriptor until RemoveLock, the
// destructor or the end of the process. Writing, finishing and deleting do not check the lock, so
// callers take it first. OtherPairs finds the pairs of other copies by the names DocumentName
// builds.
constexpr char kSourceFile[] = "GAutoSavePair.cpp";
// ParseAutoSaveRecord wants this line exactly, so changing it makes records already on disk
// unreadable.
constexpr char kRecordHeader[] = "DatrionPro autosave 1";
// A record holds a version, a path and a name: far less than this.
constexpr off_t kMaxRecordBytes = 64 * 1024;
constexpr size_t kMaxEntriesLookedAt = 4096;
constexpr size_t kMaxPairs = 256;
constexpr size_t kMaxHostNameLength = 64;

AutoSaveFileOperationHook gFileOperationHook;

// Called just before the step it names, so the hook sees the files as that step will find them.
void NoteFileOperation(const char* step) {
    if (gFileOperationHook)
        gFileOperationHook(step);
}

// True for plain files only. Since lstat does not follow links, a symbolic link counts as absent
// even when its target is a file. The size is written only on success.
bool Exists(const std::string& path, off_t* size = nullptr) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    if (size != nullptr)
        *size = info.st_size;
    return true;
}

// Unlike Exists, counts anything that occupies the name, including a folder or a symbolic link.
bool IsPresent(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// A file that was already gone is a success, so a removal can be repeated after an interruption.
bool RemoveIfPresent(const std::string& path) {
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

// Brings the renames of the folder to the disk.
void SyncFolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    // The slash is kept so that a file directly under the root gives "/" and not an empty path.
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Keeps each value on one line, since the record is split at line feeds. The backslash is doubled
// so that a backslash followed by n in a path is not read back as a line feed. Working byte by
// byte is sound because UTF-8 uses no ASCII bytes inside longer characters.
std::string Escape(const std::wstring& text) {
    std::string out;
    for (const char c : WideToUTF8String(text)) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

// Reverses Escape and refuses what Escape never writes: a lone backslash at the end or an unknown
// letter after one. The output is touched only on success.
bool Unescape(const std::string& text, std::wstring* out) {
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            plain += text[i];
            continue;
        }
        if (++i == text.size())
            return false;
        if (text[i] == '\\')
            plain += '\\';
        else if (text[i] == 'n')
            plain += '\n';
        else if (text[i] == 'r')
            plain += '\r';
        else
            return false;
    }
    *out = UTF8ToWideString(plain);
    return true;
}

// The pair a file of the folder belongs to: its name without the suffix of its kind.
std::string PairOfEntry(const std::string& name) {
    // The longer suffixes stand before ".new": "a.x.info.new" must lose ".info.new" to give "a.x",
    // while stripping ".new" first would leave "a.x.info" as a pair of its own. A name with none
    // of these suffixes is the document itself.
    for (const char* suffix : {".lock", ".info.new", ".bin.new", ".info", ".bin", ".new"}) {
        const size_t length = std::char_traits<char>::length(suffix);
        if (name.size() > length && name.compare(name.size() - length, length, suffix) == 0)
            return name.substr(0, name.size() - length);
    }
    return name;
}

std::string PendingOf(const std::string& path) {
    return path + ".new";
}

} // namespace

void SetAutoSaveFileOperationHook(AutoSaveFileOperationHook hook) {
    gFileOperationHook = std::move(hook);
}

GAutoSavePair::GAutoSavePair(std::string documentPath) : fDocument(std::move(documentPath)) {}

GAutoSavePair::~GAutoSavePair() {
    if (fLockDescriptor >= 0)
        ::close(fLockDescriptor);
}

// Returns the path with a closing slash, or an empty string when the folder cannot be used. The
// cache path must already end in a slash, as "AutoSave" is appended directly.
std::string GAutoSavePair::Folder() {
    const std::string cache = WideToUTF8String(OSGetUserCacheFolder());
    if (cache.empty())
        return std::string();
    const std::string folder = cache + "AutoSave";
    // An existing folder is the usual case, so EEXIST goes on to the checks below.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        Trace(L"The autosave folder cannot be made: " + UTF8ToWideString(folder), kSourceFile, "Folder",
              __LINE__);
        return std::string();
    }
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) {
        Trace(L"The autosave folder is no folder of the user's: " + UTF8ToWideString(folder), kSourceFile,
              "Folder", __LINE__);
        return std::string();
    }
    // Only the user may see or change the pairs.
    if ((info.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0)
        return std::string();
    return folder + "/";
}

// Built once and then fixed, so the names made from it stay the same for the life of the process.
// The start time in milliseconds tells apart two processes that got the same process ID.
std::string GAutoSavePair::OwnWriterName() {
    static const std::string name = [] {
        char host[256] = "";
        if (::gethostname(host, sizeof host - 1) != 0 || host[0] == '\0')
            std::snprintf(host, sizeof host, "host");
        std::string safeHost;
        for (const char* c = host; *c != '\0' && safeHost.size() < kMaxHostNameLength; ++c) {
            // A hyphen in the host name becomes an underscore too, leaving hyphens to separate the
            // three parts: host "lab-2" with process 312 begins "lab_2-312-".
            const bool plain = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') ||
                               (*c >= '0' && *c <= '9') || *c == '.' || *c == '_';
            safeHost += plain ? *c : '_';
        }
        struct timespec now {};
        ::clock_gettime(CLOCK_REALTIME, &now);
        const long long started = static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
        return safeHost + "-" + std::to_string(::getpid()) + "-" + std::to_string(started);
    }();
    return name;
}

// Puts the writer before the extension, so the file keeps its type: "Run.abc" and writer "w" give
// "Run-w.abc". A name without a dot, or with only a leading one, gets the writer at its end.
std::string GAutoSavePair::DocumentName(const std::string& fileName, const std::string& writer) {
    const size_t dot = fileName.rfind('.');
    if (dot == std::string::npos || dot == 0)
        return fileName + "-" + writer;
    return fileName.substr(0, dot) + "-" + writer + fileName.substr(dot);
}

// Lists the pairs whose names have the form of DocumentName, without the caller's own. Several
// files of one pair give one entry, and a pair is found even when only its lock or record is left.
std::vector<std::string> GAutoSavePair::OtherPairs(const std::string& folder, const std::string& fileName,
                                                   const std::string& ownDocument) {
    std::vector<std::string> pairs;
    const size_t dot = fileName.rfind('.');
    const std::string prefix = (dot == std::string::npos ? fileName : fileName.substr(0, dot)) + "-";
    const std::string extension = dot == std::string::npos ? std::string() : fileName.substr(dot);
    DIR* entries = folder.empty() ? nullptr : ::opendir(folder.c_str());
    if (entries == nullptr)
        return pairs;
    // The newest first: by the time of the document, else of the pending document or lock file.
    std::map<std::string, time_t> found;
    size_t looked = 0;
    while (dirent* entry = ::readdir(entries)) {
        if (++looked > kMaxEntriesLookedAt)
            break;
        const std::string pair = PairOfEntry(entry->d_name);
        // The length test keeps prefix and extension from overlapping and asks for something
        // between them: for "Run.abc", "Run-.abc" is passed over and "Run-w.abc" is taken.
        if (pair.size() <= prefix.size() + extension.size() || pair.compare(0, prefix.size(), prefix) != 0 ||
            pair.compare(pair.size() - extension.size(), extension.size(), extension) != 0)
            continue;
        const std::string path = folder + pair;
        if (path == ownDocument || found.count(path) != 0 || found.size() >= kMaxPairs)
            continue;
        // Stays 0 for a pair with none of the three files, which puts it at the end of the sorted
        // list.
        time_t newest = 0;
        for (const std::string& file : {path, PendingOf(path), path + ".lock"}) {
            struct stat info {};
            if (::lstat(file.c_str(), &info) == 0) {
                newest = info.st_mtime;
                break;
            }
        }
        found[path] = newest;
    }
    ::closedir(entries);
    for (const auto& [path, time] : found)
        pairs.push_back(path);
    // Pairs with equal times keep the map's order by name, so the result does not depend on the
    // folder's order.
    std::stable_sort(pairs.begin(), pairs.end(),
                     [&found](const std::string& a, const std::string& b) { return found[a] > found[b]; });
    return pairs;
}

// Never waits. kTaken means this object holds the pair, kHeld that another holder has it, and
// kRefused that the lock file cannot be used. Calling it again while holding the lock checks that
// the file on disk is still the locked one.
GAutoSavePair::ELock GAutoSavePair::Lock() {
    const std::string path = LockPath();
    if (fLockDescriptor >= 0) {
        struct stat held {};
        struct stat now {};
        if (::fstat(fLockDescriptor, &held) == 0 && ::lstat(path.c_str(), &now) == 0 &&
            held.st_dev == now.st_dev && held.st_ino == now.st_ino)
            return ELock::kTaken;
        // The lock file was removed or replaced under the running copy: it is made again.
        ::close(fLockDescriptor);
        fLockDescriptor = -1;
    }
    // O_EXCL makes creating the file a single step against other copies. If it exists, it is
    // opened without O_CREAT, and O_NONBLOCK keeps a pipe of that name from blocking the call.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST)
        fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        Trace(L"The autosave lock file cannot be opened (" + UTF8ToWideString(std::strerror(errno)) + L"): " +
                  UTF8ToWideString(path),
              kSourceFile, "Lock", __LINE__);
        return ELock::kRefused;
    }
    struct stat info {};
    // A link count other than 1 means the file also has another name or has just been removed;
    // neither can stand for this pair.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() ||
        info.st_nlink != 1) {
        ::close(fd);
        Trace(L"The autosave lock file is no plain file of the user's: " + UTF8ToWideString(path),
              kSourceFile, "Lock", __LINE__);
        return ELock::kRefused;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return held ? ELock::kHeld : ELock::kRefused;
    }
    // The copy that held it may have removed the file in the meantime: the lock is then on a file
    // that is gone, and the pair is that copy's to the end.
    struct stat now {};
    if (::lstat(path.c_str(), &now) != 0 || now.st_dev != info.st_dev || now.st_ino != info.st_ino) {
        ::close(fd);
        return ELock::kHeld;
    }
    fLockDescriptor = fd;
    return ELock::kTaken;
}

void GAutoSavePair::RemoveLock() {
    if (fLockDescriptor < 0)
        return;
    // Removed while still locked. A copy that already opened this file gets the lock after the
    // close, but finds the path gone or changed and gives up. Closing first would let it take the
    // lock on a file about to be deleted.
    RemoveIfPresent(LockPath());
    ::close(fLockDescriptor);
    fLockDescriptor = -1;
}

// Returns true only when the new autosave is in place. Empty companionBytes stand for an autosave
// without a companion; they still go through a pending file, which tells CompleteCommit to remove
// the old one.
bool GAutoSavePair::Write(const SAutoSaveRecord& record, const std::string& companionBytes,
                          const std::function<bool(const std::string& pendingDocument)>& writeDocument) {
    const std::string pendingDocument = PendingDocumentPath();
    const std::string pendingRecord = PendingOf(RecordPath());
    const std::string pendingCompanion = PendingOf(CompanionPath());
    auto dropPending = [&] {
        // The document goes first: if the process ended with it still there but the others gone,
        // the next look would commit it without its record and companion.
        RemoveIfPresent(pendingDocument);
        RemoveIfPresent(pendingRecord);
        RemoveIfPresent(pendingCompanion);
    };
    // Leftovers of a commit that never reached its point.
    NoteFileOperation("drop pending files");
    dropPending();
    NoteFileOperation("write pending record");
    fWriteError = 0;
    bool written = ReplaceFileWithBytes(pendingRecord, AutoSaveRecordText(record), &fWriteError);
    if (written) {
        NoteFileOperation("write pending companion");
        written = ReplaceFileWithBytes(pendingCompanion, companionBytes, &fWriteError);
    }
    if (written) {
        NoteFileOperation("write pending document");
        // Last of the three, because from here on the files count as a complete autosave. The
        // writer has to report failure with false, so that a partial document is dropped.
        written = writeDocument(pendingDocument);
    }
    if (!written) {
        dropPending();
        return false;
    }
    return CompleteCommit();
}

// Can be called at any time by the lock's holder: each step is skipped if it was done before. If
// the process ended after the record's rename, the next call finds no pending record and goes on
// with the companion. When a step fails, the later renames are held back and the pending document
// stays for another try.
bool GAutoSavePair::CompleteCommit() {
    const std::string pendingDocument = PendingDocumentPath();
    const std::string pendingRecord = PendingOf(RecordPath());
    const std::string pendingCompanion = PendingOf(CompanionPath());
    // Without a pending document nothing was committed, so the other pending files are waste and
    // the present pair stays untouched.
    if (!Exists(pendingDocument)) {
        NoteFileOperation("drop pending files");
        const bool record = RemoveIfPresent(pendingRecord);
        return RemoveIfPresent(pendingCompanion) && record;
    }
    bool ok = true;
    // A pending file no longer there had its step done before the process ended.
    if (Exists(pendingRecord)) {
        NoteFileOperation("rename record");
        ok = ::rename(pendingRecord.c_str(), RecordPath().c_str()) == 0;
    }
    off_t size = 0;
    if (ok && Exists(pendingCompanion, &size)) {
        if (size > 0) {
            NoteFileOperation("rename companion");
            ok = ::rename(pendingCompanion.c_str(), CompanionPath().c_str()) == 0;
        } else {
            NoteFileOperation("remove companion");
            // The old companion goes before its marker. In the other order, a process ending in
            // between would leave the old companion beside the new document.
            ok = RemoveIfPresent(CompanionPath());
            NoteFileOperation("remove companion marker");
            ok = RemoveIfPresent(pendingCompanion) && ok;
        }
    }
    if (ok) {
        NoteFileOperation("rename document");
        // Last, since this rename takes away the sign that a commit is still open.
        ok = ::rename(pendingDocument.c_str(), fDocument.c_str()) == 0;
    }
    NoteFileOperation("sync folder");
    SyncFolderOf(fDocument);
    if (!ok)
        Trace(L"The autosave could not be put in place", kSourceFile, "CompleteCommit", __LINE__);
    return ok;
}

// Clears temporaries and the staged document, which is never committed, and then settles the
// pending files either way. Run on a pair whose owner is still writing, it would remove that
// owner's pending record and companion.
void GAutoSavePair::FinishInterrupted() {
    for (const std::string& path :
         {fDocument, CompanionPath(), RecordPath(), PendingDocumentPath(), PendingOf(CompanionPath()),
          PendingOf(RecordPath()), StagedDocumentPath()})
        RemoveLeftoverTemporaries(path);
    RemoveIfPresent(StagedDocumentPath());
    CompleteCommit();
}

bool GAutoSavePair::HasDocument(long long* size) const {
    off_t bytes = 0;
    if (!Exists(fDocument, &bytes))
        return false;
    if (size != nullptr)
        *size = static_cast<long long>(bytes);
    return true;
}

// The lock file and the staged document do not count, so a pair with only those is empty.
bool GAutoSavePair::HasAnyFile() const {
    for (const std::string& path : {fDocument, CompanionPath(), RecordPath(), PendingDocumentPath(),
                                    PendingOf(CompanionPath()), PendingOf(RecordPath())})
        if (IsPresent(path))
            return true;
    return false;
}

bool GAutoSavePair::ReadRecord(SAutoSaveRecord* record) const {
    const int fd = ::open(RecordPath().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    std::string text;
    // The size is checked before memory is set aside for the text, and a file that is not plain is
    // not read at all.
    bool read = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= kMaxRecordBytes;
    if (read) {
        text.resize(static_cast<size_t>(info.st_size));
        size_t done = 0;
        while (done < text.size()) {
            const ssize_t got = ::read(fd, &text[done], text.size() - done);
            if (got < 0 && errno == EINTR)
                continue;
            // A return of 0 before the expected size means the file became shorter; the incomplete
            // text is then refused.
            if (got <= 0)
                break;
            done += static_cast<size_t>(got);
        }
        read = done == text.size();
    }
    ::close(fd);
    return read && ParseAutoSaveRecord(text, record);
}

// The pending document goes first, so that an interrupted deletion cannot be taken for a commit to
// finish. A failure does not stop the remaining removals, and the lock file is left to RemoveLock.
bool GAutoSavePair::DeleteFiles() const {
    bool ok = true;
    for (const std::string& path :
         {PendingDocumentPath(), fDocument, CompanionPath(), RecordPath(), PendingOf(CompanionPath()),
          PendingOf(RecordPath()), StagedDocumentPath()})
        ok = RemoveIfPresent(path) && ok;
    return ok;
}

// One "key value" line for each field after the header, each ending in a line feed, which the
// parser relies on to notice a cut file. The check line appears only when there is a failed check.
std::string AutoSaveRecordText(const SAutoSaveRecord& record) {
    return std::string(kRecordHeader) + "\nversion " + Escape(record.version) + "\nfile " +
           Escape(record.filePath) + "\nname " + Escape(record.displayName) + "\nstationery " +
           (record.stationery ? "1" : "0") + "\n" +
           (record.failedCheck.empty() ? std::string() : "check " + Escape(record.failedCheck) + "\n");
}

// Fills the caller's record only when the whole text is valid. Keys may come in any order, but an
// unknown key, a bad escape or a line without a space refuses the record. An empty value, as in
// "file ", is valid.
bool ParseAutoSaveRecord(const std::string& text, SAutoSaveRecord* record) {
    if (record == nullptr)
        return false;
    SAutoSaveRecord parsed;
    int seen = 0;
    size_t start = 0;
    bool header = false;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        if (end == std::string::npos)
            return false; // a record ends with its line feed: this one was cut
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!header) {
            if (line != kRecordHeader)
                return false;
            header = true;
            continue;
        }
        const size_t space = line.find(' ');
        const std::string key = line.substr(0, space);
        const std::string value = space == std::string::npos ? std::string() : line.substr(space + 1);
        if (space == std::string::npos)
            return false;
        if (key == "version" && Unescape(value, &parsed.version))
            seen |= 1;
        else if (key == "file" && Unescape(value, &parsed.filePath))
            seen |= 2;
        else if (key == "name" && Unescape(value, &parsed.displayName))
            seen |= 4;
        else if (key == "stationery" && (value == "0" || value == "1")) {
            parsed.stationery = value == "1";
            seen |= 8;
        } else if (key == "check" && Unescape(value, &parsed.failedCheck)) {
            // kept only by a pair written as the program ended on a failed check
        } else {
            return false;
        }
    }
    // The four required keys set bits 1, 2, 4 and 8, which add up to 15. A record without its
    // stationery line reaches 7 and is refused; the check line is optional and sets no bit.
    if (!header || seen != 15)
        return false;
    *record = parsed;
    return true;
}
