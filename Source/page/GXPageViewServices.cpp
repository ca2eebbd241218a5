// The installed page-view services.
#include "page/GXPageViewServices.h"

namespace {
// Borrowed, not owned: nothing here deletes the object, so whoever installs services must keep
// them alive while installed.
GXPageViewServices* gServices = nullptr;
} // namespace

GXPageViewServices* GetPageViewServices() {
    return gServices;
}

GXPageViewServices* SetPageViewServices(GXPageViewServices* services) {
    GXPageViewServices* previous = gServices;
    gServices = services;
    return previous;
}
