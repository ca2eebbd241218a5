// The installed page host.
#include "page/GPageHost.h"

namespace {
GPageHost* gPageHost = nullptr;
}

GPageHost* GetPageHost() {
    return gPageHost;
}

GPageHost* SetPageHost(GPageHost* host) {
    GPageHost* previous = gPageHost;
    gPageHost = host;
    return previous;
}

GPage* GetHostCurrentPage() {
    return gPageHost != nullptr ? gPageHost->GetCurrentPage() : nullptr;
}
