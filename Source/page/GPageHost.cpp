// The installed page host.
#include "page/GPageHost.h"

#include "data/GGraphMatch.h"

namespace {
// Holds one process-wide pointer to the host without owning it: replacing a host deletes nothing,
// and the returned previous one lets a caller put it back.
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

void GPageHost::GetGraphMatchKinds(SGraphMatchSettings& settings) {
    settings.m_bUseConstant = true;
    settings.m_bUseLinear = true;
    settings.m_bUseQuadratic = true;
    settings.m_numSections = 0;
}
