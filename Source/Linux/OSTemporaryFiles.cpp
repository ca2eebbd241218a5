// New files of the temporary folder, created exclusively.
#include "core/OSTemporaryFiles.h"

#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"
#include "core/OSServices.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Beside the folder rather than in it: emptying the folder leaves the lock of the copies in place.
int OpenTemporaryFolderLock() {
    std::wstring folder = OSGetTempFolder();
    while (!folder.empty() && folder.back() == L'/')
        folder.pop_back();
    if (folder.empty())
        return -1;
    // Read access is enough for the lock; copies of other users sharing the folder may open it too.
    return ::open(WideToUTF8String(folder + L".lock").c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC,
                  0644);
}

int LockWithoutWaiting(int fd, int kind) {
    int result = -1;
    do
        result = ::flock(fd, kind | LOCK_NB);
    while (result != 0 && errno == EINTR);
    return result;
}

} // namespace

std::wstring OSCreateTemporaryFile(const std::wstring& name) {
    const std::wstring folder = OSGetTempFolder();
    if (name.empty() || name.find(L'/') != std::wstring::npos || folder.empty())
        return std::wstring();
    for (int n = 1; n <= 100; ++n) {
        const std::wstring path = folder + name + (n > 1 ? L"-" + std::to_wstring(n) : std::wstring());
        const int fd = ::open(WideToUTF8String(path).c_str(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            return path;
        }
        if (errno != EEXIST)
            break;
    }
    Trace(L"Could not create a temporary file for " + name, "OSTemporaryFiles", "OSCreateTemporaryFile",
          __LINE__);
    return std::wstring();
}

GTemporaryFolderHold::GTemporaryFolderHold() : fDescriptor(OpenTemporaryFolderLock()) {
    if (fDescriptor < 0)
        return;
    // A copy ending empties the folder under the lock alone for as long as that takes.
    for (int tries = 0; LockWithoutWaiting(fDescriptor, LOCK_SH) != 0; ++tries) {
        if (errno != EWOULDBLOCK || tries == 100) {
            Trace(L"The temporary folder cannot be held", "OSTemporaryFiles", "GTemporaryFolderHold",
                  __LINE__);
            ::close(fDescriptor);
            fDescriptor = -1;
            return;
        }
        ::usleep(20000);
    }
}

GTemporaryFolderHold::~GTemporaryFolderHold() {
    if (fDescriptor >= 0)
        ::close(fDescriptor);
}

bool GTemporaryFolderHold::TakeAlone() {
    if (fDescriptor < 0)
        fDescriptor = OpenTemporaryFolderLock();
    // Without the lock file nothing tells of other copies: the folder is taken as this copy's alone.
    return fDescriptor < 0 || LockWithoutWaiting(fDescriptor, LOCK_EX) == 0;
}
