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
#include <sys/stat.h>

#include <cctype>
#include <fstream>
#include <vector>

namespace {
constexpr int32_t kMsgAppOpenDocument = 127;
constexpr int32_t kMsgAppNewDefaultDataSet = 142;

std::string ReadComm(const std::string& path) {
    std::ifstream in(path);
    std::string name;
    std::getline(in, name);
    return name;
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
    std::vector<std::string> names = {"datrionlite", "datrionpro", "Torva"};
    const std::string own = ReadComm(procFolder + "/self/comm");
    bool ownListed = own.empty();
    for (const std::string& name : names)
        ownListed = ownListed || name == own;
    if (!ownListed)
        names.push_back(own);

    DIR* folder = opendir(procFolder.c_str());
    if (folder == nullptr)
        return false;
    int total = 0;
    while (dirent* entry = readdir(folder)) {
        const std::string id = entry->d_name;
        if (id.empty() || !std::isdigit(static_cast<unsigned char>(id[0])))
            continue;
        const std::string comm = ReadComm(procFolder + "/" + id + "/comm");
        for (const std::string& name : names)
            if (comm == name)
                ++total;
    }
    closedir(folder);
    return total > 1;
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
            PostAsyncMessageNoData(kTypeAppBrain, kMsgAppNewDefaultDataSet, "main", "process_command_line",
                                   __LINE__);
            return;
        }
        file = prefs->m_startupFileRef;
        if (prefs->m_bStartupFileReadOnly)
            file.SetStationery(true);
    }
    PostAsyncMessage(SAsyncMessage(kTypeAppBrain, kMsgAppOpenDocument, new GFileRef(file), true), "main",
                     "process_command_line", __LINE__);
}
