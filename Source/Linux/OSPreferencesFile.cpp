// The preferences file on Linux, the version file and the default folders.

#include "Linux/LXStartup.h"
#include "core/GAppContext.h"
#include "core/GFileRef.h"
#include "core/GKRXStream.h"
#include "core/GPreferencesFile.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/GWriteError.h"
#include "core/OSServices.h"

#include <glib.h>
#include <glib/gstdio.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <locale>
#include <memory>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

const char* const kMissingPreferenceValue = "&^*&^()(*42";

namespace {

constexpr size_t kVersionLineLimit = 127;
const char* const kApplicationSection = "Application";

// The name of a section index of the preferences' section table.
bool SectionName(int32_t index, std::string& name) {
    if (!Assert(index == 0, __FILE__, __func__, __LINE__, L"Unknown preferences section"))
        return false;
    name = kApplicationSection;
    return true;
}

void SetToDocumentsFolder(GFileRef& fileRef) {
    fileRef.SetPathName(OSGetUserDocumentsFolder());
    fileRef.SetIsFolder(true);
}

// Whether a line of the file is text: no control characters other than a tab (and the carriage
// return of a file edited elsewhere).
bool IsTextLine(const std::string& line) {
    for (const char c : line)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\r')
            return false;
    return true;
}

// Whether the text is a name as the program writes its keys and sections: ASCII letters, digits and
// "_", "-", ".", no blank.
bool IsWellFormedName(const std::string& name) {
    if (name.empty())
        return false;
    for (const char c : name)
        if (!g_ascii_isalnum(c) && c != '_' && c != '-' && c != '.')
            return false;
    return true;
}

// Whether a text line is one of the file's own: empty, a section line or a key line (a key, or a key,
// "=" and its value). A key the program does not know is kept (a later version may have written
// it); plain text or bytes that are no such line are not.
bool IsPreferenceLine(std::string line) {
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line.empty())
        return true;
    if (line.front() == '[')
        return line.back() == ']' && IsWellFormedName(line.substr(1, line.size() - 2));
    return IsWellFormedName(line.substr(0, line.find('=')));
}

// The line as UTF-8: bytes that are no UTF-8 become U+FFFD, as every reader of text takes them.
std::string AsUTF8(const std::string& line) {
    if (g_utf8_validate(line.data(), static_cast<gssize>(line.size()), nullptr))
        return line;
    return WideToUTF8String(UTF8ToWideString(line));
}

// The file's bytes, or a problem's resource key (the bytes then are empty). A missing file is no
// problem.
const wchar_t* ReadPrefsBytes(const std::string& path, std::string& bytes) {
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? nullptr : L"IDSX_PREFS_PROBLEM_UNREADABLE";
    struct stat info {};
    const wchar_t* problem = nullptr;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        problem = L"IDSX_PREFS_PROBLEM_UNREADABLE";
    else if (static_cast<uint64_t>(info.st_size) > kLargestPreferencesFile)
        problem = L"IDSX_PREFS_PROBLEM_TOO_LARGE";
    char buffer[16384];
    while (problem == nullptr) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            problem = L"IDSX_PREFS_PROBLEM_UNREADABLE";
        if (got <= 0)
            break;
        bytes.append(buffer, static_cast<size_t>(got));
        if (bytes.size() > kLargestPreferencesFile)
            problem = L"IDSX_PREFS_PROBLEM_TOO_LARGE"; // it grew while read
    }
    ::close(fd);
    if (problem != nullptr)
        bytes.clear();
    return problem;
}

// The whole text lines of the file's bytes, and the problem of the rest (nullptr for none): the
// program ends every line it writes, so a last line without its end was cut off.
const wchar_t* KeepWholeLines(const std::string& bytes, std::string& kept) {
    kept.clear();
    if (bytes.empty())
        return L"IDSX_PREFS_PROBLEM_EMPTY";
    const wchar_t* problem = nullptr;
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t end = bytes.find('\n', start);
        if (end == std::string::npos) {
            problem = problem != nullptr ? problem : L"IDSX_PREFS_PROBLEM_TRUNCATED";
            break;
        }
        const std::string line = bytes.substr(start, end - start);
        if (IsTextLine(line) && IsPreferenceLine(line))
            kept += AsUTF8(line) + '\n';
        else
            problem = L"IDSX_PREFS_PROBLEM_GARBAGE";
        start = end + 1;
    }
    return problem;
}

std::string PrefsFolderPath() {
    std::unique_ptr<gchar, decltype(&g_free)> folder(
        g_build_filename(g_get_home_dir(), ".Kestrom", "DatrionPro", nullptr), &g_free);
    return folder.get();
}

} // namespace

std::string OSGetPrefsFilePath() {
    std::unique_ptr<gchar, decltype(&g_free)> path(
        g_build_filename(g_get_home_dir(), ".Kestrom", "DatrionPro", "prefs.ini", nullptr), &g_free);
    return path.get();
}

GPreferencesFile::GPreferencesFile() {
    SetAppVersionText(OSGetApplicationVersion());
}

GPreferencesFile::~GPreferencesFile() = default;

