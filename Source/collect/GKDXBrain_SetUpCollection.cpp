// The collection set-up dialog and the application of the settings the user confirmed.
#include "collect/GKDXBrain.h"

int32_t GKDXBrain::UserSetUpCollection() {
    return 0;
}
