// The small USB sibling of the handheld interface's source.
#include "collect/GKDXOmbrixMiniSource.h"

#include "core/GObjectTypes.h"

GKDXOmbrixMiniSource::GKDXOmbrixMiniSource(GStdObject* parent)
    : GKDXOmbrixBaseSource(kTypeSourceKDXOmbrixMini, parent) {}
