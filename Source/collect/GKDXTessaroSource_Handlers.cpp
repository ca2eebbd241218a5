// The older interface's source: the collect handler it creates for a run.
#include "collect/GKDXCollectHandlerDigitalRT.h"
#include "collect/GKDXCollectHandlerNRT.h"
#include "collect/GKDXCollectHandlerRT.h"
#include "collect/GKDXCollectHandlerSlowRT.h"
#include "collect/GKDXTessaroSource.h"
#include "core/GUtils.h"

#include <memory>

// Leaves the source with one fresh collect handler, of the class that ChooseCollectHandlerKind
// picks for the run. Data generation stops before the old handlers are deleted, and they are
// deleted before the new one is added, so that it lands at index 0.
void GKDXTessaroSource::KDXCreateCollectHandler() {
    StopDataGeneration();
    DeleteCollectHandlers();
    switch (ChooseCollectHandlerKind()) {
    case kTessaroHandlerDigitalRT:
        KDXAddCollectHandler(std::make_unique<GKDXCollectHandlerDigitalRT>(this));
        break;
    case kTessaroHandlerNRT:
        KDXAddCollectHandler(std::make_unique<GKDXCollectHandlerNRT>(this));
        break;
    case kTessaroHandlerSlowRT:
        KDXAddCollectHandler(std::make_unique<GKDXCollectHandlerSlowRT>(this));
        break;
    // Kinds not named above get the real-time handler, so the switch cannot end without one.
    default:
        KDXAddCollectHandler(std::make_unique<GKDXCollectHandlerRT>(this));
        break;
    }
    Assert(GetCollectHandler(0) != nullptr, __FILE__, __func__, __LINE__);
}
