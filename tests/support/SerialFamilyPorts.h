#pragma once
// The serial ports a family's Connect menu lists as free, by the family's source type: what the
// serial device tests offer a person to choose from.

#include "collect/balance/GKDXOhausScoutProSource.h"
#include "collect/gps/GKDXGPSSource.h"
#include "collect/multichannel/GKDXTessaroSource.h"
#include "collect/powermeter/GKDXWattsUpSource.h"
#include "core/GObjectTypes.h"

#include <cstdint>
#include <string>
#include <vector>

inline std::vector<std::wstring> FamilyPorts(int32_t type) {
    std::vector<std::wstring> names;
    std::vector<int32_t> kinds;
    std::vector<std::wstring> remote;
    switch (type) {
    case kTypeSourceKDXGPSGarmin:
        GKDXGPSSource::GetRemoteRetrievalNames(true, &names, &kinds, &remote, nullptr);
        break;
    case kTypeSourceKDXOhausScoutPro:
        GKDXOhausScoutProSource::GetUnusedPorts(&names, &kinds);
        break;
    case kTypeSourceKDXWattsUp:
        GKDXWattsUpSource::GetUnusedPorts(false, &names, &kinds);
        break;
    case kTypeSourceKDXTessaro:
        GKDXTessaroSource::GetUnusedPorts(false, &names, &kinds);
        break;
    default:
        break;
    }
    return names;
}
