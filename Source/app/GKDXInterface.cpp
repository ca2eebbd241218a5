// The sensor-setup window of a source, and which interface kinds have one.
#include "app/GKDXInterface.h"

#include "core/GObjectTypes.h"

GKDXInterface::GKDXInterface(GStdObject* mainWindow, uint32_t sourceID)
    : GUtilityWindow(kTypeKDXInterfaceWindow, mainWindow), m_sourceID(sourceID) {}

bool HasSensorSetupWindow(int32_t interfaceKind) {
    switch (interfaceKind) {
    case kTypeSourceKDXTessaro:
    case kTypeSourceKDXZandle:
    case kTypeSourceKDXTervola:
    case kTypeSourceKDXVantrel:
    case kTypeSourceKDXOhausScoutPro:
    case kTypeSourceKDXGPSGarmin:
    case kTypeSourceKDXWendrix:
    case kTypeSourceKDXKorbix:
    case kTypeSourceKDXOmbrix:
    case kTypeSourceKDXOmbrixMini:
    case kTypeSourceKDXWattsUp:
        return true;
    default:
        return false;
    }
}
