// The document's and the pages' platform hooks: the rectangle of the current page's view (the one
// last given to SetPageViewRectForTesting while there is no page view), and the dialogs, answered
// through the dialog seam. (The main window's title: OSDocumentTitle.cpp.)
#include "app/GDocument.h"
#include "app/SAddPageRequest.h"
#include "app/SFileSettings.h"
#include "app/SPrintOptions.h"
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

// Printing goes through the dialog seam until the shell prints: the request is recorded there.
void OSOnFilePrint(GDocument* /*document*/, bool withDialog) {
    AnswerDialog("OSOnFilePrint", &withDialog); // the print operation does not tell the two apart
}

void OS_XPrintGraphs(const std::vector<uint32_t>& graphIDs) {
    std::vector<uint32_t> ids = graphIDs;
    AnswerDialog("OS_XPrintGraphs", &ids);
}
