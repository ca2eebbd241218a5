#pragma once
// The source of the handheld interface unit (object type kTypeSourceKDXOmbrix); what the family shares lives
// in GKDXOmbrixBaseSource.
//
// GUI thread only.

#include "collect/GKDXOmbrixBaseSource.h"

class GKDXOmbrixSource : public GKDXOmbrixBaseSource {
public:
    explicit GKDXOmbrixSource(GStdObject* parent);
    ~GKDXOmbrixSource() override = default;
};
