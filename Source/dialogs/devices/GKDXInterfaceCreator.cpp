// The maker of each device family's sensor-setup window logic, a row per family.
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

// Turns a source's interface kind into the window logic of its family. InstallSensorSetupWindows
// registers CreateFamilyWindow, which looks up the kind's row and calls its maker. Each maker is
// an instance of this template, so all share one signature and fit the row's plain function
// pointer. The new object is returned as a raw pointer and nothing here keeps or frees it.
template <class TLogic> GKDXInterface* Make(GStdObject* mainWindow, uint32_t sourceID) {
    return new TLogic(mainWindow, sourceID);
}

// Null has two meanings here: the kind has no row, or its row has no maker.
GKDXInterface* CreateFamilyWindow(GStdObject* mainWindow, uint32_t sourceID, int32_t interfaceKind) {
    const SSensorSetupWindowRow* row = FindSensorSetupWindowRow(interfaceKind);
    return row != nullptr && row->make != nullptr ? row->make(mainWindow, sourceID) : nullptr;
}

} // namespace

const std::vector<SSensorSetupWindowRow>& SensorSetupWindowRows() {
    // Built at the first call and constant from then on, so the row pointers given out by
    // FindSensorSetupWindowRow stay valid.
    static const std::vector<SSensorSetupWindowRow> rows = {
        {kTypeSourceKDXTessaro, Make<GKDXTessaroInterface>},
        {kTypeSourceKDXZandle, Make<GKDXZandleInterface>},
        {kTypeSourceKDXChromix, nullptr},
        {kTypeSourceKDXTervola, Make<GKDXTervolaInterface>},
        {kTypeSourceKDXVantrel, Make<GKDXVantrelInterface>},
        {kTypeSourceKDXOhausScoutPro, Make<GKDXOhausScoutProInterface>},
        {kTypeSourceKDXGPSGarmin, Make<GKDXGPSGarminInterface>},
        {kTypeSourceKDXKorbix, Make<GKDXKorbixInterface>},
        // The handheld's window serves its small sibling as well.
        {kTypeSourceKDXOmbrix, Make<GKDXOmbrixInterface>},
        {kTypeSourceKDXOmbrixMini, Make<GKDXOmbrixInterface>},
        {kTypeSourceKDXSpectrometer, nullptr},
        {kTypeSourceKDXKGPS, nullptr},
        {kTypeSourceKDXWattsUp, Make<GKDXWattsUpInterface>},
        {kTypeSourceKDXWendrix, Make<GKDXWendrixInterface>},
    };
    return rows;
}

// The first match wins, so a second row for the same family would never be used. A row found may
// still have a null maker, which the caller has to check.
const SSensorSetupWindowRow* FindSensorSetupWindowRow(int32_t family) {
    for (const SSensorSetupWindowRow& row : SensorSetupWindowRows())
        if (row.family == family)
            return &row;
    return nullptr;
}

void InstallSensorSetupWindows() {
    SetKDXInterfaceCreator(CreateFamilyWindow);
}
