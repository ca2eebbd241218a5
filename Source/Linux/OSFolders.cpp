// The program's folders. Read-only data (support sources, help, icons) stays under the top-level
// folder; the folders the program writes (runtime support, temporary files) live there too when the
// top-level folder is writable (a build tree), else in the user's own cache folder.

#include "Linux/LXStartup.h"
#include "core/GFileRef.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/GWriteError.h"
#include "core/OSServices.h"

#include <glib.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::mutex gFolderLock;
std::wstring gTopLevelFolder;
// The folder of this copy's own that serves when no other could (empty while none does).
std::wstring gFallbackRoot;
// The support folder problem waiting to be told.
struct SSupportFolderProblem {
    std::wstring folder;
    std::wstring fallback;
    int error = 0;
    bool folderMade = false;
    bool pending = false;
} gSupportProblem;
// Where the written folders live: the top-level folder or the user's cache folder.
std::wstring gDataRoot;
bool gDataRootIsPrivate = false;

std::wstring WithSlash(std::wstring folder) {
    if (!folder.empty() && folder.back() != L'/')
        folder += L'/';
    return folder;
}

std::wstring DataRoot() {
    std::lock_guard<std::mutex> hold(gFolderLock);
    return gDataRoot;
}

std::string LocalTimeStamp() {
    const time_t now = OSGetCurrentTime();
    struct tm local {};
    char stamp[32] = "";
    if (localtime_r(&now, &local) == nullptr ||
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local) == 0)
        return "0";
    return stamp;
}

} // namespace

void OSSetTopLevelFolder(const std::wstring& folder) {
    std::wstring top = WithSlash(folder);
    std::string narrow = WideToUTF8String(top);
    bool writable = !narrow.empty() && access(narrow.c_str(), W_OK) == 0;
    std::wstring root = writable ? top : UTF8ToWideString(UserCacheFolder());
    std::lock_guard<std::mutex> hold(gFolderLock);
    gTopLevelFolder = top;
    gDataRoot = root;
    gDataRootIsPrivate = !writable;
}

std::wstring OSGetTopLevelFolder() {
    std::lock_guard<std::mutex> hold(gFolderLock);
    return gTopLevelFolder;
}

std::wstring GetRuntimeSupportFolder() {
    return DataRoot() + L"Linux/KRXSupport/";
}

std::wstring OSGetTempFolder() {
    std::wstring folder = DataRoot() + L"Linux/tmp/";
    // A folder that cannot be made shows up when a file is written there.
    MakeFolderPath(WideToUTF8String(folder), DataFolderMode());
    return folder;
}

std::wstring OSGetReportFolder() {
    return OSGetUserCacheFolder();
}

std::wstring OSGetUserDocumentsFolder() {
    const gchar* documents = g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS);
    std::string folder = documents != nullptr && g_file_test(documents, G_FILE_TEST_IS_DIR)
                             ? std::string(documents)
                             : std::string(g_get_home_dir());
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return UTF8ToWideString(folder);
}

