#include "GuiMissingPicture.h"

#include "TestSupport.h"

#include "core/GTextUtils_Convert.h"
#include "core/OSServices.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace guipicture {

void WithPictureMissingThenDamaged(const std::string& picture, const std::function<void()>& check) {
    namespace fs = std::filesystem;
    const fs::path file = fs::path(WideToUTF8String(OSGetIconsFolder())) / picture;
    const fs::path kept = file.string() + ".kept";
    fs::rename(file, kept);
    struct SPutBack {
        const fs::path& file;
        const fs::path& kept;
        ~SPutBack() {
            std::error_code ignored;
            fs::remove(file, ignored);
            fs::rename(kept, file, ignored);
        }
    } putBack{file, kept};
    {
        SCOPED_TRACE("missing");
        check();
    }
    WriteTestFile(file.string(), "BM not a picture");
    SCOPED_TRACE("damaged");
    check();
}

} // namespace guipicture
