// Whole documents from arbitrary bytes, plain or gzip-compressed, opened as the open command opens
// them and saved again (the new document a damaged file leaves, once a run): no crash, no hang, no failed
// internal check, whatever the file holds. The first byte chooses the form (odd: compressed); the rest is the
// file. The damage report of the file, taken at its start, its end and a position the input chooses, and the
// report the open wrote, stay bounded and hold no control character but the line feed.

#include "FuzzSupport.h"

#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "core/GDamageReport.h"
#include "core/GFileRef.h"
#include "core/GMessenger.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "core/OSServices.h"

#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <stdlib.h>

namespace {

// The excerpt and the report page taken at the file's start, its end and a position the input
// chooses.
void CheckExcerpts(const std::wstring& path, const uint8_t* data, size_t size) {
    uint64_t position = 0;
    for (size_t i = 0; i < std::min<size_t>(size, 3); ++i)
        position = position * 256 + data[i];
    for (uint64_t at : {kDamageAtStart, kDamageAtEnd, position}) {
        std::wstring excerpt;
        if (!DamageExcerptOfFile(path, at, &excerpt))
            continue;
        FuzzCheckReportText(excerpt, kDamageExcerptLength * 8, "damage excerpt");
        FuzzCheckReportText(
            DamageReportPage(L"message", std::wstring(data, data + std::min<size_t>(size, 300)), at, excerpt),
            kFuzzLongestReport, "damage report page");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUpOnce();
    if (size == 0)
        return 0;
    static GApplicationBrain* application = [] {
        FuzzUseOwnFolders("/tmp/fuzz-document-XXXXXX");
        // The program's strings, read once: a key looked up without them is traced as missing.
        FuzzLoadSourceStrings({"LocalizableStrings.txt", "UserSettings.txt", "EnglishStrings.txt"});
        ::unsetenv("XDG_CACHE_HOME");   // the damage reports go below the run's own home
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
    const bool damaged = FuzzCheckAndRemoveDamageReports() > 0 || size == 1;
    CheckExcerpts(file.GetPathName(), data + 1, size - 1);

    // What was read is written back. A damaged or empty file left the new document the program
    // starts in its place, the same one every time: that one is written once in the run.
    static bool newDocumentWritten = false;
    if (!damaged || !newDocumentWritten) {
        newDocumentWritten = newDocumentWritten || damaged;
        GFileRef output(folder + L"fuzz-document-out.ckdx");
        document->DoSaveCurrentFile(kSavePurposeNormal, false, &output, L"", true, true);
    }
    ClearPendingMessages();
    return 0;
}
