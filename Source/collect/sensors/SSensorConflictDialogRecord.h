#pragma once
// What the sensor-conflict dialog works on: a copy of the conflict list, which it replaces by the
// user's decisions, the primary auto-ID lists it identifies against, and its answer (true: apply
// the list; false: keep the document's set-up).

#include "collect/sensors/SAutoIDValue.h"
#include "collect/sensors/SSensorConflict.h"

#include <vector>

struct SSensorConflictDialogRecord {
    SSensorConflictList m_conflicts;
    std::vector<std::vector<SAutoIDValue>> m_primaryLists;
    bool m_answer = true;
};
