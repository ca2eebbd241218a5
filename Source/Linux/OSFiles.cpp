// Replacing files whole on Linux. The temporary file is an unnamed one (O_TMPFILE) where the file
// system offers it, linked under a name only once it is complete and at once renamed over the target;
// elsewhere it is named "." + the target's name + "." + a random suffix, created with O_EXCL and
// O_NOFOLLOW. Either is locked (flock) for as long as this process holds it, so that a later save can
// tell the temporaries that killed saves left behind (no process holds their lock) from those of
// saves under way, and removes them.

#include "core/GCodecvtUTF8.h"
#include "core/GFileReplacer.h"
#include "core/GKRXStream.h"
#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"
#include "core/GWriteError.h"

#include <glib.h>

#include <atomic>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

// Longest file name part kept in a temporary name, so that the suffix still fits the system's limit.
constexpr size_t kMaxNameBytes = 200;
constexpr int kSuffixLength = 8;
// Links followed from the target at the most, as the system itself follows them.
constexpr int kLongestLinkChain = 40;
constexpr char kSuffixLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

std::atomic<bool> gUnnamedAllowed{true};

std::string NarrowPath(const std::wstring& path) {
    std::string narrow;
    GCodecvtUTF8().ConvertToUTF8(narrow, path);
    return narrow;
}

void TraceFailure(const std::wstring& what, const std::string& path, int error, const char* function,
                  int line) {
    Trace(what + L" " + UTF8ToWideString(path) + L": " +
              UTF8ToWideString(std::generic_category().message(error)),
          __FILE__, function, line);
}

// The folder part of a path, with its final "/"; empty for a bare name.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The name part of a temporary file's name.
std::string TemporaryStem(const std::string& path) {
    return path.substr(FolderOf(path).size()).substr(0, kMaxNameBytes);
}

// The file a path stands for: the path itself, or for a symbolic link the end of its chain (a
// relative link counts from the link's folder); that end need not exist yet. Empty (errno set) for a
// chain longer than the system follows.
std::string FollowLinks(const std::string& path) {
    std::string current = path;
    for (int step = 0; step < kLongestLinkChain; ++step) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current;
        std::string link(static_cast<size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
        const ssize_t length = ::readlink(current.c_str(), &link[0], link.size());
        if (length <= 0 || static_cast<size_t>(length) >= link.size())
            return current; // changed meanwhile: the link itself is replaced
        link.resize(static_cast<size_t>(length));
        current = link[0] == '/' ? link : FolderOf(current) + link;
    }
    errno = ELOOP;
    return std::string();
}

// Whether a folder entry is a named temporary file of the name.
bool IsTemporaryOf(const std::string& entry, const std::string& stem) {
    if (entry.size() != stem.size() + 2 + kSuffixLength || entry[0] != '.' ||
        entry.compare(1, stem.size(), stem) != 0 || entry[stem.size() + 1] != '.')
        return false;
    for (size_t i = stem.size() + 2; i < entry.size(); ++i)
        if (!g_ascii_isalnum(entry[i]))
            return false;
    return true;
}

// Removes the named temporary files of the target that no process holds: saves killed before their
// end left them. One that a save under way holds keeps its lock and stays.
void RemoveStaleTemporaries(const std::string& target) {
    const std::string folder = FolderOf(target);
    const std::string stem = TemporaryStem(target);
    const int folderFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0)
        return;
    const int listing = ::fcntl(folderFd, F_DUPFD_CLOEXEC, 0);
    DIR* entries = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (entries == nullptr) {
        if (listing >= 0)
            ::close(listing);
        ::close(folderFd);
        return;
    }
    while (const struct dirent* entry = ::readdir(entries)) {
        if (!IsTemporaryOf(entry->d_name, stem))
            continue;
        const int fd = ::openat(folderFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat held {};
        struct stat named {};
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(folderFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_ino == held.st_ino && named.st_dev == held.st_dev) {
            Trace(L"Removing a temporary file a save left behind: " + UTF8ToWideString(entry->d_name),
                  __FILE__, __func__, __LINE__);
            ::unlinkat(folderFd, entry->d_name, 0);
        }
        ::close(fd);
    }
    ::closedir(entries);
    ::close(folderFd);
}

// A random name for a temporary file of the target.
std::string TemporaryName(const std::string& target) {
    std::string name = FolderOf(target) + "." + TemporaryStem(target) + ".";
    for (int i = 0; i < kSuffixLength; ++i)
        name += kSuffixLetters[g_random_int_range(0, sizeof kSuffixLetters - 1)];
    return name;
}

