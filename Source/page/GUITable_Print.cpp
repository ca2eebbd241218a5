// Printing a data table's every row through its printer.
#include "page/GUITable.h"

#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "page/GXDataTablePrinter.h"

// Counting the pages creates the printer on first use and lays the table out through it, and the
// pages are then drawn by that same printer. EndPrinting discards it and redraws the table, so the
// next job starts with a new one.
int32_t GUITable::XPrGetNumberOfPages(GXDrawingContext& context, const GRect& page) {
    if (!m_printer)
        m_printer = std::make_unique<GXDataTablePrinter>(this);
    m_printer->Preflight(context, page);
    return m_printer->GetNumberOfPages();
}

void GUITable::XPrDrawPage(int32_t pageNumber, GXDrawingContext& context, const GRect& page) {
    // Nothing is drawn before the pages have been counted or after EndPrinting.
    if (m_printer)
        m_printer->PrintPage(pageNumber, context, page);
}

void GUITable::EndPrinting() {
    m_printer.reset();
    Redraw();
}

void GUITable::PrintTableData() {
    if (GetVisibleColumnIDs().empty()) {
        MessageBox(GetStringByKey(L"IDSX_NO_DATA_FOR_TABLE"));
        return;
    }
    Trace(L"Printing a table's data is not offered yet.", "GUITable", "PrintTableData", __LINE__);
}
