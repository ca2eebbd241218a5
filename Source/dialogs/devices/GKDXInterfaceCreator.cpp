// The maker of each device family's sensor-setup window, by the source's interface kind.
#include "dialogs/devices/GKDXInterfaceCreator.h"

#include "app/GKDXInterface.h"
#include "core/GObjectTypes.h"
#include "dialogs/devices/GKDXGPSGarminInterface.h"
#include "dialogs/devices/GKDXKorbixInterface.h"
#include "dialogs/devices/GKDXOhausScoutProInterface.h"
#include "dialogs/devices/GKDXOmbrixInterface.h"
#include "dialogs/devices/GKDXTervolaInterface.h"
#include "dialogs/devices/GKDXTessaroInterface.h"
#include "dialogs/devices/GKDXVantrelInterface.h"
#include "dialogs/devices/GKDXWattsUpInterface.h"
#include "dialogs/devices/GKDXWendrixInterface.h"
#include "dialogs/devices/GKDXZandleInterface.h"

namespace {

GKDXInterface* CreateFamilyWindow(GStdObject* mainWindow, uint32_t sourceID, int32_t interfaceKind) {
    switch (interfaceKind) {
    case kTypeSourceKDXTessaro:
        return new GKDXTessaroInterface(mainWindow, sourceID);
    case kTypeSourceKDXZandle:
        return new GKDXZandleInterface(mainWindow, sourceID);
    case kTypeSourceKDXTervola:
        return new GKDXTervolaInterface(mainWindow, sourceID);
    case kTypeSourceKDXVantrel:
        return new GKDXVantrelInterface(mainWindow, sourceID);
    case kTypeSourceKDXOhausScoutPro:
        return new GKDXOhausScoutProInterface(mainWindow, sourceID);
    case kTypeSourceKDXGPSGarmin:
        return new GKDXGPSGarminInterface(mainWindow, sourceID);
    case kTypeSourceKDXWendrix:
        return new GKDXWendrixInterface(mainWindow, sourceID);
    case kTypeSourceKDXKorbix:
        return new GKDXKorbixInterface(mainWindow, sourceID);
    case kTypeSourceKDXOmbrix:
    case kTypeSourceKDXOmbrixMini:
        return new GKDXOmbrixInterface(mainWindow, sourceID);
    case kTypeSourceKDXWattsUp:
        return new GKDXWattsUpInterface(mainWindow, sourceID);
    default:
        return nullptr;
    }
}

} // namespace

void InstallSensorSetupWindows() {
    SetKDXInterfaceCreator(CreateFamilyWindow);
}