int UserCacheFolderRefusal() {
    const std::string folder = UserCacheFolder();
    if (!MakeFolderPath(folder, 0700))
        return errno != 0 ? errno : EACCES;
    // Without its final '/', so that the look below sees a link itself.
    const std::string bare = folder.substr(0, folder.find_last_not_of('/') + 1);
    struct stat info {};
    if (::lstat(bare.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return EACCES;
    return 0;
}

std::wstring OSGetUserCacheFolder() {
    const std::string folder = UserCacheFolder();
    if (UserCacheFolderRefusal() != 0) {
        GTRACE(L"The user's cache folder cannot be used: " + UTF8ToWideString(folder));
        return std::wstring();
    }
    return UTF8ToWideString(folder);
}

std::wstring OSGetHelpFolder() {
    return OSGetTopLevelFolder() + L"Linux/Support/help/";
}

std::wstring OSGetIconsFolder() {
    return OSGetTopLevelFolder() + L"Linux/Support/icons/";
}

mode_t DataFolderMode() {
    std::lock_guard<std::mutex> hold(gFolderLock);
    return gDataRootIsPrivate ? 0700 : 0755;
}

std::string UserCacheFolder() {
    std::string base;
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache && cache[0] == '/') {
        base = cache;
    } else {
        const char* home = std::getenv("HOME");
        base = home && home[0] ? home : g_get_home_dir();
        if (!base.empty() && base.back() != '/')
            base += '/';
        base += ".cache";
    }
    if (base.empty() || base.back() != '/')
        base += '/';
    return base + "DatrionPro/";
}

std::wstring OSWriteUserCacheFile(const std::wstring& stem, const std::wstring& extension,
                                  const std::string& bytes, int* error) {
    int cause = 0;
    const std::string folder = UserCacheFolder();
    // Without its final '/', so that O_NOFOLLOW applies to the folder itself.
    const std::string bare = folder.substr(0, folder.find_last_not_of('/') + 1);
    const int at = MakeFolderPath(folder, 0700)
                       ? ::open(bare.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)
                       : -1;
    if (at < 0) {
        if (error != nullptr)
            *error = errno != 0 ? errno : EACCES;
        GTRACE(L"Cannot open the cache folder: " + UTF8ToWideString(folder));
        return std::wstring();
    }
    const std::string base = WideToUTF8String(stem) + "-" + LocalTimeStamp();
    std::wstring path;
    for (int attempt = 1; attempt <= 100 && path.empty(); ++attempt) {
        const std::string name = base + (attempt > 1 ? "-" + std::to_string(attempt) : std::string()) +
                                 WideToUTF8String(extension);
        cause = ForcedWriteError(EWriteStep::kCreate);
        const int fd = cause != 0 ? -1
                                  : ::openat(at, name.c_str(),
                                             O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && cause == 0 && errno == EEXIST)
            continue;
        if (fd < 0) {
            cause = cause != 0 ? cause : errno;
            break;
        }
        bool written = WriteAllBytes(fd, bytes.data(), bytes.size(), &cause);
        if (written && ::fsync(fd) != 0) {
            cause = errno;
            written = false;
        }
        if (::close(fd) != 0 && written) {
            cause = errno;
            written = false;
        }
        if (written)
            path = UTF8ToWideString(folder + name);
        else
            ::unlinkat(at, name.c_str(), 0);
        break;
    }
    ::close(at);
    if (path.empty())
        GTRACE(L"Cannot write a file into the cache folder: " + UTF8ToWideString(folder));
    if (error != nullptr)
        *error = path.empty() ? (cause != 0 ? cause : EEXIST) : 0;
    return path;
}

std::wstring MakePrivateFallbackFolder() {
    const char* user = g_get_user_name();
    std::string name = std::string("DatrionPro-") + (user != nullptr && user[0] ? user : "user") + "-XXXXXX";
    for (char& c : name)
        if (c == '/')
            c = '_';
    std::unique_ptr<gchar, decltype(&g_free)> pattern(
        g_build_filename(g_get_tmp_dir(), name.c_str(), nullptr), &g_free);
    // mkdtemp makes the folder exclusively, with mode 0700.
    if (::mkdtemp(pattern.get()) == nullptr) {
        GTRACE(L"No temporary folder of the program's own could be made in " +
               UTF8ToWideString(g_get_tmp_dir()));
        return std::wstring();
    }
    return UTF8ToWideString(std::string(pattern.get()) + "/");
}

void UseFallbackDataRoot(const std::wstring& folder) {
    std::lock_guard<std::mutex> hold(gFolderLock);
    gDataRoot = WithSlash(folder);
    gFallbackRoot = gDataRoot;
    gDataRootIsPrivate = true;
}

void RemoveFallbackDataRoot() {
    std::wstring folder;
    {
        std::lock_guard<std::mutex> hold(gFolderLock);
        folder.swap(gFallbackRoot);
    }
    if (!folder.empty())
        RemoveTree(WideToUTF8String(folder));
}

void NoteSupportFolderProblem(const std::wstring& folder, const std::wstring& fallback, int error,
                              bool folderMade) {
    std::lock_guard<std::mutex> hold(gFolderLock);
    gSupportProblem = SSupportFolderProblem{folder, fallback, error, folderMade, true};
}

void TellSupportFolderProblem() {
    SSupportFolderProblem problem;
    {
        std::lock_guard<std::mutex> hold(gFolderLock);
        problem = gSupportProblem;
        gSupportProblem = SSupportFolderProblem();
    }
    if (!problem.pending)
        return;
    const std::wstring key = problem.folderMade         ? L"IDSX_SUPPORT_FILES_NOT_COPIED"
                             : problem.fallback.empty() ? L"IDSX_SUPPORT_FOLDER_NONE"
                                                        : L"IDSX_SUPPORT_FOLDER_FALLBACK";
    const std::wstring text = ReplaceAllInString(
        ReplaceAllInString(GetStringByKey(key), GetStringByKey(L"IDSX_SUPPORT_FOLDER_SUB"), problem.folder),
        GetStringByKey(L"IDSX_SUPPORT_FALLBACK_SUB"), problem.fallback);
    // Without the texts (no folder could be filled) the box still names the folder and the cause.
    ErrorBox(text.empty() ? L"The program's support folder could not be made: " + problem.folder + L" (" +
                                UTF8ToWideString(g_strerror(problem.error)) + L")"
                          : WithWriteCause(text, problem.error));
}

bool MakeUserDataFolder() {
    const char* folder = g_get_user_data_dir();
    return folder != nullptr && folder[0] == '/' && MakeFolderPath(folder, 0700);
}

bool MakeFolderPath(const std::string& path, mode_t mode) {
    if (path.empty())
        return false;
    for (size_t end = path.find('/', 1); end != std::string::npos; end = path.find('/', end + 1)) {
        std::string part = path.substr(0, end);
        if (mkdir(part.c_str(), mode) != 0 && errno != EEXIST)
            return false;
    }
    if (path.back() != '/' && mkdir(path.c_str(), mode) != 0 && errno != EEXIST)
        return false;
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool RemoveTree(const std::string& folderPath) {
    // A final '/' would make the check below follow a link.
    std::string path = folderPath;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    struct stat info;
    if (lstat(path.c_str(), &info) != 0)
        return errno == ENOENT;
    // Deleting the entry removes a folder with everything below it, never following a link.
    return GFileRef(UTF8ToWideString(path)).OSDeleteFile();
}
