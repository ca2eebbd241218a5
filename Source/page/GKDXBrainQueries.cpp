// The installed answers of the data-collection brain.
#include "page/GKDXBrainQueries.h"

namespace {

GKDXBrainQueries gNoBrain;
GKDXBrainQueries* gQueries = nullptr;

} // namespace

GKDXBrainQueries& GetKDXBrainQueries() {
    return gQueries != nullptr ? *gQueries : gNoBrain;
}

GKDXBrainQueries* SetKDXBrainQueries(GKDXBrainQueries* queries) {
    GKDXBrainQueries* previous = gQueries;
    gQueries = queries;
    return previous;
}
