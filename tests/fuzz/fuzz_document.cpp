// Whole documents from arbitrary bytes, plain or gzip-compressed, opened as the open command opens
// them and saved again: no crash, no hang, no failed internal check, whatever the file holds. The
// first byte chooses the form (odd: compressed); the rest is the file. The damage report of the file,
// taken at its start, its end and a position the input chooses, and the report the open wrote, stay
// bounded and hold no control character but the line feed.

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
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <stdlib.h>

namespace {

// Reports stay small whatever the file holds: the excerpt, the message and the description are
// bounded, and only the file's path is not.
constexpr size_t kLongestReport = 16384;

bool HoldsRawControls(const std::wstring& text) {
    for (wchar_t c : text) {
        const auto value = static_cast<uint32_t>(c);
        if ((value < 0x20 && c != L'\n') || (value >= 0x7f && value <= 0x9f) || value > 0x10ffff ||
            (value >= 0xd800 && value <= 0xdfff))
            return true;
    }
    return false;
}

void CheckReportText(const std::wstring& text, size_t longest, const char* what) {
    if (text.size() > longest || HoldsRawControls(text)) {
        std::fprintf(stderr, "fuzz target: the %s is too long or holds control characters\n", what);
        std::abort();
    }
}

void CheckExcerpts(const std::wstring& path, const uint8_t* data, size_t size) {
    uint64_t position = 0;
    for (size_t i = 0; i < std::min<size_t>(size, 3); ++i)
        position = position * 256 + data[i];
    for (uint64_t at : {kDamageAtStart, kDamageAtEnd, position}) {
        std::wstring excerpt;
        if (!DamageExcerptOfFile(path, at, &excerpt))
            continue;
        CheckReportText(excerpt, kDamageExcerptLength * 8, "damage excerpt");
        CheckReportText(
            DamageReportPage(L"message", std::wstring(data, data + std::min<size_t>(size, 300)), at, excerpt),
            kLongestReport, "damage report page");
    }
}

// The reports the open wrote, checked and removed, so that a long run leaves none behind.
void CheckWrittenReports(const std::string& cache) {
    std::error_code error;
    for (std::filesystem::directory_iterator it(cache, error), end; !error && it != end;
         it.increment(error)) {
        std::ifstream file(it->path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        CheckReportText(UTF8ToWideString(bytes), kLongestReport, "written damage report");
    }
    std::filesystem::remove_all(cache, error);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUpOnce();
    if (size == 0)
        return 0;
    static GApplicationBrain* application = [] {
        FuzzUseOwnFolders("/tmp/fuzz-document-XXXXXX");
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
    CheckWrittenReports(std::string(std::getenv("HOME")) + "/.cache/DatrionPro");
    CheckExcerpts(file.GetPathName(), data + 1, size - 1);

    GFileRef output(folder + L"fuzz-document-out.ckdx");
    document->DoSaveCurrentFile(kSavePurposeNormal, false, &output, L"", true, true);
    ClearPendingMessages();
    return 0;
}
