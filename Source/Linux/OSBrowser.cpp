// Starting a web browser on an address or a local file: a child process tries the programs of the
// browser list in turn.
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSServices.h"

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <thread>

namespace {

// The program is a name found as an executable file in a folder of PATH, or a path to one.
bool IsProgramFound(const std::string& name) {
    if (name.find('/') != std::string::npos)
        return access(name.c_str(), X_OK) == 0;
    const char* path = std::getenv("PATH");
    const std::string folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        const std::string folder = end > start ? folders.substr(start, end - start) : ".";
        if (access((folder + "/" + name).c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace

std::vector<std::string> SplitBrowserList(const std::wstring& list) {
    std::vector<std::string> names;
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(L';', start);
        if (end == std::wstring::npos)
            end = list.size();
        if (end > start)
            names.push_back(WideToUTF8String(list.substr(start, end - start)));
        start = end + 1;
    }
    return names;
}

int32_t OSOpenURL(const std::wstring& address) {
    // A browser would take such an address for one of its options.
    if (!address.empty() && address[0] == L'-') {
        GTRACE(L"Refused to open an address that starts with '-'.");
        return 0;
    }
    // Everything the child needs is made before the fork: the child only starts programs, since a
    // lock held by another thread at the fork (the string table's, the allocator's) would never be
    // released in it.
    std::vector<std::string> names;
    for (const std::string& name : SplitBrowserList(GetStringByKey(L"IDSX_LINUX_BROWSERS")))
        if (IsProgramFound(name))
            names.push_back(name);
    if (names.empty()) {
        GTRACE(L"No web browser of the list is installed.");
        MessageBox(GetStringByKey(L"IDSX_NO_WEB_BROWSER"));
        return 0;
    }
    const std::string target = WideToUTF8String(address);
    std::vector<std::vector<char*>> argvs;
    argvs.reserve(names.size());
    for (const std::string& name : names)
        argvs.push_back({const_cast<char*>(name.c_str()), const_cast<char*>(target.c_str()), nullptr});

    const pid_t child = fork();
    if (child < 0) {
        Trace(L"Failed to fork.", "GDialogs_Linux", "OSOpenURL", __LINE__);
        return 0;
    }
    if (child == 0) {
        for (std::vector<char*>& argv : argvs)
            execvp(argv[0], argv.data());
        // No browser could be started; the program's exit-time clean-up belongs to the parent.
        _exit(127);
    }
    // Collected when it ends, so that it does not stay behind as an ended process.
    std::thread([child] {
        int status = 0;
        pid_t done = -1;
        do
            done = waitpid(child, &status, 0);
        while (done < 0 && errno == EINTR);
        if (done == child && WIFEXITED(status) && WEXITSTATUS(status) == 127)
            Trace(L"No web browser of the list could be started.", "GDialogs_Linux", "OSOpenURL", __LINE__);
    }).detach();
    return static_cast<int32_t>(child);
}
