// The document's and the pages' platform hooks: the main window's title, the rectangle of the current
// page's view (the one last given to SetPageViewRectForTesting while there is no page view), and the
// dialogs, answered through the dialog seam.
#include "Linux/LXWindowServices.h"
#include "app/GDocument.h"
#include "app/SAddPageRequest.h"
#include "app/SFileSettings.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogs.h"
#include "page/GPageHost.h"
#include "page/GPageObjectFactory.h"
#include "page/GPageViewHost.h"

namespace {
GRect gPageViewRect;
} // namespace

bool GDocument::OSInitialize() {
    return true;
}

std::wstring MainWindowTitle(const std::wstring& userFileName, bool modified) {
    const std::wstring name = userFileName.empty() ? GetStringByKey(L"IDSX_FILE_DEFAULT_NAME") : userFileName;
    return L"Datrion Pro - " + name + (modified ? L"*" : L"");
}

void GDocument::OSUpdateUserFileNameDisplay() {
    if (LXWindowServices* window = GetWindowServices())
        window->SetTitle(WideToUTF8String(MainWindowTitle(GetDisplayName(), IsModified())));
}

GRect OSGetPageViewRect() {
    GPageViewHost* views = GetPageViewHost();
    GPage* page = GetHostCurrentPage();
    if (views != nullptr && page != nullptr)
        return views->GetPageViewRect(*page);
    return gPageViewRect;
}

void SetPageViewRectForTesting(const GRect& rect) {
    gPageViewRect = rect;
}

void OSAfterUseEntireWindow() {}

void OSPageElementCreated(GXPageElement* /*element*/, GStdObject* /*owner*/) {}

bool OSEditFileSettings(SFileSettings& settings) {
    return AnswerDialog("OSEditFileSettings", &settings);
}

bool OSAddNewPageDialog(SAddPageRequest& request) {
    return AnswerDialog("OSAddNewPageDialog", &request);
}
