// New files of the temporary folder, created exclusively.
#include "core/OSTemporaryFiles.h"

#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"
#include "core/OSServices.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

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
