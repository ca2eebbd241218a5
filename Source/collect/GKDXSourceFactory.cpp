// The factory of the data-collection sources by interface type.
#include "collect/GKDXSourceFactory.h"

#include "collect/GKDXGPSGarminSource.h"
#include "collect/GKDXOhausScoutProSource.h"
#include "collect/GKDXOmbrixMiniSource.h"
#include "collect/GKDXOmbrixSource.h"
#include "collect/GKDXPyloxSource.h"
#include "collect/GKDXSource.h"
#include "collect/GKDXTervolaSource.h"
#include "collect/GKDXTessaroSource.h"
#include "collect/GKDXVantrelSource.h"
#include "collect/GKDXWendrixSource.h"
#include "collect/GKDXZandleSource.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"

namespace {
const char* const kSourceFile = "GKDXSourceFactory";
} // namespace

// Gives back a plain pointer from new and keeps no record of it. A null result is an ordinary
// answer that callers must handle.
GDataSource* CreateKDXSourceOfType(int32_t type, GStdObject* parent) {
    switch (type) {
    case kTypeSourceKDXTessaro:
        return new GKDXTessaroSource(parent);
    case kTypeSourceKDXOmbrix:
        return new GKDXOmbrixSource(parent);
    case kTypeSourceKDXOmbrixMini:
        return new GKDXOmbrixMiniSource(parent);
    case kTypeSourceKDXPylox:
        return new GKDXPyloxSource(parent);
    case kTypeSourceKDXZandle:
        return new GKDXZandleSource(parent);
    case kTypeSourceKDXTervola:
        return new GKDXTervolaSource(parent);
    case kTypeSourceKDXVantrel:
        return new GKDXVantrelSource(parent);
    case kTypeSourceKDXGPSGarmin:
        return new GKDXGPSGarminSource(parent);
    case kTypeSourceKDXWendrix:
        return new GKDXWendrixSource(parent);
    case kTypeSourceKDXOhausScoutPro:
        return new GKDXOhausScoutProSource(parent);
    // These types need their own cases: without them, any that lies within the range tested under
    // default would become a plain GKDXSource instead of being refused.
    case kTypeSourceKDXChromix:
    case kTypeSourceKDXSpectrometer:
    case kTypeSourceKDXKorbix:
    case kTypeSourceKDXKGPS:
        // Families without a class: a document's source of such a type is left out.
        Trace(L"No source class for the interface type " + LongToString(type), kSourceFile,
              "CreateKDXSourceOfType", __LINE__);
        return nullptr;
    default:
        // Reached only by types without a case above. kTypeSourceKDXWattsUp, for one, becomes a
        // plain GKDXSource that carries the type as its interface kind; a value beyond it gives
        // null, here without a trace.
        if (type >= kTypeSourceKDXZandle && type <= kTypeSourceKDXWattsUp)
            return new GKDXSource(type, parent);
        return nullptr;
    }
}

// Narrower than having a class: Zandle, Tervola, Vantrel and Wendrix get their own classes from
// CreateKDXSourceOfType, yet answer false here.
bool IsKDXSourceFamilyBuilt(int32_t type) {
    return type == kTypeSourceKDXTessaro || type == kTypeSourceKDXOmbrix ||
           type == kTypeSourceKDXOmbrixMini || type == kTypeSourceKDXPylox ||
           type == kTypeSourceKDXGPSGarmin || type == kTypeSourceKDXOhausScoutPro;
}

// Lists the same ten types for which CreateKDXSourceOfType has a class of its own, so a new family
// must be added in both places. Types made as plain sources, such as kTypeSourceKDXWattsUp, answer
// false although the factory does make them.
bool IsKDXSourceTypeCreatable(int32_t type) {
    switch (type) {
    case kTypeSourceKDXTessaro:
    case kTypeSourceKDXZandle:
    case kTypeSourceKDXTervola:
    case kTypeSourceKDXVantrel:
    case kTypeSourceKDXOhausScoutPro:
    case kTypeSourceKDXPylox:
    case kTypeSourceKDXWendrix:
    case kTypeSourceKDXOmbrix:
    case kTypeSourceKDXOmbrixMini:
    case kTypeSourceKDXGPSGarmin:
        return true;
    default:
        return false;
    }
}
