// Arbitrary bytes as the auto-ID document table, read as the brain reads it at start-up, then every
// record looked up and its document name checked against the table's folder: nothing may crash,
// leak or fail an internal check; every record holds 1 to 6 sorted numbers and a non-empty name of
// one line without quotes; a set finds its first record; and a name is only ever resolved to a path
// inside the folder.
#include "FuzzSupport.h"

#include "collect/brain/GAutoIDDocumentTable.h"
#include "core/GTextUtils_Convert.h"
#include "core/OSServices.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string gFilePath;
std::wstring gFolder;

void SetUpOnce() {
    static bool done = false;
    if (done)
        return;
    done = true;
    FuzzUseOwnFoldersRemovedAtExit("/tmp/dpfuzz-autoid-XXXXXX");
    gFolder = GetRuntimeSupportFolder() + L"AutoIDValuesToFiles";
    std::error_code error;
    std::filesystem::create_directories(WideToUTF8String(gFolder), error);
    // One document inside the folder and one beside it, so that both answers are reached.
    FuzzWriteInputFile(WideToUTF8String(gFolder) + "/a", reinterpret_cast<const uint8_t*>("x"), 1, false);
    FuzzWriteInputFile(WideToUTF8String(GetRuntimeSupportFolder()) + "b",
                       reinterpret_cast<const uint8_t*>("x"), 1, false);
    gFilePath = WideToUTF8String(GetRuntimeSupportFolder()) + "QPAutoIDValuesToFiles.dat";
    FuzzAbortOnFailedAssertions();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUpOnce();
    SetUpOnce();
    if (!FuzzWriteInputFile(gFilePath, data, size, false))
        std::abort();
    GAutoIDDocumentTable table;
    if (!table.ReadFile(UTF8ToWideString(gFilePath)))
        std::abort();
    const std::wstring prefix = gFolder + L"/";
    for (const SAutoIDDocument& record : table.GetRecords()) {
        const std::vector<int32_t>& ids = record.m_autoIDs;
        if (ids.empty() || ids.size() > size_t(GAutoIDDocumentTable::kMaxAutoIDs) ||
            !std::is_sorted(ids.begin(), ids.end()))
            std::abort();
        const std::wstring& name = record.m_documentName;
        if (name.empty() || name.size() > GAutoIDDocumentTable::kMaxLineLength ||
            name.find_first_of(L"\"\n") != std::wstring::npos)
            std::abort();
        const SAutoIDDocument* found = table.FindDocument(ids);
        if (found == nullptr || found->m_autoIDs != ids || found > &record)
            std::abort();
        const std::wstring path = GAutoIDDocumentTable::ResolveDocumentPath(gFolder, name);
        if (!path.empty() && (path != prefix + name || name.find(L"..") == 0))
            std::abort();
    }
    return 0;
}
