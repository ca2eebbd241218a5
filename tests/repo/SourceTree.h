#pragma once
// The program's own source files, for the checks over the source tree.

#include "TestSupport.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Every header, source, grammar and scanner file under Source and Common.
inline std::vector<std::filesystem::path> SourceFiles() {
    std::vector<std::filesystem::path> sources;
    for (const char* folder : {"/Source", "/Common"}) {
        const std::filesystem::path root = SourceDir() + folder;
        if (!std::filesystem::exists(root))
            continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            const std::string extension = entry.path().extension().string();
            if (entry.is_regular_file() &&
                (extension == ".cpp" || extension == ".h" || extension == ".y" || extension == ".l"))
                sources.push_back(entry.path());
        }
    }
    return sources;
}

inline std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
