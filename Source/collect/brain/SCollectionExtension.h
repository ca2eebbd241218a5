#pragma once
// The notice of an extended run (360): the latest run's time column (0 without a latest run), the
// old and the new length in the collection's time unit.

#include <cstdint>

struct SCollectionExtension {
    uint32_t m_timeColumnID = 0;
    double m_oldDuration = 0.0;
    double m_newDuration = 0.0;
};
