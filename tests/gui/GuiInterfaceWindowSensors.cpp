// Catalogue sensors for the sensor-setup windows' tests.
#include "GuiInterfaceWindowSensors.h"

#include "CatalogueSensor.h"

namespace guiinterface {

// Passes each request straight on to shared catalogue helpers; a sensor is built for its source
// and channel first and then handed to the brain, whose pointer is returned.
bool LoadCatalogue() {
    return LoadTextsAndCatalogue();
}

GKDXSensor* AddCatalogueSensor(GKDXBrain& brain, const std::wstring& idName, uint32_t sourceID,
                               int32_t channel) {
    return brain.AddSensor(CatalogueSensor(idName, sourceID, channel));
}

void FeedColumn(GKDXSensor& sensor, uint32_t columnID) {
    SetColumnIDs(sensor, {columnID});
}

} // namespace guiinterface
