// The factory of the data-collection sources by interface type.
#include "collect/GKDXSourceFactory.h"

#include "collect/GKDXOmbrixBaseSource.h"
#include "collect/GKDXPyloxSource.h"
#include "collect/GKDXSource.h"
#include "collect/GKDXTessaroSource.h"
#include "collect/GKDXZandleSource.h"
#include "core/GObjectTypes.h"

GDataSource* CreateKDXSourceOfType(int32_t type, GStdObject* parent) {
    switch (type) {
    case kTypeSourceKDXTessaro:
        return new GKDXTessaroSource(parent);
    case kTypeSourceKDXOmbrix:
    case kTypeSourceKDXOmbrixMini:
        return new GKDXOmbrixBaseSource(type, parent);
    case kTypeSourceKDXPylox:
        return new GKDXPyloxSource(parent);
    case kTypeSourceKDXZandle:
        return new GKDXZandleSource(parent);
    default:
        if (type >= kTypeSourceKDXZandle && type <= kTypeSourceKDXWattsUp)
            return new GKDXSource(type, parent);
        return nullptr;
    }
}

bool IsKDXSourceFamilyBuilt(int32_t type) {
    return type == kTypeSourceKDXTessaro || type == kTypeSourceKDXOmbrix ||
           type == kTypeSourceKDXOmbrixMini || type == kTypeSourceKDXPylox;
}
