// Printing a data table's every row through its printer.
#include "page/table/GUITable.h"

#include "core/GTextUtils_Resources.h"
#include "core/OSServices.h"
#include "page/GPage.h"
#include "page/GPageViewHost.h"
#include "page/draw/GDrawing.h"
#include "page/table/GXDataTablePrinter.h"

namespace {

// Counts and prints a table's pages through the printer object held in m_printer. Counting has to
// come before drawing: it creates the printer if there is none and runs its preflight, while
// drawing does nothing without a printer. EndPrinting drops the printer. PrintTableData runs the
// whole sequence, from estimate through question to the page view host, and restores the drawing
// context afterwards.
constexpr int32_t kPrintResolution = 300;

// The printable page with its corner at the origin.
GRect PrintedSheet() {
    const GRect printable = GetPrintablePageRect();
    return GRect(0.0, 0.0, printable.GetWidth(), printable.GetHeight());
}

} // namespace

int32_t GUITable::XPrGetNumberOfPages(GXDrawingContext& context, const GRect& page) {
    if (!m_printer)
        m_printer = std::make_unique<GXDataTablePrinter>(this);
    m_printer->Preflight(context, page);
    return m_printer->GetNumberOfPages();
}

void GUITable::XPrDrawPage(int32_t pageNumber, GXDrawingContext& context, const GRect& page) {
    if (m_printer)
        m_printer->PrintPage(pageNumber, context, page);
}

void GUITable::EndPrinting() {
    m_printer.reset();
    Redraw();
}

int32_t GUITable::EstimatePrintedPages(GXDrawingContext& context) {
    const GRect sheet = PrintedSheet();
    if (!(sheet.GetWidth() > 0.0 && sheet.GetHeight() > 0.0))
        return 0;
    return XPrGetNumberOfPages(context, sheet);
}

bool GUITable::ConfirmPrintTablePages(int32_t pages) {
    if (pages <= 2)
        return true;
    std::wstring question = GetStringByKey(L"IDSX_TABLE_PRINT_N_PAGES");
    const std::wstring sub = GetStringByKey(L"IDSX_TABLE_PRINT_N_PAGES_SUB");
    const std::wstring count = std::to_wstring(pages);
    // The search resumes behind the inserted count, so digits just written are not matched again.
    // An empty placeholder would match at every position and the loop would never end, hence the
    // check.
    for (size_t at = sub.empty() ? std::wstring::npos : question.find(sub); at != std::wstring::npos;
         at = question.find(sub, at + count.size()))
        question.replace(at, sub.size(), count);
    return YesNo(question);
}

int32_t GUITable::PrintTableData() {
    // Replaces a printer left from earlier, which XPrGetNumberOfPages would otherwise reuse.
    m_printer = std::make_unique<GXDataTablePrinter>(this);
    GPage* page = GetPage();
    GXDrawingContext scratch;
    GXDrawingContext& context = page != nullptr ? page->GetDrawingContext() : scratch;
    context.Save();
    context.SetOutputResolution(kPrintResolution);
    context.SetOnScreen(false);
    const GRect sheet = PrintedSheet();
    // Scales the sheet to output dots: 8 by 10 becomes 2400 by 3000.
    if (sheet.GetWidth() > 0.0 && sheet.GetHeight() > 0.0)
        context.SetTransformation(sheet, GRect(0.0, 0.0, sheet.GetWidth() * kPrintResolution,
                                               sheet.GetHeight() * kPrintResolution));
    GPageViewHost* views = GetPageViewHost();
    const int32_t pages =
        views != nullptr ? views->EstimateTablePrintPages(*this, context) : EstimatePrintedPages(context);
    int32_t printed = 0;
    if (pages > 0) {
        context.SetOnScreen(true);
        if (ConfirmPrintTablePages(pages) && views != nullptr) {
            views->PrintTableData(*this);
            // This is the estimate, not a count reported by the host. It stays 0 when the user
            // declines.
            printed = pages;
        }
    } else {
        MessageBox(GetStringByKey(L"IDSX_NO_DATA_FOR_TABLE"));
    }
    context.Restore();
    EndPrinting();
    return printed;
}
