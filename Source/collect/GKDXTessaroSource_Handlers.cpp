// The older interface's source: the collect handler it creates.
#include "collect/GKDXCollectHandlerDigitalRT.h"
#include "collect/GKDXTessaroSource.h"
#include "core/GUtils.h"

#include <memory>

void GKDXTessaroSource::KDXCreateCollectHandler() {
    DeleteCollectHandlers();
    KDXAddCollectHandler(std::make_unique<GKDXCollectHandlerDigitalRT>(this));
    Assert(GetCollectHandler(0) != nullptr, __FILE__, __func__, __LINE__);
}
