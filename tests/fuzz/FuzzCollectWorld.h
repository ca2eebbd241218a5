#pragma once
// What the fuzz targets of the device families share: the world a brain collects in (application,
// document, data world, source server and the brain) and a plain column for a sensor where no page
// makes one.
#include "StSourceServer.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/sensors/GKDXSensor.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include <cstdint>
#include <string>

// Made and let go in this order, as the program's own objects are.
struct FuzzCollectWorld {
    GStdObject app{kTypeAppBrain, nullptr};
    GStdObject document{kTypeDocument, &app}; // the brain tells it of new sensor columns
    GDataWorld world{&app};
    StSourceServer server;
    GKDXBrain brain{&app};
};

// This world has no page to make the sensor's column: it gets a plain one of the source.
inline void AddPlainSensorColumn(GKDXBrain& brain, GKDXSensor* sensor, uint32_t sourceID,
                                 const std::wstring& name, const std::wstring& shortName,
                                 const std::wstring& unit) {
    GColumn* column = brain.FindOrCreateLatestDataSet()->AddNewColumn(name, shortName, unit, false, true);
    column->m_bSensorColumn = true;
    column->m_bSensorInputColumn = true;
    column->m_bUserCreated = false;
    column->m_dataSourceID = sourceID;
    sensor->SetSensorColumnIDs({column->GetID()});
}
