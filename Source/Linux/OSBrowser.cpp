// Starting a web browser on an address or a local file: a child process tries the programs of the
// browser list in turn.
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSServices.h"

#include <fcntl.h>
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

// Tells why no page came. A local page is named by its path, so that it can be opened by hand.
void ReportNoBrowser(const std::wstring& address) {
    if (!address.empty() && address[0] == L'/')
        MessageBox(ReplaceAllInString(GetStringByKey(L"IDSX_NO_WEB_BROWSER_FOR_FILE"), L"^0", address));
    else
        MessageBox(GetStringByKey(L"IDSX_NO_WEB_BROWSER"));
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
        ReportNoBrowser(address);
        return 0;
    }
    const std::string target = WideToUTF8String(address);
    std::vector<std::vector<char*>> argvs;
    argvs.reserve(names.size());
    for (const std::string& name : names)
        argvs.push_back({const_cast<char*>(name.c_str()), const_cast<char*>(target.c_str()), nullptr});

    // The child writes one byte to this pipe when no program could be started; a program that
    // starts closes it unwritten (close-on-exec), so the parent knows at once which it was.
    int started[2] = {-1, -1};
    if (pipe2(started, O_CLOEXEC) != 0) {
        Trace(L"Failed to make a pipe.", "GDialogs_Linux", "OSOpenURL", __LINE__);
        return 0;
    }
    const pid_t child = fork();
    if (child < 0) {
        close(started[0]);
        close(started[1]);
        Trace(L"Failed to fork.", "GDialogs_Linux", "OSOpenURL", __LINE__);
        return 0;
    }
    if (child == 0) {
        close(started[0]);
        for (std::vector<char*>& argv : argvs)
            execvp(argv[0], argv.data());
        const char failed = 1;
        ssize_t written;
        do
            written = write(started[1], &failed, 1);
        while (written < 0 && errno == EINTR);
        // The program's exit-time clean-up belongs to the parent.
        _exit(127);
    }
    close(started[1]);
    char failed = 0;
    ssize_t got;
    do
        got = read(started[0], &failed, 1);
    while (got < 0 && errno == EINTR);
    close(started[0]);
    // Collected when it ends, so that it does not stay behind as an ended process.
    std::thread([child] {
        int status = 0;
        pid_t done = -1;
        do
            done = waitpid(child, &status, 0);
        while (done < 0 && errno == EINTR);
    }).detach();
    if (got == 1) {
        GTRACE(L"No web browser of the list could be started.");
        ReportNoBrowser(address);
        return 0;
    }
    return static_cast<int32_t>(child);
}
