// The autosave's binary column file as the start-up recovery reads it: any bytes read into a small
// live data world end without a crash, a leak, an endless loop or a failed internal check, and the
// rows read then write out and read back to the same bytes.

#include "FuzzSupport.h"

#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// The separator of qualified names, which the seeds use ("Run 1|Time").
void LoadSeparatorOnce() {
    static bool done = false;
    if (done)
        return;
    done = true;
    char path[] = "/tmp/fuzz_binarycolumnsXXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0)
        return;
    const char entry[] = "IDSX_SEPARATOR \"|\"\nIDSX_NUM_POINTS_TO_DISPLAY_AUTOSAVE_MONITOR \"50000\"\n";
    const bool written = write(fd, entry, sizeof entry - 1) == static_cast<ssize_t>(sizeof entry - 1);
    close(fd);
    if (written)
        ReadStringsFromFile(std::wstring(path, path + sizeof path - 1));
    unlink(path);
}

void AddColumn(GDataSet* set, const std::wstring& name) {
    auto* column = new GColumn(set);
    column->SetName(name, false);
    set->AddColumn(column, false);
}

// What the world writes, in memory.
std::string Save(const GDataWorld& world, bool* result) {
    char* bytes = nullptr;
    size_t size = 0;
    FILE* out = open_memstream(&bytes, &size);
    if (out == nullptr)
        std::abort();
    *result = world.SaveColumnsAsBinaryData(out);
    std::fclose(out);
    std::string saved(bytes, size);
    std::free(bytes);
    return saved;
}

bool Read(const GDataWorld& world, const void* data, size_t size) {
    FILE* in = fmemopen(const_cast<void*>(data), size, "rb");
    if (in == nullptr)
        std::abort();
    const bool result = world.ReadColumnsFromBinaryData(in);
    std::fclose(in);
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUpOnce();
    FuzzAbortOnFailedAssertions();
    LoadSeparatorOnce();
    if (size == 0)
        return 0;

    GDataWorld world(nullptr);
    GDataSet* first = world.CreateDataSet(L"Run 1");
    AddColumn(first, L"Time");
    AddColumn(first, L"Notes");
    AddColumn(world.CreateDataSet(L"Run 2"), L"Time");

    Read(world, data, size);

    // Whatever was read is stored again exactly.
    bool saved = false;
    const std::string once = Save(world, &saved);
    if (saved != !once.empty())
        std::abort();
    if (!once.empty() && !Read(world, once.data(), once.size()))
        std::abort();
    bool savedAgain = false;
    if (Save(world, &savedAgain) != once || savedAgain != saved)
        std::abort();
    return 0;
}
