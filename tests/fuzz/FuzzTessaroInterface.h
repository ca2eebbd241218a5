#pragma once
// What the older interface's fuzz targets share: the interface on its scripted device, added to the
// brain and opened on a port of the kind asked.
#include "FuzzSupport.h"
#include "TessaroTestDevice.h"
#include "TessaroTestSource.h"

#include "collect/brain/GKDXBrain.h"
#include "core/OSTestingSeams.h"
#include "devices/GPortRef.h"

#include <cstdint>
#include <memory>

// The opened interface, its device in *device; the run ends when it does not open.
inline TessaroTestSource* OpenFuzzTessaro(GKDXBrain& brain, int32_t portKind, TessaroTestDevice** device) {
    // The scripted interface answers each command as it is written and no worker runs: the source's
    // pauses for the interface only yield.
    OSSetSleepScaleForTesting(0.0);
    auto owned = std::make_unique<TessaroTestDevice>();
    *device = owned.get();
    auto* source = static_cast<TessaroTestSource*>(
        brain.AddSource(std::make_unique<TessaroTestSource>(&brain, std::move(owned))));
    const GPortRef port(portKind, L"fuzz", L"fuzz", GPortRef::kMakerVendorID, 1);
    source->SetPortRef(port);
    source->OpenDevice(port);
    if (!source->IsDeviceOpen())
        FuzzFail("the interface did not open", 0, 0);
    return source;
}
