// The handheld family's source: its measurement tick.
#include "collect/GKDXOmbrixBaseSource.h"

#include <cmath>

GKDXOmbrixBaseSource::GKDXOmbrixBaseSource(int32_t interfaceKind, GStdObject* parent)
    : GKDXSource(interfaceKind, parent) {}

double GKDXOmbrixBaseSource::GetMeasurementTick(int32_t) const {
    return NAN;
}
