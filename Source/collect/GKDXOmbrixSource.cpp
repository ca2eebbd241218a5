// The handheld interface unit's source.
#include "collect/GKDXOmbrixSource.h"

#include "core/GObjectTypes.h"

GKDXOmbrixSource::GKDXOmbrixSource(GStdObject* parent) : GKDXOmbrixBaseSource(kTypeSourceKDXOmbrix, parent) {}
