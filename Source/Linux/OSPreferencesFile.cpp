// The preferences file on Linux, the version file and the default folders.

#include "core/GAppContext.h"
#include "core/GFileRef.h"
#include "core/GKRXStream.h"
#include "core/GPreferencesFile.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSServices.h"

#include <glib.h>
#include <glib/gstdio.h>

#include <cerrno>
#include <cstdio>
#include <locale>
#include <memory>
#include <stdexcept>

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
    m_store = ReadIniFile(path);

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
    if (g_mkdir_with_parents(folder.c_str(), 0755) != 0) {
        GTRACE(L"The preferences folder could not be made: " + UTF8ToWideString(folder) + L": " +
               UTF8ToWideString(g_strerror(errno)));
        return false;
    }
    return WriteIniFile(m_store, OSGetPrefsFilePath());
}

std::wstring OSGetApplicationVersion() {
    const std::wstring path = GetRuntimeSupportFolder() + L"version.dat";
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
