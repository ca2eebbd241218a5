// Writing bytes to a descriptor, the causes of refused writes in words, and the tests' refusals.
#include "core/GWriteError.h"

#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"

#include <atomic>
#include <cerrno>
#include <system_error>
#include <unistd.h>

namespace {

// 0 means no forced error. Atomic, so one thread may set them while another writes.
std::atomic<int> gForcedCreateError{0};
std::atomic<int> gForcedWriteError{0};

struct SCauseKey {
    int error;
    const wchar_t* key;
};

const SCauseKey kCauseKeys[] = {
    {ENOSPC, L"IDSX_WRITE_CAUSE_DISK_FULL"},
    {EFBIG, L"IDSX_WRITE_CAUSE_FILE_TOO_LARGE"},
    {EDQUOT, L"IDSX_WRITE_CAUSE_QUOTA"},
    {EACCES, L"IDSX_WRITE_CAUSE_NOT_ALLOWED"},
    {EPERM, L"IDSX_WRITE_CAUSE_NOT_ALLOWED"},
    {EROFS, L"IDSX_WRITE_CAUSE_READ_ONLY"},
    {ENAMETOOLONG, L"IDSX_WRITE_CAUSE_NAME_TOO_LONG"},
    {ENOENT, L"IDSX_WRITE_CAUSE_NO_FOLDER"},
    {ENOTDIR, L"IDSX_WRITE_CAUSE_NOT_A_FOLDER"},
};

} // namespace

// The system may take fewer bytes than offered, hence the loop: if 4 of 10 are taken, the next
// round offers the other 6. After a failure the bytes already taken stay written. Size 0 succeeds
// without a write, and success leaves *error alone.
bool WriteAllBytes(int fd, const char* data, size_t size, int* error) {
    while (size > 0) {
        // Asked anew in each round, so a refusal set midway through a buffer takes effect.
        const int forced = ForcedWriteError(EWriteStep::kWrite);
        if (forced != 0)
            errno = forced;
        const ssize_t written = forced != 0 ? -1 : ::write(fd, data, size);
        // Interrupted before any byte was taken: the same bytes are offered again.
        if (written < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes ends the loop too, which would otherwise repeat without progress; it
        // sets no errno, hence EIO.
        if (written <= 0) {
            if (error != nullptr)
                *error = written < 0 ? errno : EIO;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

std::wstring DescribeWriteError(int error) {
    if (error == 0)
        return std::wstring();
    for (const SCauseKey& cause : kCauseKeys)
        if (cause.error == error)
            return GetStringByKey(cause.key);
    // An error outside the table gets the general sentence with the system's description put in
    // place of its cause mark.
    return ReplaceAllInString(GetStringByKey(L"IDSX_WRITE_CAUSE_OTHER"),
                              GetStringByKey(L"IDSX_WRITE_CAUSE_SUB"),
                              UTF8ToWideString(std::generic_category().message(error)));
}

std::wstring WithWriteCause(const std::wstring& message, int error) {
    return ReplaceAllInString(message, GetStringByKey(L"IDSX_WRITE_CAUSE_SUB"), DescribeWriteError(error));
}

bool AnotherPlaceMayTake(int error) {
    // EFBIG and EIO are not in this list, so DescribeRefusedFile adds no advice to choose another
    // place for them.
    for (const int placeBound : {ENOSPC, EDQUOT, EACCES, EPERM, EROFS, ENAMETOOLONG, ENOENT, ENOTDIR})
        if (error == placeBound)
            return true;
    return false;
}

std::wstring DescribeRefusedFile(const std::wstring& fileName, int error, bool fileStays) {
    std::wstring advice =
        GetStringByKey(fileStays ? L"IDSX_WRITE_ADVICE_FILE_KEPT" : L"IDSX_WRITE_ADVICE_NO_FILE");
    if (AnotherPlaceMayTake(error))
        advice += L" " + GetStringByKey(L"IDSX_WRITE_ADVICE_CHOOSE_ANOTHER");
    const std::wstring text =
        ReplaceAllInString(WithWriteCause(GetStringByKey(L"IDSX_ERROR_FILE_COULD_NOT_BE_WRITTEN"), error),
                           GetStringByKey(L"IDSX_WRITE_ADVICE_SUB"), advice);
    // The file name goes in last, so a name that happens to contain one of the other marks is
    // shown unchanged.
    return ReplaceAllInString(text, GetStringByKey(L"IDSX_ERROR_FILE_COULD_NOT_BE_WRITTEN_SUB"), fileName);
}

void SetForcedWriteError(EWriteStep step, int error) {
    (step == EWriteStep::kCreate ? gForcedCreateError : gForcedWriteError).store(error);
}

int ForcedWriteError(EWriteStep step) {
    return (step == EWriteStep::kCreate ? gForcedCreateError : gForcedWriteError).load();
}
