// The installed page-view host.
#include "page/GPageViewHost.h"

#include "page/table/GUITable.h"

namespace {
// Not owned: replacing the host deletes nothing.
GPageViewHost* gPageViewHost = nullptr;
}

GPageViewHost* GetPageViewHost() {
    return gPageViewHost;
}

GPageViewHost* SetPageViewHost(GPageViewHost* host) {
    GPageViewHost* previous = gPageViewHost;
    gPageViewHost = host;
    return previous;
}

// Defined here because the header only forward-declares GUITable, whose full type this call needs.
int32_t GPageViewHost::EstimateTablePrintPages(GUITable& table, GXDrawingContext& context) {
    return table.EstimatePrintedPages(context);
}
