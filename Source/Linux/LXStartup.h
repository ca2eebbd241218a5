#pragma once
// The program's start-up steps before the shell: settling the top-level folder, choosing the language
// and refilling the runtime support folder; and the folder helpers they share with the folder services.

#include <string>
#include <sys/types.h>

// The top-level folder for a working folder: the source root when the working folder is a build
// tree's "/Source/Linux/project", else the working folder when it holds "Support", else the
// installed tree. Ends in "/".
std::wstring TopLevelFolderFor(const std::string& workingFolder);
// Settles the top-level folder from the working folder (OSSetTopLevelFolder).
void FindTopLevelFolder();

// The language for a GDM_LANG value (nullptr when unset) and a languages folder: the value up to its
// first '.', else with '_' turned into '-', when that folder exists there; else "en-US".
std::wstring PickLanguageName(const char* gdmLang, const std::wstring& languagesFolder);
// The user's language, worked out once.
std::wstring GetLanguageName();
// The top-level folder + "Linux/Support/Languages/", and that + the language + "/".
std::wstring GetLanguagesFolder();
std::wstring GetLanguageFolder();

// Empties the runtime support folder and fills it from the language-independent support folder
// and then the language's support folder ("Support/en/" when the language has none), so that a
// language file replaces a language-independent one of the same name. Entries whose names begin
// with '.' are passed over at the top; links and special files are never copied or followed.
// A missing source folder is traced and passed over. False when the folder could not be made or a
// copy failed.
bool RefillSupportFolder(const std::wstring& topLevelFolder, const std::wstring& language,
                         const std::wstring& runtimeSupportFolder, mode_t folderMode);
// The path of a file of the runtime support folder; for one that is not there (it could not be
// copied), the installed file it is copied from, when there is one.
std::wstring SupportFilePath(const std::wstring& name);
// The cause of the failure of the last RefillSupportFolder (an errno value), 0 after a success.
int LastSupportRefillError();
// RefillSupportFolder for the settled folders and language. Where the folder cannot be made or
// filled there, a new folder of this copy's own (MakePrivateFallbackFolder) holds the folders the
// program writes, and the problem waits to be told (TellSupportFolderProblem). False when no
// support folder could be filled.
bool InstallSupportFiles();
// SIGXFSZ and SIGPIPE are ignored from now on: a write past the file size limit or into a closed
// pipe fails with its error (EFBIG, EPIPE), which the writer tells, instead of ending the program.
void IgnoreWriteSignals();

// The system description that start-up traces, from the release files of a folder such as "/etc/"
// (os-release's PRETTY_NAME, else lsb-release's description) and a kernel release: description, ": "
// and the release (OSSystemInfo.cpp; OSGetOSDescription reads "/etc/" and uname).
std::wstring OSDescriptionFrom(const std::string& etcFolder, const std::string& kernelRelease);

// Folder helpers (OSFolders.cpp).
// Mode of the folders the program makes: 0700 in the user's cache, 0755 in a writable top-level tree.
mode_t DataFolderMode();
// The user's cache folder for the program: $XDG_CACHE_HOME/DatrionPro/, else ~/.cache/DatrionPro/.
std::string UserCacheFolder();
// Why the user's cache folder cannot hold the program's own folders (an errno value): the system's
// answer to making it, EACCES for one that is a link or another user's; 0 when it can (it is made
// with mode 0700 when missing).
int UserCacheFolderRefusal();
// Makes the folder and its missing parents with the mode; true when the folder exists afterwards.
bool MakeFolderPath(const std::string& path, mode_t mode);
// Makes the user's data folder ($XDG_DATA_HOME, else ~/.local/share) and its missing parents, mode
// 0700, as a new home lacks it: the toolkit keeps its list of recently used files there and cannot
// write it without the folder. True when the folder exists afterwards.
bool MakeUserDataFolder();
// Removes a folder tree (or a single entry) without following links; true when nothing is left.
bool RemoveTree(const std::string& path);
// A new, empty folder of the program's own in the system's temporary folder ($TMPDIR, else /tmp),
// mode 0700, named for the program and the user, ending in "/"; empty when none can be made.
std::wstring MakePrivateFallbackFolder();
// The folders the program writes (runtime support, temporary files) live in the folder from now
// on, with mode 0700; the folder is removed when the program ends (RemoveFallbackDataRoot).
void UseFallbackDataRoot(const std::wstring& folder);
void RemoveFallbackDataRoot();
// The runtime support folder that could not be made (or was made, but could not take every file),
// the folder that serves instead (empty: none) and the cause, kept to be told once the resource
// texts and the message boxes are there.
void NoteSupportFolderProblem(const std::wstring& folder, const std::wstring& fallback, int error,
                              bool folderMade);
// Tells the kept problem in one message box, with the error icon, and forgets it; nothing when
// there is none.
void TellSupportFolderProblem();
