// Source files stay readable: none passes 30 KB, so that a class that grows splits its source by
// responsibility instead of piling up in one file.
#include "SourceTree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

TEST(SourceSize, NoSourceFilePassesThirtyKilobytes) {
    constexpr std::uintmax_t kLimit = 30 * 1024;
    size_t checked = 0;
    for (const std::filesystem::path& path : SourceFiles()) {
        ++checked;
        const std::uintmax_t size = std::filesystem::file_size(path);
        EXPECT_LE(size, kLimit) << path.string() << " holds " << size << " bytes: split it by responsibility";
    }
    EXPECT_GT(checked, 1000u);
}
