// The data table's print job: one layout above the footer band, one table page per sheet.
#include "Linux/gtk/LXPrintOperationTables.h"

#include "Linux/gtk/LXCairoDrawingTarget.h"
#include "Linux/gtk/LXPrintOperation.h"
#include "app/GApplicationBrain.h"
#include "core/GUtils.h"
#include "page/GPage.h"
#include "page/draw/GXDrawingContext.h"
#include "page/table/GUITable.h"

#include <algorithm>
#include <cmath>
#include <memory>

// Prints one table over numbered sheets, with a footer band below it. BeginPrint measures the
// footer, has the table count its pages in the space above and keeps that space in sLayoutRect;
// DrawPage draws the footer and then one table page in the same rectangle, so BeginPrint must run
// first. Both borrow the current page's drawing context, aim it at the sheet and clear its target
// when done. The table must stay valid until the last sheet is drawn.
GUITable* gTableToPrint = nullptr;
// Written only by BeginPrint and kept after the job, until the next layout replaces it.
GRect LXPrintOperationTables::sLayoutRect;

namespace {

// Footers differ only by their sheet numbers; a few rounds settle a band that fits them all.
constexpr int kLayoutRounds = 4;

// The caller passes its own name and line, so that a failed assertion points at the handler and
// not at this helper. Null still comes back, and both handlers test for it.
GPage* CurrentPage(const char* function, int line) {
    GApplicationBrain* app = GetApplicationBrain();
    GPage* page = app != nullptr ? GetCurrentPageObject(app) : nullptr;
    Assert(page != nullptr, "LXPrintOperationTables", function, line, L"No current page");
    return page;
}

// The page's drawing context on the sheet, in print units.
void DrawOnSheet(GXDrawingContext& drawing, const SPrintSheet& sheet) {
    // The context belongs to the page, so the caller must set the target back to null, or the page
    // would keep pointing at this sheet's cairo context.
    drawing.SetTarget(std::make_shared<LXCairoDrawingTarget>(sheet.cairo));
    drawing.SetOutputResolution(
        std::isfinite(sheet.dpiX) ? static_cast<int32_t>(std::clamp(sheet.dpiX, 0.0, 1e6)) : 0);
    drawing.SetOnScreen(false);
    drawing.SetElementOrigin(GRealPoint(0.0, 0.0));
}

bool HasArea(const GRect& rect) {
    return rect.GetWidth() > 0.0 && rect.GetHeight() > 0.0;
}

// A number below 1 is raised to 1, so a layout of 0 sheets can still be measured.
std::wstring SheetFooter(int32_t sheetNumber) {
    const GApplicationBrain* app = GetApplicationBrain();
    return app != nullptr ? app->GetNumberedFooterString(static_cast<uint32_t>(std::max(sheetNumber, 1)))
                          : std::wstring();
}

} // namespace

void LXPrintOperationTables::BeginPrint(GtkPrintOperation* operation, GtkPrintContext* context,
                                        gpointer /*data*/) {
    GPage* page = CurrentPage("BeginPrint", __LINE__);
    const SPrintSheet sheet = SPrintSheet::Of(context);
    const GRect printable(0.0, 0.0, sheet.width, sheet.height);
    if (page == nullptr || gTableToPrint == nullptr || sheet.cairo == nullptr || !HasArea(printable)) {
        gtk_print_operation_cancel(operation);
        return;
    }
    GXDrawingContext& drawing = page->GetDrawingContext();
    DrawOnSheet(drawing, sheet);
    drawing.SetTransformation(printable, printable);
    // The band of the first sheet's footer, then of the last sheet's, until the count holds still.
    double band = LXPrintOperation::MeasurePrintFooter(SheetFooter(1), drawing, printable);
    int32_t sheets = 0;
    // A band of 20 that gives 9 sheets holds if footer 9 needs no more than 20. If it gives 10
    // sheets and footer 10 needs 24, the next round lays out above 24. The band only grows, so the
    // rounds cannot swing between two counts.
    for (int round = 0; round < kLayoutRounds; ++round) {
        sLayoutRect = printable;
        sLayoutRect.bottom -= band;
        sheets = gTableToPrint->XPrGetNumberOfPages(drawing, sLayoutRect);
        const double last = LXPrintOperation::MeasurePrintFooter(SheetFooter(sheets), drawing, printable);
        if (last <= band)
            break;
        band = last;
    }
    drawing.SetTarget(nullptr);
    if (sheets > 0)
        gtk_print_operation_set_n_pages(operation, sheets);
    else
        gtk_print_operation_cancel(operation); // GTK takes no job without sheets
}

void LXPrintOperationTables::DrawPage(GtkPrintOperation* /*operation*/, GtkPrintContext* context, gint n,
                                      gpointer /*data*/) {
    GPage* page = CurrentPage("DrawPage", __LINE__);
    const SPrintSheet sheet = SPrintSheet::Of(context);
    GRect printable(0.0, 0.0, sheet.width, sheet.height);
    if (page == nullptr || gTableToPrint == nullptr || sheet.cairo == nullptr || !HasArea(printable) ||
        !HasArea(sLayoutRect))
        return;
    GXDrawingContext& drawing = page->GetDrawingContext();
    DrawOnSheet(drawing, sheet);
    drawing.SetTransformation(printable, printable);
    LXPrintOperation::DrawPrintFooter(SheetFooter(n + 1), drawing, printable);
    // The footer needed the whole sheet's transformation; the table gets that of its own
    // rectangle.
    drawing.SetTransformation(sLayoutRect, sLayoutRect);
    gTableToPrint->XPrDrawPage(n + 1, drawing, sLayoutRect);
    drawing.SetTarget(nullptr);
}
