#pragma once
// The print job of chosen graphs, one graph per sheet: the graph with its subordinate objects (its
// analysis boxes, annotations and arrowheads), together fitted onto the sheet, footed by the sheet's
// number and the current page's title.
//
// GUI thread only: the handlers run inside LXPrintOperation::Print.

#include <gtk/gtk.h>

#include <cstdint>
#include <vector>

// The object IDs of the graphs of the current graph job, in order; replaced by each graph job.
extern std::vector<uint32_t> gGraphIDsToPrint;

class LXPrintOperationGraphs {
public:
    // One sheet for each graph to print.
    static void BeginPrint(GtkPrintOperation* operation, GtkPrintContext* context, gpointer data);
    // Graph n of gGraphIDsToPrint on sheet n.
    static void DrawPage(GtkPrintOperation* operation, GtkPrintContext* context, gint n, gpointer data);
};
