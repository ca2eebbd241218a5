// The Linux side of GFileRef: tests, sizes, listings, creating and deleting entries, the document
// text stream, C files and the stream's encoding.

#include "core/GCodecvtUTF8.h"
#include "core/GFileRef.h"
#include "core/GKRXStream.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <limits>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The path as the system takes it; false for an empty path or one that holds a 0 character (the
// system would see a shorter name).
bool SystemPath(const std::wstring& path, std::string& narrow) {
    if (path.empty() || path.find(L'\0') != std::wstring::npos)
        return false;
    GCodecvtUTF8().ConvertToUTF8(narrow, path);
    return true;
}

// Deletes the entries of the open folder fd, depth first, never following a link: a link is removed
// like a file. A file that cannot be removed is passed over; a subfolder that cannot be deleted stops
// the walk. A folder that cannot be listed counts as empty.
void DeleteFolderEntries(int fd) {
    const int listing = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    DIR* folder = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (folder == nullptr) {
        if (listing >= 0)
            ::close(listing);
        return;
    }
    while (const struct dirent* entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat info {};
        if (::fstatat(fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (!S_ISDIR(info.st_mode)) {
            ::unlinkat(fd, name.c_str(), 0);
            continue;
        }
        const int child = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (child >= 0) {
            DeleteFolderEntries(child);
            ::close(child);
        }
        if (::unlinkat(fd, name.c_str(), AT_REMOVEDIR) != 0)
            break;
    }
    ::closedir(folder);
}

// Deletes a folder with everything below it; true when the folder itself is gone.
bool DeleteFolderTree(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        DeleteFolderEntries(fd);
        ::close(fd);
    }
    return ::rmdir(path.c_str()) == 0;
}

} // namespace

void GFileRef::OSReset() {}

void GFileRef::OSSyncNativeRef() {}

int32_t OSGetNativeFileKind() {
    return 0;
}

bool GFileRef::OSExists() const {
    std::string path;
    struct stat info {};
    // A dangling link still occupies the name.
    return SystemPath(m_path, path) && ::lstat(path.c_str(), &info) == 0;
}

bool GFileRef::OSIsFolder() const {
    std::string path;
    struct stat info {};
    return SystemPath(m_path, path) && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

uint32_t GFileRef::OSGetFileSize() const {
    std::string path;
    struct stat info {};
    if (!SystemPath(m_path, path) || ::lstat(path.c_str(), &info) != 0 || info.st_size < 0)
        return 0;
    constexpr auto kLargest = std::numeric_limits<uint32_t>::max();
    return static_cast<uint64_t>(info.st_size) > kLargest ? kLargest : static_cast<uint32_t>(info.st_size);
}

std::string GFileRef::OSGetDiskStamp() const {
    std::string path;
    struct stat info {};
    if (!SystemPath(m_path, path) || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::string();
    return std::to_string(info.st_size) + ":" + std::to_string(info.st_mtim.tv_sec) + "." +
           std::to_string(info.st_mtim.tv_nsec);
}

std::string GFileRef::OSGetDiskEntryStamp() const {
    std::string path;
    struct stat info {};
    if (!SystemPath(m_path, path) || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::string();
    return std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino) + ":" +
           std::to_string(info.st_ctim.tv_sec) + "." + std::to_string(info.st_ctim.tv_nsec);
}

std::string GFileRef::OSGetContentDigest() const {
    std::string path;
    if (!SystemPath(m_path, path))
        return std::string();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::string();
    // Each block's hash folded into the running one, with the length read: two files of other bytes
    // give the same digest only by chance.
    std::vector<char> block(1 << 20);
    uint64_t digest = 1469598103934665603ull;
    uint64_t length = 0;
    bool whole = true;
    for (;;) {
        const ssize_t got = ::read(fd, block.data(), block.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            whole = false;
            break;
        }
        if (got == 0)
            break;
        const size_t hash =
            std::hash<std::string_view>()(std::string_view(block.data(), static_cast<size_t>(got)));
        digest = (digest ^ static_cast<uint64_t>(hash)) * 1099511628211ull;
        length += static_cast<uint64_t>(got);
    }
    ::close(fd);
    if (!whole)
        return std::string();
    return std::to_string(length) + ":" + std::to_string(digest);
}

bool GFileRef::OSCreateFolder() const {
    std::string path;
    return SystemPath(m_path, path) && ::mkdir(path.c_str(), 0777) == 0;
}

bool GFileRef::OSDeleteFile() const {
    std::string path;
    struct stat info {};
    if (!SystemPath(m_path, path))
        return false;
    // A final '/' would make the system follow a link in the last place.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    if (::lstat(path.c_str(), &info) != 0)
        return false;
    if (S_ISDIR(info.st_mode))
        return DeleteFolderTree(path);
    return ::unlink(path.c_str()) == 0;
}

std::vector<std::wstring> GFileRef::OSGetFolderItems() const {
    std::vector<std::wstring> items;
    std::string path;
    if (!SystemPath(m_path, path))
        return items;
    DIR* folder = ::opendir(path.c_str());
    if (folder == nullptr)
        return items;
    while (const struct dirent* entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            items.push_back(UTF8ToWideString(name));
    }
    ::closedir(folder);
    return items;
}

bool GFileRef::OSCreateFile(int32_t) {
    return true;
}

bool GFileRef::OSOpenFStream(std::ios_base::openmode mode, bool compress) {
    const bool writing = (mode & std::ios_base::out) != 0;
    const bool reading = (mode & std::ios_base::in) != 0;
    if (compress && ((mode & (std::ios_base::app | std::ios_base::ate)) != 0 || (reading && writing))) {
        GTRACE(L"zlib can not be used with append or read/write modes");
        return false;
    }
    OSCloseFStream(); // a reference holds one stream at a time
    if (m_path.empty())
        return false;
    // Reading goes through the gzip layer whatever is asked: it takes plain files too.
    auto* stream = new GKRXStream(writing ? compress : true);
    stream->GetStreambuf()->SetEncoding(m_bUTF8);
    if (!stream->Open(m_path, mode)) {
        delete stream;
        return false;
    }
    m_stream = stream;
    return true;
}

void GFileRef::OSCloseFStream() {
    if (m_stream == nullptr)
        return;
    m_stream->Close();
    delete m_stream;
    m_stream = nullptr;
}

std::FILE* OSOpenCFile(const std::wstring& path, bool forWriting) {
    std::string narrow;
    if (!SystemPath(path, narrow))
        return nullptr;
    return std::fopen(narrow.c_str(), forWriting ? "wbe" : "rbe");
}

void SetStreamEncodingFromText(std::wistream& stream, const std::wstring& text) {
    auto* documentStream = dynamic_cast<GKRXStream*>(&stream);
    if (documentStream == nullptr)
        return;
    int32_t encoding = 0;
    if (text.find(GetStringByKey(L"IDSX_UNICODE_FILE_ENCODING")) != std::wstring::npos)
        encoding = 1;
    else if (text.find(GetStringByKey(L"IDSX_NARROW_FILE_ENCODING")) != std::wstring::npos)
        encoding = 2;
    documentStream->GetStreambuf()->SetEncoding(encoding);
}
