#pragma once
// The source of the small USB sibling of the handheld interface (object type kTypeSourceKDXOmbrixMini); what
// the family shares lives in GKDXOmbrixBaseSource.
//
// GUI thread only.

#include "collect/handheld/GKDXOmbrixBaseSource.h"

class GKDXOmbrixMiniSource : public GKDXOmbrixBaseSource {
public:
    explicit GKDXOmbrixMiniSource(GStdObject* parent);
    ~GKDXOmbrixMiniSource() override = default;
};