void GPreferencesFile::OSLoadPreferences(const GFileRef& defaultFolder) {
    const std::string path = OSGetPrefsFilePath();
    std::printf("Prefs file: %s\n", path.c_str());
    std::string bytes;
    std::string kept;
    const wchar_t* problem = ReadPrefsBytes(path, bytes);
    fReplaceUnreadable = problem != nullptr;
    struct stat info {};
    if (problem == nullptr && ::lstat(path.c_str(), &info) == 0)
        problem = KeepWholeLines(bytes, kept);
    m_store = ParseIniText(kept);
    fLoadProblem = problem != nullptr ? GetStringByKey(problem) : std::wstring();
    if (problem != nullptr)
        GTRACE(L"The preferences file " + UTF8ToWideString(path) + L" " + fLoadProblem);

    std::wstring version;
    if (OSReadPrefString(version, 0, L"VERSION", nullptr) && version == GetAppVersionText())
        return;
    // First start, or another version saved the file.
    GFileRef startup;
    OSGetDefaultStartupFileRef(&startup);
    OSWritePrefFileRef(0, L"StartupFileRef", &startup);
    OSWritePrefFileRef(0, L"DefaultFolderRef", &defaultFolder);
}

bool GPreferencesFile::OSReadPrefString(std::wstring& text, int32_t section, const std::wstring& key,
                                        bool* settable) const {
    if (settable)
        *settable = true;
    std::string sectionName;
    if (!SectionName(section, sectionName))
        return false;
    const std::string value =
        GetIniValue(m_store, sectionName, WideToUTF8String(key), kMissingPreferenceValue);
    if (value == kMissingPreferenceValue)
        return false;
    text = UTF8ToWideString(value);
    return true;
}

void GPreferencesFile::OSWritePrefString(int32_t section, const std::wstring& key,
                                         const std::wstring& value) {
    std::string sectionName;
    if (!SectionName(section, sectionName))
        return;
    const std::string narrowKey = WideToUTF8String(key);
    SetIniValue(m_store, sectionName, &narrowKey, WideToUTF8String(value));
}

void GPreferencesFile::OSWritePrefFileRef(int32_t section, const std::wstring& key, const GFileRef* fileRef) {
    if (fileRef)
        OSWritePrefString(section, key, fileRef->GetPathName());
}

bool GPreferencesFile::OSSavePreferences() {
    OSWritePrefString(0, L"VERSION", GetAppVersionText());
    const std::string folder = PrefsFolderPath();
    fSaveError = ForcedWriteError(EWriteStep::kCreate);
    if (fSaveError != 0 || g_mkdir_with_parents(folder.c_str(), 0755) != 0) {
        fSaveError = fSaveError != 0 ? fSaveError : errno;
        GTRACE(L"The preferences folder could not be made: " + UTF8ToWideString(folder) + L": " +
               UTF8ToWideString(g_strerror(fSaveError)));
        return false;
    }
    const std::string path = OSGetPrefsFilePath();
    // A file that could not be read is no file the person chose to keep as it is: the clean one
    // takes its place even where its mode forbids writing it.
    if (fReplaceUnreadable && ::unlink(path.c_str()) == 0)
        fReplaceUnreadable = false;
    if (WriteIniFile(m_store, path, &fSaveError)) {
        fLoadProblem.clear();
        return true;
    }
    return false;
}

std::wstring OSGetApplicationVersion() {
    const std::wstring path = SupportFilePath(L"version.dat");
    GKRXStream stream;
    if (!stream.Open(path, std::ios::in))
        return ReplaceAllInString(GetStringByKey(L"IDSX_VERSION_ERROR"),
                                  GetStringByKey(L"IDSX_VERSION_ERROR_SUB"), path);
    std::wstring line;
    for (std::wint_t c = stream.get(); c != WEOF && c != L'\n' && line.size() < kVersionLineLimit;
         c = stream.get())
        line += static_cast<wchar_t>(c);
    // A file written with DOS line ends leaves a carriage return that no saved version would match.
    if (!line.empty() && line.back() == L'\r')
        line.pop_back();
    const std::wstring key = L"TORVA_KDX_APP_VERSION";
    const size_t found = line.find(key);
    if (found != std::wstring::npos) {
        const size_t start = found + key.size() + 1;
        line = start < line.size() ? line.substr(start) : std::wstring();
    }
    return line;
}

void OSGetDefaultStartupFileRef(GFileRef* fileRef) {
    if (Assert(fileRef != nullptr, __FILE__, __func__, __LINE__))
        fileRef->SetPathName(OSGetTopLevelFolder() + GetStringByKey(L"IDSX_STARTUP_FILENAME"));
}

void OSGetDefaultOpenFolder(GFileRef* fileRef) {
    if (Assert(fileRef != nullptr, __FILE__, __func__, __LINE__))
        SetToDocumentsFolder(*fileRef);
}

void OSGetDefaultSaveFolder(GFileRef* fileRef) {
    if (Assert(fileRef != nullptr, __FILE__, __func__, __LINE__))
        SetToDocumentsFolder(*fileRef);
}

void OSSetUserLocale() {
    std::locale locale = std::locale::classic();
    try {
        locale = std::locale("");
    } catch (const std::runtime_error&) {
        GTRACE(L"The environment names a locale this system lacks; using the \"C\" locale");
    }
    SetAppLocale(locale);
}
