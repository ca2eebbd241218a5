// Whole documents from arbitrary bytes, plain or gzip-compressed, opened as the open command opens
// them and saved again: no crash, no hang, no failed internal check, whatever the file holds. The
// first byte chooses the form (odd: compressed); the rest is the file.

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
        FuzzUseOwnFolders("/tmp/fuzz-document-XXXXXX");
        return new GApplicationBrain(); // lives for the whole run
    }();
    FuzzAbortOnFailedAssertions();

    const std::wstring folder = OSGetTempFolder();
    const std::string input = WideToUTF8String(folder) + "fuzz-document.ckdx";
    if (!FuzzWriteInputFile(input, data + 1, size - 1, (data[0] & 1) != 0))
        return 0;

    GDocument* document = application->GetDocument();
    GFileRef file(UTF8ToWideString(input));
    std::wstring name;
    document->OpenFile(&file, (data[0] & 2) != 0, name, false);

    GFileRef output(folder + L"fuzz-document-out.ckdx");
    document->DoSaveCurrentFile(kSavePurposeNormal, false, &output, L"", true, true);
    ClearPendingMessages();
    return 0;
}
