// The measuring-device source: its setup window, port type and connection test.
#include "collect/GKDXSource.h"

GKDXSource::GKDXSource(int32_t interfaceKind, GStdObject* parent) : GStdObject(interfaceKind, parent) {}

int32_t GKDXSource::TestConnection() {
    return -1;
}
