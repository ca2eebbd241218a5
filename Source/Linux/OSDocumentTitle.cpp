// The main window's title for the document. Apart from the other document hooks, which the page
// layer's tests link without the document.
#include "Linux/LXWindowServices.h"
#include "app/GDocument.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"

std::wstring MainWindowTitle(const std::wstring& userFileName, bool modified) {
    const std::wstring name = userFileName.empty() ? GetStringByKey(L"IDSX_FILE_DEFAULT_NAME") : userFileName;
    return L"Datrion Pro - " + name + (modified ? L"*" : L"");
}

void GDocument::OSUpdateUserFileNameDisplay() {
    if (LXWindowServices* window = GetWindowServices())
        window->SetTitle(WideToUTF8String(MainWindowTitle(GetDisplayName(), IsModified())));
}
