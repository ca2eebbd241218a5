// The scope guard that holds the brain's live readouts stopped while an operation talks to devices.
#include "collect/brain/StStopKDXActivity.h"

#include "collect/brain/GKDXBrain.h"

StStopKDXActivity::StStopKDXActivity() {
    GKDXBrain* brain = FindKDXBrain();
    if (brain == nullptr)
        return;
    fStoppedLiveReadouts = brain->AreLiveReadoutsRunning();
    if (fStoppedLiveReadouts)
        brain->StopAllLiveReadouts();
}

StStopKDXActivity::~StStopKDXActivity() {
    // The brain is looked up again: it may have gone meanwhile (a teardown).
    GKDXBrain* brain = FindKDXBrain();
    if (brain == nullptr || brain->IsCollecting() || !fStoppedLiveReadouts ||
        brain->AreLiveReadoutsRunning() || !brain->AreLiveReadoutsEnabled())
        return;
    brain->StartAllLiveReadouts();
}
