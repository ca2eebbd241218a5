// The page-drawn scroll bar.
#include "Linux/gtk/LXScrollBar.h"

void InstallScrollBars() {
    SetScrollBarFactory([] { return std::make_unique<LXScrollBar>(); });
}
