#pragma once
// The print job of one data table over as many sheets as it needs. The table is not fitted: it is laid
// out in print units by its own printer, once, in the part of the sheet above the footer band, so
// that the sheet count GTK is given and the sheets drawn agree whichever sheets GTK asks for.
//
// GUI thread only: the handlers run inside LXPrintOperation::Print.

#include "core/GRect.h"

#include <gtk/gtk.h>

class GUITable;

// The table of the current table job; set before each table job.
extern GUITable* gTableToPrint;

class LXPrintOperationTables {
public:
    // Lays the table out above the tallest footer band of the job and sets the number of sheets.
    static void BeginPrint(GtkPrintOperation* operation, GtkPrintContext* context, gpointer data);
    // The footer of sheet n and table page n + 1 of the layout.
    static void DrawPage(GtkPrintOperation* operation, GtkPrintContext* context, gint n, gpointer data);
    // The rectangle (print units) the job's table was last laid out in.
    static GRect GetLayoutRect() { return sLayoutRect; }

private:
    static GRect sLayoutRect;
};
