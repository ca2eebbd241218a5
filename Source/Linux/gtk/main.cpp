// The program's entry point. Until the shell exists it settles the folders, refills the runtime
// support folder, loads the resource texts, reports what it found and ends.

#include "Linux/LXStartup.h"
#include "Linux/gtk/LXImageLoader.h"
#include "Linux/gtk/LXPangoText.h"
#include "Linux/gtk/LXScrollBar.h"
#include "Linux/gtk/LXShellResponders.h"
#include "core/GAppContext.h"
#include "core/GPreferencesFile.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "core/OSServices.h"

#include <cstdio>
#include <string>

namespace {
void Report(const char* what, const std::wstring& value) {
    std::printf("%s: %s\n", what, WideToUTF8String(value).c_str());
}
} // namespace

int main() {
    Trace(OSGetOSDescription(), "main", "main", __LINE__);

    FindTopLevelFolder();
    bool installed = InstallSupportFiles();

    // The first lookup loads the resource texts from the runtime support folder.
    GetStringByKey(L"IDSX_APPNAME_SUB");
    SetAppVersionText(OSGetApplicationVersion());
    InstallSystemFontFamilies();
    InstallImageLoader();
    InstallScrollBars();
    InstallShellResponders();

    Report("Top-level folder", OSGetTopLevelFolder());
    Report("Runtime support folder", GetRuntimeSupportFolder());
    Report("Temporary folder", OSGetTempFolder());
    Report("Language", GetLanguageName());
    Report("Version", GetAppVersionText());
    std::printf("Support files copied: %s\n", installed ? "yes" : "with errors");
    std::printf("Resource texts loaded: %u\n", static_cast<unsigned>(GetStringTableLength()));
    return 0;
}