// An unnamed file in the target's folder, locked; -1 where the file system (or /proc, through which it
// is later named) does not offer one.
int CreateUnnamedTemporary(const std::string& target) {
    if (!gUnnamedAllowed.load() || ::access("/proc/self/fd", X_OK) != 0)
        return -1;
    const std::string folder = FolderOf(target);
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A new named file beside the target, locked. Returns its descriptor (and its path), or -1 (traced).
int CreateNamedTemporary(const std::string& target, std::string& temporaryPath, int& error) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string candidate = TemporaryName(target);
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            error = errno;
            TraceFailure(L"Could not create a temporary file for", target, error, __func__, __LINE__);
            return -1;
        }
        if (fd < 0)
            continue;
        // Another save's clean-up may have taken the file for a stale one between its creation and
        // the lock: then the name no longer stands for it, and another is tried.
        struct stat held {};
        struct stat named {};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 &&
            ::lstat(candidate.c_str(), &named) == 0 && named.st_ino == held.st_ino &&
            named.st_dev == held.st_dev) {
            temporaryPath = candidate;
            return fd;
        }
        ::close(fd);
    }
    error = EEXIST;
    TraceFailure(L"Could not create a temporary file for", target, EEXIST, __func__, __LINE__);
    return -1;
}

// Gives the new file the mode of the file it replaces and, where the system allows it, its group.
void TakeOverModeAndGroup(int fd, const struct stat& replaced) {
    mode_t mode = replaced.st_mode & 07777;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_gid != replaced.st_gid &&
        ::fchown(fd, static_cast<uid_t>(-1), replaced.st_gid) != 0)
        mode &= ~static_cast<mode_t>(S_ISGID); // the group's privilege is not given to another group
    ::fchmod(fd, mode);
}

// Creates the temporary file for the target, with everything the replaced file keeps. Returns its
// descriptor (holding its lock) and the file replaced at the end of the target's links; the named
// temporary's path, or an empty one for an unnamed file. -1 (traced, error set) on failure, also for
// a target the process may not write.
int CreateTemporaryFor(const std::string& target, std::string& replacedPath, std::string& temporaryPath,
                       int& error) {
    temporaryPath.clear();
    if (target.empty() || target.find('\0') != std::string::npos || TemporaryStem(target).empty()) {
        error = EINVAL;
        TraceFailure(L"No file name to write:", target, EINVAL, __func__, __LINE__);
        return -1;
    }
    replacedPath = FollowLinks(target);
    if (replacedPath.empty()) {
        error = errno;
        TraceFailure(L"Could not follow the links of", target, error, __func__, __LINE__);
        return -1;
    }
    error = ForcedWriteError(EWriteStep::kCreate);
    if (error != 0) {
        TraceFailure(L"Could not create a temporary file for", target, error, __func__, __LINE__);
        return -1;
    }
    struct stat replaced {};
    const bool exists = ::stat(replacedPath.c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode);
    // Read-only by its mode, or on a read-only file system: a file the user chose not to have changed.
    if (exists && ::faccessat(AT_FDCWD, replacedPath.c_str(), W_OK, AT_EACCESS) != 0 &&
        (errno == EACCES || errno == EPERM || errno == EROFS)) {
        error = errno;
        TraceFailure(L"May not write", replacedPath, error, __func__, __LINE__);
        return -1;
    }
    RemoveStaleTemporaries(replacedPath);
    int fd = CreateUnnamedTemporary(replacedPath);
    if (fd < 0)
        fd = CreateNamedTemporary(replacedPath, temporaryPath, error);
    if (fd >= 0 && exists)
        TakeOverModeAndGroup(fd, replaced);
    return fd;
}

// Gives an unnamed temporary file a name beside the target; false (traced, error set) when it cannot.
bool NameTemporary(int fd, const std::string& target, std::string& temporaryPath, int& error) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string candidate = TemporaryName(target);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            temporaryPath = candidate;
            return true;
        }
        if (errno != EEXIST) {
            error = errno;
            TraceFailure(L"Could not name the new file for", target, error, __func__, __LINE__);
            return false;
        }
    }
    error = EEXIST;
    TraceFailure(L"Could not name the new file for", target, EEXIST, __func__, __LINE__);
    return false;
}

