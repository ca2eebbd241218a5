// The brain's state: made and destroyed where the types its members own are complete.
#include "collect/brain/GKDXBrainState.h"

#include "core/GFileIO.h"
#include "devices/GPortRef.h"

GKDXBrainState::GKDXBrainState() = default;

GKDXBrainState::~GKDXBrainState() = default;
