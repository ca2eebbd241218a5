// The scope guard around the brain's live activity.
#include "collect/StStopKDXActivity.h"

#include "collect/GKDXBrain.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"

StStopKDXActivity::StStopKDXActivity() : fBrain(FindKDXBrain()) {
    if (fBrain != nullptr)
        fBrain->StopLiveActivity();
}

StStopKDXActivity::~StStopKDXActivity() {
    // The brain may have gone meanwhile (a teardown): only the one still registered is restarted.
    if (fBrain != nullptr && GetObjectByID(kTypeKDXBrain) == fBrain)
        fBrain->RestartLiveActivity();
}