// Flushes the file to the disk, names it when it is unnamed, renames it over the target and closes
// the descriptor (which gives up the lock). A named temporary file is removed when any step fails,
// and error then holds the cause.
bool FinishReplacement(int fd, std::string temporaryPath, const std::string& target, int& error) {
    bool ok = true;
    if (::fsync(fd) != 0) {
        error = errno;
        TraceFailure(L"Could not flush the new file for", target, error, __func__, __LINE__);
        ok = false;
    }
    if (ok && temporaryPath.empty())
        ok = NameTemporary(fd, target, temporaryPath, error);
    if (ok && ::rename(temporaryPath.c_str(), target.c_str()) != 0) {
        error = errno;
        TraceFailure(L"Could not replace", target, error, __func__, __LINE__);
        ok = false;
    }
    if (!ok && !temporaryPath.empty())
        ::unlink(temporaryPath.c_str());
    if (::close(fd) != 0 && ok) {
        error = errno;
        TraceFailure(L"Could not close the new file for", target, error, __func__, __LINE__);
        ok = false;
    }
    return ok;
}

} // namespace

void SetUnnamedTemporaryFilesAllowed(bool allowed) {
    gUnnamedAllowed.store(allowed);
}

GFileReplacer::GFileReplacer(const std::wstring& targetPath) : m_targetPath(targetPath) {}

GFileReplacer::~GFileReplacer() {
    Discard();
}

bool GFileReplacer::Open(bool compress) {
    Discard();
    m_error = 0;
    const int fd = CreateTemporaryFor(NarrowPath(m_targetPath), m_replacedPath, m_temporaryPath, m_error);
    if (fd < 0)
        return false;
    m_syncDescriptor = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    m_stream = new GKRXStream(compress);
    // The stream buffer owns fd from here on.
    if (m_syncDescriptor < 0 || !m_stream->GetStreambuf()->OpenDescriptor(fd, std::ios::out)) {
        if (m_syncDescriptor < 0)
            ::close(fd);
        m_error = errno != 0 ? errno : EIO;
        TraceFailure(L"Could not open a temporary file for", NarrowPath(m_targetPath), m_error, __func__,
                     __LINE__);
        Discard();
        return false;
    }
    m_stream->clear();
    return true;
}

bool GFileReplacer::Commit() {
    if (m_stream == nullptr)
        return false;
    m_stream->Close();
    const bool written = (m_stream->rdstate() & (std::ios::badbit | std::ios::failbit)) == 0;
    const int writeError = m_stream->GetStreambuf()->GetWriteError();
    delete m_stream;
    m_stream = nullptr;
    if (!written) {
        m_error = writeError != 0 ? writeError : EIO;
        TraceFailure(L"Could not write the new file for", m_replacedPath, m_error, __func__, __LINE__);
        Discard();
        return false;
    }
    const int fd = m_syncDescriptor;
    const std::string temporaryPath = m_temporaryPath;
    m_syncDescriptor = -1;
    m_temporaryPath.clear();
    return FinishReplacement(fd, temporaryPath, m_replacedPath, m_error);
}

int GFileReplacer::GetError() const {
    if (m_error == 0 && m_stream != nullptr)
        return m_stream->GetStreambuf()->GetWriteError();
    return m_error;
}

void GFileReplacer::Discard() {
    if (m_stream != nullptr) {
        m_stream->Close();
        delete m_stream;
        m_stream = nullptr;
    }
    // A named file goes before its lock does, so that nobody takes it for a stale one meanwhile.
    if (!m_temporaryPath.empty()) {
        ::unlink(m_temporaryPath.c_str());
        m_temporaryPath.clear();
    }
    if (m_syncDescriptor >= 0) {
        ::close(m_syncDescriptor);
        m_syncDescriptor = -1;
    }
}

bool ReplaceFileWithBytes(const std::string& path, const std::string& bytes, int* error) {
    std::string replacedPath;
    std::string temporaryPath;
    int cause = 0;
    const int fd = CreateTemporaryFor(path, replacedPath, temporaryPath, cause);
    bool ok = fd >= 0;
    if (ok && !WriteAllBytes(fd, bytes.data(), bytes.size(), &cause)) {
        TraceFailure(L"Could not write the new file for", replacedPath, cause, __func__, __LINE__);
        if (!temporaryPath.empty())
            ::unlink(temporaryPath.c_str());
        ::close(fd);
        ok = false;
    } else if (ok) {
        ok = FinishReplacement(fd, temporaryPath, replacedPath, cause);
    }
    if (error != nullptr)
        *error = ok ? 0 : cause;
    return ok;
}

void RemoveLeftoverTemporaries(const std::string& path) {
    if (!path.empty() && !TemporaryStem(path).empty())
        RemoveStaleTemporaries(path);
}
