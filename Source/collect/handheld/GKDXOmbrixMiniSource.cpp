// The small USB sibling of the handheld interface's source.
#include "collect/handheld/GKDXOmbrixMiniSource.h"

#include "core/GObjectTypes.h"

GKDXOmbrixMiniSource::GKDXOmbrixMiniSource(GStdObject* parent)
    : GKDXOmbrixBaseSource(kTypeSourceKDXOmbrixMini, parent) {}
