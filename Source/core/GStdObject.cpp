#include "core/GStdObject.h"

int SendAppMessage(int32_t messageID, void* data) {
    // No application controller exists yet in this build.
    (void)messageID;
    (void)data;
    return -1;
}
