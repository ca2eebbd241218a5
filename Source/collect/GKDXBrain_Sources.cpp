// The brain makes the device sources: one per device, named, connected and kept in order.
#include "collect/GKDXBrain.h"

uint32_t GKDXBrain::CreateKDXSource(int32_t /*type*/, const GPortRef& /*port*/) {
    return 0;
}

uint32_t GKDXBrain::CreateOfflineSource(int32_t /*type*/) {
    return 0;
}

uint32_t GKDXBrain::AddOfflineInterface(int32_t /*type*/) {
    return 0;
}
