// The installed page-view host.
#include "page/GPageViewHost.h"

namespace {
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
