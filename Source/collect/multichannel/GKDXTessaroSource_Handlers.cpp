// The older interface's source: the collect handler it creates for a run.
#include "collect/multichannel/GKDXCollectHandlerDigitalRT.h"
#include "collect/multichannel/GKDXCollectHandlerNRT.h"
#include "collect/multichannel/GKDXCollectHandlerRT.h"
#include "collect/multichannel/GKDXCollectHandlerSlowRT.h"
#include "collect/multichannel/GKDXTessaroSource.h"
#include "core/GUtils.h"

#include <memory>

// Replaces the source's collect handlers with a single new one, of the kind
// ChooseCollectHandlerKind returns, after stopping data generation and deleting the old handlers.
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
    default:
        // Every kind not named above ends here, so a handler is created whatever the choice. The
        // list takes over ownership, while the handler keeps working with this source.
        KDXAddCollectHandler(std::make_unique<GKDXCollectHandlerRT>(this));
        break;
    }
    Assert(GetCollectHandler(0) != nullptr, __FILE__, __func__, __LINE__);
}
