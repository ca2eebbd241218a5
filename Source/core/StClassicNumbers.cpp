// The thread's classic-numbers scope.
#include "core/StClassicNumbers.h"

// A count rather than a flag, so nested scopes keep the classic form until the outermost one ends.
thread_local int32_t StClassicNumbers::sDepth = 0;

StClassicNumbers::StClassicNumbers() {
    ++sDepth;
}

StClassicNumbers::~StClassicNumbers() {
    --sDepth;
}

bool StClassicNumbers::IsActive() {
    return sDepth > 0;
}
