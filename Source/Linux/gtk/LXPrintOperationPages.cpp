// The whole document's print job: one document page per sheet.
#include "Linux/gtk/LXPrintOperationPages.h"

#include "Linux/gtk/LXPrintOperation.h"
#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "core/GUtils.h"
#include "page/GPage.h"

#include <algorithm>
#include <climits>

// Prints the document with sheet n standing for document page n, both counted from 0. CountSheets
// is the one source of the sheet count: BeginPrint gives it to GTK and CurrentSheet clamps to it.
// DrawPage and IsSheetLandscape look the page up afresh in the application's document, so no state
// is kept here between calls. Without an application or a document the count is 0, and BeginPrint
// cancels the job.
int32_t LXPrintOperationPages::CountSheets() {
    const GApplicationBrain* app = GetApplicationBrain();
    const GDocument* document = app != nullptr ? app->GetDocument() : nullptr;
    if (document == nullptr)
        return 0;
    const size_t pages = document->GetPageCount();
    return pages > INT_MAX ? INT_MAX : static_cast<int32_t>(pages);
}

int32_t LXPrintOperationPages::CurrentSheet() {
    const GApplicationBrain* app = GetApplicationBrain();
    const GDocument* document = app != nullptr ? app->GetDocument() : nullptr;
    const int32_t sheets = CountSheets();
    if (document == nullptr || sheets <= 0)
        return -1;
    // The index is held to the last sheet: with 3 pages an index of 5 gives 2. The return above
    // for no sheets keeps sheets - 1 from turning into a huge unsigned number.
    return static_cast<int32_t>(std::min<uint32_t>(document->GetCurrentPageIndex(), uint32_t(sheets - 1)));
}

bool LXPrintOperationPages::IsSheetLandscape(int32_t n, bool* landscape) {
    const GApplicationBrain* app = GetApplicationBrain();
    const GDocument* document = app != nullptr ? app->GetDocument() : nullptr;
    const GPage* page = document != nullptr && n >= 0 ? document->GetPage(static_cast<uint32_t>(n)) : nullptr;
    // When false is returned, *landscape keeps whatever the caller had in it.
    if (page == nullptr || landscape == nullptr)
        return false;
    const GRect bounds = page->GetPageBounds();
    *landscape = bounds.GetWidth() > bounds.GetHeight();
    return true;
}

void LXPrintOperationPages::BeginPrint(GtkPrintOperation* operation, GtkPrintContext* /*context*/,
                                       gpointer /*data*/) {
    const int32_t sheets = CountSheets();
    // GTK takes no job without sheets.
    if (sheets > 0)
        gtk_print_operation_set_n_pages(operation, sheets);
    else
        gtk_print_operation_cancel(operation);
}

void LXPrintOperationPages::DrawPage(GtkPrintOperation* /*operation*/, GtkPrintContext* context, gint n,
                                     gpointer /*data*/) {
    GApplicationBrain* app = GetApplicationBrain();
    GDocument* document = app != nullptr ? app->GetDocument() : nullptr;
    GPage* page = document != nullptr && n >= 0 ? document->GetPage(static_cast<uint32_t>(n)) : nullptr;
    if (!Assert(page != nullptr, "LXPrintOperationPages", "DrawPage", __LINE__, L"No document page to print"))
        return;
    // app needs no test of its own here, since a page can only have come through it.
    LXPrintOperation::PrintGUIObjects(SPrintSheet::Of(context), page->GetDrawingContext(),
                                      app->GetFooterString(page), page->GetUIObjectList(),
                                      page->GetPageBounds());
}
