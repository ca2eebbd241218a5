#pragma once
// The refusals a person's machine gives a program that writes, as rows of the refusals' law, and the
// scope that makes the system refuse so: a real file size limit, a name longer than the system takes
// or a folder that is gone where the test makes them, the write seam for what a test machine cannot
// give (a full disk, a quota, a read-only disk, a folder the root user may still write, a home folder
// that is gone).
#include "core/GWriteError.h"
#include "core/OSServices.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>

enum class EWriteRefusal { kSizeLimit, kLongName, kMissingFolder, kSeamCreate, kSeamWrite };

struct SWriteRefusal {
    const char* name;
    int error;
    EWriteRefusal force;
    // Whether the row needs a file name of the test's own choosing (a path the program does not
    // choose itself, as it does its preferences, autosave and support folders).
    bool NamesItsFile() const {
        return force == EWriteRefusal::kLongName || force == EWriteRefusal::kMissingFolder;
    }
};

inline const SWriteRefusal kWriteRefusals[] = {
    {"file size limit", EFBIG, EWriteRefusal::kSizeLimit},
    {"disk full", ENOSPC, EWriteRefusal::kSeamWrite},
    {"quota", EDQUOT, EWriteRefusal::kSeamWrite},
    {"not allowed", EACCES, EWriteRefusal::kSeamCreate},
    {"read-only disk", EROFS, EWriteRefusal::kSeamCreate},
    {"name too long", ENAMETOOLONG, EWriteRefusal::kLongName},
    {"folder gone", ENOENT, EWriteRefusal::kMissingFolder},
    {"home folder gone", ENOENT, EWriteRefusal::kSeamCreate},
};

// Files grow to 512 bytes at the most (SIGXFSZ ignored, as the program ignores it), or the seam
// refuses, for the life of the scope; rows that name their own file need nothing more.
class StRefuseWrites {
public:
    explicit StRefuseWrites(const SWriteRefusal& refusal) : fRefusal(refusal) {
        if (refusal.force == EWriteRefusal::kSizeLimit) {
            fPreviousHandler = std::signal(SIGXFSZ, SIG_IGN);
            ::getrlimit(RLIMIT_FSIZE, &fPrevious);
            rlimit limit = fPrevious;
            limit.rlim_cur = 512;
            ::setrlimit(RLIMIT_FSIZE, &limit);
        } else if (refusal.force == EWriteRefusal::kSeamCreate) {
            SetForcedWriteError(EWriteStep::kCreate, refusal.error);
        } else if (refusal.force == EWriteRefusal::kSeamWrite) {
            SetForcedWriteError(EWriteStep::kWrite, refusal.error);
        }
    }
    ~StRefuseWrites() {
        if (fRefusal.force == EWriteRefusal::kSizeLimit) {
            ::setrlimit(RLIMIT_FSIZE, &fPrevious);
            std::signal(SIGXFSZ, fPreviousHandler);
        }
        SetForcedWriteError(EWriteStep::kCreate, 0);
        SetForcedWriteError(EWriteStep::kWrite, 0);
    }
    StRefuseWrites(const StRefuseWrites&) = delete;
    StRefuseWrites& operator=(const StRefuseWrites&) = delete;

private:
    SWriteRefusal fRefusal;
    rlimit fPrevious{};
    void (*fPreviousHandler)(int) = nullptr;
};

// The boxes told the row's cause once, in the words kept for it, in a box of the kind.
inline void ExpectCauseToldOnce(const StScriptMessageBoxes& boxes, const SWriteRefusal& refusal,
                                EMessageBoxKind kind = EMessageBoxKind::kError) {
    const std::wstring cause = DescribeWriteError(refusal.error);
    ASSERT_FALSE(cause.empty());
    size_t told = 0;
    for (const SMessageBoxRequest& request : boxes.Requests())
        if (request.message.find(cause) != std::wstring::npos) {
            ++told;
            EXPECT_EQ(request.kind, kind);
        }
    EXPECT_EQ(told, 1u) << "the cause, once";
}
