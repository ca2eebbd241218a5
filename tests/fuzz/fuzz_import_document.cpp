// Another document's data imported from arbitrary bytes, plain or gzip-compressed: no crash, no hang,
// no failed internal check, whatever the file holds. The first byte chooses the form (odd:
// compressed) and whether the import records an undo step and keeps the file's colours; the rest is
// the file.

#include "FuzzSupport.h"

#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "core/GFileRef.h"
#include "core/GMessenger.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "core/OSServices.h"

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <stdlib.h>

namespace {

// Outside input must never reach a failing check.
bool AbortingAssertionHandler(bool condition, const char*, const char*, int, const std::wstring&) {
    if (!condition)
        std::abort();
    return condition;
}

bool WriteInput(const std::string& path, const uint8_t* bytes, size_t size, bool compress) {
    if (compress) {
        gzFile file = gzopen(path.c_str(), "wb1");
        if (file == nullptr)
            return false;
        const bool ok = size == 0 || gzwrite(file, bytes, static_cast<unsigned>(size)) > 0;
        return gzclose(file) == Z_OK && ok;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool ok = std::fwrite(bytes, 1, size, file) == size;
    return std::fclose(file) == 0 && ok;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUpOnce();
    if (size == 0)
        return 0;
    static GApplicationBrain* application = [] {
        // A home and a top-level folder of the run's own: nothing lands in the user's folders.
        static char pattern[] = "/tmp/fuzz-import-XXXXXX";
        const std::string root = ::mkdtemp(pattern) != nullptr ? pattern : "/tmp";
        ::setenv("HOME", root.c_str(), 1);
        OSSetTopLevelFolder(UTF8ToWideString(root + "/"));
        return new GApplicationBrain(); // lives for the whole run
    }();
    SetAssertionHandler(&AbortingAssertionHandler);

    const std::wstring folder = OSGetTempFolder();
    const std::string input = WideToUTF8String(folder) + "fuzz-import.ckdx";
    if (!WriteInput(input, data + 1, size - 1, (data[0] & 1) != 0))
        return 0;

    GDocument* document = application->GetDocument();
    GFileRef file(UTF8ToWideString(input));
    document->OnFileImportDatrionPro(2, &file, 0, (data[0] & 2) != 0, (data[0] & 4) != 0);
    // Each input starts from an empty data world and registry.
    document->ClearCurrentFile();
    document->AddFirstPage();
    ClearPendingMessages();
    return 0;
}
