// The older interface's source: the collect handler it creates for a run.
#include "collect/GKDXCollectHandlerDigitalRT.h"
#include "collect/GKDXCollectHandlerTessaro.h"
#include "collect/GKDXTessaroSource.h"
#include "core/GUtils.h"

#include <memory>

void GKDXTessaroSource::KDXCreateCollectHandler() {
    StopDataGeneration();
    DeleteCollectHandlers();
    if (ChooseCollectHandlerKind() == kTessaroHandlerDigitalRT)
        KDXAddCollectHandler(std::make_unique<GKDXCollectHandlerDigitalRT>(this));
    else
        KDXAddCollectHandler(std::make_unique<GKDXCollectHandlerTessaro>(this));
    Assert(GetCollectHandler(0) != nullptr, __FILE__, __func__, __LINE__);
}
