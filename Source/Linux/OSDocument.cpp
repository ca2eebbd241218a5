// The document's and the pages' platform hooks. The title bar, the page view and the dialogs come
// with the GTK shell; until then the dialogs are answered through the dialog seam and the page view
// is the rectangle last given to SetPageViewRectForTesting (empty at first).
#include "app/GDocument.h"
#include "app/SAddPageRequest.h"
#include "app/SFileSettings.h"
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

void GDocument::OSUpdateUserFileNameDisplay() {}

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
