// The handheld family's source: its measurement tick.
#include "collect/GKDXOmbrixBaseSource.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GObjectTypes.h"

#include <cmath>

GKDXOmbrixBaseSource::GKDXOmbrixBaseSource(int32_t interfaceKind, GStdObject* parent)
    : GKDXSource(interfaceKind, parent) {}

void GKDXOmbrixBaseSource::WriteToXKDXStream(std::wostream& out) {
    const int32_t tag = GetType() == kTypeSourceKDXOmbrixMini ? kTagKDXOmbrixMiniSource : kTagKDXOmbrixSource;
    WriteStartTag(out, tag, true);
    GKDXSource::WriteToXKDXStream(out);
    WriteEndTag(out, tag, true);
}

double GKDXOmbrixBaseSource::GetMeasurementTick(int32_t) const {
    return NAN;
}
