// Replacing files whole on Linux: a temporary file beside the target, created with O_EXCL and
// O_NOFOLLOW, written and flushed to the disk with every error checked, then renamed over the target.

#include "core/GCodecvtUTF8.h"
#include "core/GFileReplacer.h"
#include "core/GKRXStream.h"
#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"

#include <glib.h>

#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace {

// Longest file name part kept in a temporary name, so that the suffix still fits the system's limit.
constexpr size_t kMaxNameBytes = 200;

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

// Creates a new file beside the target, named "." + the target's name + "." + a random suffix. Returns
// its descriptor (and its path), or -1 (traced).
int CreateTemporaryBeside(const std::string& target, std::string& temporaryPath) {
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string name = target.substr(folder.size()).substr(0, kMaxNameBytes);
    if (name.empty() || target.find('\0') != std::string::npos) {
        TraceFailure(L"No file name to write:", target, EINVAL, __func__, __LINE__);
        return -1;
    }
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = folder + "." + name + ".";
        for (int i = 0; i < 8; ++i)
            candidate += kLetters[g_random_int_range(0, sizeof kLetters - 1)];
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            temporaryPath = candidate;
            return fd;
        }
        if (errno != EEXIST) {
            TraceFailure(L"Could not create a temporary file for", target, errno, __func__, __LINE__);
            return -1;
        }
    }
    TraceFailure(L"Could not create a temporary file for", target, EEXIST, __func__, __LINE__);
    return -1;
}

// Flushes the file to the disk, closes the descriptor and renames the file over the target. The
// temporary file is removed when any step fails.
bool FinishReplacement(int fd, const std::string& temporaryPath, const std::string& target) {
    bool ok = true;
    if (::fsync(fd) != 0) {
        TraceFailure(L"Could not flush", temporaryPath, errno, __func__, __LINE__);
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        TraceFailure(L"Could not close", temporaryPath, errno, __func__, __LINE__);
        ok = false;
    }
    if (ok && ::rename(temporaryPath.c_str(), target.c_str()) != 0) {
        TraceFailure(L"Could not replace", target, errno, __func__, __LINE__);
        ok = false;
    }
    if (!ok)
        ::unlink(temporaryPath.c_str());
    return ok;
}

} // namespace

GFileReplacer::GFileReplacer(const std::wstring& targetPath) : m_targetPath(targetPath) {}

GFileReplacer::~GFileReplacer() {
    Discard();
}

bool GFileReplacer::Open(bool compress) {
    Discard();
    const int fd = CreateTemporaryBeside(NarrowPath(m_targetPath), m_temporaryPath);
    if (fd < 0)
        return false;
    m_syncDescriptor = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    m_stream = new GKRXStream(compress);
    // The stream buffer owns fd from here on.
    if (m_syncDescriptor < 0 || !m_stream->GetStreambuf()->OpenDescriptor(fd, std::ios::out)) {
        if (m_syncDescriptor < 0)
            ::close(fd);
        TraceFailure(L"Could not open a temporary file for", NarrowPath(m_targetPath), errno, __func__,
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
    delete m_stream;
    m_stream = nullptr;
    const std::string target = NarrowPath(m_targetPath);
    if (!written) {
        TraceFailure(L"Could not write", m_temporaryPath, EIO, __func__, __LINE__);
        Discard();
        return false;
    }
    const int fd = m_syncDescriptor;
    const std::string temporaryPath = m_temporaryPath;
    m_syncDescriptor = -1;
    m_temporaryPath.clear();
    return FinishReplacement(fd, temporaryPath, target);
}

void GFileReplacer::Discard() {
    if (m_stream != nullptr) {
        m_stream->Close();
        delete m_stream;
        m_stream = nullptr;
    }
    if (m_syncDescriptor >= 0) {
        ::close(m_syncDescriptor);
        m_syncDescriptor = -1;
    }
    if (!m_temporaryPath.empty()) {
        ::unlink(m_temporaryPath.c_str());
        m_temporaryPath.clear();
    }
}

bool ReplaceFileWithBytes(const std::string& path, const std::string& bytes) {
    std::string temporaryPath;
    const int fd = CreateTemporaryBeside(path, temporaryPath);
    if (fd < 0)
        return false;
    const char* next = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            TraceFailure(L"Could not write", temporaryPath, written < 0 ? errno : EIO, __func__, __LINE__);
            ::close(fd);
            ::unlink(temporaryPath.c_str());
            return false;
        }
        next += written;
        left -= static_cast<size_t>(written);
    }
    return FinishReplacement(fd, temporaryPath, path);
}
