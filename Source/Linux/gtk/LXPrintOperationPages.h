#pragma once
// The print job of the whole document, one document page per sheet: each page's whole layout, its
// empty space included, fitted onto its sheet with the page's own footer.
//
// GUI thread only: the handlers run inside LXPrintOperation::Print.

#include <gtk/gtk.h>

#include <cstdint>

class LXPrintOperationPages {
public:
    // The document's page count as the job's number of sheets.
    static void BeginPrint(GtkPrintOperation* operation, GtkPrintContext* context, gpointer data);
    // Document page n on sheet n.
    static void DrawPage(GtkPrintOperation* operation, GtkPrintContext* context, gint n, gpointer data);
    // The number of sheets the job prints: the pages of the application's document (0 without one).
    static int32_t CountSheets();
    // The sheet of the page the document shows, which GTK's dialog offers as its current page (-1
    // without a document).
    static int32_t CurrentSheet();
    // Whether document page n is wider than high (false when there is no such page).
    static bool IsSheetLandscape(int32_t n, bool* landscape);
};
