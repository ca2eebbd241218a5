// The installed maker of page widgets.
#include "page/GXPageWidget.h"

#include <utility>

namespace {
// The function-local static is constructed on first use, so a maker can be installed even during
// another source file's static initialisation.
GXPageWidgetMaker& Maker() {
    static GXPageWidgetMaker maker;
    return maker;
}
} // namespace

GXPageWidgetMaker SetPageWidgetMaker(GXPageWidgetMaker maker) {
    GXPageWidgetMaker previous = std::move(Maker());
    Maker() = std::move(maker);
    return previous;
}

std::unique_ptr<GXPageWidget> MakePageWidget(GPage& page) {
    return Maker() ? Maker()(page) : nullptr;
}
