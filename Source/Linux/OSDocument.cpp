// The document's and the pages' platform hooks: the rectangle of the current page's view (the one
// last given to SetPageViewRectForTesting while there is no page view), and the dialogs, answered
// through the dialog seam; the print jobs, run by the main window. (The main window's title:
// OSDocumentTitle.cpp.)
#include "Linux/LXWindowServices.h"
#include "app/GDocument.h"
#include "app/SAddPageRequest.h"
#include "app/SFileSettings.h"
#include "app/SPrintOptions.h"
#include "core/GUtils.h"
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

bool OSFileSettingsDialog(SFileSettings& settings) {
    return AnswerDialog("OSFileSettingsDialog", &settings);
}

bool OSAddNewPageDialog(SAddPageRequest& request) {
    return AnswerDialog("OSAddNewPageDialog", &request);
}

// The constants editor works on a copy: the caller's list changes only when the dialog ends with OK.
bool OSEditMathConstantsDialog(SMathConstantList& constants) {
    SMathConstantList working = constants;
    if (!AnswerDialog("OSEditMathConstantsDialog", &working))
        return false;
    constants = working;
    return true;
}

bool OSEditPrintOptions(SPrintOptions& options) {
    return AnswerDialog("OSPrintOptionsDialog", &options);
}

// The main window runs the print jobs; the print dialog always shows, so the flag is not read.
void OSOnFilePrint(GDocument* /*document*/, bool /*withDialog*/) {
    LXWindowServices* window = GetWindowServices();
    if (Assert(window != nullptr, "GDocument_Linux", "OSOnFilePrint", __LINE__, L"No main window"))
        window->PrintPages();
}

void OS_XPrintGraphs(const std::vector<uint32_t>& graphIDs) {
    LXWindowServices* window = GetWindowServices();
    if (Assert(window != nullptr, "GPage_Linux", "OS_XPrintGraphs", __LINE__, L"No main window"))
        window->PrintGraphs(graphIDs);
}
