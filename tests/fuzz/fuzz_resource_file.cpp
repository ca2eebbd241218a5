// Arbitrary bytes read as a resource file: the reader must neither crash, loop nor read past a buffer.
#include "FuzzSupport.h"

#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {
const std::string& ScratchPath() {
    static const std::string path = [] {
        char pattern[] = "/tmp/fuzz_resource_file-XXXXXX";
        int fd = mkstemp(pattern);
        if (fd < 0)
            std::abort();
        close(fd);
        return std::string(pattern);
    }();
    return path;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUpOnce();
    const std::string& path = ScratchPath();
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return 0;
    if (size > 0)
        std::fwrite(data, 1, size, file);
    std::fclose(file);

    ReadStringsFromFile(UTF8ToWideString(path));
    ClearStringTable();
    return 0;
}
