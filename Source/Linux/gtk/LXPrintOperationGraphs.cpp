// The graphs' print job: one graph and its subordinates per sheet.
#include "Linux/gtk/LXPrintOperationGraphs.h"

#include "Linux/gtk/LXPrintOperation.h"
#include "app/GApplicationBrain.h"
#include "core/GObjectRegistry.h"
#include "core/GUtils.h"
#include "page/GPage.h"
#include "page/GUIObject.h"

#include <climits>

// Prints the listed graphs, each on its own sheet. BeginPrint turns the length of the ID list into
// the sheet count, and DrawPage looks up the ID at the sheet's index, gathers the graph with its
// subordinates and hands them to LXPrintOperation::PrintGUIObjects. The list is the only link
// between the two, so it must be filled before the job starts and stay unchanged until the last
// sheet is drawn.
std::vector<uint32_t> gGraphIDsToPrint;

void LXPrintOperationGraphs::BeginPrint(GtkPrintOperation* operation, GtkPrintContext* /*context*/,
                                        gpointer /*data*/) {
    const size_t sheets = gGraphIDsToPrint.size();
    // GTK takes no job without sheets.
    if (sheets > 0)
        gtk_print_operation_set_n_pages(operation, sheets > INT_MAX ? INT_MAX : static_cast<gint>(sheets));
    else
        gtk_print_operation_cancel(operation);
}

void LXPrintOperationGraphs::DrawPage(GtkPrintOperation* /*operation*/, GtkPrintContext* context, gint n,
                                      gpointer /*data*/) {
    GApplicationBrain* app = GetApplicationBrain();
    GPage* page = app != nullptr ? GetCurrentPageObject(app) : nullptr;
    if (!Assert(page != nullptr, "LXPrintOperationGraphs", "DrawPage", __LINE__, L"No current page"))
        return;
    GUIObject* graph = nullptr;
    // An index outside the list, an ID without an object and an object that is no GUIObject all
    // leave graph null.
    if (n >= 0 && static_cast<size_t>(n) < gGraphIDsToPrint.size())
        graph = dynamic_cast<GUIObject*>(GetObjectByID(gGraphIDsToPrint[static_cast<size_t>(n)]));
    if (!Assert(graph != nullptr, "LXPrintOperationGraphs", "DrawPage", __LINE__, L"No graph to print"))
        return;
    std::vector<GUIObject*> objects;
    graph->GetDeepSubordinateObjects(objects);
    objects.insert(objects.begin(), graph);
    // Sheets count from 0 and footers from 1, so n = 0 is footed with number 1.
    LXPrintOperation::PrintGUIObjects(SPrintSheet::Of(context), page->GetDrawingContext(),
                                      app->GetNumberedFooterString(static_cast<uint32_t>(n) + 1), objects,
                                      GetVisibleObjectsBounds(objects));
}
