// The brain settles the sensor conflict list: silently, by a question or through the dialog.
#include "collect/GKDXBrain.h"

#include "collect/SAutoIDValue.h"

bool GKDXBrain::GetFullIdentificationOfAllSources(std::vector<std::vector<SAutoIDValue>>* lists) {
    if (lists != nullptr)
        lists->clear();
    return true;
}

bool GKDXBrain::ReconcileSensorConflicts(std::vector<std::vector<SAutoIDValue>>* /*primary*/,
                                         SSensorConflictList* /*conflicts*/) {
    return true;
}

void GKDXBrain::ResolveAllConflicts(SSensorConflictList* /*conflicts*/) {}
