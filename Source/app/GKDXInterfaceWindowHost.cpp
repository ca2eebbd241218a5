// The installed host of the sensor-setup windows' native windows.
#include "app/GKDXInterfaceWindowHost.h"

namespace {
GKDXInterfaceWindowHost* gHost = nullptr;
}

GKDXInterfaceWindowHost* SetKDXInterfaceWindowHost(GKDXInterfaceWindowHost* host) {
    GKDXInterfaceWindowHost* previous = gHost;
    gHost = host;
    return previous;
}

GKDXInterfaceWindowHost* GetKDXInterfaceWindowHost() {
    return gHost;
}
