// The data-collection brain's platform operation: delivering the message queue now.
#include "collect/GKDXBrain.h"
#include "core/GMessenger.h"

void GKDXBrain::OSDeliverPendingMessages() {
    DeliverAllPendingMessages();
}
