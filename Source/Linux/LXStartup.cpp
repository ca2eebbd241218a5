// Start-up before the shell: the top-level folder, the language and the runtime support folder.

#include "Linux/LXStartup.h"
#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"
#include "core/GWriteError.h"
#include "core/OSServices.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const char kBuildTreeTail[] = "/Source/Linux/project";
const char kInstalledTopLevelFolder[] = "/usr/local/share/DatrionPro/";
const wchar_t kDefaultLanguage[] = L"en-US";

bool IsFolder(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool CanOpenFolder(const std::string& path) {
    DIR* dir = opendir(path.c_str());
    if (!dir)
        return false;
    closedir(dir);
    return true;
}

// The cause of the first copy that failed since the last refill began (an errno value), and whether
// that refill made its folder.
int gCopyError = 0;
bool gFolderMade = false;

bool NoteCopyFailure(int error) {
    if (gCopyError == 0)
        gCopyError = error != 0 ? error : EIO;
    return false;
}

// Copies a regular file from one folder into another, replacing what the target holds under that
// name, whole or not at all: the bytes go to a new file beside it (created exclusively, so a link
// planted there is never written through), which takes the name only once every byte is in it.
bool CopyFileAt(int from, int to, const char* name, mode_t fileMode) {
    int in = openat(from, name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0)
        return NoteCopyFailure(errno);
    const std::string partial = std::string(".") + name + ".partial";
    unlinkat(to, partial.c_str(), 0);
    const int forced = ForcedWriteError(EWriteStep::kCreate);
    int out = forced != 0 ? -1
                          : openat(to, partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                   fileMode);
    if (out < 0) {
        NoteCopyFailure(forced != 0 ? forced : errno);
        close(in);
        return false;
    }
    bool ok = true;
    int error = 0;
    char buffer[64 * 1024];
    for (;;) {
        ssize_t got = read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got == 0)
            break;
        if (got < 0) {
            error = errno;
            ok = false;
            break;
        }
        if (!WriteAllBytes(out, buffer, static_cast<size_t>(got), &error)) {
            ok = false;
            break;
        }
    }
    if (close(out) != 0 && ok) {
        error = errno;
        ok = false;
    }
    close(in);
    struct stat existing;
    if (ok && fstatat(to, name, &existing, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(existing.st_mode))
        unlinkat(to, name, AT_REMOVEDIR);
    if (ok && renameat(to, partial.c_str(), to, name) != 0) {
        error = errno;
        ok = false;
    }
    if (!ok) {
        unlinkat(to, partial.c_str(), 0);
        NoteCopyFailure(error);
    }
    return ok;
}

bool CopyEntryAt(int from, int to, const char* name, mode_t folderMode, mode_t fileMode);

// Copies the entries of one open folder into another.
bool CopyFolderContents(int from, int to, bool passOverHidden, mode_t folderMode, mode_t fileMode) {
    int listing = dup(from);
    DIR* dir = listing >= 0 ? fdopendir(listing) : nullptr;
    if (!dir) {
        if (listing >= 0)
            close(listing);
        return false;
    }
    bool ok = true;
    while (struct dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name.empty() || name == "." || name == ".." || (passOverHidden && name[0] == '.'))
            continue;
        ok = CopyEntryAt(from, to, name.c_str(), folderMode, fileMode) && ok;
    }
    closedir(dir);
    return ok;
}

