// The data-collection brain's drop-counter calibration.
#include "collect/GKDXBrain.h"

void GKDXBrain::StopDropCounterCalibration() {
    m_bCalibratingDropCounter = false;
}
