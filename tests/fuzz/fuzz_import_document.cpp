// Another document's data imported from arbitrary bytes, plain or gzip-compressed: no crash, no hang,
// no failed internal check, whatever the file holds; the damage report of a damaged one stays bounded
// and holds no control character but the line feed. The first byte chooses the form (odd:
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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUpOnce();
    if (size == 0)
        return 0;
    static GApplicationBrain* application = [] {
        FuzzUseOwnFolders("/tmp/fuzz-import-XXXXXX");
        return new GApplicationBrain(); // lives for the whole run
    }();
    FuzzAbortOnFailedAssertions();

    const std::wstring folder = OSGetTempFolder();
    const std::string input = WideToUTF8String(folder) + "fuzz-import.ckdx";
    if (!FuzzWriteInputFile(input, data + 1, size - 1, (data[0] & 1) != 0))
        return 0;

    GDocument* document = application->GetDocument();
    GFileRef file(UTF8ToWideString(input));
    document->OnFileImportDatrionPro(2, &file, 0, (data[0] & 2) != 0, (data[0] & 4) != 0);
    FuzzCheckAndRemoveDamageReports();
    // Each input starts from an empty data world and registry.
    document->ClearCurrentFile();
    document->AddFirstPage();
    ClearPendingMessages();
    return 0;
}
