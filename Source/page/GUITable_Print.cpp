// Printing a data table's every row through its printer.
#include "page/GUITable.h"

#include "page/GXDataTablePrinter.h"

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