bool CopyEntryAt(int from, int to, const char* name, mode_t folderMode, mode_t fileMode) {
    struct stat info;
    if (fstatat(from, name, &info, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    if (S_ISREG(info.st_mode))
        return CopyFileAt(from, to, name, fileMode);
    if (!S_ISDIR(info.st_mode)) {
        GTRACE(L"Not copied (not a file or folder): " + UTF8ToWideString(name));
        return true;
    }
    struct stat existing;
    if (fstatat(to, name, &existing, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(existing.st_mode))
        unlinkat(to, name, 0);
    if (mkdirat(to, name, folderMode) != 0 && errno != EEXIST)
        return NoteCopyFailure(errno);
    int source = openat(from, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    int target = openat(to, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    bool ok = source >= 0 && target >= 0 && CopyFolderContents(source, target, false, folderMode, fileMode);
    if (source >= 0)
        close(source);
    if (target >= 0)
        close(target);
    return ok;
}

// Copies the entries of a support source folder into the open runtime support folder.
bool CopySupportSource(const std::string& sourceFolder, int runtimeFolder, mode_t folderMode) {
    int source = open(sourceFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (source < 0) {
        GTRACE(L"Support folder not found: " + UTF8ToWideString(sourceFolder));
        return true;
    }
    mode_t fileMode = folderMode & 0666;
    bool ok = CopyFolderContents(source, runtimeFolder, true, folderMode, fileMode);
    close(source);
    return ok;
}

std::mutex gLanguageLock;
bool gLanguageSettled = false;
std::wstring gLanguage;
} // namespace

std::wstring TopLevelFolderFor(const std::string& workingFolder) {
    const size_t tailLength = sizeof kBuildTreeTail - 1;
    if (workingFolder.size() >= tailLength &&
        workingFolder.compare(workingFolder.size() - tailLength, tailLength, kBuildTreeTail) == 0) {
        // Keep ".../Source/": drop "Linux/project".
        return UTF8ToWideString(workingFolder.substr(0, workingFolder.size() - 13));
    }
    if (!workingFolder.empty() && IsFolder(workingFolder + "/Support"))
        return UTF8ToWideString(workingFolder + "/");
    return UTF8ToWideString(kInstalledTopLevelFolder);
}

void FindTopLevelFolder() {
    char buffer[PATH_MAX + 1];
    std::string working;
    if (getcwd(buffer, sizeof buffer))
        working = buffer;
    std::fprintf(stderr, "Working dir %s\n", working.c_str());
    std::wstring top = TopLevelFolderFor(working);
    std::fprintf(stderr, "Top Level Folder: '%s'\n", WideToUTF8String(top).c_str());
    OSSetTopLevelFolder(top);
}

std::wstring PickLanguageName(const char* gdmLang, const std::wstring& languagesFolder) {
    if (!gdmLang)
        return kDefaultLanguage;
    std::string name = gdmLang;
    name = name.substr(0, name.find('.'));
    std::string folder = WideToUTF8String(languagesFolder);
    if (!name.empty() && CanOpenFolder(folder + name))
        return UTF8ToWideString(name);
    for (char& c : name)
        if (c == '_')
            c = '-';
    if (!name.empty() && CanOpenFolder(folder + name))
        return UTF8ToWideString(name);
    return kDefaultLanguage;
}

std::wstring GetLanguageName() {
    std::lock_guard<std::mutex> hold(gLanguageLock);
    if (!gLanguageSettled) {
        gLanguage = PickLanguageName(std::getenv("GDM_LANG"), GetLanguagesFolder());
        gLanguageSettled = true;
    }
    return gLanguage;
}

std::wstring GetLanguagesFolder() {
    return OSGetTopLevelFolder() + L"Linux/Support/Languages/";
}

std::wstring GetLanguageFolder() {
    return GetLanguagesFolder() + GetLanguageName() + L"/";
}

bool RefillSupportFolder(const std::wstring& topLevelFolder, const std::wstring& language,
                         const std::wstring& runtimeSupportFolder, mode_t folderMode) {
    std::string runtime = WideToUTF8String(runtimeSupportFolder);
    std::string top = WideToUTF8String(topLevelFolder);
    std::string languageSource = top + "Support/" + WideToUTF8String(language) + "/";
    if (!IsFolder(languageSource))
        languageSource = top + "Support/en/";

    gCopyError = 0;
    gFolderMade = false;
    // Start from an empty folder: nothing stale stays, and nothing planted there is followed.
    const int forced = ForcedWriteError(EWriteStep::kCreate);
    if (forced != 0 || !RemoveTree(runtime) || !MakeFolderPath(runtime, folderMode)) {
        NoteCopyFailure(forced != 0 ? forced : errno);
        GTRACE(L"Cannot make the runtime support folder: " + runtimeSupportFolder);
        return false;
    }
    // Without its final '/', so that O_NOFOLLOW applies to the folder itself.
    std::string folder = runtime.substr(0, runtime.find_last_not_of('/') + 1);
    int target = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (target < 0) {
        NoteCopyFailure(errno);
        GTRACE(L"Cannot open the runtime support folder: " + runtimeSupportFolder);
        return false;
    }
    gFolderMade = true;
    bool ok = CopySupportSource(top + "Support/LanguageIndependent/", target, folderMode);
    ok = CopySupportSource(languageSource, target, folderMode) && ok;
    close(target);
    if (!ok)
        GTRACE(L"Some support files were not copied to " + runtimeSupportFolder);
    return ok;
}

std::wstring SupportFilePath(const std::wstring& name) {
    const std::wstring copied = GetRuntimeSupportFolder() + name;
    struct stat info;
    if (stat(WideToUTF8String(copied).c_str(), &info) == 0 && S_ISREG(info.st_mode))
        return copied;
    const std::wstring support = OSGetTopLevelFolder() + L"Support/";
    std::wstring language = support + GetLanguageName() + L"/";
    if (!IsFolder(WideToUTF8String(language)))
        language = support + L"en/";
    for (const std::wstring& folder : {language, support + L"LanguageIndependent/"}) {
        const std::wstring installed = folder + name;
        if (stat(WideToUTF8String(installed).c_str(), &info) == 0 && S_ISREG(info.st_mode))
            return installed;
    }
    return copied;
}

int LastSupportRefillError() {
    return gCopyError;
}

void IgnoreWriteSignals() {
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
}

bool InstallSupportFiles() {
    std::wstring runtime = GetRuntimeSupportFolder();
    std::fprintf(stderr, "Our runtime support folder is: %s\n", WideToUTF8String(runtime).c_str());
    const std::wstring top = OSGetTopLevelFolder();
    // The user's cache folder serves only when it is a folder of the user's own, not a link to
    // someone else's.
    const int cacheRefusal = DataFolderMode() == 0700 ? UserCacheFolderRefusal() : 0;
    if (cacheRefusal != 0) {
        gCopyError = cacheRefusal;
        gFolderMade = false;
    } else if (RefillSupportFolder(top, GetLanguageName(), runtime, DataFolderMode())) {
        return true;
    }
    // A file that could not be copied into a folder that was made (a file size limit, a full disk)
    // is read where it was installed (SupportFilePath): another folder would refuse it as well.
    if (gFolderMade) {
        NoteSupportFolderProblem(runtime, std::wstring(), LastSupportRefillError(), true);
        return false;
    }
    // Neither the installed tree nor the user's cache folder can hold the folder: a new folder of
    // this copy's own in the system's temporary folder serves for the session.
    const int error = LastSupportRefillError();
    const std::wstring fallback = MakePrivateFallbackFolder();
    if (fallback.empty()) {
        NoteSupportFolderProblem(runtime, std::wstring(), error, false);
        return false;
    }
    UseFallbackDataRoot(fallback);
    NoteSupportFolderProblem(runtime, fallback, error, false);
    runtime = GetRuntimeSupportFolder();
    std::fprintf(stderr, "Our runtime support folder is now: %s\n", WideToUTF8String(runtime).c_str());
    return RefillSupportFolder(top, GetLanguageName(), runtime, DataFolderMode());
}
