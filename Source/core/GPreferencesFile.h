#pragma once
// The preferences' store on disk: the INI file "prefs.ini" in the folder ".Kestrom/DatrionPro" of the
// user's home folder, held in memory as an INI store. It is filled once at start-up, changed in
// memory by every write and written back whole when the preferences save all their keys. The
// preferences object converts its typed keys to and from the texts kept here.

#include "core/IniFile.h"

#include <cstdint>
#include <string>

class GFileRef;

// The default text with which a read asks the store: an answer equal to it means the key is missing.
extern const char* const kMissingPreferenceValue;

class GPreferencesFile {
public:
    // Reads the version file and makes its text the application's version text.
    GPreferencesFile();
    virtual ~GPreferencesFile();

    // Loads the file into the store, replacing what was there (a missing file gives an empty store).
    // A damaged file (GetLoadProblem) gives what it holds whole: no line of an empty, unreadable or
    // oversized one, no line cut off at its end, none that holds control characters (bytes that are
    // no UTF-8 read as U+FFFD and are no damage). When the file was saved by
    // another version or by none, "StartupFileRef" is set to the default start-up document and
    // "DefaultFolderRef" to the path of defaultFolder, in the store only; the next save writes them.
    void OSLoadPreferences(const GFileRef& defaultFolder);
    // What was wrong with the file the last load read, in words ("was empty."), empty for a sound or
    // missing file. The next save writes a clean file in its place.
    const std::wstring& GetLoadProblem() const { return fLoadProblem; }
    // Why the last save failed (an errno value), 0 after one that succeeded.
    int GetSaveError() const { return fSaveError; }
    // The key's text from the section (index 0: "Application"); false, and text unchanged, when the
    // key is missing. Sets *settable to true when given.
    bool OSReadPrefString(std::wstring& text, int32_t section, const std::wstring& key, bool* settable) const;
    // Sets the key in the store (the section is made when missing).
    void OSWritePrefString(int32_t section, const std::wstring& key, const std::wstring& value);
    // Writes the reference's path as the key's value; nothing without a reference.
    void OSWritePrefFileRef(int32_t section, const std::wstring& key, const GFileRef* fileRef);
    // Sets "VERSION" to the application version, makes the folder and replaces the file with the
    // store. False (traced) when the folder or the file could not be written; the old file then stays.
    bool OSSavePreferences();

    const IniFile& GetStore() const { return m_store; }

private:
    IniFile m_store;
    std::wstring fLoadProblem;
    bool fReplaceUnreadable = false; // the file could not be read: the save takes its place
    int fSaveError = 0;
};

// The largest preferences file read (bytes): a larger one is damaged.
constexpr size_t kLargestPreferencesFile = 1024 * 1024;

// The preferences file's path (UTF-8): home folder, ".Kestrom", "DatrionPro", "prefs.ini".
std::string OSGetPrefsFilePath();
// The application version: the first line of "version.dat" in the runtime support folder, after the
// key "TORVA_KDX_APP_VERSION" and its separator when the line holds the key; when the file does not
// open, the version-error text naming the file.
std::wstring OSGetApplicationVersion();
// Points the reference at the default start-up document of the top-level folder.
void OSGetDefaultStartupFileRef(GFileRef* fileRef);
// Point the reference at the user's documents folder (the XDG documents folder when it exists, else
// the home folder), as a folder path ending in "/": where the open and save choosers first start.
void OSGetDefaultOpenFolder(GFileRef* fileRef);
void OSGetDefaultSaveFolder(GFileRef* fileRef);
// Makes the user's environment locale the preferences' locale (the "C" locale when the environment
// names one the system lacks).
void OSSetUserLocale();
