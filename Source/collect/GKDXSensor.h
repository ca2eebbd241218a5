#pragma once
// A sensor of the data-collection brain (object type 98). So far it knows the columns it feeds,
// first column first; identification, calibrations and sensor memory come with the sensor model.
//
// GUI thread only.

#include "core/GStdObject.h"

#include <cstdint>
#include <vector>

class GKDXSensor : public GStdObject {
public:
    explicit GKDXSensor(GStdObject* parent);
    ~GKDXSensor() override = default;

    std::vector<uint32_t> m_columnIDs;
};
