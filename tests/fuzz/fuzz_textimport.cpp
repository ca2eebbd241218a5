// Imported text files: any bytes, read as a text file (Windows-1252, or UTF-8 after a byte-order
// mark) and as a comma-separated file (UTF-8), cut by every layout and read into a live data world,
// end without a crash, a leak, an endless loop or a failed internal check.

#include "FuzzSupport.h"

#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GUtils.h"
#include "data/GDataWorld.h"
#include "data/GSourceServer.h"
#include "data/GTextImportSource.h"
#include "data/STextImportRequest.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string InputPath() {
    return "/tmp/fuzz_textimport_" + std::to_string(getpid()) + ".txt";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUpOnce();
    // The program's strings, read once: a key looked up without them is traced as missing every time.
    static const bool strings = [] {
        FuzzLoadSourceStrings({"LocalizableStrings.txt", "UserSettings.txt", "EnglishStrings.txt"});
        return true;
    }();
    (void)strings;
    FuzzAbortOnFailedAssertions();
    const std::string path = InputPath();
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    {
        GStdObject app(kTypeAppBrain, nullptr);
        GDataWorld world(&app);
        GSourceServer server(&app);
        for (int32_t kind : {int32_t(kImportFileKindText), int32_t(kImportFileKindCSV)}) {
            // Every layout over the text as this encoding reads it.
            GTextImportSource source(nullptr);
            STextImportRequest request;
            request.path = std::wstring(path.begin(), path.end());
            request.fileKind = kind;
            if (!source.PrepareUserRequest(&request))
                continue;
            const std::wstring& text = request.text;
            source.ParseOwnExport(text);
            source.ParseCountedTabbed(text);
            source.ParseDisplayTable(text);
            source.ParsePlainColumns(text);
            source.ParseCommaSeparated(text);
            source.UserGenerateData(&request);
            // And the whole import as the application runs it.
            STextImportRequest imported;
            imported.path = request.path;
            server.Message(kind == kImportFileKindCSV ? kMsgImportCSVFile : kMsgImportTextFile, &imported);
        }
        ClearPendingMessages();
        world.DeleteAllDataSets();
    }
    ClearPendingMessages();
    std::remove(path.c_str());
    return 0;
}
