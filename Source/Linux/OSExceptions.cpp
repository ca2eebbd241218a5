// What the platform does with an exception a formula evaluation did not expect: nothing more on
// Linux, the evaluation already gave NaN in its place.
#include "core/OSServices.h"

void OSNoteUnknownException() {}
