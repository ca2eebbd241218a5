// Counting running instances and the command line.
#include "Linux/gtk/LXStartupShell.h"

#include "app/GApplicationBrain.h"
#include "app/GPreferences.h"
#include "core/GFileRef.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSServices.h"

#include <dirent.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace {
constexpr int32_t kMsgAppOpenDocument = 127;

std::string ReadComm(const std::string& path) {
    std::ifstream in(path);
    std::string name;
    std::getline(in, name);
    return name;
}

// The process ID the folder's "self" link names; this process's own when "self" is no link.
std::string OwnProcessID(const std::string& procFolder) {
    char target[64];
    const ssize_t length = readlink((procFolder + "/self").c_str(), target, sizeof target - 1);
    if (length <= 0)
        return std::to_string(getpid());
    return std::string(target, static_cast<size_t>(length));
}

// False for a zombie (state Z), a dead process (X) and one whose state cannot be read.
bool IsLive(const std::string& process) {
    std::ifstream in(process + "/stat");
    std::string line;
    std::getline(in, line);
    // The name in parentheses may hold spaces and parentheses itself: the state follows the last ')'.
    const size_t close = line.rfind(')');
    if (close == std::string::npos || close + 2 >= line.size())
        return false;
    const char state = line[close + 2];
    return state != 'Z' && state != 'X';
}

// What of a process's environment tells whose copy it is.
struct SProcessEnvironment {
    std::string display; // "" when it has none
    bool hasHome = false;
    std::string home;
};

// False when the environment cannot be read.
bool ReadEnvironment(const std::string& process, SProcessEnvironment& environment) {
    std::ifstream in(process + "/environ", std::ios::binary);
    if (!in)
        return false;
    const std::string displayKey = "DISPLAY=";
    const std::string homeKey = "HOME=";
    for (std::string variable; std::getline(in, variable, '\0');) {
        if (variable.compare(0, displayKey.size(), displayKey) == 0) {
            environment.display = variable.substr(displayKey.size());
        } else if (variable.compare(0, homeKey.size(), homeKey) == 0) {
            environment.home = variable.substr(homeKey.size());
            environment.hasHome = true;
        }
    }
    return true;
}

// A home folder as it is compared: the folder it names when it exists, else its text without a
// final '/'.
std::string ComparableHome(const std::string& home) {
    if (char* resolved = realpath(home.c_str(), nullptr)) {
        std::string path = resolved;
        std::free(resolved);
        return path;
    }
    std::string path = home;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// ":73.0" and ":73" name the same display.
std::string DisplayWithoutScreen(const std::string& display) {
    const size_t colon = display.rfind(':');
    const size_t dot = display.find('.', colon == std::string::npos ? 0 : colon);
    return colon == std::string::npos || dot == std::string::npos ? display : display.substr(0, dot);
}
} // namespace

int CountOccurrences(const std::string& text, const std::string& name) {
    if (name.empty())
        return 0;
    int count = 0;
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + name.size()))
        ++count;
    return count;
}

bool CountRunningInstances(const std::string& procFolder) {
    const char* display = std::getenv("DISPLAY");
    return CountRunningInstances(procFolder, getuid(), display != nullptr ? display : "", UserHomeFolder());
}

std::string UserHomeFolder() {
    const char* home = std::getenv("HOME");
    return home != nullptr && home[0] != '\0' ? home : g_get_home_dir();
}

bool CountRunningInstances(const std::string& procFolder, uid_t user, const std::string& display,
                           const std::string& home) {
    std::vector<std::string> names = {"datrionlite", "datrionpro", "Torva"};
    const std::string own = ReadComm(procFolder + "/self/comm");
    bool ownListed = own.empty();
    for (const std::string& name : names)
        ownListed = ownListed || name == own;
    if (!ownListed)
        names.push_back(own);
    const std::string ownID = OwnProcessID(procFolder);
    const std::string ownDisplay = DisplayWithoutScreen(display);
    const std::string ownHome = ComparableHome(home);

    DIR* folder = opendir(procFolder.c_str());
    if (folder == nullptr)
        return false;
    bool found = false;
    while (dirent* entry = readdir(folder)) {
        const std::string id = entry->d_name;
        if (id.empty() || !std::isdigit(static_cast<unsigned char>(id[0])) || id == ownID)
            continue;
        const std::string process = procFolder + "/" + id;
        const std::string comm = ReadComm(process + "/comm");
        if (std::find(names.begin(), names.end(), comm) == names.end())
            continue;
        struct stat info {};
        if (stat(process.c_str(), &info) != 0 || info.st_uid != user || !IsLive(process))
            continue;
        // Another display, or another home (the user's own folders, autosaves and preferences are
        // another's), is not this copy's concern.
        SProcessEnvironment theirs;
        if (ReadEnvironment(process, theirs)) {
            if (DisplayWithoutScreen(theirs.display) != ownDisplay)
                continue;
            if (ComparableHome(theirs.hasHome && !theirs.home.empty() ? theirs.home : g_get_home_dir()) !=
                ownHome)
                continue;
        }
        found = true;
        break;
    }
    closedir(folder);
    return found;
}

void ProcessCommandLine(int argc, char** argv) {
    GFileRef file;
    bool exists = false;
    if (argc > 1 && argv[1] != nullptr && argv[1][0] != '\0') {
        struct stat info {};
        exists = stat(argv[1], &info) == 0;
        if (exists)
            file.SetPath(UTF8ToWideString(argv[1]), 0);
        else // told, then the usual start
            MessageBox(ReplaceAllInString(GetStringByKey(L"IDSX_FILE_NOT_FOUND"),
                                          GetStringByKey(L"IDSX_FILE_OPEN_FAILED_NAME"),
                                          UTF8ToWideString(argv[1])));
    }
    if (!exists) {
        const GPreferences* prefs = GApplicationBrain::GetAppPrefs();
        if (prefs == nullptr || !prefs->m_bStartupFile) {
            PostAsyncMessageNoData(kTypeAppBrain, GApplicationBrain::kMsgAppNewDefaultDataSet, "main",
                                   "process_command_line", __LINE__);
            return;
        }
        file = prefs->m_startupFileRef;
        if (prefs->m_bStartupFileReadOnly)
            file.SetStationery(true);
    }
    PostAsyncMessage(SAsyncMessage(kTypeAppBrain, kMsgAppOpenDocument, new GFileRef(file), true), "main",
                     "process_command_line", __LINE__);
}
