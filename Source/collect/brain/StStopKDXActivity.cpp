// The scope guard that holds the brain's live readouts stopped while an operation talks to devices.
#include "collect/brain/StStopKDXActivity.h"

#include "collect/brain/GKDXBrain.h"

namespace {

// The guards alive on the GUI thread, and whether one of them stopped the live readouts. Guards need
// not end in the order they were made: a window's guard kept over its timer's ticks may end in the
// events handled while another operation's exchange waits, in the middle of that one's scope.
int gGuardsAlive = 0;
bool gStoppedByAGuard = false;

} // namespace

StStopKDXActivity::StStopKDXActivity() {
    ++gGuardsAlive;
    GKDXBrain* brain = FindKDXBrain();
    if (brain == nullptr)
        return;
    fStoppedLiveReadouts = brain->AreLiveReadoutsRunning();
    if (fStoppedLiveReadouts) {
        brain->StopAllLiveReadouts();
        gStoppedByAGuard = true;
    }
}

StStopKDXActivity::~StStopKDXActivity() {
    // While another guard lives its operation may still talk to the devices: the last one to end
    // restarts what any of them stopped.
    if (--gGuardsAlive > 0)
        return;
    const bool stopped = gStoppedByAGuard;
    gStoppedByAGuard = false;
    // The brain is looked up again: it may have gone meanwhile (a teardown).
    GKDXBrain* brain = FindKDXBrain();
    if (brain == nullptr || brain->IsCollecting() || !stopped || brain->AreLiveReadoutsRunning() ||
        !brain->AreLiveReadoutsEnabled())
        return;
    brain->StartAllLiveReadouts();
}
