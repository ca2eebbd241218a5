// The factory of the data-collection sources by interface type.
#include "collect/brain/GKDXSourceFactory.h"

#include "collect/balance/GKDXOhausScoutProSource.h"
#include "collect/brain/GKDXPyloxSource.h"
#include "collect/brain/SDeviceFamily.h"
#include "collect/framework/GKDXSource.h"
#include "collect/gps/GKDXGPSGarminSource.h"
#include "collect/handheld/GKDXOmbrixMiniSource.h"
#include "collect/handheld/GKDXOmbrixSource.h"
#include "collect/motion/GKDXVantrelSource.h"
#include "collect/multichannel/GKDXTessaroSource.h"
#include "collect/powermeter/GKDXWattsUpSource.h"
#include "collect/temperature/GKDXTervolaSource.h"
#include "collect/usblink/GKDXZandleSource.h"
#include "collect/wireless/GKDXWendrixSource.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"

namespace {
const char* const kSourceFile = "GKDXSourceFactory";
} // namespace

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
    case kTypeSourceKDXWattsUp:
        return new GKDXWattsUpSource(parent);
    case kTypeSourceKDXChromix:
    case kTypeSourceKDXSpectrometer:
    case kTypeSourceKDXKorbix:
    case kTypeSourceKDXKGPS:
        // Families without a class: a document's source of such a type is left out.
        Trace(L"No source class for the interface type " + LongToString(type), kSourceFile,
              "CreateKDXSourceOfType", __LINE__);
        return nullptr;
    default:
        if (type >= kTypeSourceKDXZandle && type <= kTypeSourceKDXWattsUp)
            return new GKDXSource(type, parent);
        return nullptr;
    }
}

bool IsKDXSourceFamilyBuilt(int32_t type) {
    const SDeviceFamily* family = FindDeviceFamily(type);
    return type == kTypeSourceKDXPylox || (family != nullptr && family->classOfItsOwn);
}

bool IsKDXSourceTypeCreatable(int32_t type) {
    const SDeviceFamily* family = FindDeviceFamily(type);
    return type == kTypeSourceKDXPylox || (family != nullptr && family->creatable);
}
