// The drawing preferences of graphs as the application last installed them.
#include "page/graph/SGraphDrawingPrefs.h"

namespace {
SGraphDrawingPrefs& Prefs() {
    static SGraphDrawingPrefs prefs;
    return prefs;
}
} // namespace

const SGraphDrawingPrefs& GetGraphDrawingPrefs() {
    return Prefs();
}

void SetGraphDrawingPrefs(const SGraphDrawingPrefs& prefs) {
    Prefs() = prefs;
}
