#pragma once
// A run of GPS points for the web map window: one data set with latitude, longitude and speed
// columns of n rows in the application's data world, and map settings naming the three columns.

#include "app/GApplicationBrain.h"
#include "collect/gps/SGoogleMapsSettings.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include <cstdint>
#include <string>

// Adds the run to the world; the settings name its columns (the speed colours the line and labels
// the markers).
inline SGoogleMapsSettings AddMapRun(GApplicationBrain& app, int32_t points) {
    GDataWorld* world = app.GetDataWorld();
    auto* set = new GDataSet(world);
    world->InsertObject(set);
    uint32_t ids[3] = {};
    const wchar_t* names[3] = {L"Latitude", L"Longitude", L"Speed"};
    for (int32_t c = 0; c < 3; ++c) {
        auto* column = new GColumn(set);
        column->SetName(names[c], false);
        for (int32_t row = 0; row < points; ++row)
            column->AppendValue(c == 0 ? 45.0 + 0.01 * row : c == 1 ? -93.0 - 0.01 * row : 1.5 * row);
        set->InsertObject(column);
        ids[c] = column->GetID();
    }
    SGoogleMapsSettings settings;
    settings.m_latitudeColumnID = ids[0];
    settings.m_longitudeColumnID = ids[1];
    settings.m_lineColumnID = ids[2];
    settings.m_valueColumnID = ids[2];
    return settings;
}
